// The list query builder, the pager, the column catalogue and the
// statistics report as tables of inputs and expected statements and rows.
#include <QTest>
#include <dbconnection.h>
#include <exactcents.h>
#include <sqlite3.h>
#include <algorithm>
#include <limits>
#include <QVariantMap>
#include <coremodules.h>
#include <keysetpagememo.h>
#include <listcolumncatalogue.h>
#include <listkeyscanner.h>
#include <listpager.h>
#include <listpagereader.h>
#include <listrowsmodel.h>
#include <logwatch.h>
#include <moduletraitsregistry.h>
#include <pausingcount.h>
#include <listquerybuilder.h>
#include <liststatistics.h>
#include <salesbillmarkers.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <tableindexes.h>
#include <timedcount.h>
#include <turnsizedslice.h>
#include <shippedwindows.h>
#include <slicewatch.h>
#include <chrono>
#include <thread>
#include <testenv.h>

namespace {
// A module of the tests' own whose list guards columns with no right.
constexpr int UnguardedModule = 9871;

// The catalogue's columns of a module as its list loads them under the
// rights: all but the hidden ones.
void checkHidden(int module, const QString &rights, int version, const QStringList &hidden)
{
    const QStringList all = {"sName", "fMoney", "fReserve1", "fReserve2", "fpromoney", "fbusinmoney", "fGrossprofit",
                             "fEachPrice", "fTotalPrice", "fdisprice", "fRealTotalPrice"};
    SqlQuery::run(QStringLiteral("DELETE FROM TllMyFiled_f WHERE iSerNo=:m"), {{QStringLiteral("m"), module}});
    for (int i = 0; i < all.size(); ++i)
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iNo) VALUES (:i, :m, :n, :n, :o)"),
                                 {{QStringLiteral("i"), 900000 + module * 20 + i}, {QStringLiteral("m"), module},
                                  {QStringLiteral("n"), all.at(i)}, {QStringLiteral("o"), i}}));
    QList<ListColumn> cols;
    QVERIFY(ListColumnCatalogue::load(module, rights, version, cols));
    QStringList shown;
    for (const ListColumn &c : cols)
        shown << c.sFieldName;
    QStringList expected = all;
    for (const QString &h : hidden)
        expected.removeAll(h);
    QCOMPARE(shown, expected);
}

// How a count through an index is stepped: paused every so many entries of
// the index read whole, each group a slice of its keys a step, or each
// group tested and counted only if it passes.
enum class Steps { Paused, SlicesOfEachGroup, TestedGroups };

// The statistics of tgroup's index ix_tgroup_kind as ANALYZE would keep
// them (none when stat is empty), in use at once.
bool kindStatistics(const QString &stat)
{
    return SqlQuery::run(QStringLiteral("ANALYZE tgroup")) && SqlQuery::run(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl='tgroup'"))
           && (stat.isEmpty()
               || SqlQuery::run(QStringLiteral("INSERT INTO sqlite_stat1 VALUES ('tgroup', 'ix_tgroup_kind', :s)"), {{QStringLiteral("s"), stat}}))
           && SqlQuery::run(QStringLiteral("ANALYZE sqlite_schema"));
}

// Takes the count of in to its end in slices of sliceKeys keys (every
// step one slice or one group), running change after the first step: the
// steps taken and the count kept, or -1 when the count was not taken in
// slices, was known before its end or did not end.
int stepsOfCount(const ListQueryInput &in, int sliceKeys, const QString &change, std::optional<int> &counted)
{
    ListPageReader reader;
    reader.setSlicedCount(10, sliceKeys);
    reader.setFirstSlicedCount(20);
    if (!reader.countsInSlices(in))
        return -1;
    const ListQueryBuilder builder(in);
    int steps = 0;
    while (reader.countSlice(in)) {
        if (reader.knownCount(builder) || ++steps > 500 || (steps == 1 && !change.isEmpty() && !SqlQuery::run(change)))
            return -1;
    }
    counted = reader.knownCount(builder);
    return steps;
}

// tcount made anew with the rows 1..rows, named "n1", "n2"...
bool numberedTable(int rows)
{
    return SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tcount"))
           && SqlQuery::run(QStringLiteral("CREATE TABLE tcount (iID INTEGER PRIMARY KEY, sName TEXT)"))
           && SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<:rows) "
                                           "INSERT INTO tcount (iID, sName) SELECT i, 'n' || i FROM n"),
                            {{QStringLiteral("rows"), rows}});
}

ListQueryInput customers()
{
    ListQueryInput in;
    in.columns = QStringLiteral(" IID,SNAME ");
    in.table = QStringLiteral("tlcustomercom");
    in.orderBy = QStringLiteral("iID");
    in.moduleNo = in.requestedModuleNo = 6061;
    in.condition = {QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("abc")};
    return in;
}

// The search for "1" in the numbered table, and how many rows hold it.
ListQueryInput numberedSearch()
{
    ListQueryInput in = customers();
    in.table = QStringLiteral("tcount");
    in.condition = {QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("1")};
    return in;
}

int numberedMatches()
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tcount WHERE sName LIKE '%1%'")).toInt();
}

// The steps of the database's plan for a statement ("-" when it fails).
QStringList planOf(const BuiltQuery &q)
{
    SqlQuery plan(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql);
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        plan.bind(it.key(), it.value());
    if (!plan.open())
        return {QStringLiteral("-")};
    QStringList steps;
    while (plan.next())
        steps << plan.str(QStringLiteral("detail"));
    return steps;
}

QList<int> keysOf(const BuiltQuery &q)
{
    SqlQuery x(q.sql);
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        x.bind(it.key(), it.value());
    QList<int> out;
    if (!x.open())
        return {-1};
    while (x.next())
        out << x.integer(QStringLiteral("iID"));
    return out;
}
} // namespace

class TestListQueryBuilder : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        // Owners, views and sums are what the feature folders declare.
        registerShippedRoutes();
        // A small fixture table beside the demonstration data.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "CREATE TABLE tfix (iID INTEGER PRIMARY KEY, sName TEXT, sSortNo TEXT, dDate TEXT, dReserve1 TEXT, "
            "dReserve2 TEXT, sResponPeople TEXT, sWritePeople TEXT, fMoney REAL)")));
        const QStringList rows = {
            "1,'abc','0001','2024-02-29 23:59:59',NULL,NULL,'admin','',10",
            "2,'xabcx','000101','2024-03-01 00:00:00','2024-03-05 00:00:00','2024-03-01 00:00:00','张明,admin','',20",
            "3,'O''Brien','0002','2024-03-31 18:00:00','2024-03-10 00:00:00',NULL,'admin,张明','',30",
            "4,'100%纯','0002','2024-04-01 00:00:00',NULL,NULL,'张明','admin',40",
            "5,'a_b','0003','2025-03-15 00:00:00',NULL,NULL,'李娜','',50",
            "6,'C:\\路径','0003','2025-03-20 00:00:00',NULL,NULL,'x,admin,y','',60",
            "7,'客户单位','0004','2025-04-02 00:00:00',NULL,NULL,'adminx','',70"};
        for (const QString &r : rows)
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tfix VALUES (") + r + QLatin1Char(')')));
        // Category codes that hold LIKE's own characters.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tcodes (iID INTEGER PRIMARY KEY, sName TEXT, sSortNo TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tcodes VALUES (1,'a','0_'),(2,'b','0_01'),(3,'c','0A01'),(4,'d','0%'),(5,'e','0%X'),"
            "(6,'f','0Z'),(7,'g','0\\01'),(8,'h','1')")));
    }
    void cleanupTestCase() { delete env; }

    // Each piece of the statement on its own: its text and the rows it finds.
    void pieces_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("main only") << "main"
            << " FROM tfix WHERE (sName LIKE :qvSearch) " << QList<int>{2, 1};
        QTest::newRow("granted category") << "granted"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (sSortNo LIKE :qvGranted)" << QList<int>{2, 1};
        QTest::newRow("module filter with its values") << "filter"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (sResponPeople=:owner)" << QList<int>{1};
        QTest::newRow("combined after the filter") << "combined"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (sResponPeople=:owner) AND (fMoney>:m)" << QList<int>{};
        QTest::newRow("date range, end day included") << "range"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (DDATE>=:qvRangeFrom) AND (DDATE<:qvRangeTo)" << QList<int>{2};
        QTest::newRow("next-contact range of partners") << "range1"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (DRESERVE1>=:qvRangeFrom) AND (DRESERVE1<:qvRangeTo) AND ((dReserve2<DRESERVE1) OR (dReserve2 is null))"
            << QList<int>{2};
        QTest::newRow("tree") << "tree"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (sSortNo LIKE :qvTree)" << QList<int>{2};
        QTest::newRow("heat: not contacted since") << "heat"
            << " FROM tfix WHERE (sName LIKE :qvSearch)  AND (+DRESERVE2<=:qvHeatDate OR +DRESERVE2 IS null)" << QList<int>{2, 1};
    }
    void pieces()
    {
        QFETCH(QString, piece);
        QFETCH(QString, where);
        QFETCH(QList<int>, keys);
        ListQueryInput in = customers();
        in.table = QStringLiteral("tfix");
        if (piece == QLatin1String("granted"))
            in.grantedPrefix = QStringLiteral("0001");
        if (piece == QLatin1String("filter") || piece == QLatin1String("combined")) {
            in.filter = QStringLiteral("(sResponPeople=:owner)");
            in.filterParams = {{QStringLiteral("owner"), QStringLiteral("admin")}};
        }
        if (piece == QLatin1String("combined")) {
            in.combined = QStringLiteral("(fMoney>:m)");
            in.combinedParams = {{QStringLiteral("m"), 15}};
        }
        if (piece.startsWith(QLatin1String("range"))) {
            in.useRange = true;
            in.rangeStart = QDate(2024, 3, 1);
            in.rangeEnd = QDate(2024, 3, 31);
            if (piece == QLatin1String("range1"))
                in.dateField = QStringLiteral("DRESERVE1");
        }
        if (piece == QLatin1String("tree")) {
            in.useTree = true;
            in.treeCode = QStringLiteral("000101");
        }
        if (piece == QLatin1String("heat")) {
            in.heatOn = true;
            in.heatDate = QDate(2024, 3, 1);
        }
        const ListQueryBuilder b(in);
        const BuiltQuery w = b.whereClause();
        QCOMPARE(w.sql, where);
        QCOMPARE(w.params.value(QStringLiteral("qvSearch")).toString(), QStringLiteral("%abc%"));
        if (piece.startsWith(QLatin1String("range"))) {
            QCOMPARE(w.params.value(QStringLiteral("qvRangeFrom")).toString(), QStringLiteral("2024-03-01 00:00:00"));
            QCOMPARE(w.params.value(QStringLiteral("qvRangeTo")).toString(), QStringLiteral("2024-04-01 00:00:00"));
        }
        const BuiltQuery page = b.pageStatement(50, 0);
        QCOMPARE(page.sql, QStringLiteral("SELECT  IID,SNAME ") + where + QStringLiteral(" ORDER BY iID DESC LIMIT :qvLimit OFFSET :qvOffset"));
        QCOMPARE(keysOf(page), keys);
        QCOMPARE(SqlQuery::scalar(b.countStatement().sql, b.countStatement().params).toInt(), keys.size());
    }

    // What was typed is found exactly: no wildcard, no quote breaks out.
    void typedTextIsLiteral_data()
    {
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("apostrophe") << int(ListCondition::Contains) << "O'Br" << "%O'Br%" << QList<int>{3};
        QTest::newRow("percent") << int(ListCondition::Contains) << "100%" << "%100\\%%" << QList<int>{4};
        QTest::newRow("underscore") << int(ListCondition::Exact) << "a_b" << "a\\_b" << QList<int>{5};
        QTest::newRow("backslash") << int(ListCondition::Contains) << "C:\\" << "%C:\\\\%" << QList<int>{6};
        QTest::newRow("chinese") << int(ListCondition::Contains) << "单位" << "%单位%" << QList<int>{7};
        QTest::newRow("exact") << int(ListCondition::Exact) << "abc" << "abc" << QList<int>{1};
        QTest::newRow("prefix") << int(ListCondition::Prefix) << "ab" << "ab%" << QList<int>{1};
        QTest::newRow("any") << int(ListCondition::Any) << "" << "%" << QList<int>{7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("injection") << int(ListCondition::Contains) << "') OR 1=1 --" << "%') OR 1=1 --%" << QList<int>{};
        // Control characters are looked for as they are, never dropped.
        QTest::newRow("tab and line break") << int(ListCondition::Contains) << "a\tb\nc" << "%a\tb\nc%" << QList<int>{};
        QTest::newRow("tab alone") << int(ListCondition::Contains) << "\t" << "%\t%" << QList<int>{};
    }
    void typedTextIsLiteral()
    {
        QFETCH(int, match);
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QList<int>, keys);
        ListQueryInput in = customers();
        in.table = QStringLiteral("tfix");
        in.condition = {QStringLiteral("sName"), ListCondition::Match(match), text};
        const BuiltQuery q = ListQueryBuilder(in).pageStatement(50, 0);
        QCOMPARE(q.params.value(QStringLiteral("qvSearch")).toString(), pattern);
        QCOMPARE(q.sql.contains(QStringLiteral("ESCAPE")), SqlIdent::escapeLike(text) != text);
        QCOMPARE(keysOf(q), keys);
    }

    // A category code is a literal prefix: its % or _ never reaches into
    // another branch of the tree (the tree filter and the allowed category).
    void categoryCodesAreLiteralPrefixes_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("escaped");
        for (const char *use : {"tree", "granted", "granted in sql text"}) {
            QTest::addRow("%s, underscore", use) << use << "0_" << QList<int>{2, 1} << true;
            QTest::addRow("%s, percent", use) << use << "0%" << QList<int>{5, 4} << true;
            QTest::addRow("%s, backslash", use) << use << "0\\" << QList<int>{7} << true;
            QTest::addRow("%s, plain code", use) << use << "0A" << QList<int>{3} << false;
        }
    }
    void categoryCodesAreLiteralPrefixes()
    {
        QFETCH(QString, use);
        QFETCH(QString, code);
        QFETCH(QList<int>, keys);
        QFETCH(bool, escaped);
        ListQueryInput in = customers();
        in.table = QStringLiteral("tcodes");
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        if (use == QLatin1String("tree")) {
            in.useTree = true;
            in.treeCode = code;
        } else {
            in.grantedPrefix = code;
        }
        if (use == QLatin1String("granted in sql text")) {
            in.filterMode = 1;
            in.filter = QStringLiteral("SELECT * FROM tcodes WHERE (iID>0)");
        }
        const ListQueryBuilder b(in);
        QList<int> found = keysOf(b.pageStatement(50, 0));
        std::sort(found.begin(), found.end(), std::greater<int>());
        QCOMPARE(found, keys);
        // Plain codes keep the statement that a prefix index serves.
        QCOMPARE(b.whereClause().sql.contains(QStringLiteral("ESCAPE")), escaped);
    }

    // "Every record" tests no column: a record without a category is kept
    // (LIKE '%' leaves it out), in a plain list and in an SQL text alike,
    // and no unused value is bound.
    void everyRecord_data()
    {
        QTest::addColumn<int>("match");
        QTest::addColumn<bool>("sqlText");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("every record") << int(ListCondition::All) << false << QList<int>{8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("every record, sql text") << int(ListCondition::All) << true << QList<int>{8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("any value") << int(ListCondition::Any) << false << QList<int>{7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("any value, sql text") << int(ListCondition::Any) << true << QList<int>{7, 6, 5, 4, 3, 2, 1};
    }
    void everyRecord()
    {
        QFETCH(int, match);
        QFETCH(bool, sqlText);
        QFETCH(QList<int>, keys);
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tfix (iID, sName, sSortNo) VALUES (8, 'no category', NULL)")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tfix");
        in.condition = {QStringLiteral("sSortNo"), ListCondition::Match(match), QString()};
        if (sqlText) {
            in.filterMode = 1;
            in.filter = QStringLiteral("SELECT * FROM tfix WHERE (iID>0)");
        }
        const ListQueryBuilder b(in);
        QList<int> found = keysOf(b.pageStatement(50, 0));
        std::sort(found.begin(), found.end(), std::greater<int>());
        QCOMPARE(found, keys);
        QCOMPARE(SqlQuery::scalar(b.countStatement().sql, b.countStatement().params).toInt(), keys.size());
        const bool every = match == int(ListCondition::All);
        QCOMPARE(b.whereClause().sql.contains(QStringLiteral("qvSearch")), !every);
        QCOMPARE(b.whereClause().params.contains(QStringLiteral("qvSearch")), !every);
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tfix WHERE iID=8")));
    }

    // The way to a page: from the keys of the page just read while the
    // condition, the count and the database are as they were; else by offset.
    void keysetMemo_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("changeFirst");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("key");
        QTest::newRow("next page") << "a" << 100 << 30 << false << int(KeysetPageMemo::AfterLastKey) << 41;
        QTest::newRow("previous page") << "a" << 100 << 10 << false << int(KeysetPageMemo::BeforeFirstKey) << 50;
        QTest::newRow("a page further") << "a" << 100 << 40 << false << int(KeysetPageMemo::ByOffset) << 0;
        QTest::newRow("another condition") << "b" << 100 << 30 << false << int(KeysetPageMemo::ByOffset) << 0;
        QTest::newRow("another count") << "a" << 99 << 30 << false << int(KeysetPageMemo::ByOffset) << 0;
        QTest::newRow("a row changed") << "a" << 100 << 30 << true << int(KeysetPageMemo::ByOffset) << 0;
    }
    void keysetMemo()
    {
        QFETCH(QString, signature);
        QFETCH(int, total);
        QFETCH(int, offset);
        QFETCH(bool, changeFirst);
        QFETCH(int, step);
        QFETCH(int, key);
        KeysetPageMemo memo;
        // Rows [20, 30) in list order: keys 50 down to 41.
        QList<int> keys;
        for (int k = 50; k > 40; --k)
            keys << k;
        const KeysetPageMemo::Way read = memo.wayTo(QStringLiteral("a"), 100, 20, 10);
        QCOMPARE(int(read.step), int(KeysetPageMemo::ByOffset));
        memo.remember(read, QStringLiteral("a"), 100, 20, keys);
        if (changeFirst)
            QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tfix SET fMoney=fMoney WHERE iID=1")));
        const KeysetPageMemo::Way way = memo.wayTo(signature, total, offset, 10);
        QCOMPARE(int(way.step), step);
        QCOMPARE(way.key, key);
        // An empty page leads nowhere.
        memo.remember(way, signature, total, offset, {});
        QCOMPARE(int(memo.wayTo(signature, total, offset + 10, 10).step), int(KeysetPageMemo::ByOffset));
    }

    void badNamesAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("order");
        QTest::newRow("table") << "tfix;DROP TABLE x" << "sName" << "iID";
        QTest::newRow("field") << "tfix" << "sName) OR (1=1" << "iID";
        QTest::newRow("order") << "tfix" << "sName" << "iID DESC; --";
    }
    void badNamesAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, order);
        ListQueryInput in = customers();
        in.table = table;
        in.condition.field = field;
        in.orderBy = order;
        const ListQueryBuilder b(in);
        QVERIFY(!b.countStatement().ok());
        QVERIFY(b.countStatement().sql.isEmpty());
        QVERIFY(!b.pageStatement(10, 0).ok());
        QVERIFY(!b.statisticsStatement().ok());
    }

    // A complete SQL text gets the main condition and, still, the personal
    // view's owner test and the allowed category; nothing else.
    void filterModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("condition") << 0
            << "SELECT COUNT(*) FROM tfix WHERE (sName LIKE :qvSearch)  AND (sSortNo LIKE :qvGranted) AND (fMoney>0) AND (fMoney<100)"
            << QList<int>{4, 3};
        QTest::newRow("sql text") << 1
            << "SELECT COUNT(*) FROM (SELECT * FROM tfix WHERE (fMoney>0) AND (tfix.sName LIKE :qvSearch)  AND "
               "((sResponPeople LIKE :qvOwnerHead ESCAPE '\\') OR (sResponPeople LIKE :qvOwnerTail ESCAPE '\\') OR "
               "(sResponPeople LIKE :qvOwnerMid ESCAPE '\\') OR (sResponPeople=:qvOwner) OR (sWritePeople LIKE :qvOwnerHead "
               "ESCAPE '\\') OR (sWritePeople LIKE :qvOwnerTail ESCAPE '\\') OR (sWritePeople LIKE :qvOwnerMid ESCAPE '\\') OR "
               "(sWritePeople=:qvOwner)) AND (tfix.sSortNo LIKE :qvGranted)) qvlist"
            << QList<int>{3, 4};
    }
    void filterModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, count);
        QFETCH(QList<int>, keys);
        ListQueryInput in = customers();
        in.table = QStringLiteral("tfix");
        in.requestedModuleNo = 6104;
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        in.grantedPrefix = QStringLiteral("0002");
        in.filterMode = mode;
        in.filter = mode == 1 ? QStringLiteral("SELECT * FROM tfix WHERE (fMoney>0)") : QStringLiteral("(fMoney>0)");
        in.combined = QStringLiteral("(fMoney<100)");
        in.useRange = true;
        in.rangeStart = in.rangeEnd = QDate(2024, 3, 31);
        if (mode == 1)
            in.ownerCondition = ListQueryBuilder::personalViewCondition(6104, QStringLiteral("admin"), in.ownerParams);
        else
            in.useRange = false;
        const ListQueryBuilder b(in);
        QCOMPARE(b.countStatement().sql, count);
        QCOMPARE(keysOf(b.pageStatement(50, 0)), keys);   // an SQL text is read in ascending order
    }

    void personalViewOwnerMatchesWholeNames()
    {
        QVariantMap p;
        const QString cond = ListQueryBuilder::personalViewCondition(6104, QStringLiteral("admin"), p);
        SqlQuery q(QStringLiteral("SELECT iID FROM tfix WHERE ") + cond + QStringLiteral(" ORDER BY iID"));
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.bind(it.key(), it.value());
        QVERIFY(q.open());
        QList<int> ids;
        while (q.next())
            ids << q.integer(QStringLiteral("iID"));
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 6}));   // not "adminx"
        QVariantMap none;
        QVERIFY(ListQueryBuilder::personalViewCondition(6061, QStringLiteral("admin"), none).isEmpty());
    }

    void businessContactsUseTheirBeginDate()
    {
        ListQueryInput in = customers();
        in.moduleNo = 6019;
        in.table = QStringLiteral("tlsalebusin");
        in.useRange = true;
        in.rangeStart = in.rangeEnd = QDate(2024, 1, 1);
        in.grouping = 2;
        const ListQueryBuilder b(in);
        QVERIFY(b.whereClause().sql.contains(QStringLiteral("(dBegDate>=:qvRangeFrom) AND (dBegDate<:qvRangeTo)")));
        QCOMPARE(b.groupExpression(), QStringLiteral("substr(dBegDate,1,7)"));
    }

    // Keyset pages continue exactly where the previous page ended.
    void keysetPagesMatchOffsetPages()
    {
        ListQueryInput in = customers();
        in.table = QStringLiteral("tfix");
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        const ListQueryBuilder b(in);
        QCOMPARE(keysOf(b.pageStatement(3, 0)), (QList<int>{7, 6, 5}));
        QCOMPARE(keysOf(b.pageAfterKey(3, 5, true)), keysOf(b.pageStatement(3, 3)));
        QCOMPARE(keysOf(b.pageAfterKey(2, 4, false)), (QList<int>{5, 6}));   // read backwards, reversed by the caller
        QCOMPARE(keysOf(b.pageStatement(3, 7 - 3 - 3, true)), (QList<int>{2, 3, 4}));
        in.scanInKeyOrder = true;
        QCOMPARE(keysOf(ListQueryBuilder(in).pageStatement(3, 0)), (QList<int>{7, 6, 5}));
    }

    // The list's page reads give what LIMIT/OFFSET gives at that moment:
    // page by page from the keys of the page before, jumping, reading past
    // the middle from the other end or from a ladder of keys (read at the
    // jump, or a slice at a time between turns as the window reads it),
    // after one record went and another came between two turns, and from
    // the keys of a substring scan; in both orders.
    void pageReaderReadsAsOffsetWould_data()
    {
        QTest::addColumn<QList<int>>("offsets");   // the pages' first rows, read in turn
        QTest::addColumn<int>("changeBefore");    // the turn before which the change comes; -1 none
        QTest::addColumn<bool>("scan");
        QTest::addColumn<bool>("ladder");         // far pages read from a ladder of every second key
        QTest::addColumn<int>("slices");          // ladder slices (of 3 keys) read before each turn; -1 all
        for (const bool desc : {true, false}) {
            const QString order = desc ? QStringLiteral("descending") : QStringLiteral("ascending");
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, %s", name, qPrintable(order)); };
            row("page by page") << QList<int>{0, 3, 6, 9} << -1 << false << false << 0;
            row("back page by page") << QList<int>{9, 6, 3, 0} << -1 << false << false << 0;
            row("next after a change") << QList<int>{0, 3, 6} << 2 << false << false << 0;
            row("previous after a change") << QList<int>{6, 3, 0} << 1 << false << false << 0;
            row("jumps") << QList<int>{0, 9, 3} << -1 << false << false << 0;
            row("scanned keys") << QList<int>{0, 3, 9, 6} << -1 << true << false << 0;
            row("scanned keys after a change") << QList<int>{0, 3, 9, 6} << 2 << true << false << 0;
            row("jumps by the ladder") << QList<int>{0, 5, 4, 6, 3} << -1 << false << true << 0;
            row("ladder after a change") << QList<int>{5, 4, 6} << 1 << false << true << 0;
            row("ladder read ahead in slices") << QList<int>{0, 5, 4, 6, 3} << -1 << false << true << -1;
            row("ladder read partly, then at the jump") << QList<int>{0, 0, 5, 4} << -1 << false << true << 1;
            row("ladder read in slices across a change") << QList<int>{0, 0, 5, 4, 6} << 1 << false << true << 2;
        }
    }
    void pageReaderReadsAsOffsetWould()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, changeBefore);
        QFETCH(bool, scan);
        QFETCH(bool, ladder);
        QFETCH(int, slices);
        const bool descending = !QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("ascending"));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tpages (iID INTEGER PRIMARY KEY, sName TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12) "
                                                "INSERT INTO tpages SELECT i, 'n' || i FROM n")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tpages");
        in.descending = descending;
        in.condition = scan ? ListCondition{QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("n")}
                            : ListCondition{QStringLiteral("sName"), ListCondition::Any, QString()};
        ListColumn name;
        name.sFieldName = QStringLiteral("sName");
        ListPageReader reader;
        if (ladder)
            reader.setLadder(2, 4, 3);
        for (int turn = 0; turn < offsets.size(); ++turn) {
            if (turn == changeBefore) {
                QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tpages WHERE iID IN (2, 11)")));
                QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tpages VALUES (20, 'n20')")));
            }
            // As the window reads a page: the count or the scan first.
            QList<int> scanned;
            int total = 0;
            if (scan) {
                const std::optional<QList<int>> keys = reader.scannedKeys(ListQueryBuilder(in));
                QVERIFY(keys);
                scanned = *keys;
                total = int(scanned.size());
            } else {
                const std::optional<int> counted = reader.keptCount(ListQueryBuilder(in));
                QVERIFY(counted);
                total = *counted;
            }
            QCOMPARE(total, turn >= changeBefore && changeBefore >= 0 ? 11 : 12);
            // As the window reads the ladder between its events: keys 1-12
            // in four slices of three; once it is whole, nothing more is read.
            int more = 0;
            while (more != slices && reader.buildLadderSlice(in, total))
                ++more;
            if (slices < 0 && turn == 0)
                QCOMPARE(more, 3);
            if (slices < 0) {
                QVERIFY(reader.ladderKept(in));
                QVERIFY(!reader.buildLadderSlice(in, total));
            }
            // As the pager asks: a short last page.
            const int offset = offsets.at(turn);
            const std::optional<ListPageReader::Page> page =
                reader.read(in, total, offset, std::min(3, total - offset), scanned, {name}, "iID");
            QVERIFY(page);
            const QList<int> expected = keysOf({QStringLiteral("SELECT iID FROM tpages ORDER BY iID %1 LIMIT 3 OFFSET :o")
                                                    .arg(descending ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                                                {{QStringLiteral("o"), offset}}, QString()});
            QCOMPARE(page->keys, expected);
            QCOMPARE(page->rows.size(), expected.size());
            for (qsizetype r = 0; r < expected.size(); ++r)
                QCOMPARE(page->rows.at(r).value(0).toString(), QStringLiteral("n%1").arg(expected.at(r)));
        }
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tpages")));
    }

    // After a change a large list is counted again a slice of its keys at a
    // time: none is known before the last slice, and the one kept then is
    // count(*) of the data as it stands, whatever changed between slices
    // (behind the walk, ahead of it, past the highest key, a name moving in
    // or out of the condition, every row gone). A change after it drops it.
    void slicedCountFollowsChanges_data()
    {
        QTest::addColumn<int>("changeAfter");   // slices read before the change; -1 none
        QTest::addColumn<QString>("change");
        QTest::newRow("no change") << -1 << QString();
        QTest::newRow("rows deleted behind and ahead") << 2 << "DELETE FROM tcount WHERE iID IN (3, 51)";
        QTest::newRow("rows added past the highest key") << 2 << "INSERT INTO tcount VALUES (90, 'n90'), (91, NULL), (99, 'n99')";
        QTest::newRow("a name gone from a counted row") << 3 << "UPDATE tcount SET sName = NULL WHERE iID = 6";
        QTest::newRow("a name given to a row ahead") << 1 << "UPDATE tcount SET sName = 'x' WHERE iID = 48";
        QTest::newRow("every row gone") << 1 << "DELETE FROM tcount";
        QTest::newRow("change before the last slice") << 8 << "DELETE FROM tcount WHERE iID = 59";
    }
    void slicedCountFollowsChanges()
    {
        QFETCH(int, changeAfter);
        QFETCH(QString, change);
        // Keys 1-59 without the multiples of five; every fourth has no name.
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tcount")));   // left by a failed case
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tcount (iID INTEGER PRIMARY KEY, sName TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<59) "
                                             "INSERT INTO tcount SELECT i, CASE WHEN i % 4 = 0 THEN NULL ELSE 'n' || i END "
                                             "FROM n WHERE i % 5 <> 0")));
        const auto counted = [] { return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tcount WHERE sName IS NOT NULL")).toInt(); };
        ListQueryInput in = customers();
        in.table = QStringLiteral("tcount");
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        const ListQueryBuilder builder(in);
        ListPageReader reader;
        reader.setSlicedCount(10, 7);
        QVERIFY(!reader.countsInSlices(in));   // never counted: no size to go by
        QCOMPARE(reader.keptCount(builder), std::optional<int>(counted()));
        QVERIFY(!reader.countsInSlices(in));   // kept
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tcount SET sName = 'n1' WHERE iID = 1")));
        QVERIFY(!reader.knownCount(builder));
        QVERIFY(reader.countsInSlices(in));
        int slices = 0;
        bool more = true;
        while (more) {
            if (slices == changeAfter)
                QVERIFY(SqlQuery::run(change));
            more = reader.countSlice(in);
            ++slices;
            if (more)
                QVERIFY(!reader.knownCount(builder));
            QVERIFY(slices < 40);
        }
        QCOMPARE(reader.knownCount(builder), std::optional<int>(counted()));
        QVERIFY(!reader.countsInSlices(in));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tcount VALUES (200, 'n200')")));
        QVERIFY(!reader.knownCount(builder));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A count's slices share one prepared statement, bound anew at each
    // slice: preparing it again at every slice cost about as much as the
    // slices themselves. SQLite counts the runs of each prepared statement.
    void slicesPrepareTheirStatementOnce()
    {
        QVERIFY(numberedTable(100));
        ListQueryInput in = numberedSearch();
        const ListQueryBuilder builder(in);
        ListPageReader reader;
        reader.setSlicedCount(10, 7);
        QVERIFY(reader.keptCount(builder));   // counted once at once: large enough to slice after a change
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tcount SET sName = 'n1' WHERE iID = 1")));
        QVERIFY(reader.countsInSlices(in));
        // The runs of the slices' statement prepared on the connection.
        const auto sliceRuns = [] {
            QList<int> runs;
            for (sqlite3_stmt *s = sqlite3_next_stmt(DbConnection::handle(), nullptr); s; s = sqlite3_next_stmt(DbConnection::handle(), s))
                if (QString::fromUtf8(sqlite3_sql(s)).contains(QStringLiteral(":qvSliceAbove")))
                    runs << sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
            return runs;
        };
        int slices = 0;
        while (reader.countSlice(in)) {
            ++slices;
            QCOMPARE(sliceRuns(), QList<int>{slices});
            QVERIFY(slices < 40);
        }
        QCOMPARE(slices + 1, 15);   // 100 keys, 7 a slice
        QCOMPARE(reader.knownCount(builder),
                 std::optional<int>(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tcount WHERE sName LIKE '%1%'")).toInt()));
        QVERIFY(sliceRuns().isEmpty());   // closed with the count
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // Only a list that is large, slow to count at once, in key order and
    // keyed by the table's row number is counted in slices: over another
    // key every slice would read the whole table.
    void slicedCountOnlyWhereItServes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<bool>("quick");   // its count at once took less than the limit
        QTest::addColumn<bool>("sliced");
        const QString rowNumber = QStringLiteral("(iID INTEGER PRIMARY KEY, sName TEXT)");
        QTest::newRow("large, keyed by the row number") << rowNumber << 5 << "iID" << false << true;
        QTest::newRow("no larger than the limit") << rowNumber << 30 << "iID" << false << false;
        QTest::newRow("quick to count at once") << rowNumber << 5 << "iID" << true << false;
        QTest::newRow("sorted by another column") << rowNumber << 5 << "sName" << false << false;
        QTest::newRow("key without an index") << "(iID INTEGER, sName TEXT)" << 5 << "iID" << false << false;
        QTest::newRow("key of another type") << "(iID INT PRIMARY KEY, sName TEXT)" << 5 << "iID" << false << false;
        QTest::newRow("key of two columns") << "(iID INTEGER, sName TEXT, PRIMARY KEY (iID, sName))" << 5 << "iID" << false
                                            << false;
    }
    void slicedCountOnlyWhereItServes()
    {
        QFETCH(QString, table);
        QFETCH(int, from);
        QFETCH(QString, orderBy);
        QFETCH(bool, quick);
        QFETCH(bool, sliced);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tcount")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tcount ") + table));
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<30) "
                                             "INSERT INTO tcount (iID, sName) SELECT i, 'n' || i FROM n")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tcount");
        in.orderBy = orderBy;
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        ListPageReader reader;
        reader.setSlicedCount(from, 7, quick ? 60000 : 0);
        QCOMPARE(reader.keptCount(ListQueryBuilder(in)), std::optional<int>(30));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tcount WHERE iID = 30")));
        QCOMPARE(reader.countsInSlices(in), sliced);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A list never counted before is counted in slices from the first time
    // only when its count reads every row of a large table; a table no
    // larger, or an index that narrows the rows, is counted at once; the
    // slices give the count of the whole condition.
    void firstCountSlicedOnlyOverALargeTable_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("restriction");   // keys the condition is narrowed to
        QTest::addColumn<bool>("sliced");
        QTest::newRow("every row of a large table") << 20 << QString() << true;
        QTest::newRow("a table no larger") << 40 << QString() << false;
        QTest::newRow("narrowed through the key") << 20 << "SELECT iID FROM tcount WHERE iID < 5" << false;
    }
    void firstCountSlicedOnlyOverALargeTable()
    {
        QFETCH(int, from);
        QFETCH(QString, restriction);
        QFETCH(bool, sliced);
        QVERIFY(numberedTable(40));
        ListQueryInput in = numberedSearch();
        in.keyRestriction = restriction;
        const ListQueryBuilder builder(in);
        const int expected = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tcount WHERE sName LIKE '%1%'")
                                              + (restriction.isEmpty() ? QString() : QStringLiteral(" AND iID IN (") + restriction + QLatin1Char(')')))
                                 .toInt();
        ListPageReader reader;
        reader.setSlicedCount(10, 7);
        reader.setFirstSlicedCount(from);
        QCOMPARE(reader.countsInSlices(in), sliced);
        if (sliced) {
            int slices = 0;
            while (reader.countSlice(in))
                QVERIFY(++slices < 40);
            QVERIFY(slices > 1);
        }
        QCOMPARE(reader.keptCount(builder), std::optional<int>(expected));
        QVERIFY(!reader.countsInSlices(in));   // kept
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A count in slices is first tried at once, in the time of a turn, only
    // where its slices are timed, the list's last count in this process
    // took no longer than that time, and its plan does not read every entry
    // of a table of far more rows than that time counts.
    void countAtOnceOnlyWhereItFitsATurn_data()
    {
        QTest::addColumn<int>("atOnceMs");
        QTest::addColumn<int>("sliceMs");
        QTest::addColumn<qint64>("lastMs");   // -1: never counted
        QTest::addColumn<qint64>("wholeScanRows");
        QTest::addColumn<bool>("tried");
        QTest::newRow("never counted, a search") << 40 << 10 << qint64(-1) << qint64(0) << true;
        QTest::newRow("last count quick") << 40 << 10 << qint64(12) << qint64(0) << true;
        QTest::newRow("last count as long as the turn") << 40 << 10 << qint64(40) << qint64(0) << true;
        QTest::newRow("last count longer (or cut off)") << 40 << 10 << qint64(41) << qint64(0) << false;
        QTest::newRow("reads every row of a small table") << 40 << 10 << qint64(-1) << qint64(300000) << true;
        QTest::newRow("reads every row of a table of millions") << 40 << 10 << qint64(-1) << qint64(1000000) << false;
        QTest::newRow("never at once") << 0 << 10 << qint64(-1) << qint64(0) << false;
        QTest::newRow("slices of a fixed size") << 40 << 0 << qint64(-1) << qint64(0) << false;
    }
    void countAtOnceOnlyWhereItFitsATurn()
    {
        QFETCH(int, atOnceMs);
        QFETCH(int, sliceMs);
        QFETCH(qint64, lastMs);
        QFETCH(qint64, wholeScanRows);
        QFETCH(bool, tried);
        QCOMPARE(ListPageReader::countAtOnceServes(atOnceMs, sliceMs, lastMs < 0 ? std::nullopt : std::optional<qint64>(lastMs),
                                                   wholeScanRows),
                 tried);
    }

    // A count given a time gives the count when it ends within it; one that
    // runs past it is cut off without a warning; a statement that fails
    // says so.
    void timedCountEndsOrIsCut()
    {
        const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<:last) "
                                              "SELECT COUNT(*) FROM n");
        qint64 rows = -1;
        QCOMPARE(TimedCount::run({series, {{QStringLiteral("last"), 1000}}, QString()}, qint64(10) * 1000000000, &rows),
                 TimedCount::Result::Counted);
        QCOMPARE(rows, 1000);
        QCOMPARE(TimedCount::run({series, {{QStringLiteral("last"), qint64(1) << 40}}, QString()}, 1000000, &rows),
                 TimedCount::Result::Cut);
        {
            LogWatch::Expect failed(QStringLiteral("statement failed"));
            QCOMPARE(TimedCount::run({QStringLiteral("SELECT COUNT(*) FROM tnothere"), {}, QString()}, 1000000, &rows),
                     TimedCount::Result::Failed);
        }
        // The connection goes on as before: no handler left to cut the next.
        QCOMPARE(SqlQuery::scalar(series, {{QStringLiteral("last"), 200000}}).toInt(), 200000);
    }

    // With slices sized by their time, a list small enough is counted at
    // once in the first step, and its search's keys found at once; one
    // whose count runs past the time is cut off and counted in slices to
    // the same count. Slices of a fixed size are never taken at once.
    void slicedCountTriedAtOnceFirst_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("atOnceMs");
        QTest::addColumn<int>("sliceMs");
        QTest::addColumn<bool>("atOnce");
        // A small list's time is one no wait for a processor on a busy
        // machine runs past.
        QTest::newRow("small list, timed slices") << 40 << 10000 << 10 << true;
        QTest::newRow("small list, fixed slices") << 40 << 10000 << 0 << false;
        QTest::newRow("count past its time") << 300000 << 1 << 10 << false;
    }
    void slicedCountTriedAtOnceFirst()
    {
        QFETCH(int, rows);
        QFETCH(int, atOnceMs);
        QFETCH(int, sliceMs);
        QFETCH(bool, atOnce);
        QVERIFY(numberedTable(rows));
        ListQueryInput in = numberedSearch();
        const ListQueryBuilder builder(in);
        const int expected = numberedMatches();
        ListPageReader reader;
        reader.setSlicedCount(10, 7, 30, sliceMs);
        reader.setFirstSlicedCount(20);
        reader.setCountAtOnce(atOnceMs);
        QVERIFY(reader.countsInSlices(in));
        const bool more = reader.countSlice(in);
        QCOMPARE(!more && reader.knownCount(builder).has_value(), atOnce);
        for (int steps = 0; more && reader.countSlice(in);)
            QVERIFY(++steps < 100000);
        QCOMPARE(reader.knownCount(builder), std::optional<int>(expected));
        // The keys of the same search: found at once, or left to the slices.
        const SteppedKeyScan::Step scan = reader.scanAtOnce(builder);
        if (rows < 1000) {
            QCOMPARE(scan, atOnce ? SteppedKeyScan::Step::Done : SteppedKeyScan::Step::More);
            QCOMPARE(reader.scannedSoFar(), 0);
            if (atOnce)
                QCOMPARE(reader.scannedKeys(builder).value_or(QList<int>()).size(), expected);
        }
        reader.abandonScan();
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A search's keys found at once get what is left of the turn's time:
    // where the turn spent it already (the candidates read from a cold text
    // index), the search is not even opened, and the next turn's slice
    // finds every key.
    void searchAtOnceGetsWhatTheTurnLeft_data()
    {
        QTest::addColumn<qint64>("spentNs");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("nothing spent") << qint64(0) << true;
        QTest::newRow("the whole time spent") << qint64(40) * 1000000 << false;
        QTest::newRow("more than the time spent") << qint64(1000) * 1000000 << false;
    }
    void searchAtOnceGetsWhatTheTurnLeft()
    {
        QFETCH(qint64, spentNs);
        QFETCH(bool, atOnce);
        QVERIFY(numberedTable(40));
        ListQueryInput in = numberedSearch();
        const ListQueryBuilder builder(in);
        const int expected = numberedMatches();
        ListPageReader reader;
        reader.setSlicedCount(10, 7, 30, 10);
        reader.setFirstSlicedCount(20);
        reader.setCountAtOnce(40);
        QVERIFY(reader.scansInSlices(builder));
        QCOMPARE(reader.scanAtOnce(builder, spentNs), atOnce ? SteppedKeyScan::Step::Done : SteppedKeyScan::Step::More);
        QCOMPARE(reader.scannedSoFar(), 0);
        if (!atOnce)
            QCOMPARE(reader.scanSlice(builder), SteppedKeyScan::Step::Done);
        QCOMPARE(reader.scannedKeys(builder).value_or(QList<int>()).size(), expected);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A step whose rows each wait (their pages read from the disk) looks at
    // its clock after every one of them: it ends a row or two past its
    // budget, not after the run of rows between two looks of quick ones.
    void slowRowsEndTheStepAtItsBudget_data()
    {
        QTest::addColumn<bool>("scan");
        QTest::addColumn<int>("most");
        QTest::newRow("a count paused at its turn's end") << false << 3;
        // Its statement reads its first row as it opens, before the step.
        QTest::newRow("a search's keys found until its time") << true << 4;
    }
    void slowRowsEndTheStepAtItsBudget()
    {
        QFETCH(bool, scan);
        QFETCH(int, most);
        QVERIFY(numberedTable(100));
        // Every row waits 2 ms: three of them outlast the 5 ms budget.
        const auto slow = [](sqlite3_context *ctx, int, sqlite3_value **) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            sqlite3_result_int(ctx, 1);
        };
        QCOMPARE(sqlite3_create_function_v2(DbConnection::handle(), "qv_test_slow", 1, SQLITE_UTF8, nullptr, slow, nullptr,
                                            nullptr, nullptr),
                 SQLITE_OK);
        qint64 met = 0;
        if (scan) {
            ListQueryInput in = customers();
            in.table = QStringLiteral("tcount");
            in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
            in.filter = QStringLiteral("qv_test_slow(iID) = 1");
            ListPageReader reader;
            reader.setSlicedCount(10, 7, 30, 5);
            reader.setFirstSlicedCount(20);
            QCOMPARE(reader.scanSlice(ListQueryBuilder(in)), SteppedKeyScan::Step::More);
            met = reader.scannedSoFar();
            reader.abandonScan();
        } else {
            BuiltQuery where;
            where.sql = QStringLiteral(" FROM tcount WHERE qv_test_slow(iID) = 1");
            const std::optional<BuiltQuery> statement = PausingCount::statementOf(where, QStringLiteral("tcount"), QString());
            QVERIFY(statement);
            PausingCount count(*statement);
            QCOMPARE(count.step(5000000), PausingCount::Step::More);
            met = count.met();
            QCOMPARE(count.rows(), met);
        }
        QVERIFY(met >= 1);
        QVERIFY2(met <= most, qPrintable(QString::number(met)));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A count in slices of its keys begins narrow and sizes each slice from
    // the time the one before took, telling each to the observer as it is
    // cut: a slice held up (here by a row whose test waits) is followed by
    // one a quarter as wide, however fast the machine is otherwise.
    void countSlicesFollowTheirOwnTime()
    {
        QVERIFY(numberedTable(20000));
        // Waits 30 ms at one row: longer than a turn, on any machine.
        const auto nap = [](sqlite3_context *ctx, int, sqlite3_value **argv) {
            if (sqlite3_value_int64(argv[0]) == 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            sqlite3_result_int(ctx, 1);
        };
        QCOMPARE(sqlite3_create_function_v2(DbConnection::handle(), "qv_test_nap", 1, SQLITE_UTF8, nullptr, nap, nullptr, nullptr,
                                            nullptr),
                 SQLITE_OK);
        ListQueryInput in = customers();
        in.table = QStringLiteral("tcount");
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        in.filter = QStringLiteral("qv_test_nap(iID) = 1");
        ListPageReader reader;
        reader.setSlicedCount(10, ListPageReader::DefaultCountSliceKeys, 30, 10);
        reader.setCountAtOnce(0);
        QList<SliceWatch::Slice> slices;
        SliceWatch::setObserver([&slices](const SliceWatch::Slice &s) { slices << s; });
        for (int turns = 0; reader.countSlice(in);)
            QVERIFY(++turns < 1000);
        SliceWatch::setObserver({});
        QCOMPARE(reader.knownCount(ListQueryBuilder(in)), std::optional<int>(20000));
        QVERIFY(slices.size() > 2);
        // Narrower than the slices asked for, whose time is not known yet.
        QVERIFY(slices.first().size <= 4096);
        qint64 from = 0;
        bool napped = false;
        for (qsizetype i = 0; i < slices.size(); ++i) {
            const SliceWatch::Slice &s = slices.at(i);
            QCOMPARE(QByteArray(s.work), QByteArray("count, a slice of the keys"));
            if (i > 0)
                QCOMPARE(s.size, slices.at(i - 1).nextSize);
            QVERIFY(s.cpuNs >= 0);
            if (from < 5000 && from + s.size >= 5000) {
                napped = true;
                QCOMPARE(s.nextSize, std::max<qint64>(s.size / 4, 256));
                // Its wait is wall time, not the thread's processor time.
                QVERIFY(s.cpuNs < s.wallNs);
            }
            from += s.size;
        }
        QVERIFY(napped);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // The ladder read between events begins with a narrow slice, whatever
    // width its slices may grow to: the time of that one sizes the next.
    void ladderBeginsNarrow()
    {
        QVERIFY(numberedTable(40000));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tcount");
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        ListPageReader reader;
        reader.setLadder(256, 100, 16384);
        const std::optional<int> total = reader.keptCount(ListQueryBuilder(in));
        QCOMPARE(total, std::optional<int>(40000));
        QVERIFY(reader.buildLadderSlice(in, *total));
        QVERIFY2(reader.ladderShare() > 0 && reader.ladderShare() <= 1024.0 / 40000 + 1e-9, qPrintable(QString::number(reader.ladderShare())));
        int slices = 1;
        while (reader.buildLadderSlice(in, *total))
            QVERIFY(++slices < 1000);
        QVERIFY(reader.ladderKept(in));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tcount")));
    }

    // A large table whose count at once reads an index holding every column
    // the condition tests is counted through that index: read whole, in one
    // statement paused every so many entries (so is the table read whole,
    // where no index holds the columns); a part of it searched, a
    // group of equal leading values per step (one column without
    // statistics, as many as make moderate groups with them). A change
    // between two steps starts it again, and the count is the condition's.
    void countThroughAnIndexComesInGroups_data()
    {
        QTest::addColumn<QString>("statistics");   // of the index, empty: none
        QTest::addColumn<QString>("field");        // sKind: a prefix of it; sName, sNote: a substring
        QTest::addColumn<QString>("groupedBy");    // empty: paused
        QTest::addColumn<QString>("change");       // after the first step
        const QString added = QStringLiteral("INSERT INTO tgroup (iID, sKind, sName, sNote) VALUES (1000, 'k9', 'n1000', 'x')");
        const QString deleted = QStringLiteral("DELETE FROM tgroup WHERE iID < 30");
        const QString wide = QStringLiteral("1000000 100000 5");
        QTest::newRow("read whole, no statistics") << QString() << "sName" << QString() << QString();
        QTest::newRow("read whole, large groups") << wide << "sName" << QString() << QString();
        QTest::newRow("read whole, a matching row added") << QString() << "sName" << QString() << added;
        QTest::newRow("read whole, matching rows deleted") << QString() << "sName" << QString() << deleted;
        QTest::newRow("searched, first column's values small enough") << "1000000 30000 5" << "sKind" << "sKind COLLATE NOCASE" << QString();
        QTest::newRow("searched, first column's values too large") << wide << "sKind" << "sKind COLLATE NOCASE, sName" << QString();
        QTest::newRow("searched, a matching row added") << wide << "sKind" << "sKind COLLATE NOCASE, sName" << added;
        QTest::newRow("the table read whole") << QString() << "sNote" << QString() << QString();
        QTest::newRow("the table read whole, a matching row added") << QString() << "sNote" << QString() << added;
        QTest::newRow("searched, matching rows deleted") << wide << "sKind" << "sKind COLLATE NOCASE, sName" << deleted;
    }
    void countThroughAnIndexComesInGroups()
    {
        QFETCH(QString, statistics);
        QFETCH(QString, field);
        QFETCH(QString, groupedBy);
        QFETCH(QString, change);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tgroup")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tgroup (iID INTEGER PRIMARY KEY, sKind TEXT, sName TEXT, sNote TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tgroup_kind ON tgroup (sKind COLLATE NOCASE, sName)")));
        // Six kinds in two letter cases and rows without one; long notes
        // make the index the cheaper read. Keys three apart tell a pause
        // every 20 entries from a slice of 20 keys.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<90) "
            "INSERT INTO tgroup SELECT 3 * i, CASE WHEN i % 7 = 0 THEN NULL WHEN i % 2 = 0 THEN 'k' ELSE 'K' END || (i % 6), "
            "'n' || i, printf('%.500c', 'x') || i FROM n")));
        QVERIFY(kindStatistics(statistics));
        const bool searched = field == QLatin1String("sKind");
        const QString where = QStringLiteral(" FROM tgroup WHERE %1 LIKE '%2'").arg(field, searched ? QStringLiteral("k%") : QStringLiteral("%1%"));
        const auto steps = [&] {
            // Paused after every 20 entries of the index, or rows of the
            // table, all of them read.
            if (groupedBy.isEmpty())
                return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tgroup")).toInt() / 20;
            return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1") + where + QStringLiteral(" GROUP BY ") + groupedBy
                                    + QLatin1Char(')'))
                .toInt();
        };
        const int expectedSteps = steps();
        QVERIFY(expectedSteps > 3);
        ListQueryInput in = customers();
        in.table = QStringLiteral("tgroup");
        in.condition = {field, searched ? ListCondition::Prefix : ListCondition::Contains, searched ? QStringLiteral("k") : QStringLiteral("1")};
        std::optional<int> counted;
        const int taken = stepsOfCount(in, 20, change, counted);
        // The change counted again from the start.
        QCOMPARE(taken, change.isEmpty() ? expectedSteps : 1 + steps());
        QCOMPARE(counted, std::optional<int>(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*)") + where).toInt()));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tgroup")));
    }

    // The way a list is counted, worked out in one window, serves the next
    // while the schema stays; an index dropped meanwhile is not counted
    // through, and the count stays the condition's.
    void countWayWorkedOutAgainAfterASchemaChange()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tgroup")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tgroup (iID INTEGER PRIMARY KEY, sKind TEXT, sName TEXT, sNote TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tgroup_kind ON tgroup (sKind COLLATE NOCASE, sName)")));
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<90) "
                                             "INSERT INTO tgroup SELECT 3 * i, 'k' || (i % 6), 'n' || i, printf('%.500c', 'x') || i FROM n")));
        QVERIFY(kindStatistics(QString()));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tgroup");
        in.condition = {QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("1")};
        const std::optional<int> expected = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tgroup WHERE sName LIKE '%1%'")).toInt();
        for (const QString &between : {QString(), QStringLiteral("DROP INDEX ix_tgroup_kind"), QString()}) {
            if (!between.isEmpty())
                QVERIFY(SqlQuery::run(between));
            std::optional<int> counted;
            QVERIFY(stepsOfCount(in, 20, QString(), counted) > 1);
            QCOMPARE(counted, expected);
        }
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tgroup")));
    }

    // A count paused every few entries counts what a WHERE clause passes:
    // NULL and zero fail, any other number passes (not only 1), text by the
    // number it starts with; a statement that cannot run fails, logged.
    void pausedCountPassesWhatWherePasses_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::newRow("a substring") << "sName LIKE '%1%'";
        QTest::newRow("NULL where the kind is missing") << "sKind LIKE 'k%'";
        QTest::newRow("numbers other than 1") << "iID % 3";
        QTest::newRow("text by its leading number") << "sName";
        QTest::newRow("a fraction") << "iID / 8.0";
        QTest::newRow("no row") << "sName = 'none'";
        QTest::newRow("a column that is not there") << "sNothing = 1";
    }
    void pausedCountPassesWhatWherePasses()
    {
        QFETCH(QString, condition);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tpause")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tpause (iID INTEGER PRIMARY KEY, sKind TEXT, sName TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tpause_kind ON tpause (sKind COLLATE NOCASE, sName)")));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<44) "
            "INSERT INTO tpause SELECT i, CASE WHEN i % 4 = 0 THEN NULL ELSE 'k' || (i % 3) END, "
            "CASE i % 3 WHEN 0 THEN i || 'x' WHEN 1 THEN 'n' || i ELSE '0.0' END FROM n")));
        const bool ok = !condition.contains(QStringLiteral("sNothing"));
        std::optional<LogWatch::Expect> failing;
        if (!ok)
            failing.emplace(QStringLiteral("statement failed: no such column"));
        const int expected = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tpause WHERE ") + condition).toInt();
        BuiltQuery where;
        where.sql = QStringLiteral(" FROM tpause WHERE ") + condition;
        const std::optional<BuiltQuery> statement = PausingCount::statementOf(where, QStringLiteral("tpause"), QStringLiteral("ix_tpause_kind"));
        QVERIFY(statement);
        PausingCount count(*statement);
        int paused = 0;
        PausingCount::Step step;
        while ((step = count.step(0, 7)) == PausingCount::Step::More)
            QVERIFY(++paused < 10);
        if (!ok) {
            QCOMPARE(step, PausingCount::Step::Failed);
        } else {
            QCOMPARE(step, PausingCount::Step::Done);
            // A pause after every 7 of the 45 entries.
            QCOMPARE(paused, 45 / 7);
            QCOMPARE(count.rows(), qint64(expected));
            QCOMPARE(count.step(0, 7), PausingCount::Step::Done);
            QCOMPARE(count.rows(), qint64(expected));
        }
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tpause")));
    }

    // Where the index's every column leaves groups too large for one step
    // (as its statistics say), each group of its values is counted a slice
    // of the keys at a time: both letter cases of a NOCASE value and the
    // records without a value each make one group, and a change between
    // two slices counts again from the start. Where the condition tests
    // only the grouped values, compared by their bytes, a group is tested
    // once (one step for a group it leaves out) and its entries counted
    // without it, groups of moderate size too; otherwise an index of
    // moderate groups read whole is read in one statement, paused every so
    // many entries.
    void largeGroupsCountedInKeySlices_data()
    {
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("collation");    // of the index's kind column
        QTest::addColumn<QString>("name");         // the substring of sName tested; empty: every record
        QTest::addColumn<QString>("filter");       // the module's own condition
        QTest::addColumn<QString>("change");       // after the first step
        QTest::addColumn<int>("stepping");
        const QString large = QStringLiteral("1000000 100000 50000");
        const QString moderate = QStringLiteral("1000000 100000 20000");
        const int sliced = int(Steps::SlicesOfEachGroup);
        const int tested = int(Steps::TestedGroups);
        const QString added = QStringLiteral("INSERT INTO ttall (sKind, sName, sNote) VALUES ('K1', 'a', 'x')");
        const QString deleted = QStringLiteral("DELETE FROM ttall WHERE iID > 100");
        QTest::newRow("every record") << large << "NOCASE" << QString() << QString() << QString() << sliced;
        QTest::newRow("a substring of the name") << large << "NOCASE" << "a" << QString() << QString() << sliced;
        QTest::newRow("a matching row added") << large << "NOCASE" << QString() << QString() << added << sliced;
        QTest::newRow("rows deleted") << large << "NOCASE" << "a" << QString() << deleted << sliced;
        QTest::newRow("moderate groups") << moderate << "NOCASE" << QString() << QString() << QString() << int(Steps::Paused);
        QTest::newRow("bytes: every record") << large << "BINARY" << QString() << QString() << QString() << tested;
        QTest::newRow("bytes: groups left out") << large << "BINARY" << "a" << "(sKind LIKE 'k1')" << QString() << tested;
        QTest::newRow("bytes: a row added") << large << "BINARY" << "a" << QString() << added << tested;
        QTest::newRow("bytes: rows deleted") << large << "BINARY" << QString() << QString() << deleted << tested;
        QTest::newRow("bytes: moderate groups") << moderate << "BINARY" << "a" << QString() << QString() << tested;
        QTest::newRow("bytes: the key tested") << large << "BINARY" << "a" << "(iID % 2 = 0)" << QString() << sliced;
        QTest::newRow("bytes: another table by the key")
            << large << "BINARY" << QString() << "(NOT EXISTS (SELECT 1 FROM tother WHERE tother.iFK=ttall.iID))" << QString()
            << sliced;
        // The count reads the NOCASE index; another index of the same
        // columns by their bytes serves the groups tested whole.
        QTest::newRow("bytes: another index") << large << "NOCASE+BINARY" << "a" << QString() << QString() << tested;
    }
    void largeGroupsCountedInKeySlices()
    {
        QFETCH(QString, statistics);
        QFETCH(QString, collation);
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, change);
        QFETCH(int, stepping);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS ttall")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tother")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE ttall (iID INTEGER PRIMARY KEY, sKind TEXT, sName TEXT, sNote TEXT)")));
        // "NOCASE+BINARY": the first index in NOCASE, another by the bytes.
        const QStringList collations = collation.split(QLatin1Char('+'));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_ttall_kind ON ttall (sKind COLLATE %1, sName)").arg(collations.first())));
        if (collations.size() > 1)
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_ttall_pool ON ttall (sKind COLLATE %1, sName)").arg(collations.last())));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tother (iID INTEGER PRIMARY KEY, iFK INTEGER)")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tother (iFK) VALUES (3), (6), (9)")));
        // Two kinds in two letter cases and none, three names (one none),
        // every group spread over the whole key range.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<120) "
            "INSERT INTO ttall SELECT i, CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'k1' WHEN 2 THEN 'K1' WHEN 3 THEN 'k2' ELSE 'K2' END, "
            "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 'a' ELSE 'b' END, printf('%.500c', 'x') FROM n")));
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE ttall")));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl='ttall'")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO sqlite_stat1 SELECT 'ttall', name, :s FROM pragma_index_list('ttall')"),
                              {{QStringLiteral("s"), statistics}}));
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE sqlite_schema")));
        const QString where = QStringLiteral(" FROM ttall WHERE 1") + (name.isEmpty() ? QString() : QStringLiteral(" AND sName LIKE '%a%'"))
                              + (filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter);
        const auto groupsOf = [&](const QString &rows) {
            return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT sKind COLLATE %1, sName").arg(collations.last()) + rows
                                    + QLatin1Char(')'))
                .toInt();
        };
        // A step for each slice of 32 keys (four over the keys 1 to 120 or
        // 121), of each group counted.
        const auto expectedSteps = [&] {
            const int counted = groupsOf(where);
            switch (Steps(stepping)) {
            case Steps::Paused:
                return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM ttall")).toInt() / 32;
            case Steps::SlicesOfEachGroup:
                return counted * 4;
            case Steps::TestedGroups:
                break;
            }
            return counted * 4 + groupsOf(QStringLiteral(" FROM ttall")) - counted;
        };
        const int expected = expectedSteps();
        ListQueryInput in = customers();
        in.table = QStringLiteral("ttall");
        in.condition = name.isEmpty() ? ListCondition{QStringLiteral("sName"), ListCondition::All, QString()}
                                      : ListCondition{QStringLiteral("sName"), ListCondition::Contains, name};
        in.filter = filter;
        std::optional<int> counted;
        const int steps = stepsOfCount(in, 32, change, counted);
        QCOMPARE(steps, change.isEmpty() ? expected : 1 + expectedSteps());
        QCOMPARE(counted, std::optional<int>(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*)") + where).toInt()));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE ttall")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tother")));
    }

    // An exact value (a topic) held by much of a large table is counted
    // through its index a slice of the keys at a time, as equality in the
    // index's NOCASE collation: the count is the LIKE's (letter case, a
    // value of no row, a change between two slices); wildcards typed as
    // text and a column without text affinity keep the LIKE.
    void exactValueCountedInKeySlices_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QString>("change");   // after the first slice
        QTest::newRow("letters in either case") << "sKind" << "k1" << true << QString();
        QTest::newRow("Chinese") << "sKind" << "跟单阶段" << true << QString();
        QTest::newRow("no such value") << "sKind" << "k9" << true << QString();
        QTest::newRow("a matching row added") << "sKind" << "K1" << true
                                              << "INSERT INTO tgroup (sKind, vKind, sNote) VALUES ('k1', 'k1', 'x')";
        QTest::newRow("matching rows deleted") << "sKind" << "k1" << true << "DELETE FROM tgroup WHERE iID > 60";
        QTest::newRow("a wildcard typed as text") << "sKind" << "k_1" << false << QString();
        QTest::newRow("no text affinity") << "vKind" << "k1" << false << QString();
    }
    void exactValueCountedInKeySlices()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, equal);
        QFETCH(QString, change);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tgroup")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tgroup (iID INTEGER PRIMARY KEY, sKind VARCHAR(50), vKind, sNote TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tgroup_kind ON tgroup (sKind COLLATE NOCASE)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tgroup_vkind ON tgroup (vKind COLLATE NOCASE)")));
        // Four kinds in two letter cases, a kind with an underscore, a
        // Chinese stage and rows without one; long notes make the index the
        // cheaper read.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<90), "
            "k(i, v) AS (SELECT i, CASE WHEN i % 7 = 0 THEN NULL WHEN i % 11 = 0 THEN 'k_1' WHEN i % 5 = 0 THEN '跟单阶段' "
            "WHEN i % 2 = 0 THEN 'k' || (i % 4) ELSE 'K' || (i % 4) END FROM n) "
            "INSERT INTO tgroup SELECT i, v, v, printf('%.500c', 'x') FROM k")));
        const QString where = QStringLiteral(" FROM tgroup WHERE %1 LIKE :p ESCAPE '\\'").arg(field);
        const QVariantMap pattern{{QStringLiteral("p"), SqlIdent::escapeLike(text)}};
        ListQueryInput in = customers();
        in.table = QStringLiteral("tgroup");
        in.condition = {field, ListCondition::Exact, text};
        QCOMPARE(bool(ListPageReader::equalSlices(in)), equal);
        const ListQueryBuilder builder(in);
        ListPageReader reader;
        reader.setSlicedCount(10, 7);
        reader.setFirstSlicedCount(20);
        int steps = 0;
        while (reader.countSlice(in)) {
            QVERIFY(!reader.knownCount(builder));
            if (++steps == 1 && !change.isEmpty())
                QVERIFY(SqlQuery::run(change));
            QVERIFY(steps < 100);
        }
        QCOMPARE(reader.knownCount(builder),
                 std::optional<int>(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*)") + where, pattern).toInt()));
        if (equal && change.isEmpty())
            QCOMPARE(steps, (90 + 6) / 7 - 1);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tgroup")));
    }

    // A list whose condition searches a part of an index is counted between
    // events from the first time only when the index's statistics say that
    // each value of its first column holds more rows than a page is read
    // through.
    void firstCountOfAWideIndexSearchSliced_data()
    {
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<bool>("sliced");
        QTest::newRow("no statistics") << QString() << false;
        QTest::newRow("narrow values") << "1000000 50" << false;
        QTest::newRow("wide values") << "1000000 200000" << true;
    }
    void firstCountOfAWideIndexSearchSliced()
    {
        QFETCH(QString, statistics);
        QFETCH(bool, sliced);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tgroup")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tgroup (iID INTEGER PRIMARY KEY, sKind TEXT, sNote TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tgroup_kind ON tgroup (sKind COLLATE NOCASE)")));
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40) "
                                             "INSERT INTO tgroup SELECT i, 'k' || (i % 4), printf('%.500c', 'x') FROM n")));
        QVERIFY(kindStatistics(statistics));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tgroup");
        in.condition = {QStringLiteral("sKind"), ListCondition::Prefix, QStringLiteral("k1")};
        ListPageReader reader;
        reader.setSlicedCount(10, 1000);
        reader.setFirstSlicedCount(20);
        QCOMPARE(reader.countsInSlices(in), sliced);
        while (reader.countSlice(in)) {
        }
        QCOMPARE(reader.keptCount(ListQueryBuilder(in)), std::optional<int>(10));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tgroup")));
    }

    // A substring of a column that carries a text index is looked up in the
    // index and gives exactly the rows of a plain LIKE, as does the same
    // table without an index: short and long texts, letter case, wildcards
    // typed as text, control characters and characters beyond the basic
    // plane, a text that is nowhere. A text that no statement can look for
    // (a NUL, a lone surrogate) is refused the same way on both paths
    // instead of being searched as some other text.
    void substringThroughTheTextIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");   // rows of the plain LIKE; -1: refused
        QTest::newRow("two characters") << "恒信" << 3;
        QTest::newRow("one character") << "信" << 7;
        QTest::newRow("three characters") << "恒信科" << 2;
        QTest::newRow("long") << "恒信科技有限" << 1;
        QTest::newRow("letters in either case") << "abc" << 2;
        QTest::newRow("percent typed") << "100%" << 1;
        QTest::newRow("underscore typed") << "a_b" << 1;
        QTest::newRow("nowhere") << "无此单位" << 0;
        QTest::newRow("in another column only") << "华东" << 1;
        QTest::newRow("a tab alone") << "\t" << 1;
        QTest::newRow("0x01 alone") << QString(QChar(1)) << 1;
        QTest::newRow("a tab inside") << "恒\t信" << 1;
        QTest::newRow("a line break inside") << "a\nb" << 1;
        QTest::newRow("beyond the basic plane") << QString::fromUcs4(U"\U0002000B") << 2;
        QTest::newRow("beyond the basic plane, inside") << QString::fromUcs4(U"恒\U0002000B信") << 1;
        QTest::newRow("a NUL inside") << QString("恒") + QChar(0) + "信" << -1;
        QTest::newRow("a NUL alone") << QString(QChar(0)) << -1;
        QTest::newRow("a lone high surrogate") << QString(QChar(0xD840)) << -1;
        QTest::newRow("a lone surrogate inside") << QString("恒") + QChar(0xDC0B) + "信" << -1;
    }
    void substringThroughTheTextIndex()
    {
        QFETCH(QString, text);
        QFETCH(int, found);
        const QStringList names = {"上海恒信科技有限公司", "恒信", "北京恒 信", "ABC贸易", "xAbCx", "aXb工厂", "a_b工厂",
                                   "100%纯", "1000纯", "恒信科恒信", QString(), "华东", "杭州信达",
                                   "恒\t信", QString(QChar(1)) + "标记", "a\nb", QString::fromUcs4(U"恒\U0002000B信"),
                                   QString::fromUcs4(U"\U0002000B")};
        for (const QString table : {"ttext", "tplain"}) {
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE %1 (iID INTEGER PRIMARY KEY, sName TEXT, sAddress TEXT)").arg(table)));
            for (int i = 0; i < names.size(); ++i)
                QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO %1 VALUES (:i, :n, '华东区')").arg(table),
                                      {{QStringLiteral("i"), i + 1}, {QStringLiteral("n"), names.at(i)}}));
        }
        QVERIFY(SubstringSearch::ensureIndex(QStringLiteral("ttext"), {QStringLiteral("sName"), QStringLiteral("sAddress")}));
        QCOMPARE(SubstringSearch::indexedColumns(QStringLiteral("ttext")), (QStringList{"sName", "sAddress"}));
        QVERIFY(SubstringSearch::indexedColumns(QStringLiteral("tplain")).isEmpty());
        // The plain LIKE, its pattern written here: only \, % and _ escaped.
        QString pattern = text;
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        const QList<int> expected = keysOf({QStringLiteral("SELECT iID FROM tplain WHERE sName LIKE :p ESCAPE '\\' ORDER BY iID DESC"),
                                            {{QStringLiteral("p"), QLatin1Char('%') + pattern + QLatin1Char('%')}}, QString()});
        for (const QString table : {"ttext", "tplain"}) {
            ListQueryInput in = customers();
            in.table = table;
            in.condition = {QStringLiteral("sName"), ListCondition::Contains, text};
            ListPageReader reader;
            const std::optional<QList<int>> keys = reader.scannedKeys(ListQueryBuilder(in));
            if (found < 0) {
                QCOMPARE(ListQueryBuilder(in).whereClause().error, SubstringSearch::UnsearchableMessage);
                QVERIFY(!keys || keys->isEmpty());
                continue;
            }
            QVERIFY(keys);
            QCOMPARE(*keys, expected);
            QCOMPARE(int(keys->size()), found);
        }
        for (const QString table : {"ttext", "tplain"})
            QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE ") + table));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE ttext_fts_terms")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE ttext_fts")));
    }

    // A text common in the column's text index is read a page at a time in
    // key order, before it is counted in slices; a rare one is found whole
    // through the index. Either way the pages and the count are exactly
    // those of the plain LIKE.
    void searchPagedOrFoundWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paged");
        QTest::newRow("common, short") << "恒信" << true;
        QTest::newRow("common, long") << "恒信科技" << true;
        QTest::newRow("common, letters in either case") << "abc" << true;
        QTest::newRow("rare, short") << "贸易" << false;
        QTest::newRow("rare, long") << "杭州信达" << false;
        QTest::newRow("nowhere") << "无此单位" << false;
    }
    void searchPagedOrFoundWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, paged);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tsearch")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tsearch (iID INTEGER PRIMARY KEY, sName TEXT)")));
        // Every third row a company of 恒信科技, every fourth one of ABC.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40) INSERT INTO tsearch SELECT i, "
            "CASE WHEN i % 3 = 0 THEN '上海恒信科技' || i WHEN i % 4 = 0 THEN 'xAbC' || i WHEN i = 7 THEN 'ABC贸易' "
            "WHEN i = 11 THEN '杭州信达' ELSE '客户' || i END FROM n")));
        QVERIFY(SubstringSearch::ensureIndex(QStringLiteral("tsearch"), {QStringLiteral("sName")}));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tsearch");
        in.condition = {QStringLiteral("sName"), ListCondition::Contains, text};
        const QString like = QStringLiteral("SELECT iID FROM tsearch WHERE sName LIKE :p ESCAPE '\\' ORDER BY iID DESC");
        const QVariantMap pattern{{QStringLiteral("p"), SubstringSearch::containsPattern(text)}};
        const QList<int> expected = keysOf({like, pattern, QString()});
        ListColumn name;
        name.sFieldName = QStringLiteral("sName");
        ListPageReader reader;
        reader.setFewCandidates(3);
        reader.setSlicedCount(10, 7);
        QCOMPARE(reader.pagesSearch(in), paged);
        if (paged) {
            // As the window reads while counting: pages from the start, then
            // the count between events.
            for (const int offset : {0, 4}) {
                const std::optional<ListPageReader::Page> page = reader.read(in, -1, offset, 4, {}, {name}, "iID");
                QVERIFY(page);
                QCOMPARE(page->keys, expected.mid(offset, 4));
            }
            while (reader.countSlice(in)) {
            }
            QCOMPARE(reader.knownCount(ListQueryBuilder(in)), std::optional<int>(int(expected.size())));
            QVERIFY(reader.pagesSearch(in));
        } else {
            QCOMPARE(reader.scannedKeys(ListQueryBuilder(in)), std::optional<QList<int>>(expected));
            QVERIFY(!reader.pagesSearch(in));
        }
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tsearch")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tsearch_fts_terms")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tsearch_fts")));
    }

    // What the lists show of a value: the zero date and the days of 1900
    // left out of the paged lists, only days before 1899-12-31 out of the DB
    // grid; the time when it is not midnight; numbers to fifteen digits.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("paged");
        QTest::addColumn<QString>("dbGrid");
        QTest::newRow("zero date") << "dDate" << QVariant("1899-12-30 00:00:00") << "" << "";
        QTest::newRow("day zero") << "dDate" << QVariant("1899-12-31 00:00:00") << "" << "1899-12-31";
        QTest::newRow("a day of 1900") << "dDate" << QVariant("1900-06-01 00:00:00") << "" << "1900-06-01";
        QTest::newRow("with time") << "dDate" << QVariant("2024-05-06 08:30:00") << "2024-05-06 08:30:00"
                                   << "2024-05-06 08:30:00";
        QTest::newRow("midnight") << "dDate" << QVariant("2024-05-06 00:00:00") << "2024-05-06" << "2024-05-06";
        QTest::newRow("not a date") << "dDate" << QVariant("明天") << "明天" << "明天";
        QTest::newRow("the day alone") << "dDate" << QVariant("2024-05-06") << "2024-05-06" << "2024-05-06";
        QTest::newRow("a leap day's last second") << "dDate" << QVariant("2024-02-29 23:59:59") << "2024-02-29 23:59:59"
                                                  << "2024-02-29 23:59:59";
        QTest::newRow("no such day") << "dDate" << QVariant("2023-02-29 00:00:00") << "2023-02-29 00:00:00"
                                     << "2023-02-29 00:00:00";
        QTest::newRow("ISO with its T") << "dDate" << QVariant("2024-05-06T08:30:00") << "2024-05-06 08:30:00"
                                        << "2024-05-06 08:30:00";
        QTest::newRow("ISO at midnight") << "dDate" << QVariant("2024-05-06T00:00:00") << "2024-05-06" << "2024-05-06";
        QTest::newRow("a sum of tenths") << "fMoney" << QVariant(0.1 + 0.2) << "0.3" << "0.3";
        QTest::newRow("a quadrillion") << "fMoney" << QVariant(1e15) << "1000000000000000" << "1000000000000000";
        QTest::newRow("a small fraction") << "fMoney" << QVariant(0.00001) << "0.00001" << "0.00001";
        QTest::newRow("cents") << "fMoney" << QVariant(-1234.56) << "-1234.56" << "-1234.56";
        QTest::newRow("integer") << "iCount" << QVariant(qlonglong(42)) << "42" << "42";
        QTest::newRow("null") << "sName" << QVariant() << "" << "";
    }
    void cellTexts()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, paged);
        QFETCH(QString, dbGrid);
        ListColumn c;
        c.sFieldName = field;
        QCOMPARE(ListRowsModel::cellText(c, value), paged);
        QCOMPARE(ListRowsModel::cellText(c, value, true), dbGrid);
    }

    // The DB grid sorted by a column reads each batch after the last row
    // of the one before, by the column's value and the key: ties and empty
    // values keep their places, and a change between two reads neither
    // skips a row nor shows one twice: a row deleted before the batch, a row
    // added in front (shown in its place), a row not read yet renamed to
    // sort among those read (shown in its place) and a row read renamed to
    // sort after them (kept where it was shown).
    void sortedBatchesFollowTheRows_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("change");   // made after the first batch
        QTest::addColumn<int>("goneAt");       // place in the first order of a row no longer read; -1 none
        QTest::addColumn<int>("movedFrom");    // place in the first order of a row shown elsewhere; -1 none
        QTest::addColumn<int>("movedTo");      // and its place in the rows read
        QTest::addColumn<int>("added");        // key of a row added in front; -1 none
        for (const bool desc : {true, false}) {
            const char *dir = desc ? "descending" : "ascending";
            QTest::addRow("%s", dir) << desc << QString() << -1 << -1 << -1 << -1;
            QTest::addRow("%s, a row of the first batch deleted", dir)
                << desc << "DELETE FROM tbatch WHERE iID=:first" << -1 << -1 << -1 << -1;
            QTest::addRow("%s, a row added in front", dir)
                << desc << (desc ? "INSERT INTO tbatch VALUES (1000, 'zz')" : "INSERT INTO tbatch VALUES (0, NULL)") << -1
                << -1 << -1 << (desc ? 1000 : 0);
            QTest::addRow("%s, a row of a later batch deleted", dir)
                << desc << "DELETE FROM tbatch WHERE iID=:later" << 150 << -1 << -1 << -1;
            // Ascending, the 22 empty names stay in front of the smallest name.
            QTest::addRow("%s, a row of a later batch renamed to the front", dir)
                << desc << (desc ? "UPDATE tbatch SET sName='zz' WHERE iID=:later" : "UPDATE tbatch SET sName='' WHERE iID=:later")
                << -1 << 150 << (desc ? 0 : 22) << -1;
            QTest::addRow("%s, a row of the first batch renamed to the end", dir)
                << desc << (desc ? "UPDATE tbatch SET sName=NULL WHERE iID=:first" : "UPDATE tbatch SET sName='zz' WHERE iID=:first")
                << -1 << -1 << -1 << -1;
        }
    }
    void sortedBatchesFollowTheRows()
    {
        QFETCH(bool, descending);
        QFETCH(QString, change);
        QFETCH(int, goneAt);
        QFETCH(int, movedFrom);
        QFETCH(int, movedTo);
        QFETCH(int, added);
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tbatch (iID INTEGER PRIMARY KEY, sName TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<250) "
                                                "INSERT INTO tbatch SELECT i, CASE WHEN i % 11 = 0 THEN NULL "
                                                "ELSE 'n' || (i % 7) END FROM n")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tbatch");
        in.condition = {QStringLiteral("sName"), ListCondition::All, QString()};
        in.orderBy = QStringLiteral("sName");
        in.descending = descending;
        const QString dir = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        QList<int> order = keysOf({QStringLiteral("SELECT iID FROM tbatch ORDER BY sName") + dir + QStringLiteral(", iID") + dir,
                                   {}, QString()});
        QCOMPARE(order.size(), 250);
        ListColumn name;
        name.sFieldName = QStringLiteral("sName");
        ListRowsModel m;
        m.setQuery({name}, QStringLiteral("iID"), 250, ListQueryBuilder(in));
        QCOMPARE(m.rowCount(), ListRowsModel::BatchSize);
        QVariantMap params;
        if (change.contains(QLatin1String(":first")))
            params.insert(QStringLiteral("first"), order.at(10));
        if (change.contains(QLatin1String(":later")))
            params.insert(QStringLiteral("later"), order.at(150));
        if (!change.isEmpty())
            QVERIFY(SqlQuery::run(change, params));
        if (goneAt >= 0)
            order.removeAt(goneAt);
        if (movedFrom >= 0)
            order.move(movedFrom, movedTo);
        if (added >= 0)
            order.prepend(added);
        while (m.canFetchMore({}))
            m.fetchMore({});
        QList<int> read;
        for (int r = 0; r < m.rowCount(); ++r)
            read << m.keyAt(r);
        QCOMPARE(read, order);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tbatch")));
    }

    // The statistics statement per module: aggregates, grouping and order.
    void statistics_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sql");
        const QString where = QStringLiteral(" FROM t WHERE (sName LIKE :qvSearch)  GROUP BY ");
        QTest::newRow("customers by category") << 6061 << 0 << "sSortNo"
            << "SELECT sSortName as amytitle ,COUNT(iID) as amycount  FROM t WHERE (sSortNo LIKE :qvSearch)  GROUP BY sSortName";
        QTest::newRow("customers by month") << 6061 << 2 << "sName"
            << "SELECT DDATE as amytitle ,COUNT(iID) as amycount " + where + "DDATE";
        QTest::newRow("customers by day") << 6061 << 1 << "sName"
            << "SELECT DDATE as amytitle ,COUNT(iID) as amycount " + where + "DDATE";
        QTest::newRow("sales bills") << 6025 << 0 << "sName"
            << "SELECT sName as amytitle ,COUNT(iID) as amycount  ,MONEYSUM(fReserve1) as amysumcb,SUM(fprocount) as amycount2,"
               "MONEYSUM(fProMoney) as amysum,MONEYSUM(fRealTotalMoney) as amysum2 " + where + "sName ORDER BY SUM(fRealTotalMoney)";
        QTest::newRow("service: order by count") << 6012 << 0 << "sName"
            << "SELECT sName as amytitle ,COUNT(iID) as amycount  ,MONEYSUM(fSerMoney) as amysum " + where + "sName ORDER BY COUNT(iID)";
        QTest::newRow("no order when grouped by date") << 6012 << 3 << "sName"
            << "SELECT DDATE as amytitle ,COUNT(iID) as amycount  ,MONEYSUM(fSerMoney) as amysum " + where + "DDATE";
        QTest::newRow("consumables lead with the price") << 6032 << 0 << "sName"
            << "SELECT fReserve1,sName as amytitle ,COUNT(iID) as amycount  ,MONEYSUM(fReserve1*icount) as amysum,SUM(icount) as amycount2 "
               " FROM t WHERE (sName LIKE :qvSearch)  GROUP BY fReserve1,sName ORDER BY SUM(fReserve1*icount)";
        QTest::newRow("chance rate") << 6017 << 0 << "schancerate"
            << "SELECT schancerate as amytitle ,COUNT(iID) as amycount  ,MONEYSUM(fchancemoney) as amysum  FROM t WHERE "
               "(schancerate LIKE :qvSearch)  GROUP BY schancerate ORDER BY SCHANCERATE";
        QTest::newRow("stock bills: no order") << 6072 << 0 << "sName"
            << "SELECT sName as amytitle ,COUNT(iID) as amycount  ,MONEYSUM(fTransmon) as amysum,MONEYSUM(fMoney) as amysum2,"
               "SUM(fprocount) as amycount2 " + where + "sName";
    }
    void statistics()
    {
        QFETCH(int, module);
        QFETCH(int, grouping);
        QFETCH(QString, field);
        QFETCH(QString, sql);
        ListQueryInput in = customers();
        in.table = QStringLiteral("t");
        in.moduleNo = module;
        in.grouping = grouping;
        in.displayMode = ListDisplay::Statistics;
        in.condition = {field, ListCondition::Any, QString()};
        QCOMPARE(ListQueryBuilder(in).statisticsStatement().sql, sql);
    }

    // Grouped by day, month or year, the rows of the whole dates folded
    // are the groups SQL makes of the dates' beginnings, in their order:
    // counts and sums, times of day, empty and missing dates and sums.
    void statisticsFoldDates_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::newRow("by day") << 1;
        QTest::newRow("by month") << 2;
        QTest::newRow("by year") << 3;
    }
    void statisticsFoldDates()
    {
        QFETCH(int, grouping);
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tstat (iID INTEGER PRIMARY KEY, dDate TEXT, fSerMoney REAL)")));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tstat (dDate, fSerMoney) VALUES ('2024-01-05 00:00:00', 1.5), ('2024-01-05 08:30:00', 2), "
            "('2024-01-20 00:00:00', NULL), ('2024-02-01 00:00:00', 3.25), ('2023-12-31 23:59:59', 4), (NULL, 5), "
            "('', 6), (NULL, NULL), ('2024-02-01 00:00:00', NULL)")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tstat");
        in.moduleNo = 6012;
        in.grouping = grouping;
        in.displayMode = ListDisplay::Statistics;
        in.condition = {QStringLiteral("sSortNo"), ListCondition::All, QString()};
        const ListQueryBuilder b(in);
        const std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(b.statisticsStatement());
        QVERIFY(read);
        const QList<QVariantMap> folded = ListPageReader::foldDates(*read, b.foldedDatePrefix());
        const int n = b.foldedDatePrefix();
        SqlQuery q(QStringLiteral("SELECT substr(dDate,1,%1) AS t, COUNT(iID) AS c, SUM(fSerMoney) AS s FROM tstat "
                                  "GROUP BY substr(dDate,1,%1)").arg(n));
        QVERIFY(q.open());
        QList<QVariantMap> expected;
        while (q.next())
            expected << QVariantMap{{"amytitle", q.value(0)}, {"amycount", q.value(1)}, {"amysum", q.value(2)}};
        QCOMPARE(folded.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(folded.at(i).value("amytitle").isNull(), expected.at(i).value("amytitle").isNull());
            QCOMPARE(folded.at(i).value("amytitle").toString(), expected.at(i).value("amytitle").toString());
            QCOMPARE(folded.at(i).value("amycount").toLongLong(), expected.at(i).value("amycount").toLongLong());
            QCOMPARE(folded.at(i).value("amysum").isNull(), expected.at(i).value("amysum").isNull());
            QCOMPARE(folded.at(i).value("amysum").toDouble(), expected.at(i).value("amysum").toDouble());
        }
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tstat")));
    }

    // Thousands of records add to the cent in the report's rows, its total
    // and its chart title, by category and by day (the times of a day
    // folded), however large; a stored 2.675 shows as 2.68.
    void statisticsOfThousandsOfRecords_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<qint64>("most");
        QTest::newRow("by category, up to ten billion") << 0 << qint64(1000000000000);
        QTest::newRow("by day, up to ten billion") << 1 << qint64(1000000000000);
        QTest::newRow("by day, up to the largest amount") << 1 << qint64(999999999999999);
    }
    void statisticsOfThousandsOfRecords()
    {
        QFETCH(int, grouping);
        QFETCH(qint64, most);
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tstat (iID INTEGER PRIMARY KEY, sName TEXT, sSortNo TEXT, "
                                             "dDate TEXT, fmoney REAL)")));
        exactcents::Amounts amounts(most);
        qint64 first = 0, total = 0;
        QVERIFY(SqlQuery::run(QStringLiteral("BEGIN")));
        SqlQuery insert(QStringLiteral("INSERT INTO tstat (sName, sSortNo, dDate, fmoney) VALUES (:n, '00', :d, :m)"));
        for (int i = 0; i < 5000; ++i) {
            const qint64 c = amounts.next();
            (i % 2 ? total : first) += c;
            insert.bind(QStringLiteral("n"), i % 2 ? QStringLiteral("乙") : QStringLiteral("甲"));
            insert.bind(QStringLiteral("d"), QStringLiteral("2024-01-0%1 %2:%3:00").arg(1 + i % 2).arg(i / 600, 2, 10, QLatin1Char('0'))
                                                 .arg(i % 60, 2, 10, QLatin1Char('0')));
            QVERIFY(insert.bind(QStringLiteral("m"), exactcents::stored(c)).exec());
        }
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tstat (sName, sSortNo, dDate, fmoney) "
                                             "VALUES ('丙', '00', '2024-01-03 00:00:00', 2.675)")));
        QVERIFY(SqlQuery::run(QStringLiteral("COMMIT")));
        total += first + 268;
        ListQueryInput in = customers();
        in.table = QStringLiteral("tstat");
        in.moduleNo = 6079;
        in.grouping = grouping;
        in.displayMode = ListDisplay::Statistics;
        in.condition = {QStringLiteral("sName"), ListCondition::All, QString()};
        const ListQueryBuilder b(in);
        std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(b.statisticsStatement());
        QVERIFY(read);
        if (b.foldedDatePrefix() > 0)
            read = ListPageReader::foldDates(*read, b.foldedDatePrefix());
        ListStatistics::Options o;
        o.moduleNo = 6079;
        o.grouping = grouping;
        o.titleText = QStringLiteral("T");
        ListStatistics stats(o);
        for (const QVariantMap &r : *read)
            stats.addRow(r);
        QHash<QString, QString> byGroup;
        const QList<ListStatistics::Row> rows = stats.rows();
        for (const ListStatistics::Row &r : rows)
            byGroup.insert(r.cells.value(0), r.cells.value(2));
        QCOMPARE(byGroup.value(grouping ? QStringLiteral("2024-01-01") : QStringLiteral("甲")), exactcents::text(first));
        QCOMPARE(byGroup.value(grouping ? QStringLiteral("2024-01-03") : QStringLiteral("丙")), QStringLiteral("2.68"));
        QCOMPARE(rows.last().caption, QStringLiteral("合计"));
        QCOMPARE(rows.last().cells.value(2), exactcents::text(total));
        QCOMPARE(stats.chartTitle(), QStringLiteral("T统计[总额") + exactcents::text(total) + QLatin1Char(']'));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tstat")));
    }

    // A root of the category tree grouped by day, month or year reads the
    // date index that holds the category code in the date's order (no sort
    // of every entry) and gives the rows of the plain grouping: records
    // outside the branch, without a code, with times of day, without a
    // date. Sums, other conditions or the grouping by a column would read
    // each row in date order, so their category test keeps its index.
    void statisticsOfTheWholeTreeReadTheDateIndex_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("fromDateIndex");
        QTest::newRow("by day") << 6061 << 1 << "" << true;
        QTest::newRow("by month") << 6061 << 2 << "" << true;
        QTest::newRow("by year") << 6061 << 3 << "" << true;
        QTest::newRow("by a column") << 6061 << 0 << "" << false;
        QTest::newRow("with sums") << 6012 << 1 << "" << false;
        QTest::newRow("with another condition") << 6061 << 1 << "(sName<>'x')" << false;
    }
    void statisticsOfTheWholeTreeReadTheDateIndex()
    {
        QFETCH(int, module);
        QFETCH(int, grouping);
        QFETCH(QString, filter);
        QFETCH(bool, fromDateIndex);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS ttree")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE ttree (iID INTEGER PRIMARY KEY, sName TEXT, sSortNo TEXT, "
                                             "sSortName TEXT, dDate TEXT, fSerMoney REAL)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_ttree_sortno ON ttree (sSortNo COLLATE NOCASE, sSortName)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_ttree_date ON ttree (dDate, sSortNo)")));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO ttree (sName, sSortNo, sSortName, dDate, fSerMoney) VALUES "
            "('a','00','全部','2024-01-05 00:00:00',1), ('b','0001','甲','2024-01-05 08:30:00',2), "
            "('c','000101','乙','2024-01-20 00:00:00',3), ('x','0002','丙','2024-02-01 00:00:00',4), "
            "('d','01','外','2024-02-01 00:00:00',5), ('e',NULL,NULL,'2024-01-05 00:00:00',6), "
            "('f','','','2023-12-31 23:59:59',7), ('g','0002','丙',NULL,8), ('h','0003','丁','',9), "
            "('i','0%','丁','2025-03-01 00:00:00',10)")));
        // The statistics of a million records in few categories and many
        // days, which draw the planner to the category index's range.
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE ttree")));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl='ttree'")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO sqlite_stat1 VALUES ('ttree','ix_ttree_sortno','1000000 125000 125000'), "
                                             "('ttree','ix_ttree_date','1000000 548 69'), ('ttree',NULL,'1000000')")));
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE sqlite_schema")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("ttree");
        in.moduleNo = module;
        in.grouping = grouping;
        in.filter = filter;
        in.displayMode = ListDisplay::Statistics;
        in.condition = {QStringLiteral("sSortNo"), ListCondition::Prefix, QStringLiteral("00")};
        in.datesFromDateIndex = TableIndexes::leadsWithAndHolds(in.table, QStringLiteral("dDate"), {QStringLiteral("sSortNo"), QStringLiteral("iID")});
        QVERIFY(in.datesFromDateIndex);
        const ListQueryBuilder b(in);
        QCOMPARE(b.readsDateIndex(), fromDateIndex);
        const BuiltQuery st = b.statisticsStatement();
        const QStringList steps = planOf(st);
        if (fromDateIndex)
            QCOMPARE(steps, QStringList{QStringLiteral("SCAN ttree USING COVERING INDEX ix_ttree_date")});
        else
            QVERIFY2(!steps.join(QLatin1Char(' ')).contains(QStringLiteral("ix_ttree_date")), qPrintable(steps.join(QLatin1Char('|'))));
        // The same groups as SQL's own grouping of the branch.
        std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(st);
        QVERIFY(read);
        if (b.foldedDatePrefix() > 0)
            read = ListPageReader::foldDates(*read, b.foldedDatePrefix());
        const QString group = grouping == 0 ? QStringLiteral("sSortName") : QStringLiteral("substr(dDate,1,%1)").arg(b.foldedDatePrefix());
        SqlQuery q(QStringLiteral("SELECT %1, COUNT(iID) FROM ttree WHERE sSortNo LIKE '00%' %2 GROUP BY %1")
                       .arg(group, filter.isEmpty() ? QString() : QStringLiteral("AND ") + filter));
        QVERIFY(q.open());
        QStringList expected, got;
        while (q.next())
            expected << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + (q.value(0).isNull() ? "null" : "");
        for (const QVariantMap &r : *read)
            got << r.value("amytitle").toString() + QLatin1Char('=') + r.value("amycount").toString() + (r.value("amytitle").isNull() ? "null" : "");
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE ttree")));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl='ttree'")));
    }

    // A root of the category tree holds nearly every record: a list under it
    // never walks the category index (which would read every row out of
    // order), nor the last-contact index for the heat analysis, and still
    // finds exactly the rows of the plain conditions. A branch keeps its
    // index.
    void wholeTreeListsTestTheCategoryRowByRow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fromTree");
        QTest::addColumn<bool>("holdsAll");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("walksCategory");
        const int list = ListDisplay::StringGrid;
        QTest::newRow("root, person filter") << "00" << true << true << "owner" << list << false;
        QTest::newRow("root, heat analysis") << "00" << true << true << "heat" << list << false;
        QTest::newRow("root beside a search") << "00" << false << true << "owner" << list << false;
        QTest::newRow("root, nothing else") << "00" << true << true << "" << list << false;
        QTest::newRow("a branch, person filter") << "0001" << true << false << "owner" << list << true;
    }
    void wholeTreeListsTestTheCategoryRowByRow()
    {
        QFETCH(QString, code);
        QFETCH(bool, fromTree);
        QFETCH(bool, holdsAll);
        QFETCH(QString, extra);
        QFETCH(int, mode);
        QFETCH(bool, walksCategory);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS troot")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE troot (iID INTEGER PRIMARY KEY, sName TEXT, sSortNo TEXT, "
                                             "sSortName TEXT, dDate TEXT, dReserve2 TEXT, sResponPeople TEXT, sWritePeople TEXT)")));
        for (const char *ix : {"CREATE INDEX ix_troot_sortno ON troot (sSortNo COLLATE NOCASE, sSortName, dDate)",
                               "CREATE INDEX ix_troot_last ON troot (dReserve2)",
                               "CREATE INDEX ix_troot_respon ON troot (sResponPeople COLLATE NOCASE, dDate)"})
            QVERIFY(SqlQuery::run(QLatin1String(ix)));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO troot (sName, sSortNo, dReserve2, sResponPeople) VALUES "
            "('abc','0001',NULL,'admin'), ('abcd','000101','2024-03-05 00:00:00','张明,admin'), "
            "('xabc','0002','2024-02-01 00:00:00','李娜'), ('abc','01','2024-01-01 00:00:00','admin'), "
            "('abc',NULL,NULL,'admin'), ('zz','0003','2024-02-20 00:00:00','admin,李娜')")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("troot");
        in.displayMode = mode;
        in.treeCode = code;
        in.categoryHoldsAll = holdsAll;
        if (fromTree) {
            in.condition = {QStringLiteral("sSortNo"), ListCondition::Prefix, code};
        } else {
            in.useTree = true;
        }
        QString plain = QStringLiteral("sSortNo LIKE '%1%'").arg(code);
        if (!fromTree)
            plain += QStringLiteral(" AND sName LIKE '%abc%'");
        if (extra == QLatin1String("owner")) {
            QVariantMap p;
            in.filter = ListQueryBuilder::personCondition(Module::Customer, QStringLiteral("admin"), p);
            in.filterParams = p;
            plain += QStringLiteral(" AND (sResponPeople='admin' OR sResponPeople LIKE 'admin,%' OR sResponPeople LIKE '%,admin' "
                                    "OR sResponPeople LIKE '%,admin,%')");
        } else if (extra == QLatin1String("heat")) {
            in.heatOn = true;
            in.heatDate = QDate(2024, 3, 1);
            plain += QStringLiteral(" AND (dReserve2<='2024-03-01 00:00:00' OR dReserve2 IS NULL)");
        }
        const ListQueryBuilder b(in);
        const BuiltQuery count = b.countStatement();
        const QString steps = planOf(count).join(QLatin1Char('|'));
        QVERIFY2(!steps.contains(QStringLiteral("ix_troot_last")), qPrintable(steps));
        QVERIFY2(steps.contains(QStringLiteral("ix_troot_sortno (")) == walksCategory, qPrintable(steps));
        QList<int> expected;
        SqlQuery q(QStringLiteral("SELECT iID FROM troot WHERE ") + plain + QStringLiteral(" ORDER BY iID DESC"));
        QVERIFY(q.open());
        while (q.next())
            expected << q.integer(QStringLiteral("iID"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(SqlQuery::scalar(count.sql, count.params).toInt(), expected.size());
        if (mode != ListDisplay::Statistics)
            QCOMPARE(keysOf(b.pageStatement(50, 0)), expected);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE troot")));
    }

    // Statistics by category name read the category index per code and
    // name and fold the names: the same rows in the same order as SQL's
    // grouping by the name (one name under several codes, codes that differ
    // in case, empty and missing names, names beyond the first plane), with
    // no sort of every entry. Sums keep SQL's own grouping and order.
    void statisticsByCategoryNameFoldTheIndexGroups_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("match");
        QTest::addColumn<bool>("folds");
        QTest::newRow("a branch") << 6061 << int(ListCondition::Prefix) << true;
        QTest::newRow("every code") << 6061 << int(ListCondition::Any) << true;
        QTest::newRow("with sums") << 6012 << int(ListCondition::Prefix) << false;
    }
    void statisticsByCategoryNameFoldTheIndexGroups()
    {
        QFETCH(int, module);
        QFETCH(int, match);
        QFETCH(bool, folds);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tnames")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tnames (iID INTEGER PRIMARY KEY, sSortNo TEXT, sSortName TEXT, "
                                             "dDate TEXT, fSerMoney REAL)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tnames_sortno ON tnames (sSortNo COLLATE NOCASE, sSortName, dDate)")));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tnames (sSortNo, sSortName, fSerMoney) VALUES ('00','全部',1), ('0001','甲',2), ('0001','甲',3), "
            "('0002','乙',4), ('0003','甲',5), ('000A','大',6), ('000a','大',7), ('000a','小',8), ('0004',NULL,9), "
            "('0005','',10), ('0006',NULL,11), ('0007','😀',12), ('0008','Ａ',13), ('01','外',14), "
            "(NULL,'甲',15)")));
        QVERIFY(SqlQuery::run(QStringLiteral("ANALYZE tnames")));
        ListQueryInput in = customers();
        in.table = QStringLiteral("tnames");
        in.moduleNo = module;
        in.displayMode = ListDisplay::Statistics;
        in.condition = {QStringLiteral("sSortNo"), ListCondition::Match(match), QStringLiteral("00")};
        in.namesFromCategoryIndex = TableIndexes::leadsWithAndHolds(in.table, QStringLiteral("sSortNo"), {QStringLiteral("sSortName"), QStringLiteral("iID")});
        QVERIFY(in.namesFromCategoryIndex);
        const ListQueryBuilder b(in);
        QCOMPARE(b.foldsCategoryNames(), folds);
        const BuiltQuery st = b.statisticsStatement();
        const QStringList steps = planOf(st);
        QCOMPARE(steps.join(QLatin1Char('|')).contains(QStringLiteral("TEMP B-TREE")), !folds);
        std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(st);
        QVERIFY(read);
        if (b.foldsCategoryNames())
            read = ListPageReader::foldDates(*read, std::numeric_limits<int>::max());
        SqlQuery q(QStringLiteral("SELECT sSortName, COUNT(iID) FROM tnames WHERE sSortNo LIKE :p GROUP BY sSortName %1")
                       .arg(b.statisticsOrder(QStringLiteral("sSortName"))));
        q.bind(QStringLiteral("p"), match == ListCondition::Prefix ? QStringLiteral("00%") : QStringLiteral("%"));
        QVERIFY(q.open());
        QStringList expected, got;
        while (q.next())
            expected << (q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString()) + QLatin1Char('=') + q.value(1).toString();
        for (const QVariantMap &r : *read)
            got << (r.value("amytitle").isNull() ? QStringLiteral("null") : r.value("amytitle").toString()) + QLatin1Char('=')
                       + r.value("amycount").toString();
        QCOMPARE(got, expected);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tnames")));
    }

    // An index serves a date-ordered read when it starts with the date and
    // holds every other column; the row number is in each entry, a partial
    // index serves only its own rows.
    void tableIndexesHold_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("holds");
        QTest::newRow("date and code") << "(dDate, sSortNo)" << QStringList{"SSORTNO", "iID"} << true;
        QTest::newRow("date, owners and code") << "(dDate, sOwner, sSortNo COLLATE NOCASE)" << QStringList{"sSortNo"} << true;
        QTest::newRow("code first") << "(sSortNo, dDate)" << QStringList{"sSortNo"} << false;
        QTest::newRow("no code") << "(dDate, sOwner)" << QStringList{"sSortNo", "iID"} << false;
        QTest::newRow("partial") << "(dDate, sSortNo) WHERE sOwner IS NULL" << QStringList{"sSortNo"} << false;
        QTest::newRow("a column that is no row number") << "(dDate, sSortNo)" << QStringList{"sSortNo", "iNo"} << false;
    }
    void tableIndexesHold()
    {
        QFETCH(QString, index);
        QFETCH(QStringList, held);
        QFETCH(bool, holds);
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tix (iID INTEGER PRIMARY KEY, iNo INTEGER, dDate TEXT, sOwner TEXT, sSortNo TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tix_one ON tix ") + index));
        QCOMPARE(TableIndexes::leadsWithAndHolds(QStringLiteral("tix"), QStringLiteral("DDATE"), held), holds);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tix")));
    }

    // Every module's sums and order of its statistics, as the report reads them.
    void statisticsPerModule_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("aggregates");
        QTest::addColumn<QString>("order");
        const QString lines = QStringLiteral(" ,MONEYSUM(fRealTotalPrice) as amysum,SUM(iNumber) as amycount2 ");
        QTest::newRow("6012") << 6012 << 1012 << " ,MONEYSUM(fSerMoney) as amysum " << " ORDER BY COUNT(iID)";
        QTest::newRow("6017") << 6017 << 1012 << " ,MONEYSUM(fchancemoney) as amysum " << " ORDER BY SUM(fchancemoney)";
        for (int m : {6018, 6024, 6026, 7010, 7016, 7011, 7012})
            QTest::newRow(qPrintable(QString::number(m))) << m << 1012 << lines << " ORDER BY SUM(fRealTotalPrice)";
        QTest::newRow("6019") << 6019 << 1012 << " ,MONEYSUM(fSpend) as amysum " << " ORDER BY COUNT(iID)";
        QTest::newRow("6028") << 6028 << 1012 << " ,MONEYSUM(fremain) as amysum " << " ORDER BY SUM(fremain)";
        QTest::newRow("6031") << 6031 << 1012 << " ,MONEYSUM(finmoney) as amysum,MONEYSUM(fexmoney) as amysum2 " << "";
        QTest::newRow("6041") << 6041 << 1012 << " ,MONEYSUM(fmoneytarg) as amysum " << " ORDER BY SUM(fmoneytarg)";
        QTest::newRow("6064") << 6064 << 1012 << " ,MONEYSUM(factumoney) as amysum " << " ORDER BY SUM(factumoney)";
        QTest::newRow("6065") << 6065 << 1012 << " ,MONEYSUM(fmoeny) as amysum " << " ORDER BY SUM(fmoeny)";
        QTest::newRow("6071") << 6071 << 1012 << " ,MONEYSUM(fTransmon) as amysum,MONEYSUM(fMoney) as amysum2,SUM(fprocount) as amycount2 " << "";
        QTest::newRow("6073") << 6073 << 1012 << " ,MONEYSUM(fmoneycou) as amysum " << " ORDER BY SUM(fmoneycou)";
        QTest::newRow("6079") << 6079 << 1012 << " ,MONEYSUM(fmoney) as amysum " << " ORDER BY SUM(fmoney)";
        QTest::newRow("6082") << 6082 << 1012 << " ,MONEYSUM(fmoney) as amysum " << " ORDER BY SUM(fmoney)";
        QTest::newRow("6095") << 6095 << 1012 << " ,SUM(fReserve1) as amysum,MONEYSUM(fmoney) as amysum2 " << " ORDER BY SUM(fReserve1)";
        QTest::newRow("7001 old database") << 7001 << 1006 << " ,MONEYSUM(fMoney) as amysum " << " ORDER BY SUM(fMoney)";
        QTest::newRow("7015") << 7015 << 1007
            << " ,MONEYSUM(fMoney) as amysum ,MONEYSUM(fbusinmoney) as amycount2,MONEYSUM(fpromoney) as amysumcb,MONEYSUM(fGrossprofit) as amysum2 "
            << " ORDER BY SUM(fMoney)";
        QTest::newRow("7003") << 7003 << 1012
            << " ,SUM(fwhnow) as amycount2,MONEYSUM(fdisprice*fwhnow) as amysum,MONEYSUM(fReserve1*fwhnow) as amysum2,MONEYSUM(fEachPrice*fwhnow) as amysumxsj "
            << " ORDER BY SUM(fwhnow)";
        QTest::newRow("7005") << 7005 << 1012 << " ,MONEYSUM(fGetMoney) as amysum " << " ORDER BY SUM(fGetMoney)";
        QTest::newRow("7017") << 7017 << 1012 << " ,MONEYSUM(fPayMoney) as amysum " << " ORDER BY SUM(fPayMoney)";
        QTest::newRow("customers: none") << 6061 << 1012 << "" << "";
    }
    void statisticsPerModule()
    {
        QFETCH(int, module);
        QFETCH(int, version);
        QFETCH(QString, aggregates);
        QFETCH(QString, order);
        ListQueryInput in = customers();
        in.table = QStringLiteral("t");
        in.moduleNo = module;
        in.dataStructureVersion = version;
        in.displayMode = ListDisplay::Statistics;
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        QCOMPARE(ListQueryBuilder::aggregates(module, version), aggregates);
        const QString sql = ListQueryBuilder(in).statisticsStatement().sql;
        QVERIFY2(sql.endsWith(QStringLiteral("GROUP BY sName") + order), qPrintable(sql));
        QVERIFY(sql.contains(QStringLiteral("COUNT(iID) as amycount ") + aggregates + QStringLiteral(" FROM t ")));
    }

    void statisticsKeepMonthsOfDifferentYearsApart()
    {
        ListQueryInput in = customers();
        in.table = QStringLiteral("tfix");
        in.dateField = QStringLiteral("dDate");
        in.grouping = 2;
        in.condition = {QStringLiteral("sName"), ListCondition::Any, QString()};
        // As the window reads them: the whole dates' groups, folded.
        const ListQueryBuilder b(in);
        const std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(b.statisticsStatement());
        QVERIFY(read);
        QStringList groups;
        for (const QVariantMap &r : ListPageReader::foldDates(*read, b.foldedDatePrefix()))
            groups << r.value(QStringLiteral("amytitle")).toString() + QLatin1Char('=') + r.value(QStringLiteral("amycount")).toString();
        QCOMPARE(groups, (QStringList{"2024-02=1", "2024-03=2", "2024-04=1", "2025-03=2", "2025-04=1"}));
        // A turn over its budget stops after the row that finds it so, and
        // says it was cut; one within it reads to the end.
        QElapsedTimer took;
        took.start();
        ListPageReader::Turn over{&took, 1};
        const std::optional<QList<QVariantMap>> first = ListPageReader::statisticsRows(b.statisticsStatement(), &over);
        QVERIFY(first);
        QCOMPARE(first->size(), 1);
        QCOMPARE(first->first(), read->first());
        QVERIFY(over.cut);
        ListPageReader::Turn within{&took, std::numeric_limits<qint64>::max()};
        QCOMPARE(ListPageReader::statisticsRows(b.statisticsStatement(), &within), read);
        QVERIFY(!within.cut);
    }

    void statisticsReport_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("total");
        QTest::addColumn<QString>("title");
        QTest::newRow("customers") << 6061 << "" << QStringList{"序号", "统计项目", "记录数"}
            << QStringList{"合计", "", "5.00"} << "T统计[共5笔]";
        QTest::newRow("sales bills with cost right") << 6025 << "11111111111111111"
            << QStringList{"序号", "统计项目", "记录数", "产品数合计", "销售额合计", "折后实销额合计", "成本额合计", "毛利额合计", "销售毛利率(%)"}
            << QStringList{"合计", "", "5.00", "7.00", "300.00", "200.00", "100.00", "100.00", "均:50.00"}
            << "T统计[共5笔] 折后销售总额：200.0";
        QTest::newRow("sales bills without") << 6025 << "00000000000000000"
            << QStringList{"序号", "统计项目", "记录数", "产品数合计", "销售额合计", "折后实销额合计"}
            << QStringList{"合计", "", "5.00", "7.00", "300.00", "200.00"} << "T统计[共5笔] 折后销售总额：200.0";
        QTest::newRow("outbound bills without price right") << 6072 << "000001"
            << QStringList{"序号", "统计项目", "记录数", "运费合计", "产品数合计"}
            << QStringList{"合计", "", "5.00", "300.00", "7.00"} << "T统计[总运费300.00总数7.0]";
    }
    void statisticsReport()
    {
        QFETCH(int, module);
        QFETCH(QString, rights);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, total);
        QFETCH(QString, title);
        ListStatistics::Options o;
        o.moduleNo = module;
        o.rightsText = rights;
        o.titleText = QStringLiteral("T");
        ListStatistics s(o);
        s.addRow({{"amytitle", "甲"}, {"amycount", 2}, {"amycount2", 3}, {"amysum", 100}, {"amysum2", 100}, {"amysumcb", 50}});
        s.addRow({{"amytitle", ""}, {"amycount", 3}, {"amycount2", 4}, {"amysum", 200}, {"amysum2", 100}, {"amysumcb", 50}});
        QStringList got;
        for (const auto &c : s.columns())
            got << c.title;
        QCOMPARE(got, headers);
        const auto rows = s.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).caption, QStringLiteral("000001"));
        QCOMPARE(rows.at(1).cells.at(0), QStringLiteral("未填写"));
        QCOMPARE(QStringList{rows.last().caption} + rows.last().cells, total);
        QCOMPARE(s.chartTitle(), title);
        // A group still being read is added for the time being: its row
        // comes with the total over it, and goes without a trace.
        const auto texts = [](const QList<ListStatistics::Row> &rs) {
            QStringList t;
            for (const auto &r : rs)
                t << QStringList{r.caption} + r.cells;
            return t;
        };
        const ListStatistics::Mark settled = s.mark();
        s.addRow({{"amytitle", "乙"}, {"amycount", 4}, {"amycount2", 1}, {"amysum", 7}, {"amysum2", 7}, {"amysumcb", 1}});
        QCOMPARE(s.groupCount(), 3);
        const auto open = s.rows(2);
        QCOMPARE(open.size(), 2);
        QCOMPARE(open.first().caption, QStringLiteral("000003"));
        QCOMPARE(open.last().cells.value(1), QStringLiteral("9.00"));
        QCOMPARE(s.rows(3).size(), 1);   // the total alone
        QVERIFY(s.rows(4).isEmpty());
        QVERIFY(s.chartTitle() != title);
        s.rewind(settled);
        QCOMPARE(texts(s.rows()), texts(rows));
        QCOMPARE(s.chartTitle(), title);
        QCOMPARE(s.groupCount(), 2);
    }

    // The slices of a long piece of work follow how long the last whole
    // turn took: larger after short turns, smaller after long ones, by
    // steps, within their bounds.
    void turnSizedSlices_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<qint64>>("turnsMs");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("short turns double it") << 16 << QList<qint64>{1, 1, 10} << QList<int>{32, 64, 128};
        QTest::newRow("on the target it stays") << 16 << QList<qint64>{20, 20} << QList<int>{16, 16};
        QTest::newRow("a long turn halves it") << 16 << QList<qint64>{40} << QList<int>{8};
        QTest::newRow("a very long one quarters it, down to one")
            << 16 << QList<qint64>{1000, 1000, 1000, 5} << QList<int>{4, 1, 1, 2};
        QTest::newRow("never above the most") << 3000 << QList<qint64>{1, 1} << QList<int>{4096, 4096};
    }
    void turnSizedSlices()
    {
        QFETCH(int, first);
        QFETCH(QList<qint64>, turnsMs);
        QFETCH(QList<int>, sizes);
        TurnSizedSlice slice(first);
        QCOMPARE(slice.size(), first);
        QList<int> got;
        for (const qint64 ms : turnsMs) {
            slice.took(ms * 1000000);
            got << slice.size();
        }
        QCOMPARE(got, sizes);
    }

    // Marks of sales bills in the list view, by the bill's figures and dates.
    void salesBillMarkers_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        const QString all = QStringLiteral(" IID,SNO,SHABITUS,FREALTOTALMONEY,FGETMONEY,FEXPOPROCOU,FPROCOUNT,FWRITINVO,DGETMONYLIM,DINPRO ");
        const QVariantMap settled = {{"SHABITUS", "进行中"}, {"FREALTOTALMONEY", 100.0}, {"FGETMONEY", 100.004},
                                     {"FEXPOPROCOU", 5}, {"FPROCOUNT", 5}, {"FWRITINVO", 100}, {"DGETMONYLIM", "2099-01-01 00:00:00"},
                                     {"DINPRO", "2099-01-01 00:00:00"}};
        QTest::newRow("paid, shipped and invoiced") << all << settled << 24 << 0;
        QVariantMap closed = settled;
        closed["SHABITUS"] = "已完成";
        QTest::newRow("only bills in progress") << all << closed << 0 << 0;
        QVariantMap notInvoiced = settled;
        notInvoiced["FWRITINVO"] = 50;
        QTest::newRow("not invoiced") << all << notInvoiced << 0 << 0;
        QVariantMap overdue = settled;
        overdue["FGETMONEY"] = 40;
        overdue["DGETMONYLIM"] = "2024-01-01 00:00:00";
        QTest::newRow("payment overdue") << all << overdue << 0 << 42;
        // 1.005 stands for the cent money shows, 1.01: paid in full, not late.
        QVariantMap halfCent = settled;
        halfCent["FREALTOTALMONEY"] = 1.01;
        halfCent["FGETMONEY"] = 1.005;
        halfCent["FWRITINVO"] = 1.01;
        halfCent["DGETMONYLIM"] = "2024-01-01 00:00:00";
        QTest::newRow("a half cent received rounds as money does") << all << halfCent << 24 << 0;
        QVariantMap late = settled;
        late["FPROCOUNT"] = 8;
        late["DINPRO"] = "2024-01-01 00:00:00";
        QTest::newRow("delivery overdue") << all << late << 45 << 0;
        QTest::newRow("columns not shown") << QStringLiteral(" IID,SNO,SHABITUS ") << settled << 0 << 0;
    }
    void salesBillMarkers()
    {
        QFETCH(QString, columns);
        QFETCH(QVariantMap, row);
        QFETCH(int, first);
        QFETCH(int, second);
        const auto m = SalesBillMarkers::marks(columns, 9, row, QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
        QCOMPARE(m.firstSubItem, first);
        QCOMPARE(m.secondSubItem, second);
    }

    void pager_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("lastEnd");
        QTest::newRow("95 by 20") << 20 << 95 << 100;
        QTest::newRow("100 by 20") << 20 << 100 << 100;
        QTest::newRow("none") << 20 << 0 << 20;
        QTest::newRow("one by one") << 1 << 3 << 3;
    }
    void pager()
    {
        QFETCH(int, size);
        QFETCH(int, total);
        QFETCH(int, lastEnd);
        ListPager p;
        p.setPageSize(size);
        QCOMPARE(p.lastPageEnd(total), lastEnd);
        // The first load of a window opens on the last page.
        ListPager::Slice s = p.load(total);
        QCOMPARE(p.pageEnd(), lastEnd);
        QCOMPARE(s.returned, total);
        QCOMPARE(s.offset + s.count, total);
        QVERIFY(!p.moreAfter(s.returned) || total == lastEnd);
        p.first();
        s = p.load(total);
        QCOMPARE(s.offset, 0);
        QCOMPARE(s.count, std::min(size, total));
        QCOMPARE(p.statusText(s.returned), QStringLiteral("第0-%1条").arg(std::min(size, total)));
        QVERIFY(!p.previous());
        p.next();
        s = p.load(total);
        // The second page: the rows after the first page, or the remainder.
        const int returned = std::min(total, 2 * size);
        const int count = returned == 0 ? 0 : (returned != size && returned % size ? returned % size : size);
        QCOMPARE(s.returned, returned);
        QCOMPARE(s.count, count);
        QCOMPARE(s.offset, returned - count);
    }

    void pageSizes_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-3") << -3 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("1000") << 1000 << 1000;
        QTest::newRow("1001") << 1001 << 1000;
        QTest::newRow("max") << std::numeric_limits<int>::max() << 1000;
    }
    void pageSizes()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(ListPager::clampPageSize(in), out);
    }

    // Cost, margin and price columns are hidden by the group's rights.
    void hiddenColumns_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("sales bill, no cost right") << 6025 << "11111011111" << 1012 << QStringList{"fReserve1", "fReserve2"};
        QTest::newRow("sales bill, cost right") << 6025 << "111111" << 1012 << QStringList{};
        QTest::newRow("outbound, no price") << 6072 << "111111111111111101" << 1012 << QStringList{"fMoney"};
        QTest::newRow("outbound, no price, no cost") << 6072 << "11111011111111110" << 1012 << QStringList{"fMoney", "fReserve1"};
        QTest::newRow("outbound, short rights") << 6072 << "" << 1012 << QStringList{"fMoney"};
        QTest::newRow("contract, old database") << 7001 << "" << 1006 << QStringList{};
        QTest::newRow("contract") << 7001 << "" << 1007 << QStringList{"fpromoney", "fbusinmoney", "fGrossprofit"};
        QTest::newRow("line view, no price") << 7012 << "1" << 1012
            << QStringList{"fEachPrice", "fTotalPrice", "fdisprice", "fRealTotalPrice"};
    }
    void hiddenColumns()
    {
        QFETCH(int, module);
        QFETCH(QString, rights);
        QFETCH(int, version);
        QFETCH(QStringList, hidden);
        checkHidden(module, rights, version, hidden);
    }

    // A guard whose right is left at 0 names no position: its columns are
    // hidden as never granted, and never refused. The rights text is read
    // where it lies, after a flag that a read before its start would find.
    void guardWithoutRight_data()
    {
        QTest::addColumn<QChar>("before");
        QTest::addColumn<QString>("rights");
        QTest::newRow("'1' before the text") << QChar('1') << "111111111111111111";
        QTest::newRow("'0' before the text") << QChar('0') << "111111111111111111";
        QTest::newRow("blank rights") << QChar('1') << "";
    }
    void guardWithoutRight()
    {
        QFETCH(QChar, before);
        QFETCH(QString, rights);
        ModuleTraitsRegistry::instance().edit(UnguardedModule).List.RightsColumns = {{0, {QStringLiteral("fMoney")}},
                                                                                    {0, {QStringLiteral("fReserve1")}, true}};
        const QString held = before + rights;
        checkHidden(UnguardedModule, QString::fromRawData(held.constData() + 1, rights.size()), 1012, {"fMoney"});
    }

    void columnList()
    {
        QCOMPARE(ListColumnCatalogue::columnList({"sName", "dDate"}), QStringLiteral(" IID,SNAME,DDATE "));
        QCOMPARE(ListColumnCatalogue::columnList({"iID", "sName"}), QStringLiteral(" IID,SNAME "));
        QCOMPARE(ListColumnCatalogue::columnList({}), QStringLiteral(" IID "));   // still a statement
        QCOMPARE(ListColumnCatalogue::unusableColumns(QStringLiteral("tfix"), {"sName", "sNope", "x y"}),
                 (QStringList{"sNope", "x y"}));
    }
};

QTEST_MAIN(TestListQueryBuilder)
#include "tst_listquerybuilder.moc"
