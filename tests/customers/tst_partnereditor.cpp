// The partner editor, the contact editor and the quick partner search on the
// demonstration data: the save with its refusals and questions in order,
// the first save's main contact and notice, loading, the pages and tools,
// and the mended faults.
#include <QHash>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QCheckBox>
#include <coremodules.h>
#include <customerswindows.h>
#include <lookuppickerform.h>
#include <logwatch.h>
#include <modalscript.h>
#include <moduleform.h>
#include <optionaldateedit.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <partnereditor.h>
#include <contacteditor.h>
#include <partnersearchpopup.h>
#include <windowregistry.h>
#include <singlewindows.h>
#include <QFile>
#include <QApplication>
#include <shellopener.h>
#include <QTemporaryDir>
#include "../listwindow/listwindowfixture.h"
#include <recordopener.h>
#include <moduledispatcher.h>
#include <windowopeners.h>
#include <itemroles.h>
#include <listgestures.h>

namespace {
// Drives the partner editor, the contact editor and the quick search through their own members,
// then checks the outcome in the widgets, in the database tables and in the recorded dialogs. A
// test that expects a modal window or a question queues its handling first, because the call that
// raises it comes back only after the dialog has been dealt with. Steps for modal windows go into
// the ModalScript and answers to message boxes into the environment's dialogs, and both are read
// back afterwards. Fixed ids and counts, such as customer 361 as the next free one, hold because
// init builds a new environment for each run. Rights are strings of 0 and 1 addressed by position,
// with this constant as the full set.
const QString kAll = QStringLiteral("111111111111111111111");

// Also used to read one integer column, such as an id or a foreign key. A query that finds nothing
// gives 0, so callers checking an id test for more than 0.
int count(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

// NULL, an empty string and a missing row all come back as an empty string. Where NULL itself
// matters, the tests ask SqlQuery::scalar or the query's value for isNull instead.
QString text(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toString();
}

// Opens an editor the way the tests need it: the module, record and rights are set before
// rolesApplied and show. A record id of 0 means a new partner. The caller owns the editor, which
// goes when the pointer leaves scope.
std::unique_ptr<PartnerEditor> openPartner(int module, int recordId, const QString &rights = kAll,
                                              int requested = 0)
{
    auto e = std::make_unique<PartnerEditor>();
    e->ModuleNo = module;
    // With requested left at 0 the editor is asked for under its own module. The masked case
    // passes 6104 beside module 6061, so the editor works on a customer but was requested from
    // another view.
    e->RequestedModuleNo = requested ? requested : module;
    e->RecordId = recordId;
    e->RightsText = rights;
    e->rolesApplied();
    e->show();
    return e;
}

// Positions count from 1, so rightsWithout(4) clears index 3 and leaves the other flags set. The
// position must lie within the length of kAll.
QString rightsWithout(int position)
{
    QString r = kAll;
    r[position - 1] = QLatin1Char('0');
    return r;
}
// Stands for an editor of another folder, to see what it was opened with.
class ProbeForm : public QDialog, public ModuleForm
{
public:
    using QDialog::QDialog;
};
} // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the table for the
// one of the same name. init and cleanup enclose each table row, so rows cannot build on one
// another.
class TestPartnerEditor : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // Holds the queued steps for modal windows, used up in order, and the object names of the
    // windows seen. It is made after the environment and released before it.
    std::unique_ptr<ModalScript> modal;

private slots:
    // Runs before each test and each table row. The windows are registered again here because
    // cleanup empties the registry.
    void init()
    {
        env = new TestEnv;
        CustomersWindows::registerWindows();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        modal = std::make_unique<ModalScript>();
    }
    void cleanup()
    {
        modal.reset();
        WindowRegistry::instance().clear();
        delete env;
    }

    // The %1 in each number takes today's date as yyMMdd; the six digits are the next free id of
    // that table, so they change with the demonstration data.
    void newRecordDefaults_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("share");
        QTest::newRow("customer") << 6061 << "KU-%1-000361" << true;
        QTest::newRow("dealer") << 6066 << "JXS-%1-000007" << false;
        QTest::newRow("supplier") << 7002 << "GYS-%1-000006" << false;
    }
    // Checks what a new partner shows before anything is typed. Other tests rely on these
    // defaults: the signed-in user as salesman and the first category already chosen.
    void newRecordDefaults()
    {
        QFETCH(int, module);
        QFETCH(QString, number);
        QFETCH(bool, share);
        auto e = openPartner(module, 0);
        QCOMPARE(e->windowTitle(), QStringLiteral("新增"));
        QCOMPARE(e->findChild<QLineEdit *>("Edt_sNo")->text(), number.arg(QDate::currentDate().toString("yyMMdd")));
        QCOMPARE(e->Cbb_sCountry->currentText(), QStringLiteral("中国"));
        QCOMPARE(e->Cbb_sJudge->currentText(), QStringLiteral("未审核"));
        // loginAdmin in init makes admin the current user, and a new record takes that name for
        // both the salesman and the writer.
        QCOMPARE(e->Edt_sResponPeople->text(), QStringLiteral("admin"));
        QCOMPARE(e->Edt_sWritePeople->text(), QStringLiteral("admin"));
        QCOMPARE(e->DTP_dDate->optionalDate(), QDate::currentDate());
        QCOMPARE(e->Edt_fmarkmoney->text(), QStringLiteral("0"));
        QCOMPARE(e->SEdt_iemcount->text(), QStringLiteral("0"));
        QVERIFY(e->DTP_dBegDateNext->isEmpty());
        // The workbench (6122) is in the administrator's tree: a customer
        // shows its stage, a dealer or supplier never does.
        QCOMPARE(e->Cbb_sReserve1->isVisible(), module == 6061);
        QCOMPARE(e->Sbtn_ShareCust->isVisible(), share);
        QVERIFY(!e->SBtn_SavelM->isEnabled());
        QVERIFY(e->CBB_sMainlm->isEditable());
        // A new record has its pick lists filled as soon as it is open. For a stored record
        // loadExisting expects the same flag to be still false.
        QVERIFY(e->PickListsLoaded);
        QVERIFY(e->Cbb_sZone->count() > 0);
        QCOMPARE(e->findChild<QComboBox *>("Cbb_sSortName")->currentIndex(), 0);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("partner_new_%1").arg(module)));
    }

    // The save's refusals and questions, in their order. Row 901 is a
    // customer of 张明 with the phone (021)55501234 and number T-901.
    void savePipeline_data()
    {
        // Each row changes one thing in an otherwise complete customer. The asked column holds the
        // beginnings of the dialog texts in the order they must appear, and answers holds the
        // replies in that same order.
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("requested");
        QTest::addColumn<QString>("judge");
        QTest::addColumn<bool>("blankCategory");
        QTest::addColumn<bool>("blankSalesman");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("saved");  // 0 nothing, 1 saved, 2 the similar record loaded
        using L = QList<int>;
        // Kept as plain int because the answers column is a QList<int>; savePipeline turns each
        // one back into a DialogCall::Answer.
        const int yes = DialogCall::Yes, no = DialogCall::No, cancel = DialogCall::Cancel;
        // Position 4 is the flag for auditing. The record is new and set to 已审核, so the refusal
        // has to come from the missing audit right, as the right to add is still there.
        QTest::newRow("audited needs the audit right") << rightsWithout(4) << 6061 << "已审核" << false << false
            << false << "" << "" << L{} << QStringList{"您没有该模块[审核]权限"} << 0;
        QTest::newRow("new needs the new right") << rightsWithout(11) << 6061 << "未审核" << false << false << false
            << "" << "" << L{} << QStringList{"您没有该模块[新增]权限"} << 0;
        QTest::newRow("blank category") << kAll << 6061 << "未审核" << true << false << false << "" << ""
            << L{} << QStringList{"类别不能为空"} << 0;
        QTest::newRow("no salesman: take the service person") << kAll << 6061 << "未审核" << false << true << false
            << "" << "" << L{yes} << QStringList{"您没有录入[业务员],客服人员[admin]替代?"} << 1;
        QTest::newRow("no salesman: none") << kAll << 6061 << "未审核" << false << true << false << "" << ""
            << L{no} << QStringList{"您没有录入[业务员]"} << 1;
        // The typed number belongs to row 901, so the question names that row's number and
        // partner. Cancel leaves the form open with nothing written.
        QTest::newRow("number taken: cancel") << kAll << 6061 << "未审核" << false << false << true << "T-901" << ""
            << L{cancel} << QStringList{"编号[T-901]已经存在上海星河电子有限公司，需要重新编号吗？"} << 0;
        QTest::newRow("number taken: renumber") << kAll << 6061 << "未审核" << false << false << true << "T-901" << ""
            << L{yes} << QStringList{"编号[T-901]已经存在"} << 1;
        // The new partner has a different name from row 901 but the same phone, and its typed
        // number is left alone. Yes saves it all the same, No loads row 901 into the editor, and
        // Cancel ends with a second message.
        QTest::newRow("similar: save") << kAll << 6061 << "未审核" << false << false << true << "" << "(021)55501234"
            << L{yes} << QStringList{"【已有相似记录】编号:T-901"} << 1;
        QTest::newRow("similar: load it") << kAll << 6061 << "未审核" << false << false << true << ""
            << "(021)55501234" << L{no} << QStringList{"【已有相似记录】编号:T-901"} << 2;
        QTest::newRow("similar: give up") << kAll << 6061 << "未审核" << false << false << true << ""
            << "(021)55501234" << L{cancel} << QStringList{"【已有相似记录】", "放弃保存"} << 0;
        // Requested from view 6104 the same question shows 保密***** in place of the phone, and the
        // closing message reads 放弃操作 instead of 放弃保存.
        QTest::newRow("similar from my view: masked") << kAll << 6104 << "未审核" << false << false << true << ""
            << "(021)55501234" << L{cancel} << QStringList{"【已有相似记录】编号:T-901\r[名称]:上海星河电子有限公司\r[电话]:保密*****", "放弃操作"} << 0;
    }
    // Fills a complete customer, spoils it as the row says, saves once and compares the dialogs,
    // the table and the editor's result.
    void savePipeline()
    {
        QFETCH(QString, rights);
        QFETCH(int, requested);
        QFETCH(QString, judge);
        QFETCH(bool, blankCategory);
        QFETCH(bool, blankSalesman);
        QFETCH(bool, check);
        QFETCH(QString, number);
        QFETCH(QString, phone);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(int, saved);
        // Row 901 is the record that the number and phone rows collide with. It is inserted before
        // the editor opens.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sPhone, sResponPeople, sWritePeople, dDate) "
            "VALUES (901, 'T-901', '0001', '重点客户', '上海星河电子有限公司', '(021)55501234', '张明', '王芳', "
            "'2026-01-05 00:00:00')")));
        // Opened with full rights so that the form comes up complete; the reduced string is put in
        // afterwards and so is met by the save.
        auto e = openPartner(6061, 0, kAll, requested);
        e->RightsText = rights;
        e->Edt_sName->setText(QStringLiteral("杭州新港贸易"));
        e->Edt_sPhone->setText(phone);
        // Ticked for the rows about a taken number or a similar record. The other rows leave it
        // off, so their first dialog is the refusal or question they are about.
        e->ChB_AtuoSameInfo->setChecked(check);
        if (!number.isEmpty())
            e->findChild<QLineEdit *>("Edt_sNo")->setText(number);
        // A new customer already carries admin as its salesman, so the field has to be emptied to
        // bring up the question.
        if (blankSalesman)
            e->Edt_sResponPeople->clear();
        e->Cbb_sJudge->setCurrentIndex(e->Cbb_sJudge->findText(judge));
        // A new record starts with category 0 chosen. Index -1 means no choice, which is what the
        // save refuses.
        if (blankCategory)
            e->findChild<QComboBox *>("Cbb_sSortName")->setCurrentIndex(-1);
        // Dialogs from opening the editor must not count, as the texts are compared by position
        // from 0.
        env->dialogs.clear();
        for (int a : answers)
            env->dialogs.answerNext(DialogCall::Answer(a));
        e->saveClicked();
        const QStringList texts = env->dialogs.texts();
        // More dialogs than listed are allowed, fewer are not. The size is checked before the loop
        // indexes into the list.
        QVERIFY2(texts.size() >= asked.size(), qPrintable(texts.join(" | ")));
        // The longer questions are given by their beginning only, so a change further along in
        // their text does not break the test.
        for (int i = 0; i < asked.size(); ++i)
            QVERIFY2(texts.at(i).startsWith(asked.at(i)), qPrintable(texts.at(i)));
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustomercom WHERE sName='杭州新港贸易'"), saved == 1 ? 1 : 0);
        // A completed save leaves 10 here. Loading the similar record is no save, so it leaves 0,
        // like a refusal does.
        QCOMPARE(e->SavedResult, saved == 1 ? 10 : 0);
        if (saved == 2) {
            QCOMPARE(e->RecordId, 901);
            QCOMPARE(e->Edt_sName->text(), QStringLiteral("上海星河电子有限公司"));
        }
        // After a first save the same window goes on as an editor of the stored record, with the
        // button for the contact panel enabled.
        if (saved == 1) {
            QCOMPARE(e->windowTitle(), QStringLiteral("编辑"));
            QVERIFY(e->SBtn_SavelM->isEnabled());
            const QString salesman = text("SELECT sResponPeople FROM tlcustomercom WHERE sName='杭州新港贸易'");
            // The answer to the salesman question decides what is stored: Yes puts in admin, the
            // service person named in the question, and No stores the customer without a salesman.
            if (blankSalesman)
                QCOMPARE(salesman, answers.first() == DialogCall::Yes ? QStringLiteral("admin") : QString());
            // The one row that both types a number and saves is the renumbering one, so the stored
            // number must be a generated KU- number and not T-901.
            if (!number.isEmpty())
                QVERIFY(text("SELECT sNo FROM tlcustomercom WHERE sName='杭州新港贸易'").startsWith("KU-"));
        }
    }

    // The number of a new partner or contact: a typed one is stored as
    // typed (the editors used to make it from the new id whatever was
    // typed), an emptied one is made from the id, and of the duplicate
    // question "否" keeps the taken number while "是" numbers anew.
    void typedNumberKept_data()
    {
        // A stored value with % marks is a pattern to be filled after the save, since the id is
        // not known before it; one without is compared as it stands.
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");    // to the duplicate question; 0 when none is asked
        QTest::addColumn<QString>("stored"); // %1 today, %2 the new id in six digits
        QTest::newRow("customer typed") << 6061 << "MY-0001" << 0 << "MY-0001";
        QTest::newRow("customer emptied") << 6061 << "" << 0 << "KU-%1-%2";
        QTest::newRow("taken: use it") << 6061 << "T-901" << int(DialogCall::No) << "T-901";
        QTest::newRow("taken: number anew") << 6061 << "T-901" << int(DialogCall::Yes) << "KU-%1-%2";
        QTest::newRow("supplier typed") << 7002 << "GY-7" << 0 << "GY-7";
        QTest::newRow("contact typed") << 6067 << "MY-LM-1" << 0 << "MY-LM-1";
        QTest::newRow("contact emptied") << 6067 << "" << 0 << "LM-%1-%2";
    }
    // Runs the partner and the contact editor through one path: set the name and number, save,
    // then compare the stored number and the one shown.
    void typedNumberKept()
    {
        QFETCH(int, module);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sResponPeople, dDate) "
            "VALUES (901, 'T-901', '0001', '重点客户', '上海星河电子有限公司', '张明', '2026-01-05 00:00:00')")));
        // Both editors are held as RecordEditor, so the save, the record id and the number field
        // are reached the same way further down.
        std::unique_ptr<RecordEditor> e;
        if (module == 6067) {
            auto lm = std::make_unique<ContactEditor>();
            lm->ModuleNo = module;
            lm->RecordId = 0;
            lm->RightsText = kAll;
            lm->rolesApplied();
            lm->show();
            lm->Edt_sName->setText(QStringLiteral("吴新"));
            e = std::move(lm);
        } else {
            auto p = openPartner(module, 0);
            p->Edt_sName->setText(QStringLiteral("杭州新港贸易"));
            // The check for duplicates is switched on just for the rows that expect its question.
            // The others must save without it.
            p->ChB_AtuoSameInfo->setChecked(answer != 0);
            e = std::move(p);
        }
        auto *number = e->findChild<QLineEdit *>("Edt_sNo");
        number->setText(typed);
        env->dialogs.clear();
        if (answer != 0)
            env->dialogs.answerNext(DialogCall::Answer(answer));
        QVERIFY(e->saveClicked());
        // value(0) gives an empty text when no dialog came up, so a question that was not asked
        // fails here with a message and does not read past the list.
        if (answer != 0)
            QVERIFY2(env->dialogs.texts().value(0).contains(QStringLiteral("否[No]就用此编号")),
                     qPrintable(env->dialogs.texts().join(" | ")));
        // Contacts sit in tlcustlm whoever they belong to; a partner's table depends on its
        // module.
        const QString table = module == 6067 ? QStringLiteral("tlcustlm") : PartnerKind::of(module).table;
        // Worked example: id 361 is padded to six digits, so KU-%1-%2 becomes KU-, today's yyMMdd
        // and -000361. RecordId is read after the save because the save replaces the 0 it was
        // opened with.
        const QString want = stored.contains(QLatin1Char('%'))
                                 ? stored.arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")))
                                       .arg(e->RecordId, 6, 10, QLatin1Char('0'))
                                 : stored;
        QCOMPARE(text(QStringLiteral("SELECT sNo FROM ") + table + QStringLiteral(" WHERE iID=:i"), {{"i", e->RecordId}}),
                 want);
        // The field must show the number that was stored, including a generated one the user has
        // not seen yet.
        QCOMPARE(number->text(), want);
    }

    // A first save with a main contact: one transaction for partner and
    // contact, the number from the id, the notice to the chosen colleague.
    void firstSaveWithMainContact()
    {
        auto e = openPartner(6061, 0);
        e->Edt_sName->setText(QStringLiteral("南京紫金光电科技有限公司"));
        // Leaving the name field fills three others: the short name without 科技有限公司, the spelling
        // from the first letters of its six syllables (NJZJGD), and the invoice name in full.
        e->Edt_sNameExit();
        QCOMPARE(e->Edt_sSimpleName->text(), QStringLiteral("南京紫金光电"));
        QCOMPARE(e->Edt_sSpelling->text(), QStringLiteral("NJZJGD"));
        QCOMPARE(e->Edt_sComInvo->text(), QStringLiteral("南京紫金光电科技有限公司"));
        // The proposed number is emptied so that the stored one has to be made from the new id.
        e->findChild<QLineEdit *>("Edt_sNo")->clear();
        // While the partner has no contact the box accepts free text, and the name typed here
        // becomes the first contact.
        e->CBB_sMainlm->setEditText(QStringLiteral("周立"));
        e->Edt_LMsMobel->setText(QStringLiteral("13812345678"));
        e->Edt_fmarkmoney->setText(QStringLiteral("250.5"));
        e->findChild<QCheckBox *>("CHB_AutoMsgRmd")->setChecked(true);
        e->findChild<QLineEdit *>("Edt_RemdSenPro")->setText(QStringLiteral("张明"));
        QVERIFY(e->saveClicked());
        // The customer's id continues the customer counter and the contact's the contact counter,
        // which is why the same save yields 361 here and 451 for ShownContactId.
        QCOMPARE(e->RecordId, 361);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        SqlQuery q(QStringLiteral("SELECT * FROM tlcustomercom WHERE iID=361"));
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.str("sNo"), QStringLiteral("KU-") + today + QStringLiteral("-000361"));
        QCOMPARE(q.str("sMainlm"), QStringLiteral("周立"));
        QCOMPARE(q.real("fmarkmoney"), 250.5);
        QCOMPARE(q.str("sSpelling"), QStringLiteral("NJZJGD"));
        // No next contact was entered, and that has to be stored as NULL and not as an empty or
        // zero date.
        QVERIFY(q.value("dReserve1").isNull());
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustlm WHERE iFK6061=361 AND sName='周立' AND sMobel='13812345678'"), 1);
        QCOMPARE(e->ShownContactId, 451);
        // With a contact stored the box turns into a plain choice among the partner's contacts, as
        // it is when a stored partner is loaded.
        QVERIFY(!e->CBB_sMainlm->isEditable());
        QVERIFY(e->findChild<QLabel *>("Lbl_SaveHit")->isVisibleTo(e.get()));
        // The notice begins with the date and the user and names the new customer. LIKE is used
        // for the receivers, so further names in that column do no harm.
        QVERIFY(count("SELECT COUNT(*) FROM tMemos WHERE sMemo=:m AND sEmRece LIKE '%张明%'",
                      {{"m", QDate::currentDate().toString("yyyy-MM-dd") + " admin[已新增]客户[南京紫金光电科技有限公司]"}})
                > 0);
        // A second save is an update: no second contact.
        e->Edt_sPhone->setText(QStringLiteral("(025)84561234"));
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustlm WHERE iFK6061=361"), 1);
        // Reading the phone back shows that the second save wrote to row 361 and did not merely
        // skip the contact.
        QCOMPARE(text("SELECT sPhone FROM tlcustomercom WHERE iID=361"), QStringLiteral("(025)84561234"));
    }

    // A refused write stops the save: no result, no notice, no contact.
    void failedWriteStopsTheSave()
    {
        // The trigger aborts each insert into the customer table while the other tables stay
        // writable, so a contact or a notice written in spite of the refusal would show up.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "CREATE TRIGGER tr_refuse BEFORE INSERT ON tlcustomercom BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The demonstration data may hold notices already, so the count is compared with this
        // starting value and not with 0.
        const int notes = count("SELECT COUNT(*) FROM tMemos");
        auto e = openPartner(6061, 0);
        e->Edt_sName->setText(QStringLiteral("写不进去的公司"));
        e->CBB_sMainlm->setEditText(QStringLiteral("张三"));
        e->findChild<QCheckBox *>("CHB_AutoMsgRmd")->setChecked(true);
        e->findChild<QLineEdit *>("Edt_RemdSenPro")->setText(QStringLiteral("张明"));
        {
            // The refusal is expected in the log while this object lives; the braces limit that to
            // the one save.
            LogWatch::Expect expect(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("保存数据操作失败！-保客户单位信息！"));
        QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Error);
        QCOMPARE(e->SavedResult, 0);
        QVERIFY(e->RecordId <= 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustlm WHERE sName='张三'"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tMemos"), notes);
        // The contact counter must still be at 450. A save that had taken an id for the contact
        // would have left it at 451.
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6067"), 450);
        QVERIFY(!e->findChild<QLabel *>("Lbl_SaveHit")->isVisibleTo(e.get()));
    }

    // The refused inputs consist of characters that do occur in numbers but form none, so looking
    // at the characters alone would let them pass.
    void registeredCapital_data()
    {
        QTest::addColumn<QString>("capital");
        QTest::addColumn<bool>("saved");
        QTest::newRow("number") << "12.5" << true;
        QTest::newRow("two minus signs") << "1-2-" << false;
        QTest::newRow("lone dot") << "." << false;
    }
    // Uses dealers because their table and counter both start at 6. A good value takes both to 7;
    // a refused one leaves both at 6, so no id is used up.
    void registeredCapital()
    {
        QFETCH(QString, capital);
        QFETCH(bool, saved);
        auto e = openPartner(6066, 0);
        e->Edt_sName->setText(QStringLiteral("资金测试经销商"));
        e->Edt_fmarkmoney->setText(capital);
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(count("SELECT COUNT(*) FROM tlsalecustom"), saved ? 7 : 6);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6066"), saved ? 7 : 6);
        if (!saved)
            QCOMPARE(env->dialogs.lastText(), QStringLiteral("[注册资金]不是有效的数值或日期，请改正后再保存！"));
    }

    // Customer 6 of the demonstration data: main contact, next and last
    // contact dates.
    void loadExisting()
    {
        // Both dates are set relative to today, five days ahead and one day back, so the captions
        // read 5天后 and 1天前 on whatever day the test runs.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET dReserve1=:n, dReserve2=:l WHERE iID=8"),
                                 {{"n", QDate::currentDate().addDays(5).toString("yyyy-MM-dd 00:00:00")},
                                  {"l", QDate::currentDate().addDays(-1).toString("yyyy-MM-dd 00:00:00")}}));
        const QString main = text("SELECT sMainlm FROM tlcustomercom WHERE iID=8");
        auto e = openPartner(6061, 8);
        QCOMPARE(e->windowTitle(), QStringLiteral("编辑"));
        QVERIFY(e->CHb_NextBus->isChecked());
        QCOMPARE(e->Lbl_NextDays->text(), QStringLiteral("下次联系：5天后"));
        QVERIFY(e->Lbl_LastBus->isVisibleTo(e.get()));
        QVERIFY(e->Lbl_LastBus->text().endsWith(QStringLiteral(" 1天前")));
        QCOMPARE(e->Lbl_LmName->text(), main);
        QVERIFY(e->ShownContactId > 0);
        QVERIFY(!e->CBB_sMainlm->isEditable());
        // One entry for each of the customer's two contacts, the same number the contact list
        // shows on its page.
        QCOMPARE(e->CBB_sMainlm->count(), 2);
        QCOMPARE(e->CBB_sMainlm->currentText(), main);
        QVERIFY(!e->PickListsLoaded);
        e->PgeCol_Customer->setCurrentIndex(3);
        QCOMPARE(e->LV_LMList->topLevelItemCount(), 2);
        e->Pctrl_Bottom->setCurrentIndex(4);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("partner_existing")));
        // Unticked next contact with a past date: no next contact.
        e->DTP_dBegDateNext->setOptionalDate(QDate::currentDate().addDays(-3));
        e->CHb_NextBus->setChecked(false);
        QVERIFY(e->saveClicked());
        QVERIFY(SqlQuery::scalar(QStringLiteral("SELECT dReserve1 FROM tlcustomercom WHERE iID=8")).isNull());
        QCOMPARE(text("SELECT sMainlm FROM tlcustomercom WHERE iID=8"), main);
    }

    // A stored main contact that names none of the contacts survives a save.
    void foreignMainContactKept()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sMainlm='外来人' WHERE iID=8")));
        auto e = openPartner(6061, 8);
        QCOMPARE(e->CBB_sMainlm->currentText(), QStringLiteral("外来人"));
        QVERIFY(e->saveClicked());
        QCOMPARE(text("SELECT sMainlm FROM tlcustomercom WHERE iID=8"), QStringLiteral("外来人"));
    }

    // What the user typed into the contact panel is what is written.
    void saveContactPanel()
    {
        auto e = openPartner(6061, 8);
        // Remembered before the saves, because the test resets ShownContactId later and still has
        // to check the same row.
        const int id = e->ShownContactId;
        e->Edt_LMsMobel->setText(QStringLiteral("13999998888"));
        e->Cbb_LMsDuty->setEditText(QStringLiteral("副总"));
        e->SBtn_SavelMClick();
        QCOMPARE(text("SELECT sMobel FROM tlcustlm WHERE iID=:i", {{"i", id}}), QStringLiteral("13999998888"));
        QCOMPARE(text("SELECT sDuty FROM tlcustlm WHERE iID=:i", {{"i", id}}), QStringLiteral("副总"));
        // Looked up by name when no contact is shown: the typed values too.
        e->ShownContactId = -1;
        e->Edt_LMsMobel->setText(QStringLiteral("13700001111"));
        e->SBtn_SavelMClick();
        QCOMPARE(text("SELECT sMobel FROM tlcustlm WHERE iID=:i", {{"i", id}}), QStringLiteral("13700001111"));
    }

    // Deleting the main contact has to clear its name from the partner at once, and the save
    // afterwards must not bring it back from the form.
    void deleteMainContact()
    {
        auto e = openPartner(6061, 8);
        e->PgeCol_Customer->setCurrentIndex(3);
        const QString main = e->CBB_sMainlm->currentText();
        // Looks in the first column for the exact name. value(0) gives a null pointer when there
        // is none, which the next line catches.
        QTreeWidgetItem *item = e->LV_LMList->findItems(main, Qt::MatchExactly).value(0);
        QVERIFY(item);
        e->LV_LMList->setCurrentItem(item);
        // Queued before the click because the deletion asks first.
        env->dialogs.answerNext(DialogCall::Yes);
        e->Sbtn_DeletLmClick();
        QCOMPARE(e->LV_LMList->topLevelItemCount(), 1);
        QCOMPARE(text("SELECT sMainlm FROM tlcustomercom WHERE iID=8"), QString());
        QVERIFY(e->saveClicked());
        QCOMPARE(text("SELECT sMainlm FROM tlcustomercom WHERE iID=8"), QString());
    }

    // A partner without an id has nothing for contacts or files to belong to, so both commands
    // must refuse. Choosing a city and sharing work on the form alone and need no stored record.
    void unsavedPartnerPages()
    {
        auto e = openPartner(6061, 0);
        e->PgeCol_Customer->setCurrentIndex(3);
        QCOMPARE(e->LV_LMList->topLevelItemCount(), 0);
        e->Sbtn_NewLmClick();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先保存单位信息"));
        e->attachmentAction(AttachCommand::Add);
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先保存单位信息"));
        e->Cbb_sProvince->setEditText(QStringLiteral("北京"));
        e->FillCityList(QStringLiteral("北京"));
        // 北京 gives a single entry and leaves the city text empty, so nothing is filled in on the
        // user's behalf.
        QCOMPARE(e->Cbb_sCity->count(), 1);
        QCOMPARE(e->Cbb_sCity->currentText(), QString());
        e->Sbtn_ShareCustClick();
        // Sharing puts 团队共享 in the salesman's place. The quick search tests use the same marker
        // for customers that belong to the pool.
        QCOMPARE(e->Edt_sResponPeople->text(), QStringLiteral("团队共享"));
    }

    // "设置自定义选项内容" picks an entry of the partner's own list in the
    // lookup-list window: the pick shows in the first own field; a cancelled
    // pick keeps what was typed there.
    void ownListPick_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("shown");
        QTest::newRow("picked") << true << QStringLiteral("年度大客户");
        QTest::newRow("cancelled") << false << QStringLiteral("手写的");
    }
    void ownListPick()
    {
        QFETCH(bool, accept);
        QFETCH(QString, shown);
        struct Picker : QDialog, LookupPickerForm
        {
        };
        // Registered under the name of the lookup window and before the button is clicked, so that
        // the editor gets this one.
        WindowRegistry::instance().registerNamed(QStringLiteral("TFmBaseInfoSet"), [](QWidget *) { return new Picker; });
        modal->then([accept](QDialog *d) {
            auto *p = dynamic_cast<LookupPickerForm *>(d);
            // The pick is filled in on both rows, the cancelled one too. What was typed can then
            // survive only if the editor goes by the dialog's result and not by whether a name is
            // present.
            p->PickedName = QStringLiteral("年度大客户");
            p->PickedId = 7;
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        auto e = openPartner(6061, 0);
        e->Cbb_sSelf[0]->setEditText(QStringLiteral("手写的"));
        e->BBtn_SelfList->click();
        QCOMPARE(modal->seen.size(), 1);
        QCOMPARE(e->Cbb_sSelf[0]->currentText(), shown);
    }

    // Double-clicking the web address closes the editor at once, without
    // a question; a blank address is asked for.
    void webAddressOpensAtOnce()
    {
        auto e = openPartner(6061, 8);
        e->Edt_sWeb->clear();
        env->dialogs.clear();
        e->Edt_sWebDblClick();
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("请录入网址！")});
        QVERIFY(e->isVisible());
        e->Edt_sWeb->setText(QStringLiteral("www.example.com.cn"));
        env->dialogs.clear();
        e->Edt_sWebDblClick();
        // No dialog of any kind may appear between the double-click and the closing.
        QVERIFY(env->dialogs.calls().isEmpty());
        QVERIFY(!e->isVisible());
    }

    // The record opener opens a contact that came from a record with the
    // category it is handed; opened alone, the category stays free.
    void recordOpenerFixesContactCategory_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("parentModuleNo");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("customer contact from its customer") << 6067 << 6061 << true;
        QTest::newRow("dealer contact from a sales bill") << 6068 << 6025 << true;
        QTest::newRow("supplier contact alone") << 6069 << 0 << false;
    }
    // Opens record 8 of the contact module through the record opener and notes CategoryFixed while
    // the editor is up.
    void recordOpenerFixesContactCategory()
    {
        QFETCH(int, module);
        QFETCH(int, parentModuleNo);
        QFETCH(bool, fixed);
        QList<bool> seen;
        // The window is rejected straight away; its state is all that is wanted, and nothing gets
        // saved.
        modal->then([&](QDialog *d) {
            if (auto *lm = qobject_cast<ContactEditor *>(d))
                seen << lm->CategoryFixed;
            return int(QDialog::Rejected);
        });
        RecordOpener::open(8, module, 0, 0, QStringLiteral("0101|重点客户"), kAll, parentModuleNo);
        // Comparing whole lists also proves that exactly one contact editor came up. A different
        // window would leave the list empty.
        QCOMPARE(seen, QList<bool>{fixed});
    }

    // The partner's lists answer a double-click on a row and beside the
    // rows: a contact is edited or a new one added, a business contact
    // opened or a new one started, a file opened or one added (after the
    // partner is saved, in the frame's words).
    void listDoubleClicks_data()
    {
        QTest::addColumn<int>("partner");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<QString>("form");      // the window opened, if any
        QTest::addColumn<int>("record");        // the record it opened: 0 the row's, -1 a new one
        QTest::addColumn<QString>("message");
        QTest::newRow("contact") << 8 << "LV_LMList" << true << "FmEditLm" << 0 << "";
        QTest::newRow("beside the contacts") << 8 << "LV_LMList" << false << "FmEditLm" << -1 << "";
        QTest::newRow("business contact") << 8 << "LV_Business" << true << "BusinessProbe" << 95 << "";
        QTest::newRow("beside the business contacts") << 8 << "LV_Business" << false << "BusinessProbe" << -1 << "";
        QTest::newRow("beside the files") << 8 << "lvAtt" << false << "OpenDiag_Main" << -1 << "";
        QTest::newRow("beside the files, unsaved") << 0 << "lvAtt" << false << "" << -1 << "请先保存附件相关主记录";
    }
    // One body for three lists. It brings the list's page to the front, chooses the first row if
    // there is one, double-clicks and compares the window opened, its record and the messages.
    void listDoubleClicks()
    {
        QFETCH(int, partner);
        QFETCH(QString, list);
        QFETCH(bool, onRow);
        QFETCH(QString, form);
        QFETCH(int, record);
        QFETCH(QString, message);
        // The business contact editor (of another folder) as its folder routes it.
        WindowRegistry::instance().registerRoute(
            EditorRoute::to(Module::BusinessContact, "TFmEdittlsalebusin", {6061}).requested().viaRecordOpener(6261),
            [](QWidget *parent) {
                // The object name is what the test recognises the window by, and the record id it
                // was opened with is read through ModuleForm.
                auto *probe = new ProbeForm(parent);
                probe->setObjectName(QStringLiteral("BusinessProbe"));
                return probe;
            });
        // Business contact 95 is attached to customer 8, which is why the table expects record 95
        // for the double-click on its row.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, sName, sType, performer, dBegDate, iFK6061) "
                                             "VALUES (95, '电话回访', '电话', '张明', '2026-01-05 00:00:00', 8)")));
        auto e = openPartner(6061, partner);
        auto *view = e->findChild<QTreeWidget *>(list);
        QVERIFY(view);
        if (list == QLatin1String("LV_LMList"))
            e->PgeCol_Customer->setCurrentIndex(3);
        else if (list == QLatin1String("LV_Business"))
            e->Pctrl_Bottom->setCurrentWidget(e->findChild<QWidget *>(QStringLiteral("Tab_Business")));
        else
            e->Pctrl_Bottom->setCurrentWidget(view->parentWidget());
        QVERIFY(view->isVisible());
        // Null when the list is empty, as with the unsaved partner; just the rows that click on an
        // entry insist on having one.
        QTreeWidgetItem *row = view->topLevelItem(0);
        if (onRow) {
            QVERIFY(row);
            // A 0 in the table stands for the id the row itself carries. It is read before the
            // double-click, since the list may be filled again afterwards.
            record = record ? record : row->data(0, ItemRoles::Data).toInt();
        }
        // A row chosen before stays chosen until the double-click says otherwise.
        if (row)
            view->setCurrentItem(row);
        env->dialogs.clear();
        QString shown;
        // -2 is a value that no opened record has here, so it tells a window that never gave a
        // record id from one opened for a new record.
        int opened = -2;
        modal->then([&](QDialog *d) {
            shown = d->objectName();
            // The window for choosing a file is no ModuleForm, so for it opened stays at -2 and is
            // not checked below.
            if (auto *f = dynamic_cast<ModuleForm *>(d))
                opened = f->RecordId;
            return int(QDialog::Rejected);
        });
        if (onRow)
            ListGestures::doubleClickRow(view, row);
        else
            QVERIFY(ListGestures::doubleClickEmpty(view));
        QCOMPARE(shown, form);
        // An existing record must match exactly. For a new one both 0 and -1 are accepted, while
        // -2 would mean that no editor with a record was seen.
        if (record > 0)
            QCOMPARE(opened, record);
        else if (form.startsWith(QLatin1String("Fm")) || form.endsWith(QLatin1String("Probe")))
            QVERIFY2(opened > -2 && opened <= 0, qPrintable(QString::number(opened)));
        QCOMPARE(env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The remarks page names what the remarks are for.
    void memoCaption()
    {
        auto e = openPartner(6061, 8);
        auto *caption = e->findChild<QLabel *>(QStringLiteral("Lbl_sMemo"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("备注说明(需求描述等)"));
        QCOMPARE(caption->buddy(), static_cast<QWidget *>(e->Mem_sMemo));
        // The page is found through the caption's parent. If the caption sat elsewhere, indexOf
        // would give -1 and the title would not match.
        QCOMPARE(e->Pctrl_Bottom->tabText(e->Pctrl_Bottom->indexOf(caption->parentWidget())), QStringLiteral("备注说明"));
    }

    // A click on the contact's "电子邮件:" caption writes to the contact:
    // a blank address is asked for, any other is handed to the desktop's
    // mailer with a greeting and the user's name under it.
    void contactMailCaption_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("url");
        // Two spaces count as blank, and the address in the next row has a space at each end that
        // must not reach the link.
        QTest::newRow("blank address") << "  " << "请录入邮件地址！" << "";
        QTest::newRow("address") << " wu.xin@ruifeng.cn " << ""
                                 << "mailto:wu.xin@ruifeng.cn?Subject=吴新,您好！&body=致礼！\radmin";
    }
    // Clicks the caption with a handler in place of the desktop's mailer, so the link is caught
    // and no program starts.
    void contactMailCaption()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(QString, url);
        ContactEditor lm;
        lm.ModuleNo = 6067;
        lm.RecordId = 0;
        lm.RightsText = kAll;
        lm.rolesApplied();
        lm.show();
        // Keyboard focus needs an active window; without this the hasFocus check further down
        // could not hold.
        QApplication::setActiveWindow(&lm);
        lm.Edt_sName->setText(QStringLiteral("吴新"));
        lm.Edt_sMail->setText(address);
        // Focus starts on another field, so finding it in the address field afterwards is the work
        // of the click.
        lm.Edt_sName->setFocus();
        auto *caption = lm.findChild<QLabel *>(QStringLiteral("Lbl_11"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("电子邮件:"));
        QCOMPARE(caption->buddy(), static_cast<QWidget *>(lm.Edt_sMail));
        // No command of its own beside the caption.
        for (const QAbstractButton *b : lm.findChildren<QAbstractButton *>())
            QVERIFY2(b->text() != QStringLiteral("写邮件"), qPrintable(b->objectName()));
        QList<QUrl> opened;
        ShellOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        env->dialogs.clear();
        ListGestures::clickAt(caption);
        // Taken out again before the first comparison. A failing QCOMPARE leaves the function at
        // once, and the handler refers to a local list that would then be gone.
        ShellOpener::setHandler({});
        QCOMPARE(env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(opened.size(), url.isEmpty() ? 0 : 1);
        // After asking for the address the editor puts the cursor where it is to be typed.
        if (url.isEmpty()) {
            QVERIFY(lm.Edt_sMail->hasFocus());
            return;
        }
        const QUrl &mail = opened.first();
        // Put together from its decoded parts, so the Chinese text and the line break are compared
        // as written and not in percent form.
        QCOMPARE(mail.scheme() + QLatin1Char(':') + mail.path() + QLatin1Char('?') + mail.query(QUrl::FullyDecoded), url);
    }

    // Adding a contact from the partner: the contact editor belongs to it.
    void contactFromPartner()
    {
        auto e = openPartner(6061, 8);
        const QString phone = text("SELECT sPhone FROM tlcustomercom WHERE iID=8");
        int contactId = 0;
        modal->then([&](QDialog *d) {
            auto *lm = qobject_cast<ContactEditor *>(d);
            // The checks inside the script end in Rejected, as QVERIFY cannot return from a
            // function that gives a value. contactId then stays 0 and the test fails after the
            // call.
            if (!lm)
                return int(QDialog::Rejected);
            lm->show();
            // Opened from a partner, the contact takes over the phone and the company, and its
            // category button is disabled because the partner determines it.
            if (lm->Edt_sTel->text() != phone || !lm->Edt_sCompany->text().startsWith(e->Edt_sName->text())
                || lm->findChild<QToolButton *>("Sbtn_sSortName")->isEnabled())
                return int(QDialog::Rejected);
            TestEnv::lookAt(lm, QStringLiteral("contact_new"));
            // A cancelled company pick changes nothing.
            lm->companyPicked(6061, QString(), -1);
            // A company id of -1 stands for the cancelled pick. Were the link to the partner lost
            // by it, the iFK6061 check below would not find 8.
            lm->Edt_sName->setText(QStringLiteral("吴新"));
            lm->findChild<QLineEdit *>("Edt_sNo")->clear();
            if (!lm->saveClicked())
                return int(QDialog::Rejected);
            // Read before the next click, as the new record that follows gets an id of its own.
            contactId = lm->RecordId;
            // "新增" keeps the partner.
            lm->findChild<QToolButton *>("SBtn_New")->click();
            lm->Edt_sName->setText(QStringLiteral("吴新二"));
            lm->saveClicked();
            return int(QDialog::Accepted);
        });
        e->Sbtn_NewLmClick();
        QVERIFY(contactId > 0);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        SqlQuery q(QStringLiteral("SELECT * FROM tlcustlm WHERE iID=:i"));
        q.bind("i", contactId);
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.integer("iFK6061"), 8);
        QCOMPARE(q.str("sNo"), QStringLiteral("LM-%1-%2").arg(today).arg(contactId, 6, 10, QLatin1Char('0')));
        QVERIFY(q.value("dtBirth").isNull());
        // The second contact was started from within the editor and must still point to customer
        // 8; a missing row would read as 0.
        QCOMPARE(count("SELECT iFK6061 FROM tlcustlm WHERE sName='吴新二'"), 8);
        // The partner shows the contact saved last, whose id follows directly on the first one's.
        QCOMPARE(e->ShownContactId, contactId + 1);
    }

    // The contact editor opened by the dispatcher for a stored contact.
    void contactEditorThroughDispatcher()
    {
        modal->then([](QDialog *d) {
            auto *lm = qobject_cast<ContactEditor *>(d);
            if (!lm)
                return int(QDialog::Rejected);
            lm->show();
            TestEnv::lookAt(lm, QStringLiteral("contact_existing"));
            return lm->Edt_sName->text().isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
        });
        ModuleDispatcher().open({.ParentId = 0,
                                 .UserId = 2,
                                 .UserName = QStringLiteral("admin"),
                                 .ModuleNo = 6067,
                                 .RecordId = 4,
                                 .ShowMode = 0});
        QCOMPARE(modal->seen, QStringList{QStringLiteral("FmEditLm")});
        // An empty queue shows that the step was used, and the name list above that no second
        // window came up.
        QVERIFY(modal->steps.isEmpty());
    }

    // The dispatcher opens every partner kind in this editor and hands back
    // its result.
    void dispatcherOpensPartners_data()
    {
        QTest::addColumn<int>("module");
        QTest::newRow("customer") << 6061;
        QTest::newRow("my dealers") << 6105;
        QTest::newRow("supplier") << 7002;
    }
    // Saves partner 1 of each kind inside the window and looks at what the dispatcher returns.
    void dispatcherOpensPartners()
    {
        QFETCH(int, module);
        QString name;
        modal->then([&](QDialog *d) {
            auto *e = qobject_cast<PartnerEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            name = e->Edt_sName->text();
            e->saveClicked();
            return int(QDialog::Accepted);
        });
        const int result = ModuleDispatcher().open({.ParentId = 0,
                                                    .UserId = 2,
                                                    .UserName = QStringLiteral("admin"),
                                                    .ModuleNo = module,
                                                    .RecordId = 1,
                                                    .ShowMode = 0});
        // The script closes the dialog with Accepted, which is 1. Getting 10 shows that the
        // dispatcher passes on the editor's SavedResult and not the dialog's code.
        QCOMPARE(result, 10);
        QVERIFY(!name.isEmpty());
    }

    // A double-click in the quick search's results does what "客户详细信息"
    // does: the customer under it opens; beside the rows, as on an empty
    // list, none is chosen and the user is asked to choose one.
    void quickSearchDoubleClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on a customer") << "row" << true;
        QTest::newRow("beside the customers") << "beside" << false;
        QTest::newRow("on an empty list") << "empty" << false;
    }
    // Chooses the one hit first and then double-clicks, so that a click beside the rows has a
    // choice to undo.
    void quickSearchDoubleClicks()
    {
        QFETCH(QString, where);
        QFETCH(bool, opens);
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sResponPeople, dDate) VALUES "
            "(901, 'T1', '0001', '重点客户', '蓝鲸甲', 'admin', '2026-01-01 00:00:00')")));
        auto tool = std::make_unique<PartnerSearchPopup>();
        tool->RightsText = kAll;
        // One row in a window this high leaves free space under it, which the double-click beside
        // the rows needs.
        tool->resize(720, 330);
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool.get()));
        QVERIFY(tool->SearchPartners(QStringLiteral("蓝鲸")));
        QTreeWidget *list = tool->LV_Result;
        QCOMPARE(list->topLevelItemCount(), 1);
        list->setCurrentItem(list->topLevelItem(0));
        // The second search finds nothing, returns false and clears the list, including the row
        // chosen a moment ago.
        if (where == QLatin1String("empty")) {
            QVERIFY(!tool->SearchPartners(QStringLiteral("xyzxyz")));
            QCOMPARE(list->topLevelItemCount(), 0);
        }
        env->dialogs.clear();
        modal->seen.clear();
        // Queued in each case so that a window opened by mistake is closed and then counted below,
        // where it fails the test instead of blocking it.
        modal->answer(QDialog::Rejected);
        if (where == QLatin1String("row"))
            ListGestures::doubleClickRow(list, list->topLevelItem(0));
        else
            QVERIFY(ListGestures::doubleClickEmpty(list));
        QCOMPARE(modal->seen.size(), opens ? 1 : 0);
        QCOMPARE(env->dialogs.texts(), opens ? QStringList() : QStringList{QStringLiteral("请先在下面列表选择要查看的记录")});
        if (!opens)
            QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Notice);   // the question icon, OK alone
    }

    // A user limited to his own customers finds everyone's, so that he files
    // no customer twice, but opens only his own, his shared and the pool's.
    void quickSearchOwnCustomers()
    {
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sResponPeople, dDate) VALUES "
            "(901, 'T1', '0001', '重点客户', '蓝鲸甲', '李静', '2026-01-01 00:00:00'),"
            "(902, 'T2', '0001', '重点客户', '蓝鲸乙', '张明,李静', '2026-01-02 00:00:00'),"
            "(903, 'T3', '0001', '重点客户', '蓝鲸丙', '团队共享', '2026-01-03 00:00:00')")));
        // Set after the login of init, so the search and the refusal see this user as the current
        // one.
        session().CurrentUserName = QStringLiteral("张明");
        auto tool = std::make_unique<PartnerSearchPopup>();
        tool->RightsText = QStringLiteral("00001111111111111111");
        QVERIFY(tool->ownOnly());
        QVERIFY(tool->SearchPartners(QStringLiteral("蓝鲸")));
        QCOMPARE(tool->LV_Result->topLevelItemCount(), 3);
        const struct
        {
            const char *name;
            // In the order expected in the list, latest date first. Row 903 belongs to the pool,
            // 902 names the user as one of two salesmen and so counts as his own, and 901 belongs
            // to someone else.
            bool opens;
        } details[] = {{"蓝鲸丙", true}, {"蓝鲸乙", true}, {"蓝鲸甲", false}};
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *it = tool->LV_Result->topLevelItem(i);
            QCOMPARE(it->text(0), QString::fromUtf8(details[i].name));
            tool->LV_Result->setCurrentItem(it);
            modal->seen.clear();
            // The refused row opens no window, so its queued answer would be left over; clearing
            // keeps each turn to a single step.
            modal->steps.clear();
            env->dialogs.clear();
            modal->answer(QDialog::Rejected);
            tool->SBtn_EditClick();
            QCOMPARE(modal->seen.size(), details[i].opens ? 1 : 0);
            QCOMPARE(env->dialogs.lastText(),
                     details[i].opens ? QString() : QStringLiteral("您被授权只能察看自己的客户,无权察看业务员[李静]的客户"));
            if (!details[i].opens)
                QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Notice);
        }
        tool->RightsText = kAll;
        // Index 4 is position 5 as rightsWithout counts it. The first string had this flag set, so
        // the pictures are checked with it cleared.
        tool->RightsText[4] = QLatin1Char('0');
        QVERIFY(tool->SearchPartners(QStringLiteral("蓝鲸")));
        QCOMPARE(tool->LV_Result->topLevelItemCount(), 3);
        // Whose partner it is shows as its picture: own, shared, someone else's.
        QMap<QString, int> images;
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *it = tool->LV_Result->topLevelItem(i);
            images.insert(it->text(0), it->data(0, ItemRoles::Image).toInt());
            QVERIFY(!it->icon(0).isNull());
        }
        // Row 901 of another salesman expects 155, 902 shared with the user 172 and 903 from the
        // pool 171. A map is used so that the order of the rows does not matter here.
        QCOMPARE(images, (QMap<QString, int>{{QStringLiteral("蓝鲸甲"), 155}, {QStringLiteral("蓝鲸乙"), 172},
                                             {QStringLiteral("蓝鲸丙"), 171}}));
        tool->resize(720, 330);
        tool->show();
        // A chosen row keeps its text readable: the salesman's cell holds
        // ink that stands out from the row's own colour.
        tool->LV_Result->setCurrentItem(tool->LV_Result->topLevelItem(0));
        // Lets the pending layout and painting happen before the cell is measured and grabbed.
        QCoreApplication::processEvents();
        const QRect cell = tool->LV_Result->visualRect(tool->LV_Result->model()->index(0, 6));
        const QImage shot = tool->LV_Result->viewport()->grab(cell).toImage();
        QHash<QRgb, int> colours;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ++colours[shot.pixel(x, y)];
        // Takes the most frequent colour as the row's background. The starting value 0 is a
        // transparent black with a count of 0 unless it really occurs, so the first colour met
        // replaces it.
        QRgb ground = 0;
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            if (it.value() > colours.value(ground))
                ground = it.key();
        int ink = 0;
        // Counts pixels whose grey differs from the background by more than 80 of 255. On a ground
        // of 100 white text (255) differs by 155 and counts, while a grey of 120 differs by 20 and
        // does not. More than 15 such pixels are taken as readable text.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += qAbs(qGray(shot.pixel(x, y)) - qGray(ground)) > 80 ? 1 : 0;
        QVERIFY2(ink > 15, qPrintable(QStringLiteral("ink pixels: %1").arg(ink)));
        QVERIFY(TestEnv::lookAt(tool.get(), QStringLiteral("quick_search")));
    }

    // As a new user: a customer with two contacts, one made the main
    // contact, a file attached, shared to the pool and found again with the
    // quick search; a dealer and a supplier; each reopened from its list.
    void newUserWalk()
    {
        QTemporaryDir files;
        const QString file = files.path() + QStringLiteral("/报价说明.txt");
        {
            // The inner braces close the file, so its content is written out before it is
            // attached.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("quote notes");
        }
        const QString name = QStringLiteral("南京紫金光电科技有限公司");
        std::unique_ptr<ModuleListWindow> list(ListWindowFixture::openModule(6061, 6061, 2));
        ListWindowFixture::showAll(list.get());
        list->show();
        QString mainContact;
        // Runs while NewRecord waits. The calls marked as next steps open further windows from
        // inside it, and those take the steps queued after this one.
        modal->then([&](QDialog *d) {
            auto *e = qobject_cast<PartnerEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            TestEnv::lookAt(e, QStringLiteral("walk_01_new_customer"));
            e->Edt_sName->setText(name);
            e->Edt_sNameExit();
            e->Edt_sPhone->setText(QStringLiteral("(025)84561234"));
            e->CBB_sMainlm->setEditText(QStringLiteral("周立"));
            e->Edt_LMsMobel->setText(QStringLiteral("13812345678"));
            if (!e->saveClicked())
                return int(QDialog::Rejected);
            TestEnv::lookAt(e, QStringLiteral("walk_02_saved"));
            e->Sbtn_NewLmClick();                 // the second contact (next step)
            // The box holds both contacts by now. Choosing the second and making it the main one
            // replaces the name typed for the first save.
            e->CBB_sMainlm->setCurrentIndex(e->CBB_sMainlm->findText(QStringLiteral("陈晓")));
            e->SBtn_SetMainLmClick();
            mainContact = e->CBB_sMainlm->currentText();
            e->Pctrl_Bottom->setCurrentIndex(4);
            e->attachmentAction(1);               // the file (next step)
            e->Sbtn_ShareCustClick();
            // Sharing changed the salesman on the form; this save carries it to the table, where
            // it is checked after the window has closed.
            e->saveClicked();
            e->PgeCol_Customer->setCurrentIndex(3);
            TestEnv::lookAt(e, QStringLiteral("walk_04_contacts_files"));
            return int(QDialog::Accepted);
        });
        modal->then([](QDialog *d) {
            auto *lm = qobject_cast<ContactEditor *>(d);
            if (!lm)
                return int(QDialog::Rejected);
            lm->show();
            lm->Edt_sName->setText(QStringLiteral("陈晓"));
            lm->Cbb_sSex->setCurrentIndex(1);
            lm->Edt_sMobel->setText(QStringLiteral("13955556666"));
            TestEnv::lookAt(lm, QStringLiteral("walk_03_second_contact"));
            return lm->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // Two steps in one chain: the path for the file dialog and the answer to the notice after
        // the upload.
        modal->chooseFile(file).answer(QDialog::Accepted); // the file, then the upload notice
        list->NewRecord();
        QCOMPARE(mainContact, QStringLiteral("陈晓"));
        // The id is looked up by name, and 0 would mean that the customer was never stored.
        const int id = count("SELECT iID FROM tlcustomercom WHERE sName=:n", {{"n", name}});
        QVERIFY(id > 0);
        QCOMPARE(text("SELECT sMainlm FROM tlcustomercom WHERE iID=:i", {{"i", id}}), QStringLiteral("陈晓"));
        QCOMPARE(text("SELECT sResponPeople FROM tlcustomercom WHERE iID=:i", {{"i", id}}), QStringLiteral("团队共享"));
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustlm WHERE iFK6061=:i", {{"i", id}}), 2);
        // The attached file is recorded in inisys under the customer module and the customer's id.
        QCOMPARE(count("SELECT COUNT(*) FROM inisys WHERE iflag=6061 AND iPara2=:i", {{"i", id}}), 1);
        TestEnv::lookAt(list.get(), QStringLiteral("walk_05_customer_list"));

        // Found with the quick search, by a part of its name and by its
        // second contact's mobile.
        WindowOpeners::showCustomerSearch(QStringLiteral("紫金光电"), 0, 0, 0);
        auto *tool = qobject_cast<PartnerSearchPopup *>(SingleWindows::find(QStringLiteral("TFmSercCustTool")));
        QVERIFY(tool);
        QCOMPARE(tool->LV_Result->topLevelItemCount(), 2); // one line per contact
        QCOMPARE(tool->LV_Result->topLevelItem(0)->text(0), name);
        TestEnv::lookAt(tool, QStringLiteral("walk_06_quick_search"));
        // The number belongs to the second contact alone, so the line found must carry that
        // contact's name in its second column.
        QVERIFY(tool->SearchPartners(QStringLiteral("13955556666")));
        QCOMPARE(tool->LV_Result->topLevelItem(0)->text(1), QStringLiteral("陈晓"));
        tool->close();

        // A dealer and a supplier, each added and reopened from its list.
        for (const auto &[module, partner] : {std::pair{6066, QStringLiteral("合肥安泰商贸有限公司")},
                                              std::pair{7002, QStringLiteral("佛山顺达包装材料厂")}}) {
            std::unique_ptr<ModuleListWindow> l(ListWindowFixture::openModule(module, module, 2));
            ListWindowFixture::showAll(l.get());
            l->show();
            // module and partner are structured bindings, which a lambda cannot capture by plain
            // reference before C++20, so they are captured as copies under the same names.
            modal->then([&, module = module, partner = partner](QDialog *d) {
                auto *e = qobject_cast<PartnerEditor *>(d);
                if (!e)
                    return int(QDialog::Rejected);
                e->show();
                e->Edt_sName->setText(partner);
                e->Edt_sNameExit();
                e->CBB_sMainlm->setEditText(QStringLiteral("孙强"));
                TestEnv::lookAt(e, QStringLiteral("walk_07_new_%1").arg(module));
                return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            l->NewRecord();
            // The list is shown in full again so that the new partner is sure to be looked for
            // among all entries.
            ListWindowFixture::showAll(l.get());
            QTreeWidgetItem *row = nullptr;
            // Compares every column and so does not depend on where the name stands. The outer
            // loop stops once a row is found.
            for (int i = 0; i < l->LV_Main->topLevelItemCount() && !row; ++i)
                for (int c = 0; c < l->LV_Main->columnCount(); ++c)
                    if (l->LV_Main->topLevelItem(i)->text(c) == partner)
                        row = l->LV_Main->topLevelItem(i);
            QVERIFY2(row, qPrintable(partner));
            l->LV_Main->setCurrentItem(row);
            row->setSelected(true);
            TestEnv::lookAt(l.get(), QStringLiteral("walk_08_list_%1").arg(module));
            QString reopened;
            // Reads the name and the main contact from the reopened editor and rejects, so that
            // looking changes nothing.
            modal->then([&](QDialog *d) {
                auto *e = qobject_cast<PartnerEditor *>(d);
                if (!e)
                    return int(QDialog::Rejected);
                e->show();
                reopened = e->Edt_sName->text() + QLatin1Char('/') + e->CBB_sMainlm->currentText();
                TestEnv::lookAt(e, QStringLiteral("walk_09_reopened_%1").arg(module));
                return int(QDialog::Rejected);
            });
            l->OpenRecord();
            QCOMPARE(reopened, partner + QStringLiteral("/孙强"));
        }
        // The customer reopened from its list.
        ListWindowFixture::showAll(list.get());
        QString reopened;
        for (int i = 0; i < list->LV_Main->topLevelItemCount(); ++i)
            for (int c = 0; c < list->LV_Main->columnCount(); ++c)
                if (list->LV_Main->topLevelItem(i)->text(c) == name) {
                    // If no row matched, the old choice would stand and the comparison after
                    // OpenRecord would fail on the name.
                    list->LV_Main->setCurrentItem(list->LV_Main->topLevelItem(i));
                    list->LV_Main->topLevelItem(i)->setSelected(true);
                }
        modal->then([&](QDialog *d) {
            auto *e = qobject_cast<PartnerEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            // Brings the page used for attaching the file to the front before the files are
            // counted.
            e->Pctrl_Bottom->setCurrentIndex(4);
            reopened = e->Edt_sName->text() + QLatin1Char('/') + e->CBB_sMainlm->currentText() + QLatin1Char('/')
                       + QString::number(e->findChild<QTreeWidget *>("lvAtt")->topLevelItemCount());
            TestEnv::lookAt(e, QStringLiteral("walk_10_reopened_customer"));
            return int(QDialog::Rejected);
        });
        list->OpenRecord();
        QCOMPARE(reopened, name + QStringLiteral("/陈晓/1"));
    }
};

// Supplies main with a QApplication, which the widgets need. The class with Q_OBJECT is defined in
// this source file, so its moc output has to be included after it.
QTEST_MAIN(TestPartnerEditor)
#include "tst_partnereditor.moc"
