// Documents for approval as their people use them: the submitter sends one
// for a first and a final review, each reviewer opens it, gives his verdict
// and the next person finds the note; readers only read; a save that fails
// files no note and is not reported as saved.
#include "officeflowfixture.h"
#include "../listwindow/listwindowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <approvaldocumenteditor.h>
#include <listrowsmodel.h>
#include <editortest.h>
#include <failingwrites.h>
#include <listgestures.h>
#include <logwatch.h>
#include <moduleform.h>
#include <moduleviews.h>
#include <optionaldateedit.h>
#include <pdftext.h>
#include <shellopener.h>
#include <shippedwindows.h>
#include <testenv.h>

using namespace officeflow;

namespace {
std::unique_ptr<ApprovalDocumentEditor> open(int id)
{
    return EditorTest::open<ApprovalDocumentEditor>(6015, 6513, id);
}

// A new document of 张明 for 王芳's first and admin's final review.
std::unique_ptr<ApprovalDocumentEditor> newDocument()
{
    loginAs(QStringLiteral("张明"), 4);
    auto e = open(0);
    e->Cbb_sName->setEditText(QStringLiteral("采购申请"));
    e->Edt_sLmConfirm->setEditText(QStringLiteral("admin"));
    e->Edt_smidstconlm->setEditText(QStringLiteral("王芳"));
    e->Edt_soffercc->setText(QStringLiteral("李静"));
    e->Edt_foffmoney->setText(QStringLiteral("800"));
    e->Cbb_soffermemo->setPlainText(QStringLiteral("购买演示用投影仪一台。"));
    return e;
}
} // namespace

class TestApprovalDocuments : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init() { QVERIFY(run.start()); }
    void cleanup() { run.stop(); }

    // The whole way with three users: 张明 submits, 王芳 agrees in the first
    // review, admin agrees finally and takes the amount asked for; each
    // finds the note of the step before, the copy-to user every one.
    void documentPassesBothReviews()
    {
        auto e = newDocument();
        QVERIFY(!e->CBB_sMidResult->isEnabled());
        QVERIFY(!e->Edt_fconmoney->isEnabled());
        QVERIFY(e->Edt_smidstconlm->isEnabled());
        QCOMPARE(e->Edt_sLMoffer->text(), QStringLiteral("张明"));
        QCOMPARE(e->Edt_slastConLm->text(), QStringLiteral("admin"));
        QVERIFY(e->saveClicked());
        QVERIFY(run.env->dialogs.calls().isEmpty());   // saved without a word, notes without a question
        const int id = e->RecordId;
        QCOMPARE(value("tloffercondoc", "sHabitus", id), QStringLiteral("待初审"));
        QCOMPARE(value("tloffercondoc", "slastConLm", id), QStringLiteral("admin"));
        QCOMPARE(e->SavedResult, int(ModuleForm::Saved));
        QVERIFY(!e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        QCOMPARE(notesTo("王芳", QStringLiteral("待您[初审],呈批人:张明 终审人:admin")), 1);
        QCOMPARE(notesTo("李静", QStringLiteral("抄送呈批文件[采购申请]")), 1);
        QCOMPARE(notesTo("admin", QStringLiteral("呈批文件")), 0);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("approval-1-submitted")));
        e.reset();

        loginAs(QStringLiteral("王芳"), 7);
        e = open(id);
        QVERIFY(!e->Cbb_sName->isEnabled());
        QVERIFY(e->Cbb_soffermemo->isReadOnly());
        QVERIFY(e->CBB_sMidResult->isEnabled());
        QVERIFY(!e->CBB_slastResult->isEnabled());
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您填写【初审结果】"));
        e->CBB_sMidResult->setCurrentText(QStringLiteral("同意"));
        QVERIFY(e->saveClicked());
        QCOMPARE(value("tloffercondoc", "sHabitus", id), QStringLiteral("待终审"));
        QVERIFY(!value("tloffercondoc", "smidstCondate", id).isEmpty());
        QCOMPARE(notesTo("张明", QStringLiteral("[已初审]您呈批的文件,初审结果[同意]")), 1);
        QCOMPARE(notesTo("admin", QStringLiteral("待您[终审] 初审人:王芳")), 1);
        e.reset();

        loginAs(QStringLiteral("admin"), 2);
        e = open(id);
        QVERIFY(e->CBB_slastResult->isEnabled());
        QVERIFY(!e->CBB_sMidResult->isEnabled());
        QCOMPARE(e->Edt_foffmoney->text(), QStringLiteral("800.00"));
        e->CBB_slastResult->setCurrentText(QStringLiteral("同意"));
        run.env->dialogs.clear();
        run.env->dialogs.answerNext(DialogCall::Yes);
        QVERIFY(e->saveClicked());
        QCOMPARE(run.env->dialogs.calls().first().text,
                 QStringLiteral("批准金额为[0],是否改为[800.00]？是[Yes],否[No],取消[Cancle]放弃保存"));
        QCOMPARE(value("tloffercondoc", "sHabitus", id), QStringLiteral("已终审"));
        QCOMPARE(value("tloffercondoc", "fconmoney", id).toDouble(), 800.0);
        QCOMPARE(e->Cbb_sHabitus->currentText(), QStringLiteral("已终审"));
        QCOMPARE(notesTo("张明", QStringLiteral("已终审您呈批的文件")), 1);
        QCOMPARE(notesTo("王芳", QStringLiteral("已终审属您初审的呈批文件")), 1);
        QCOMPARE(notesTo("李静", QStringLiteral("抄送呈批文件[采购申请]")), 3);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("approval-2-reviewed")));
        e.reset();

        // Closed: the reviewer's part stays locked, the submitter's too.
        e = open(id);
        QVERIFY(!e->CBB_slastResult->isEnabled());
        loginAs(QStringLiteral("张明"), 4);
        e = open(id);
        QVERIFY(!e->Cbb_sName->isEnabled());
        QVERIFY(!e->CBB_slastResult->isEnabled());
    }

    // A copy-to user reads: nothing can be changed or saved, attachments
    // can be opened but not added; the print carries the content.
    void copyToUserOnlyReads()
    {
        loginAs(QStringLiteral("李静"), 5);
        auto e = open(1);
        QVERIFY(!e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        QVERIFY(!e->findChild<QWidget *>(QStringLiteral("Pnl_Print"))->isEnabled());
        QVERIFY(e->Cbb_soffermemo->isReadOnly());
        QVERIFY(!e->saveClicked());
        e->attachmentCommand(1);
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("您不能添加此呈批的附件"));
        e->attachmentCommand(4);
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("您不能删除此呈批的附件"));
        const QString pdf = run.env->root() + QStringLiteral("/approval.pdf");
        QVERIFY(e->printPanelToPdf(pdf));
        const QString text = PdfText::read(pdf).normalized(QString::NormalizationForm_KC).simplified();
        QVERIFY2(text.contains(QStringLiteral("赴广州拜访重点客户三天")), qPrintable(text));
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("approval-3-reader")));
    }

    // The reviewer cancelling the amount question saves nothing; refusing
    // is not asked about the amount; the reviewer must give a verdict.
    void reviewerAmountAnswers()
    {
        loginAs(QStringLiteral("赵磊"), 9);
        auto e = open(3);
        const int notes = allNotes();
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您填写【终审结果】"));
        e->CBB_slastResult->setCurrentText(QStringLiteral("同意"));
        run.env->dialogs.clear();
        run.env->dialogs.answerNext(DialogCall::Cancel);
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("保存失败!"));
        QCOMPARE(value("tloffercondoc", "sHabitus", 3), QStringLiteral("待终审"));
        QCOMPARE(allNotes(), notes);
        e->CBB_slastResult->setCurrentText(QStringLiteral("不同意"));
        run.env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QVERIFY(run.env->dialogs.calls().isEmpty());
        QCOMPARE(value("tloffercondoc", "fconmoney", 3).toDouble(), 0.0);
        QCOMPARE(value("tloffercondoc", "slastResult", 3), QStringLiteral("不同意"));
        QCOMPARE(notesTo("王芳", QStringLiteral("终审结果[不同意]")), 1);
    }

    // A save the database refuses files no note, reports no result to the
    // list, keeps "保存" and leaves the document new; the next save inserts.
    // A note sent anyway would ask an approver to judge a document that was
    // never stored.
    void failedSaveFilesNoNote()
    {
        auto e = newDocument();
        const int notes = allNotes();
        failingwrites::failOnWrite({QStringLiteral("tloffercondoc")}, 1);
        {
            LogWatch::Expect refused(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        failingwrites::stopFailing({QStringLiteral("tloffercondoc")});
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(allNotes(), notes);
        QVERIFY(e->SavedResult != int(ModuleForm::Saved));
        QVERIFY(e->isNewRecord());
        QVERIFY(e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        QCOMPARE(e->Cbb_sHabitus->currentText(), QStringLiteral("待初审"));
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tloffercondoc WHERE sName='采购申请' AND sLMoffer='张明'"), 1);
        QCOMPARE(notesTo("王芳", QStringLiteral("待您[初审]")), 1);
    }

    // A number left blank is stored blank; New after a save starts a new
    // document with the submitter's part open and "保存" back.
    void blankNumberAndNew()
    {
        auto e = newDocument();
        e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"))->clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(value("tloffercondoc", "sNo", e->RecordId), QString());
        e->findChild<QToolButton *>(QStringLiteral("SBtn_New"))->click();
        QVERIFY(e->isNewRecord());
        QVERIFY(e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        QCOMPARE(e->Cbb_sHabitus->currentText(), QStringLiteral("待初审"));
        QVERIFY(e->Edt_sLmConfirm->currentText().isEmpty());
        QVERIFY(!e->CBB_sMidResult->isEnabled());
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您先选择[批阅人(终审人)]"));
    }

    // The submitter of a sent document changes only his own part: the
    // reviews and the first reviewer stay closed to him, and his save keeps
    // the state and the first reviewer as they were.
    void submitterSavesStraightOn()
    {
        loginAs(QStringLiteral("张明"), 4);
        auto e = open(1);
        QVERIFY(e->Cbb_sName->isEnabled());
        QVERIFY(e->Edt_sLmConfirm->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{e->Edt_smidstconlm, e->CBB_sMidResult, e->Cbb_smidstconfirm,
                                                           e->DTP_smidstCondate, e->CBB_slastResult,
                                                           e->Cbb_sLastconfirm, e->Edt_fconmoney})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        e->Cbb_sName->setEditText(QStringLiteral("出差申请（广州）"));
        QVERIFY(e->saveClicked());
        QCOMPARE(value("tloffercondoc", "sName", 1), QStringLiteral("出差申请（广州）"));
        QCOMPARE(value("tloffercondoc", "sHabitus", 1), QStringLiteral("待初审"));
        QCOMPARE(value("tloffercondoc", "smidstconlm", 1), QStringLiteral("王芳"));
        QCOMPARE(e->Cbb_sHabitus->currentText(), QStringLiteral("待初审"));
        // Each reviewer finds the first reviewer's name closed too.
        for (const auto &[name, id] : {std::pair{"王芳", 7}, std::pair{"admin", 2}}) {
            loginAs(QString::fromUtf8(name), id);
            QVERIFY(!open(1)->Edt_smidstconlm->isEnabled());
        }
    }

    // The remarks lie on the form outside the parties' parts: each party
    // may write them, a reader may not.
    void remarksOpenToEveryParty_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("userId");
        QTest::addColumn<bool>("editable");
        QTest::newRow("submitter") << QStringLiteral("张明") << 4 << true;
        QTest::newRow("first reviewer") << QStringLiteral("王芳") << 7 << true;
        QTest::newRow("reviewer") << QStringLiteral("admin") << 2 << true;
        QTest::newRow("copy-to reader") << QStringLiteral("李静") << 5 << false;
    }

    void remarksOpenToEveryParty()
    {
        QFETCH(QString, user);
        QFETCH(int, userId);
        QFETCH(bool, editable);
        loginAs(user, userId);
        auto e = open(1);
        QCOMPARE(e->Cbb_sMemo->isEnabled() && !e->Cbb_sMemo->isReadOnly(), editable);
    }

    // A first reviewer dropped because he is the reviewer, and the verdicts
    // not given yet, are stored as empty texts.
    void emptyTextsAreNotNull()
    {
        auto e = newDocument();
        e->Edt_smidstconlm->setEditText(QStringLiteral("admin"));
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        for (const char *column : {"smidstconlm", "sMidResult", "slastResult"})
            QCOMPARE(value("tloffercondoc", QStringLiteral("COALESCE(%1, 'NULL')").arg(QLatin1String(column)), id),
                     QString());
        QCOMPARE(value("tloffercondoc", "sHabitus", id), QStringLiteral("待终审"));
    }

    // Adding an attachment asks, from the button, for a saved document,
    // then the party, then right 12; a double-click beside the files asks
    // for the party first. A double-click on a file opens it for anybody.
    void attachmentChecksInOrder_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("document");      // 0: a new one
        QTest::addColumn<QString>("submitter"); // of the new document
        QTest::addColumn<bool>("right12");
        QTest::addColumn<QString>("message");   // "": the file chooser opens
        const QString unsaved = QStringLiteral("请先保存附件相关主记录");
        const QString stranger = QStringLiteral("您不能添加此呈批的附件");
        QTest::newRow("button, another's new document") << "button" << "张明" << 0 << "王芳" << true << unsaved;
        QTest::newRow("beside, another's new document") << "beside" << "张明" << 0 << "王芳" << true << stranger;
        QTest::newRow("beside, own new document") << "beside" << "张明" << 0 << "张明" << true << unsaved;
        QTest::newRow("beside, copy-to user") << "beside" << "李静" << 1 << "" << true << stranger;
        QTest::newRow("beside, submitter without 12") << "beside" << "张明" << 1 << "" << false << "权限";
        QTest::newRow("beside, submitter") << "beside" << "张明" << 1 << "" << true << "";
        QTest::newRow("on a file, copy-to user") << "file" << "李静" << 1 << "" << false << "";
    }
    void attachmentChecksInOrder()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, user);
        QFETCH(int, document);
        QFETCH(QString, submitter);
        QFETCH(bool, right12);
        QFETCH(QString, message);
        const QString file = run.env->root() + QStringLiteral("/行程.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("trip");
        f.close();
        if (gesture == QLatin1String("file")) {
            loginAs(QStringLiteral("张明"), 4);
            auto first = open(document);
            run.modal->chooseFile(file).answer(QDialog::Accepted);
            first->attachmentCommand(1);
            QCOMPARE(first->findChild<QTreeWidget *>(QStringLiteral("lvAtt"))->topLevelItemCount(), 1);
        }
        QList<QUrl> shown;
        ShellOpener::setHandler([&shown](const QUrl &u) {
            shown << u;
            return true;
        });
        loginAs(user, user == QLatin1String("张明") ? 4 : 5);
        QString rights = EditorTest::AllRights;
        if (!right12)
            rights[11] = QLatin1Char('0');
        auto e = EditorTest::open<ApprovalDocumentEditor>(6015, 6513, document, rights);
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        if (document == 0)
            e->Edt_sLMoffer->setText(submitter);
        auto *list = e->findChild<QTreeWidget *>(QStringLiteral("lvAtt"));
        run.env->dialogs.clear();
        run.modal->seen.clear();
        run.modal->chooseFile(file).answer(QDialog::Accepted);
        if (gesture == QLatin1String("button"))
            QTest::mouseClick(e->findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
        else if (gesture == QLatin1String("file"))
            ListGestures::doubleClickRow(list, list->topLevelItem(0));
        else
            QVERIFY(ListGestures::doubleClickEmpty(list));
        ShellOpener::setHandler({});
        const QStringList texts = run.env->dialogs.texts();
        if (message.isEmpty())
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('|')));
        else
            QVERIFY2(texts.size() == 1 && texts.first().contains(message), qPrintable(texts.join('|')));
        QCOMPARE(shown.size(), gesture == QLatin1String("file") ? 1 : 0);
        const bool added = message.isEmpty() && gesture != QLatin1String("file");
        QCOMPARE(!run.modal->seen.isEmpty(), added);
        if (document > 0)
            QCOMPARE(list->topLevelItemCount(), added || gesture == QLatin1String("file") ? 1 : 0);
    }

    // The list opens on the documents without a final result: one saved
    // in the editor (whose result is stored empty) is among them, one
    // decided is not.
    void savedDocumentInOpeningView()
    {
        registerShippedRoutes();
        auto e = newDocument();
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        e.reset();
        QCOMPARE(value("tloffercondoc", "COALESCE(slastResult, 'NULL')", id), QString());
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tloffercondoc SET slastResult='同意' WHERE iID=2")));
        loginAs(QStringLiteral("admin"), 2);
        session().CurrentUserGroupNo = 1;
        std::unique_ptr<ModuleListWindow> w(ListWindowFixture::openModule(6015, 6015));
        w->FormShow();
        QStringList listed;
        for (int r = 0; r < w->rowsModel()->rowCount(); ++r)
            listed << QString::number(w->rowsModel()->keyAt(r));
        QVERIFY2(listed.contains(QString::number(id)) && listed.contains(QStringLiteral("1"))
                     && !listed.contains(QStringLiteral("2")),
                 qPrintable(listed.join(QLatin1Char(','))));
    }

    // "我的程批文件" finds a user's documents by any of his parts and in the
    // copy-to list, his name bound as a value: a name with LIKE's wild
    // characters finds only itself.
    void myDocumentsView_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("submitter and copy-to") << "李静" << QList<int>{1, 2};
        QTest::newRow("first reviewer and submitter") << "王芳" << QList<int>{1, 3};
        QTest::newRow("reviewer, first in a copy-to list") << "赵磊" << QList<int>{1, 3};
        QTest::newRow("last in a copy-to list") << "张明" << QList<int>{1};
        QTest::newRow("wild characters") << "李_" << QList<int>{};
        QTest::newRow("percent") << "%" << QList<int>{};
    }
    void myDocumentsView()
    {
        QFETCH(QString, user);
        QFETCH(QList<int>, ids);
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tloffercondoc SET soffercc='赵磊,李静,张明' WHERE iID=1")));
        // The view is declared by the office folder.
        registerShippedRoutes();
        const ModuleView *view = ModuleViews::find(6059);
        QVERIFY(view);
        QVariantMap params;
        const QString where = ModuleViews::ownerCondition(*view, user, &params);
        QVERIFY(!where.contains(user));
        SqlQuery q(QStringLiteral("SELECT iID FROM tloffercondoc WHERE ") + where + QStringLiteral(" ORDER BY iID"));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        QVERIFY2(q.open(), qPrintable(q.lastError()));
        QList<int> found;
        while (q.next())
            found << q.value(0).toInt();
        QCOMPARE(found, ids);
    }
};

QTEST_MAIN(TestApprovalDocuments)
#include "tst_approvaldocuments.moc"
