// The workbook import: template, title row, numbering, duplicate test,
// insert and overwrite, the refusal report, and workbooks a user really
// brings (gaps, dates and numbers typed as text, long cells, hidden sheets,
// GBK text files, damaged files).
#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <dbsnapshot.h>
#include <shippedwindows.h>
#include <excelimportjob.h>
#include <excelimportrules.h>
#include <importcellvalue.h>
#include <logwatch.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <workbookwriter.h>

using dbcheck::exec;
using dbcheck::number;
using dbcheck::text;

namespace {
constexpr int kCustomer = 6061;

// A worksheet of cells by title: the first row holds the titles of the
// entries, the following rows their values (text, number or date).
using Cells = QMap<QString, QVariant>;

// Columns follow the order of the entries, and each cell is looked up by the entry's title. A
// title that a row does not mention leaves its cell unwritten, so an empty Cells gives a truly
// empty row. The result is that of close(), so a workbook that could not be completed fails the
// caller.
bool writeBook(const QString &path, const QList<ImportEntry> &entries, const QList<Cells> &rows,
               bool hiddenFirstSheet = false)
{
    WorkbookWriter w(path);
    if (!w.open())
        return false;
    // The hidden sheet goes in first, so an import that simply took sheet 0 would read the note
    // instead of the customers.
    if (hiddenFirstSheet) {
        w.addSheet(QStringLiteral("说明"));
        w.writeText(0, 0, QStringLiteral("这张表不导入"));
        w.hideSheet();
    }
    w.addSheet(QStringLiteral("客户"));
    for (int c = 0; c < entries.size(); ++c)
        w.writeText(0, c, entries.at(c).title);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < entries.size(); ++c) {
            const QVariant v = rows.at(r).value(entries.at(c).title);
            // The variant's type decides how the cell is stored, since the import must tell real
            // numbers and dates from the same values typed as text. A list stands for a formula:
            // item 0 is its expression, item 1 the result saved with it.
            if (v.typeId() == QMetaType::QVariantList)   // a formula and its last result
                w.writeFormula(r + 1, c, v.toList().at(0).toString(), v.toList().at(1));
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                w.writeNumber(r + 1, c, v.toDouble());
            else if (v.typeId() == QMetaType::QDate)
                w.writeDate(r + 1, c, v.toDate().startOfDay());
            else if (v.isValid())
                w.writeText(r + 1, c, v.toString());
        }
    }
    return w.close();
}

// A blank phone is left out of the map, so the workbook has no cell there at all, not one holding
// an empty text.
Cells customer(const QString &name, const QString &phone = QString())
{
    Cells c{{QStringLiteral("单位名称"), name}};
    if (!phone.isEmpty())
        c.insert(QStringLiteral("电话"), phone);
    return c;
}

// The customers' counter: the last id given out, which the tests compare before and after a write.
int counter()
{
    return number(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061"));
}
// A sheet holding the given rows, as the reader would give it.
WorkbookReader::Sheet sheetOf(const QList<QList<QVariant>> &rows)
{
    // This skips the file and the reader, for tests that need only the job. Positions are
    // zero-based with the titles in row 0, and finish() is called once the last cell is in.
    WorkbookReader::Sheet sheet;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            sheet.put(r, c, rows.at(r).at(c));
    sheet.finish();
    return sheet;
}

} // namespace

// The usual path is job(), then load(), which reads the file and prepares the rows, then write(),
// and for rows held back as duplicates writeDuplicates(). Options such as the criterion, the
// numbering and the ticks are set between job() and load(), because load() already runs prepare()
// on them.
class TestExcelImport : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

    // A module other than the customers' one gets the product table, so this helper serves 6061
    // and 7003 only. Tests of further modules build their job themselves.
    ExcelImportJob job(int module = kCustomer)
    {
        ExcelImportJob j(module == kCustomer ? QStringLiteral("tlcustomercom") : QStringLiteral("qvhproductinfo"), module,
                         module == kCustomer ? 6511 : 7003);
        if (!ExcelImportRules::loadEntries(module, j.entries))
            qWarning("entries not loaded");
        j.categoryCode = QStringLiteral("0001");
        j.categoryName = QStringLiteral("重点客户");
        j.ownerName = session().CurrentUserDbName;
        // A fixed day keeps the expected values constant: generated numbers contain 260305, and a
        // row without an entry date is stored with 2026-03-05.
        j.today = QDate(2026, 3, 5);
        return j;
    }

    // Reads a fixture and prepares it; false when the reader refused it.
    bool load(ExcelImportJob &j, const QString &path, QString *error = nullptr)
    {
        WorkbookReader r;
        if (!r.read(path)) {
            if (error)
                *error = r.errorString();
            return false;
        }
        // The sheet is chosen by dataSheet() and not by position; with a hidden sheet in front the
        // data is not in sheet 0.
        j.prepare(r.sheets().at(ExcelImportJob::dataSheet(r)));
        return true;
    }

    QString path(const QString &name) const { return env->root() + QLatin1Char('/') + name; }

private slots:
    // The import's numbers, criteria and links are declared by the folders
    // owning the modules.
    void initTestCase() { registerShippedWindows(); }
    // Qt Test calls init() and cleanup() around each data row, not just around each test function,
    // so no row sees records or counter values left by another.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        // The owner fields are filled from the session's user, so someone must be logged in before
        // job() reads the name.
        env->loginAdmin();
        // The table starts empty, so the tests can compare plain row counts.
        exec("DELETE FROM tlcustomercom");
        // A category contains those whose code begins with its own: 000101 lies inside 0001, the
        // category job() imports into, while 0002 lies outside. The tests on duplicates and
        // categories rest on this difference.
        exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (99001,6511,'重点客户','0001'),"
             "(99002,6511,'华东','000101'),(99003,6511,'其他客户','0002')");
    }
    void cleanup()
    {
        delete env;
    }

    void rulesPerModule_data();
    void rulesPerModule();
    void templateRoundTrip();
    void headerMatching_data();
    void headerMatching();
    void cellValues_data();
    void cellValues();
    void numberingPerPrefix_data();
    void numberingPerPrefix();
    void duplicateTest_data();
    void duplicateTest();
    void overwriteStaysInCategory();
    void duplicatesAsNewRows();
    void duplicateShowsColumnsNotImported();
    void refusalReport();
    void failedStatementLeavesNothing();
    void cancelLeavesNothing();
    void ownerCategoryAndPartnerLink();
    void rowsBeyond25000();
    void badInput_data();
    void badInput();
    void bookingModulesRefused_data();
    void bookingModulesRefused();
};

// The selected column is the criterion offered first, and link is written as link column, name
// column and partner table. An empty link means the module has no partner. The last row shows what
// a module without rules of its own gets: no prefix and the two plain criteria.
void TestExcelImport::rulesPerModule_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("link");
    QTest::newRow("customers") << 6061 << "KU-" << "sNo,sName,sPhone,sFax,sEmail,sWeb" << "sName" << "";
    QTest::newRow("dealers") << 6066 << "JXS-" << "sNo,sName,sPhone,sFax,sEmail,sWeb" << "sName" << "";
    QTest::newRow("suppliers") << 7002 << "GYS-" << "sNo,sName,sPhone,sFax,sEmail,sWeb" << "sName" << "";
    QTest::newRow("products") << 7003 << "CP" << "sNo" << "sNo" << "";
    QTest::newRow("contacts") << 6067 << "LM" << "sNo,sCompany" << "sNo" << "iFk6061/sCompany/tlcustomercom";
    QTest::newRow("supplier contacts") << 6069 << "LM" << "sNo,sCompany" << "sNo" << "iFk7002/sCompany/tjsupplcust";
    QTest::newRow("sales contracts") << 7001 << "HX-" << "sNo,sName" << "sNo" << "iFk6061/sConCompany/tlcustomercom";
    QTest::newRow("business contacts") << 6019 << "SW-" << "sNo,sName" << "sNo" << "iFk6061/sRelCustom/tlcustomercom";
    QTest::newRow("goods") << 6032 << "WP-" << "sNo,sName" << "sNo" << "";
    QTest::newRow("other module") << 6043 << "" << "sNo,sName" << "sNo" << "";
}

void TestExcelImport::rulesPerModule()
{
    QFETCH(int, module);
    QFETCH(QString, prefix);
    QFETCH(QString, criteria);
    QFETCH(QString, selected);
    QFETCH(QString, link);
    QCOMPARE(ExcelImportRules::numberPrefix(module), prefix);
    // criteria() must set this to an index into the list it returns; left at -1, the access
    // list.at(pick) below would be out of range.
    int pick = -1;
    QStringList columns;
    const QList<ImportCriterion> list = ExcelImportRules::criteria(module, &pick);
    for (const ImportCriterion &c : list)
        columns << c.column;
    QCOMPARE(columns.join(','), criteria);
    QCOMPARE(list.at(pick).column, selected);
    QCOMPARE(list.first().title, QStringLiteral("编号"));
    const ImportPartnerLink l = ExcelImportRules::partnerLink(module);
    // An invalid link is turned into an empty text, so modules with and without a partner go
    // through the same comparison.
    QCOMPARE(l.valid() ? l.linkColumn + '/' + l.nameColumn + '/' + l.partnerTable : QString(), link);
}

void TestExcelImport::templateRoundTrip()
{
    ExcelImportJob j = job();
    QCOMPARE(j.entries.size(), 52);   // every catalogue column but the hidden id and spelling
    QCOMPARE(j.entries.at(0).column, QStringLiteral("sNo"));
    QCOMPARE(j.entries.at(0).kind, ImportEntry::Text);
    QString error;
    // The file name comes from the rules as well, so this also shows that a name made from the
    // module's title can be written to disk and read back.
    const QString file = path(ExcelImportRules::templateFileName(QStringLiteral("客户单位")));
    QVERIFY2(ExcelImportJob::writeTemplate(file, j.entries, &error), qPrintable(error));
    WorkbookReader r;
    QVERIFY2(r.read(file), qPrintable(r.errorString()));
    QCOMPARE(r.sheets().size(), 1);
    QCOMPARE(r.sheets().at(0).name, QStringLiteral("模版"));
    QCOMPARE(r.sheets().at(0).rowCount(), 1);
    for (int c = 0; c < j.entries.size(); ++c)
        QCOMPARE(r.text(0, 0, c), j.entries.at(c).title);
    // The template must pass the very check that a user's workbook has to pass, or a user could
    // not import what the program handed out.
    QVERIFY(j.scanHeader(r.sheets().at(0)));
    QCOMPARE(j.log.value(0), QStringLiteral("====扫描结束，数据符合导入格式要求，可以导入===="));
    // An empty template imports nothing and says where the data is missing.
    j.prepare(r.sheets().at(0));
    QVERIFY(j.rows().isEmpty());
    QVERIFY(j.refusals().isEmpty());
}

void TestExcelImport::headerMatching_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("messages");
    // The messages are the correction lines the user gets, counted from column 1, with the title
    // found and the title expected. Rows that pass leave the list empty, as the success line is
    // added in the test.
    QTest::newRow("as the template") << QStringList{"客户编号", "单位名称", "客户类别"} << true << QStringList{};
    QTest::newRow("blanks around a title") << QStringList{" 客户编号 ", "单位名称\t", "客户类别"} << true << QStringList{};
    QTest::newRow("two swapped") << QStringList{"单位名称", "客户编号", "客户类别"} << false
                                 << QStringList{"第1列的单位名称 必须改为[客户编号]", "第2列的客户编号 必须改为[单位名称]"};
    // In a merged range only the first cell keeps its text, so the covered title reads as blank
    // and the message has nothing in front of its instruction.
    QTest::newRow("one missing (merged cells)") << QStringList{"客户编号", "", "客户类别"} << false
                                                << QStringList{"第2列的 必须改为[单位名称]"};
    QTest::newRow("letter case differs") << QStringList{"客户编号", "单位名称", "客户类别X"} << false
                                         << QStringList{"第3列的客户类别X 必须改为[客户类别]"};
}

void TestExcelImport::headerMatching()
{
    QFETCH(QStringList, titles);
    QFETCH(bool, passes);
    QFETCH(QStringList, messages);
    ExcelImportJob j = job();
    // Three columns are enough to show the matching, and the data rows need not spell out the
    // whole catalogue.
    j.entries = j.entries.mid(0, 3);
    QList<QVariant> row;
    // A blank title is passed as an invalid value, the way an absent cell arrives, not as an empty
    // text.
    for (const QString &t : titles)
        row << (t.isEmpty() ? QVariant() : QVariant(t));
    const WorkbookReader::Sheet sheet = sheetOf({row});
    QCOMPARE(j.scanHeader(sheet), passes);
    // On success the log holds just this line; on failure it holds the corrections without it.
    if (passes)
        messages.prepend(QStringLiteral("====扫描结束，数据符合导入格式要求，可以导入===="));
    QCOMPARE(j.log, messages);
    // The scan also sets the ticks, column by column: after two swapped titles the first two
    // entries are unticked, while the third, which matches, stays ticked.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(j.entries.at(c).ticked, titles.at(c).trimmed() == j.entries.at(c).title);
}

void TestExcelImport::cellValues_data()
{
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("expected");   // invalid: refused
    // A phone number typed into a workbook arrives as a double. As text it must show neither a
    // decimal point nor an exponent.
    QTest::newRow("text number keeps no decimals") << QVariant(13800138000.0) << int(ImportEntry::Text) << QVariant("13800138000");
    QTest::newRow("integer as text with separators") << QVariant("1,200") << int(ImportEntry::Integer) << QVariant(qint64(1200));
    QTest::newRow("integer full-width") << QVariant("１２") << int(ImportEntry::Integer) << QVariant(qint64(12));
    QTest::newRow("integer with a fraction") << QVariant(2.5) << int(ImportEntry::Integer) << QVariant();
    QTest::newRow("integer word") << QVariant("很多") << int(ImportEntry::Integer) << QVariant();
    // An empty cell is no mistake in a number column: it converts to 0, while a word or a fraction
    // is refused.
    QTest::newRow("blank integer") << QVariant() << int(ImportEntry::Integer) << QVariant(0);
    QTest::newRow("money as text") << QVariant("¥1,234.50") << int(ImportEntry::Real) << QVariant(1234.5);
    QTest::newRow("money word") << QVariant("12元x") << int(ImportEntry::Real) << QVariant();
    QTest::newRow("date cell") << QVariant(QDate(2024, 3, 5)) << int(ImportEntry::Date) << QVariant("2024-03-05 00:00:00");
    // Workbooks count dates in days: 45292 is 2024-01-01, and 64 days later (31 for January, 29
    // for February, 4 more) is 5 March.
    QTest::newRow("date serial") << QVariant(45356.0) << int(ImportEntry::Date) << QVariant("2024-03-05 00:00:00");
    QTest::newRow("date text slashes") << QVariant("2024/3/5") << int(ImportEntry::Date) << QVariant("2024-03-05 00:00:00");
    QTest::newRow("date text chinese") << QVariant("2024年3月5日") << int(ImportEntry::Date) << QVariant("2024-03-05 00:00:00");
    // A time of day is kept and its missing seconds become 00; dates without a time are stored at
    // midnight.
    QTest::newRow("date text with time") << QVariant("2024-03-05 14:30") << int(ImportEntry::Date) << QVariant("2024-03-05 14:30:00");
    QTest::newRow("date compact") << QVariant("20240305") << int(ImportEntry::Date) << QVariant("2024-03-05 00:00:00");
    // 2024 is a leap year, but February still ends on the 29th. Such a date must be refused and
    // not rolled over into March.
    QTest::newRow("no such day") << QVariant("2024-02-30") << int(ImportEntry::Date) << QVariant();
    QTest::newRow("date word") << QVariant("下周") << int(ImportEntry::Date) << QVariant();
}

void TestExcelImport::cellValues()
{
    QFETCH(QVariant, cell);
    QFETCH(int, kind);
    QFETCH(QVariant, expected);
    QVariant out;
    QString why;
    const bool ok = ImportCellValue::convert(cell, ImportEntry::Kind(kind), &out, &why);
    // An invalid expected value stands for a refusal, which must come with a reason for the
    // report. Accepted values are compared as text, so the type of the converted value is not
    // checked here.
    QCOMPARE(ok, expected.isValid());
    if (ok)
        QCOMPARE(out.toString(), expected.toString());
    else
        QVERIFY(!why.isEmpty());
}

void TestExcelImport::numberingPerPrefix_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("numberTicked");
    QTest::addColumn<QStringList>("numbers");
    // A number is the prefix, the day as yyMMdd, a dash and the counter value padded to six
    // digits. From 40 the first row gets 41, hence KU-260305-000041. The product prefix has no
    // dash of its own, so the day follows it directly.
    QTest::newRow("customers") << 6061 << true << QStringList{"KU-260305-000041", "KU-260305-000042"};
    QTest::newRow("customers, number column unticked") << 6061 << false << QStringList{"", ""};
    QTest::newRow("products") << 7003 << true << QStringList{"CP260305-000041", "CP260305-000042"};
}

void TestExcelImport::numberingPerPrefix()
{
    QFETCH(int, module);
    QFETCH(bool, numberTicked);
    QFETCH(QStringList, numbers);
    const QString table = module == kCustomer ? QStringLiteral("tlcustomercom") : QStringLiteral("qvhproductinfo");
    // Rows already in the table would show up in the query below, which reads the whole table.
    exec("DELETE FROM " + table);
    // The start value is set by hand, so the expected ids and numbers do not depend on the data
    // the environment brings.
    exec("UPDATE TllMyTable_f SET iValue=40 WHERE iSerNo=:m", {{"m", module}});
    ExcelImportJob j = job(module);
    const QString nameTitle = j.entries.at(1).title;   // the second column: the name
    const QString file = path("numbering.xlsx");
    QVERIFY(writeBook(file, j.entries, {{{nameTitle, "甲"}}, {{nameTitle, "乙"}}}));
    j.numbering = true;
    // With the number column unticked the numbering has nowhere to write: the rows are still
    // imported, but without a number.
    j.entries[0].ticked = numberTicked;
    QVERIFY(load(j, file));
    QCOMPARE(j.rows().size(), 2);
    const ExcelImportJob::Result r = j.write();
    QCOMPARE(r.outcome, ExcelImportJob::Result::Done);
    QCOMPARE(r.imported, 2);
    QStringList got;
    // COALESCE makes a missing number and an empty one look alike, and ordering by id gives the
    // rows in the order of the workbook.
    SqlQuery q("SELECT COALESCE(sNo,'') AS n, iID FROM " + table + " ORDER BY iID");
    QVERIFY(q.open());
    QList<int> ids;
    while (q.next()) {
        got << q.str("n");
        ids << q.integer("iID");
    }
    QCOMPARE(got, numbers);
    QCOMPARE(ids, (QList<int>{41, 42}));
    // The counter must stand on the last id used, or the next record saved elsewhere would collide
    // with an imported one.
    QCOMPARE(number("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m", {{"m", module}}), 42);
}

void TestExcelImport::duplicateTest_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<bool>("criterionTicked");
    QTest::addColumn<QString>("existingCategory");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("imported");
    QTest::addColumn<int>("duplicates");
    // The table holds two customers in the given category: 甲公司 and jia CO. Here the first name is
    // found and held back, and the second is imported.
    QTest::newRow("by name") << "sName" << true << "0001" << QStringList{"甲公司", "乙公司"} << 1 << 1;
    QTest::newRow("by name ignores letter case") << "sName" << true << "0001" << QStringList{"JIA co", "乙公司"} << 1 << 1;
    // The existing row is in 000101, below the import's category 0001, and must still be found.
    QTest::newRow("by name in a sub-category") << "sName" << true << "000101" << QStringList{"甲公司", "乙公司"} << 1 << 1;
    QTest::newRow("other category is no duplicate") << "sName" << true << "0002" << QStringList{"甲公司", "乙公司"} << 2 << 0;
    // The existing customers are out of reach in 0002, so the hits come from the workbook itself:
    // the first 丙 is imported, the two after it are duplicates.
    QTest::newRow("within the workbook") << "sName" << true << "0002" << QStringList{"丙", "丙", "丙"} << 1 << 2;
    // The test replaces this row's workbook with one told by number and phone and expects one
    // import, so the imported value given here is not used.
    QTest::newRow("unticked criterion is not compared") << "sName" << false << "0001" << QStringList{"甲公司"} << 0 << 0;
    // The stored customers have empty phones too. If blanks were compared, both rows would match
    // them and each other.
    QTest::newRow("by phone, blank phones are no duplicates") << "sPhone" << true << "0001" << QStringList{"丁", "戊"} << 2 << 0;
    QTest::newRow("no criterion") << "" << true << "0001" << QStringList{"甲公司"} << 1 << 0;
}

void TestExcelImport::duplicateTest()
{
    QFETCH(QString, criterion);
    QFETCH(bool, criterionTicked);
    QFETCH(QString, existingCategory);
    QFETCH(QStringList, names);
    QFETCH(int, imported);
    QFETCH(int, duplicates);
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo,sPhone) VALUES (5,'甲公司',:c,''),(6,'jia CO',:c,'')",
         {{"c", existingCategory}});
    ExcelImportJob j = job();
    j.criterionColumn = criterion;
    // The title serves the messages only: it appears in brackets in the log line checked at the
    // end.
    j.criterionTitle = criterion.isEmpty() ? QString() : QStringLiteral("名称");
    QList<Cells> rows;
    for (const QString &n : names)
        rows << customer(n);
    const QString file = path("dups.xlsx");
    QVERIFY(writeBook(file, j.entries, rows));
    // The ticks are changed before load(), and the workbook is written again over the first one.
    // With the name unticked, a row without a name must not be refused, and the criterion on the
    // name has nothing to compare.
    if (!criterionTicked) {
        // A workbook without the name column: rows are told by the number.
        for (ImportEntry &e : j.entries)
            e.ticked = e.column == QLatin1String("sNo") || e.column == QLatin1String("sPhone");
        rows = {Cells{{QStringLiteral("客户编号"), QStringLiteral("A-1")}, {QStringLiteral("电话"), QStringLiteral("123")}}};
        QVERIFY(writeBook(file, j.entries, rows));
    }
    QVERIFY(load(j, file));
    const ExcelImportJob::Result r = j.write();
    QCOMPARE(r.outcome, ExcelImportJob::Result::Done);
    QCOMPARE(r.duplicates, duplicates);
    QCOMPARE(j.duplicates().size(), duplicates);
    QCOMPARE(r.imported, criterionTicked ? imported : 1);
    // The two customers inserted at the start stay, so the table grows by exactly what the result
    // claims.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 2 + r.imported);
    if (duplicates > 0)
        QVERIFY(j.log.join('\n').contains(QStringLiteral("***未导入 [名称]重复记录 ")));
}

void TestExcelImport::overwriteStaysInCategory()
{
    // The same name stands in 0001 and in 0002, so overwriting by name alone would change both.
    // The third customer lies in a sub-category, which belongs to the import's category.
    exec("INSERT INTO tlcustomercom (iID,sNo,sName,sSortNo,sPhone,sCity) VALUES "
         "(5,'KU-1','甲公司','0001','111','北京'),(6,'KU-2','甲公司','0002','222','上海'),(7,'KU-3','乙公司','000101','333','')");
    ExcelImportJob j = job();
    j.criterionColumn = QStringLiteral("sName");
    j.criterionTitle = QStringLiteral("名称");
    // Numbering is on while rows are overwritten, which is what could replace the stored numbers
    // KU-1 and KU-3 by new ones.
    j.numbering = true;
    const QString file = path("overwrite.xlsx");
    QVERIFY(writeBook(file, j.entries, {customer("甲公司", "999"), customer("乙公司", "888"), customer("丙公司", "777")}));
    QVERIFY(load(j, file));
    ExcelImportJob::Result r = j.write();
    // Only 丙公司 is new. The other two rows wait in duplicates() until writeDuplicates() decides
    // about them: true overwrites the records found, false adds the rows as new ones.
    QCOMPARE(r.imported, 1);
    QCOMPARE(r.duplicates, 2);
    r = j.writeDuplicates(true);
    QCOMPARE(r.outcome, ExcelImportJob::Result::Done);
    QCOMPARE(r.imported, 2);
    QVERIFY(j.duplicates().isEmpty());
    // Only the rows of the import's category changed; their numbers stayed.
    QCOMPARE(text("SELECT sPhone||'/'||sNo||'/'||sSortNo FROM tlcustomercom WHERE iID=5"), QStringLiteral("999/KU-1/0001"));
    QCOMPARE(text("SELECT sPhone||'/'||sNo||'/'||sSortNo FROM tlcustomercom WHERE iID=6"), QStringLiteral("222/KU-2/0002"));
    QCOMPARE(text("SELECT sPhone FROM tlcustomercom WHERE iID=7"), QStringLiteral("888"));
    // Blank cells of the workbook blank the column, as the user's sheet says.
    QCOMPARE(text("SELECT COALESCE(sCity,'') FROM tlcustomercom WHERE iID=5"), QString());
    // Three customers from the start and one import: overwriting adds no rows.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 4);
}

void TestExcelImport::duplicatesAsNewRows()
{
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo) VALUES (5,'甲公司','0001')");
    // Counting from 10, the three workbook rows are numbered 11, 12 and 13 in their order, before
    // it is known to the reader of the result which of them are duplicates.
    exec("UPDATE TllMyTable_f SET iValue=10 WHERE iSerNo=6061");
    ExcelImportJob j = job();
    j.criterionColumn = QStringLiteral("sName");
    j.criterionTitle = QStringLiteral("名称");
    j.numbering = true;
    const QString file = path("asnew.xlsx");
    QVERIFY(writeBook(file, j.entries, {customer("甲公司", "1"), customer("甲公司", "2"), customer("乙公司")}));
    QVERIFY(load(j, file));
    // 甲公司 exists already, so both its rows are held back and only 乙公司 goes in.
    QCOMPARE(j.write().imported, 1);
    QCOMPARE(j.duplicates().size(), 2);
    // The list can be edited by the caller: of the two duplicates only the first stays ticked and
    // is written.
    j.duplicates()[1].ticked = false;
    const ExcelImportJob::Result r = j.writeDuplicates(false);
    QCOMPARE(r.imported, 1);
    QVERIFY(j.log.contains(QStringLiteral("===== 记录数：1 =====")));
    // The duplicate keeps the number it was given; numbers ran on over it.
    QCOMPARE(text("SELECT sNo||'/'||sPhone FROM tlcustomercom WHERE sName='甲公司' AND iID<>5"),
             QStringLiteral("KU-260305-000011/1"));
    // The two duplicates used up 11 and 12, so the imported row has 13. Closing that gap would
    // give a duplicate added later a number already in use.
    QCOMPARE(text("SELECT sNo FROM tlcustomercom WHERE sName='乙公司'"), QStringLiteral("KU-260305-000013"));
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 3);
    // Only the unticked duplicate could be left now, so there is nothing to write. That ends as
    // Done with a line in the log and is no failure.
    QVERIFY(j.writeDuplicates(false).outcome == ExcelImportJob::Result::Done);
    QCOMPARE(j.log.last(), QStringLiteral("*** 无记录，导入结束 ***"));
}

void TestExcelImport::duplicateShowsColumnsNotImported()
{
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo) VALUES (5,'甲公司','0001')");
    ExcelImportJob j = job();
    j.criterionColumn = QStringLiteral("sName");
    j.criterionTitle = QStringLiteral("名称");
    // The phone (between imported columns) and the last column are not
    // imported: the duplicates list still shows what the sheet holds there.
    qsizetype phone = -1, name = -1;
    // The positions are looked up by title, so the test does not depend on the order of the
    // catalogue.
    for (qsizetype c = 0; c < j.entries.size(); ++c) {
        if (j.entries.at(c).title == QStringLiteral("电话"))
            phone = c;
        if (j.entries.at(c).title == QStringLiteral("单位名称"))
            name = c;
    }
    const qsizetype last = j.entries.size() - 1;
    // The case needs an unticked column with imported ones after it and another at the very end:
    // the first would shift the texts, the second would cut them short, if unticked columns were
    // dropped.
    QVERIFY(phone >= 0 && name >= 0 && phone < last && name != last);
    j.entries[phone].ticked = false;
    j.entries[last].ticked = false;
    Cells first = customer("甲公司", "0571-1");
    first.insert(j.entries.at(last).title, QStringLiteral("末列"));
    const QString file = path("shown.xlsx");
    QVERIFY(writeBook(file, j.entries, {first, customer("乙公司", "0571-2")}));
    QVERIFY(load(j, file));
    QCOMPARE(j.write().imported, 1);
    QCOMPARE(j.duplicates().size(), 1);
    const QStringList shown = j.duplicates().first().texts(j.entries);
    // There is one text per entry, ticked or not, so an index into the entries is also an index
    // into the texts.
    QCOMPARE(shown.size(), j.entries.size());
    QCOMPARE(shown.at(name), QStringLiteral("甲公司"));
    QCOMPARE(shown.at(phone), QStringLiteral("0571-1"));
    QCOMPARE(shown.at(last), QStringLiteral("末列"));
    // What is not imported is not written.
    QCOMPARE(text("SELECT COALESCE(sPhone,'') FROM tlcustomercom WHERE sName='乙公司'"), QString());
}

void TestExcelImport::refusalReport()
{
    ExcelImportJob j = job();
    const QString file = path("refusals.xlsx");
    // Row numbers in the report are those the user sees in the sheet: the titles are row 1 and 好一
    // is row 2. The bad integer, amount and date are thus rows 3, 4 and 5, the row without a name
    // is row 6, and 好二 in row 7 is still imported.
    QList<Cells> rows{customer("好一"),
                      {{QStringLiteral("单位名称"), "坏数"}, {QStringLiteral("人员规模"), "很多"}},
                      {{QStringLiteral("单位名称"), "坏钱"}, {QStringLiteral("注册资金(万)"), "12万x"}},
                      {{QStringLiteral("单位名称"), "坏日"}, {QStringLiteral("下次联系"), "2024-13-01"}},
                      {{QStringLiteral("客户编号"), "X-9"}, {QStringLiteral("电话"), "无名"}},
                      customer("好二")};
    QVERIFY(writeBook(file, j.entries, rows));
    j.numbering = true;   // the number column is left blank: rows are told by the name
    QVERIFY(load(j, file));
    QCOMPARE(j.rows().size(), 2);
    QStringList report;
    for (const ImportRefusal &r : j.refusals())
        report << QStringLiteral("%1|%2|%3").arg(r.row).arg(r.column, r.reason);
    // The order and the wording are compared too: one line per refused row, naming the column and
    // quoting the value as it was typed.
    QCOMPARE(report, (QStringList{"3|人员规模|“很多”不是整数", "4|注册资金(万)|“12万x”不是数字",
                                  "5|下次联系|日期格式有误(“2024-13-01”)", "6|单位名称|必须填写"}));
    const int before = counter();
    const ExcelImportJob::Result r = j.write();
    QCOMPARE(r.imported, 2);
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 2);
    // The counter moves by the two rows written; refused rows use up no ids.
    QCOMPARE(counter(), before + 2);
    QVERIFY(j.log.contains(QStringLiteral("=== 已导入记录：2 行===")));
}

void TestExcelImport::failedStatementLeavesNothing()
{
    // ABORT in SQLite undoes just the statement that failed and leaves the transaction open. The
    // rows inserted before it therefore disappear only if the import itself rolls back.
    exec("CREATE TRIGGER tst_refuse BEFORE INSERT ON tlcustomercom WHEN NEW.sName='拒绝' BEGIN "
         "SELECT RAISE(ABORT, 'refused by the test'); END");
    ExcelImportJob j = job();
    const QString file = path("fails.xlsx");
    QVERIFY(writeBook(file, j.entries, {customer("一"), customer("二"), customer("拒绝"), customer("四")}));
    QVERIFY(load(j, file));
    const int before = counter();
    ExcelImportJob::Result r;
    {
        // The block ends right after write(), so the failure is expected in the log during the
        // write and at no other moment.
        LogWatch::Expect failure(QStringLiteral("refused by the test"));
        r = j.write();
    }
    QCOMPARE(r.outcome, ExcelImportJob::Result::Failed);
    // 拒绝 is the third customer, and the title row makes it row 4 of the sheet.
    QCOMPARE(r.failedRow, 4);
    // The user reads why in Chinese; the driver's English stays in the log.
    QCOMPARE(r.error, QStringLiteral("第4行：数据不符合数据库的约束（值重复或缺少必填的值）"));
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 0);
    // The counter is part of the same transaction: the ids taken for the first rows are given
    // back.
    QCOMPARE(counter(), before);
}

void TestExcelImport::cancelLeavesNothing()
{
    ExcelImportJob j = job();
    QList<Cells> rows;
    for (int i = 0; i < 40; ++i)
        rows << customer(QStringLiteral("客户%1").arg(i));
    const QString file = path("cancel.xlsx");
    QVERIFY(writeBook(file, j.entries, rows));
    QVERIFY(load(j, file));
    const int before = counter();
    int calls = 0;
    // The callback hears how many rows are done and stops the import by returning false. It
    // refuses at 25 of 40, and 26 calls up to that point fit a report at 0 and one after each row.
    const ExcelImportJob::Result r = j.write([&](int done, int total) {
        ++calls;
        return !(done == 25 && total == 40);
    });
    QCOMPARE(r.outcome, ExcelImportJob::Result::Cancelled);
    QCOMPARE(calls, 26);
    // The rows written before the stop are undone as well, so a cancelled import can simply be
    // started again.
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 0);
    QCOMPARE(counter(), before);
}

void TestExcelImport::ownerCategoryAndPartnerLink()
{
    // Customers: the owner fields are the importing user, the category
    // comes from the name in the workbook when it lies in the import's.
    ExcelImportJob j = job();
    const QString file = path("owner.xlsx");
    // 华东 has code 000101, inside the import's 0001, so that row keeps its category. 其他客户 is 0002,
    // outside it, so the second row falls back to the import's own. The salesman named in the
    // first row gives way to the logged-in user, and the blank entry date in the third becomes the
    // job's day.
    QVERIFY(writeBook(file, j.entries,
                      {{{QStringLiteral("单位名称"), "东"}, {QStringLiteral("客户类别"), "华东"}, {QStringLiteral("业务员"), "别人"}},
                       {{QStringLiteral("单位名称"), "西"}, {QStringLiteral("客户类别"), "其他客户"}},
                       {{QStringLiteral("单位名称"), "南"}, {QStringLiteral("录入日期"), ""}}}));
    QVERIFY(load(j, file));
    QCOMPARE(j.write().imported, 3);
    const QString me = session().CurrentUserDbName;
    // With an empty user name the comparison below would also pass for owner fields that were
    // never filled.
    QVERIFY(!me.isEmpty());
    QCOMPARE(text("SELECT sSortNo||'/'||sSortName||'/'||sResponPeople||'/'||sWritePeople FROM tlcustomercom WHERE sName='东'"),
             "000101/华东/" + me + "/" + me);
    QCOMPARE(text("SELECT sSortNo||'/'||sSortName FROM tlcustomercom WHERE sName='西'"), QStringLiteral("0001/重点客户"));
    QCOMPARE(text("SELECT dDate FROM tlcustomercom WHERE sName='南'"), QStringLiteral("2026-03-05 00:00:00"));

    // A module with a partner link: the partner is found by the
    // worksheet's text, bound as it stands (quotes and all).
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo) VALUES (900,'O''Neil 贸易','0002')");
    // The table has just what a linked module needs: the partner's name as text in sCompanyCus and
    // the partner's id in iFk6061.
    exec("CREATE TABLE tstservice (iID INTEGER PRIMARY KEY, sSortNo TEXT, sSortName TEXT, sNo TEXT, sName TEXT, "
         "sCompanyCus TEXT, iFk6061 INTEGER)");
    // The shipped catalogue has a row for the module: point it at the
    // stand-in table instead.
    exec("DELETE FROM TllMyTable_f WHERE iSerNo = 6012");
    // The import takes its ids from this row, so the new table needs a counter; it starts at 0.
    exec("INSERT INTO TllMyTable_f (iSerNo,sTableName,iValue) VALUES (6012,'tstservice',0)");
    ExcelImportJob s(QStringLiteral("tstservice"), 6012, 6501);
    // The entries are written by hand because this table has just two columns to import, where
    // loadEntries() would bring the module's own list.
    s.entries = {ImportEntry{1, QStringLiteral("主题"), QStringLiteral("sName")},
                 ImportEntry{2, QStringLiteral("客户"), QStringLiteral("sCompanyCus")}};
    s.categoryCode = QStringLiteral("01");
    // The second customer's text reads like an SQL condition that is true for any row. Put into
    // the statement as it is, it would link some customer; bound as a value, it is a name nobody
    // has.
    const WorkbookReader::Sheet sheet = sheetOf({{QStringLiteral("主题"), QStringLiteral("客户")},
                                                 {QStringLiteral("上门"), QStringLiteral("O'Neil 贸易")},
                                                 {QStringLiteral("电话"), QStringLiteral("x' OR '1'='1")}});
    s.prepare(sheet);
    QCOMPARE(s.write().imported, 2);
    QCOMPARE(number("SELECT iFk6061 FROM tstservice WHERE sName='上门'"), 900);
    // A partner that is not found does not refuse the row: it is imported with -1 as its link.
    QCOMPARE(number("SELECT iFk6061 FROM tstservice WHERE sName='电话'"), -1);
}

void TestExcelImport::rowsBeyond25000()
{
    ExcelImportJob j = job();
    for (ImportEntry &e : j.entries)
        e.ticked = e.column == QLatin1String("sName") || e.column == QLatin1String("sPhone");
    // The first row stays empty because prepare() skips the title row without checking it; that
    // check belongs to scanHeader(), which is not called here.
    QList<QList<QVariant>> rows{QList<QVariant>{}};
    for (int i = 0; i < 25010; ++i) {
        // The cells are invalid except the one at index 1, the name column.
        QList<QVariant> row(j.entries.size());
        row[1] = QStringLiteral("客户%1").arg(i);
        rows << row;
    }
    const WorkbookReader::Sheet sheet = sheetOf(rows);
    // The criterion makes the duplicate test run against a growing set of names. They all differ,
    // so no row may be held back.
    j.criterionColumn = QStringLiteral("sName");
    j.prepare(sheet);
    QCOMPARE(j.rows().size(), 25010);
    QCOMPARE(j.write().imported, 25010);
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 25010);
}

void TestExcelImport::badInput_data()
{
    // An imported value of -1 means the file cannot be read at all; otherwise the two numbers are
    // the rows written and the entries in the refusal report.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("imported");
    QTest::addColumn<int>("refused");
    // Up to nine empty rows are a gap and the reading goes on; the tenth ends the data. The rest
    // is then not dropped silently but gets an entry in the report.
    QTest::newRow("nine empty rows in the middle") << "gap9" << 2 << 0;
    QTest::newRow("ten empty rows end the sheet, and say so") << "gap10" << 1 << 1;
    QTest::newRow("dates as text and as serials") << "dates" << 3 << 1;
    QTest::newRow("numbers as text") << "numbers" << 2 << 1;
    QTest::newRow("10,000-character cell") << "long" << 1 << 0;
    QTest::newRow("formulas") << "formulas" << 2 << 0;
    QTest::newRow("hidden first sheet") << "hidden" << 1 << 0;
    QTest::newRow("csv in GBK") << "gbk" << 2 << 0;
    QTest::newRow("csv in UTF-8 with a BOM") << "utf8" << 2 << 0;
    QTest::newRow("damaged workbook") << "damaged" << -1 << 0;
    QTest::newRow("not a workbook at all") << "text" << -1 << 0;
}

void TestExcelImport::badInput()
{
    QFETCH(QString, kind);
    QFETCH(int, imported);
    QFETCH(int, refused);
    ExcelImportJob j = job();
    QString file = path(kind + ".xlsx");
    const QString name = QStringLiteral("单位名称");
    if (kind == "gap9" || kind == "gap10") {
        QList<Cells> rows{customer("前")};
        for (int i = 0; i < (kind == "gap9" ? 9 : 10); ++i)
            rows << Cells{};
        // With nine gaps this customer is in row 12 and is imported. With ten it is in row 13, the
        // row the refusal must name.
        rows << customer("后");
        QVERIFY(writeBook(file, j.entries, rows));
    } else if (kind == "dates") {
        const QString next = QStringLiteral("下次联系");
        QVERIFY(writeBook(file, j.entries,
                          {{{name, "日期"}, {next, QDate(2024, 3, 5)}}, {{name, "序号"}, {next, 45356.0}},
                           {{name, "文字"}, {next, "2024/3/5"}}, {{name, "坏"}, {next, "三月五日"}}}));
    } else if (kind == "numbers") {
        // Separators, full-width digits and a whole number stored as a double are all accepted.
        // The text 12.5 in an integer column is refused and not rounded, which leaves two rows.
        QVERIFY(writeBook(file, j.entries,
                          {{{name, "甲"}, {QStringLiteral("注册资金(万)"), "1,200.5"}, {QStringLiteral("人员规模"), "３０"}},
                           {{name, "乙"}, {QStringLiteral("人员规模"), 12.0}},
                           {{name, "丙"}, {QStringLiteral("人员规模"), "12.5"}}}));
    } else if (kind == "long") {
        // The cell must arrive uncut; its length is compared in the database at the end.
        QVERIFY(writeBook(file, j.entries, {{{name, "长"}, {QStringLiteral("备注说明"), QString(10000, QChar(0x957F))}}}));
    } else if (kind == "formulas") {
        const QString heads = QStringLiteral("人员规模");
        // The import takes the result stored with a formula and calculates nothing. The second
        // formula has an empty result, which converts to 0 like a blank cell.
        QVERIFY(writeBook(file, j.entries,
                          {{{name, QVariantList{"=\"公式\"&\"公司\"", "公式公司"}}, {heads, QVariantList{"=10+2", 12.0}}},
                           {{name, "普通"}, {heads, QVariantList{"=A1", QString()}}}}));
    } else if (kind == "hidden") {
        QVERIFY(writeBook(file, j.entries, {customer("藏")}, true));
    } else if (kind == "gbk" || kind == "utf8") {
        file = path(kind + ".csv");
        QString csv;
        // The title line follows the catalogue. The rows after it start with a comma, which leaves
        // the number blank and puts the name in the second column; the quotes keep the comma
        // inside the first name from splitting it.
        for (int c = 0; c < j.entries.size(); ++c)
            csv += (c ? "," : "") + j.entries.at(c).title;
        csv += "\r\n,\"北京,海淀\"\r\n,上海\r\n";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // GBK text carries no mark of its encoding, so the reader has to work it out from the
        // bytes. The UTF-8 file starts with the three bytes of a BOM.
        if (kind == "gbk") {
            QStringEncoder gbk("GBK");
            f.write(gbk(csv));
        } else {
            f.write("\xEF\xBB\xBF" + csv.toUtf8());
        }
        f.close();
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first content starts with the signature of a zip file but holds no archive, so
        // looking at the first bytes is not enough to refuse it. The second is plain text under a
        // workbook's name.
        f.write(kind == "damaged" ? QByteArray("PK\x03\x04 this is not a zip at all") : QByteArray("名称\n甲\n"));
        f.close();
    }
    QString error;
    const bool read = load(j, file, &error);
    if (imported < 0) {
        QVERIFY(!read);
        // The message must contain the file's name, so the user knows which file was refused.
        QVERIFY(error.contains(file.section('/', -1)));
        QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 0);
        return;
    }
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(j.refusals().size(), refused);
    QCOMPARE(j.write().imported, imported);
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), imported);
    // The date cell, the serial and the typed text must end up as one and the same stored text.
    if (kind == "dates")
        QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom WHERE dReserve1='2024-03-05 00:00:00'"), 3);
    if (kind == "numbers")
        QCOMPARE(text("SELECT fmarkmoney||'/'||iemcount FROM tlcustomercom WHERE sName='甲'"), QStringLiteral("1200.5/30"));
    if (kind == "long")
        QCOMPARE(number("SELECT LENGTH(sMemo) FROM tlcustomercom"), 10000);
    if (kind == "formulas")   // the results the workbook shows; one never calculated counts as empty
        QCOMPARE(text("SELECT GROUP_CONCAT(sName||'/'||iemcount) FROM tlcustomercom"), QStringLiteral("公式公司/12,普通/0"));
    if (kind == "gbk" || kind == "utf8")
        QCOMPARE(text("SELECT sName FROM tlcustomercom ORDER BY iID LIMIT 1"), QStringLiteral("北京,海淀"));
    // Row 13 is where the data left behind begins, so the user can find it in the sheet.
    if (kind == "gap10")
        QCOMPARE(j.refusals().first().row, 13);
}

// Rows of a module whose saves book money or stock would be written
// without their booking: the import refuses the module, writes no row and
// leaves every balance, bill sum and stock as it was; the other modules
// still import.
void TestExcelImport::bookingModulesRefused_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("refused");
    // The table's name is also the name of the data row, so a failure shows which module it
    // concerns. The last two modules may be imported and prove that the refusal does not hit
    // everything.
    const struct
    {
        int module;
        const char *table;
        bool refused;
    } modules[] = {{6079, "tlsalgmoney", true},   {6073, "tlExinvoice", true},   {6031, "tlledmielit", true},
                   {6099, "tlledgerzz", true},    {6071, "tlInpoProMang", true}, {6072, "tlExpoProMang", true},
                   {6098, "tlwhprochang", true},  {6025, "tlsalebill", true},    {6033, "tlcommoshoin", true},
                   {6061, "tlcustomercom", false}, {7003, "qvhproductinfo", false}};
    for (const auto &m : modules)
        QTest::newRow(m.table) << m.module << QString::fromLatin1(m.table) << m.refused;
}

void TestExcelImport::bookingModulesRefused()
{
    QFETCH(int, module);
    QFETCH(QString, table);
    QFETCH(bool, refused);
    // The static runs the registration once, however many data rows call this function.
    static const bool registered = [] {
        registerShippedWindows();
        return true;
    }();
    QVERIFY(registered);
    // An empty text means the module may be imported; otherwise the text is the reason shown to
    // the user.
    QCOMPARE(ExcelImportJob::bookingRefusal(module).isEmpty(), !refused);
    if (!refused)
        return;   // their import is tried throughout this file
    ExcelImportJob j(table, module, 0);
    QVERIFY(ExcelImportRules::loadEntries(module, j.entries));
    QVERIFY(!j.entries.isEmpty());
    j.categoryCode = QStringLiteral("0001");
    j.categoryName = QStringLiteral("导入");
    j.ownerName = session().CurrentUserDbName;
    j.today = QDate(2026, 3, 5);
    // One row with every column filled: amounts and quantities of 100.
    QList<QVariant> titles, values;
    // The values suit the kind of each column, so no cell can be refused while the rows are
    // prepared. If nothing is written, it is because of the module and not because of bad data.
    for (const ImportEntry &e : std::as_const(j.entries)) {
        titles << e.title;
        values << (e.kind == ImportEntry::Date ? QVariant(QDate(2026, 3, 1))
                   : e.kind == ImportEntry::Text ? QVariant(QStringLiteral("导入%1").arg(e.column))
                                                 : QVariant(100));
    }
    j.prepare(sheetOf({titles, values}));
    // Besides the module's own table, these are the tables whose contents are compared before and
    // after, so a booking that went through without a new row would show up too.
    const QStringList booked{QStringLiteral("tlledgermanage"), QStringLiteral("tlsalebill"), QStringLiteral("tlsaleprolit"),
                             QStringLiteral("qvhproductinfo"), QStringLiteral("tlcommomanag"), table};
    // The state is taken right before write(), so a difference afterwards can come from that call
    // alone.
    const QStringList before = dbcheck::snapshot(booked);
    const int rows = number(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    const ExcelImportJob::Result r = j.write();
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM ") + table), rows);
    QCOMPARE(r.outcome, ExcelImportJob::Result::Failed);
    // The refusal must come from write() itself, with the same text as bookingRefusal(): a caller
    // that never asked beforehand is stopped too.
    QCOMPARE(r.error, ExcelImportJob::bookingRefusal(module));
    QVERIFY(r.error.contains(QStringLiteral("不能导入")));
    QCOMPARE(r.imported, 0);
    QCOMPARE(dbcheck::snapshot(booked), before);
}

QTEST_MAIN(TestExcelImport)
#include "tst_excelimport.moc"
