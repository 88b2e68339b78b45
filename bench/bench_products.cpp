// Product tools and documents on generated data: 1,000,000 products in two
// warehouses and 5,000,000 stock-in lines of posted bills. Costing one
// product number (limit 20 ms); a costing run over 10,000 products,
// computed and saved (limit 10 s), and the same run cancelled half way
// through its save, which must leave every product as it was; the batch
// stock limit over a warehouse of 500,000 products (limit 2 s; the log is
// folded back between runs, as the idle program does); opening and
// saving a price list and a goods return of 1,000 lines in their editors
// (limit 50 ms each), the documents deleted again after. Run:
// cmake --build build --target bench_products &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_products
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run; QUENDA_BENCH_TRACE=<ms> prints the statements slower than that.
// Arguments costing, limits or documents time only those parts.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchdocument.h"
#include "benchstart.h"
#include "benchbare.h"
#include <memory>
#include "benchtiming.h"
#include <algorithm>
#include <cstdio>
#include <dialogs.h>
#include <goodsreturneditor.h>
#include <idlecheckpoint.h>
#include <pricelisteditor.h>
#include <productcosting.h>
#include <productlineframe.h>
#include <productlinemodel.h>
#include <productswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <stocklimitbatch.h>
#include <transactionguard.h>

namespace {
using BenchTiming::line;
using BenchTiming::timeMs;
constexpr int Products = 1000000;
constexpr int LinesPerProduct = 5;
constexpr int LinesPerBill = 10;
constexpr int Bills = Products * LinesPerProduct / LinesPerBill;
constexpr int FirstId = 1000;      // above the demonstration rows
constexpr int RunSize = 10000;
constexpr int DocumentLines = 1000;
const QDate kLastCosting(2026, 1, 1);
const QDate kCostingDate(2026, 12, 1);

QString productNo(int i)
{
    return QStringLiteral("BP%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The products, half in the main warehouse (0001) and half in Beijing
// (0002), each costed last on kLastCosting; then the stock-in bills, ten
// lines each, five lines of every product spread over the year. Each
// table is written with one prepared statement in one transaction.
bool generate()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    QSqlQuery p(QSqlDatabase::database());
    if (!p.prepare(QStringLiteral("INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, "
                                  "specif, sunit, fEachPrice, fdisprice, fReserve1, fReserve2, dReserve1, fwhnow, fwhmin, "
                                  "fwhmax, sReserve1, sReserve2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")))
        return false;
    const QString lastCosting = SqlQuery::dateText(kLastCosting);
    for (int i = 0; i < Products; ++i) {
        const bool main = i % 2 == 0;
        p.addBindValue(FirstId + i);
        p.addBindValue(main ? QStringLiteral("0001") : QStringLiteral("0002"));
        p.addBindValue(main ? QStringLiteral("总仓") : QStringLiteral("北京分仓"));
        p.addBindValue(main ? QStringLiteral("总仓") : QStringLiteral("北京分仓"));
        p.addBindValue(productNo(i));
        p.addBindValue(QStringLiteral("激光打印机%1").arg(i));
        p.addBindValue(QStringLiteral("JGDYJ%1").arg(i));
        p.addBindValue(QStringLiteral("规格%1").arg(i % 50));
        p.addBindValue(QStringLiteral("台"));
        p.addBindValue(double(i % 900 + 10));
        p.addBindValue(double(i % 900 + 9));
        p.addBindValue(double(i % 700 + 5));
        p.addBindValue(20.0);
        p.addBindValue(lastCosting);
        p.addBindValue(70.0);
        p.addBindValue(5.0);
        p.addBindValue(-1.0);
        p.addBindValue(QStringLiteral("办公设备"));
        p.addBindValue(QStringLiteral("销售中"));
        if (!p.exec())
            return false;
    }
    QSqlQuery b(QSqlDatabase::database());
    QSqlQuery l(QSqlDatabase::database());
    if (!b.prepare(QStringLiteral("INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, shabitus, dDate) "
                                  "VALUES (?,'0001','采购入库',?,'已入库',?)"))
        || !l.prepare(QStringLiteral("INSERT INTO tjInpoProLit (iID, iFK6071, iRowNo, sNo, sName, sUnit, iNumber, "
                                     "fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, dDate, swarehouse) "
                                     "VALUES (?,?,?,?,?,'台',?,?,?,?,?,?,?)")))
        return false;
    qint64 lineId = FirstId;
    for (int bill = 0; bill < Bills; ++bill) {
        // Bills run through the year; each holds ten products.
        const QString date = SqlQuery::dateText(QDate(2026, 1, 2).addDays(bill % 330));
        b.addBindValue(FirstId + bill);
        b.addBindValue(QStringLiteral("RK-%1").arg(bill));
        b.addBindValue(date);
        if (!b.exec())
            return false;
        for (int k = 0; k < LinesPerBill; ++k) {
            const int product = (bill * LinesPerBill + k) % Products;
            const double qty = 1 + k % 4, price = 10 + product % 90;
            l.addBindValue(++lineId);
            l.addBindValue(FirstId + bill);
            l.addBindValue(k + 1);
            l.addBindValue(productNo(product));
            l.addBindValue(QStringLiteral("激光打印机%1").arg(product));
            l.addBindValue(qty);
            l.addBindValue(price);
            l.addBindValue(price);
            l.addBindValue(qty * price);
            l.addBindValue(qty * price);
            l.addBindValue(date);
            l.addBindValue(product % 2 == 0 ? QStringLiteral("总仓") : QStringLiteral("北京分仓"));
            if (!l.exec())
                return false;
        }
    }
    return tx.commit() && BenchTiming::raiseCounters({{6071, FirstId + Bills}, {7011, int(lineId)}});
}

// The costing rows of products first .. first + count - 1, as the costing
// window lists them.
QList<ProductCosting::Row> costingRows(int first, int count)
{
    QList<ProductCosting::Row> rows;
    SqlQuery q(QStringLiteral("SELECT iID,sNo,swarehouse,fwhnow,fReserve1,fReserve2 FROM qvhproductinfo "
                              "WHERE iID>=:a AND iID<:b ORDER BY iID"));
    q.bind(QStringLiteral("a"), FirstId + first).bind(QStringLiteral("b"), FirstId + first + count);
    if (!q.open())
        return rows;
    while (q.next()) {
        ProductCosting::Row r;
        r.id = q.value(0).toLongLong();
        r.no = q.str(QStringLiteral("sNo"));
        r.warehouse = q.str(QStringLiteral("swarehouse"));
        r.stock = q.real(QStringLiteral("fwhnow"));
        r.cost = q.real(QStringLiteral("fReserve1"));
        r.lastStock = q.real(QStringLiteral("fReserve2"));
        r.lastDate = kLastCosting;
        rows << r;
    }
    return rows;
}

// What the costing writes of a range of products, to compare before and
// after a cancelled run.
QString costingState(int first, int count)
{
    return SqlQuery::scalar(QStringLiteral("SELECT TOTAL(fReserve1) || '/' || TOTAL(fReserve2) || '/' || MAX(dReserve1) "
                                           "FROM qvhproductinfo WHERE iID>=:a AND iID<:b"),
                            {{QStringLiteral("a"), FirstId + first}, {QStringLiteral("b"), FirstId + first + count}})
        .toString();
}

// A document table and its line table, with the column naming a line's
// document.
struct DocumentTables
{
    QString header, lines, parent;
};

// Saving a new document of 1,000 lines and opening it again, in its editor
// with its widgets, as the user does. The documents saved are deleted
// afterwards, so that every run saves into tables of the same size (the
// size of the line table is printed: the larger it is, the more of its
// indexes a save touches).
template<typename Editor>
void timeDocument(const char *name, int module, int sortType, const DocumentTables &t, const DialogRecorder &dialogs)
{
    const qint64 before = SqlQuery::scalar(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM ") + t.header).toLongLong();
    std::printf("  (%lld lines held by %s before)\n",
                SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.lines).toLongLong(), qPrintable(t.lines));
    {
        Editor editor;
        BenchDocument::openNew(editor, module, sortType);
        const int saved = BenchDocument::timeSaves(editor, name, BenchDocument::lines(DocumentLines, [](int i) {
                                                       return productNo(i * 997);
                                                   }),
                                                   dialogs);
        if (saved > 0)
            BenchDocument::timeOpen(editor, saved, DocumentLines);
    }
    TransactionGuard tx;
    const QVariantMap above{{QStringLiteral("b"), before}};
    if (!tx.active() || !SqlQuery::run(QStringLiteral("DELETE FROM ") + t.lines + QStringLiteral(" WHERE ") + t.parent
                                           + QStringLiteral(">:b"), above)
        || !SqlQuery::run(QStringLiteral("DELETE FROM ") + t.header + QStringLiteral(" WHERE iID>:b"), above) || !tx.commit())
        std::printf("  the documents saved could not be deleted again\n");
}

// Costing one product, a run over 10,000 products and the same run
// cancelled half way through its save.
void timeCosting()
{
    std::printf("costing:\n");
    ProductCosting one(kCostingDate);
    int next = 123457;
    double newCost = 0;
    BenchBare::compare("one product number (its received lines summed, the new cost)", [&] {
             QList<ProductCosting::Row> rows = costingRows(next, 1);
             if (!rows.isEmpty() && one.computeRow(rows.first()))
                 newCost = rows.first().newCost;
             next += 7919;
         }, {}, 20);
    std::printf("  (last new cost %.2f)\n", newCost);

    // A run over 10,000 products: computed, then saved, as the window does.
    std::unique_ptr<ProductCosting> run;
    QString error;
    int saved = 0;
    bool written = true;
    BenchBare::Options fresh;
    fresh.writes = true;
    fresh.before = [&](int) {
        run = std::make_unique<ProductCosting>(kCostingDate);
        run->rows() = costingRows(200000, RunSize);
    };
    BenchBare::compare("run over 10,000 products: computing", [&] {
        written = run->compute([](int, int) { return true; }, &error) && written;
    }, fresh, 10000);
    fresh.before = [&](int i) {
        run = std::make_unique<ProductCosting>(kCostingDate);
        run->rows() = costingRows(200000, RunSize);
        run->compute([](int, int) { return true; }, &error);
    };
    BenchBare::compare("run over 10,000 products: saving", [&] {
        written = run->save([](int, int) { return true; }, &saved, &error) && written;
    }, fresh, 10000);
    run.reset();
    std::printf("  (%d products saved%s%s)\n", saved, written ? "" : ", failed: ", qPrintable(error));

    // The same cancelled half way through its save: nothing is written.
    ProductCosting cancelled(kCostingDate);
    cancelled.rows() = costingRows(400000, RunSize);
    const QString before = costingState(400000, RunSize);
    cancelled.compute([](int, int) { return true; }, &error);
    const bool stopped = !cancelled.save([](int done, int total) { return done < total / 2; }, &saved, &error);
    const QString after = costingState(400000, RunSize);
    std::printf("  cancelled half way through the save: %s, products as they were: %s\n", stopped ? "stopped" : "NOT STOPPED",
                before == after ? "yes" : "NO");
}

// One batch limit over the Beijing warehouse: milliseconds, and the
// products it changed in *rows. The log of the run before is folded back
// first, untimed: between two runs the program is idle and does it, where
// runs back to back would leave it to every other commit.
double limitRun(int limit, int *rows)
{
    IdleCheckpoint::checkpoint();
    QElapsedTimer t;
    t.start();
    *rows = StockLimitBatch::apply(QStringLiteral("0002"), StockLimitBatch::Lower, QString::number(limit)).id;
    return t.nsecsElapsed() / 1e6;
}

// The batch stock limit over a warehouse of 500,000 products, each holding
// 70. The runs alternate between two minimums under the stock, so that
// each writes all 500,000 rows and the products stay out of the index of
// those short of stock; then once a minimum above the stock, which puts
// every product into that index.
void timeLimits()
{
    BenchTiming::heading("stock limits");
    int rows = 0;
    // Every run of either side starts from the minimum 5, so that each
    // writes all 500,000 rows.
    const auto from = [&](int limit) {
        return [&rows, limit] {
            limitRun(limit, &rows);
            IdleCheckpoint::checkpoint();
        };
    };
    BenchBare::compare("lower limit of a warehouse of 500,000 products", [&] {
             rows = StockLimitBatch::apply(QStringLiteral("0002"), StockLimitBatch::Lower, QStringLiteral("6")).id;
         }, {.after = from(5)}, 2000);
    std::printf("  (%d products changed each time)\n", rows);
    limitRun(6, &rows);
    const int held = 6;
    BenchBare::compare("the same limit again: nothing to write", [&] {
             rows = StockLimitBatch::apply(QStringLiteral("0002"), StockLimitBatch::Lower, QString::number(held)).id;
         }, {}, 2000);
    std::printf("  (%d products changed)\n", rows);
    BenchBare::compare("a minimum above the stock: every product falls short", [&] {
             rows = StockLimitBatch::apply(QStringLiteral("0002"), StockLimitBatch::Lower, QStringLiteral("80")).id;
         }, {.after = from(5)}, 2000);
    std::printf("  (%d products changed)\n", rows);
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    ProductsWindows::registerWindows();
    if (!BenchStart::asAdministrator())
        return 1;
    DialogRecorder dialogs;
    const QString what = QStringLiteral("%1 products and %2 stock-in lines").arg(Products).arg(Bills * LinesPerBill);
    if (!BenchTiming::ensureData(home, BenchTiming::hasRow(QStringLiteral("tjInpoProLit"), FirstId + qint64(Bills) * LinesPerBill),
                                 what, generate))
        return 1;
    std::printf("load average before measuring: %s\n", qPrintable(BenchTiming::loadAverage()));

    QStringList parts = app.arguments().mid(1);
    if (parts.isEmpty())
        parts = {QStringLiteral("costing"), QStringLiteral("limits"), QStringLiteral("documents")};
    if (parts.contains(QStringLiteral("costing")))
        timeCosting();
    if (parts.contains(QStringLiteral("limits")))
        timeLimits();
    if (parts.contains(QStringLiteral("documents"))) {
        for (int mode : {0, 1}) {
            session().ExtendedLineMode = mode;
            timeDocument<PriceListEditor>("price list", 6100, 6420,
                                          {QStringLiteral("tlpriceform"), QStringLiteral("tlpriformprolit"),
                                           QStringLiteral("iFK6100")},
                                          dialogs);
            timeDocument<GoodsReturnEditor>("goods return", 6023, 6046,
                                            {QStringLiteral("tlproback"), QStringLiteral("tlbackprolit"),
                                             QStringLiteral("iFK6023")},
                                            dialogs);
        }
    }
    std::printf("load average at the end: %s\n", qPrintable(BenchTiming::loadAverage()));
    ProgramEntry::stop();
    return 0;
}
