// The widget-free side of after-sales service on a real database: its
// tables and catalogue in new and older files, the dispatch board's month,
// and assigning an order.
#include <QSqlRecord>
#include <QtTest>
#include <dbsnapshot.h>
#include <dispatchmonth.h>
#include <serviceassignment.h>
#include <editortest.h>
#include <logwatch.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <tuple>

namespace {
QStringList columnsOf(const QString &table)
{
    QStringList names;
    SqlQuery q(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    q.bind(QStringLiteral("t"), table);
    if (!q.open())
        return {};
    while (q.next())
        names << q.value(0).toString().toLower();
    return names;
}

// Orders of the fixture: (staff, day of November 2026, time, state).
void orderFixture(const QList<std::tuple<QString, int, QString, QString>> &orders)
{
    dbcheck::exec(QStringLiteral("DELETE FROM tlserforcust"));
    int id = 1;
    for (const auto &[staff, day, time, state] : orders) {
        dbcheck::exec(QStringLiteral("INSERT INTO tlserforcust (iID, sSerLM, dBook, sHabitus, sName, sCompanyCus) "
                                     "VALUES (:i, :s, :d, :h, :n, :c)"),
                      {{"i", id}, {"s", staff}, {"d", QStringLiteral("2026-11-%1 %2").arg(day, 2, 10, QLatin1Char('0')).arg(time)},
                       {"h", state}, {"n", QStringLiteral("维修%1").arg(id)}, {"c", QStringLiteral("客户%1").arg(id)}});
        ++id;
    }
}

// The staff rows of November 2026 as "name:bookings:stars of day 10".
QStringList rowsOfNovember(bool withDisabled = false)
{
    const std::optional<DispatchMonth> m = DispatchMonth::load(2026, 11, withDisabled);
    if (!m)
        return {QStringLiteral("unreadable")};
    QStringList out;
    for (const DispatchMonth::StaffRow &r : m->rows)
        out << r.name + QLatin1Char(':') + QString::number(r.bookings) + QLatin1Char(':') + QString::number(r.perDay[9]);
    return out;
}

const QStringList ServiceTables{QStringLiteral("tlserforcust"), QStringLiteral("tllawsuit"), QStringLiteral("tlrevisit")};
} // namespace

class TestServiceStores : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void initTestCase() { registerShippedWindows(); }
    void init() { QVERIFY(run.start()); }
    void cleanup() { run.stop(); }

    // Every column the editors, the board, the list and the readers of
    // other folders name.
    void tablesHoldTheirColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("service orders")
            << "tlserforcust"
            << "iID sSortNo sNo sSortName sName sHabitus sImport sPri sCompanyCus sLmCus sPhoneCus sAskType dDate "
               "sEmAgent dBook sBookAddr sSerLM sBookType sermode dBegdate dEnddate sCusevalu sItem01 sItem02 sItem03 "
               "sItem04 sItem05 fItem01 fItem02 fItem03 fItem04 fItem05 fSerMoney sMemo iFK6061 iFK6066 iFK7002 "
               "sSertat sTitle icusID";
        QTest::newRow("feedback")
            << "tllawsuit"
            << "iID sSortNo sNo sSortName shabitus sImport sPri dDate sName sLSType sEmLM sCustCom sCustLM sReserve1 "
               "dbegls dEndls sDeptBylaw sEmByLaw sReslw sEmdealw dDealw fDealw srelapse drelapse sEmrelap sMemo "
               "iFK6061 iFK6066 iFK7002";
        QTest::newRow("revisits")
            << "tlrevisit"
            << "iID sSortNo sNo sSortName sHabitus sName sReViMod sCompanyCus sLmCus sEmagent sResult dDate sServi "
               "sMemo iFK6061 iFK6066 iFk7002 iFk6012";
    }
    void tablesHoldTheirColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        const QStringList present = columnsOf(table);
        for (const QString &c : columns.split(QLatin1Char(' ')))
            QVERIFY2(present.contains(c.toLower()), qPrintable(table + QStringLiteral(" lacks ") + c));
        // No link is "none" as -1, not 0 or NULL.
        dbcheck::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID) VALUES (900001)"));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT iFK6061 FROM ") + table + QStringLiteral(" WHERE iID=900001")), -1);
    }

    // A file made before the service tables is not refused at its next
    // start: it gains them and the modules' catalogue with the
    // administrator's rights, and its other rows stay. Demonstration
    // records come only with a new file.
    void olderFileGainsTheTables()
    {
        const int partners = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom"));
        for (const QString &t : ServiceTables)
            dbcheck::exec(QStringLiteral("DROP TABLE ") + t);
        dbcheck::exec(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo IN (6012, 6109, 6022, 6056)"));
        dbcheck::exec(QStringLiteral("DELETE FROM TllMyFiled_f WHERE iSerNo IN (6012, 6022, 6056)"));
        dbcheck::exec(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo IN (6012, 6109, 6022, 6056)"));
        const QString lookups = QStringLiteral("(6043, 6044, 6045, 6398, 6399, 6400, 6403, 6404, 6572, 6586, 6587)");
        dbcheck::exec(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID IN ") + lookups);
        dbcheck::exec(QStringLiteral("DELETE FROM TllMyBaseInfoSet WHERE iTypeID IN ") + lookups);
        // The stamp of a file made before files were stamped.
        dbcheck::exec(QStringLiteral("PRAGMA user_version = 0"));
        run.env->stopProgram();
        QVERIFY(run.env->startProgram());
        for (const QString &t : ServiceTables)
            QVERIFY2(!columnsOf(t).isEmpty(), qPrintable(t));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")), partners);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlserforcust")), 0);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo IN (6012, 6109, 6022, 6056)")), 4);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo=6012")), 24);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=1 "
                                                "AND iSerNo IN (6012, 6109, 6022, 6056)")),
                 4);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM TllMyBaseInfo WHERE iTypeID=6400")), 5);
        // The counters go on after the rows added, so the next ids are free.
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1002")),
                 dbcheck::number(QStringLiteral("SELECT MAX(IDinfo) FROM TllMyBaseInfo")));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1005")),
                 dbcheck::number(QStringLiteral("SELECT MAX(iID) FROM tllSysUserLicense")));
        // A third start changes nothing.
        const QStringList before = dbcheck::wholeDatabase();
        run.env->stopProgram();
        QVERIFY(run.env->startProgram());
        QCOMPARE(dbcheck::wholeDatabase().size(), before.size());
        QVERIFY(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' "
                                               "AND name='ix_tlserforcust_staff'"))
                == 1);
    }

    // A new file: the modules are in the catalogue with their counters
    // after the demonstration records, and the customer-service group
    // may use them.
    void newFileHoldsDemonstration()
    {
        for (const auto &[table, module] : {std::pair{"tlserforcust", 6012}, std::pair{"tllawsuit", 6022},
                                            std::pair{"tlrevisit", 6056}}) {
            const int rows = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
            QVERIFY2(rows >= 2, table);
            QCOMPARE(dbcheck::number(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"), {{"m", module}}),
                     dbcheck::number(QStringLiteral("SELECT MAX(iID) FROM ") + QLatin1String(table)));
        }
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=6 "
                                                "AND iSerNo IN (6012, 6109, 6022, 6056)")),
                 4);
        // The revisit of the completed order holds its number and partner link.
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT r.sServi FROM tlrevisit r JOIN tlserforcust o ON o.iID=r.iFk6012 "
                                              "WHERE o.sHabitus='已完成' AND r.sServi=o.sNo AND r.iFK6061=o.iFK6061")).isEmpty(),
                 false);
    }

    // The month's staff rows: least booked first, an order of two staff a
    // booking of each, then the users without bookings by group; every
    // state counts, bookings outside the month do not. Kept as a row of its
    // own, "王芳,张明" would hide those bookings from each person's day, and
    // the board would send them where they are already booked.
    void monthRows()
    {
        orderFixture({{QStringLiteral("张明"), 10, "09:00:00", "受理中"},
                      {QStringLiteral("张明"), 12, "09:00:00", "已完成"},
                      {QStringLiteral("张明"), 13, "09:00:00", "受理中"},
                      {QStringLiteral("王芳"), 10, "10:00:00", "受理中"},
                      {QStringLiteral("王芳,张明"), 10, "15:00:00", "受理中"},
                      {QStringLiteral("外聘"), 30, "23:59:59", "受理中"},
                      {QStringLiteral("王芳"), 31, "10:00:00", "受理中"},
                      {QString(), 10, "10:00:00", "受理中"}});
        dbcheck::exec(QStringLiteral("INSERT INTO tlserforcust (iID, sSerLM, dBook, sHabitus) VALUES "
                                     "(90, '王芳', '2026-12-01 00:00:00', '受理中'), (91, '王芳', '2026-10-31 23:59:59', '受理中')"));
        // Users: 销售部 张明, 李静; 客服部 王芳; 财务部 赵磊; 系统管理员 admin.
        const QStringList rows = rowsOfNovember();
        QCOMPARE(rows.mid(0, 3), (QStringList{"外聘:1:0", "王芳:2:2", "张明:4:2"}));
        QVERIFY(rows.contains(QStringLiteral("admin:0:0")));
        QVERIFY(rows.contains(QStringLiteral("李静:0:0")));
        QVERIFY(rows.contains(QStringLiteral("赵磊:0:0")));
        QCOMPARE(rows.size(), 6);
        // A user who may not log in is listed only when asked for.
        dbcheck::exec(QStringLiteral("UPDATE tllSysUser SET iAllow=0 WHERE sUserName='赵磊'"));
        QVERIFY(!rowsOfNovember().contains(QStringLiteral("赵磊:0:0")));
        QVERIFY(rowsOfNovember(true).contains(QStringLiteral("赵磊:0:0")));
    }

    // Only accepted orders without staff booked in the month wait for
    // assigning, by booking time.
    void unassignedOrders()
    {
        orderFixture({{QString(), 20, "09:00:00", "受理中"},
                      {QString(), 3, "16:00:00", "受理中"},
                      {QStringLiteral("王芳"), 4, "09:00:00", "受理中"},
                      {QString(), 5, "09:00:00", "已完成"}});
        dbcheck::exec(QStringLiteral("INSERT INTO tlserforcust (iID, sSerLM, dBook, sHabitus) VALUES "
                                     "(90, NULL, '2026-11-07 08:00:00', '受理中'), (91, '', '2026-12-01 00:00:00', '受理中')"));
        const std::optional<QList<DispatchMonth::Order>> orders = DispatchMonth::unassigned(2026, 11);
        QVERIFY(orders);
        QStringList ids;
        for (const DispatchMonth::Order &o : *orders)
            ids << QString::number(o.id);
        QCOMPARE(ids, (QStringList{"2", "90", "1"}));
        QCOMPARE(orders->first().booked, QDateTime(QDate(2026, 11, 3), QTime(16, 0)));
    }

    // Assigning keeps the booked time of day and takes only an order that
    // is still accepted and unassigned when it is written.
    void assignment()
    {
        orderFixture({{QString(), 10, "14:30:00", "受理中"}, {QString(), 11, "09:00:00", "已完成"}});
        QCOMPARE(ServiceAssignment::assign(1, QStringLiteral("王芳"), QDate(2026, 11, 12)), ServiceAssignment::Assigned);
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT dBook || '|' || sSerLM FROM tlserforcust WHERE iID=1")),
                 QStringLiteral("2026-11-12 14:30:00|王芳"));
        // The second user to assign it loses and changes nothing.
        QCOMPARE(ServiceAssignment::assign(1, QStringLiteral("张明"), QDate(2026, 11, 13)), ServiceAssignment::Taken);
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT dBook || '|' || sSerLM FROM tlserforcust WHERE iID=1")),
                 QStringLiteral("2026-11-12 14:30:00|王芳"));
        QCOMPARE(ServiceAssignment::assign(2, QStringLiteral("张明"), QDate(2026, 11, 13)), ServiceAssignment::Taken);
        QCOMPARE(ServiceAssignment::assign(99, QStringLiteral("张明"), QDate(2026, 11, 13)), ServiceAssignment::Taken);
        // Someone's day lists the orders that name them, alone or with others
        // (by the whole text alone it would miss a shared booking).
        orderFixture({{QStringLiteral("王芳"), 10, "09:00:00", "受理中"},
                      {QStringLiteral("张明,王芳"), 10, "15:00:00", "已完成"},
                      {QStringLiteral("王芳芳"), 10, "11:00:00", "受理中"},
                      {QStringLiteral("王芳"), 11, "09:00:00", "受理中"}});
        const auto day = ServiceAssignment::dayBookings(QStringLiteral("王芳"), QDate(2026, 11, 10));
        QVERIFY(day);
        QCOMPARE(day->size(), 2);
        QCOMPARE(day->first().id, 2);
        QCOMPARE(day->last().id, 1);
    }
};

QTEST_MAIN(TestServiceStores)
#include "tst_servicestores.moc"
