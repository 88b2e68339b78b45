// The contract rows without windows: the tables an older file gets, the
// money figures against a hand calculation, the save of a contract with
// its lines and clauses in one transaction, and the audit lock on every
// path that writes a contract's rows.
#include <shippedwindows.h>
#include <QtTest>
#include <contractkind.h>
#include <contractschema.h>
#include <contractstore.h>
#include <contractsums.h>
#include <dbsnapshot.h>
#include <failingwrites.h>
#include <logwatch.h>
#include <productlinemodel.h>
#include <productlinesample.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <transactionguard.h>
#include <coremodules.h>

namespace {
// Turns the bool of the test tables' "sales" column into the kind it stands for. The result is a
// reference to the kind's shared object, so callers keep it as a reference and own nothing.
const ContractKind &kindOf(bool sales)
{
    return sales ? ContractKind::salesKind() : ContractKind::purchaseKind();
}

// Builds the header row that the save tests start from. The record's id is left alone, so saving
// it as it comes makes a new contract; a test that means an existing one sets s.id afterwards. An
// empty number is allowed and leaves the numbering to Children::numberOf.
RecordSave contractRow(const ContractKind &k, const QString &number)
{
    RecordSave s;
    s.categoryCode = QStringLiteral("0001");
    s.categoryName = QStringLiteral("产品销售合同");
    s.values.insert(QStringLiteral("sNo"), number);
    s.values.insert(QStringLiteral("sName"), QStringLiteral("测试合同"));
    s.values.insert(QStringLiteral("sConCompany"), QStringLiteral("南京华远电子有限公司"));
    s.values.insert(QStringLiteral("sServiceCompany"), QStringLiteral("上海瑞丰科技有限公司"));
    s.values.insert(QStringLiteral("shabitus"), QStringLiteral("进行中"));
    s.values.insert(QStringLiteral("sJudge"), QStringLiteral("未审核"));
    s.values.insert(QStringLiteral("fMoney"), QStringLiteral("1000.00"));
    s.values.insert(QStringLiteral("dDate"), QDate(2026, 12, 1));
    s.values.insert(QStringLiteral("sConType"), k.kindText);
    // Each parent link the kind has starts at -1, meaning no parent. A test that wants a real
    // parent inserts the same key again, as saveNewContract() does with Module::OwnCompany.
    for (int link : ContractStore::links(k))
        s.parentLinks.insert(link, -1);
    return s;
}

// The tables compared before and after a refused or failed save. TllMyTable_f is among them
// because it holds the record counters: a save that took an id and then failed to give it back
// would show up there even with no contract row left behind.
QStringList contractTables(const ContractKind &k)
{
    return {k.table, k.lineTable, k.clauseTable, QStringLiteral("TllMyTable_f")};
}
} // namespace

// The slots share one started program and one database, and Qt Test runs them in the order they
// are declared, so rows saved by one test are still there for the next. Tests that take something
// away (a table, a counter row, the rights) therefore put it back or have the schema step under
// test rebuild it. Most tests make their own contract through newContract() or contractRow() and
// then compare the stored rows, or a snapshot of whole tables, with what is expected.
class TestContractStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A saved unaudited contract of the kind with no rows of its own.
    int newContract(const ContractKind &k, const QString &number = QStringLiteral("T-1"))
    {
        // Empty children: no lines, no clauses and no numbering function, so the contract's number
        // has to come from the argument. A failed save is only logged here; callers that depend on
        // the contract check that the id is above 0.
        const StoreResult r = ContractStore::save(k, session().DataStructureVersion, contractRow(k, number), {});
        if (!r.ok())
            qWarning() << r.message();
        return r.id;
    }

private slots:
    // The order matters: the environment has to exist before the program starts in it, and the
    // routes are registered before that start. If the start fails, QVERIFY leaves the function
    // before the login and Qt Test runs none of the tests.
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        registerShippedRoutes();
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanupTestCase() { env.reset(); }
    // Runs before each test and each data row, so newContract(), which takes the version from the
    // session, saves with 1012 every time. The tests about older versions pass theirs as an
    // argument and leave the session alone.
    void init()
    {
        session().DataStructureVersion = 1012;
        session().ExtendedLineMode = 0;
    }

    // The demonstration contracts of a new database: each one's amount is
    // its lines' discounted total, as a saved contract's is.
    void demonstrationContractsAgreeWithTheirLines()
    {
        // This has to run before the tests that save contracts: contractRow() gives an amount of
        // 1000.00 and newContract() adds no lines, so such a contract would count as disagreeing.
        for (const ContractKind *k : {&ContractKind::salesKind(), &ContractKind::purchaseKind()}) {
            // Both sides are rounded to whole cents, so binary fractions in the stored sums cannot
            // make equal amounts differ. COALESCE turns the total of a contract without lines into
            // 0; a NULL would make the comparison NULL and the contract would drop out of the
            // count unnoticed.
            const QString disagreeing = QStringLiteral("SELECT COUNT(*) FROM ") + k->table + QStringLiteral(" AS c WHERE ")
                                        + QStringLiteral("ROUND(c.fMoney * 100) <> (SELECT ROUND(COALESCE(SUM(l.fRealTotalPrice), 0) * 100) FROM ")
                                        + k->lineTable + QStringLiteral(" AS l WHERE l.") + k->linkColumn()
                                        + QStringLiteral(" = c.iID)");
            // An empty table would also give 0 disagreeing contracts, so there must be at least
            // one to compare.
            QVERIFY2(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + k->table) > 0, qPrintable(k->table));
            QCOMPARE(dbcheck::number(disagreeing), 0);
        }
    }

    // Every group that may use a kind of contract may use its settlements,
    // progress, changes and clauses with the contract's rights; a group
    // without contracts gets none. An older file whose child modules have
    // no rights rows gets them at the next start, once.
    void childModulesHaveRights_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<QList<int>>("children");
        QTest::newRow("sales") << 7001 << QList<int>{7005, 7006, 7007, 7014};
        QTest::newRow("purchase") << 7015 << QList<int>{7017, 7018, 7019, 7020};
    }
    void childModulesHaveRights()
    {
        QFETCH(int, parent);
        QFETCH(QList<int>, children);
        // Puts all rights rows of one module into a single text, one "group:flags:sPara1" entry
        // per group in group order. Group 8 with all five flags set begins "8:11111:". Two modules
        // give equal texts when the same groups hold the same rights in both.
        const QString groupsOf = QStringLiteral(
            "SELECT group_concat(iUserGroupNo || ':' || iNew || iEdit || iDelete || iPrint || iExport || ':' || sPara1, ',') "
            "FROM (SELECT * FROM tllSysUserLicense WHERE iSerNo=:m ORDER BY iUserGroupNo)");
        const QString parentGroups = dbcheck::text(groupsOf, {{QStringLiteral("m"), parent}});
        // The administrators and the demonstration groups that hold the
        // contracts (sales: 销售部 and 财务部; purchase: 财务部).
        QVERIFY2(parentGroups.startsWith(QStringLiteral("1:")), qPrintable(parentGroups));
        // The comma in front and the colon behind pin the whole group number: ",8:" is not found
        // in an entry for group 18.
        QVERIFY2(parentGroups.contains(QStringLiteral(",8:")), qPrintable(parentGroups));
        QCOMPARE(parentGroups.contains(QStringLiteral(",3:")), parent == 7001);
        QVERIFY(!parentGroups.contains(QStringLiteral(",6:")));
        for (int child : children)
            QCOMPARE(dbcheck::text(groupsOf, {{QStringLiteral("m"), child}}), parentGroups);
        // The library of clauses is a branch of the tree of its own.
        QVERIFY(dbcheck::number("SELECT COUNT(*) FROM tllSysUserLicense WHERE iSerNo=7013 AND iUserGroupNo IN (1,3,8)") == 3);

        // Takes away the child rights of both kinds, whichever data row is running. The grant
        // below has to bring them back, also for the other row, which begins by expecting them.
        dbcheck::exec(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo IN (7005,7006,7007,7014,7017,7018,7019,7020)"));
        QString why;
        QVERIFY2(ContractSchema::grantChildRights(&why), qPrintable(why));
        for (int child : children)
            QCOMPARE(dbcheck::text(groupsOf, {{QStringLiteral("m"), child}}), parentGroups);
        // The difference is 0 only if no iID occurs twice, so the granted rows got ids of their
        // own.
        QCOMPARE(dbcheck::number("SELECT COUNT(DISTINCT iID) - COUNT(*) FROM tllSysUserLicense"), 0);
        // The counter row -1005 must have moved along with the granted rows. Were it below the
        // highest iID, the next id taken from it could be one already in use.
        QVERIFY(dbcheck::number("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1005")
                >= dbcheck::number("SELECT MAX(iID) FROM tllSysUserLicense"));
        // Compares the whole database and not just the rights table, so a second run that only
        // advanced a counter would be noticed too.
        const QStringList before = dbcheck::wholeDatabase();
        QVERIFY(ContractSchema::grantChildRights(&why));
        QCOMPARE(dbcheck::wholeDatabase(), before);
    }

    // Clause categories an earlier version kept under the record opener's
    // type join the one list of clause categories, except where the code
    // is taken there; running again changes nothing.
    void clauseCategoriesAreOneList()
    {
        // One row for each case: code 0001 already exists under type 6668, so 97001 has to stay
        // under 6888, while 0009 is free there and 97002 has to move.
        dbcheck::exec("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
                      "(97001, 6888, '旧通用', '0001'), (97002, 6888, '保密条款', '0009')");
        QString why;
        QVERIFY2(ContractSchema::mergeClauseCategories(&why), qPrintable(why));
        QCOMPARE(dbcheck::text("SELECT group_concat(sSortNo || sName, ',') FROM "
                               "(SELECT * FROM TllMyBaseInfo WHERE iTypeID=6668 ORDER BY sSortNo)"),
                 QStringLiteral("0001通用条款,0002付款条款,0009保密条款"));
        QCOMPARE(dbcheck::text("SELECT group_concat(sName) FROM TllMyBaseInfo WHERE iTypeID=6888"), QStringLiteral("旧通用"));
        const QStringList before = dbcheck::wholeDatabase();
        QVERIFY(ContractSchema::mergeClauseCategories(&why));
        QCOMPARE(dbcheck::wholeDatabase(), before);
        // Finds the two rows by IDinfo, so it does not matter which type each of them ended under.
        dbcheck::exec("DELETE FROM TllMyBaseInfo WHERE IDinfo IN (97001, 97002)");
    }

    // A file made before the settlements, progress and changes gets their
    // tables, indexes and counters at the next start; running the step
    // again changes nothing.
    void olderFileGetsTheTables()
    {
        // Three tables for each kind. Dropping them also drops their rows, and the settlement
        // tests further down work on the tables that ensure() makes here.
        const QStringList made{QStringLiteral("tjConPayCheck"), QStringLiteral("tjBuyConPayCheck"),
                               QStringLiteral("tjConProgress"), QStringLiteral("tjBuyConProgress"),
                               QStringLiteral("tjConChange"),   QStringLiteral("tjBuyConChange")};
        for (const QString &t : made)
            dbcheck::exec(QStringLiteral("DROP TABLE ") + t);
        dbcheck::exec(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo IN (7005,7006,7007,7017,7018,7019)"));
        QString why;
        QVERIFY2(ContractSchema::ensure(&why), qPrintable(why));
        for (const QString &t : made)
            QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name=:t"),
                                     {{QStringLiteral("t"), t}}),
                     1);
        // One counter row for each of the six modules; a missing or a doubled row changes the
        // count.
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo IN (7005,7006,7007,7017,7018,7019)"), 6);
        // The business cost of a contract reads the link's index.
        SqlQuery plan(QStringLiteral("EXPLAIN QUERY PLAN SELECT SUM(fSpend) FROM tlsalebusin WHERE iFK7015=:id"));
        plan.bind(QStringLiteral("id"), 1);
        QVERIFY(plan.open());
        // SQLite describes each step of a query plan in a row whose fourth column, index 3, is the
        // readable detail with the name of the index used. The query reads a single table, so the
        // first row is enough.
        QVERIFY(plan.next());
        QVERIFY2(plan.value(3).toString().contains(QStringLiteral("ix_tlsalebusin_contract7015")),
                 qPrintable(plan.value(3).toString()));
        const QStringList before = dbcheck::wholeDatabase();
        QVERIFY(ContractSchema::ensure(&why));
        QCOMPARE(dbcheck::wholeDatabase(), before);
    }

    // The figures of a contract against a hand calculation: only settled
    // settlements of that contract count, the business cost sums its
    // contacts' spending, and the cost figures need a database above 1006.
    void figures_data()
    {
        // The qint64 columns are whole cents, so 50000 is 500.00. The amount stays text because
        // recalc() gets it as typed and the summary shows it in that same form.
        QTest::addColumn<bool>("sales");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("business");
        QTest::addColumn<qint64>("productCost");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<QString>("summaryEnd");
        // Settlements of the contract: received 200 + 300 settled, 999
        // unsettled; paid 70.10 settled; another contract's 5000 settled.
        // Business contacts: 50 + 30. Lines: cost 600.00, discounted 900.00.
        QTest::newRow("sales") << true << 1012 << "1000.00" << qint64(50000) << qint64(7010) << qint64(8000)
                               << qint64(60000) << qint64(32000) << " 产品成本：600.00 合同毛利：320.00";
        // The text "1000" has to count as the same 100000 cents as "1000.00", while the summary
        // still shows it without decimals.
        QTest::newRow("amount as typed") << true << 1012 << "1000" << qint64(50000) << qint64(7010) << qint64(8000)
                                         << qint64(60000) << qint64(32000) << " 产品成本：600.00 合同毛利：320.00";
        // A purchase takes the lines' discounted total, 900.00, as its product cost, not their
        // cost of 600.00. Its result adds the business cost to the amount: 1000.00 + 80.00 =
        // 1080.00. A sale subtracts instead: 1000.00 - 600.00 - 80.00 = 320.00.
        QTest::newRow("purchase") << false << 1012 << "1000.00" << qint64(50000) << qint64(7010) << qint64(8000)
                                  << qint64(90000) << qint64(108000) << " 商务费用：80.00 合同毛成本：1080.00";
        // In cents: 30 - 60000 - 8000 = -67970. The result may go below zero and has to keep its
        // sign in the summary.
        QTest::newRow("cents stay exact") << true << 1012 << "0.30" << qint64(50000) << qint64(7010) << qint64(8000)
                                          << qint64(60000) << qint64(-67970) << " 合同毛利：-679.70";
        // Received and paid are still added up for this version; business cost, product cost and
        // result are 0 and the figures are not marked full.
        QTest::newRow("version 1006 keeps no cost figures")
            << true << 1006 << "1000.00" << qint64(50000) << qint64(7010) << qint64(0) << qint64(0) << qint64(0)
            << " 合同毛利：0.00";
    }
    void figures()
    {
        QFETCH(bool, sales);
        QFETCH(int, version);
        QFETCH(QString, amount);
        QFETCH(qint64, received);
        QFETCH(qint64, paid);
        QFETCH(qint64, business);
        QFETCH(qint64, productCost);
        QFETCH(qint64, result);
        QFETCH(QString, summaryEnd);
        const ContractKind &k = kindOf(sales);
        const int id = newContract(k);
        QVERIFY(id > 0);
        // Table and column names differ by kind and cannot be bound as SQL parameters, so they are
        // joined into the text; the values are bound.
        const QString pay = QStringLiteral("INSERT INTO ") + k.settlementTable + QStringLiteral(" (iID, ")
                            + k.linkColumn() + QStringLiteral(", fGetMoney, fPayMoney, sHabitus) VALUES (:i, :c, :g, :p, :s)");
        // Leaves ten ids for each contract, of which five are used: contract 12 gets 9121 to 9125
        // and contract 13 starts at 9131, so repeated data rows never reuse a settlement id.
        int n = 9000 + id * 10;
        auto settle = [&](int contract, double got, double paidOut, const char *state) {
            dbcheck::exec(pay, {{QStringLiteral("i"), ++n}, {QStringLiteral("c"), contract}, {QStringLiteral("g"), got},
                                {QStringLiteral("p"), paidOut}, {QStringLiteral("s"), QString::fromUtf8(state)}});
        };
        settle(id, 200, 0, "已结算");
        settle(id, 300, 0, "已结算");
        settle(id, 999, 0, "未结算");
        settle(id, 0, 70.1, "已结算");
        // A settled row of another contract. If the sum ignored the link, received would be
        // 5500.00 instead of 500.00, and paid 5070.10 instead of 70.10.
        settle(id + 1000, 5000, 5000, "已结算");
        for (double spend : {50.0, 30.0})
            dbcheck::exec(QStringLiteral("INSERT INTO tlsalebusin (iID, fSpend, ") + k.linkColumn()
                              + QStringLiteral(") VALUES ((SELECT COALESCE(MAX(iID),0)+1 FROM tlsalebusin), :s, :c)"),
                          {{QStringLiteral("s"), spend}, {QStringLiteral("c"), id}});
        // The two line totals, 600.00 cost and 900.00 discounted, are passed in as cents. The
        // contract was saved without lines, so these figures can only come from the arguments.
        const ContractFigures f = ContractSums::recalc(k, id, amount, 60000, 90000, version);
        QVERIFY2(f.ok, qPrintable(f.error));
        QCOMPARE(f.received, received);
        QCOMPARE(f.paid, paid);
        QCOMPARE(f.full, version > 1006);
        QCOMPARE(f.business, business);
        QCOMPARE(f.productCost, productCost);
        QCOMPARE(f.result, result);
        // What counts as settled depends on the kind: money received for a sale, money paid for a
        // purchase.
        QCOMPARE(f.settled(k), sales ? received : paid);
        QVERIFY2(f.summary(k).endsWith(summaryEnd), qPrintable(f.summary(k)));
        // The amount as it stands in its field, the sums as "0.00".
        QVERIFY2(f.summary(k).startsWith(QStringLiteral("合同金额：") + amount + QStringLiteral(" 结算收到：500.00 支出：70.10")),
                 qPrintable(f.summary(k)));
    }

    // A contract not yet saved has the link of every row of no contract
    // (0 or -1): its figures never add those rows up, only the business
    // contacts added to it meanwhile.
    void unsavedContractFigures_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("withPending");
        QTest::addColumn<qint64>("business");
        QTest::addColumn<qint64>("result");
        // Amount 100.00; the pending contacts spent 12.00 + 8.50.
        QTest::newRow("sales, nothing added") << true << 0 << false << qint64(0) << qint64(10000);
        QTest::newRow("sales, id -1, two contacts added") << true << -1 << true << qint64(2050) << qint64(7950);
        QTest::newRow("purchase, nothing added") << false << -1 << false << qint64(0) << qint64(10000);
        QTest::newRow("purchase, id 0, two contacts added") << false << 0 << true << qint64(2050) << qint64(12050);
    }
    // Plants settled settlements and contacts under the links 0 and -1, then asks for the figures
    // of a contract whose id is one of those two. Just the contacts named in the pending list may
    // count.
    void unsavedContractFigures()
    {
        QFETCH(bool, sales);
        QFETCH(int, id);
        QFETCH(bool, withPending);
        QFETCH(qint64, business);
        QFETCH(qint64, result);
        const ContractKind &k = kindOf(sales);
        TransactionGuard tx;   // the rows of no contract stay in this test
        // Both values are planted, so whichever id the data row uses has a matching settled row. A
        // sum by link alone would report 700.00 received and 300.00 paid instead of nothing.
        for (int link : {0, -1}) {
            dbcheck::exec(QStringLiteral("INSERT INTO ") + k.settlementTable + QStringLiteral(" (iID, ") + k.linkColumn()
                              + QStringLiteral(", fGetMoney, fPayMoney, sHabitus) VALUES ((SELECT COALESCE(MAX(iID),0)+1 FROM ")
                              + k.settlementTable + QStringLiteral("), :c, 700, 300, '已结算')"),
                          {{QStringLiteral("c"), link}});
        }
        QList<int> pending;
        // The 999.00 contact has the same link -1 as the other two but is kept out of the pending
        // list. With id -1, a sum by link would give 1019.50 instead of 20.50.
        for (double spend : {999.0, 12.0, 8.5}) {
            dbcheck::exec(QStringLiteral("INSERT INTO tlsalebusin (iID, fSpend, ") + k.linkColumn()
                              + QStringLiteral(") VALUES ((SELECT COALESCE(MAX(iID),0)+1 FROM tlsalebusin), :s, -1)"),
                          {{QStringLiteral("s"), spend}});
            // The insert above takes the highest iID plus one, so the highest iID right after it
            // is the row just written.
            if (spend < 999)
                pending << SqlQuery::scalar(QStringLiteral("SELECT MAX(iID) FROM tlsalebusin")).toInt();
        }
        // The pending 20.50 lowers a sale's result, 100.00 - 20.50 = 79.50, and raises a
        // purchase's, 100.00 + 20.50 = 120.50.
        const ContractFigures f = ContractSums::recalc(k, id, QStringLiteral("100.00"), 0, 0, 1012,
                                                       withPending ? pending : QList<int>{});
        QVERIFY2(f.ok, qPrintable(f.error));
        QCOMPARE(f.received, qint64(0));
        QCOMPARE(f.paid, qint64(0));
        QCOMPARE(f.business, business);
        QCOMPARE(f.result, result);
    }

    // A contract without rows sums to nothing; a failed read and an amount
    // that is not a number are told, never shown as figures.
    void figureErrors()
    {
        const ContractKind &k = ContractKind::salesKind();
        ContractFigures f = ContractSums::recalc(k, 0, QStringLiteral("12.50"), 0, 0, 1012);
        QVERIFY(f.ok);
        QCOMPARE(f.received + f.paid + f.business, qint64(0));
        QCOMPARE(f.result, qint64(1250));
        // A lone minus sign is what a field can hold while a negative amount is being typed; it
        // must give the not-a-number error and not count as 0.
        f = ContractSums::recalc(k, 1, QStringLiteral("-"), 0, 0, 1012);
        QVERIFY(!f.ok);
        QCOMPARE(f.error, ContractSums::notANumber());
        dbcheck::exec("ALTER TABLE tlsalebusin RENAME TO tlsalebusin_away");
        {
            // The expectation covers this block alone, so the logged error about the table is
            // awaited from this one recalc() call.
            LogWatch::Expect failed(QStringLiteral("tlsalebusin"));
            f = ContractSums::recalc(k, 1, QStringLiteral("1"), 0, 0, 1012);
        }
        // The table gets its name back before the checks. A failing check leaves the function at
        // once, and later tests would otherwise find the table gone.
        dbcheck::exec("ALTER TABLE tlsalebusin_away RENAME TO tlsalebusin");
        QVERIFY(!f.ok);
        QCOMPARE(f.error, ContractSums::readFailure());
    }

    // A new contract's save: the id from the counter, a blank number from
    // the id, blank dates as NULL, the kind in sConType; a module without a
    // counter writes nothing rather than a row -1.
    void saveNewContract_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::newRow("sales") << true;
        QTest::newRow("purchase") << false;
    }
    void saveNewContract()
    {
        QFETCH(bool, sales);
        const ContractKind &k = kindOf(sales);
        // The empty number makes save() ask numberOf for one, which it can do only once the new id
        // is known.
        RecordSave s = contractRow(k, QString());
        s.parentLinks.insert(Module::OwnCompany, 1);
        // An invalid QDate stands for a cleared date field. dEndDate is not given at all, and both
        // have to be NULL in the row.
        s.values.insert(QStringLiteral("dBeginDate"), QDate());
        ContractStore::Children c;
        // The kind's prefix, the date as yyMMdd, a dash and the id padded to six digits: id 42 on
        // 1 December 2026 gives the prefix followed by "261201-000042".
        c.numberOf = [&k](int id) {
            return k.prefix + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("-")
                   + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        };
        const StoreResult r = ContractStore::save(k, 1012, s, c);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QVERIFY(r.inserted);
        const QVariantMap p{{QStringLiteral("id"), r.id}};
        const QString from = QStringLiteral(" FROM ") + k.table + QStringLiteral(" WHERE iID=:id");
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sNo") + from, p), c.numberOf(r.id));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT dBeginDate IS NULL AND dEndDate IS NULL") + from, p), 1);
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sConType") + from, p), k.kindText);
        // iFk6063 is the column in which the OwnCompany link set above arrives; the 1 has replaced
        // the -1 from contractRow().
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT iFk6063") + from, p), 1);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT fMoney*100") + from, p), 100000);

        // Without its counter row nothing is written, and no id -1.
        dbcheck::exec(QStringLiteral("UPDATE TllMyTable_f SET iSerNo=-iSerNo WHERE iSerNo=:m"),
                      {{QStringLiteral("m"), k.moduleNo}});
        StoreResult none;
        {
            LogWatch::Expect noCounter(QStringLiteral("no record counter"));
            none = ContractStore::save(k, 1012, contractRow(k, QStringLiteral("X-1")), {});
        }
        // The counter row was hidden by turning its iSerNo negative; the same statement with the
        // negative number turns it back. This comes before the checks so that a failing one does
        // not leave the module without its counter.
        dbcheck::exec(QStringLiteral("UPDATE TllMyTable_f SET iSerNo=-iSerNo WHERE iSerNo=:m"),
                      {{QStringLiteral("m"), -k.moduleNo}});
        QCOMPARE(none.outcome, StoreResult::NoCounter);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + k.table + QStringLiteral(" WHERE iID<1")), 0);
    }

    // The older databases keep neither the bank nor the cost columns.
    void columnsFollowTheVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("cost");
        // The three versions sit on either side of both limits: the bank columns begin at 1006 and
        // the cost columns at 1007.
        QTest::newRow("1005") << 1005 << false << false;
        QTest::newRow("1006") << 1006 << true << false;
        QTest::newRow("1007") << 1007 << true << true;
    }
    void columnsFollowTheVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, bank);
        QFETCH(bool, cost);
        for (bool sales : {true, false}) {
            const QStringList c = ContractStore::columns(kindOf(sales), version);
            QCOMPARE(c.contains(QStringLiteral("sTaxNoYF")), bank);
            QCOMPARE(c.contains(QStringLiteral("fGrossprofit")), cost);
            QVERIFY(c.contains(QStringLiteral("sConType")));
            // The link to a marketing plan belongs to sales contracts alone, whatever the version.
            QCOMPARE(ContractStore::links(kindOf(sales)).contains(Module::MarketingPlan), sales);
        }
    }

    // An audited contract's rows stay as they are on every path that writes
    // them; once it is set back to unaudited each path works again.
    void auditLock_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("path");
        for (bool sales : {true, false}) {
            const char *kind = sales ? "sales" : "purchase";
            for (const char *path : {"save", "save lines", "clause"})
                QTest::addRow("%s %s", kind, path) << sales << QString::fromLatin1(path);
        }
    }
    // Runs the same attempt twice on one contract, first audited and then set back. The second run
    // shows that it was the lock that refused the first, and not something wrong with the data.
    void auditLock()
    {
        QFETCH(bool, sales);
        QFETCH(QString, path);
        const ContractKind &k = kindOf(sales);
        const int id = newContract(k, QStringLiteral("LOCK-") + path);
        QVERIFY(id > 0);
        QVERIFY(ContractStore::setAuditState(k, id, ContractStore::auditedText(), QStringLiteral("admin")).ok());
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sReserve2 FROM ") + k.table + QStringLiteral(" WHERE iID=:id"),
                               {{QStringLiteral("id"), id}}),
                 QStringLiteral("admin"));
        // One model serves both attempts. The refused one must leave its line still to be written,
        // or the second would not bring the line count to 1.
        ProductLineModel lines;
        lines.ModuleNo = k.moduleNo;
        QVERIFY(lines.bindDocument(id, k.moduleNo, k.lineTable).ok());
        lines.setLines({productLine(QStringLiteral("CP1"), QStringLiteral("打印机"), 2, 100, 90, 60)});
        auto attempt = [&]() -> StoreResult {
            if (path == QLatin1String("save")) {
                // Carries the id of the audited contract and a different number, so a save that
                // got past the lock would show in the header as well as in the lines.
                RecordSave s = contractRow(k, QStringLiteral("LOCK-changed"));
                s.id = id;
                ContractStore::Children c;
                c.lines = &lines;
                return ContractStore::save(k, 1012, s, c);
            }
            if (path == QLatin1String("save lines"))
                return ContractStore::saveLines(k, id, &lines, {});
            // This path writes nothing itself; it asks whether a clause of the contract may be
            // changed. That is why the line count further down leaves it out.
            return ContractStore::clauseChangeRefusal(k, id);
        };
        // Taken after the contract was marked audited, so the marking itself does not count as a
        // difference.
        const QStringList before = dbcheck::snapshot(contractTables(k));
        const StoreResult refused = attempt();
        QCOMPARE(refused.outcome, StoreResult::Refused);
        QCOMPARE(refused.text, ContractStore::lockMessage());
        QCOMPARE(dbcheck::snapshot(contractTables(k)), before);

        QVERIFY(ContractStore::setAuditState(k, id, ContractStore::unauditedText(), QString()).ok());
        const StoreResult done = attempt();
        QVERIFY2(done.ok(), qPrintable(done.message()));
        if (path != QLatin1String("clause"))
            QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + k.lineTable + QStringLiteral(" WHERE ")
                                         + k.linkColumn() + QStringLiteral("=:id"),
                                     {{QStringLiteral("id"), id}}),
                     1);
        // Marking a contract that does not exist has to be reported as missing, not pass as an
        // update that touched no rows.
        QCOMPARE(ContractStore::setAuditState(k, 987654, ContractStore::auditedText(), QString()).outcome,
                 StoreResult::Missing);
    }

    // A failure at each write of a contract save with lines and kept
    // clauses leaves every table as it was; without a failure everything
    // is written, the clauses numbered after the contract's own.
    void failureAtEachWrite_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new sales contract") << true << true;
        QTest::newRow("saved sales contract") << true << false;
        QTest::newRow("new purchase contract") << false << true;
        QTest::newRow("saved purchase contract") << false << false;
    }
    // First counts the writes of one complete save, then repeats the save with the first write
    // failing, then the second, up to the last. Each failed run must leave the tables as they
    // were, so each starts from the same state and the count stays valid for all of them.
    void failureAtEachWrite()
    {
        QFETCH(bool, sales);
        QFETCH(bool, isNew);
        const ContractKind &k = kindOf(sales);
        const int existing = isNew ? 0 : newContract(k, QStringLiteral("REL-") + QString::number(sales));
        // Gives the saved contract a clause in row 1, so the new clauses have to continue at 2. It
        // has no sName, which keeps it out of the final query with its sName<>'' condition.
        if (existing > 0)
            dbcheck::exec(QStringLiteral("INSERT INTO ") + k.clauseTable + QStringLiteral(" (iID, iRowNo, ")
                              + k.linkColumn() + QStringLiteral(", sMemo) VALUES (88000 + :c, 1, :c, '已有条款')"),
                          {{QStringLiteral("c"), existing}});
        const QStringList tables = contractTables(k);
        // The caller hands in the model so that it can look at the lines' saved marks after the
        // save has returned.
        auto attempt = [&](ProductLineModel &lines) {
            lines.ModuleNo = k.moduleNo;
            // The call stands outside the assertion because Q_ASSERT is compiled out of release
            // builds and would take the binding with it. QVERIFY cannot be used here: it returns
            // without a value, and this lambda returns a StoreResult.
            const bool bound = lines.bindDocument(existing, k.moduleNo, k.lineTable).ok();
            Q_ASSERT(bound);
            lines.setLines({productLine(QStringLiteral("CP1"), QStringLiteral("打印机"), 2, 100, 90, 60),
                            productLine(QStringLiteral("CP2"), QStringLiteral("硒鼓"), 5, 30, 30, 20)});
            RecordSave s = contractRow(k, QString());
            s.id = existing;
            ContractStore::Children c;
            c.lines = &lines;
            // The number is made from the id, so the final check can tell that the clauses carry
            // the number of their own contract.
            c.numberOf = [](int id) { return QStringLiteral("N-") + QString::number(id); };
            c.newClauses = {{{QStringLiteral("sName"), QStringLiteral("付款")}, {QStringLiteral("sMemo"), QStringLiteral("验收后付款")}},
                            {{QStringLiteral("sName"), QStringLiteral("违约")}, {QStringLiteral("sMemo"), QStringLiteral("违约金5%")}}};
            return ContractStore::save(k, 1012, s, c);
        };
        // The counter table is not among the tables made to fail, but the snapshots include it, so
        // an id taken by a failed save has to be given back.
        const QStringList watched{k.table, k.lineTable, k.clauseTable};
        const QStringList before = dbcheck::snapshot(tables);
        // How many writes a whole save makes, counted in a transaction that
        // is then undone.
        int writes = 0;
        {
            TransactionGuard counting;
            QVERIFY(counting.active());
            // The limit lies far beyond what one save writes, so nothing fails and the helper only
            // counts.
            failingwrites::failOnWrite(watched, 100000);
            ProductLineModel lines;
            const StoreResult r = attempt(lines);
            QVERIFY2(r.ok(), qPrintable(r.message()));
            writes = failingwrites::writesSoFar();
            failingwrites::stopFailing(watched);
            counting.rollback();
        }
        // Makes sure the counting run has been undone completely before its state is used as the
        // starting point of the loop.
        QCOMPARE(dbcheck::snapshot(tables), before);
        // Header, two lines and two clauses at least.
        QVERIFY2(writes >= 5, qPrintable(QString::number(writes)));
        for (int n = 1; n <= writes; ++n) {
            failingwrites::failOnWrite(watched, n);
            // A fresh model for each run, so no saved mark or line id from an earlier attempt can
            // carry over.
            ProductLineModel lines;
            StoreResult r;
            {
                // MayAppear because the message depends on which write fails; a run that logs
                // nothing is accepted too.
                LogWatch::Expect refused(QStringLiteral("refused|stopped|failed"), LogWatch::MayAppear);
                r = attempt(lines);
            }
            // Switched off before the checks, so a failing check does not leave the tables
            // refusing writes for the tests that follow.
            failingwrites::stopFailing(watched);
            QVERIFY2(!r.ok(), qPrintable(QString::number(n)));
            QCOMPARE(dbcheck::snapshot(tables), before);
            // The lines are as they were before the save, none marked saved.
            for (const ProductLine &l : lines.lines())
                QVERIFY(!l.isSaved());
        }
        ProductLineModel lines;
        const StoreResult r = attempt(lines);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const QVariantMap p{{QStringLiteral("id"), r.id}};
        const QString mine = QStringLiteral(" WHERE ") + k.linkColumn() + QStringLiteral("=:id");
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + k.lineTable + mine, p), 2);
        // Each new clause appears as "row:number". For a saved contract with id 12 the text is
        // "2:N-12,3:N-12", after the clause already in row 1; a new contract starts at row 1. The
        // inner ORDER BY fixes the order in which the entries are joined.
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT group_concat(iRowNo || ':' || sSortinfo, ',') FROM (SELECT * FROM ")
                                   + k.clauseTable + mine + QStringLiteral(" AND sName<>'' ORDER BY iRowNo)"),
                               p),
                 QStringLiteral("%1:N-%3,%2:N-%3").arg(isNew ? 1 : 2).arg(isNew ? 2 : 3).arg(r.id));
    }
};

QTEST_MAIN(TestContractStore)
#include "tst_contractstore.moc"
