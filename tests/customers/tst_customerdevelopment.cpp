// Customer development without windows: taking customers from the pool and
// into development, giving them back, two users after the same customer,
// allocation, the stage pages and their filters, the pool's lists, the team
// statistics against a hand count, and the quick contact entry.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <customermodules.h>
#include <customerownership.h>
#include <dbconnection.h>
#include <developmentcontacts.h>
#include <developmentlists.h>
#include <exactcents.h>
#include <modulecounter.h>
#include <session.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <teamstatistics.h>
#include <logwatch.h>
#include <testenv.h>

namespace {
using Outcome = CustomerOwnership::Outcome;

// Fixture customers have ids far above the demonstration data.
constexpr int FirstId = 900001;

// Keeps NULL apart from an empty text: a null QString is bound as SQL NULL, while "" stays an
// empty string. addCustomer() sends the salesman and both contact dates through it, so leaving
// those arguments out stores NULL; the stage is bound as it is.
QVariant nullable(const QString &s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

// A customer written straight into the table.
void addCustomer(int id, const QString &name, const QString &salesman, const QString &stage = QString(),
                 const QString &next = QString(), const QString &last = QString(),
                 const QString &entered = QStringLiteral("2026-01-01 00:00:00"))
{
    // The number is built from the id and the category is fixed at 0001 重点客户; poolTakeCategory()
    // relies on that category to see whether a take changed it.
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sResponPeople, "
                                         "sReserve1, dDate, dReserve1, dReserve2) VALUES (:id, :no, '0001', '重点客户', :name, "
                                         ":sales, :stage, :d, :next, :last)"),
                          {{"id", id}, {"no", QStringLiteral("T-%1").arg(id)}, {"name", name}, {"sales", nullable(salesman)},
                           {"stage", stage}, {"d", entered}, {"next", nullable(next)}, {"last", nullable(last)}}));
}

// A business contact of a customer.
void addContact(int customerId, const QString &begun, const QString &state, const QString &performer = QStringLiteral("张三"))
{
    // Static, so the ids run on from 800001 through the whole program run and a case can add
    // several contacts without choosing ids.
    static int id = 800000;
    // The begin time is also stored as the end time, as :begun stands in the statement twice. The
    // performer may be a comma-separated list of names, and a customer id of -1 makes a contact
    // that belongs to no customer.
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, sName, sHabitus, dBegDate, performer, iFK6061, fSpend, dEndDate) "
                                         "VALUES (:id, '跟单', :state, :begun, :who, :c, 0, :begun)"),
                          {{"id", ++id}, {"state", state}, {"begun", begun}, {"who", performer}, {"c", customerId}}));
}

// The column name is put into the statement as text, because SQL can bind values but not
// identifiers; pass literals only. NULL comes back as an empty string, so a comparison through
// this helper does not tell the two apart.
QString column(int id, const char *name)
{
    return SqlQuery::scalar(QStringLiteral("SELECT %1 FROM tlcustomercom WHERE iID=:id").arg(QLatin1String(name)),
                            {{"id", id}}).toString();
}

// The day counted from today, negative for the past, as the database text with midnight as its
// time. Cases that need another hour replace the "00:00:00" part.
QString day(int offset)
{
    return SqlQuery::dateText(QDate::currentDate().addDays(offset));
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content. Without a row set the result is an empty list, just as for a row set with no rows.
QStringList names(const std::optional<RowSet> &rows)
{
    QStringList list;
    if (rows)
        for (qsizetype i = 0; i < rows->size(); ++i)
            list << rows->text(i, QStringLiteral("sName"));
    return list;
}

// Users of a group that may use the customers, and one whose group may not.
void addUsers()
{
    // Two groups are needed so that statistics() can tell users with customer rights from those
    // without.
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName) VALUES (70, '开发组'), (71, '后勤组')")));
    QVERIFY(SqlQuery::run(QStringLiteral(
        "INSERT INTO tllSysUser (iUserID, iUserGroupNo, sUGroupName, sUserName, iAllow) VALUES "
        "(701, 70, '开发组', '张三', 1), (702, 70, '开发组', '李四', 1), (703, 71, '后勤组', '王五', 1), (704, 70, '开发组', '赵六', 0)")));
    // Module 6104 goes to group 70 alone; group 71 gets a licence too, but for 6019. So 王五 has a
    // licence and still must not appear in the team figures, and 赵六 is in the right group but has
    // iAllow 0.
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                                         "(97001, 6104, 70, '1'), (97002, 6019, 71, '1')")));
}
} // namespace

// Every case, and every row of a data-driven case, runs on a TestEnv of its own, which is why the
// cases can all reuse the ids from FirstId upward. Only the window registration is shared between
// them.
class TestCustomerDevelopment : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    // The program's windows and start-up steps: among them the tables of
    // the business journal and of the service orders that the figures read.
    void initTestCase() { registerShippedWindows(); }
    // Qt Test calls this before each data row too, not just once per test function. The program is
    // started before the login.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanup()
    {
        // The environment goes before the next init() builds another, so two of them do not exist
        // side by side.
        delete env;
        env = nullptr;
    }

    // Each take or release writes only while the customer still has the
    // salesman the user saw; otherwise nothing changes and the caller is
    // told.
    void takeAndRelease_data()
    {
        // For "pool" rows the seen column is not passed on, since takeFromPool() has no such
        // argument: what it expects is the shared pool itself.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("stored");   // salesman in the table (null: NULL)
        QTest::addColumn<QString>("seen");     // salesman the user saw (null: not known)
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("stageAfter");
        const QString pool = CustomerModules::SharedPool;
        const auto r = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        r("pool take: in the pool") << "pool" << pool << pool << int(Outcome::Done) << "张三" << "储备客户";
        r("pool take: taken meanwhile") << "pool" << "李四" << pool << int(Outcome::Changed) << "李四" << "储备客户";
        // Even the user's own name counts as changed here, because the customer is no longer in
        // the pool.
        r("pool take: already own") << "pool" << "张三" << pool << int(Outcome::Changed) << "张三" << "储备客户";
        r("develop: from the pool") << "develop" << pool << pool << int(Outcome::Done) << "张三" << "开发客户";
        r("develop: own") << "develop" << "张三" << "张三" << int(Outcome::Done) << "张三" << "开发客户";
        // The stored list is compared as a whole, and a successful take replaces it with the one
        // name: "张三,李四" becomes "张三".
        r("develop: co-owned") << "develop" << "张三,李四" << "张三,李四" << int(Outcome::Done) << "张三" << "开发客户";
        // Stored as NULL but seen as an empty text: the comparison has to treat the two as equal,
        // or a customer without a salesman could not be taken.
        r("develop: unassigned (NULL)") << "develop" << QString() << "" << int(Outcome::Done) << "张三" << "开发客户";
        // The user saw 李四, the table says 王五, so neither the salesman nor the stage may move.
        r("develop: taken meanwhile") << "develop" << "王五" << "李四" << int(Outcome::Changed) << "王五" << "储备客户";
        r("release: own") << "release" << "张三" << "张三" << int(Outcome::Done) << pool << "储备客户";
        r("release: co-owned") << "release" << "张三,李四" << "张三,李四" << int(Outcome::Done) << pool << "储备客户";
        r("release: taken meanwhile") << "release" << "王五" << "张三" << int(Outcome::Changed) << "王五" << "储备客户";
        // A null name means that the caller does not know the salesman; the release then goes
        // through without one to compare.
        r("release: handed over unseen") << "release" << "张三" << QString() << int(Outcome::Done) << pool << "储备客户";
    }
    void takeAndRelease()
    {
        QFETCH(QString, operation);
        QFETCH(QString, stored);
        QFETCH(QString, seen);
        QFETCH(int, outcome);
        QFETCH(QString, after);
        QFETCH(QString, stageAfter);
        // The next contact lies nine days back, so a date moved to today can be told from one left
        // alone.
        addCustomer(FirstId, QStringLiteral("甲公司"), stored, CustomerModules::StageReserve, day(-9));
        const QDate today = QDate::currentDate();
        Outcome got = Outcome::Failed;
        // Whatever is neither "pool" nor "develop" runs as a release. There a null seen turns into
        // nullopt, which is different from an empty name: the latter would state that the customer
        // was seen without a salesman.
        if (operation == QLatin1String("pool"))
            got = CustomerOwnership::takeFromPool(FirstId, QStringLiteral("张三"));
        else if (operation == QLatin1String("develop"))
            got = CustomerOwnership::takeIntoDevelopment(FirstId, QStringLiteral("张三"), seen, today);
        else
            got = CustomerOwnership::release(FirstId, seen.isNull() ? std::nullopt : std::optional<QString>(seen));
        // Outcomes travel through the data table as int, as the column was declared with that
        // type.
        QCOMPARE(int(got), outcome);
        QCOMPARE(column(FirstId, "sResponPeople"), after);
        QCOMPARE(column(FirstId, "sReserve1"), stageAfter);
        // A development take plans the first contact for today; nothing
        // else touches the date.
        const bool planned = operation == QLatin1String("develop") && got == Outcome::Done;
        // Checked for refused takes as well: with "develop: taken meanwhile" the date must still
        // be day(-9).
        QCOMPARE(column(FirstId, "dReserve1"), planned ? day(0) : day(-9));
    }

    // Two users take the same pool customer one after the other from lists
    // that both showed it: the first gets it, the second is told.
    void twoUsersTakeTheSameCustomer()
    {
        const QString pool = CustomerModules::SharedPool;
        addCustomer(FirstId, QStringLiteral("甲公司"), pool, CustomerModules::StageDeveloping);
        addCustomer(FirstId + 1, QStringLiteral("乙公司"), pool, CustomerModules::StageGivenUp);
        // The first take overwrites the pool's name with 张三, so the second finds the customer
        // outside the pool and leaves the row as it is.
        QCOMPARE(CustomerOwnership::takeFromPool(FirstId, QStringLiteral("张三")), Outcome::Done);
        QCOMPARE(CustomerOwnership::takeFromPool(FirstId, QStringLiteral("李四")), Outcome::Changed);
        QCOMPARE(column(FirstId, "sResponPeople"), QStringLiteral("张三"));
        const QDate today = QDate::currentDate();
        // Both calls pass the pool as the salesman seen, as two lists loaded at the same time
        // would. After the first one the table holds 李四, so the second user's view is out of date.
        QCOMPARE(CustomerOwnership::takeIntoDevelopment(FirstId + 1, QStringLiteral("李四"), pool, today), Outcome::Done);
        QCOMPARE(CustomerOwnership::takeIntoDevelopment(FirstId + 1, QStringLiteral("张三"), pool, today), Outcome::Changed);
        QCOMPARE(column(FirstId + 1, "sResponPeople"), QStringLiteral("李四"));
    }

    // The other user works on another connection to the same file: his take
    // lands between our list and our take, and ours then changes nothing.
    void twoConnectionsRace()
    {
        addCustomer(FirstId, QStringLiteral("甲公司"), CustomerModules::SharedPool, CustomerModules::StageReserve);
        // The path is fetched while the connection is open and kept, because both the reopened
        // connection and the second seat need the same file.
        const QString path = DbConnection::path();
        DbConnection::close();
        QVERIFY(DbConnection::open(path, false));
        {
            // The braces matter: the database handle and the query on it must be gone before
            // removeDatabase() below, or Qt warns that the connection is still in use.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other seat"));
            other.setDatabaseName(path);
            // Lets the other seat wait up to two seconds for a lock held by our connection instead
            // of failing at once.
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
            QVERIFY(other.open());
            // Our user's list is loaded before the other seat writes, and it must show the
            // customer; otherwise the refused take further down would prove nothing about an
            // outdated list.
            const auto pool = DevelopmentLists::loadPoolList(DevelopmentLists::Pool, QStringLiteral("张三"), 25);
            QVERIFY(names(pool).contains(QStringLiteral("甲公司")));
            QSqlQuery q(other);
            // The condition on the old salesman makes the check and the write one statement. The
            // number of affected rows then tells who won: 1 if the customer was still in the pool,
            // 0 if not.
            QVERIFY(q.prepare(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:u WHERE iID=:id AND sResponPeople=:pool")));
            q.bindValue(QStringLiteral(":u"), QStringLiteral("李四"));
            q.bindValue(QStringLiteral(":id"), FirstId);
            q.bindValue(QStringLiteral(":pool"), CustomerModules::SharedPool);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QCOMPARE(q.numRowsAffected(), 1);
            QCOMPARE(CustomerOwnership::takeFromPool(FirstId, QStringLiteral("张三")), Outcome::Changed);
            QCOMPARE(column(FirstId, "sResponPeople"), QStringLiteral("李四"));
            // And the other way round: ours first, his finds nothing to take.
            QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:pool WHERE iID=:id"),
                                  {{"pool", CustomerModules::SharedPool}, {"id", FirstId}}));
            QCOMPARE(CustomerOwnership::takeFromPool(FirstId, QStringLiteral("张三")), Outcome::Done);
            // The prepared statement runs again with the values bound before. Now 张三 holds the
            // customer, so the condition matches no row; that is a success with 0 rows, not an
            // error.
            QVERIFY(q.exec());
            QCOMPARE(q.numRowsAffected(), 0);
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other seat"));
        QCOMPARE(column(FirstId, "sResponPeople"), QStringLiteral("张三"));
    }

    // The pool window's take changes the category only when asked to.
    void poolTakeCategory()
    {
        // The two customers start alike, so the only difference between the takes is the category
        // argument.
        addCustomer(FirstId, QStringLiteral("甲公司"), CustomerModules::SharedPool);
        addCustomer(FirstId + 1, QStringLiteral("乙公司"), CustomerModules::SharedPool);
        QCOMPARE(CustomerOwnership::takeFromPool(FirstId, QStringLiteral("张三")), Outcome::Done);
        // Code and name travel together in one Category, and both columns must change with it.
        QCOMPARE(CustomerOwnership::takeFromPool(FirstId + 1, QStringLiteral("张三"),
                                                 CustomerOwnership::Category{QStringLiteral("0002"), QStringLiteral("一般客户")}),
                 Outcome::Done);
        // Joining code and name checks the two columns in one comparison.
        QCOMPARE(column(FirstId, "sSortNo") + column(FirstId, "sSortName"), QStringLiteral("0001重点客户"));
        QCOMPARE(column(FirstId + 1, "sSortNo") + column(FirstId + 1, "sSortName"), QStringLiteral("0002一般客户"));
    }

    // Allocation writes every chosen customer in one transaction: many ids
    // at once, and nothing at all when the database refuses.
    void allocation()
    {
        QList<int> ids;
        for (int i = 0; i < 1200; ++i) {
            // Stored without a salesman, so the 1200 customers counted for 李四 below can only have
            // got the name from assign().
            addCustomer(FirstId + i, QStringLiteral("客户%1").arg(i), QString(), CustomerModules::StageReserve);
            ids << FirstId + i;
        }
        QVERIFY(CustomerOwnership::assign(ids, QStringLiteral("李四")));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sResponPeople='李四'")).toInt(), 1200);
        // The first three ids only, 900001 to 900003; the count must be 3 and not 1200. It is
        // limited to fixture ids, so other customers in the same stage would not disturb it.
        QVERIFY(CustomerOwnership::setStage(ids.mid(0, 3), QStringLiteral("跟单阶段")));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sReserve1='跟单阶段' AND iID>=:first"),
                                  {{"first", FirstId}}).toInt(), 3);
        // A plain date is stored with midnight as its time.
        QVERIFY(CustomerOwnership::schedule({FirstId}, QDate(2026, 3, 4)));
        QCOMPARE(column(FirstId, "dReserve1"), QStringLiteral("2026-03-04 00:00:00"));

        {
        // The expected log message is tied to this block, so it covers just the refused write and
        // the two switches around it.
        LogWatch::Expect refused(QStringLiteral("readonly database"));
        QVERIFY(DbConnection::refuseWrites(true));
        // Tries to move all 1200 back to the pool while the database takes no writes. The count
        // after the block must still be 1200: a smaller one would mean that part of the list had
        // been written.
        QVERIFY(!CustomerOwnership::assign(ids, CustomerModules::SharedPool));
        QVERIFY(DbConnection::refuseWrites(false));
        }
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sResponPeople='李四'")).toInt(), 1200);
    }

    // Which developing customers each filter of the developing page lists.
    void developingFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QStringList>("expected");
        // Own customers in the developing stage only, so H (another salesman), P (the pool) and R
        // (another stage) are missing. The order of the names is part of the comparison.
        QTest::newRow("all") << 0 << false << QStringList{"A", "B", "C", "D", "E", "F", "G"};
        // B is planned for today too, but was already contacted today and drops out. F stays,
        // because its contact of today is still open.
        QTest::newRow("due today") << 101 << false << QStringList{"A", "F"};
        // D and G also have a date in the past, but each was contacted after it: D was planned for
        // day -3 and contacted on day -2, G for day -10 and contacted on day -1. Only C is left.
        QTest::newRow("overdue") << 201 << false << QStringList{"C"};
        // Finished contacts alone break the silence. A, C and E have none at all and F has only an
        // open one, while B, D and G were contacted within the last two days.
        QTest::newRow("quiet five days") << 301 << false << QStringList{"A", "C", "E", "F"};
        // B has two finished contacts today and must still be listed once.
        QTest::newRow("contacted today") << 401 << false << QStringList{"B"};
        // The shared list shows the pool's customers instead of the user's own.
        QTest::newRow("shared developing") << 0 << true << QStringList{"P"};
    }
    void developingFilters()
    {
        QFETCH(int, filter);
        QFETCH(bool, shared);
        QFETCH(QStringList, expected);
        const QString dev = CustomerModules::StageDeveloping;
        const QString me = QStringLiteral("张三");
        // Raised before each insert, so the first customer gets FirstId + 1, and after each
        // addCustomer() the variable still names the customer that the following addContact()
        // belongs to.
        int id = FirstId;
        addCustomer(++id, "A", me, dev, day(0));                           // due, never contacted
        addCustomer(++id, "B", me, dev, day(0));                           // due, contacted twice today
        // A time within the day, not midnight: "contacted today" has to cover the whole day.
        addContact(id, day(0).replace("00:00:00", "09:30:00"), QStringLiteral("已结束"));
        addContact(id, day(0).replace("00:00:00", "15:00:00"), QStringLiteral("已结束"));
        addCustomer(++id, "C", me, dev, day(-3));                          // overdue
        addCustomer(++id, "D", me, dev, day(-3));                          // overdue but contacted since
        addContact(id, day(-2), QStringLiteral("已结束"));
        addCustomer(++id, "E", me, dev);                                   // no next contact
        addCustomer(++id, "F", me, dev, day(0));                           // a contact still open today
        addContact(id, day(0), QStringLiteral("进行中"));
        addCustomer(++id, "G", me, dev, day(-10));                         // contacted yesterday
        addContact(id, day(-1), QStringLiteral("已结束"));
        addCustomer(++id, "H", QStringLiteral("李四"), dev, day(0));        // another salesman's
        addCustomer(++id, "P", CustomerModules::SharedPool, dev, day(0));  // the pool's
        addCustomer(++id, "R", me, CustomerModules::StageReserve, day(0)); // another stage
        DevelopmentLists::Request r;
        r.page = DevelopmentLists::Developing;
        r.user = me;
        r.filter = filter;
        // One request serves all data rows; filter 0 means no filter.
        r.sharedDeveloping = shared;
        // The demonstration customers of the pool are left out.
        const QStringList fixture{"A", "B", "C", "D", "E", "F", "G", "H", "P", "R"};
        QStringList listed;
        for (const QString &name : names(DevelopmentLists::load(r)))
            if (fixture.contains(name))
                listed << name;
        QCOMPARE(listed, expected);
    }

    // The other pages: reserve newest first, won due today, every
    // salesman's given-up customers, and the text search.
    void stagePages()
    {
        const QString me = QStringLiteral("张三");
        // The empty braces leave both contact dates NULL. The reserve page is to be ordered by the
        // entry date alone, and the older customer has the lower id.
        addCustomer(FirstId, "旧储备", me, CustomerModules::StageReserve, {}, {}, "2026-01-01 00:00:00");
        addCustomer(FirstId + 1, "新储备", me, CustomerModules::StageReserve, {}, {}, "2026-02-01 00:00:00");
        addCustomer(FirstId + 2, "成交今日", me, CustomerModules::StageWon, day(0));
        addCustomer(FirstId + 3, "成交明日", me, CustomerModules::StageWon, day(1));
        addCustomer(FirstId + 4, "放弃甲", QStringLiteral("李四"), CustomerModules::StageGivenUp);
        addCustomer(FirstId + 5, "放弃乙", me, CustomerModules::StageGivenUp);
        DevelopmentLists::Request r;
        r.user = me;
        r.page = DevelopmentLists::Reserve;
        QCOMPARE(names(DevelopmentLists::load(r)), (QStringList{"新储备", "旧储备"}));
        r.page = DevelopmentLists::Won;
        QCOMPARE(names(DevelopmentLists::load(r)), (QStringList{"成交今日", "成交明日"}));
        // The same page with the filter on: the customer planned for tomorrow drops out.
        r.filter = DevelopmentLists::DueToday;
        QCOMPARE(names(DevelopmentLists::load(r)), QStringList{"成交今日"});
        // The request is reused from page to page, so the filter has to be taken back before the
        // next page is loaded.
        r.filter = 0;
        r.page = DevelopmentLists::GivenUp;
        const QStringList givenUp = names(DevelopmentLists::load(r));
        // Tests for containment and not for the exact list, as this page shows every salesman's
        // customers and may hold more than the two added here.
        QVERIFY(givenUp.contains("放弃甲") && givenUp.contains("放弃乙"));
        r.searching = true;
        // The blanks around the text must be ignored: " 乙 " finds 放弃乙 but not 放弃甲.
        r.search = QStringLiteral(" 乙 ");
        QCOMPARE(names(DevelopmentLists::load(r)), QStringList{"放弃乙"});
        // A typed quote is a value, never part of the statement.
        r.search = QStringLiteral("' OR '1'='1");
        // Put into the statement as text, the condition would be true for every row and list them
        // all; as a value it matches no name.
        QCOMPARE(names(DevelopmentLists::load(r)), QStringList{});
    }

    // The pool window's lists: the alert period counts whole days, a
    // customer never contacted is only under its own list.
    void poolLists()
    {
        const QString me = QStringLiteral("张三");
        // The afternoon hour is the point: before 15:00 today fewer than 25 times 24 hours have
        // passed, yet by the calendar it is 25 days and the customer is due.
        addCustomer(FirstId, "25天前", me, {}, {}, day(-25).replace("00:00:00", "15:00:00"));
        addCustomer(FirstId + 1, "24天前", me, {}, {}, day(-24));
        addCustomer(FirstId + 2, "从未联系", me);
        // Quiet for longest, but another salesman's, so it must be in none of the lists below.
        addCustomer(FirstId + 3, "别人的", QStringLiteral("李四"), {}, {}, day(-40));
        QCOMPARE(names(DevelopmentLists::loadPoolList(DevelopmentLists::PastAlert, me, 25)), QStringList{"25天前"});
        QCOMPARE(names(DevelopmentLists::loadPoolList(DevelopmentLists::NeverContacted, me, 25)), QStringList{"从未联系"});
        // The limit itself counts: with 24 days the customer of day -24 joins in, and with 25
        // above it was left out.
        QCOMPARE(names(DevelopmentLists::loadPoolList(DevelopmentLists::PastAlert, me, 24)), (QStringList{"25天前", "24天前"}));
    }

    void countLabel_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("label");
        // The short form holds up to 99 rows; at 100 the label switches to the form with two
        // numbers.
        QTest::newRow("none") << 0 << "[0]条记录";
        QTest::newRow("99") << 99 << "[99]条记录";
        QTest::newRow("100") << 100 << "[100/100]条记录";
    }
    void countLabel()
    {
        QFETCH(int, rows);
        QFETCH(QString, label);
        QCOMPARE(DevelopmentLists::countLabel(rows), label);
    }

    // The allocation tabs: a customer without a salesman, NULL or empty,
    // waits under "未分配的"; the pool under "团队共享".
    void allocationLists()
    {
        // Moves the customers already in the developing stage to another one, so the lists below
        // hold the fixtures only and can be compared exactly.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sReserve1='成交客户' WHERE sReserve1='开发客户'")));
        const QString dev = CustomerModules::StageDeveloping;
        addCustomer(FirstId, "无人NULL", QString(), dev);
        addCustomer(FirstId + 1, "无人空", QStringLiteral(""), dev);
        addCustomer(FirstId + 2, "池中", CustomerModules::SharedPool, dev);
        addCustomer(FirstId + 3, "有主", QStringLiteral("张三"), dev);
        // The lambda fixes the other arguments, so the calls differ only in the tab they ask for.
        const auto list = [](DevelopmentLists::Allocation a) { return names(DevelopmentLists::loadAllocation(1, a, false, {})); };
        QCOMPARE(list(DevelopmentLists::Unallocated), (QStringList{"无人NULL", "无人空"}));
        QCOMPARE(list(DevelopmentLists::Allocated), QStringList{"有主"});
        QCOMPARE(list(DevelopmentLists::Shared), QStringList{"池中"});
        QCOMPARE(DevelopmentLists::allocationTitle(DevelopmentLists::Shared, "全部客户档案"), QStringLiteral("共享的全部客户档案"));
    }

    void periods_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("today") << int(TeamStatistics::Today) << QDate(2026, 12, 13) << QDate(2026, 12, 13) << QDate(2026, 12, 13);
        // Weeks run from Monday to Sunday. 13 December 2026 is a Sunday and still belongs to the
        // week that began on the 7th; the Monday after it opens the week from the 14th to the
        // 20th.
        QTest::newRow("week on a Sunday") << int(TeamStatistics::ThisWeek) << QDate(2026, 12, 13) << QDate(2026, 12, 7)
                                          << QDate(2026, 12, 13);
        QTest::newRow("week on a Monday") << int(TeamStatistics::ThisWeek) << QDate(2026, 12, 14) << QDate(2026, 12, 14)
                                          << QDate(2026, 12, 20);
        QTest::newRow("February of a leap year") << int(TeamStatistics::ThisMonth) << QDate(2028, 2, 10) << QDate(2028, 2, 1)
                                                 << QDate(2028, 2, 29);
    }
    void periods()
    {
        QFETCH(int, period);
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // The day is passed in and not read from the clock, so the expected dates hold whenever
        // the test runs.
        const auto dates = TeamStatistics::periodDates(TeamStatistics::Period(period), today);
        QCOMPARE(dates.first, from);
        QCOMPARE(dates.second, to);
    }

    // The figures of December 2009 against a hand count.
    void statistics()
    {
        addUsers();
        addCustomer(FirstId, "一", "张三", {}, {}, {}, "2009-12-01 00:00:00");
        // Counts for both salesmen, and at 23:00 on the last day it is still inside the period:
        // the end date covers its whole day.
        addCustomer(FirstId + 1, "二", "张三,李四", {}, {}, {}, "2009-12-31 23:00:00");
        addCustomer(FirstId + 2, "三", "张三", {}, {}, {}, "2010-01-01 00:00:00");  // after the period
        addCustomer(FirstId + 3, "四", "王五", {}, {}, {}, "2009-12-15 00:00:00");  // no customer rights
        addContact(FirstId, "2009-12-02 10:00:00", "已结束", "张三");
        addContact(FirstId, "2009-12-03 10:00:00", "进行中", "张三");            // not finished
        addContact(-1, "2009-12-03 10:00:00", "已结束", "张三");                 // of no customer
        // One contact with two performers counts once for each of them, whatever their order in
        // the list.
        addContact(FirstId + 1, "2009-12-04 10:00:00", "已结束", "李四,张三");
        // Adding 0.1 ten times in plain binary floating point gives 0.9999999999999999, so the sum
        // has to be formed in a way that does not carry this error.
        for (int i = 0; i < 10; ++i)  // ten quotes of 0.10 make exactly 1.00
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalechance (iID, sEmsale, fRealTotalMoney, dDate) VALUES "
                                                 "(:id, '李四', 0.1, '2009-12-05 00:00:00')"), {{"id", 880000 + i}}));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebill (iID, sEmsale, fRealTotalMoney, dDate) VALUES "
                                             "(880100, '张三', 900, '2009-12-06 00:00:00'), (880101, '李四', 1000.5, '2009-12-07 00:00:00')")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlSalejournal (iID, sEmAgent, dDate) VALUES "
                                             "(880200, '李四', '2009-12-08 00:00:00'), (880201, '李四', '2009-12-09 00:00:00')")));
        const TeamStatistics::Result result = TeamStatistics::build(QDate(2009, 12, 1), QDate(2009, 12, 31));
        QVERIFY(result.error.isEmpty());
        // Looked up by user name, so the check does not depend on the order of the rows.
        QHash<QString, QStringList> byUser;
        for (const auto &row : result.rows) {
            QStringList cells;
            for (int c = 0; c < TeamStatistics::ColumnCount; ++c)
                cells << row.text(c);
            byUser.insert(row.user, cells);
        }
        // Cells in order: user, customers, finished contacts, quotes, bills, journal entries. 张三
        // has customers 一 and 二, the contact of 2 December and the shared one of the 4th, no quote
        // and one bill of 900.
        QCOMPARE(byUser.value("张三"), (QStringList{"张三", "2", "2", "0.00", "900.00", "0"}));
        // 李四 shares customer 二 and its contact, and has ten quotes of 0.10, one bill of 1000.5 and
        // two journal entries.
        QCOMPARE(byUser.value("李四"), (QStringList{"李四", "1", "1", "1.00", "1000.50", "2"}));
        QVERIFY(!byUser.contains("王五"));
        QVERIFY(!byUser.contains("赵六"));

        // Amounts order as numbers: 900.00 before 1000.50.
        QList<TeamStatistics::Row> rows;
        // Other users may have rows as well; only these two have known amounts.
        for (const auto &row : result.rows)
            if (row.user == QStringLiteral("张三") || row.user == QStringLiteral("李四"))
                rows << row;
        // Sorted as text, "1000.50" would come before "900.00", because "1" is less than "9".
        std::sort(rows.begin(), rows.end(),
                  [](const auto &a, const auto &b) { return TeamStatistics::less(a, b, TeamStatistics::BillAmount); });
        QCOMPARE(rows.first().user, QStringLiteral("张三"));
    }

    // The quote and bill amounts of thousands of records add to the cent,
    // however large: a REAL sum drifts and cents rounded in SQL do not
    // hold beyond 2^53.
    void teamAmountsOfThousandsOfRecords_data()
    {
        // The limit is in cents: 1000000000000 stands for ten billion.
        QTest::addColumn<qint64>("most");
        QTest::newRow("up to ten billion") << qint64(1000000000000);
        QTest::newRow("up to the largest amount") << qint64(999999999999999);
    }
    void teamAmountsOfThousandsOfRecords()
    {
        QFETCH(qint64, most);
        addUsers();
        exactcents::Amounts amounts(most);
        // The expected sums are kept as whole cents, so they are exact. Even 5000 amounts of
        // 999999999999999 cents come to about 5.0e18, below the qint64 limit of about 9.2e18.
        qint64 quotes = 0, bills = 0;
        // One transaction around the 10000 inserts, so SQLite does not have to commit each row by
        // itself. The two statements are built once and bound anew in every round.
        QVERIFY(SqlQuery::run(QStringLiteral("BEGIN")));
        SqlQuery quote(QStringLiteral("INSERT INTO tlsalechance (iID, sEmsale, fRealTotalMoney, dDate) "
                                      "VALUES (:id, '张三', :m, '2009-12-05 00:00:00')"));
        SqlQuery bill(QStringLiteral("INSERT INTO tlsalebill (iID, sEmsale, fRealTotalMoney, dDate) "
                                     "VALUES (:id, '张三', :m, '2009-12-06 00:00:00')"));
        for (int i = 0; i < 5000; ++i) {
            const qint64 q = amounts.next(), b = amounts.next();
            quotes += q;
            bills += b;
            QVERIFY(quote.bind(QStringLiteral("id"), 880000 + i).bind(QStringLiteral("m"), exactcents::stored(q)).exec());
            QVERIFY(bill.bind(QStringLiteral("id"), 890000 + i).bind(QStringLiteral("m"), exactcents::stored(b)).exec());
        }
        QVERIFY(SqlQuery::run(QStringLiteral("COMMIT")));
        const TeamStatistics::Result result = TeamStatistics::build(QDate(2009, 12, 1), QDate(2009, 12, 31));
        QVERIFY(result.error.isEmpty());
        const auto row = std::find_if(result.rows.cbegin(), result.rows.cend(),
                                      [](const TeamStatistics::Row &r) { return r.user == QStringLiteral("张三"); });
        // Has to come before the row is used, as the end iterator must not be dereferenced.
        QVERIFY(row != result.rows.cend());
        QCOMPARE(row->text(TeamStatistics::QuoteAmount), exactcents::text(quotes));
        QCOMPARE(row->text(TeamStatistics::BillAmount), exactcents::text(bills));
    }

    // A saved entry is one business contact with an id and a number of
    // their own, and the next contact date when asked; a refused save
    // writes nothing at all.
    void contactEntry()
    {
        // The first contact date is today, so the change to 16 December made by the save can be
        // seen.
        addCustomer(FirstId, "甲公司", "admin", CustomerModules::StageDeveloping, day(0));
        DevelopmentContacts::Entry e;
        e.customerId = FirstId;
        e.customerName = QStringLiteral("甲公司");
        e.mainContact = QStringLiteral("刘经理");
        e.categoryCode = QStringLiteral("0001");
        e.categoryName = QStringLiteral("客户开发");
        e.subject = QStringLiteral("初次");
        e.way = QStringLiteral("电话");
        e.begun = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
        e.ended = QDateTime(QDate(2026, 12, 13), QTime(9, 15, 0));
        e.performer = QStringLiteral("admin");
        e.content = QStringLiteral("  客户有购买意向 ");
        e.nextContact = QDate(2026, 12, 16);
        // Reading the proposal does not use it up: the first save still gets this very value as
        // its id.
        const int counter = ModuleCounter::proposal(6019);
        const DevelopmentContacts::Saved first = DevelopmentContacts::save(e);
        QVERIFY(first.ok);
        QCOMPARE(first.id, counter);
        // The number joins the day of the contact and the counter padded to six digits: with a
        // counter of 42 it would be SW-261213-000042.
        QCOMPARE(first.number, QStringLiteral("SW-261213-%1").arg(counter, 6, 10, QLatin1Char('0')));
        // The entry carries no id, so saving the same one again adds a second contact and does not
        // update the first.
        const DevelopmentContacts::Saved second = DevelopmentContacts::save(e);
        QVERIFY(second.ok);
        QCOMPARE(second.id, counter + 1);
        QVERIFY(second.number != first.number);
        const auto row = RowSet::read(QStringLiteral("SELECT * FROM tlsalebusin WHERE iID=:id"), {{"id", first.id}});
        QVERIFY(row && row->size() == 1);
        // The blanks around the content are gone in the table.
        QCOMPARE(row->text(0, "sMemo"), QStringLiteral("客户有购买意向"));
        QCOMPARE(row->text(0, "sHabitus"), QStringLiteral("已结束"));
        // dBegDate keeps the time to the second, while dDate holds the same day at midnight.
        QCOMPARE(row->text(0, "dBegDate"), QStringLiteral("2026-12-13 09:05:07"));
        QCOMPARE(row->text(0, "dDate"), QStringLiteral("2026-12-13 00:00:00"));
        QCOMPARE(row->integer(0, "iFK6061"), FirstId);
        QCOMPARE(row->integer(0, "iFK6017"), -1);
        QCOMPARE(row->integer(0, "iFK7015"), -1);
        QCOMPARE(row->text(0, "sImport") + row->text(0, "sPri"), QStringLiteral("一般一般"));
        QCOMPARE(column(FirstId, "dReserve1"), QStringLiteral("2026-12-16 00:00:00"));

        const auto records = DevelopmentContacts::records(FirstId);
        QVERIFY(records);
        QCOMPARE(records->size(), 2);
        QCOMPARE(records->first().cells, (QStringList{"已结束", "2026-12-13", "刘经理", "初次", "admin", "电话", "客户有购买意向"}));
        QCOMPARE(DevelopmentContacts::recordsCaption(2), QStringLiteral("联系记录(2)"));

        // A date different from the stored one, so that a customer update slipping through the
        // refused save would show.
        e.nextContact = QDate(2027, 1, 1);
        {
        LogWatch::Expect refused(QStringLiteral("readonly database"));
        QVERIFY(DbConnection::refuseWrites(true));
        QVERIFY(!DevelopmentContacts::save(e).ok);
        QVERIFY(DbConnection::refuseWrites(false));
        }
        // The three things a save touches are checked one by one: the customer's next date, the
        // counter, which moved by the two successful saves only, and the number of contacts.
        QCOMPARE(column(FirstId, "dReserve1"), QStringLiteral("2026-12-16 00:00:00"));
        QCOMPARE(ModuleCounter::proposal(6019), counter + 2);
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iFK6061=:c"), {{"c", FirstId}}).toInt(), 2);
    }

    // A won customer's summary, empty and with a few records.
    void wonSummary()
    {
        addCustomer(FirstId, "成交甲", "admin", CustomerModules::StageWon);
        auto s = DevelopmentContacts::summary(FirstId);
        QVERIFY(s);
        QCOMPARE(s->lines.size(), 7);
        // A customer without records still gets all seven lines, with zero and an empty date. Only
        // the start of the total is compared, because a unit may follow the amount.
        for (const auto &line : s->lines) {
            QCOMPARE(line.count, 0);
            QVERIFY(line.total.startsWith(QLatin1String("0.00")));
            QVERIFY(line.latest.isEmpty());
        }
        // Labels and values alternate after the heading, and the leading blanks belong to the
        // values, so a change of padding breaks this comparison.
        QCOMPARE(s->hints, (QStringList{"提示信息", "应收款：", "   0.00元", "应发货：", "  0.00个", "应开票：", "  0.00元"}));
        // Two bills, the second with nothing received, invoiced or delivered. The later one is
        // inserted first, so the latest date must come from comparing dates and not from the last
        // row.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tlsalebill (iID, iFK6061, fRealTotalMoney, fgetmoney, fwritinvo, fprocount, fExpoprocou, dDate) VALUES "
            "(880300, :c, 100.1, 50.05, 20, 3, 1, '2026-05-06 10:00:00'), (880301, :c, 0.2, 0, 0, 2, 0, '2026-04-01 00:00:00')"),
            {{"c", FirstId}}));
        s = DevelopmentContacts::summary(FirstId);
        QVERIFY(s);
        const auto &sales = s->lines.at(2);
        QCOMPARE(sales.name, QStringLiteral("销售"));
        QCOMPARE(sales.count, 2);
        // 100.1 + 0.2 = 100.30.
        QCOMPARE(sales.total, QStringLiteral("100.30元"));
        QCOMPARE(sales.latest, QStringLiteral("2026-05-06"));
        // Still to be received: (100.1 - 50.05) + (0.2 - 0) = 50.25.
        QCOMPARE(s->hints.at(2), QStringLiteral("   50.25元"));
        // Still to be delivered, in pieces: (3 - 1) + (2 - 0) = 4.
        QCOMPARE(s->hints.at(4), QStringLiteral("  4.00个"));
        // To be invoiced is what was received less what was invoiced, not the bill total less it:
        // (50.05 - 20) + (0 - 0) = 30.05.
        QCOMPARE(s->hints.at(6), QStringLiteral("  30.05元"));
    }
};

// Supplies main() and runs the private slots as test cases. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCustomerDevelopment)
#include "tst_customerdevelopment.moc"
