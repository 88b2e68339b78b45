// The widget-free side of after-sales service on a real database: its
// tables in new and older files.
#include <QSqlRecord>
#include <QtTest>
#include <dbsnapshot.h>
#include <editortest.h>
#include <logwatch.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>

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
    // start: it gains them, and its other rows stay.
    void olderFileGainsTheTables()
    {
        const int partners = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom"));
        for (const QString &t : ServiceTables)
            dbcheck::exec(QStringLiteral("DROP TABLE ") + t);
        run.env->stopProgram();
        QVERIFY(run.env->startProgram());
        for (const QString &t : ServiceTables)
            QVERIFY2(!columnsOf(t).isEmpty(), qPrintable(t));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")), partners);
        QVERIFY(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' "
                                               "AND name='ix_tlserforcust_staff'"))
                == 1);
    }
};

QTEST_MAIN(TestServiceStores)
#include "tst_servicestores.moc"
