// The text index of a large table, filled on several threads in pieces or
// on the program's connection alone, finds exactly the rows a plain LIKE
// finds, and its triggers keep it so afterwards.
#include <QDir>
#include <QFile>
#include <QTest>

#include <backgroundthread.h>
#include <dbconnection.h>
#include <longwork.h>
#include <shardedindexfill.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <statementcounter.h>
#include <testenv.h>
#include <transactionguard.h>

namespace {

const QStringList kColumns{QStringLiteral("sName"), QStringLiteral("sPhone")};

// The rows whose name or phone contains text: through the index's
// candidates when they narrow, and by the plain LIKE alone.
std::pair<QList<int>, QList<int>> foundAndPlain(const QString &text)
{
    const QString like = QStringLiteral("SELECT iID FROM tbig WHERE (sName LIKE :p ESCAPE '\\' OR sPhone LIKE :p "
                                        "ESCAPE '\\')");
    const QString pattern = SubstringSearch::containsPattern(text);
    const auto ids = [&pattern](const QString &sql, const QVariantMap &more) {
        SqlQuery q(sql + QStringLiteral(" ORDER BY iID"));
        q.bind(QStringLiteral("p"), pattern);
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            q.bind(it.key(), it.value());
        QList<int> out;
        if (!q.open())
            return QList<int>{-1};
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    const SubstringSearch::Candidates c =
        SubstringSearch::candidates(QStringLiteral("tbig"), kColumns, {text}, 1000000);
    if (!c.ok)
        return {{-2}, {}};
    const QString narrowed = c.narrowed() ? like + QStringLiteral(" AND iID IN (") + c.sql + QLatin1Char(')') : like;
    return {ids(narrowed, c.params), ids(like, {})};
}

// Every term of the table's index with its rows and columns, summed up per
// term: the index read whole, segment by segment to its last page.
QStringList contentsOf(const QString &table)
{
    SqlQuery q(QStringLiteral("SELECT term, COUNT(*), SUM(doc), SUM(doc * (col = 'sName')) FROM ") + table
               + QStringLiteral("_fts_terms GROUP BY term ORDER BY term"));
    QStringList out;
    if (!q.open())
        return {QStringLiteral("cannot read")};
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                   + q.value(2).toString() + QLatin1Char('|') + q.value(3).toString();
    return out;
}

// The highest nice value among the process's threads other than the
// calling one (the kernel's own view, field 19 of each thread's stat);
// -100 where there is none to read.
int highestNiceOfOtherThreads()
{
    int highest = -100;
    const QString self = QString::number(qint64(QCoreApplication::applicationPid()));
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid == self)
            continue;
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // After the name in parentheses: the state is field 3, nice 19.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 16)
            highest = std::max(highest, fields.at(16).toInt());
    }
    return highest;
}

// Both tables changed alike.
bool runOnBoth(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::run(QString(sql).replace(QStringLiteral("TBL"), QStringLiteral("tbig")), params)
           && SqlQuery::run(QString(sql).replace(QStringLiteral("TBL"), QStringLiteral("tref")), params);
}

} // namespace

class TestTextIndexFill : public QObject
{
    Q_OBJECT
private slots:
    // A piece is taken in only when its structure record holds exactly one
    // segment, laid out as this program reads it; anything else is left
    // to the fill in place.
    void pieceStructureIsReadOrRefused_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<qint64>("segment");   // 0: refused
        QTest::addColumn<qint64>("lastPage");
        // Cookie 2, two levels, one segment, 40 writes; level 0 empty,
        // level 1 segment 37 of pages 1 to 6731 (two-byte number).
        QTest::newRow("one segment") << QByteArray::fromHex("00000002" "02" "01" "28" "0000" "0001" "25" "01" "B44B")
                                     << qint64(37) << qint64(6731);
        QTest::newRow("two segments") << QByteArray::fromHex("00000002" "02" "02" "00" "0001" "0301" "05" "0001" "25" "01" "10")
                                      << qint64(0) << qint64(0);
        QTest::newRow("a merge under way") << QByteArray::fromHex("00000002" "01" "01" "00" "0101" "25" "01" "10")
                                           << qint64(0) << qint64(0);
        QTest::newRow("a later layout's marker") << QByteArray::fromHex("00000002" "FFFFFFFF" "01" "01" "00" "0001" "25" "01" "10")
                                                 << qint64(0) << qint64(0);
        QTest::newRow("cut short") << QByteArray::fromHex("00000002" "02" "01" "00" "0000" "0001" "25" "01" "B4")
                                   << qint64(0) << qint64(0);
        QTest::newRow("bytes left over") << QByteArray::fromHex("00000002" "01" "01" "00" "0001" "25" "01" "10" "00")
                                         << qint64(0) << qint64(0);
        QTest::newRow("no record") << QByteArray() << qint64(0) << qint64(0);
    }
    void pieceStructureIsReadOrRefused()
    {
        QFETCH(QByteArray, record);
        QFETCH(qint64, segment);
        QFETCH(qint64, lastPage);
        const std::optional<ShardedIndexFill::Segment> s = ShardedIndexFill::onlySegment(record);
        QCOMPARE(s.has_value(), segment != 0);
        if (s) {
            QCOMPARE(qint64(s->id), segment);
            QCOMPARE(qint64(s->firstPage), qint64(1));
            QCOMPARE(qint64(s->lastPage), lastPage);
            QCOMPARE(qint64(s->writes), qint64(40));
        }
    }

    void findsWhatLikeFinds_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<bool>("inPieces");
        QTest::addColumn<qint64>("idStep");
        QTest::newRow("in pieces") << "data" << false << true << qint64(3);
        // The threads open the file by its name written as a URI.
        QTest::newRow("in pieces, a folder named with # ? % and 中文") << "数据 #1?x=%41" << false << true << qint64(3);
        // No file may be attached inside a transaction: filled in place.
        QTest::newRow("inside an open transaction") << "data" << true << false << qint64(3);
        // Ids far apart are read in slices of rows, not of every id between.
        QTest::newRow("ids far apart, in pieces") << "data" << false << true << qint64(1000000007);
        QTest::newRow("ids far apart, in place") << "data" << true << false << qint64(1000000007);
    }
    void findsWhatLikeFinds()
    {
        QFETCH(QString, folder);
        QFETCH(bool, inTransaction);
        QFETCH(bool, inPieces);
        QFETCH(qint64, idStep);
        TestEnv env;
        const QString dir = env.root() + QLatin1Char('/') + folder;
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(DbConnection::open(dir + QStringLiteral("/big.db"), true));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tbig (iID INTEGER PRIMARY KEY, sName TEXT, sPhone TEXT)")));
        // Ids with gaps, a rare name every 997th row, phones in every row,
        // a few empty values.
        const int rows = int(ShardedIndexFill::MinRows) + 20011;
        QVERIFY(SqlQuery::run(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<:rows) "
                           "INSERT INTO tbig SELECT :step*i+7, CASE WHEN i % 997 = 0 THEN '上海恒信医疗' || i "
                           "WHEN i % 101 = 0 THEN NULL ELSE '客户' || i || '有限公司' END, "
                           "CASE WHEN i % 13 = 0 THEN '' ELSE '(0571)' || (80000000 + i) END FROM n"),
            {{QStringLiteral("rows"), rows}, {QStringLiteral("step"), idStep}}));
        // The threads that fill the pieces give way to the one that paints
        // the progress: seen lowered while it reports, the reporting
        // thread itself left as it was.
        const int ownNice = BackgroundThread::niceOfThisThread();
        int workersNice = -100;
        LongWork::setReporter([&](const QString &, qint64, qint64) {
            workersNice = std::max(workersNice, highestNiceOfOtherThreads());
        });
        {
            std::optional<TransactionGuard> open;
            if (inTransaction)
                open.emplace();
            QVERIFY(SubstringSearch::ensureIndex(QStringLiteral("tbig"), kColumns));
            if (open)
                QVERIFY(open->commit());
        }
        LongWork::setReporter({});
        QCOMPARE(BackgroundThread::niceOfThisThread(), ownNice);
#ifdef Q_OS_LINUX
        if (inPieces)
            QCOMPARE(workersNice, std::min(ownNice + BackgroundThread::NiceSteps, 19));
#endif
        // Filled in pieces, the index holds one segment per piece.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(DISTINCT segid) FROM tbig_fts_idx")).toInt() > 1, inPieces);
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tbig_fts (tbig_fts, rank) VALUES ('integrity-check', 0)")));
        // The same rows indexed on the program's connection alone (inside a
        // transaction) are the yardstick of the whole index.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tref (iID INTEGER PRIMARY KEY, sName TEXT, sPhone TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tref SELECT * FROM tbig")));
        {
            TransactionGuard open;
            QVERIFY(SubstringSearch::ensureIndex(QStringLiteral("tref"), kColumns));
            QVERIFY(open.commit());
        }
        if (inPieces) {
            const QStringList reference = contentsOf(QStringLiteral("tref"));
            QVERIFY(reference.size() > 1000);
            QCOMPARE(contentsOf(QStringLiteral("tbig")), reference);
        }

        const QStringList texts = {QStringLiteral("恒信医疗"), QStringLiteral("客户1200"), QStringLiteral("80000013"),
                                   QStringLiteral("有限"), QStringLiteral("无此单位"), QStringLiteral("0571)8")};
        for (const QString &t : texts) {
            const auto [found, plain] = foundAndPlain(t);
            QVERIFY2(found == plain, qPrintable(t));
        }
        QCOMPARE(foundAndPlain(QStringLiteral("恒信医疗")).second.size(), rows / 997);

        // Kept by the triggers: a row added, one renamed away, one deleted,
        // at both ends of the pieces' ranges.
        QVERIFY(runOnBoth(QStringLiteral("INSERT INTO TBL VALUES (5, '北京恒信医疗器械', NULL)")));
        QVERIFY(runOnBoth(QStringLiteral("UPDATE TBL SET sName='改名的客户' WHERE iID=:step*997+7"),
                          {{QStringLiteral("step"), idStep}}));
        QVERIFY(runOnBoth(QStringLiteral("DELETE FROM TBL WHERE iID=:step*:last+7"),
                          {{QStringLiteral("step"), idStep}, {QStringLiteral("last"), rows / 997 * 997}}));
        const auto [found, plain] = foundAndPlain(QStringLiteral("恒信医疗"));
        QCOMPARE(found, plain);
        QCOMPARE(plain.size(), rows / 997 - 1);
        QVERIFY(plain.contains(5));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tbig_fts (tbig_fts, rank) VALUES ('integrity-check', 0)")));
        if (inPieces) {
            const QStringList reference = contentsOf(QStringLiteral("tref"));
            QCOMPARE(contentsOf(QStringLiteral("tbig")), reference);
            // Merged into one segment, as SQLite merges an index's segments
            // in time, every page of every piece is read again.
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tbig_fts (tbig_fts) VALUES ('optimize')")));
            QCOMPARE(contentsOf(QStringLiteral("tbig")), reference);
        }
        DbConnection::close();
    }

    // A search reads the index's schema once for the connection and its
    // schema, and the table's ends once while no row changed; what it
    // finds stays that of the plain LIKE after rows come and go, after
    // the schema changes, and on the next file opened.
    void schemaReadOnceAndFoundAsBefore()
    {
        TestEnv env;
        const auto fill = [] {
            // Every row holds 有限公司 (more rows than a term is counted
            // to, so the table's ends are read), every 50th 恒信医疗.
            return SqlQuery::run(QStringLiteral("CREATE TABLE tbig (iID INTEGER PRIMARY KEY, sName TEXT, sPhone TEXT)"))
                   && SqlQuery::run(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) INSERT INTO tbig "
                       "SELECT i, CASE WHEN i % 50 = 0 THEN '恒信医疗有限公司' || i ELSE '有限公司' || i END, '' FROM n"))
                   && SubstringSearch::ensureIndex(QStringLiteral("tbig"), kColumns);
        };
        // The schema rows, and the table's ends, read by one search.
        const auto reads = [](const QByteArray &part) {
            StatementCounter counter(part, StatementCounter::Holds);
            const auto [found, plain] = foundAndPlain(QStringLiteral("有限公司"));
            const auto [short_, plainShort] = foundAndPlain(QStringLiteral("恒信"));
            if (found != plain || short_ != plainShort || SubstringSearch::indexedColumns(QStringLiteral("tbig")) != kColumns)
                return -1;
            return counter.seen;
        };
        const QByteArray schema("sqlite_master");
        const QByteArray ends("MIN(rowid)");
        for (const QString &file : {QStringLiteral("/a.db"), QStringLiteral("/b.db")}) {
            QVERIFY(DbConnection::open(env.root() + file, true));
            QVERIFY(fill());
            QVERIFY(reads(schema) > 0);
            QCOMPARE(reads(schema), 0);
            QCOMPARE(reads(ends), 0);
            // Rows added and removed: the ends are read again, the schema not.
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tbig VALUES (9000, '恒信医疗有限公司新', '')")));
            QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tbig WHERE iID=50")));
            QCOMPARE(reads(ends), 1);
            QCOMPARE(reads(schema), 0);
            QCOMPARE(foundAndPlain(QStringLiteral("恒信医疗")).first.size(), 60);
            // Inside a transaction the schema may yet be rolled back: read
            // there each time, and what was kept before serves after it.
            {
                TransactionGuard open;
                QVERIFY(reads(schema) > 0);
                QVERIFY(reads(schema) > 0);
            }
            QCOMPARE(reads(schema), 0);
            // The schema changed: read again, then kept again.
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX ix_tbig_phone ON tbig (sPhone)")));
            QVERIFY(reads(schema) > 0);
            QCOMPARE(reads(schema), 0);
            // The index gone: searched row by row, the same rows found.
            QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tbig_fts_terms")));
            QVERIFY(!SubstringSearch::candidates(QStringLiteral("tbig"), kColumns, {QStringLiteral("恒信医疗")}, 1000).narrowed());
            QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE tbig_fts")));
            QVERIFY(SubstringSearch::indexedColumns(QStringLiteral("tbig")).isEmpty());
            QCOMPARE(reads(schema), -1);
            DbConnection::close();
        }
    }
};

QTEST_MAIN(TestTextIndexFill)
#include "tst_textindexfill.moc"
