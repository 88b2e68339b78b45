#include "../documents/linefixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <clock.h>
#include <customerswindows.h>
#include <editortest.h>
#include <goodsreturneditor.h>
#include <pricechangeeditor.h>
#include <productlineframe.h>
#include <productlinesample.h>
#include <transfereditor.h>
#include <listcommands.h>
#include <modalscript.h>
#include <productcostwindow.h>
#include <productswindows.h>
#include <stocklimitdialog.h>
#include <dbsnapshot.h>
#include <failingwrites.h>
#include <QCheckBox>
#include <QTabWidget>
#include <industrylayout.h>
#include <industrylayouttab.h>
#include <producteditor.h>
#include <logwatch.h>
#include <pricechangestore.h>
#include <productcosting.h>
#include <session.h>
#include <sqlquery.h>
#include <stocklimitbatch.h>
#include <testenv.h>
#include <warehousetransfer.h>

using dbcheck::exec;
using dbcheck::number;
using dbcheck::text;

namespace {

// A product row of the fixture.
void product(int id, const QString &no, const QString &code, const QString &warehouse, double stock,
             double price = 100, double disPrice = 90)
{
    exec(QStringLiteral("INSERT INTO qvhproductinfo (iID, sNo, sName, specif, sunit, sSortNo, sSortName, swarehouse, "
                        "fwhnow, fEachPrice, fdisprice, fwhmin, fwhmax) VALUES (:id, :no, :name, 'A4,黑白', '台', "
                        ":code, :wh, :wh, :stock, :p, :dp, 0, -1)"),
         {{"id", id}, {"no", no}, {"name", QStringLiteral("打印机,激光") + no}, {"code", code}, {"wh", warehouse},
          {"stock", stock}, {"p", price}, {"dp", disPrice}});
}

// A stock-in bill in a state, with one line of a product.
void stockIn(int bill, const QString &state, int line, const QString &no, const QDate &date, double qty, double total,
             const QString &warehouse = QStringLiteral("总仓"))
{
    exec(QStringLiteral("INSERT OR IGNORE INTO tlInpoProMang (iID, sNo, shabitus, dDate) VALUES (:b, :n, :s, :d)"),
         {{"b", bill}, {"n", QStringLiteral("RK-%1").arg(bill)}, {"s", state}, {"d", SqlQuery::dateText(date)}});
    exec(QStringLiteral("INSERT INTO tjInpoProLit (iID, iFK6071, sNo, iNumber, fRealTotalPrice, dDate, swarehouse) "
                        "VALUES (:i, :b, :n, :q, :t, :d, :w)"),
         {{"i", line}, {"b", bill}, {"n", no}, {"q", qty}, {"t", total}, {"d", SqlQuery::dateText(date)},
          {"w", warehouse}});
}

const QStringList kProductTables{QStringLiteral("qvhproductinfo"), QStringLiteral("TllMyTable_f")};

} // namespace

// The widget-free product tools: price changes, transfers, costing, stock
// limits and the industry layout, on a real database.
class TestProductTools : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    static PriceChange change(const QString &state, const QString &price = QStringLiteral("120"),
                              const QString &disPrice = QStringLiteral("110"))
    {
        PriceChange c;
        c.categoryCode = QStringLiteral("0001");
        c.categoryName = QStringLiteral("日常调价");
        c.number = QStringLiteral("TJ-1");
        c.productId = 1;
        c.productNo = QStringLiteral("P1");
        c.productName = QStringLiteral("打印机,激光P1");
        c.oldPrice = QStringLiteral("100");
        c.oldDiscountPrice = QStringLiteral("90");
        c.newPrice = price;
        c.newDiscountPrice = disPrice;
        c.state = state;
        c.date = QDate(2026, 3, 1);
        return c;
    }
    static Transfer transfer(int productId, const QString &target, const QString &picked = QString())
    {
        Transfer t;
        t.categoryCode = QStringLiteral("0001");
        t.categoryName = QStringLiteral("日常调拨");
        t.productId = productId;
        t.targetName = target;
        t.targetCode = picked;
        t.agent = QStringLiteral("admin");
        t.date = QDate(2026, 3, 2);
        return t;
    }
    static QString prices(int id = 1)
    {
        return text(QStringLiteral("SELECT fEachPrice || '/' || fdisprice FROM qvhproductinfo WHERE iID=:i"), {{"i", id}});
    }

private slots:
    void initTestCase()
    {
        ProductsWindows::registerWindows();
        // A return's party of a partner kind is read from the table the
        // customers folder declares for it.
        CustomersWindows::registerTraits();
    }

    static void runCommand(const QString &name)
    {
        for (const ListCommand &c : ListCommands::all()) {
            if (c.Name == name) {
                c.Run(7003);
                return;
            }
        }
        QFAIL(qPrintable("no list command " + name));
    }

    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        LineFixture::plainFormats();
        exec(QStringLiteral("DELETE FROM qvhproductinfo"));
        exec(QStringLiteral("DELETE FROM tjInpoProLit"));
        exec(QStringLiteral("DELETE FROM tlInpoProMang"));
        for (const char *table : {"tlchangpric", "tlwhprochang", "tlproback", "tlbackprolit"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        product(1, QStringLiteral("P1"), QStringLiteral("0001"), QStringLiteral("总仓"), 10);
        product(2, QStringLiteral("P2"), QStringLiteral("000101"), QStringLiteral("成品区"), 4);
        product(3, QStringLiteral("P3"), QStringLiteral("0003"), QStringLiteral("上海分仓"), 7);
    }
    void cleanup() { env.reset(); }

    // The product's prices follow a change only on the save that first makes
    // it "已调价"; every later save leaves them, even after the product was
    // priced again by hand.
    void priceAppliedOnce_data()
    {
        QTest::addColumn<QStringList>("states");    // one save per state, same change
        QTest::addColumn<QStringList>("afterEach"); // product prices after each save
        QTest::newRow("pending only") << QStringList{"待调价"} << QStringList{"100.0/90.0"};
        QTest::newRow("applied at once") << QStringList{"已调价"} << QStringList{"120.0/110.0"};
        QTest::newRow("pending then applied") << QStringList{"待调价", "已调价"} << QStringList{"100.0/90.0", "120.0/110.0"};
        QTest::newRow("applied, repriced by hand, saved again")
            << QStringList{"已调价", "reprice", "已调价"} << QStringList{"120.0/110.0", "150.0/140.0", "150.0/140.0"};
    }
    void priceAppliedOnce()
    {
        QFETCH(QStringList, states);
        QFETCH(QStringList, afterEach);
        int id = 0;
        for (int i = 0; i < states.size(); ++i) {
            if (states.at(i) == QLatin1String("reprice")) {
                exec(QStringLiteral("UPDATE qvhproductinfo SET fEachPrice=150, fdisprice=140 WHERE iID=1"));
            } else {
                PriceChange c = change(states.at(i));
                c.id = id;
                const StoreResult r = PriceChangeStore::save(c);
                QVERIFY2(r.ok(), qPrintable(r.message()));
                id = r.id;
                QCOMPARE(text("SELECT sHabitus FROM tlchangpric WHERE iID=:i", {{"i", id}}), states.at(i));
            }
            QCOMPARE(prices(), afterEach.at(i));
        }
        QCOMPARE(number("SELECT COUNT(*) FROM tlchangpric"), 1);
        QCOMPARE(prices(2), QString("100.0/90.0"));
    }

    // Refusals and values that do not convert write nothing at all.
    void priceRefusals_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("productId");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank category") << "已调价" << "" << "120" << 1 << "请您先选择类别";
        QTest::newRow("blank state") << " " << "0001" << "120" << 1 << "请您先选择类[调价状态]";
        QTest::newRow("price not a number") << "已调价" << "0001" << "12a" << 1 << "调整后价格";
        QTest::newRow("pending, price not a number") << "待调价" << "0001" << "1.2.3" << 1 << "调整后价格";
        QTest::newRow("no product to apply to") << "已调价" << "0001" << "120" << -1 << "请选择需要调价的产品";
    }
    void priceRefusals()
    {
        QFETCH(QString, state);
        QFETCH(QString, category);
        QFETCH(QString, price);
        QFETCH(int, productId);
        QFETCH(QString, message);
        const QStringList before = dbcheck::wholeDatabase();
        PriceChange c = change(state, price);
        c.categoryCode = category;
        c.productId = productId;
        const StoreResult r = PriceChangeStore::save(c);
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(message) || r.field == message, qPrintable(r.message()));
        QCOMPARE(dbcheck::wholeDatabase(), before);
    }

    // A failure at any write of an applying save (counter, record, product)
    // leaves every table as it was; a product row gone since the pick
    // fails the save instead of reporting it done.
    void priceFailures()
    {
        const QStringList tables{QStringLiteral("tlchangpric"), QStringLiteral("qvhproductinfo"),
                                 QStringLiteral("TllMyTable_f")};
        for (int n = 1; n <= 3; ++n) {
            const QStringList before = dbcheck::snapshot(tables);
            failingwrites::failOnWrite(tables, n);
            {
                LogWatch::Expect failed(QRegularExpression("refused|counter"), LogWatch::MayAppear);
                QVERIFY(!PriceChangeStore::save(change(QStringLiteral("已调价"))).ok());
            }
            failingwrites::stopFailing(tables);
            QCOMPARE(dbcheck::snapshot(tables), before);
        }
        exec(QStringLiteral("DELETE FROM qvhproductinfo WHERE iID=1"));
        const QStringList before = dbcheck::snapshot(tables);
        LogWatch::Expect gone(QStringLiteral("no product row|stopped by a further write"));
        const StoreResult r = PriceChangeStore::save(change(QStringLiteral("已调价")));
        QCOMPARE(r.outcome, StoreResult::Failed);
        QCOMPARE(dbcheck::snapshot(tables), before);
    }

    // A transfer moves the row whole, copies what it moved (commas and
    // all) and changes no stock; the record and the move are written
    // together.
    void transferMovesRow()
    {
        Transfer t = transfer(1, QStringLiteral("上海分仓"), QStringLiteral("0003"));
        const StoreResult r = WarehouseTransfer::save(t);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(text("SELECT iID||'|'||sNo||'|'||fwhnow||'|'||sSortNo||'|'||sSortName||'|'||swarehouse "
                      "FROM qvhproductinfo WHERE sNo='P1'"),
                 QString("1|P1|10.0|0003|上海分仓|上海分仓"));
        QCOMPARE(text("SELECT sName||'|'||specif||'|'||sUnit||'|'||fEachPrice||'|'||fdisprice||'|'||swhSour||'|'||"
                      "swhnow||'|'||fdcount||'|'||iFk7003 FROM tlwhprochang WHERE iID=:i",
                      {{"i", r.id}}),
                 QString("打印机,激光P1|A4,黑白|台|100.0|90.0|总仓|上海分仓|10.0|1"));

        // Saving the stored transfer again moves nothing.
        exec(QStringLiteral("UPDATE qvhproductinfo SET swarehouse='总仓', sSortNo='0001', sSortName='总仓' WHERE iID=1"));
        t.id = r.id;
        t.memo = QStringLiteral("补记");
        QVERIFY(WarehouseTransfer::save(t).ok());
        QCOMPARE(text("SELECT swarehouse FROM qvhproductinfo WHERE iID=1"), QString("总仓"));
        QCOMPARE(text("SELECT sMemo FROM tlwhprochang WHERE iID=:i", {{"i", r.id}}), QString("补记"));
    }

    // The target warehouse: a picked one, one typed by hand (its own code,
    // not the last picked one), and refusals that write nothing.
    void transferTarget_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("code");    // the row's code after, empty: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("picked") << "北京分仓" << "0002" << "0002" << "";
        QTest::newRow("typed by hand after a pick") << "广州分仓" << "0002" << "0004" << "";
        QTest::newRow("typed, never picked") << "原料区" << "" << "000102" << "";
        QTest::newRow("combo item text") << "0003|上海分仓" << "" << "0003" << "";
        QTest::newRow("not a warehouse") << "火星仓" << "0002" << "" << "请您选择调拨后仓库类别";
        QTest::newRow("blank") << "  " << "0002" << "" << "请您选择调拨后仓库类别";
    }
    void transferTarget()
    {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const QStringList before = dbcheck::wholeDatabase();
        const StoreResult r = WarehouseTransfer::save(transfer(2, typed, picked));
        if (code.isEmpty()) {
            QCOMPARE(r.message(), message);
            QCOMPARE(dbcheck::wholeDatabase(), before);
        } else {
            QVERIFY2(r.ok(), qPrintable(r.message()));
            QCOMPARE(text("SELECT sSortNo FROM qvhproductinfo WHERE iID=2"), code);
        }
    }

    // A failure at any write, or a target that already holds the number,
    // leaves the product and the transfers as they were.
    void transferFailures()
    {
        const QStringList tables{QStringLiteral("tlwhprochang"), QStringLiteral("qvhproductinfo"),
                                 QStringLiteral("TllMyTable_f")};
        const Transfer t = transfer(1, QStringLiteral("上海分仓"));
        for (int n = 1; n <= 3; ++n) {
            const QStringList before = dbcheck::snapshot(tables);
            failingwrites::failOnWrite(tables, n);
            {
                LogWatch::Expect failed(QRegularExpression("refused|counter"), LogWatch::MayAppear);
                QVERIFY(!WarehouseTransfer::save(t).ok());
            }
            failingwrites::stopFailing(tables);
            QCOMPARE(dbcheck::snapshot(tables), before);
        }
        product(4, QStringLiteral("P1"), QStringLiteral("0003"), QStringLiteral("上海分仓"), 2);
        const QStringList before = dbcheck::snapshot(tables);
        LogWatch::Expect clash(QStringLiteral("UNIQUE"), LogWatch::MayAppear);
        QVERIFY(!WarehouseTransfer::save(t).ok());
        QCOMPARE(dbcheck::snapshot(tables), before);
    }

    // The formula against hand calculations.
    void costFormula_data()
    {
        QTest::addColumn<double>("lastStock");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("never costed: A/Q") << 0.0 << 0.0 << 70.0 << 10.0 << true << 7.0;
        QTest::newRow("(70 + 10x5) / (10 + 10)") << 10.0 << 5.0 << 70.0 << 10.0 << true << 6.0;
        QTest::newRow("rounded to cents once") << 3.0 << 1.0 << 10.0 << 3.0 << true << 2.17;
        QTest::newRow("received cancels the stock") << 5.0 << 8.0 << -40.0 << -5.0 << false << 0.0;
    }
    void costFormula()
    {
        QFETCH(double, lastStock);
        QFETCH(double, cost);
        QFETCH(double, amount);
        QFETCH(double, quantity);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        double got = -1;
        QCOMPARE(ProductCosting::weightedCost(lastStock, cost, amount, quantity, &got), ok);
        if (ok)
            QCOMPARE(got, expected);
        // What the window shows says the same: the divisor is the stock at
        // the last costing, not the current stock.
        QVERIFY(ProductCosting::formulaText().endsWith("/(上次核算库存+本期入库总数)"));
    }

    // A costing run: posted lines since the last costing count, unposted
    // ones and those of the costing day do not; the stock kept leaves the
    // costing day's lines to the next run, which counts them exactly once;
    // each warehouse row keeps its own stock.
    void costingRun()
    {
        const QDate last(2026, 3, 1);
        const QDate day(2026, 3, 10);
        exec(QStringLiteral("UPDATE qvhproductinfo SET fReserve1=5, fReserve2=10, dReserve1=:d WHERE iID=1"),
             {{"d", SqlQuery::dateText(last)}});
        product(4, QStringLiteral("P1"), QStringLiteral("0003"), QStringLiteral("上海分仓"), 3);
        stockIn(1, QStringLiteral("已入库"), 1, QStringLiteral("P1"), last, 4, 28);        // costing day of the last run: counts
        stockIn(2, QStringLiteral("已入库"), 2, QStringLiteral("P1"), day.addDays(-1), 6, 42);
        stockIn(3, QStringLiteral("未入库"), 3, QStringLiteral("P1"), day.addDays(-2), 100, 1);  // unposted
        stockIn(4, QStringLiteral("已入库"), 4, QStringLiteral("P1"), day, 5, 50);         // costing day: next run
        stockIn(5, QStringLiteral("已入库"), 5, QStringLiteral("P2"), day.addDays(-3), 2, 30);

        ProductCosting run(day);
        QString error;
        QVERIFY(run.fetch(&error));
        QCOMPARE(run.rows().size(), 4);
        QVERIFY(run.compute({}, &error));
        const auto rowOf = [&](qint64 id) -> ProductCosting::Row & {
            for (auto &r : run.rows())
                if (r.id == id)
                    return r;
            return run.rows()[0];
        };
        QCOMPARE(rowOf(1).quantity, 10.0);
        QCOMPARE(rowOf(1).amount, 70.0);
        QCOMPARE(rowOf(1).newCost, 6.0);
        QCOMPARE(rowOf(1).state, ProductCosting::Computed);
        QCOMPARE(rowOf(2).newCost, 15.0);
        QCOMPARE(rowOf(3).state, ProductCosting::Unchanged);
        QVERIFY(!rowOf(3).ticked);
        // The other warehouse's row of P1 would write its own average over
        // the first one's: the user unticks it.
        QVERIFY(rowOf(4).ticked);
        rowOf(4).ticked = false;
        int saved = 0;
        QVERIFY(run.save({}, &saved, &error));
        QCOMPARE(saved, 2);
        // Row 1 holds 10 now, 5 of them from the costing day's line; row 4
        // (another warehouse) keeps its own 3.
        QCOMPARE(text("SELECT fReserve1||'|'||fReserve2||'|'||dReserve1 FROM qvhproductinfo WHERE iID=1"),
                 QString("6.0|5.0|2026-03-10 00:00:00"));
        QCOMPARE(text("SELECT fReserve1||'|'||fReserve2 FROM qvhproductinfo WHERE iID=4"), QString("6.0|3.0"));
        QCOMPARE(text("SELECT fReserve1||'|'||COALESCE(dReserve1, '') FROM qvhproductinfo WHERE iID=3"), QString("0.0|"));

        // The next run counts the costing day's line once.
        ProductCosting next(day.addDays(1));
        QVERIFY(next.fetch(&error));
        QVERIFY(next.compute({}, &error));
        for (const auto &r : next.rows()) {
            if (r.id == 1) {
                QCOMPARE(r.quantity, 5.0);
                QCOMPARE(r.amount, 50.0);
                QCOMPARE(r.newCost, 8.0);  // (50 + 5 x 6) / (5 + 5)
            }
        }
    }

    // Q + S = 0 keeps the current cost and says so; a failed read marks the
    // row and reports it; a failed or stopped save writes nothing.
    void costingFailures()
    {
        exec(QStringLiteral("UPDATE qvhproductinfo SET fReserve1=8, fReserve2=5, dReserve1='2026-03-01 00:00:00' WHERE iID=1"));
        stockIn(1, QStringLiteral("已入库"), 1, QStringLiteral("P1"), QDate(2026, 3, 5), -5, -40);
        stockIn(2, QStringLiteral("已入库"), 2, QStringLiteral("P2"), QDate(2026, 3, 5), 2, 30);
        ProductCosting run(QDate(2026, 3, 10));
        QString error;
        QVERIFY(run.fetch(&error));
        QVERIFY(run.compute({}, &error));
        for (const auto &r : run.rows()) {
            if (r.id == 1) {
                QCOMPARE(r.state, ProductCosting::NoDivisor);
                QCOMPARE(r.newCost, 8.0);
                QVERIFY(!r.ticked);
            }
        }
        const QStringList before = dbcheck::snapshot({QStringLiteral("qvhproductinfo")});
        int saved = -1;
        QVERIFY(!run.save([](int done, int) { return done < 2; }, &saved, &error));
        QCOMPARE(saved, 0);
        QCOMPARE(dbcheck::snapshot({QStringLiteral("qvhproductinfo")}), before);
        for (auto &r : run.rows())
            r.ticked = true;
        failingwrites::failOnWrite({QStringLiteral("qvhproductinfo")}, 3);
        {
            LogWatch::Expect failed(QStringLiteral("refused"));
            QVERIFY(!run.save({}, &saved, &error));
        }
        failingwrites::stopFailing({QStringLiteral("qvhproductinfo")});
        QVERIFY(!error.isEmpty());
        QCOMPARE(dbcheck::snapshot({QStringLiteral("qvhproductinfo")}), before);

        exec(QStringLiteral("ALTER TABLE tjInpoProLit RENAME TO tjInpoProLit_gone"));
        LogWatch::Expect missing(QStringLiteral("no such table"));
        QVERIFY(!run.compute({}, &error));
        QCOMPARE(error, QString("访问数据出现错误-提取产品入库记统计101217-02！"));
        QCOMPARE(run.rows().first().state, ProductCosting::Failed);
    }

    // Batch limits: a category with its sub-categories, the typed value
    // checked first, the count of rows changed told back (rows that held
    // the limit already are not written).
    void stockLimits_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: done
        QTest::addColumn<int>("changed");     // rows whose limit changed, told back
        QTest::addColumn<QString>("after");   // fwhmin/fwhmax of rows 1, 2, 3
        QTest::newRow("lower, with sub-categories") << "0001" << 0 << "5" << "" << 2 << "5.0/-1.0 5.0/-1.0 0.0/-1.0";
        QTest::newRow("upper, one category") << "0003" << 1 << " 80.5 " << "" << 1 << "0.0/-1.0 0.0/-1.0 0.0/80.5";
        QTest::newRow("no limit, already so") << "0001" << 1 << "-1" << "" << 0 << "0.0/-1.0 0.0/-1.0 0.0/-1.0";
        QTest::newRow("minus alone") << "0001" << 0 << "-" << "警戒数[-]不是有效的数字,请重新录入" << 0 << "0.0/-1.0 0.0/-1.0 0.0/-1.0";
        QTest::newRow("minus inside") << "0001" << 0 << "1-2" << "警戒数[1-2]不是有效的数字,请重新录入" << 0 << "0.0/-1.0 0.0/-1.0 0.0/-1.0";
        QTest::newRow("blank") << "0001" << 0 << " " << "请您先录入警戒数" << 0 << "0.0/-1.0 0.0/-1.0 0.0/-1.0";
        QTest::newRow("no warehouse") << "" << 0 << "5" << "请您先选择仓库" << 0 << "0.0/-1.0 0.0/-1.0 0.0/-1.0";
    }
    void stockLimits()
    {
        QFETCH(QString, category);
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, changed);
        QFETCH(QString, after);
        const StoreResult r = StockLimitBatch::apply(category, StockLimitBatch::Limit(limit), typed);
        QCOMPARE(r.message(), message);
        if (message.isEmpty())
            QCOMPARE(r.id, changed);
        QCOMPARE(text("SELECT group_concat(fwhmin||'/'||fwhmax, ' ') FROM (SELECT * FROM qvhproductinfo ORDER BY iID)"),
                 after);
    }

    void stockLimitFailure()
    {
        failingwrites::failOnWrite({QStringLiteral("qvhproductinfo")}, 2);
        const QStringList before = dbcheck::snapshot({QStringLiteral("qvhproductinfo")});
        LogWatch::Expect failed(QStringLiteral("refused"));
        const StoreResult r = StockLimitBatch::apply(QStringLiteral("0001"), StockLimitBatch::Lower, QStringLiteral("3"));
        QCOMPARE(r.message(), QString("修改失败20111115-01！"));
        failingwrites::stopFailing({QStringLiteral("qvhproductinfo")});
        QCOMPARE(dbcheck::snapshot({QStringLiteral("qvhproductinfo")}), before);
    }

    // The editor opened from a product starts with its current prices; a
    // pending save leaves the product alone, the save that applies locks
    // state and product, and saving again applies nothing more.
    void priceChangeEditor()
    {
        auto e = EditorTest::open<PriceChangeEditor>(6085, 6543, 0, EditorTest::AllRights, 7003, 1);
        QCOMPARE(e->Edt_sNoPro->text(), QString("P1"));
        QCOMPARE(e->Edt_sProduct->text(), QString("打印机,激光P1"));
        QCOMPARE(e->Edt_fEachPrice->text(), QString("100.00"));
        QCOMPARE(e->Cbb_sHabitus->currentText(), QString("已调价"));
        e->Edt_fChEachPrice->setText(QStringLiteral("125.5"));
        e->Edt_fchdisprice->setText(QStringLiteral("120"));
        e->Cbb_sHabitus->setCurrentText(QStringLiteral("待调价"));
        QVERIFY(e->saveClicked());
        QCOMPARE(prices(), QString("100.0/90.0"));
        QVERIFY(!e->Cbb_sHabitus->isEnabled());
        TestEnv::lookAt(e.get(), QStringLiteral("pricechange"));
        const int id = e->RecordId;
        e.reset();

        e = EditorTest::open<PriceChangeEditor>(6085, 6543, id);
        QVERIFY(e->Cbb_sHabitus->isEnabled());
        e->Cbb_sHabitus->setCurrentText(QStringLiteral("已调价"));
        QVERIFY(e->saveClicked());
        QCOMPARE(prices(), QString("125.5/120.0"));
        exec(QStringLiteral("UPDATE qvhproductinfo SET fEachPrice=130 WHERE iID=1"));
        QVERIFY(e->saveClicked());
        e.reset();
        e = EditorTest::open<PriceChangeEditor>(6085, 6543, id);
        QVERIFY(!e->Cbb_sHabitus->isEnabled());
        QVERIFY(e->saveClicked());
        QCOMPARE(prices(), QString("130.0/120.0"));
        QCOMPARE(text("SELECT sNo||'|'||iFk7003||'|'||sHabitus FROM tlchangpric WHERE iID=:i", {{"i", id}}).section('|', 1),
                 QString("1|已调价"));
    }

    // A return opened from a dealer: the dealer's name and contact, the
    // dealer's link alone; a failed header insert keeps no id and writes no
    // lines; the stored totals are the lines' and no stock moves.
    void goodsReturn()
    {
        const int dealer = number("SELECT MIN(iID) FROM tlsalecustom");
        QVERIFY(dealer > 0);
        auto e = EditorTest::open<GoodsReturnEditor>(6023, 6046, 0, EditorTest::AllRights, 6066, dealer);
        QCOMPARE(e->Edt_sCustCom->text(), text("SELECT sName FROM tlsalecustom WHERE iID=:i", {{"i", dealer}}));
        QCOMPARE(e->Cbb_shabitus->currentText(), QString("已退货"));
        e->frame()->lines()->appendLine(productLine(QStringLiteral("P1"), QStringLiteral("打印机"), 2, 100, 90));
        e->frame()->lines()->appendLine(productLine(QStringLiteral("P2"), QStringLiteral("墨盒"), 3, 10, 8));
        e->Edt_fsumback->setText(QStringLiteral("1"));
        // The return's fields show first; the remarks are the other tab.
        QCOMPARE(e->PCtrl_Return->tabText(e->PCtrl_Return->currentIndex()), QString("退货信息"));
        QCOMPARE(e->PCtrl_Return->tabText(e->PCtrl_Return->indexOf(e->Mem_sMemo)), QString("备注说明"));
        e->Mem_sMemo->setPlainText(QStringLiteral("包装破损"));
        const QStringList stock = dbcheck::snapshot({QStringLiteral("qvhproductinfo")});
        const int counter = LineFixture::counter(6023);

        exec(dbcheck::refusing(QStringLiteral("INSERT ON tlproback")));
        {
            LogWatch::Expect failed(QRegularExpression("refused|save failed"), LogWatch::MayAppear);
            QVERIFY(!e->saveClicked());
        }
        exec(QStringLiteral("DROP TRIGGER qv_fail"));
        QVERIFY(e->RecordId < 1);
        QCOMPARE(LineFixture::counter(6023), counter);
        QCOMPARE(number("SELECT COUNT(*) FROM tlbackprolit"), 0);

        QVERIFY(e->saveClicked());
        QCOMPARE(e->RecordId, counter + 1);
        QCOMPARE(text("SELECT fsumback||'|'||fcouback||'|'||iFK6061||'|'||iFK6066||'|'||iFK7002||'|'||sMemo FROM tlproback "
                      "WHERE iID=:i",
                      {{"i", e->RecordId}}),
                 QString("204.0|5.0|-1|%1|-1|包装破损").arg(dealer));
        QCOMPARE(number("SELECT COUNT(*) FROM tlbackprolit WHERE iFK6023=:i", {{"i", e->RecordId}}), 2);
        QCOMPARE(dbcheck::snapshot({QStringLiteral("qvhproductinfo")}), stock);
        TestEnv::lookAt(e.get(), QStringLiteral("goodsreturn"));

        // A supplier picked after that clears the dealer.
        const int supplier = number("SELECT MIN(iID) FROM tjsupplcust");
        e->choosePartner(7002, supplier);
        QVERIFY(e->saveClicked());
        QCOMPARE(text("SELECT iFK6066||'|'||iFK7002 FROM tlproback WHERE iID=:i", {{"i", e->RecordId}}),
                 QString("-1|%1").arg(supplier));
    }

    // The transfer editor: a target typed by hand is checked, the picked
    // row moves with the record, and the saved transfer is read-only.
    void transferEditor()
    {
        auto e = EditorTest::open<TransferEditor>(6098, 6544, 0);
        QVERIFY(e->chooseProduct(1));
        QCOMPARE(e->Edt_sName->text(), QString("打印机,激光P1"));
        QCOMPARE(e->Edt_swhSour->text(), QString("总仓"));
        e->chooseTarget(QStringLiteral("0002"), QStringLiteral("0002|北京分仓"));
        e->Edt_swhnow->setText(QStringLiteral("火星仓"));
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.lastText(), QString("请您选择调拨后仓库类别"));
        QCOMPARE(number("SELECT COUNT(*) FROM tlwhprochang"), 0);
        e->Edt_swhnow->setText(QStringLiteral("上海分仓"));
        QVERIFY(e->saveClicked());
        QCOMPARE(text("SELECT sSortNo||'|'||swarehouse||'|'||fwhnow FROM qvhproductinfo WHERE iID=1"),
                 QString("0003|上海分仓|10.0"));
        QCOMPARE(text("SELECT sName||'|'||swhSour||'|'||swhnow||'|'||fdcount||'|'||iFk7003 FROM tlwhprochang"),
                 QString("打印机,激光P1|总仓|上海分仓|10.0|1"));
        TestEnv::lookAt(e.get(), QStringLiteral("transfer"));
        const int id = e->RecordId;
        e.reset();
        e = EditorTest::open<TransferEditor>(6098, 6544, id);
        QCOMPARE(e->Edt_swhnow->text(), QString("上海分仓"));
        QVERIFY(!e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
    }

    // The list window's tool opens the dialog; it writes without a question
    // (it used to ask first and tell a count the notice does not have),
    // says "成功修改完毕", and refuses text that is not a number.
    void stockLimitDialog()
    {
        ModalScript script;
        script.then([this](QDialog *d) {
            auto *w = qobject_cast<StockLimitDialog *>(d);
            if (!w)
                return int(QDialog::Rejected);
            w->show();
            const int item = w->Cbb_sSortName->findText(QStringLiteral("0001|总仓"));
            [&] { QVERIFY(item >= 0); }();
            w->Cbb_sSortName->setCurrentIndex(item);
            w->Edit_wancount->setText(QStringLiteral("1-2"));
            w->run();
            w->Edit_wancount->setText(QStringLiteral("6"));
            w->run();
            [&] {
                QVERIFY(w->Lbl_Done->isVisibleTo(w));
                QCOMPARE(w->Lbl_Done->text(), QStringLiteral("成功修改完毕"));
                QCOMPARE(w->Edit_wancount->text(), QString("-1"));
                QVERIFY(!w->Btn_Run->isEnabled());
                TestEnv::lookAt(w, QStringLiteral("stocklimits"));
            }();
            return int(QDialog::Accepted);
        });
        runCommand(QStringLiteral("PMN_T_Product_chanageprowarn"));
        QCOMPARE(script.seen, QStringList{"Fmchanageprowarn"});
        const QStringList texts = env->dialogs.texts();
        QCOMPARE(texts, QStringList{"警戒数[1-2]不是有效的数字,请重新录入"});
        QCOMPARE(text("SELECT group_concat(fwhmin, ' ') FROM (SELECT * FROM qvhproductinfo ORDER BY iID)"),
                 QString("6.0 6.0 0.0"));
    }

    // The costing window from the list window's tool: fetch, compute, save;
    // the formula it shows is the one it computes.
    void costWindow()
    {
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        stockIn(1, QStringLiteral("已入库"), 1, QStringLiteral("P1"), QDate(2026, 3, 2), 10, 70);
        ModalScript script;
        script.then([](QDialog *d) {
            auto *w = qobject_cast<ProductCostWindow *>(d);
            if (!w)
                return int(QDialog::Rejected);
            w->show();
            [&] {
                QCOMPARE(w->Lbl_Date->text(), QString("本期核算日期：2026-03-10"));
                QCOMPARE(w->Lbl_Formula->text(), ProductCosting::formulaText());
                QVERIFY(!w->Btn_Compute->isEnabled());
            }();
            w->fetch();
            w->compute();
            [&] {
                QCOMPARE(w->LV_Main->topLevelItemCount(), 3);
                QTreeWidgetItem *p1 = w->LV_Main->topLevelItem(0);
                QCOMPARE(p1->text(ProductCostWindow::NewCostColumn), QString("7.00"));
                QCOMPARE(p1->checkState(0), Qt::Checked);
                QCOMPARE(w->LV_Main->topLevelItem(1)->checkState(0), Qt::Unchecked);
                QVERIFY(w->Btn_Save->isEnabled());
                TestEnv::lookAt(w, QStringLiteral("productcost"));
            }();
            w->save();
            return int(QDialog::Accepted);
        });
        runCommand(QStringLiteral("PMN_T_ProCostCalc"));
        Clock::set({});
        QCOMPARE(script.seen, QStringList{"FmProCostCalc"});
        QCOMPARE(env->dialogs.lastText(), QString("已保存1条产品的核算结果"));
        QCOMPARE(text("SELECT fReserve1||'|'||fReserve2||'|'||dReserve1 FROM qvhproductinfo WHERE iID=1"),
                 QString("7.0|10.0|2026-03-10 00:00:00"));
    }

    // The layout settings as the main menu opens them: the tab alone,
    // starting from the stored switches even in the classic line mode; a
    // box shows its panel; No writes nothing; Yes writes and says so.
    void industryLayoutTab()
    {
        session().ExtendedLineMode = 0;
        exec(QStringLiteral("UPDATE TllMyFiled_f SET iReserve1=1 WHERE iSerNo=7003 AND sFieldName IN ('sColor','sNo')"));
        exec(QStringLiteral("UPDATE TllMyFiled_f SET iReserve1=0 WHERE iSerNo=7003 AND sFieldName='sSize'"));
        auto e = std::make_unique<ProductEditor>();
        e->ModuleNo = 7003;
        e->SortTypeNo = 7003;
        e->RecordId = 0;
        e->RightsText = EditorTest::AllRights;
        e->OpenMode = ProductEditor::LayoutSettingsMode;
        e->rolesApplied();
        e->show();
        QCOMPARE(e->windowTitle(), QString("行业模式设置--销售单等产品需要相关项目"));
        QCOMPARE(e->PctrL_bot->currentWidget(), static_cast<QWidget *>(e->TS_HY));
        QVERIFY(e->TS_HY->box("sColor")->isChecked());
        QVERIFY(e->TS_HY->box("sNo")->isChecked());
        QVERIFY(!e->TS_HY->box("sSize")->isChecked());
        e->TS_HY->box("sSize")->click();
        QVERIFY(!e->Pnl_dress->isHidden());
        e->TS_HY->box("sColor")->click();
        e->TS_HY->box("sSize")->click();
        QVERIFY(e->Pnl_dress->isHidden());
        e->TS_HY->box("sBatchNo")->click();
        TestEnv::lookAt(e.get(), QStringLiteral("industrylayout"));
        // The window is the tabs and no more: a panel the box showed stands
        // in the hidden fields and takes no room.
        QCOMPARE(e->height(), qMax(30 + e->Pnl_PctrL_bot->sizeHint().height(), e->minimumSizeHint().height()));

        const QStringList before = dbcheck::snapshot({QStringLiteral("TllMyFiled_f")});
        env->dialogs.answerNext(DialogCall::No);
        QVERIFY(!e->TS_HY->save());
        QCOMPARE(dbcheck::snapshot({QStringLiteral("TllMyFiled_f")}), before);
        QVERIFY(e->TS_HY->save());
        QCOMPARE(env->dialogs.calls().last().title, QString("提示"));
        QCOMPARE(env->dialogs.lastText(), QString("已经提示操作保存"));
        QCOMPARE(number("SELECT iReserve1 FROM TllMyFiled_f WHERE iSerNo=7003 AND sFieldName='sBatchNo'"), 1);
        QCOMPARE(number("SELECT iReserve1 FROM TllMyFiled_f WHERE iSerNo=7003 AND sFieldName='sColor'"), 0);
        QVERIFY(session().ProductLineColumns.on(10));
    }

    // The layout switches: written together to the product catalogue and
    // the eight line lists, read back as saved, and the session follows;
    // a failure at any write leaves the catalogue and the session as they
    // were.
    void industryLayout()
    {
        bool ok = false;
        QMap<QString, bool> on = IndustryLayout::read(&ok);
        QVERIFY(ok);
        QCOMPARE(on.size(), 14);
        for (auto it = on.begin(); it != on.end(); ++it)
            it.value() = false;
        on[QStringLiteral("sColor")] = true;
        on[QStringLiteral("ssortname")] = true;
        const auto switches = session().ProductLineColumns.Switches;
        const int writes = number("SELECT COUNT(*) FROM TllMyFiled_f WHERE (iSerNo=7003 AND lower(sFieldName) IN "
                                  "('specif','smodel','scolor','ssize','sbatchno','svalidity','splace','sfactory',"
                                  "'sreserve1','smemo','sno','fdisprice','ssortname','sbarcode')) OR (iSerNo IN "
                                  "(6018,6026,7010,7016,6024,7012,7011,6101) AND lower(sFieldName) IN ('specif','smodel',"
                                  "'scolor','ssize','sbatchno','svalidity','splace','sfactory','sno','fdisprice','sbarcode'))");
        QVERIFY(writes > 15);
        for (int n : {1, 14, 15, writes}) {
            const QStringList before = dbcheck::snapshot({QStringLiteral("TllMyFiled_f")});
            failingwrites::failOnWrite({QStringLiteral("TllMyFiled_f")}, n);
            {
                LogWatch::Expect failed(QStringLiteral("refused"));
                QCOMPARE(IndustryLayout::save(on).message(), QString("保存产品行业模式显示出错20100625-01！"));
            }
            failingwrites::stopFailing({QStringLiteral("TllMyFiled_f")});
            QCOMPARE(dbcheck::snapshot({QStringLiteral("TllMyFiled_f")}), before);
            QVERIFY(session().ProductLineColumns.Switches == switches);
        }
        QVERIFY(IndustryLayout::save(on).ok());
        QCOMPARE(IndustryLayout::read(&ok), on);
        QCOMPARE(number("SELECT iReserve1 FROM TllMyFiled_f WHERE iSerNo=7003 AND sFieldName='fdisPrice'"), 0);
        QCOMPARE(number("SELECT iReserve1 FROM TllMyFiled_f WHERE iSerNo=7003 AND sFieldName='ssortname'"), 1);
        QCOMPARE(number("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo IN (6018,6026,7010,7016,6024,7012,7011,6101) "
                        "AND lower(sFieldName)='fdisprice' AND iFieldshow=1"),
                 8);
        QCOMPARE(number("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo IN (6018,6026,7010,7016,6024,7012,7011,6101) "
                        "AND sFieldName='sColor' AND iFieldshow=0"),
                 number("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo IN (6018,6026,7010,7016,6024,7012,7011,6101) "
                        "AND sFieldName='sColor'"));
        QVERIFY(session().ProductLineColumns.on(6));    // colour
        QVERIFY(session().ProductLineColumns.on(14));   // warehouse
        QVERIFY(!session().ProductLineColumns.on(4));   // model (规格型号)
        QCOMPARE(session().ProductLineColumns.on(13), bool(switches[12]));  // the print discount switch stays
    }
};

QTEST_MAIN(TestProductTools)
#include "tst_producttools.moc"
