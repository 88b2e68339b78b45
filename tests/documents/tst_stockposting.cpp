/*
 * Saves stock-in and stock-out bills through the record store and checks what each save does to
 * stock, the sales lines' unshipped quantities and the sales bill's shipped total. Bill stands in
 * for the editor: a test sets the line mode, inserts its fixture rows, fills a Bill, saves it, and
 * often reopens and saves it again to see that only the change moves. Two tests break the save on
 * purpose, by refusing its nth write or by killing a second process of this same executable. The
 * session and the database are shared state, so init() rebuilds them before each data row.
 */
#include "linefixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QLocale>
#include <QtTest>
#include <dbsnapshot.h>
#include <failingwrites.h>
#include <linenumber.h>
#include <logwatch.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <programentry.h>
#include <recordstore.h>
#include <session.h>
#include <stockposting.h>
#include <sqlquery.h>
#include <testenv.h>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

using namespace ProductModules;

namespace {

// Environment variable that turns this executable into the child of killedDuringSave(). Only its
// presence counts: main() tests whether it is set and ignores the value.
const char *kChildVar = "QV_STOCK_KILL_CHILD";

// A stock bill as its editor saves it: the header through the record store,
// the lines and the posting inside the same transaction.
struct Bill
{
    // The session's line mode is read here and again in reopen(), so a test must set
    // ExtendedLineMode before it constructs a Bill and leave it alone afterwards. Both the model
    // and the posting get the module number, because each works with it separately.
    explicit Bill(int module) : module(module), posting(&lines)
    {
        lines.ModuleNo = module;
        posting.ModuleNo = module;
        if (session().ExtendedLineMode == 1)
            lines.initExtended(lineTable(), 1);
        else
            lines.bindDocument(0, module, lineTable());
    }
    // The four helpers below map the module to its tables, line module and state text. They test
    // for StockIn alone, so any other value is treated as stock-out.
    QString table() const { return module == StockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang"); }
    QString lineTable() const { return module == StockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"); }
    int lineModule() const { return module == StockIn ? StockInLines : StockOutLines; }
    QString postedState() const { return module == StockIn ? QStringLiteral("已入库") : QStringLiteral("已出库"); }

    // Opens a saved bill again as the editor does.
    void reopen(bool posted)
    {
        // The lines have to be loaded before the branches below, since the posted branch sums
        // their quantities. The extended path needs a separate loadLines() call, while
        // bindDocument() takes the document id directly; in the constructor that id is 0, for a
        // bill with no lines yet.
        if (session().ExtendedLineMode == 1) {
            lines.initExtended(lineTable(), 1);
            lines.loadLines(id, module, LoadOwnLines, lineTable());
        } else {
            lines.bindDocument(id, module, lineTable());
        }
        // A posted bill starts from what it has already counted, so the next save moves the
        // difference only. With lines of 4 and 1 the base is 5; if the 4 is removed, the total
        // falls to 1 and the sales bill's shipped quantity goes from 5 to 1.
        if (posted) {
            posting.CountedQuantity = lines.quantityTotal();
        } else {
            // An unposted bill has counted nothing, so its lines must not look posted, or the
            // later posting would leave part of their quantity out.
            posting.clearPosted();
        }
        // Only stock-out lines carry an unshipped quantity. It is read again because an earlier
        // save may have changed it: 10 ordered and 3 shipped reads back as 7.
        if (module == StockOut)
            QVERIFY(posting.reloadUnshipped(&error));
    }

    // Builds a line that has not been saved or counted: id and posted are both the text 0, which
    // is also what the failure tests expect to find again after a refused save. Quantities are
    // passed as text so that a decimal such as 1.005 reaches the model as it is written in the
    // test.
    ProductLine product(const QString &no, const QString &qty, const QString &warehouse = QStringLiteral("总仓"))
    {
        ProductLine l;
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        l.setValue(QStringLiteral("sNo"), no);
        l.setValue(QStringLiteral("sName"), QStringLiteral("产品") + no);
        l.setValue(QStringLiteral("sUnit"), QStringLiteral("台"));
        l.setValue(QStringLiteral("iNumber"), qty);
        l.setValue(QStringLiteral("fEachPrice"), QStringLiteral("10"));
        l.setValue(QStringLiteral("fdisprice"), QStringLiteral("10"));
        l.setValue(QStringLiteral("swarehouse"), warehouse);
        return l;
    }
    void add(const QString &no, const QString &qty, const QString &warehouse = QStringLiteral("总仓"))
    {
        lines.appendLine(product(no, qty, warehouse));
    }
    // Adds a line that ships against a sales line. The link holds that sales line's row id, and
    // unshipped is the quantity open before this bill takes its share.
    void addShipping(const QString &no, const QString &qty, qint64 salesLine, const QString &unshipped)
    {
        ProductLine l = product(no, qty);
        l.link = QString::number(salesLine);
        l.setValue(QStringLiteral("funProCout"), unshipped);
        lines.appendLine(l);
    }
    // Returns void because QVERIFY leaves its function with a plain return. That is also why
    // save() reports through a bool and the tests wrap the call.
    void setQty(int row, const QString &qty) { QVERIFY(lines.setText(row, QStringLiteral("iNumber"), qty)); }

    // Saves header, lines and posting as one unit and returns whether it all held. With id 0 the
    // store creates a bill; after a success id is kept, so calling save() again on the same Bill
    // updates it.
    bool save(bool posted)
    {
        RecordStore store(table(), module);
        store.setFields({RecordField(QStringLiteral("shabitus")), RecordField(QStringLiteral("fprocount")),
                         RecordField(QStringLiteral("sName")), RecordField(QStringLiteral("dDate"))});
        RecordSave s;
        s.id = id;
        s.values = {{QStringLiteral("shabitus"), posted ? postedState() : QStringLiteral("未入库")},
                    {QStringLiteral("fprocount"), lines.quantityTotal()},
                    {QStringLiteral("sName"), saleBillNo},
                    {QStringLiteral("dDate"), QDate(2026, 12, 1)}};
        s.categoryCode = QStringLiteral("0001");
        s.categoryName = QStringLiteral("普通");
        // Ties the stock-out bill to the sales bill it ships, so SaleBillId has to be set before
        // save(). Stock-in bills get no such link.
        if (module == StockOut)
            s.parentLinks.insert(SalesBill, posting.SaleBillId);
        // Runs inside store.save(), once the header's id is known, because the lines need that id
        // as their document. A failed result handed back from here makes the whole save fail,
        // which is how a missing stock row also undoes the header.
        s.alsoWrite = [this, posted](int newId) {
            LineSaveArgs a;
            a.documentId = newId;
            a.moduleNo = module;
            a.reserve2 = QStringLiteral("上海恒信科技有限公司");
            a.date = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
            a.sortName = QStringLiteral("普通");
            a.sortNo = QStringLiteral("0001");
            a.sortInfo = QStringLiteral("CK-261201-000001");
            a.lineTable = lineTable();
            a.lineModuleNo = lineModule();
            const StoreResult written = posting.write(a, posted);
            // Keeps the posting's message for the tests, since save() returns a bare bool. A
            // successful write empties it.
            error = written.ok() ? QString() : written.message();
            return written;
        };
        const StoreResult r = store.save(s);
        // Called on failure as well as success, and only after the store has decided the outcome.
        // The lines may take over their new ids and posted quantities only if the save held; after
        // a refused one they must still read 0, or a retry would count too little.
        posting.finish(r.ok());
        // On failure id stays as it was, so a new bill is still new and can be saved again from
        // the start.
        if (r.ok())
            id = r.id;
        return r.ok();
    }

    int module;
    int id = 0;
    QString saleBillNo;
    QString error;
    // Declared before posting, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the lines outlive the posting.
    ProductLineModel lines;
    StockPosting posting;
};

// Reads the stock of one product in one warehouse. The same number may have a row in several
// warehouses, so the number alone would not pick a single row.
double stockOf(const QString &no, const QString &warehouse = QStringLiteral("总仓"))
{
    return SqlQuery::scalar(QStringLiteral("SELECT fwhnow FROM qvhproductinfo WHERE sNo=:n AND swarehouse=:w"),
                               {{QStringLiteral("n"), no}, {QStringLiteral("w"), warehouse}})
        .toDouble();
}

// Inserts one stock row with a given id. Bill has a member of the same name that builds a bill
// line instead; inside Bill that member is the one found.
void product(qint64 id, const QString &no, double stock, const QString &warehouse = QStringLiteral("总仓"))
{
    QVERIFY(SqlQuery::run(
        QStringLiteral("INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sunit, fEachPrice, "
                       "fdisprice, fReserve1, fwhnow, fwhmin, fwhmax, sReserve2) VALUES (:id, '0001', :w, :w, :no, :name, "
                       "'台', 10, 10, 6, :s, 0, -1, '销售中')"),
        {{QStringLiteral("id"), id}, {QStringLiteral("w"), warehouse}, {QStringLiteral("no"), no},
         {QStringLiteral("name"), QStringLiteral("产品") + no}, {QStringLiteral("s"), stock}}));
}

// A sales bill in progress with one line per (product, quantity).
void salesBill(int id, double shipped, const QList<std::pair<qint64, double>> &lines)
{
    // The shipped quantity starts at the given value so a test can tell adding from overwriting:
    // starting at 10 and shipping 5 must give 15. The bill's total is fixed at 100 and does not
    // follow the lines.
    QVERIFY(SqlQuery::run(
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus, sCustom, fprocount, fExpoprocou, sAlProd) VALUES "
                       "(:id, :no, '进行中', '上海恒信科技有限公司', 100, :shipped, '同意发货')"),
        {{QStringLiteral("id"), id}, {QStringLiteral("no"), QStringLiteral("XS-TEST-%1").arg(id)},
         {QStringLiteral("shipped"), shipped}}));
    // The quantity goes in twice, as ordered and as still unshipped, so a fresh sales line has
    // everything open. All the lines carry product P1, even one that a test ships P2 against; the
    // row id in the link is what joins the two.
    for (const auto &[lineId, qty] : lines)
        QVERIFY(LineFixture::insert(QStringLiteral("tlsaleprolit"), SalesBill,
                                    {lineId, id, 1, QStringLiteral("P1"), qty, 10, 10, 6, qty}));
}

double unshippedOf(qint64 salesLine)
{
    return LineFixture::value(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=:i"),
                              {{QStringLiteral("i"), salesLine}})
        .toDouble();
}

// The same list serves for counting writes and for comparing snapshots, so a table whose writes
// can be refused is also checked for leftovers. The stock-in tables are not in it;
// missingProduct() adds them to its snapshots.
const QStringList &billTables()
{
    static const QStringList t = {QStringLiteral("tlExpoProMang"), QStringLiteral("tjExpoProLit"),
                                  QStringLiteral("qvhproductinfo"), QStringLiteral("tlsaleprolit"),
                                  QStringLiteral("tlsalebill"), QStringLiteral("TllMyTable_f")};
    return t;
}

// Counts the writes to the bill's tables and refuses the nth.
void failOnWrite(int n)
{
    // An n larger than the number of writes refuses nothing and only counts, as writesOfOneSave()
    // does with 1000.
    failingwrites::failOnWrite(billTables(), n);
}

void stopFailing()
{
    failingwrites::stopFailing(billTables());
}

int writesSoFar()
{
    return failingwrites::writesSoFar();
}

// The child of the kill test: saves posted 1,000-line stock-in bills one
// after the other until it is killed.
int childMain()
{
    // The exit codes tell the failures apart: 2 when the program does not start, 3 when a save
    // fails.
    if (!ProgramEntry::start())
        return 2;
    // The child does not go through the test class's init(), so it sets the user, line mode and
    // quantity format that a save needs by itself.
    session().CurrentUserName = QStringLiteral("admin");
    session().ExtendedLineMode = 0;
    session().QuantityFormat = QStringLiteral("0");
    std::fputs("go\n", stdout);
    // Standard output is a pipe here and would be buffered, so without the flush the parent would
    // keep waiting for this line while the child is already saving.
    std::fflush(stdout);
    // The count is meant to outlast the parent's wait of about half a second at most. A child that
    // finishes or fails early makes the parent's check for a running process fail.
    for (int round = 0; round < 1000; ++round) {
        Bill b(StockIn);
        QList<ProductLine> lines;
        for (int i = 0; i < 1000; ++i)
            lines << b.product(QStringLiteral("K%1").arg(i % 10), QString::number(1 + i % 3));
        b.lines.setLines(lines);
        if (!b.save(true))
            return 3;
    }
    return 0;
}

} // namespace

class TestStockPosting : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A stock-out bill shipping two lines of sales bill 7 and one line of
    // quantity 0, over three products with stock 20.
    static void shipmentOfThreeLines(Bill &b)
    {
        product(1, QStringLiteral("P1"), 20);
        product(2, QStringLiteral("P2"), 20);
        product(3, QStringLiteral("P3"), 20);
        salesBill(7, 0, {{71, 10}, {72, 10}});
        b.posting.SaleBillId = 7;
        b.addShipping(QStringLiteral("P1"), QStringLiteral("3"), 71, QStringLiteral("10"));
        b.addShipping(QStringLiteral("P2"), QStringLiteral("2"), 72, QStringLiteral("10"));
        b.add(QStringLiteral("P3"), QStringLiteral("0"));
    }

private slots:
    void init()
    {
        // Runs before every data row, not once per test function. The program has to be started
        // before the login and the queries below can work.
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        LineFixture::plainFormats();
        // The tests insert rows under fixed ids such as 1, 7 and 71, so rows already in these
        // tables could collide with them or be mistaken for the product's first row.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM qvhproductinfo")));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlsaleprolit")));
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlsalebill")));
    }
    void cleanup() { env.reset(); }

    // Stock-in in both modes: a new line counts in full, a re-save only the
    // change, an unposted save nothing, and a second posting after an
    // unposted one counts everything once.
    void stockIn_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("firstPosted");
        QTest::addColumn<QString>("secondQty");
        QTest::addColumn<double>("afterFirst");
        QTest::addColumn<double>("afterSecond");
        // Starting stock is 10 and the first quantity 5, giving 15. Raising the line to 7 adds 7 -
        // 5 = 2 for 17; lowering it to 1 adds 1 - 5 = -4 for 11.
        QTest::newRow("classic posted, raised to 7") << 0 << true << "7" << 15.0 << 17.0;
        QTest::newRow("classic posted, unchanged") << 0 << true << "5" << 15.0 << 15.0;
        QTest::newRow("classic posted, lowered to 1") << 0 << true << "1" << 15.0 << 11.0;
        QTest::newRow("classic unposted, then posted") << 0 << false << "5" << 10.0 << 15.0;
        QTest::newRow("extended posted, raised to 7") << 1 << true << "7" << 15.0 << 17.0;
        QTest::newRow("extended unposted, then posted") << 1 << false << "6" << 10.0 << 16.0;
    }
    void stockIn()
    {
        QFETCH(int, mode);
        QFETCH(bool, firstPosted);
        QFETCH(QString, secondQty);
        QFETCH(double, afterFirst);
        QFETCH(double, afterSecond);
        session().ExtendedLineMode = mode;
        product(1, QStringLiteral("P1"), 10);
        Bill b(StockIn);
        b.add(QStringLiteral("P1"), QStringLiteral("5"));
        QVERIFY(b.save(firstPosted));
        QCOMPARE(stockOf(QStringLiteral("P1")), afterFirst);
        // The line remembers how much of it has been counted. This is the figure the next save
        // subtracts, so it must stay 0 after an unposted save.
        QCOMPARE(b.lines.line(0).posted, firstPosted ? QStringLiteral("5") : QStringLiteral("0"));
        b.reopen(firstPosted);
        b.setQty(0, secondQty);
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), afterSecond);
        // Saved once more, unchanged: nothing moves.
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), afterSecond);
    }

    // Awkward quantities posted in and out, resaved and taken back in both
    // line modes: stock and the sales line read back as the decimal that
    // was posted, never with the noise of binary fractions.
    void stockReadsBackAsPosted_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("module");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterSecond");
        const struct
        {
            // Quantities and expected results are text, so they are compared digit by digit. The
            // first row reads: 10.25 + 1.005 = 11.255, then the line becomes 0.5 and stock 10.25 +
            // 0.5 = 10.75.
            const char *name;
            int module;
            double stock;
            const char *first, *second, *afterFirst, *afterSecond;
        } cases[] = {
            {"in 1.005 onto 10.25, resaved 0.5", StockIn, 10.25, "1.005", "0.5", "11.255", "10.75"},
            {"in 0.1 onto 0.2, resaved 0.7", StockIn, 0.2, "0.1", "0.7", "0.3", "0.9"},
            {"in 2.675 onto 0, resaved 0.335", StockIn, 0, "2.675", "0.335", "2.675", "0.335"},
            {"out 0.1 from 0.3, resaved 0.2", StockOut, 0.3, "0.1", "0.2", "0.2", "0.1"},
            {"out 1.005 from 10.25, resaved 3.3", StockOut, 10.25, "1.005", "3.3", "9.245", "6.95"},
            {"in 123456789.123456 onto 0.1", StockIn, 0.1, "123456789.123456", "0.000001", "123456789.223456", "0.100001"},
        };
        // Every case runs in both line modes, which doubles the six rows to twelve. The values
        // streamed must match the column types in order; character pointers are taken as QString.
        for (int mode : {0, 1})
            for (const auto &c : cases)
                QTest::addRow("%s, %s", mode ? "extended" : "classic", c.name)
                    << mode << c.module << c.stock << c.first << c.second << c.afterFirst << c.afterSecond;
    }
    void stockReadsBackAsPosted()
    {
        QFETCH(int, mode);
        QFETCH(int, module);
        QFETCH(double, stock);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterSecond);
        session().ExtendedLineMode = mode;
        session().QuantityFormat = QStringLiteral("0");
        product(1, QStringLiteral("P1"), stock);
        // The shortest text that reads back as the stored double: noise shows.
        const auto text = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
        // Compared as text on purpose: QCOMPARE on two doubles allows a small difference and would
        // let through 0.30000000000000004 where 0.3 was posted.
        const auto stored = [&text](const QString &sql) { return text(LineFixture::value(sql).toDouble()); };
        const QString stockSql = QStringLiteral("SELECT fwhnow FROM qvhproductinfo WHERE iID=1");
        const QString unshippedSql = QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=71");
        // The sales line starts at what stock starts at, and is shipped by
        // what leaves stock: both read back alike.
        salesBill(7, 0, {{71, stock}});
        product(2, QStringLiteral("P2"), 20);   // a second line keeps the bill
        Bill b(module);
        if (module == StockOut) {
            b.posting.SaleBillId = 7;
            b.addShipping(QStringLiteral("P1"), first, 71, QString::number(stock));
        } else {
            b.add(QStringLiteral("P1"), first);
        }
        b.add(QStringLiteral("P2"), QStringLiteral("1"));
        QVERIFY2(b.save(true), qPrintable(b.error));
        QCOMPARE(stored(stockSql), afterFirst);
        if (module == StockOut)
            QCOMPARE(stored(unshippedSql), afterFirst);
        b.reopen(true);
        b.setQty(0, second);
        QVERIFY2(b.save(true), qPrintable(b.error));
        QCOMPARE(stored(stockSql), afterSecond);
        if (module == StockOut)
            QCOMPARE(stored(unshippedSql), afterSecond);
        // Taken back: the stock it started from.
        b.reopen(true);
        // Removes the line whose quantity is being tested. Its last posted amount has to come back
        // out of stock, while the P2 line stays and keeps the bill from being empty.
        QVERIFY(b.lines.removeLine(0));
        QVERIFY2(b.save(true), qPrintable(b.error));
        QCOMPARE(stored(stockSql), text(stock));
        if (module == StockOut)
            QCOMPARE(stored(unshippedSql), text(stock));
    }

    // Which row a posting changes: classic lines the product's first row,
    // extended lines the row of their warehouse; the other rows of the same
    // number keep their own stock.
    void rowsChanged_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<double>("main");
        QTest::addColumn<double>("branch");
        // The line adds 3 to either the main row, 10 to 13, or the branch row, 4 to 7. The classic
        // row leaves the warehouse empty to show that the number alone decides there.
        QTest::newRow("classic: first row only") << 0 << "" << 13.0 << 4.0;
        QTest::newRow("extended: main warehouse") << 1 << "总仓" << 13.0 << 4.0;
        QTest::newRow("extended: branch warehouse") << 1 << "上海分仓" << 10.0 << 7.0;
    }
    void rowsChanged()
    {
        QFETCH(int, mode);
        QFETCH(QString, warehouse);
        QFETCH(double, main);
        QFETCH(double, branch);
        session().ExtendedLineMode = mode;
        product(1, QStringLiteral("P1"), 10);
        product(2, QStringLiteral("P1"), 4, QStringLiteral("上海分仓"));
        Bill b(StockIn);
        b.add(QStringLiteral("P1"), QStringLiteral("3"), warehouse);
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), main);
        QCOMPARE(stockOf(QStringLiteral("P1"), QStringLiteral("上海分仓")), branch);
    }

    // One product on two lines receives both; the stock read by the posting
    // is not written back over a change made meanwhile.
    void twoLinesOneProduct()
    {
        session().ExtendedLineMode = 0;
        product(1, QStringLiteral("P1"), 10);
        Bill b(StockIn);
        b.add(QStringLiteral("P1"), QStringLiteral("2"));
        b.add(QStringLiteral("P1"), QStringLiteral("3"));
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), 15.0);
        // Someone else takes 4 off between two saves of this bill.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE qvhproductinfo SET fwhnow=fwhnow-4 WHERE iID=1")));
        // Stock stands at 15 - 4 = 11 now, and the line goes from 3 to 4, so 1 is added for 12.
        // Writing back a total worked out from the earlier 15 would give 16 and lose the other
        // change.
        b.setQty(1, QStringLiteral("4"));
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), 12.0);
    }

    // A product without a stock row stops the whole save, names the
    // product, and leaves its line uncounted.
    void missingProduct_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("message");
        QTest::newRow("classic: unknown number") << 0 << "总仓" << "产品[P9 产品P9]没有库存记录";
        QTest::newRow("extended: not in that warehouse") << 1 << "上海分仓" << "产品[P1 产品P1]在仓库[上海分仓]中没有库存记录";
    }
    void missingProduct()
    {
        QFETCH(int, mode);
        QFETCH(QString, warehouse);
        QFETCH(QString, message);
        session().ExtendedLineMode = mode;
        product(1, QStringLiteral("P1"), 10);
        const QStringList before = dbcheck::snapshot(billTables() + QStringList{QStringLiteral("tlInpoProMang"),
                                                                                QStringLiteral("tjInpoProLit")});
        Bill b(StockIn);
        // The first line is valid and comes before the one without a stock row, so the snapshot
        // also proves that anything already done for a good line is undone.
        b.add(QStringLiteral("P1"), QStringLiteral("2"));
        b.add(mode == 0 ? QStringLiteral("P9") : QStringLiteral("P1"), QStringLiteral("3"), warehouse);
        {
            LogWatch::Expect e(QStringLiteral("stopped by a further write"));
            QVERIFY(!b.save(true));
        }
        // Only the beginning is compared, as the message may go on after the product and
        // warehouse.
        QVERIFY2(b.error.startsWith(message), qPrintable(b.error));
        QCOMPARE(dbcheck::snapshot(billTables() + QStringList{QStringLiteral("tlInpoProMang"),
                                                             QStringLiteral("tjInpoProLit")}),
                 before);
        QCOMPARE(b.id, 0);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(b.lines.line(i).posted, QStringLiteral("0"));
            QCOMPARE(b.lines.line(i).id, QStringLiteral("0"));
        }
    }

    // A stock-out bill taken over from a sales bill: stock, the sales lines'
    // unshipped quantities and the sales bill's shipped quantity move once,
    // and the sales bill keeps its own number.
    void shipSalesBill_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("firstPosted");
        QTest::newRow("classic, posted at once") << 0 << true;
        QTest::newRow("classic, unposted then posted") << 0 << false;
        QTest::newRow("extended, posted at once") << 1 << true;
        QTest::newRow("extended, unposted then posted") << 1 << false;
    }
    void shipSalesBill()
    {
        QFETCH(int, mode);
        QFETCH(bool, firstPosted);
        session().ExtendedLineMode = mode;
        product(1, QStringLiteral("P1"), 20);
        product(2, QStringLiteral("P2"), 20);
        salesBill(7, 10, {{71, 10}, {72, 10}});
        Bill b(StockOut);
        b.posting.SaleBillId = 7;
        // Unlike the sales bill's own number XS-TEST-7, so the check on sNo below would notice if
        // this text were written over it.
        b.saleBillNo = QStringLiteral("CK-链接字段");
        b.addShipping(QStringLiteral("P1"), QStringLiteral("3"), 71, QStringLiteral("10"));
        b.addShipping(QStringLiteral("P2"), QStringLiteral("2"), 72, QStringLiteral("10"));
        QVERIFY(b.save(firstPosted));
        // The unposted save must leave stock and unshipped quantities alone. After the second save
        // both paths meet at the same figures: 20 - 3 = 17, 10 - 3 = 7, and 10 + 3 + 2 = 15
        // shipped on the sales bill.
        if (!firstPosted) {
            QCOMPARE(stockOf(QStringLiteral("P1")), 20.0);
            QCOMPARE(unshippedOf(71), 10.0);
            b.reopen(false);
            QVERIFY(b.save(true));
        }
        QCOMPARE(stockOf(QStringLiteral("P1")), 17.0);
        QCOMPARE(stockOf(QStringLiteral("P2")), 18.0);
        QCOMPARE(unshippedOf(71), 7.0);
        QCOMPARE(unshippedOf(72), 8.0);
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=7")).toDouble(), 15.0);
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT sNo FROM tlsalebill WHERE iID=7")).toString(),
                 QStringLiteral("XS-TEST-7"));
        QCOMPARE(LineFixture::count(QStringLiteral("tjExpoProLit"), QStringLiteral("iFK6026 IN (71,72)")), 2);
        // Reopened posted and saved unchanged: nothing moves again.
        b.reopen(true);
        QCOMPARE(b.lines.line(0).value(QStringLiteral("funProCout")).toDouble(), 7.0);
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), 17.0);
        QCOMPARE(unshippedOf(71), 7.0);
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=7")).toDouble(), 15.0);
    }

    // A posted save puts the lines' posted quantities, stock and unshipped
    // quantities back all at once: their model tells of it as often for
    // thirty lines as for one.
    void postedSaveTellsTheLinesOnce()
    {
        const auto changesOfSave = [](int count) {
            Bill b(StockOut);
            for (int i = 0; i < count; ++i)
                b.add(QStringLiteral("P1"), QStringLiteral("1"));
            QSignalSpy changes(&b.lines, &ProductLineModel::changed);
            // A lambda that returns a value cannot use QVERIFY, so a failed save comes back as -1.
            // The test for more than zero below catches that for one line, and the comparison
            // catches it for thirty.
            if (!b.save(true) || b.lines.line(count - 1).posted != QStringLiteral("1"))
                return -1;
            // Both returns must have the same type for the lambda's type to be deduced, hence the
            // cast.
            return int(changes.count());
        };
        product(1, QStringLiteral("P1"), 100);
        const int ofOne = changesOfSave(1);
        QVERIFY(ofOne > 0);
        QCOMPARE(changesOfSave(30), ofOne);
        // Both bills together take 1 + 30 out of 100.
        QCOMPARE(stockOf(QStringLiteral("P1")), 69.0);
    }

    // Deleting a posted line gives back what it had counted: stock, and on
    // a stock-out bill the sales line's unshipped quantity, in both modes.
    void deletePostedLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("module");
        // The column is declared as int and QTest checks the type of what is streamed into it, so
        // the constant is converted.
        QTest::newRow("classic stock-out") << 0 << int(StockOut);
        QTest::newRow("extended stock-out") << 1 << int(StockOut);
        QTest::newRow("classic stock-in") << 0 << int(StockIn);
        QTest::newRow("extended stock-in") << 1 << int(StockIn);
    }
    void deletePostedLine()
    {
        QFETCH(int, mode);
        QFETCH(int, module);
        session().ExtendedLineMode = mode;
        product(1, QStringLiteral("P1"), 20);
        product(2, QStringLiteral("P2"), 20);
        salesBill(7, 0, {{71, 10}});
        Bill b(module);
        b.posting.SaleBillId = module == StockOut ? 7 : -1;
        if (module == StockOut)
            b.addShipping(QStringLiteral("P1"), QStringLiteral("4"), 71, QStringLiteral("10"));
        else
            b.add(QStringLiteral("P1"), QStringLiteral("4"));
        b.add(QStringLiteral("P2"), QStringLiteral("1"));
        QVERIFY(b.save(true));
        b.reopen(true);
        QVERIFY(b.lines.removeLine(0));
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), 20.0);
        QCOMPARE(stockOf(QStringLiteral("P2")), module == StockOut ? 19.0 : 21.0);
        // The line tables name the column that points to the bill after the module number, so one
        // condition serves both modules. One row left means the removed line is gone from the
        // table too.
        QCOMPARE(LineFixture::count(b.lineTable(), QStringLiteral("iFK%1=%2").arg(module).arg(b.id)), 1);
        if (module == StockOut) {
            QCOMPARE(unshippedOf(71), 10.0);
            // The remaining P2 line has no sales line behind it but still counts here: the sales
            // bill's shipped quantity follows the whole stock-out bill, 5 at first and 1 now.
            QCOMPARE(LineFixture::value(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=7")).toDouble(),
                     1.0);
        }
    }

    // A failure at any write of a posting save leaves the header, the
    // lines, the stock, the sales lines, the sales bill and the counters
    // exactly as they were, and the bill can then be saved whole.
    void failureAtEachWrite_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("nth");
        // A save of this bill writes: counter, header, line counter, three
        // lines, the sales bill, two sales lines and two (of three) stock rows.
        for (int mode : {0, 1}) {
            // The range must match the number of writes in one save: 1 + 1 + 1 + 3 + 1 + 2 + 2 =
            // 11. A save that writes less would succeed in the last row and fail the test there;
            // writesOfOneSave() guards the other side. A change to the fixture or to the posting
            // means recounting.
            for (int n = 1; n <= 11; ++n)
                QTest::addRow("%s, write %d", mode ? "extended" : "classic", n) << mode << n;
        }
    }
    void failureAtEachWrite()
    {
        QFETCH(int, mode);
        QFETCH(int, nth);
        session().ExtendedLineMode = mode;
        Bill b(StockOut);
        shipmentOfThreeLines(b);
        // Taken after the fixture rows are in and before writes are counted, so it holds just the
        // state the failed save has to return to.
        const QStringList before = dbcheck::snapshot(billTables());
        failOnWrite(nth);
        {
            // The pattern offers several messages because the refused write differs from row to
            // row.
            LogWatch::Expect e(QStringLiteral("refused|stopped by a further write|no record counter"));
            QVERIFY(!b.save(true));
        }
        // Has to come before the retry below, which must write without being counted or refused.
        stopFailing();
        QCOMPARE(dbcheck::snapshot(billTables()), before);
        QCOMPARE(b.id, 0);
        for (int i = 0; i < b.lines.lineCount(); ++i) {
            QCOMPARE(b.lines.line(i).id, QStringLiteral("0"));
            QCOMPARE(b.lines.line(i).posted, QStringLiteral("0"));
        }
        // Nothing half-done stays behind: the same bill saves whole now.
        env->dialogs.clear();
        QVERIFY(b.save(true));
        QCOMPARE(stockOf(QStringLiteral("P1")), 17.0);
        QCOMPARE(unshippedOf(72), 8.0);
        QCOMPARE(LineFixture::count(QStringLiteral("tjExpoProLit"), QStringLiteral("iFK6072=%1").arg(b.id)), 3);
    }

    // Every write of that save was counted above: the save writes no more
    // than those eleven statements, so the table covers all of them.
    void writesOfOneSave()
    {
        session().ExtendedLineMode = 0;
        Bill b(StockOut);
        shipmentOfThreeLines(b);
        // Set after the fixture rows are inserted, so their writes are not part of the eleven.
        failOnWrite(1000);
        QVERIFY(b.save(true));
        QCOMPARE(writesSoFar(), 11);
        stopFailing();
    }

    // The program killed during the save of a 1,000-line bill: started
    // again, every bill is whole or absent and the stock matches the bills.
    void killedDuringSave()
    {
        session().ExtendedLineMode = 0;
        for (int i = 0; i < 10; ++i)
            product(i + 1, QStringLiteral("K%1").arg(i), 1000);
        // This process lets go of the program before the child starts it, and starts it again only
        // once the child is dead.
        env->stopProgram();

        QProcess child;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        // Giving a process an environment replaces the inherited one, so the variable is added to
        // a copy of the current environment.
        pe.insert(QString::fromLatin1(kChildVar), QStringLiteral("1"));
        child.setProcessEnvironment(pe);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // Ready as late as a busy machine makes it.
        QVERIFY(child.waitForReadyRead(-1));
        QCOMPARE(child.readLine().trimmed(), QByteArray("go"));
        // Waits 150 to 549 ms, so the kill lands at a different point of a save from run to run.
        QTest::qWait(150 + int(QRandomGenerator::global()->bounded(400)));
        // Without this check a child that stopped by itself would leave whole bills behind and the
        // test would pass without a kill. SIGKILL cannot be caught, so the child gets no chance to
        // roll back or close anything.
        QVERIFY2(child.state() == QProcess::Running, "the child ended before it was killed");
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());

        QVERIFY(env->startProgram());
        // May be 0 if the kill came before the first bill was complete; the checks below hold for
        // that as well.
        const int bills = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlInpoProMang"));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tjInpoProLit")), bills * 1000);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tjInpoProLit WHERE iFK6071 NOT IN "
                                                "(SELECT iID FROM tlInpoProMang)")),
                 0);
        // The total alone could hide one bill of 999 lines and another of 1001, so each bill is
        // counted too.
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlInpoProMang AS b WHERE (SELECT COUNT(*) FROM "
                                                "tjInpoProLit WHERE iFK6071=b.iID)<>1000")),
                 0);
        for (int i = 0; i < 10; ++i) {
            const QString no = QStringLiteral("K%1").arg(i);
            // SUM over no rows gives NULL, which COALESCE turns into 0 for the case without bills.
            const double received = LineFixture::value(QStringLiteral("SELECT COALESCE(SUM(iNumber),0) FROM tjInpoProLit "
                                                                      "WHERE sNo=:n"),
                                                       {{QStringLiteral("n"), no}})
                                        .toDouble();
            // Stock began at 1000, so with two whole bills K0 must read 1000 + 2 * 199 = 1398.
            // Stock moved by a bill that is absent, or lines without their stock, would show here.
            QCOMPARE(stockOf(no), 1000 + received);
        }
        qInfo("bills whole after the kill: %d", bills);
    }
};

// Written out in place of the usual test macro because the executable has two roles. The choice
// comes before the test object exists, so the child runs no tests and starts no further child.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVar))
        return childMain();
    TestStockPosting t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stockposting.moc"
