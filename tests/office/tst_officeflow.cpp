// The office records that pass between colleagues, used as their people
// use them: a cooperation request and its answer; work assigned, carried
// out, reported on, instructed and evaluated; a letter, a visitor and a
// member of staff going out at the front desk. Each note is filed only
// once its record is saved.
#include "officeflowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <cooperationeditor.h>
#include <editortest.h>
#include <failingwrites.h>
#include <lettereditor.h>
#include <logwatch.h>
#include <optionaldateedit.h>
#include <recordpicker.h>
#include <staffoutingeditor.h>
#include <testenv.h>
#include <visitoreditor.h>
#include <workassignmenteditor.h>
#include <workevaluationeditor.h>
#include <workreporteditor.h>

using namespace officeflow;

namespace {
QToolButton *saveButton(QWidget *e)
{
    return e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"));
}

QStringList comboItems(const QComboBox *c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

QStringList questions(const DialogRecorder &d)
{
    QStringList q;
    for (const DialogCall &c : d.calls())
        if (c.text.startsWith(QStringLiteral("需要向[")))
            q << c.text;
    return q;
}
} // namespace

class TestOfficeFlow : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    DialogRecorder *dialogs = nullptr;

private slots:
    void init()
    {
        QVERIFY(run.start());
        dialogs = &run.env->dialogs;
    }
    void cleanup() { run.stop(); }

    // ---- cooperation requests ----

    // 张明 asks 王芳 for help with 李静 on copy; 王芳 answers, judging the
    // result and changing what she was asked; the state stays the
    // requester's.
    void cooperationBothSides()
    {
        loginAs(QStringLiteral("张明"), 4);
        auto e = EditorTest::open<CooperationEditor>(6057, 6513, 0);
        QCOMPARE(e->Edt_sEmcopraspon->text(), QStringLiteral("张明"));
        QCOMPARE(e->Cbb_sHabitus->currentText(), QStringLiteral("进行中"));
        QVERIFY(e->Cbb_sHabitus->isEnabled());
        e->Cbb_sName->setEditText(QStringLiteral("资料准备"));
        e->Edt_sEmtakeOn->setText(QStringLiteral("王芳"));
        e->Edt_sReserve1->setText(QStringLiteral("李静"));
        e->Cbb_sDeptcopraspon->setEditText(QStringLiteral("销售部"));
        e->Cbb_sHabitus->setEditText(QString());
        QVERIFY(!e->saveClicked());
        QCOMPARE(dialogs->lastText(), QStringLiteral("请您先选择状态"));
        e->Cbb_sHabitus->setEditText(QStringLiteral("进行中"));
        dialogs->clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[王芳,李静]发送[协作单]提示消息?确定")});
        QCOMPARE(notesTo("王芳", QStringLiteral("[进行中]协作单:资料准备 ")), 1);
        QCOMPARE(notesTo("李静", QStringLiteral("销售部-张明")), 1);
        const int id = e->RecordId;
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("cooperation")));
        e.reset();

        loginAs(QStringLiteral("王芳"), 7);
        e = EditorTest::open<CooperationEditor>(6057, 6513, id);
        QVERIFY(!e->Cbb_sHabitus->isEnabled());
        for (QWidget *w : QList<QWidget *>{e->Cbb_sName, e->CBB_sResultEv, e->CBB_sMemo, e->Cbb_sImport, e->Cbb_sPri,
                                           e->Sbtn_sReserve1, e->Cbb_sDepttakeOn})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!e->CBB_sMemo->isReadOnly());
        e->Cbb_sDepttakeOn->setEditText(QStringLiteral("行政人事部"));
        e->CBB_sResultEv->setEditText(QStringLiteral("已完成"));
        e->CBB_sMemo->setPlainText(QStringLiteral("资料已备齐"));
        dialogs->clear();
        dialogs->answerNext(DialogCall::Ok);   // "信息已经保存！"
        dialogs->answerNext(DialogCall::No);
        const int notes = allNotes();
        QVERIFY(e->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[张明,李静]发送[协作单]提示消息?确定")});
        QCOMPARE(allNotes(), notes);
        QCOMPARE(value("tlcooperlit", "sDepttakeOn", id), QStringLiteral("行政人事部"));
        QCOMPARE(value("tlcooperlit", "sResultEv", id), QStringLiteral("已完成"));
        QCOMPARE(value("tlcooperlit", "sMemo", id), QStringLiteral("资料已备齐"));
        e.reset();

        // Somebody else may save but moves no state and is asked nothing.
        loginAs(QStringLiteral("赵磊"), 9);
        e = EditorTest::open<CooperationEditor>(6057, 6513, id);
        QVERIFY(!e->Cbb_sHabitus->isEnabled());
        dialogs->clear();
        QVERIFY(e->saveClicked());
        QVERIFY(questions(*dialogs).isEmpty());
    }

    // A save that fails asks about no note and files none.
    void cooperationFailedSave()
    {
        loginAs(QStringLiteral("张明"), 4);
        auto e = EditorTest::open<CooperationEditor>(6057, 6513, 0);
        e->Cbb_sName->setEditText(QStringLiteral("资料准备"));
        e->Edt_sEmtakeOn->setText(QStringLiteral("王芳"));
        const int notes = allNotes();
        failingwrites::failOnWrite({QStringLiteral("tlcooperlit")}, 1);
        dialogs->clear();
        {
            LogWatch::Expect refused(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        failingwrites::stopFailing({QStringLiteral("tlcooperlit")});
        QVERIFY(questions(*dialogs).isEmpty());
        QCOMPARE(allNotes(), notes);
        QVERIFY(e->isNewRecord());
    }

    // ---- work assignments, reports and evaluations ----

    // admin assigns work to 张明, who starts it; 张明 reports on it and
    // admin instructs the report; admin judges the work, which locks
    // 张明's copy, and evaluates it from the assignment.
    void assignmentReportedAndEvaluated()
    {
        loginAs(QStringLiteral("admin"), 2);
        auto a = EditorTest::open<WorkAssignmentEditor>(6040, 6513, 0);
        QCOMPARE(a->Edt_sEmarrwk->text(), QStringLiteral("admin"));
        QVERIFY(!a->Edt_sEmarrwk->isEnabled());
        QCOMPARE(a->Cbb_sHabitus->currentText(), QStringLiteral("未开始"));
        QCOMPARE(comboItems(a->Cbb_sHabitus), (QStringList{QStringLiteral("进行中"), QStringLiteral("已完成"),
                                                           QStringLiteral("已取消")}));
        QVERIFY(!a->Edt_sEmdowk->isReadOnly());   // the executor may be typed as well as picked
        QVERIFY(a->DTP_dBegdatefact->isEmpty());
        QVERIFY(!a->saveClicked());
        QCOMPARE(dialogs->lastText(), QStringLiteral("请您录入[工作主题]"));
        a->Cbb_sName->setEditText(QStringLiteral("市场调研"));
        QVERIFY(!a->saveClicked());
        QCOMPARE(dialogs->lastText(), QStringLiteral("请您选择[执行人]"));
        a->Edt_sEmdowk->setText(QStringLiteral("张明"));
        a->Cbb_sEmarrwkDept->setEditText(QStringLiteral("总经理办公室"));
        dialogs->clear();
        QVERIFY(a->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[张明,]发送[工作分配]提示消息?确定")});
        QCOMPARE(notesTo("张明", QStringLiteral("[未开始]工作分配:市场调研")), 1);
        const int work = a->RecordId;
        QVERIFY(value("tlarranwork", "dBegdatefact", work).isEmpty());
        QVERIFY(TestEnv::lookAt(a.get(), QStringLiteral("assignment")));
        a.reset();

        loginAs(QStringLiteral("张明"), 4);
        a = EditorTest::open<WorkAssignmentEditor>(6040, 6513, work);
        QVERIFY(a->DTP_dBegdatefact->isEmpty());   // an empty date stays empty
        // The executor changes all but what was assigned, to whom, for
        // when and how it was judged.
        for (QWidget *w : QList<QWidget *>{a->Cbb_sName, a->Edt_sEvaluate, a->DTP_dBegdate, a->DTP_denddate,
                                           a->Cbb_sEmarrwkDept, a->findChild<QWidget *>(QStringLiteral("Sbtn_sEmdowk"))})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget *w : QList<QWidget *>{a->Cbb_sHabitus, a->findChild<QWidget *>(QStringLiteral("Cbb_sSortName")), a->DTP_dDate, a->Cbb_sImport, a->Cbb_sPri,
                                           a->Cbb_sEmdowkDept, a->findChild<QWidget *>(QStringLiteral("Sbtn_sReserve1"))})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!a->CBB_sMemo->isReadOnly());
        a->CBB_sMemo->setPlainText(QStringLiteral("先做问卷"));
        a->Cbb_sImport->setCurrentText(QStringLiteral("重要"));
        a->Cbb_sHabitus->setEditText(QStringLiteral("进行中"));
        a->DTP_dBegdatefact->setDate(QDate::currentDate());
        a->Cbb_sEmdowkDept->setEditText(QStringLiteral("销售部"));
        dialogs->clear();
        QVERIFY(a->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[admin,]发送[工作分配]提示消息?确定")});
        QCOMPARE(notesTo("admin", QStringLiteral("[进行中]工作分配:市场调研")), 1);
        QCOMPARE(value("tlarranwork", "sMemo", work), QStringLiteral("先做问卷"));
        QCOMPARE(value("tlarranwork", "sImport", work), QStringLiteral("重要"));
        a.reset();

        // The report picks the assignment among the open ones.
        auto r = EditorTest::open<WorkReportEditor>(6051, 6513, 0);
        QCOMPARE(r->Edt_sEmReport->text(), QStringLiteral("张明"));
        QVERIFY(!r->approverPanelOpen());
        QVERIFY(!r->Cbb_sHabitus->isEnabled());
        QVERIFY(r->findChild<QToolButton *>(QStringLiteral("Sbtn_EvalueMemo"))->isEnabled());
        QString where;
        run.modal->then([&where, work](QDialog *d) {
            if (auto *p = qobject_cast<RecordPicker *>(d))
                where = p->WhereText;
            return EditorTest::pick(QStringLiteral("市场调研"), work)(d);
        });
        r->SBtn_sArranwork->click();
        QCOMPARE(where, QStringLiteral(" (shabitus='进行中') AND "));
        QCOMPARE(r->Edt_sArranwork->text(), QStringLiteral("市场调研"));
        r->Edt_sName->setText(QStringLiteral("调研周报"));
        QVERIFY(!r->saveClicked());
        QCOMPARE(dialogs->lastText(), QStringLiteral("请您选择[批示人]"));
        r->Edt_sEmEvalue->setEditText(QStringLiteral("admin"));
        r->Edt_fValue->setText(QStringLiteral("一万"));
        dialogs->clear();
        QVERIFY(!r->saveClicked());
        QVERIFY(questions(*dialogs).isEmpty());
        QVERIFY(r->isNewRecord());
        r->Edt_fValue->setText(QStringLiteral("10000"));
        QVERIFY(r->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[admin]发送[工作报告]提示消息?确定")});
        const int report = r->RecordId;
        QCOMPARE(value("tldeptworrept", "iFk6040", report).toInt(), work);
        QCOMPARE(value("tldeptworrept", "sHabitus", report), QStringLiteral("待批示"));
        r.reset();

        loginAs(QStringLiteral("admin"), 2);
        r = EditorTest::open<WorkReportEditor>(6051, 6513, report);
        QVERIFY(r->approverPanelOpen());
        QVERIFY(r->findChild<QToolButton *>(QStringLiteral("Sbtn_EvalueMemo"))->isEnabled());
        QVERIFY(!r->Edt_sName->isEnabled());
        QVERIFY(r->Cbb_sEvaluation->isEnabled());
        QVERIFY(r->Cbb_sHabitus->isEditable());   // a state may be typed too
        r->Cbb_sEvaluation->setEditText(QStringLiteral("继续跟进"));
        r->CBB_sMemoEval->setPlainText(QStringLiteral("  下周再报  "));
        dialogs->clear();
        dialogs->answerNext(DialogCall::Yes);
        QVERIFY(r->saveClicked());
        QCOMPARE(dialogs->calls().first().text, QStringLiteral("是否将状态更改为[已批示]?是[Yes],否[No]"));
        QCOMPARE(value("tldeptworrept", "sHabitus", report), QStringLiteral("已批示"));
        QVERIFY(!value("tldeptworrept", "sDateEvalue", report).isEmpty());
        QCOMPARE(value("tldeptworrept", "sMemoEval", report), QStringLiteral("  下周再报  "));
        QCOMPARE(notesTo("张明", QStringLiteral("[已批示]工作报告:调研周报")), 1);
        QVERIFY(TestEnv::lookAt(r.get(), QStringLiteral("work-report")));
        r.reset();

        // The reporter's copy of an instructed report: his part is locked,
        // he may still save.
        loginAs(QStringLiteral("张明"), 4);
        r = EditorTest::open<WorkReportEditor>(6051, 6513, report);
        QVERIFY(!r->Edt_sName->isEnabled());
        QVERIFY(saveButton(r.get())->isEnabled());
        QVERIFY(r->approverPanelOpen());
        QVERIFY(!r->findChild<QToolButton *>(QStringLiteral("Sbtn_EvalueMemo"))->isEnabled());
        r.reset();

        // An existing assignment is saved without the checks of a new one
        // (and without a note when it has no subject); admin judges the
        // work, which makes 张明's copy read-only.
        loginAs(QStringLiteral("admin"), 2);
        a = EditorTest::open<WorkAssignmentEditor>(6040, 6513, work);
        a->Cbb_sName->setEditText(QString());
        dialogs->clear();
        QVERIFY(a->saveClicked());
        QVERIFY(questions(*dialogs).isEmpty());
        QCOMPARE(value("tlarranwork", "sName", work), QString());
        a->Cbb_sName->setEditText(QStringLiteral("市场调研"));
        a->Edt_sEvaluate->setText(QStringLiteral("完成得好"));
        a->findChild<QCheckBox *>(QStringLiteral("CHB_AutoMsgRmd"))->setChecked(false);
        dialogs->clear();
        QVERIFY(a->saveClicked());
        QVERIFY(questions(*dialogs).isEmpty());
        a.reset();
        loginAs(QStringLiteral("张明"), 4);
        a = EditorTest::open<WorkAssignmentEditor>(6040, 6513, work);
        QVERIFY(!saveButton(a.get())->isEnabled());
        QVERIFY(!a->Cbb_sEmdowkDept->isEnabled());
        QVERIFY(!a->saveClicked());
        a.reset();

        // An evaluation opened from the assignment is tied to it and shows
        // its subject; the subject is an ordinary edit: typed text is saved,
        // the link stays.
        loginAs(QStringLiteral("admin"), 2);
        auto v = EditorTest::openFrom<WorkEvaluationEditor>(6052, 6513, 0, 6040, work);
        QCOMPARE(v->Edt_sArranwork->text(), QStringLiteral("市场调研"));
        QVERIFY(!v->Edt_sArranwork->isReadOnly());
        QCOMPARE(v->Cbb_sHabitus->currentText(), QStringLiteral("未开始"));
        v->Edt_sName->setText(QStringLiteral("调研评估"));
        QVERIFY(v->saveClicked());
        QCOMPARE(value("tldeptworevalu", "iFk6040", v->RecordId).toInt(), work);
        QCOMPARE(value("tldeptworevalu", "sArranwork", v->RecordId), QStringLiteral("市场调研"));
        v->Edt_sArranwork->end(false);
        v->Edt_sArranwork->insert(QStringLiteral("(二期)"));   // as typed
        QVERIFY(v->saveClicked());
        QCOMPARE(value("tldeptworevalu", "sArranwork", v->RecordId), QStringLiteral("市场调研(二期)"));
        QCOMPARE(value("tldeptworevalu", "iFk6040", v->RecordId).toInt(), work);
        {
            auto again = EditorTest::open<WorkEvaluationEditor>(6052, 6513, v->RecordId);
            QCOMPARE(again->Edt_sArranwork->text(), QStringLiteral("市场调研(二期)"));
            QCOMPARE(again->parentId(6040), work);
        }
        QVERIFY(TestEnv::lookAt(v.get(), QStringLiteral("work-evaluation")));
        // Cancelling the picker takes the link off, and the save stores none.
        run.modal->answer(QDialog::Rejected);
        v->SBtn_sArranwork->click();
        QVERIFY(v->Edt_sArranwork->text().isEmpty());
        QCOMPARE(v->parentId(6040), -1);
        QVERIFY(v->saveClicked());
        QCOMPARE(value("tldeptworevalu", "iFk6040", v->RecordId).toInt(), -1);
        QCOMPARE(value("tldeptworevalu", "sArranwork", v->RecordId), QString());
        v->findChild<QToolButton *>(QStringLiteral("SBtn_New"))->click();
        QVERIFY(v->Edt_sArranwork->text().isEmpty());
        QCOMPARE(v->parentId(6040), -1);
    }

    // ---- the front desk ----

    // After every save of a letter with an addressee the note to him is
    // asked about, whether or not he is a user.
    void letterAddressee()
    {
        auto e = EditorTest::open<LetterEditor>(6034, 6513, 0);
        e->Edt_sName->setText(QStringLiteral("合作意向函"));
        e->Edt_ssender->setText(QStringLiteral("陈经理"));
        e->Edt_sadresee->setText(QStringLiteral("张明"));
        QVERIFY(e->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[张明]发送[收到信函]提示消息?确定")});
        QCOMPARE(notesTo("张明", QStringLiteral("收到[张明]信函 [寄信人]:陈经理")), 1);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("letter")));

        // An addressee who is no user: the letter is saved with no question
        // before, and the question about the note comes after the save.
        const int letters = count("SELECT COUNT(*) FROM tllettermang");
        e->findChild<QToolButton *>(QStringLiteral("SBtn_New"))->click();
        e->Edt_sadresee->setText(QStringLiteral("刘总"));
        dialogs->clear();
        dialogs->answerNext(DialogCall::No);
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tllettermang"), letters + 1);
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[刘总]发送[收到信函]提示消息?确定")});
    }

    // A visit starts now; the contact is taken whole by its id; the staff
    // visited are noted, unless "自动发消息" is unticked.
    void visitAnnounced()
    {
        auto e = EditorTest::open<VisitorEditor>(6038, 6513, 0);
        QCOMPARE(e->DTP_dbegdate->date(), QDate::currentDate());
        QVERIFY(qAbs(e->DTP_dBegdateTime->time().secsTo(QTime::currentTime())) < 120);
        QVERIFY(e->DTP_denddate->isEmpty());
        QCOMPARE(e->Cbb_shabitus->currentText(), QStringLiteral("进行中"));
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustlm SET sCompany='华信（上海）有限公司,浦东分部' WHERE iID=1")));
        const QString contact = value("tlcustlm", "sName", 1);
        e->takeContact(1);
        QCOMPARE(e->Edt_sCustLm->text(), contact);
        QCOMPARE(e->Edt_sCustCom->text(), QStringLiteral("华信（上海）有限公司,浦东分部"));
        e->takeContact(0);
        QCOMPARE(e->Edt_sCustLm->text(), contact);
        e->DTP_dbegdate->setDate(QDate(2024, 6, 15));
        e->DTP_dBegdateTime->setTime(QTime(9, 5));
        e->Edt_sName->setEditText(QStringLiteral("商务洽谈"));
        e->Edt_sEmRecep->setText(QStringLiteral("张明,李静"));
        dialogs->clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(questions(*dialogs), QStringList{QStringLiteral("需要向[张明,李静]发送[前台来访]提示消息?确定")});
        const QString text = QStringLiteral("[进行中]前台来访:商务洽谈 [来访人]:") + contact
                             + QStringLiteral(" [单位]:华信（上海）有限公司,浦东分部 [来访时间]:2024-06-15 09:05");
        QCOMPARE(notesTo("张明", text), 1);
        QCOMPARE(notesTo("李静", text), 1);
        QCOMPARE(value("tlcomvisit", "dbegdate", e->RecordId), QStringLiteral("2024-06-15 09:05:00"));
        QVERIFY(value("tlcomvisit", "denddate", e->RecordId).isEmpty());
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("visitor")));
        e->findChild<QCheckBox *>(QStringLiteral("CHB_AutoMsgRmd"))->setChecked(false);
        dialogs->clear();
        QVERIFY(e->saveClicked());
        QVERIFY(questions(*dialogs).isEmpty());
    }

    // A new going-out record names no registrar; saved so, none is stored.
    void staffGoingOut()
    {
        loginAs(QStringLiteral("王芳"), 7);
        auto e = EditorTest::open<StaffOutingEditor>(6037, 6513, 0);
        QCOMPARE(e->Cbb_shabitus->currentText(), QStringLiteral("已外出"));
        QVERIFY(e->Edt_sEmagent->text().isEmpty());
        QCOMPARE(e->DTP_dDate->date(), QDate::currentDate());
        QVERIFY(e->DTP_dbegdate->isEmpty());
        QVERIFY(e->DTP_denddate->isEmpty());
        e->Edt_sEmout->setText(QStringLiteral("李静"));
        e->DTP_dbegdate->setDate(QDate::currentDate());
        e->DTP_dBegdateTime->setTime(QTime(14, 30));
        QVERIFY(e->saveClicked());
        QVERIFY(value("tlemoutlit", "sEmagent", e->RecordId).isEmpty());
        QCOMPARE(value("tlemoutlit", "dbegdate", e->RecordId),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 14:30:00"));
        QVERIFY(value("tlemoutlit", "denddate", e->RecordId).isEmpty());
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("staff-out")));
    }
};

QTEST_MAIN(TestOfficeFlow)
#include "tst_officeflow.moc"
