// The list window's filters and layout without windows: combined conditions,
// the saved column layout, quick-view ranges, the person filter, topics and
// the heat analysis, as tables of cases on a small fixture table.
#include <QTest>
#include <QVariantMap>
#include <columnlayoutstore.h>
#include <combinedcondition.h>
#include <heatanalysis.h>
#include <listcolumncatalogue.h>
#include <listquerybuilder.h>
#include <listtopics.h>
#include <personfilter.h>
#include <quickviewranges.h>
#include <sqlquery.h>
#include <shippedwindows.h>
#include <testenv.h>

namespace {
// A row of the conditions grid: column, operator, value, logic.
CombinedRow row(int no, const QString &field, const QString &op, const QString &value, const QString &logic,
                const QString &title = QStringLiteral("标题"))
{
    // The nine cells stand in the order number, opening bracket, title, operator, value, closing
    // bracket, logic, field and a flag, which is also the order in which conditionText() joins
    // them with commas. The flag is "-1" for a field starting with a lower-case d, as in dDate,
    // and "0" otherwise.
    CombinedRow r;
    r.cells = {QString::number(no), QStringLiteral("("), title, op, value, QStringLiteral(")"), logic, field,
               field.startsWith(QLatin1Char('d')) ? QStringLiteral("-1") : QStringLiteral("0")};
    return r;
}

// The keys of the rows of a table (tflt unless named, "NOT INDEXED" may
// follow its name) that a condition (with its values) finds.
QList<int> found(const QString &where, const QVariantMap &params, const QString &table = QStringLiteral("tflt"))
{
    // An empty condition becomes 1=1, so a filter that adds nothing finds the whole table. The
    // order by key lets callers compare the result with a plain list such as {1, 2, 3}. The table
    // name goes in as text, which is why "NOT INDEXED" may follow it.
    SqlQuery q(QStringLiteral("SELECT iID FROM ") + table + QStringLiteral(" WHERE ")
                  + (where.isEmpty() ? QStringLiteral("1=1") : where) + QStringLiteral(" ORDER BY iID"));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    QList<int> out;
    // No expected list holds -1, so a statement the database refuses cannot pass for a condition
    // that finds no rows.
    if (!q.open())
        return {-1};
    while (q.next())
        out << q.integer(QStringLiteral("iID"));
    return out;
}

// How the database reads the keys of a table's rows for a condition.
QString plan(const QString &table, const QString &where, const QVariantMap &params)
{
    // SQLite answers this statement with a description of its access path, one row per step,
    // instead of the keys. The condition and its bindings are the same as in found(), so the plan
    // belongs to the text that was tested there.
    SqlQuery q(QStringLiteral("EXPLAIN QUERY PLAN SELECT iID FROM ") + table + QStringLiteral(" WHERE ") + where);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    QStringList out;
    // This word holds no "COVERING INDEX", so a refused statement fails the caller's check and
    // shows up in its message.
    if (!q.open())
        return QStringLiteral("failed");
    while (q.next())
        out << q.value(QStringLiteral("detail")).toString();
    return out.join(QLatin1Char('\n'));
}

// Writes a whole conditions grid as one short string for the data tables. A value in such a string
// can hold neither ";" nor "|", because both are separators here; tests that need other cells set
// them on the rows afterwards, as brackets() does.
QList<CombinedRow> parseRows(const QString &spec)
{
    // "field|op|value|logic;..." with row numbers in order.
    QList<CombinedRow> rows;
    // Rows count from 1, and the refusal messages name them by this number.
    int no = 1;
    for (const QString &r : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty parts are kept here, so "sName|右模糊||结束" gives an empty value and still finds 结束 in
        // fourth place.
        const QStringList c = r.split(QLatin1Char('|'));
        rows << row(no++, c.value(0), c.value(1), c.value(2), c.value(3));
    }
    return rows;
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// of its _data slot. The table tflt is filled once and afterwards only read, so its rows serve
// many tests; changing one of them shifts expected keys in several tables of cases. The column
// catalogue and the customers table are written by tests, which therefore load or refill them
// first.
class TestListFilters : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    // Runs once before the tests. The program has to be started first, because the statements
    // below need its open database; a failed QVERIFY here keeps the tests from running at all.
    void initTestCase()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        // Owners, views and sums are what the feature folders declare.
        registerShippedRoutes();
        QVERIFY(SqlQuery::run(QStringLiteral(
            "CREATE TABLE tflt (iID INTEGER PRIMARY KEY, sName TEXT, iCount INTEGER, fMoney REAL, dDate TEXT, "
            "sStage TEXT, sResponPeople TEXT, sWritePeople TEXT, sEmSale TEXT, dReserve2 TEXT, sFilter TEXT)")));
        // The rows sit on the edges the tests probe. Rows 1 and 2 are the first and last second of
        // 2024-03-05, and row 3 is the midnight after it. "50%" and "50x" differ only where a
        // wildcard would hide it, rows 5 and 6 have a missing and an empty stage, and "adminx"
        // contains "admin" without being that person.
        const QStringList rows = {
            "1,'abc',5,0,'2024-03-05 00:00:00','跟单','admin','', 'admin','2024-02-01 00:00:00','a'",
            "2,'xabcx',10,12.5,'2024-03-05 23:59:59','成交','张明,admin','','张明','2024-03-04 00:00:00','a'",
            "3,'abcd',0,-3,'2024-03-06 00:00:00','50%','adminx','admin','adminx',NULL,'b'",
            "4,'O''Brien',7,99,'2024-03-04 12:00:00','50x','王芳,张明','admin,王芳','王芳','2024-03-06 00:00:00','a'",
            "5,'a b',7,1,'2023-12-31 00:00:00',NULL,'王芳','','','2024-01-01 00:00:00','b'",
            "6,'ab_c',1,2,'2024-01-01 00:00:00','','张明','张明','','2024-03-01 00:00:00','a'"};
        for (const QString &r : rows)
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tflt VALUES (") + r + QLatin1Char(')')));
        // With this index sStage is the indexed case in topicValues(), while sEmSale has none.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tflt_stage ON tflt (sStage)")));
    }
    void cleanupTestCase() { delete env; }

    void operatorsByTypeLetter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("ops");
        const QStringList text = {"全等于", "全模糊", "右模糊", "左模糊"};
        const QStringList value = {"等于", "大于", "小于", "大于等于", "小于等于", "不等于"};
        QTest::newRow("text") << "sName" << text;
        // The type letter counts in either case, so SNAME gets the same text operators as sName.
        QTest::newRow("upper-case letter") << "SNAME" << text;
        QTest::newRow("integer") << "iCount" << value;
        QTest::newRow("money") << "fMoney" << value;
        QTest::newRow("date") << "dDate" << value;
        // A letter that is no known type has no operators; conditionBuilding() shows that a row
        // with such a field adds nothing to the condition.
        QTest::newRow("unknown letter") << "xValue" << QStringList();
    }
    void operatorsByTypeLetter()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, ops);
        QCOMPARE(CombinedCondition::operatorsFor(field), ops);
    }

    // Each operator by type, brackets and logic: the text built, its bound
    // values and the rows it finds.
    void conditionBuilding_data()
    {
        // The column names given here must match the QFETCH names of the test. "rows" is in the
        // form that parseRows() reads, and "sql" is compared to the last blank, including the
        // three blanks that follow the last row.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("全等于 is the whole value") << "sName|全等于|abc|结束"
            << "((sName = :qvMulti1v COLLATE NOCASE)   )" << QList<int>{1};
        QTest::newRow("全等于 ignores case as LIKE does") << "sName|全等于|ABC|结束"
            << "((sName = :qvMulti1v COLLATE NOCASE)   )" << QList<int>{1};
        // The underscore matches any one character under LIKE, while "=" would take it literally,
        // so a value holding a wildcard is not turned into the NOCASE comparison.
        QTest::newRow("全等于 with a wildcard stays LIKE") << "sName|全等于|ab_c|结束"
            << "((sName LIKE :qvMulti1v)   )" << QList<int>{6};
        // The three LIKE operators build the same text and differ in the bound value: containing
        // abc finds rows 1, 2 and 3, beginning with it loses "xabcx", and ending with it also
        // loses "abcd".
        QTest::newRow("全模糊") << "sName|全模糊|abc|结束" << "((sName LIKE :qvMulti1v)   )" << QList<int>{1, 2, 3};
        QTest::newRow("右模糊") << "sName|右模糊|abc|结束" << "((sName LIKE :qvMulti1v)   )" << QList<int>{1, 3};
        QTest::newRow("左模糊") << "sName|左模糊|abc|结束" << "((sName LIKE :qvMulti1v)   )" << QList<int>{1};
        QTest::newRow("apostrophe stays a value") << "sName|全等于|O'Brien|结束"
                                                  << "((sName = :qvMulti1v COLLATE NOCASE)   )" << QList<int>{4};
        QTest::newRow("value with a blank") << "sName|全等于|a b|结束" << "((sName = :qvMulti1v COLLATE NOCASE)   )"
                                            << QList<int>{5};
        QTest::newRow("等于 integer") << "iCount|等于|7|结束" << "((iCount = :qvMulti1v)   )" << QList<int>{4, 5};
        QTest::newRow("大于 integer") << "iCount|大于|5|结束" << "((iCount > :qvMulti1v)   )" << QList<int>{2, 4, 5};
        QTest::newRow("小于 money") << "fMoney|小于|1|结束" << "((fMoney < :qvMulti1v)   )" << QList<int>{1, 3};
        QTest::newRow("大于等于 money, decimals") << "fMoney|大于等于|12.5|结束" << "((fMoney >= :qvMulti1v)   )"
                                                  << QList<int>{2, 4};
        QTest::newRow("小于等于 integer") << "iCount|小于等于|1|结束" << "((iCount <= :qvMulti1v)   )" << QList<int>{3, 6};
        QTest::newRow("不等于 money") << "fMoney|不等于|0|结束" << "((fMoney <> :qvMulti1v)   )" << QList<int>{2, 3, 4, 5, 6};
        // A value of blanks counts as 0 and is not refused. Rows 1 (0) and 3 (-3) stay out, and
        // the other four have more than 0.
        QTest::newRow("empty number is 0") << "fMoney|大于|  |结束" << "((fMoney > :qvMulti1v)   )" << QList<int>{2, 4, 5, 6};
        // The day is a half-open range from its midnight to the next. Row 2 at 23:59:59 is in and
        // row 3 at 2024-03-06 00:00:00 is out, which a plain "=" on the stored date and time would
        // not give.
        QTest::newRow("date 等于 is the whole day") << "dDate|等于|2024-03-05|结束"
            << "((dDate >= :qvMulti1v AND dDate < :qvMulti1ve)   )" << QList<int>{1, 2};
        // The end of the range crosses into the next year: it is 2024-01-01, so row 6, dated
        // exactly then, stays out.
        QTest::newRow("date 等于 at a year end") << "dDate|等于|2023-12-31|结束"
            << "((dDate >= :qvMulti1v AND dDate < :qvMulti1ve)   )" << QList<int>{5};
        // Unlike 等于, this compares with the day's midnight, so row 2, later on the same day, is
        // found and row 1 is not. The dates are text, and a bound "2024-03-05" without a time
        // would sort before "2024-03-05 00:00:00" and let row 1 in.
        QTest::newRow("date 大于") << "dDate|大于|2024-03-05|结束" << "((dDate > :qvMulti1v)   )" << QList<int>{2, 3};
        QTest::newRow("date 小于") << "dDate|小于|2024-01-01|结束" << "((dDate < :qvMulti1v)   )" << QList<int>{5};
        // The bound names carry the row's number, and the end of a day range adds an "e", so
        // several rows can bind their values side by side.
        QTest::newRow("two rows with AND") << "sName|全模糊|abc|并且;dDate|等于|2024-03-05|结束"
            << "((sName LIKE :qvMulti1v) AND (dDate >= :qvMulti2v AND dDate < :qvMulti2ve)   )" << QList<int>{1, 2};
        // Row 3 comes in through iCount = 0 alone. Of rows 4 and 5, which have iCount 7, only row
        // 4 has more than 50. Reading the OR first would lose row 3, as brackets() shows.
        QTest::newRow("AND binds before OR") << "iCount|等于|0|或者;iCount|等于|7|并且;fMoney|大于|50|结束"
            << "((iCount = :qvMulti1v) OR (iCount = :qvMulti2v) AND (fMoney > :qvMulti3v)   )" << QList<int>{3, 4};
        // The condition is empty, and found() then lists all six rows.
        QTest::newRow("row of an unknown type adds nothing") << "xValue|等于|1|结束" << "" << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void conditionBuilding()
    {
        QFETCH(QString, rows);
        QFETCH(QString, sql);
        QFETCH(QList<int>, keys);
        // Built without a set of allowed columns; refusedRows() covers the call that passes one.
        const CombinedCondition::Built b = CombinedCondition::build(parseRows(rows));
        QVERIFY2(b.ok(), qPrintable(b.error));
        QCOMPARE(b.sql, sql);
        QVERIFY(!b.sql.contains(QLatin1Char('\'')));   // every value bound
        // Comparing the text alone would not show that the bound values fit it, so the condition
        // is also run against the fixture.
        QCOMPARE(found(b.sql, b.params), keys);
    }

    void brackets()
    {
        // The rows' own brackets stand as the grid holds them.
        QList<CombinedRow> rows = parseRows(QStringLiteral("iCount|等于|0|或者;iCount|等于|7|并且;fMoney|大于|50|结束"));
        // The grid then reads ((iCount = 0) OR (iCount = 7)) AND fMoney > 50. The first part finds
        // rows 3, 4 and 5 with -3, 99 and 1, so only row 4 is left, where the same rows without
        // extra brackets find 3 and 4.
        rows[0].set(CombinedRow::Open, QStringLiteral("(("));
        rows[1].set(CombinedRow::Close, QStringLiteral("))"));
        const CombinedCondition::Built b = CombinedCondition::build(rows);
        QCOMPARE(b.sql, QStringLiteral("(((iCount = :qvMulti1v) OR (iCount = :qvMulti2v)) AND (fMoney > :qvMulti3v)   )"));
        QCOMPARE(found(b.sql, b.params), (QList<int>{4}));
    }

    // On the customers: a name's beginning finds through the name index the
    // same rows as a plain reading of the table (LIKE ignores the case of
    // ASCII letters only; "%" and "_" typed in the value are wildcards, as
    // the operator has always taken them), and the salesman and the entry
    // date are tested in an index, without reading the customers' rows.
    void combinedConditionOnTheCustomers_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QList<int>>("keys");
        // Rows 1, 2, 3 and 16 begin with 上海. The salesman drops 2 and 16, and the date drops 3.
        QTest::newRow("name, salesman and date") << "sName|右模糊|上海|并且;sResponPeople|全等于|张明|并且;dDate|大于等于|2024-01-01|结束"
                                                 << QList<int>{1};
        QTest::newRow("salesman ignores ASCII case") << "sName|右模糊|上海|并且;sResponPeople|全等于|zhang|结束" << QList<int>{16};
        QTest::newRow("name and an earlier date") << "sName|右模糊|上海|并且;dDate|小于|2024-01-01|结束" << QList<int>{3};
        QTest::newRow("ASCII letters of either case") << "sName|右模糊|aB|结束" << QList<int>{5, 6, 7};
        // Row 8, "a%z", joins the three rows of the case above, because the underscore takes its
        // percent sign as it would any other character.
        QTest::newRow("typed _ is any one character") << "sName|右模糊|a_|结束" << QList<int>{5, 6, 7, 8};
        // The typed percent sign lets "50x" in beside "50%折扣"; taken literally it would find row 9
        // alone.
        QTest::newRow("typed % is any run") << "sName|右模糊|50%|并且;sResponPeople|全等于|张明|结束" << QList<int>{9, 10};
        // SQLite's LIKE folds only ASCII letters, so "Äpfel" in row 14 is not found. An index
        // range that folded more would disagree with the plain reading.
        QTest::newRow("other letters keep their case") << "sName|右模糊|ä|结束" << QList<int>{15};
        // No code point follows U+10FFFF, so an upper bound made by raising the last character of
        // the value does not exist here. Row 13 must still be found.
        QTest::newRow("the last code point") << QStringLiteral("sName|右模糊|%1|结束").arg(QString::fromUcs4(U"\U0010FFFF"))
                                             << QList<int>{13};
        // An empty beginning matches the empty name of row 11 but not row 12, whose name is NULL,
        // since LIKE on NULL is never true.
        QTest::newRow("empty value: every name") << "sName|右模糊||结束" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16};
    }
    void combinedConditionOnTheCustomers()
    {
        QFETCH(QString, rows);
        QFETCH(QList<int>, keys);
        // The test runs once per row of data and inserts the same keys each time, so the table has
        // to be emptied first.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom")));
        const QString last = QString::fromUcs4(U"\U0010FFFF末");
        const QStringList customers = {
            "1,'上海恒信有限公司','张明','2024-03-05 00:00:00'", "2,'上海华通','王芳','2024-03-05 00:00:00'",
            "3,'上海东方','张明','2023-01-01 00:00:00'", "4,'北京上海','张明','2024-03-06 00:00:00'",
            "5,'ABC公司','张明','2024-03-06 00:00:00'", "6,'abc','admin','2024-03-06 00:00:00'",
            "7,'Ab_x','张明','2024-01-01 00:00:00'", "8,'a%z','张明','2024-01-01 00:00:00'",
            "9,'50%折扣','张明','2024-01-01 00:00:00'", "10,'50x','张明','2024-01-01 00:00:00'",
            "11,'','张明','2024-01-01 00:00:00'", "12,NULL,'张明','2024-01-01 00:00:00'",
            "13,'" + last + "','张明','2024-01-01 00:00:00'", "14,'Äpfel','张明','2024-01-01 00:00:00'",
            "15,'äpfel','张明','2024-01-01 00:00:00'", "16,'上海','Zhang','2024-02-01 00:00:00'"};
        for (const QString &c : customers)
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sResponPeople, dDate) VALUES (")
                                     + c + QLatin1Char(')')));
        const CombinedCondition::Built b = CombinedCondition::build(parseRows(rows));
        QVERIFY2(b.ok(), qPrintable(b.error));
        // NOT INDEXED keeps SQLite from using the table's indexes, which gives the plain reading.
        // The next check runs the same condition with the database free to choose, and both must
        // find the same keys.
        QCOMPARE(found(b.sql, b.params, QStringLiteral("tlcustomercom NOT INDEXED")), keys);
        QCOMPARE(found(b.sql, b.params, QStringLiteral("tlcustomercom")), keys);
        // Read from an index alone, whichever the database starts with
        // (without statistics, as a new file, and with them).
        const QString how = plan(QStringLiteral("tlcustomercom"), b.sql, b.params);
        QVERIFY2(how.contains(QStringLiteral("COVERING INDEX")), qPrintable(how));
        // ANALYZE fills sqlite_stat1, which the planner consults, so the second plan may start
        // from another index than the first.
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE tlcustomercom")));
        const QString analyzed = plan(QStringLiteral("tlcustomercom"), b.sql, b.params);
        // The statistics go before the second plan is checked, because a failing QVERIFY2 leaves
        // the function at once and would keep them for later rows and tests.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM sqlite_stat1")));
        // Deleting the rows does not change what the open connection has already loaded; this
        // statement makes SQLite read the statistics again.
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE sqlite_schema")));
        QVERIFY2(analyzed.contains(QStringLiteral("COVERING INDEX")), qPrintable(analyzed));
    }

    void refusedRows_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("error");
        QTest::newRow("text in a number column") << "fMoney|大于|12a|结束" << "第[1]行的[内容]不是数字：12a";
        // Row 1 is valid, yet the whole condition is refused, and the message names row 2.
        // February 30 has the form of a date but is no day of the calendar.
        QTest::newRow("not a date") << "sName|全等于|x|并且;dDate|等于|2024-02-30|结束" << "第[2]行的[内容]不是日期：2024-02-30";
        QTest::newRow("text operator on a number") << "iCount|全模糊|1|结束" << "第[1]行的[符号]无效";
        QTest::newRow("a column the list hides") << "fCost|大于|1|结束" << "第[1]行的[条件]不能用于查询：fCost";
        // A column name cannot be bound like a value, so it has to be one of the allowed names
        // before it reaches the text.
        QTest::newRow("not a column name") << "sName)--|全等于|1|结束" << "第[1]行的[条件]不能用于查询：sName)--";
    }
    void refusedRows()
    {
        QFETCH(QString, rows);
        QFETCH(QString, error);
        // The allowed names are in lower case while the rows say sName or dDate; row 1 of the "not
        // a date" case passes, so the comparison does not depend on case.
        const QSet<QString> allowed = {QStringLiteral("sname"), QStringLiteral("ddate"), QStringLiteral("fmoney"),
                                       QStringLiteral("icount")};
        const CombinedCondition::Built b = CombinedCondition::build(parseRows(rows), allowed);
        QCOMPARE(b.error, error);
        // A refusal leaves neither text nor values, so half a condition cannot be run by mistake.
        QVERIFY(b.sql.isEmpty());
        QVERIFY(b.params.isEmpty());
    }

    // The saved text restores the same cells, whatever a value holds.
    void restore_data()
    {
        // These values hold characters that matter to the saved text: the comma separates its
        // cells, so a value with one must not split into two cells when read back.
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "abc";
        QTest::newRow("blank inside") << "上海 恒信";
        QTest::newRow("leading and trailing blanks") << " ab ";
        QTest::newRow("comma") << "a,b";
        QTest::newRow("double quote") << "5\" 管";
        QTest::newRow("empty") << "";
    }
    void restore()
    {
        // The second row is plain on purpose: if the first row's value or its title with a blank
        // came back as more or fewer cells, the second row would shift and differ too.
        QFETCH(QString, value);
        const QList<CombinedRow> rows = {row(1, QStringLiteral("sName"), QStringLiteral("全模糊"), value, QStringLiteral("并且"), QStringLiteral("单位 名称")),
                                         row(2, QStringLiteral("dDate"), QStringLiteral("等于"), QStringLiteral("2024-03-05"), QStringLiteral("结束"))};
        const QString text = CombinedCondition::conditionText(rows);
        const QList<CombinedRow> back = CombinedCondition::restore(text);
        // The size is checked first because at() must not be called beyond the end of the list; a
        // failing QCOMPARE returns before that.
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(0).cells, rows.at(0).cells);
        QCOMPARE(back.at(1).cells, rows.at(1).cells);
    }
    void restoreKeepsTheOldFormat()
    {
        // Texts without such characters read and write as nine cells joined
        // by commas; an incomplete last group is dropped.
        const QString text = QStringLiteral("1,(,单位名称,全模糊,abc,),结束,sName,0");
        QCOMPARE(CombinedCondition::conditionText(CombinedCondition::restore(text)), text);
        // The added group has three cells of nine, so only the complete first row comes back.
        QCOMPARE(CombinedCondition::restore(text + QStringLiteral(",2,(,x")).size(), 1);
        QVERIFY(CombinedCondition::restore(QStringLiteral("no commas")).isEmpty());
    }

    // Order, visibility and width written to the column catalogue read back
    // as the list shows them.
    void columnLayoutRoundTrip()
    {
        QList<ListColumn> before;
        QVERIFY(ListColumnCatalogue::load(6061, QString(), 1012, before));
        // The entries at positions 0 to 2 are changed below, so the catalogue must have at least
        // that many columns.
        QVERIFY(before.size() > 5);
        QList<ColumnLayoutStore::Entry> entries;
        for (const ListColumn &c : before)
            entries << ColumnLayoutStore::Entry{c.iID, c.shown, c.iwidth};
        // The position in the list is what the Order pass saves. After the swap, entry 2 is the
        // column that used to be first, and it is the one that later gets the width 333.
        std::swap(entries[0], entries[2]);   // moved
        entries[1].shown = false;            // hidden
        entries[2].shown = true;
        entries[2].width = 333;
        entries[1].width = 444;              // hidden: its width is not saved
        // Order, visibility and width are saved by separate calls on the same entries, and each
        // has to report success before the catalogue is read again.
        for (auto kind : {ColumnLayoutStore::Order, ColumnLayoutStore::Visibility, ColumnLayoutStore::Width})
            QCOMPARE(ColumnLayoutStore::save(entries, kind), ColumnLayoutStore::Saved);
        QList<ListColumn> after;
        QVERIFY(ListColumnCatalogue::load(6061, QString(), 1012, after));
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).iID, entries.at(i).id);
            // The saved numbers run from 0 without a gap, and hidden columns are counted too,
            // since loading returns them along with the shown ones.
            QCOMPARE(after.at(i).iNo, i);
            QCOMPARE(after.at(i).shown, entries.at(i).shown);
        }
        QCOMPARE(after.at(2).iwidth, 333);
        // Entry 1 was not moved, so the same index names the same column before and after, and its
        // width is still the old one and not 444.
        QCOMPARE(after.at(1).iwidth, before.at(1).iwidth);
    }
    void columnLayoutRefusals()
    {
        // Loaded afresh, because the round trip test has already changed this catalogue; what
        // counts is that the refusals leave it as it is now.
        QList<ListColumn> before;
        QVERIFY(ListColumnCatalogue::load(6061, QString(), 1012, before));
        QList<ColumnLayoutStore::Entry> entries;
        for (const ListColumn &c : before)
            entries << ColumnLayoutStore::Entry{c.iID, false, c.iwidth};
        // Hiding every column is refused and writes nothing.
        QCOMPARE(ColumnLayoutStore::save(entries, ColumnLayoutStore::Visibility), ColumnLayoutStore::NothingShown);
        // A row gone from the catalogue fails the pass; the rows before it
        // keep what they had.
        for (auto &e : entries)
            e.shown = true;
        // The reversed order makes a write visible, since a list saved in its old order would look
        // untouched. The unknown key is second, so one valid entry precedes it, and the comparison
        // below shows that this entry's change was not kept.
        std::reverse(entries.begin(), entries.end());
        entries.insert(1, ColumnLayoutStore::Entry{987654321, true, 10});
        QCOMPARE(ColumnLayoutStore::save(entries, ColumnLayoutStore::Order), ColumnLayoutStore::Failed);
        QList<ListColumn> after;
        QVERIFY(ListColumnCatalogue::load(6061, QString(), 1012, after));
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).iID, before.at(i).iID);
            QCOMPARE(after.at(i).shown, before.at(i).shown);
        }
    }

    // The ranges of the range buttons and quick views at month and year ends.
    void quickViewRanges_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("weekFrom");
        QTest::addColumn<QDate>("weekTo");
        QTest::addColumn<QDate>("monthTo");
        QTest::addColumn<QStringList>("texts");
        // A week runs from Monday to Sunday. 2024-02-29 is a Thursday, so its week goes from
        // February 26 to March 3, and the text gives the day numbers alone: 26至03日.
        QTest::newRow("leap February's last day") << QDate(2024, 2, 29) << QDate(2024, 2, 26) << QDate(2024, 3, 3)
            << QDate(2024, 2, 29) << QStringList{"今天 02月29日", "本周 26至03日", "本月 24年02月"};
        QTest::newRow("February of a common year") << QDate(2023, 2, 1) << QDate(2023, 1, 30) << QDate(2023, 2, 5)
            << QDate(2023, 2, 28) << QStringList{"今天 02月01日", "本周 30至05日", "本月 23年02月"};
        QTest::newRow("year end on a Tuesday") << QDate(2024, 12, 31) << QDate(2024, 12, 30) << QDate(2025, 1, 5)
            << QDate(2024, 12, 31) << QStringList{"今天 12月31日", "本周 30至05日", "本月 24年12月"};
        // A Sunday closes its week, so January 1 belongs to the week that began on December 26 of
        // the year before, while its month is the new January.
        QTest::newRow("new year's day on a Sunday") << QDate(2023, 1, 1) << QDate(2022, 12, 26) << QDate(2023, 1, 1)
            << QDate(2023, 1, 31) << QStringList{"今天 01月01日", "本周 26至01日", "本月 23年01月"};
        QTest::newRow("a Monday mid-month") << QDate(2024, 4, 15) << QDate(2024, 4, 15) << QDate(2024, 4, 21)
            << QDate(2024, 4, 30) << QStringList{"今天 04月15日", "本周 15至21日", "本月 24年04月"};
    }
    void quickViewRanges()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, weekFrom);
        QFETCH(QDate, weekTo);
        QFETCH(QDate, monthTo);
        QFETCH(QStringList, texts);
        const auto today = QuickViewRanges::range(QuickViewRanges::Today, day);
        QCOMPARE(today.from, day);
        QCOMPARE(today.to, day);
        const auto week = QuickViewRanges::range(QuickViewRanges::Week, day);
        QCOMPARE(week.from, weekFrom);
        QCOMPARE(week.to, weekTo);
        const auto month = QuickViewRanges::range(QuickViewRanges::Month, day);
        QCOMPARE(month.from, QDate(day.year(), day.month(), 1));
        QCOMPARE(month.to, monthTo);
        // The loop turns 0, 1 and 2 into spans, so the texts must be listed in the order today,
        // week, month, and the enumeration must keep those values.
        for (int s = 0; s < 3; ++s)
            QCOMPARE(QuickViewRanges::spanText(QuickViewRanges::Span(s), day), texts.at(s));
    }

    void quickViewNodes_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("nodes");   // text:code, children indented by ">"
        const QDate d(2024, 3, 1);
        // The node of a span has a negative code and groups three children; their codes share its
        // hundreds, as -300 does with 300, 310 and 320.
        QTest::newRow("customers") << 6061 << QStringList{"今天 03月01日:-200", ">新增客户:200", ">需联系客户:210", ">已经联系客户:220",
                                                          "本周 26至03日:-300", ">新增客户:300", ">需联系客户:310", ">已经联系客户:320",
                                                          "本月 24年03月:-400", ">新增客户:400", ">需联系客户:410", ">已经联系客户:420"};
        QTest::newRow("my suppliers") << 6106 << QStringList{"今天 03月01日:-200", ">新增供应商:200", ">需联系供应商:210", ">已经联系供应商:220",
                                                             "本周 26至03日:-300", ">新增供应商:300", ">需联系供应商:310", ">已经联系供应商:320",
                                                             "本月 24年03月:-400", ">新增供应商:400", ">需联系供应商:410", ">已经联系供应商:420"};
        // With a single view per span there is no group: the top node itself has the positive code
        // and no children.
        QTest::newRow("sales bills") << 6025 << QStringList{"今天 03月01日 新销售单:200", "本周 26至03日 新销售单:300", "本月 24年03月 新销售单:400"};
        QTest::newRow("any other module") << 6075 << QStringList{"今天 03月01日 新记录:200", "本周 26至03日 新记录:300", "本月 24年03月 新记录:400"};
        QTest::newRow("accounts have none") << 6028 << QStringList();
    }
    void quickViewNodes()
    {
        QFETCH(int, module);
        QFETCH(QStringList, nodes);
        QStringList got;
        // Flattens the tree with each node followed by its children, so one list comparison checks
        // texts, codes, order and nesting together.
        for (const auto &n : QuickViewRanges::nodes(module, QDate(2024, 3, 1))) {
            got << n.text + QLatin1Char(':') + QString::number(n.code);
            for (const auto &c : n.children)
                got << QLatin1Char('>') + c.text + QLatin1Char(':') + QString::number(c.code);
        }
        QCOMPARE(got, nodes);
    }

    void quickViewActions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        // The hundreds of a code choose the span and the tens the date field: 310 is this week (1)
        // on DRESERVE1 and 420 is this month (2) on DRESERVE2. Negative codes and 230, whose tens
        // name no field, do not run.
        QTest::newRow("group node") << -300 << false << 0 << "" << "";
        QTest::newRow("new today") << 200 << true << 0 << "DDATE" << "";
        QTest::newRow("to contact this week") << 310 << true << 1 << "DRESERVE1" << "本周需联系";
        QTest::newRow("contacted this month") << 420 << true << 2 << "DRESERVE2" << "本月已联系";
        QTest::newRow("contacted today") << 220 << true << 0 << "DRESERVE2" << "今日已联系";
        QTest::newRow("unknown") << 230 << false << 0 << "" << "";
    }
    void quickViewActions()
    {
        QFETCH(int, code);
        QFETCH(bool, runs);
        QFETCH(int, span);
        QFETCH(QString, field);
        QFETCH(QString, label);
        const auto a = QuickViewRanges::action(code);
        QCOMPARE(a.runs, runs);
        // An action that does not run has no span, field or label to compare; the values in those
        // rows of data merely fill the columns.
        if (!runs)
            return;
        QCOMPARE(int(a.span), span);
        QCOMPARE(a.dateField, field);
        QCOMPARE(a.label, label);
    }

    // The person filter per module: whose records it finds, always within
    // the module's own condition.
    void personFilter_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("withinModule");   // with the module condition sFilter='a'
        // Both sResponPeople and sWritePeople count. Row 3 has "adminx" in the first and is found
        // through "admin" in the second, and row 4 through the list "admin,王芳". The module
        // condition then drops row 3, whose sFilter is b.
        QTest::newRow("customers: whole list or one element") << 6061 << "admin" << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 4};
        QTest::newRow("customers: a name inside another is no match") << 6061 << "张" << QList<int>{} << QList<int>{};
        // The name is found as first element (row 2), last element (row 4) and whole value (row
        // 6).
        QTest::newRow("suppliers: last element") << 7002 << "张明" << QList<int>{2, 4, 6} << QList<int>{2, 4, 6};
        // Here sEmSale decides by itself: row 2 has admin in sResponPeople but 张明 in sEmSale and
        // is not found, and "adminx" in row 3 is no match.
        QTest::newRow("sales bills: salesman alone") << 6025 << "admin" << QList<int>{1} << QList<int>{1};
        QTest::newRow("quotes") << 6017 << "王芳" << QList<int>{4} << QList<int>{4};
        QTest::newRow("a module without one: everything") << 6075 << "admin" << QList<int>{1, 2, 3, 4, 5, 6}
                                                         << QList<int>{1, 2, 4, 6};
    }
    void personFilter()
    {
        QFETCH(int, module);
        QFETCH(QString, name);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, withinModule);
        PersonFilter none;
        none.setPerson(module, name);
        QCOMPARE(found(none.condition(), none.params()), keys);
        PersonFilter within;
        within.setModuleCondition(QStringLiteral("sFilter=:mod"), {{QStringLiteral("mod"), QStringLiteral("a")}});
        within.setPerson(module, name);
        QCOMPARE(found(within.condition(), within.params()), withinModule);
        QVERIFY(!within.condition().contains(name) || name.isEmpty());   // bound, not spliced
        // An empty name takes the person filter away and leaves the module's condition exactly as
        // it was set.
        within.setPerson(module, QString());
        QCOMPARE(within.condition(), QStringLiteral("sFilter=:mod"));
    }
    void personFilterStandsBesideAPersonalView()
    {
        // The person's values have their own names, so a personal view's
        // owner test and the person filter can be bound together.
        QVariantMap params;
        // The call returns the owner test and puts its values into params, which must therefore be
        // filled before setModuleCondition() receives them.
        const QString view = ListQueryBuilder::personalViewCondition(6104, QStringLiteral("张明"), params);
        PersonFilter p;
        p.setModuleCondition(view, params);
        p.setPerson(6061, QStringLiteral("admin"));
        // The person filter alone finds rows 1 to 4, and the view of 张明 leaves 2 and 4 of them.
        // With a shared name, one person's value would replace the other's in the map.
        QCOMPARE(found(p.condition(), p.params()), (QList<int>{2, 4}));
    }

    void topicValues_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        // Row 5 has no stage and row 6 an empty one; both appear as a single empty topic.
        QTest::newRow("indexed column, empty and missing once") << "sStage" << QStringList{"", "50%", "50x", "成交", "跟单"};
        QTest::newRow("column without an index") << "sEmSale" << QStringList{"", "admin", "adminx", "张明", "王芳"};
    }
    void topicValues()
    {
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        QStringList got;
        QVERIFY(ListTopics::load(QStringLiteral("tflt"), column, got));
        // The values are sorted here, so the test does not depend on the order in which load()
        // gives them.
        QStringList sorted = got;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, values);
        // Text that is no column name is refused with false.
        QVERIFY(!ListTopics::load(QStringLiteral("tflt"), QStringLiteral("sStage;--"), got));
    }
    void topicValueMatchesLiterally()
    {
        // "50%" lists the row holding "50%", not "50x".
        ListQueryInput in;
        in.table = QStringLiteral("tflt");
        in.orderBy = QStringLiteral("iID");
        in.condition = {QStringLiteral("sStage"), ListCondition::Exact, QStringLiteral("50%")};
        const BuiltQuery w = ListQueryBuilder(in).whereClause();
        // found() writes its own WHERE, so the part up to the first one is cut off; section()
        // keeps any later " WHERE " in the text.
        QCOMPARE(found(w.sql.section(QStringLiteral(" WHERE "), 1), w.params), (QList<int>{3}));
    }

    void heatRanges_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QDate>("start");
        // An empty field means five days: from March 3 of a leap year back to February 27.
        QTest::newRow("default five days") << QDate(2024, 3, 3) << "" << QDate(2024, 2, 27);
        QTest::newRow("across a leap day") << QDate(2024, 3, 1) << "30" << QDate(2024, 1, 31);
        QTest::newRow("across a year end") << QDate(2025, 1, 10) << "100" << QDate(2024, 10, 2);
        QTest::newRow("zero days") << QDate(2024, 3, 3) << "0" << QDate(2024, 3, 3);
    }
    void heatRanges()
    {
        QFETCH(QDate, today);
        QFETCH(QString, days);
        QFETCH(QDate, start);
        // Starting from -1 shows that parseDayCount() really sets the number, also in the row
        // where the result is 0.
        int n = -1;
        QVERIFY(HeatAnalysis::parseDayCount(days, n));
        QCOMPARE(HeatAnalysis::startDate(today, n), start);
        // dayCount() undoes startDate(): from 2025-01-10, 100 days back is 2024-10-02, and the two
        // dates give 100 again.
        QCOMPARE(HeatAnalysis::dayCount(today, start), n);
    }
    void heatRefusesWhatIsNoDayCount()
    {
        int n = 7;
        for (const char *t : {"abc", "1.5", "-3"})
            QVERIFY(!HeatAnalysis::parseDayCount(QString::fromLatin1(t), n));
        // A refused text leaves the caller's number as it was.
        QCOMPARE(n, 7);
        QVERIFY(HeatAnalysis::offered(6061) && HeatAnalysis::offered(6105));
        QVERIFY(!HeatAnalysis::offered(7002) && !HeatAnalysis::offered(6106));
        QCOMPARE(HeatAnalysis::info(QStringLiteral("客户单位"), QStringLiteral("30"), QStringLiteral("普通客户"), true),
                 QStringLiteral("客户单位热度分析：已经30天没有[商务联系]的普通客户"));
    }
    // Partners without a contact since the start date: by the last contact
    // date, or by business contacts on record.
    void heatCondition_data()
    {
        QTest::addColumn<bool>("since");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QList<int>>("keys");
        // This mode reads dReserve2. Row 6, at midnight of the start date itself, still counts as
        // without contact, row 3 has no date at all, and rows 2 and 4 are later.
        QTest::newRow("last contact on or before the date, or never") << true << QDate(2024, 3, 1) << QList<int>{1, 3, 5, 6};
        QTest::newRow("no business contact since the date") << false << QDate(2024, 3, 1) << QList<int>{1, 3, 5, 6};
        // Partner 2 had a contact on March 4. That is after March 1, which keeps it out in the
        // case above, but before March 5, which brings it in here; partner 4, on March 6, stays
        // out in both.
        QTest::newRow("a later date takes more in") << false << QDate(2024, 3, 5) << QList<int>{1, 2, 3, 5, 6};
    }
    void heatCondition()
    {
        QFETCH(bool, since);
        QFETCH(QDate, start);
        QFETCH(QList<int>, keys);
        // The table may exist already, and it is emptied so that only the three contacts below
        // decide: partner 2 on March 4, partner 4 on March 6 and partner 1 on February 1.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE IF NOT EXISTS tlsalebusin (iID INTEGER PRIMARY KEY, "
                                                "iFK6061 INTEGER, dDate TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlsalebusin")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, iFK6061, dDate) VALUES (1, 2, '2024-03-04 00:00:00'), "
                                                "(2, 4, '2024-03-06 00:00:00'), (3, 1, '2024-02-01 00:00:00')")));
        ListQueryInput in;
        in.table = QStringLiteral("tflt");
        in.orderBy = QStringLiteral("iID");
        in.moduleNo = in.requestedModuleNo = 6061;
        // With an empty value the name condition excludes none of the fixture's rows, so the keys
        // found show the effect of the heat test alone.
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        in.heatOn = true;
        in.heatSinceMode = since;
        in.heatDate = start;
        const BuiltQuery w = ListQueryBuilder(in).whereClause();
        QCOMPARE(found(w.sql.section(QStringLiteral(" WHERE "), 1), w.params), keys);
    }
};

// QTEST_MAIN supplies main() and runs the slots. As the class with Q_OBJECT is declared in a .cpp,
// the output of moc has to be included after it, or its meta-object would be undefined.
QTEST_MAIN(TestListFilters)
#include "tst_listfilters.moc"
