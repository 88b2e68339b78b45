/*
 * Checks how counters stored in iValue of TllMyTable_f are raised, and how a counter, a prefix and
 * a date become a document number. Tests on stored counters start the program in their own TestEnv
 * first and seed rows with addModule after that, so no state passes from one to the next.
 * ModuleCounter::next stores the raised value and returns it, while ModuleCounter::documentNo,
 * given a counter of zero or less, only proposes the value that would come next. Several tests end
 * on a TransactionGuard depth of 0, which shows that counting left no transaction open.
 */
#include <QTest>
#include <clock.h>

#include <dbconnection.h>
#include <documentnumber.h>
#include <modulecounter.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <transactionguard.h>

namespace {
void addModule(int moduleNo, int value)
{
    // A failing QVERIFY in a helper returns from the helper only: the test is marked as failed,
    // but its caller still runs on.
    QVERIFY(SqlQuery::run("INSERT OR REPLACE INTO TllMyTable_f (iSerNo,sOwnerSortNo,iValue) VALUES (:m,'0299',:v)",
                             {{"m", moduleNo}, {"v", value}}));
}

// Reads the row without going through ModuleCounter, so a test can tell the stored value from the
// returned one. toInt() also turns NULL into 0.
int storedValue(int moduleNo)
{
    return SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m", {{"m", moduleNo}}).toInt();
}
} // namespace

class TestCounters : public QObject
{
    Q_OBJECT
private slots:
    // Numbering, picker kinds and personal views are declared by the
    // feature folders.
    void initTestCase() { registerShippedRoutes(); }
    void nextCounter();
    void missingModuleChangesNothing();
    void interleavedCallersNeverShareAnId();
    void counterInsideACallersTransaction();
    void counterWhileReadingRows();
    void documentNumber_data();
    void documentNumber();
    void makeDocumentNo_data();
    void makeDocumentNo();
    void proposalIsNotConsumed();
    void databaseErrors();
};

void TestCounters::nextCounter()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6061, 41);
    // The stored value is the last number given out, so 41 yields 42.
    QCOMPARE(ModuleCounter::next(6061), 42);
    QCOMPARE(ModuleCounter::next(6061), 43);
    QCOMPARE(storedValue(6061), 43);
    // Every call goes on from the stored counter.
    QCOMPARE(ModuleCounter::next(6061), 44);
    QCOMPARE(storedValue(6061), 44);

    // A counter without a value starts at 1; one past six digits keeps going.
    QVERIFY(SqlQuery::run("UPDATE TllMyTable_f SET iValue=NULL WHERE iSerNo=6061"));
    // NULL counts as 0 here, so the first id is 1 and not an error.
    QCOMPARE(ModuleCounter::next(6061), 1);
    QVERIFY(SqlQuery::run("UPDATE TllMyTable_f SET iValue=999999 WHERE iSerNo=6061"));
    QCOMPARE(ModuleCounter::next(6061), 1000000);
    QCOMPARE(TransactionGuard::depth(), 0);
}

void TestCounters::missingModuleChangesNothing()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    const int rows = SqlQuery::scalar("SELECT COUNT(*) FROM TllMyTable_f").toInt();
    // Asked twice on purpose: had the first call created a row for 424242, the second would return
    // a number instead of -1, and the row count below would differ.
    QCOMPARE(ModuleCounter::next(424242), -1);
    QCOMPARE(ModuleCounter::next(424242), -1);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM TllMyTable_f").toInt(), rows);
    QCOMPARE(TransactionGuard::depth(), 0);
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestCounters::interleavedCallersNeverShareAnId()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6025, 7);
    // Two editors propose a number at the same time; each save takes its own id.
    QString first, second;
    // Both calls pass counter 0 and nothing is stored between them, so each proposes 8, the value
    // after the stored 7.
    ModuleCounter::documentNo("XS-", 6025, 0, 0, first);
    ModuleCounter::documentNo("XS-", 6025, 0, 0, second);
    QCOMPARE(first, second);
    QSet<int> ids;
    // The two callers alternate within one thread. 50 rounds take 100 ids, 8 to 107, and the set
    // drops duplicates, so a size of 100 proves them distinct.
    for (int i = 0; i < 50; ++i) {
        const int a = ModuleCounter::next(6025);
        const int b = ModuleCounter::next(6025);
        QVERIFY(a != b);
        ids << a << b;
    }
    QCOMPARE(ids.size(), 100);
    QCOMPARE(storedValue(6025), 107);
}

void TestCounters::counterInsideACallersTransaction()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6061, 10);
    {
        // A save that fails gives its id back together with the record.
        TransactionGuard save;
        // This guard is not committed, so the end of the block rolls back the step from 10 to 11.
        QVERIFY(save.active());
        QCOMPARE(ModuleCounter::next(6061), 11);
        // Still 1 after the call: next() works inside the caller's transaction and leaves it open.
        // Had it ended that transaction, the rollback below could not restore the counter.
        QCOMPARE(TransactionGuard::depth(), 1);
    }
    QCOMPARE(storedValue(6061), 10);
    {
        TransactionGuard save;
        // 11 is handed out a second time because the first one was rolled back.
        QCOMPARE(ModuleCounter::next(6061), 11);
        QCOMPARE(ModuleCounter::next(6061), 12);
        QVERIFY(save.commit());
    }
    QCOMPARE(storedValue(6061), 12);
}

void TestCounters::counterWhileReadingRows()
{
    // An import numbers rows while it still reads its source rows.
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6013, 0);
    // The query reads the same table that next() updates, so the counter has to work while a
    // result set on it is still open.
    SqlQuery rows("SELECT iSerNo FROM TllMyTable_f ORDER BY iSerNo");
    QVERIFY(rows.open());
    int n = 0;
    // The expected value is raised within the comparison, giving 1 to 5. The loop also ends when
    // the rows run out, which is why n is checked afterwards.
    while (rows.next() && n < 5)
        QCOMPARE(ModuleCounter::next(6013), ++n);
    rows.close();
    QCOMPARE(n, 5);
    QCOMPARE(storedValue(6013), 5);
    QCOMPARE(TransactionGuard::depth(), 0);
}

// Style 0 writes the date as yyMMdd, style 1 as yyyy-MM-dd, and another style gives an empty
// string. The counter is padded with zeros to at least six digits, so 17 becomes 000017.
void TestCounters::documentNumber_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("style");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("customer") << "" << 6061 << 0 << qint64(17) << "KU-090305-000017";
    // A prefix of one space counts as blank and is replaced by the module's default; " WD-"
    // further down is not blank and keeps its leading space.
    QTest::newRow("contact of customer") << " " << 6067 << 0 << qint64(1) << "KU-090305-000001";
    QTest::newRow("dealer") << "" << 6066 << 0 << qint64(5) << "JXS-090305-000005";
    QTest::newRow("dealer contact") << "" << 6068 << 0 << qint64(5) << "JXS-090305-000005";
    QTest::newRow("supplier contact") << "" << 6069 << 1 << qint64(5) << "GYS-2009-03-05-000005";
    QTest::newRow("supplier") << "" << 7002 << 0 << qint64(5) << "GYS-090305-000005";
    QTest::newRow("no default prefix") << "" << 6025 << 0 << qint64(5) << "090305-000005";
    // Only partners and their contacts fill a blank prefix; a module's own
    // prefix ("SW-", "BJ-") is for its editors, not for a number made blank.
    QTest::newRow("business contact: none") << "" << 6019 << 0 << qint64(5) << "090305-000005";
    QTest::newRow("quote: none") << " " << 6017 << 0 << qint64(5) << "090305-000005";
    QTest::newRow("given prefix wins") << "XS-" << 6061 << 0 << qint64(5) << "XS-090305-000005";
    QTest::newRow("prefix kept untrimmed") << " WD-" << 4990 << 0 << qint64(5) << " WD-090305-000005";
    QTest::newRow("long date") << "No." << 1 << 1 << qint64(42) << "No.2009-03-05-000042";
    QTest::newRow("six digits") << "A-" << 1 << 0 << qint64(999999) << "A-090305-999999";
    // Cutting a counter past 999999 to its last six digits would hand out
    // numbers already given (1000005 as 000005): every digit is kept.
    QTest::newRow("seven digits kept") << "A-" << 1 << 0 << qint64(1000000) << "A-090305-1000000";
    QTest::newRow("1234567 kept") << "A-" << 1 << 0 << qint64(1234567) << "A-090305-1234567";
    QTest::newRow("zero") << "A-" << 1 << 0 << qint64(0) << "A-090305-000000";
    QTest::newRow("unknown style") << "A-" << 1 << 2 << qint64(5) << "";
    QTest::newRow("negative style") << "A-" << 1 << -1 << qint64(5) << "";
}

void TestCounters::documentNumber()
{
    QFETCH(QString, prefix);
    QFETCH(int, module);
    QFETCH(int, style);
    QFETCH(qint64, counter);
    QFETCH(QString, expected);
    // The date is passed in, so the expected texts hold on whatever day the test runs.
    QCOMPARE(DocumentNumber::make(prefix, module, style, counter, QDate(2009, 3, 5)), expected);
}

void TestCounters::makeDocumentNo_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("tail"); // what follows prefix + date + "-"
    QTest::addColumn<QString>("head");

    QTest::newRow("given counter") << "" << 6068 << 0 << 5 << "000005" << "JXS-";
    // Module 6073 is seeded with 41, so the proposal is 42. A counter above zero is used as given,
    // and zero or less asks for a proposal.
    QTest::newRow("proposal from counter") << "KP-" << 6073 << 0 << 0 << "000042" << "KP-";
    QTest::newRow("negative means proposal") << "KP-" << 6073 << 1 << -3 << "000042" << "KP-";
    QTest::newRow("proposal past six digits") << "" << 6061 << 0 << 0 << "1000000" << "KU-";
    // No row is seeded for 5555. The proposal is then 0 and not 1, which sets it apart from a row
    // whose value is empty.
    QTest::newRow("missing row proposes 0") << "Q-" << 5555 << 0 << 0 << "000000" << "Q-";
    QTest::newRow("counter 1234567") << "Q-" << 5555 << 1 << 1234567 << "1234567" << "Q-";
}

void TestCounters::makeDocumentNo()
{
    QFETCH(QString, prefix);
    QFETCH(int, module);
    QFETCH(int, style);
    QFETCH(int, counter);
    QFETCH(QString, tail);
    QFETCH(QString, head);
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6073, 41);
    addModule(6061, 999999);

    // The last second of a month: the number carries that day.
    Clock::set(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
    const QString day = style == 1 ? "2026-01-31" : "260131";
    // A non-empty start value shows that the call really writes its output argument.
    QString no = "old";
    ModuleCounter::documentNo(prefix, module, style, counter, no);
    QCOMPARE(no, head + day + "-" + tail);
    QCOMPARE(storedValue(6073), 41); // a proposal takes nothing
    QCOMPARE(storedValue(6061), 999999);
    QVERIFY(env.dialogs.calls().isEmpty());

    // An unknown style clears the number left by the previous call instead of keeping it.
    ModuleCounter::documentNo(prefix, module, 7, counter, no);
    QCOMPARE(no, QString());
}

void TestCounters::proposalIsNotConsumed()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6012, 99);
    QString a, b;
    ModuleCounter::documentNo("FW-", 6012, 0, 0, a);
    ModuleCounter::documentNo("FW-", 6012, 0, 0, b);
    QCOMPARE(a, b);
    QVERIFY(a.endsWith("-000100"));
    // next() takes exactly the 100 that was proposed twice, so the following proposal moves on to
    // 101.
    QCOMPARE(ModuleCounter::next(6012), 100);
    ModuleCounter::documentNo("FW-", 6012, 0, 0, b);
    QVERIFY(b.endsWith("-000101"));
}

void TestCounters::databaseErrors()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addModule(6012, 3);
    // Closed only after seeding, since startProgram and addModule need the connection.
    DbConnection::close();
    // Declared before the calls that fail, as those are the ones that log this message.
    LogWatch::Expect closed(QStringLiteral("statement failed: Driver not loaded"));
    QCOMPARE(ModuleCounter::next(6012), -1);
    QString no = "old";
    ModuleCounter::documentNo("FW-", 6012, 0, 0, no);
    QCOMPARE(no, QString()); // no number and no message when the counter cannot be read
    ModuleCounter::documentNo("FW-", 6012, 0, 8, no);
    QVERIFY(no.endsWith("-000008")); // a given counter needs no database
    QVERIFY(env.dialogs.calls().isEmpty());
    QCOMPARE(TransactionGuard::depth(), 0);
}

QTEST_MAIN(TestCounters)
#include "tst_counters.moc"
