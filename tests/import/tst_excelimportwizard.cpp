// The import wizard tried as a new user: write the customers' template,
// fill 50 rows (three of them bad), import, read the report, import again
// with overwrite. Each step's window is grabbed to be looked at.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <dbsnapshot.h>
#include <QTreeWidget>
#include <categorycombobox.h>
#include <customerswindows.h>
#include <excelimportjob.h>
#include <excelimportrules.h>
#include <shippedwindows.h>
#include <modalscript.h>
#include <session.h>
#include <shellopener.h>
#include <sqlquery.h>
#include <testenv.h>
#include <excelimportwizard.h>
#include <workbookreader.h>
#include <workbookwriter.h>
#include "../listwindow/listwindowfixture.h"

using dbcheck::exec;
using dbcheck::number;
using dbcheck::text;

namespace {
// What the user types into the template: 50 customers, three of them bad
// (a word for a head count, a word for money, a row without a name).
bool fillTemplate(const QString &templatePath, const QString &filled, const QString &phonePrefix)
{
    WorkbookReader r;
    if (!r.read(templatePath))
        return false;
    // Column positions are looked up by title, so the rows below stay right if the template's
    // columns are reordered. A title the template lacks would give -1 as its column.
    QStringList titles;
    for (const QVariant &v : r.sheets().at(0).row(0, WorkbookReader::MaxColumns))
        titles << v.toString();
    auto col = [&](const char *t) { return int(titles.indexOf(QString::fromUtf8(t))); };
    WorkbookWriter w(filled);
    if (!w.open() || !w.addSheet(QStringLiteral("模版")))
        return false;
    for (int c = 0; c < titles.size(); ++c)
        w.writeText(0, c, titles.at(c));
    // Sheet row 0 holds the titles, so i is also the zero-based row of each customer. The wizard's
    // report counts rows from 1, which is why the bad rows 10, 20 and 30 come back as 11, 21 and
    // 31.
    for (int i = 1; i <= 50; ++i) {
        // Names depend only on i (7 gives 新客户07), so a second file filled with another phone
        // prefix repeats the same names. That is what makes its rows duplicates in step 4.
        if (i != 30)
            w.writeText(i, col("单位名称"), QStringLiteral("新客户%1").arg(i, 2, 10, QLatin1Char('0')));
        w.writeText(i, col("电话"), phonePrefix + QString::number(i));
        w.writeText(i, col("市"), QStringLiteral("杭州"));
        w.writeDate(i, col("下次联系"), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        w.writeText(i, col("人员规模"), i == 10 ? QStringLiteral("很多") : QString::number(i));
        if (i == 20)
            w.writeText(i, col("注册资金(万)"), QStringLiteral("五十万"));
    }
    return w.close();
}
// The wizard as the customers' import command opens it.
void openForCustomers(ExcelImportWizard &w)
{
    // The module's fields are set before rolesApplied(), because the pages and hints are expected
    // to match them as soon as it returns.
    w.TableName = QStringLiteral("tlcustomercom");
    w.Caption = QStringLiteral("客户单位");
    w.ModuleNo = 6061;
    w.SortTypeNo = 6511;
    w.rolesApplied();
}
} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test gets its own
// environment and none depends on what another imported.
class TestExcelImportWizard : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        env = new TestEnv;
        registerGenericWindows();
        CustomersWindows::registerTraits();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        ListWindowFixture::grant(6061, "111111111111111");
        // Start from an empty table, so the tests can compare absolute counts such as 47 and 0.
        exec("DELETE FROM tlcustomercom");
        // Requests to open a file or folder are answered with success and go no further, so no
        // outside program starts during the run.
        ShellOpener::setHandler([](const QUrl &) { return true; });
    }
    void cleanup()
    {
        ShellOpener::setHandler({});
        delete env;
    }

    void triedAsANewUser();
    void refusalsAndWrongFiles();
    void bookingModuleStaysRefused();
};

void TestExcelImportWizard::triedAsANewUser()
{
    ExcelImportWizard w;
    openForCustomers(w);
    w.show();
    QCOMPARE(w.currentPage(), int(ExcelImportWizard::FilePage));
    QVERIFY(w.CbB_SortNo->count() > 0);
    // Step 4 depends on duplicates being matched by name, so the criterion offered by default is
    // pinned here.
    QCOMPARE(w.CbB_Criterion->currentText(), QStringLiteral("名称"));
    TestEnv::lookAt(&w, "import_1_file");

    // 1. The template.
    const QString templ = env->root() + "/" + ExcelImportRules::templateFileName("客户单位");
    {
        // The answer is queued before the click, because the file dialog runs inside click() and
        // control returns only once it has closed.
        ModalScript script;
        script.chooseFile(templ);
        w.BBtn_Template->click();
    }
    QVERIFY(QFile::exists(templ));
    QCOMPARE(w.Edt_FileName->text(), templ);
    QVERIFY(w.BBtn_Next1->isVisibleTo(&w));
    // The template is offered, not imposed: another file can still be chosen.
    QVERIFY(w.BBtn_OpenFile->isVisibleTo(&w));
    // A second template next to the first never replaces it.
    {
        ModalScript script;
        script.chooseFile(templ);
        w.WriteTemplate();
    }
    // The same path was chosen twice; as the file already existed, the second template is written
    // beside it with a 2 in front of its name.
    QVERIFY(QFile::exists(env->root() + "/2" + ExcelImportRules::templateFileName("客户单位")));

    // 2. The user fills it and scans it.
    const QString filled = env->root() + "/我的客户.xlsx";
    QVERIFY(fillTemplate(templ, filled, "0571-"));
    {
        ModalScript script;
        script.chooseFile(filled);
        w.BBtn_OpenFile->click();
    }
    QCOMPARE(w.Edt_FileName->text(), filled);
    QCOMPARE(w.currentPage(), int(ExcelImportWizard::ScanPage));
    // Import stays disabled until a scan has passed.
    QVERIFY(!w.BBtn_Import->isEnabled());
    w.BBtn_Scan->click();
    QVERIFY(w.ChB_ColumnsOk->isChecked());
    QVERIFY(w.Lbl_ScanResult->text().startsWith(QStringLiteral("格式符合要求，可以导入！")));
    QCOMPARE(w.LV_InportFiled->topLevelItem(0)->checkState(0), Qt::Checked);
    TestEnv::lookAt(&w, "import_2_scan");
    w.BBtn_Next2->click();
    QCOMPARE(w.currentPage(), int(ExcelImportWizard::ImportPage));
    // fillTemplate() leaves the customer number empty, so the numbers must be generated; the KU-
    // check after the import relies on this.
    w.ChB_AutoNo->setChecked(true);
    TestEnv::lookAt(&w, "import_3_options");

    // 3. Import: the report lists the three bad rows; the good ones go in.
    int reported = -1;
    QStringList reasons;
    {
        ModalScript script;
        // This runs while the click below is still in progress, with the report open. It copies
        // the grid into locals, since the dialog may be gone afterwards. Returning Accepted goes
        // on with the good rows; Rejected would abandon the whole import.
        script.then([&](QDialog *d) {
            auto *grid = d->findChild<QTableWidget *>("SG_Refusals");
            reported = grid ? grid->rowCount() : -1;
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                reasons << grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text() + "|" + grid->item(r, 2)->text();
            d->resize(620, 300);
            TestEnv::lookAt(d, "import_4_refusals");
            return int(QDialog::Accepted);
        });
        w.BBtn_Import->click();
    }
    QCOMPARE(reported, 3);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE(reasons, (QStringList{"11|人员规模|“很多”不是整数", "21|注册资金(万)|“五十万”不是数字", "31|单位名称|必须填写"}));
    // 50 rows less the 3 refused leaves 47.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 47);
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom WHERE sNo LIKE 'KU-%' AND sCity='杭州' "
                    "AND dReserve1='2026-04-01 00:00:00'"),
             47);
    QCOMPARE(w.currentPage(), int(ExcelImportWizard::DonePage));
    QCOMPARE(w.SavedResult, 10);
    QVERIFY(w.Mm_hint->toPlainText().contains(QStringLiteral("=== 已导入记录：47 行===")));
    QVERIFY(w.Mm_hint->toPlainText().contains(QStringLiteral("第11行 [人员规模]：“很多”不是整数")));
    TestEnv::lookAt(&w, "import_5_done");

    // 4. Again, with new phone numbers: every row is a duplicate by name;
    // they overwrite the customers imported before.
    QVERIFY(fillTemplate(templ, filled, "0571-8"));
    w.BBtn_Again->click();
    QCOMPARE(w.Edt_FileName->text(), QString());
    // From here the wizard's methods are called directly, in the order the buttons impose: take
    // the file, scan it, then import.
    QVERIFY(w.TakeFile(filled));
    w.ScanFormat();
    w.ShowPage(ExcelImportWizard::ImportPage);
    {
        ModalScript script;
        // The refilled file has the same three bad rows, so the refusal report appears again and
        // must be accepted to reach the duplicates.
        script.answer(QDialog::Accepted);
        w.ImportData();
    }
    QCOMPARE(w.currentPage(), int(ExcelImportWizard::DuplicatePage));
    QCOMPARE(w.Lv_StoreInport->topLevelItemCount(), 47);
    // Duplicates are only listed at this point; nothing is written until the user decides about
    // them.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 47);
    w.findChild<QPushButton *>("SBtn_DupAll")->click();
    w.RBtn_Over->setChecked(true);
    TestEnv::lookAt(&w, "import_6_duplicates");
    // Earlier messages are dropped so that first() below is the overwrite question.
    env->dialogs.clear();
    w.BBtn_ImportDup->click();
    QCOMPARE(env->dialogs.calls().first().text, QStringLiteral("您确定要覆盖导入这些重复记录吗?所有相似记录都将被更新且不可恢复!"));
    QCOMPARE(env->dialogs.calls().first().kind, DialogCall::OkCancel);
    // Overwriting cannot be undone, so a stray Enter must not confirm it.
    QVERIFY(env->dialogs.calls().first().defaultNo);
    QCOMPARE(w.currentPage(), int(ExcelImportWizard::DonePage));
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 47);
    // After the first import only customer 8, with 0571-8, fitted this pattern; 47 matches
    // therefore prove that every row was rewritten. Customer 7, for example, went from 0571-7 to
    // 0571-87.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom WHERE sPhone LIKE '0571-8%'"), 47);
    // Overwriting must not blank or repeat customer numbers: NULLs are not counted and equal
    // values count once, so either would bring this below 47.
    QCOMPARE(number("SELECT COUNT(DISTINCT sNo) FROM tlcustomercom"), 47);
}

void TestExcelImportWizard::refusalsAndWrongFiles()
{
    ExcelImportWizard w;
    openForCustomers(w);
    // Not a workbook by its name.
    QVERIFY(!w.TakeFile(env->root() + "/a.doc"));
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("数据导入指定为Excel格式!您选择的文件不符合格式要求"));
    // Import before a passed scan.
    w.ImportData();
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先在左下列头列表中选择[确定列头]！"));
    // A damaged workbook: one clear message, nothing imported.
    const QString bad = env->root() + "/坏.xlsx";
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes begin like a ZIP archive, as an xlsx does, but nothing readable follows. The space
    // after \x04 also ends the hex escape, which would otherwise swallow the b.
    f.write("PK\x03\x04 broken");
    f.close();
    // TakeFile() accepts the file by its name; the damage only shows when ScanFormat() reads it.
    QVERIFY(w.TakeFile(bad));
    env->dialogs.clear();
    w.ScanFormat();
    QCOMPARE(env->dialogs.calls().size(), 1);
    QVERIFY(env->dialogs.lastText().contains(QStringLiteral("坏.xlsx")));
    QVERIFY(!w.ChB_ColumnsOk->isChecked());
    // A workbook of the wrong layout fails the scan and names the columns.
    const QString wrong = env->root() + "/错.xlsx";
    WorkbookWriter ww(wrong);
    QVERIFY(ww.open() && ww.addSheet());
    ww.writeText(0, 0, QStringLiteral("名称"));
    QVERIFY(ww.close());
    QVERIFY(w.TakeFile(wrong));
    w.ScanFormat();
    QVERIFY(!w.BBtn_Import->isEnabled());
    // isVisibleTo() is used because this wizard is never shown, and isVisible() would be false for
    // all its widgets.
    QVERIFY(w.BBtn_Back2->isVisibleTo(&w));
    QVERIFY(w.Mm_hint->toPlainText().startsWith(QStringLiteral("第1列的名称 必须改为[客户编号]")));
    TestEnv::lookAt(&w, "import_scan_failed");
    // Giving up on the refusal report imports nothing.
    const QString one = env->root() + "/一行.csv";
    QFile c(one);
    QVERIFY(c.open(QIODevice::WriteOnly));
    QStringList titles;
    // The header is built from the wizard's own list of expected columns, so the file passes the
    // scan whatever that list holds.
    for (int i = 0; i < w.LV_InportFiled->topLevelItemCount(); ++i)
        titles << w.LV_InportFiled->topLevelItem(i)->text(1);
    // The first row is good; the second carries a date with month 99, which is enough to raise the
    // refusal report.
    c.write((titles.join(',') + "\n,好\n,坏,,,,,,,,,,,,2026-99-01\n").toUtf8());
    c.close();
    QVERIFY(w.TakeFile(one));
    w.ScanFormat();
    QVERIFY(w.ChB_ColumnsOk->isChecked());
    {
        ModalScript script;
        script.answer(QDialog::Rejected);
        w.ImportData();
    }
    // Even the good row stays out, because rejecting the report drops the whole import and not
    // just the refused rows.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 0);
    QVERIFY(w.Mm_hint->toPlainText().contains(QStringLiteral("*** 已放弃导入，没有导入任何记录 ***")));
    QCOMPARE(w.SavedResult, 0);
}

// A module whose records book money is refused from the start; a workbook
// that passes the scan neither enables the import nor hides why.
void TestExcelImportWizard::bookingModuleStaysRefused()
{
    registerShippedWindows();
    ExcelImportWizard w;
    w.TableName = QStringLiteral("tlledmielit");
    w.Caption = QStringLiteral("账户其它收支记录");
    w.ModuleNo = 6031;
    w.rolesApplied();
    const QString refusal = ExcelImportJob::bookingRefusal(6031);
    // An empty refusal would make the contains() and endsWith() checks below pass without proving
    // anything.
    QVERIFY(!refusal.isEmpty());
    QVERIFY(w.Mm_hint->toPlainText().contains(refusal));
    QVERIFY(!w.BBtn_Import->isEnabled());
    QStringList titles;
    for (int i = 0; i < w.LV_InportFiled->topLevelItemCount(); ++i)
        titles << w.LV_InportFiled->topLevelItem(i)->text(1);
    QVERIFY(!titles.isEmpty());
    const QString path = env->root() + "/收支.csv";
    QFile c(path);
    QVERIFY(c.open(QIODevice::WriteOnly));
    // A header without data rows is enough to pass the scan.
    c.write((titles.join(',') + "\n").toUtf8());
    c.close();
    // init() does not empty this table, so the test compares with the count taken beforehand
    // instead of zero.
    const int before = number("SELECT COUNT(*) FROM tlledmielit");
    QVERIFY(w.TakeFile(path));
    w.ScanFormat();
    QVERIFY(w.ChB_ColumnsOk->isChecked());
    QVERIFY(!w.BBtn_Import->isEnabled());
    QVERIFY(!w.BBtn_ImportDup->isEnabled());
    QVERIFY(w.Mm_hint->toPlainText().contains(QStringLiteral("====扫描结束，数据符合导入格式要求，可以导入====")));
    // The refusal must come after the scan's success line, so that the last thing the user reads
    // is why the import stays closed.
    QVERIFY(w.Mm_hint->toPlainText().endsWith(refusal));
    TestEnv::lookAt(&w, "import_scan_refused_module");
    // Calling the method directly goes past the disabled button, which shows that ImportData()
    // refuses by itself.
    w.ImportData();
    QCOMPARE(env->dialogs.lastText(), refusal);
    QCOMPARE(number("SELECT COUNT(*) FROM tlledmielit"), before);
}

// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestExcelImportWizard)
#include "tst_excelimportwizard.moc"
