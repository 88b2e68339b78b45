#include "../listwindow/listwindowfixture.h"
#include "../documents/linefixture.h"

#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <listrowsmodel.h>
#include <modulecatalogue.h>
#include <productidentity.h>
#include <productmodules.h>
#include <productswindows.h>
#include <logwatch.h>
#include <testenv.h>
#include <usersettings.h>
#include <rights.h>

// The product table as a new database has it: demonstration stock, the
// identity rules and their indexes, the catalogue, and the product list.
class TestProductRecords : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    static bool addProduct(qint64 id, const QString &no, const QString &warehouse)
    {
        return SqlQuery::run(QStringLiteral("INSERT INTO qvhproductinfo (iID, sNo, sName, swarehouse, fwhnow) "
                                               "VALUES (:i, :n, '测试产品', :w, 12.25)"),
                                {{"i", id}, {"n", no}, {"w", warehouse}});
    }

private slots:
    void initTestCase()
    {
        ProductsWindows::registerWindows();
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanupTestCase() { env.reset(); }

    void demonstrationStock()
    {
        QVERIFY(LineFixture::count("qvhproductinfo", "swarehouse='总仓' AND sSortNo='0001' AND sSortName='总仓'") >= 20);
        QVERIFY(LineFixture::count("qvhproductinfo", "swarehouse='上海分仓' AND sSortNo='0003'") >= 10);
        QCOMPARE(LineFixture::count("qvhproductinfo", "swarehouse NOT IN ('总仓','上海分仓')"), 0);
        QCOMPARE(LineFixture::count("qvhproductinfo", "sNo NOT GLOB 'CP[0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9]'"), 0);
        QCOMPARE(LineFixture::count("qvhproductinfo", "sSpelling IS NULL OR sSpelling=''"), 0);
        QCOMPARE(LineFixture::value("SELECT sSpelling FROM qvhproductinfo WHERE sName='激光打印机' LIMIT 1").toString(),
                 QString("JGDYJ"));
        // Something to warn about: stock at or below the lower limit, and a
        // product no longer on sale.
        QVERIFY(LineFixture::count("qvhproductinfo", "fwhmin<>-1 AND fwhnow<=fwhmin AND sReserve2<>'已停销'") > 0);
        QCOMPARE(LineFixture::count("qvhproductinfo", "sReserve2='已停销'"), 1);
        QCOMPARE(LineFixture::counter(7003), LineFixture::value("SELECT MAX(iID) FROM qvhproductinfo").toInt());
    }

    // Catalogue rows: the product stock with its editor, and the read-only
    // line views whose counters number the lines.
    void catalogue()
    {
        const auto products = ModuleCatalogue::read(7003);
        QVERIFY(products);
        QCOMPARE(products->sTableName, QString("qvhproductinfo"));
        QCOMPARE(products->sTableNameAli, QString("产品库存"));
        QCOMPARE(products->iSortTypeNo, 7003);
        for (const auto &t : ProductModules::lineTables()) {
            const auto row = ModuleCatalogue::read(t.lineModule);
            QVERIFY2(row, QByteArray::number(t.lineModule));
            QCOMPARE(row->sTableName, QString::fromLatin1(t.table));
            QVERIFY(LineFixture::count("TllMyFiled_f", QString("iSerNo=%1").arg(t.lineModule)) > 10);
            // Lines are read by their document and looked up by product.
            SqlQuery plan(QString("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE iFK%2=5 ORDER BY iRowNo")
                                 .arg(QLatin1String(t.table))
                                 .arg(t.hostModule));
            QVERIFY(plan.open() && plan.next());
            QVERIFY2(plan.str("detail").contains("ix_" + QString::fromLatin1(t.table) + "_parent"),
                     qPrintable(plan.str("detail")));
        }
        QVERIFY(LineFixture::count("tllSysUserLicense", "iSerNo=7003 AND iUserGroupNo=1") == 1);
        // The product-field switches the login reads.
        QVERIFY(Rights::fieldFlagged("sNo", 7003));
        QVERIFY(Rights::fieldFlagged("fdisprice", 7003));
        QVERIFY(!Rights::fieldFlagged("sBarcode", 7003));
    }

    // Who owns a number, per line mode.
    void identity_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<qint64>("found");
        QTest::newRow("classic: any warehouse") << 0 << "上海分仓" << qint64(9001);
        QTest::newRow("extended: same warehouse") << 1 << "北京分仓" << qint64(9001);
        QTest::newRow("extended: other warehouse") << 1 << "上海分仓" << qint64(0);
    }
    void identity()
    {
        QFETCH(int, mode);
        QFETCH(QString, warehouse);
        QFETCH(qint64, found);
        QVERIFY(addProduct(9001, "ID-1", "北京分仓"));
        const ProductIdentity::Match m = ProductIdentity::find("ID-1", warehouse, mode);
        QVERIFY(!m.failed);
        QCOMPARE(m.id, found);
        if (found)
            QCOMPARE(m.description, QString("【已有编号】:ID-1\r[产品名称]:测试产品\r[所属仓库]:北京分仓\r[当前库存]:12.3"));
        else
            QVERIFY(m.description.isEmpty());
        QVERIFY(SqlQuery::run("DELETE FROM qvhproductinfo WHERE iID=9001"));
    }

    // The indexes hold the rules even where no editor checks: one row per
    // number and warehouse, and in the classic mode one row per number.
    void identityIndexes()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        QVERIFY(addProduct(9101, "IX-1", "总仓"));
        QVERIFY(addProduct(9102, "IX-1", "上海分仓"));
        QVERIFY(!addProduct(9103, "IX-1", "总仓"));
        // The classic rule cannot be indexed while rows share a number.
        QVERIFY(!ProductIdentity::ensureModeIndex(0));
        QVERIFY(SqlQuery::run("DELETE FROM qvhproductinfo WHERE iID=9102"));
        QVERIFY(LineFixture::value("SELECT COUNT(*) FROM (SELECT sNo FROM qvhproductinfo GROUP BY sNo HAVING COUNT(*)>1)")
                    .toInt()
                > 0);   // the demonstration stock keeps numbers in both warehouses
        QVERIFY(SqlQuery::run("DELETE FROM qvhproductinfo WHERE swarehouse='上海分仓'"));
        QVERIFY(ProductIdentity::ensureModeIndex(0));
        QVERIFY(ProductIdentity::ensureModeIndex(0));
        QVERIFY(!addProduct(9104, "IX-1", "上海分仓"));
        QVERIFY(ProductIdentity::ensureModeIndex(1));
    }

    // The product list opens in the generic list window in each of its
    // styles, and keeps its style under its own value.
    void productListStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("grid") << 0;
        QTest::newRow("string grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void productListStyles()
    {
        QFETCH(int, style);
        const int products = LineFixture::count("qvhproductinfo");
        std::unique_ptr<ModuleListWindow> w(ListWindowFixture::openModule(7003, 7003, style));
        ListWindowFixture::showAll(w.get());
        QCOMPARE(w->displayMode(), style);
        QCOMPARE(UserSettings::read("qvproListstyle"), QString::number(style));
        int rows = 0;
        if (style == 0)
            rows = w->rowsModel()->rowCount();
        else if (style == 1)
            rows = w->SG_Main->rowCount() - 1;
        else
            rows = w->LV_Main->topLevelItemCount();
        QVERIFY2(rows > 0 && rows <= products, qPrintable(QString::number(rows)));
        QVERIFY(TestEnv::lookAt(w.get(), QString("product-list-style-%1").arg(style)));
    }
};

QTEST_MAIN(TestProductRecords)
#include "tst_productrecords.moc"
