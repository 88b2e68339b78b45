// The money aggregate of the program's connection adds each row's cents
// exactly, however many rows and however large, where SQL's SUM over REAL
// columns drifts. Expected sums are worked out here in integer cents.
#include <QTest>

#include <dbconnection.h>
#include <exactcents.h>
#include <moneyamount.h>
#include <moneysum.h>
#include <sqlquery.h>
#include <testenv.h>

using exactcents::text;

// Runs each data row against a fresh database: init opens the file and creates table t, the test
// function writes its rows, and cleanup removes the file again. One test keeps its own qint64
// totals beside thousands of inserts and compares the SQL result with them as text; the other
// feeds short VALUES lists of mixed kinds through the expression from MoneySum::of.
class TestMoneySum : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(DbConnection::open(m_env.dataDir() + QStringLiteral("/m.db"), true));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE t (g INTEGER, f REAL)")));
    }
    // Runs after every data row, so the next init's CREATE TABLE finds no t left over; the
    // connection is closed before its file goes.
    void cleanup() { DbConnection::close(); QFile::remove(m_env.dataDir() + QStringLiteral("/m.db")); }

    void thousandsOfBillsAddToTheCent_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("most");   // the largest amount, in cents
        QTest::addColumn<bool>("negatives");
        QTest::newRow("5000 bills up to a million") << 5000 << qint64(100000000) << false;
        QTest::newRow("5000 bills up to ten billion") << 5000 << qint64(1000000000000) << false;
        QTest::newRow("5000 bills and refunds") << 5000 << qint64(1000000000000) << true;
        // 5000 times this amount is about 5.0e18 cents, still below the qint64 limit of about
        // 9.2e18; more rows could overflow the expected totals.
        QTest::newRow("5000 of the largest amount") << 5000 << qint64(999999999999999) << false;
    }
    void thousandsOfBillsAddToTheCent()
    {
        QFETCH(int, rows);
        QFETCH(qint64, most);
        QFETCH(bool, negatives);
        exactcents::Amounts amounts(most);
        // One transaction for all the inserts, as otherwise each would commit on its own.
        QVERIFY(SqlQuery::run(QStringLiteral("BEGIN")));
        SqlQuery insert(QStringLiteral("INSERT INTO t (g, f) VALUES (:g, :f)"));
        qint64 whole[2] = {0, 0};
        for (int i = 0; i < rows; ++i) {
            // The first row takes the bound itself, so the largest amount is in the sum whatever
            // the generator yields.
            qint64 c = i == 0 ? most : amounts.next();
            // Every third row turns negative, in both groups: row 0 falls in group 0, row 3 in
            // group 1.
            if (negatives && i % 3 == 0)
                c = -c;
            whole[i % 2] += c;
            insert.bind(QStringLiteral("g"), i % 2).bind(QStringLiteral("f"), exactcents::stored(c));
            QVERIFY(insert.exec());
        }
        QVERIFY(SqlQuery::run(QStringLiteral("COMMIT")));
        SqlQuery q(QStringLiteral("SELECT g, MONEYSUM(f) FROM t GROUP BY g ORDER BY g"));
        QVERIFY(q.open());
        for (int g = 0; g < 2; ++g) {
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toString(), text(whole[g]));
            QCOMPARE(MoneyAmount::text(MoneyAmount::fromValue(q.value(1))), text(whole[g]));
        }
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT MONEYSUM(f) FROM t")).toString(), text(whole[0] + whole[1]));
    }

    void valuesOfEveryKind_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QVariant>("sum");
        QTest::newRow("no rows") << QString() << QVariant();
        QTest::newRow("only NULL") << "(NULL),(NULL)" << QVariant();
        QTest::newRow("NULL skipped") << "(NULL),(2.675)" << QVariant("2.68");
        // 2.68 + 1.01 + 0.10 + 0.20 = 3.99; rounding only the total would give 3.98.
        QTest::newRow("each row rounded once") << "(2.675),(1.005),(0.1),(0.2)" << QVariant("3.99");
        QTest::newRow("whole numbers") << "(12),(-3)" << QVariant("9.00");
        QTest::newRow("decimal text") << "('0.10'),('1234567890123.45')" << QVariant("1234567890123.55");
        QTest::newRow("text that is no number counts as 0") << "('abc'),(1)" << QVariant("1.00");
        QTest::newRow("negative total") << "(-0.05),(0.01)" << QVariant("-0.04");
    }
    void valuesOfEveryKind()
    {
        QFETCH(QString, values);
        QFETCH(QVariant, sum);
        // A column without a type keeps integers, reals and text as they were written, so the
        // aggregate meets each kind itself.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE v (x)")));
        if (!values.isEmpty())
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO v (x) VALUES ") + values));
        bool ok = false;
        const QVariant got = SqlQuery::scalar(QStringLiteral("SELECT ") + MoneySum::of(QStringLiteral("x")) + QStringLiteral(" FROM v"), {}, &ok);
        // NULL is an expected result here, so a failed query must be told apart from it.
        QVERIFY(ok);
        QCOMPARE(got.isNull(), sum.isNull());
        if (!sum.isNull())
            QCOMPARE(got.toString(), sum.toString());
    }

private:
    TestEnv m_env;
};

QTEST_MAIN(TestMoneySum)
#include "tst_moneysum.moc"
