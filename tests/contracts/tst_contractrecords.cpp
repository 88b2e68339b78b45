// The records kept under a contract, of both kinds: settlements, progress
// entries and changes (what a new one takes from its contract, what an
// existing one shows of it, the question without a contract, a cancelled picker,
// the audit lock, the result for the contract), and the clause editor (the
// title cut on whole characters, the link kept through "新增", the row
// number of a new clause, the lock of an audited contract).
#include <QApplication>
#include <shippedwindows.h>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <changeeditor.h>
#include <clauseeditor.h>
#include <contractstore.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <logwatch.h>
#include <progresseditor.h>
#include <session.h>
#include <searchpath.h>
#include <pdftext.h>
#include <settlementeditor.h>
#include <shellopener.h>
#include <testenv.h>

namespace {
// Scripted reply for modal->then(): it leaves the dialog untouched and returns Rejected, so the
// code that opened the picker sees it as dismissed by the user.
int cancelled(QDialog *)
{
    return QDialog::Rejected;
}

// Picks the editor class by module and returns it as the common base, so one test body can run
// over settlements, progress entries and changes. A recordId of 0 starts a new record, any stored
// id opens that row, and the defaults 0 and -1 stand for "no contract handed over".
// ContractKind::of() is dereferenced before the switch, so the module must be one that
// ContractKind knows. Modules 7006 and 7019 reach the change editor through the default branch.
std::unique_ptr<ContractRecordEditor> openRecord(int module, int recordId, int contractModule = 0, int contractId = -1,
                                                 const QString &rights = EditorTest::AllRights)
{
    const int sortType = ContractKind::of(module)->categoryType;
    switch (module) {
    case 7005:
    case 7017:
        return EditorTest::open<SettlementEditor>(module, sortType, recordId, rights, contractModule, contractId);
    case 7007:
    case 7018:
        return EditorTest::open<ProgressEditor>(module, sortType, recordId, rights, contractModule, contractId);
    default:
        return EditorTest::open<ChangeEditor>(module, sortType, recordId, rights, contractModule, contractId);
    }
}

// Must stay in step with openRecord() and modules(). Module 7019 is served by the default branch,
// so a number that is not listed here would quietly read the purchase change table instead of
// failing.
QString tableOf(int module)
{
    switch (module) {
    case 7005: return QStringLiteral("tjConPayCheck");
    case 7017: return QStringLiteral("tjBuyConPayCheck");
    case 7007: return QStringLiteral("tjConProgress");
    case 7018: return QStringLiteral("tjBuyConProgress");
    case 7006: return QStringLiteral("tjConChange");
    default: return QStringLiteral("tjBuyConChange");
    }
}
} // namespace

// Most tests here follow one path: open an editor through openRecord(), act on its widgets, save,
// then compare the stored row by plain SQL through dbcheck, so that the editor's own reading code
// cannot hide a wrong write. Dialogs are answered and recorded by env->dialogs, and pickers are
// answered by modal.
class TestContractRecords : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // This pointer and modal below are borrowed from run and taken anew by init(). They are to be
    // used only between run.start() and run.stop().
    TestEnv *env = nullptr;
    ModalScript *modal = nullptr;

    // Shared rows for the tests that hold for all three kinds of record, each as a sales and
    // purchase pair: settlements, progress entries, changes. The row is named after the module
    // number, so a failure shows which editor it concerns.
    void modules()
    {
        QTest::addColumn<int>("module");
        for (int m : {7005, 7017, 7007, 7018, 7006, 7019})
            QTest::addRow("%d", m) << m;
    }

private slots:
    // Qt Test calls this before every data row, not once per test function, so rows cannot lean on
    // what an earlier row left in these members. A failed QVERIFY here makes Qt Test skip the
    // row's body, which could not work without env and modal.
    void init()
    {
        registerShippedRoutes();
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
        session().DataStructureVersion = 1012;
    }
    // Runs after each row, also after a failed one. The editors are locals of the test functions,
    // so they are already destroyed when the run beneath them stops.
    void cleanup() { run.stop(); }

    // A new record opened from a contract shows it and saves its link,
    // number and (settlements, progress) party; the save hands the contract
    // a result.
    void newFromContract_data() { modules(); }
    void newFromContract()
    {
        QFETCH(int, module);
        // The record's module leads to the kind of its contract, and k.moduleNo is the contract
        // module handed to the editor. The expected texts are read from contract 1 in k.table, so
        // the test does not depend on the wording of the demonstration data.
        const ContractKind &k = *ContractKind::of(module);
        auto e = openRecord(module, 0, k.moduleNo, 1);
        const QString number = dbcheck::text(QStringLiteral("SELECT sNo FROM ") + k.table + QStringLiteral(" WHERE iID=1"));
        QCOMPARE(e->Edt_sConNo->text(), number);
        QCOMPARE(e->contractId(), 1);
        // The cast succeeds only for modules 7005 and 7017. For progress entries and changes it
        // gives null and the party and amount checks are passed over.
        if (auto *s = qobject_cast<SettlementEditor *>(e.get())) {
            QCOMPARE(s->Edt_sPaycompany->text(),
                     dbcheck::text(QStringLiteral("SELECT sConCompany FROM ") + k.table + QStringLiteral(" WHERE iID=1")));
            QCOMPARE(s->Lbl_MoneyTit->text(), k.sales ? QStringLiteral("收到金额：") : QStringLiteral("支出金额："));
            // isVisibleTo() tells whether the field would show inside the editor, so the check
            // does not need the window to be on screen. The amount is then typed into the field
            // that belongs to the kind.
            QCOMPARE(s->Edt_fGetMoney->isVisibleTo(s), k.sales);
            (k.sales ? s->Edt_fGetMoney : s->Edt_fPayMoney)->setText(QStringLiteral("300"));
        }
        // Emptied first, so that a failure message lists only the dialogs raised by this save.
        env->dialogs.clear();
        QVERIFY2(e->saveClicked(), qPrintable(env->dialogs.texts().join('|')));
        QCOMPARE(e->SavedResult, 10);
        // Link and contract number are joined into one text, so a single comparison covers both. A
        // NULL in either column makes the whole SQL concatenation NULL and fails the test too.
        const QString row = dbcheck::text(QStringLiteral("SELECT ") + k.linkColumn() + QStringLiteral(" || '|' || sSortinfo FROM ")
                                              + tableOf(module) + QStringLiteral(" WHERE iID=:id"),
                                          {{QStringLiteral("id"), e->RecordId}});
        QCOMPARE(row, QStringLiteral("1|") + number);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("contract_record_%1").arg(module)));
    }

    // A number left blank is saved blank, a typed one as typed.
    void numbers_data() { modules(); }
    void numbers()
    {
        QFETCH(int, module);
        const ContractKind &k = *ContractKind::of(module);
        // Each text gets its own new record, since a second save in the same editor would update
        // the first row instead of testing a new one.
        for (const QString &typed : {QStringLiteral(""), QStringLiteral("自编-01")}) {
            auto e = openRecord(module, 0, k.moduleNo, 1);
            auto *number = e->findChild<QLineEdit *>("Edt_sNo");
            // Without a proposed number the blank case would prove nothing: the field has to hold
            // something that the user then removes.
            QVERIFY(!number->text().isEmpty());   // one is proposed
            number->setText(typed);
            QVERIFY(e->saveClicked());
            // COALESCE keeps a NULL apart from an empty text. A blank number stored as NULL would
            // come back as the word NULL and not match the empty string.
            QCOMPARE(dbcheck::text(QStringLiteral("SELECT COALESCE(sNo, 'NULL') FROM ") + tableOf(module)
                                       + QStringLiteral(" WHERE iID=:id"),
                                   {{QStringLiteral("id"), e->RecordId}}),
                     typed);
            // The field must still show what was typed, so the save may not slip a proposed number
            // back in.
            QCOMPARE(number->text(), typed);
        }
    }

    // Without a contract the save asks for one: No gives "保存失败", a
    // cancelled picker too; nothing is written.
    void saveWithoutContract_data() { modules(); }
    void saveWithoutContract()
    {
        QFETCH(int, module);
        auto e = openRecord(module, 0);
        // Counted before both attempts and compared after the second, so a row written by either
        // of them would be noticed.
        const int rows = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + tableOf(module));
        env->dialogs.clear();
        // The answer is queued before the save because the question is raised inside
        // saveClicked(). Text 0 is then the question and text 1 the failure notice.
        env->dialogs.answerNext(DialogCall::No);
        QVERIFY(!e->saveClicked());
        QVERIFY(env->dialogs.texts().value(0).contains(QStringLiteral("相关合同，现在就选择？")));
        QCOMPARE(env->dialogs.texts().value(1), QStringLiteral("保存失败"));
        env->dialogs.clear();
        // No answer is queued for the question this time, so it takes the default one and goes on
        // to the picker, which the script rejects.
        modal->then(cancelled);
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.texts().value(1), QStringLiteral("保存失败"));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + tableOf(module)), rows);
    }

    // A settlement or progress entry opened again shows its contract's
    // parties (a settlement its category too) as the contract has them now,
    // and a save stores them; a cancelled contract picker keeps the link; a
    // contract's name with a comma stays whole.
    void recordsShowTheirContract_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("partyEdit");
        QTest::addColumn<QString>("partyColumn");
        QTest::addColumn<QString>("category");
        // The test moves contract 1 to category 0002 after the record was saved. The settlement is
        // expected to show that new category, while the progress entry in the next row keeps 0001,
        // its own.
        QTest::newRow("settlement") << 7005 << "Edt_sPaycompany" << "sPaycompany" << "0002|服务合同";
        QTest::newRow("progress") << 7007 << "Edit_sConCompany" << "sConCompany" << "0001|产品销售合同";
    }
    void recordsShowTheirContract()
    {
        QFETCH(int, module);
        QFETCH(QString, partyEdit);
        QFETCH(QString, partyColumn);
        QFETCH(QString, category);
        auto e = openRecord(module, 0, 7001, 1);
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        // Changed behind the saved record's back, so the new party names can reach the reopened
        // editor only from the contract. The comma in the name would show up any code that splits
        // a list of contract fields at commas.
        dbcheck::exec("UPDATE tjConBaseInfo SET sConCompany='改名公司', sServiceCompany='新乙方', sName='年度,供货', "
                      "sSortNo='0002', sSortName='服务合同' WHERE iID=1");
        auto again = openRecord(module, id);
        QCOMPARE(again->findChild<QLineEdit *>(partyEdit)->text(), QStringLiteral("改名公司"));
        if (module == 7005)
            QCOMPARE(again->findChild<QLineEdit *>("Edt_sGetMonCo")->text(), QStringLiteral("新乙方"));
        QCOMPARE(again->findChild<QComboBox *>("Cbb_sSortName")->currentText(), category);
        QCOMPARE(again->Edt_sConName->text(), QStringLiteral("年度,供货"));
        // The script has to be in place before the click, because SBtn_sConNoClick() does not
        // return until the modal picker is closed.
        modal->then(cancelled);
        again->SBtn_sConNoClick();
        QCOMPARE(again->contractId(), 1);
        QVERIFY(again->saveClicked());
        const QString table = tableOf(module);
        // Checks link, party and category number in one text. For the settlement, section() takes
        // "0002" from "0002|服务合同", which gives "1|改名公司|0002".
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT iFK7001 || '|' || ") + partyColumn + QStringLiteral(" || '|' || sSortNo FROM ")
                                   + table + QStringLiteral(" WHERE iID=:id"),
                               {{"id", id}}),
                 QStringLiteral("1|改名公司|") + category.section(QLatin1Char('|'), 0, 0));
    }

    // A record that cannot be read: the settlement and progress editors
    // tell it; the change editor stays empty and says nothing.
    void unreadableRecord_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("told");
        QTest::newRow("sales settlement") << 7005 << "访问数据库出现错误！";
        QTest::newRow("purchase progress") << 7018 << "访问数据库出现错误！";
        QTest::newRow("sales change") << 7006 << "";
        QTest::newRow("purchase change") << 7019 << "";
    }
    void unreadableRecord()
    {
        QFETCH(int, module);
        QFETCH(QString, told);
        const ContractKind &k = *ContractKind::of(module);
        auto e = openRecord(module, 0, k.moduleNo, 1);
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        const QString table = tableOf(module);
        // Renaming the table makes the read fail with a real database error while the stored row
        // stays intact for the checks further down.
        dbcheck::exec("ALTER TABLE " + table + " RENAME TO record_gone");
        env->dialogs.clear();
        std::unique_ptr<ContractRecordEditor> again;
        {
            // The log must name the missing table while the record opens. The braces end this
            // expectation right after the opening, so it does not cover the statements that
            // follow.
            LogWatch::Expect failed(table, LogWatch::MustAppear);
            again = openRecord(module, id);
        }
        // The table is back before the save is tried. The refusal below must therefore come from
        // the editor remembering its failed read, not from a table that is still missing.
        dbcheck::exec("ALTER TABLE record_gone RENAME TO " + table);
        QCOMPARE(env->dialogs.lastText(), told);
        QVERIFY(again->isVisible());
        QCOMPARE(again->Edt_sConNo->text(), QString());
        // Its blank fields are never written over the stored row: the save
        // is refused with the advice to open the window again.
        const QStringList stored = dbcheck::snapshot({table});
        QVERIFY(!again->saveClicked());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！\n请关闭窗口后重新打开。"));
        QCOMPARE(dbcheck::snapshot({table}), stored);
    }

    // A settlement prints what it holds under its kind's title: no
    // buttons or arrows, the kind's amount only, the remark whole.
    void settlementPrintsItsData_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("otherAmount");
        QTest::newRow("sales") << 7005 << "销售合同结算" << "收到金额：" << "支出金额：";
        QTest::newRow("purchase") << 7017 << "采购合同结算" << "支出金额：" << "收到金额：";
    }
    void settlementPrintsItsData()
    {
        QFETCH(int, module);
        QFETCH(QString, title);
        QFETCH(QString, amount);
        QFETCH(QString, otherAmount);
        const ContractKind &k = *ContractKind::of(module);
        auto e = openRecord(module, 0, k.moduleNo, 1);
        // No null check is needed, as both data rows are settlement modules.
        auto *s = qobject_cast<SettlementEditor *>(e.get());
        (k.sales ? s->Edt_fGetMoney : s->Edt_fPayMoney)->setText(QStringLiteral("1234.5"));
        QStringList remark;
        // Eight separate lines, each searched for on its own later, so a remark cut to the height
        // of its field would be missing its last lines.
        for (int i = 1; i <= 8; ++i)
            remark << QStringLiteral("结算说明第%1行").arg(i);
        s->Cbb_sMemo->setPlainText(remark.join(QLatin1Char('\n')));
        QVERIFY(s->saveClicked());
        const QString pdf = env->root() + QStringLiteral("/结算.pdf");
        QVERIFY(s->printPanelToPdf(pdf));
        // Keeps a copy for viewing when the variable names a folder. QFile::copy does not replace
        // an existing file, so a copy already there stays.
        if (qEnvironmentVariableIsSet("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/settlement_%1.pdf").arg(module));
        // Spaces are removed so that gaps between pieces of extracted text cannot split a caption
        // from its value. The texts searched for must hold no spaces for that reason.
        const QString text = PdfText::read(pdf).remove(QLatin1Char(' '));
        QVERIFY2(text.startsWith(title), qPrintable(text));
        // Caption and value must follow each other directly, such as "收到金额：1234.5". As this is a
        // contains(), a printed "1234.50" would pass as well.
        QVERIFY2(text.contains(amount + QStringLiteral("1234.5")), qPrintable(text));
        QVERIFY2(!text.contains(otherAmount) && !text.contains(QStringLiteral("...")), qPrintable(text));
        for (const QString &line : remark)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing in:\n") + text));
    }

    // The settled totals count only settled rows of the contract.
    void settlementTotals()
    {
        // Only rows 901 and 902 may count: 903 is not settled and 904 belongs to contract 2. With
        // the 3000 already there the total is 3000 + 200 + 300 = 3500.00, whereas counting 903
        // would give 4499.00 and counting 904 would give 3550.00.
        dbcheck::exec("INSERT INTO tjConPayCheck (iID, iFK7001, fGetMoney, sHabitus) VALUES (901, 1, 200, '已结算'), "
                      "(902, 1, 300, '已结算'), (903, 1, 999, '未结算'), (904, 2, 50, '已结算')");
        auto e = openRecord(7005, 0, 7001, 1);
        auto *s = qobject_cast<SettlementEditor *>(e.get());
        // The demonstration contract was paid 3000 before.
        QCOMPARE(s->Edt_fGetTotal->text(), QStringLiteral("3500.00"));
        QCOMPARE(s->Edt_fPayTotal->text(), QStringLiteral("0.00"));
        QCOMPARE(s->Edt_fConMoeny->text(), QStringLiteral("7600.00"));
    }

    // "计算器" of both settlement editors starts the desktop's calculator,
    // or says that there is none.
    void settlementCalculator_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("installed");
        for (int m : {7005, 7017}) {
            QTest::addRow("%d, none installed", m) << m << false;
            QTest::addRow("%d, installed", m) << m << true;
        }
    }
    void settlementCalculator()
    {
        QFETCH(int, module);
        QFETCH(bool, installed);
        // Replaces the places where programs are looked up: either xcalc is the one program found
        // or there is none, whatever the machine running the test has installed. The object has to
        // outlive the click.
        SearchPath bin(installed ? QStringList{QStringLiteral("xcalc")} : QStringList());
        QVERIFY(bin.isValid());
        QStringList started;
        // The handler only notes the program and reports success, so no calculator really starts.
        // It refers to the local list started, which is why it is taken out again right after the
        // click.
        ShellOpener::setProgramHandler([&](const QString &p) { started << p; return true; });
        auto e = openRecord(module, -1);
        e->show();
        auto *button = e->findChild<QToolButton *>(QStringLiteral("SpeedButton10"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("计算器"));
        env->dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ShellOpener::setProgramHandler({});
        // The full path is compared, which proves that the program came from the prepared search
        // path. When none is installed, the handler must not be called at all.
        QCOMPARE(started, installed ? QStringList{bin.program(QStringLiteral("xcalc"))} : QStringList());
        QCOMPARE(env->dialogs.lastText(), installed ? QString() : QStringLiteral("没有找到计算器程序"));
    }

    // A record saved as audited is read-only for a user without the audit
    // right.
    void auditedRecordIsLocked_data() { modules(); }
    void auditedRecordIsLocked()
    {
        QFETCH(int, module);
        const ContractKind &k = *ContractKind::of(module);
        auto e = openRecord(module, 0, k.moduleNo, 1);
        env->dialogs.clear();
        e->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        // The change handler is called by hand after the text is set from code. The record is not
        // saved yet, so the handler must refuse and put the old state back.
        e->Cbb_sJudgeChange();
        QVERIFY(env->dialogs.texts().value(0).contains(QStringLiteral("还没有保存，请先保存！")));
        QCOMPARE(e->Cbb_sJudge->currentText(), QStringLiteral("未审核"));
        // The record must exist before it can be audited, so it is saved once as "未审核" and again
        // after the loop with the audit.
        QVERIFY(e->saveClicked());
        // Asked OK/Cancel: Cancel puts "未审核" back, OK keeps the audit
        // for the save.
        for (const DialogCall::Answer answer : {DialogCall::Cancel, DialogCall::Ok}) {
            env->dialogs.clear();
            env->dialogs.answerNext(answer);
            e->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
            e->Cbb_sJudgeChange();
            QCOMPARE(env->dialogs.calls().size(), 1);
            QCOMPARE(env->dialogs.calls().first().kind, DialogCall::OkCancel);
            QCOMPARE(env->dialogs.lastText(),
                     QStringLiteral("您要设为[已审核]吗?保存后,如果您没有[解除审核]权限,将不能修改此记录!"));
            QCOMPARE(e->Cbb_sJudge->currentText(), answer == DialogCall::Ok ? QStringLiteral("已审核") : QStringLiteral("未审核"));
        }
        QVERIFY(e->saveClicked());
        // The rights text has a single 0, in fourth place, and this is what makes the user one
        // without the audit right. The same record is opened again by its id, with no contract
        // passed.
        auto locked = openRecord(module, e->RecordId, 0, -1, QStringLiteral("111011111111111111111"));
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sJudge FROM ") + tableOf(module) + QStringLiteral(" WHERE iID=:id"),
                               {{QStringLiteral("id"), e->RecordId}}),
                 QStringLiteral("已审核"));
        QCOMPARE(locked->Cbb_sJudge->currentText(), QStringLiteral("已审核"));
        QVERIFY(!locked->findChild<QWidget *>("SBtn_Save")->isEnabled());
        // The state box must be locked along with the save button, or the user could try to take
        // the audit back from there.
        QVERIFY(!locked->Cbb_sJudge->isEnabled());
    }

    // A change shows the contract as it stored it; a progress entry of a
    // purchase contract names the supplier in its caption.
    void captionsAndCopies()
    {
        auto change = openRecord(7019, 0, 7015, 1);
        QVERIFY2(change->windowTitle().startsWith(QStringLiteral("编辑采购合同变更  乙方：")), qPrintable(change->windowTitle()));
        QVERIFY(change->saveClicked());
        const int id = change->RecordId;
        // The contract is renamed after the change was saved. The reopened change must not show
        // the new name, unlike a settlement or progress entry, which reads its contract afresh.
        dbcheck::exec("UPDATE tjBuyConBaseInfo SET sName='已改名' WHERE iID=1");
        auto again = openRecord(7019, id);
        QVERIFY(again->Edt_sConName->text() != QStringLiteral("已改名"));
        auto progress = openRecord(7018, 0, 7015, 1);
        // For a purchase contract the other party stands in sServiceCompany, yet the progress
        // entry stores it in its own sConCompany column, as the last check shows.
        const QString supplier = dbcheck::text("SELECT sServiceCompany FROM tjBuyConBaseInfo WHERE iID=1");
        QCOMPARE(progress->windowTitle(), QStringLiteral("编辑采购合同进展 乙方:") + supplier);
        QVERIFY(progress->saveClicked());
        QCOMPARE(dbcheck::text("SELECT sConCompany FROM tjBuyConProgress WHERE iID=:id", {{"id", progress->RecordId}}), supplier);
    }

    // A stored progress entry or change names its party in the caption,
    // whatever its link and its contract number hold; a new one without a
    // contract has the plain caption.
    void captionOfStoredRecords_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("caption");
        // The two captions differ in more than their words: progress entries use one space and a
        // plain colon, changes use two spaces and a full-width colon. The comparison is exact, so
        // both forms must be kept.
        const QString progress = QStringLiteral("编辑销售合同进展 甲方:星河电子");
        const QString change = QStringLiteral("编辑销售合同变更  甲方：星河电子");
        QTest::newRow("progress without a link") << 7007 << 0 << "HT-9" << progress;
        QTest::newRow("progress unlinked (-1)") << 7007 << -1 << "" << progress;
        QTest::newRow("purchase progress without a link")
            << 7018 << 0 << "" << QStringLiteral("编辑采购合同进展 乙方:星河电子");
        QTest::newRow("change without a number") << 7006 << 0 << "" << change;
        QTest::newRow("change with a number, no link") << 7006 << -1 << "HT-9" << change;
        QTest::newRow("purchase change without a number")
            << 7019 << 0 << "" << QStringLiteral("编辑采购合同变更  乙方：星河电子");
    }
    void captionOfStoredRecords()
    {
        QFETCH(int, module);
        QFETCH(int, link);
        QFETCH(QString, number);
        QFETCH(QString, caption);
        const ContractKind &k = *ContractKind::of(module);
        const bool change = module == 7006 || module == 7019;
        // The row is written by SQL rather than through an editor, so that links such as 0 and -1
        // and an empty contract number can be set up freely. Only the change tables get sConNo
        // here, so the column, its placeholder and its bound value are added together.
        dbcheck::exec(QStringLiteral("INSERT INTO ") + tableOf(module) + QStringLiteral(" (iID, sSortNo, sSortName, ")
                      + k.linkColumn() + QStringLiteral(", sConCompany") + (change ? QStringLiteral(", sConNo") : QString())
                      + QStringLiteral(") VALUES (880, '0001', '一般', :link, '星河电子'")
                      + (change ? QStringLiteral(", :no") : QString()) + QStringLiteral(")"),
                      change ? QVariantMap{{"link", link}, {"no", number}} : QVariantMap{{"link", link}});
        auto e = openRecord(module, 880);
        QCOMPARE(e->windowTitle(), caption);
        env->dialogs.clear();
        // Contract number and category are filled in so that the save goes through. The caption
        // must be the same after it as it was on opening.
        e->Edt_sConNo->setText(QStringLiteral("HT-9"));
        e->findChild<QComboBox *>(QStringLiteral("Cbb_sSortName"))->setCurrentIndex(0);
        QVERIFY2(e->saveClicked(), qPrintable(env->dialogs.texts().join('|')));
        QCOMPARE(e->windowTitle(), caption);
        auto fresh = openRecord(module, 0);
        // A new change has one caption for sales and purchase alike. For progress entries the
        // expected text is the part before the first space, so "编辑销售合同进展 甲方:星河电子" gives
        // "编辑销售合同进展".
        QCOMPARE(fresh->windowTitle(), change ? QStringLiteral("编辑合同变更")
                                              : caption.section(QLatin1Char(' '), 0, 0));
    }

    // The title follows the first line of the clause, cut at 20 bytes on a
    // whole character.
    void clauseTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << "付款方式\n第二行" << "付款方式";
        // A Chinese character counts as two bytes, so ten of them fill the 20 exactly. In the next
        // row "a" and nine characters make 19 bytes; a tenth would make 21 and is dropped whole
        // rather than halved.
        QTest::newRow("ten Chinese characters") << "一二三四五六七八九十十一" << "一二三四五六七八九十";
        QTest::newRow("odd byte before a Chinese character") << "a一二三四五六七八九十" << "a一二三四五六七八九";
        QTest::newRow("ASCII") << "abcdefghijklmnopqrstuvwxyz" << "abcdefghijklmnopqrst";
        QTest::newRow("blank first line keeps the title") << "   \n正文" << "旧标题";
    }
    void clauseTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        auto e = EditorTest::open<ClauseEditor>(7013, 6668, 0);
        // Set before the text, because changing the text is what updates the title. The row with a
        // blank first line then has an old title to keep.
        e->Edt_sName->setText(QStringLiteral("旧标题"));
        e->CBB_sMemo->setPlainText(text);
        QCOMPARE(e->Edt_sName->text(), title);
    }

    // The clause text takes the focus when the editor shows, for a new
    // clause and for a stored one.
    void clauseTextFocusedAtShow()
    {
        // Qt reports a focus widget only for the active window, so the helper waits for activation
        // before it looks. Without the wait the result would depend on the window system's timing.
        const auto focusedAtShow = [](ClauseEditor *e) {
            e->activateWindow();
            return QTest::qWaitForWindowActive(e) && QApplication::focusWidget() == e->CBB_sMemo;
        };
        auto fresh = EditorTest::open<ClauseEditor>(7013, 6668, 0);
        QVERIFY(focusedAtShow(fresh.get()));
        fresh->CBB_sMemo->setPlainText(QStringLiteral("验收合格后付款"));
        QVERIFY(fresh->saveClicked());
        // The first editor is destroyed before the second opens, so it cannot hold on to the
        // active window or the focus.
        fresh.reset();
        // The highest id is taken to be the clause just saved; the text comparison that follows
        // confirms it.
        auto stored = EditorTest::open<ClauseEditor>(7013, 6668, dbcheck::number("SELECT MAX(iID) FROM tjConBaseItems"));
        QCOMPARE(stored->CBB_sMemo->toPlainText(), QStringLiteral("验收合格后付款"));
        QVERIFY(focusedAtShow(stored.get()));
    }

    // A contract's new clauses come after its others and keep their
    // contract through "新增"; an audited contract takes no clause; the
    // library's clause has no contract.
    void clausesOfAContract()
    {
        auto e = EditorTest::open<ClauseEditor>(7014, 6668, 0, EditorTest::AllRights, 7001, 1);
        const QString number = dbcheck::text("SELECT sNo FROM tjConBaseInfo WHERE iID=1");
        QCOMPARE(e->Edt_sRelCont->text(), number);
        e->CBB_sMemo->setPlainText(QStringLiteral("验收合格后三十日内付清货款"));
        env->dialogs.clear();
        QVERIFY2(e->saveClicked(), qPrintable(env->dialogs.texts().join('|')));
        // Kept now, because "新增" makes the same editor go on to another record and the next save
        // changes RecordId.
        const int first = e->RecordId;
        e->findChild<QToolButton *>("SBtn_New")->click();
        QCOMPARE(e->contractId(), 1);
        QCOMPARE(e->Edt_sRelCont->text(), number);
        e->Edt_sName->setText(QStringLiteral("违约责任"));
        // Setting the text from code does not move the focus, so the handler for leaving the field
        // is called by hand. With the clause text still empty, it copies the title there.
        e->Edt_sNameExit();
        QCOMPARE(e->CBB_sMemo->toPlainText(), QStringLiteral("违约责任"));
        QVERIFY(e->saveClicked());
        // Reads both row numbers in the order the clauses were saved and expects the second to be
        // one higher: if the first got 5, the text must be "5,6". Taking the first from the table
        // keeps the test free of how many clauses the contract already had.
        QCOMPARE(dbcheck::text("SELECT group_concat(iRowNo, ',') FROM (SELECT iRowNo FROM tjConItemsLit WHERE iID IN (:a,:b) ORDER BY iID)",
                               {{"a", first}, {"b", e->RecordId}}),
                 QStringLiteral("%1,%2").arg(dbcheck::number("SELECT iRowNo FROM tjConItemsLit WHERE iID=:a", {{"a", first}}))
                     .arg(dbcheck::number("SELECT iRowNo FROM tjConItemsLit WHERE iID=:a", {{"a", first}}) + 1));
        QCOMPARE(dbcheck::number("SELECT iFK7001 FROM tjConItemsLit WHERE iID=:b", {{"b", e->RecordId}}), 1);

        // The contract is audited while its clause is still open in the editor. The save must
        // therefore look at the contract's state at that moment, not at what held when the window
        // opened.
        QVERIFY(ContractStore::setAuditState(ContractKind::salesKind(), 1, QStringLiteral("已审核"), QStringLiteral("admin")).ok());
        const QStringList before = dbcheck::snapshot({QStringLiteral("tjConItemsLit")});
        env->dialogs.clear();
        e->CBB_sMemo->setPlainText(QStringLiteral("改动"));
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.texts().value(0), ContractStore::lockMessage());
        QCOMPARE(dbcheck::snapshot({QStringLiteral("tjConItemsLit")}), before);

        auto library = EditorTest::open<ClauseEditor>(7013, 6668, 0);
        QVERIFY(!library->Edt_sRelCont->isVisibleTo(library.get()));
        library->CBB_sMemo->setPlainText(QStringLiteral("通用条款"));
        // Unlike the records above, a library clause with a blank number does not stay blank: it
        // is stored with its own id as the number, so id 12 would get "12".
        library->findChild<QLineEdit *>("Edt_sNo")->clear();
        QVERIFY(library->saveClicked());
        QCOMPARE(dbcheck::text("SELECT sNo FROM tjConBaseItems WHERE iID=:id", {{"id", library->RecordId}}),
                 QString::number(library->RecordId));
    }
};

// The class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(TestContractRecords)
#include "tst_contractrecords.moc"
