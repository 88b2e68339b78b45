// Stock bills on generated data: saving and posting a stock bill of 200
// lines (header, lines and stock in one transaction; limit 50 ms) in both
// line modes, and the product picker's searches over 1,000,000 products
// (limit 100 ms). Run:
// cmake --build build --target bench_stockbill &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_stockbill
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchbare.h"
#include "benchtiming.h"
#include <cstdio>
#include <productlinemodel.h>
#include <productmodules.h>
#include <productsearch.h>
#include <productswindows.h>
#include <programentry.h>
#include <recordstore.h>
#include <session.h>
#include <stockposting.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// Row i gets id 100 + i, so the ids run from 101 to 1000100.
constexpr int CatalogueSize = 1000000;
// saveBill picks row 1 + i * 4999 for line i. The 200th line lands on row 994802; from 203 lines
// on, the picks would run past the end of the catalogue.
constexpr int BillLines = 200;
using namespace ProductModules;

// One million product rows in three warehouses, written with one prepared
// statement in one transaction.
bool generateCatalogue()
{
    // A failed insert returns before the commit at the end, so the catalogue is committed whole or
    // not at all by this function.
    TransactionGuard tx;
    if (!tx.active())
        return false;
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(QStringLiteral("INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, "
                                  "specif, sunit, fEachPrice, fdisprice, fReserve1, fwhnow, fwhmin, fwhmax, sReserve1, "
                                  "sReserve2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")))
        return false;
    static const char *names[] = {"激光打印机", "复印纸", "硒鼓", "办公椅", "投影仪", "碎纸机", "墨盒", "文件柜"};
    // Runs parallel to names: entry k holds the pinyin initials of name k, so both arrays need the
    // same order and exactly the eight entries that i % 8 can reach.
    static const char *codes[] = {"JGDYJ", "FYZ", "XG", "BGY", "TYY", "SZJ", "MH", "WJG"};
    // Code and name of each warehouse, indexed by i % 3. saveBill repeats this mapping for its
    // lines, so a change of order here must be made there too.
    static const char *stores[][2] = {{"0001", "总仓"}, {"0002", "北京分仓"}, {"0003", "上海分仓"}};
    for (int i = 1; i <= CatalogueSize; ++i) {
        // 8 and 3 share no factor, so every name turns up in every warehouse. Row 9, for example,
        // has k = 1 and w = 0: 复印纸 in 总仓.
        const int k = i % 8, w = i % 3;
        // The values are bound by position, so these calls must keep the order of the column list
        // above.
        q.addBindValue(100 + i);
        q.addBindValue(QLatin1String(stores[w][0]));
        q.addBindValue(QString::fromUtf8(stores[w][1]));
        q.addBindValue(QString::fromUtf8(stores[w][1]));
        // Integer division gives one number to three neighbouring rows, one in each warehouse:
        // rows 3, 4 and 5 all carry BP0000001.
        q.addBindValue(QStringLiteral("BP%1").arg(i / 3, 7, 10, QLatin1Char('0')));
        q.addBindValue(QString::fromUtf8(names[k]) + QString::number(i));
        q.addBindValue(QLatin1String(codes[k]) + QString::number(i));
        q.addBindValue(QStringLiteral("规格%1").arg(i % 50));
        q.addBindValue(QStringLiteral("台"));
        q.addBindValue(double(i % 900 + 10));
        q.addBindValue(double(i % 900 + 9));
        q.addBindValue(double(i % 700 + 5));
        // A bill line moves only 1 to 5 pieces, so the 1000 at the start is far more than one bill
        // takes out.
        q.addBindValue(1000.0);
        q.addBindValue(5.0);
        q.addBindValue(-1.0);
        q.addBindValue(QStringLiteral("办公设备"));
        q.addBindValue(QStringLiteral("销售中"));
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

// Saves a new stock bill of BillLines lines as the editor does.
bool saveBill(int module, bool extended)
{
    ProductLineModel lines;
    // The module number is set before the model is bound to a line table in either mode.
    lines.ModuleNo = module;
    if (extended)
        lines.initExtended(module == StockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"), 1);
    else
        lines.bindDocument(0, module, module == StockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"));
    QList<ProductLine> picked;
    for (int i = 0; i < BillLines; ++i) {
        ProductLine l;
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        // The picks are spread over the whole catalogue instead of sitting side by side: 1, 5000,
        // 9999 and so on. 4999 leaves 1 when divided by 3, so the warehouse changes from line to
        // line too.
        const int n = 1 + i * 4999;
        l.setValue(QStringLiteral("sNo"), QStringLiteral("BP%1").arg(n / 3, 7, 10, QLatin1Char('0')));
        l.setValue(QStringLiteral("sName"), QStringLiteral("产品%1").arg(n));
        // Number and warehouse together point to one generated row. For n = 5000 they are
        // BP0001666 and 上海分仓, which is the row with id 5100.
        l.setValue(QStringLiteral("swarehouse"), n % 3 == 0 ? QStringLiteral("总仓") : n % 3 == 1 ? QStringLiteral("北京分仓")
                                                                                                 : QStringLiteral("上海分仓"));
        // Quantities go 1, 2, 3, 4, 5 and start over, which makes 600 pieces over 200 lines.
        l.setValue(QStringLiteral("iNumber"), QString::number(1 + i % 5));
        l.setValue(QStringLiteral("fEachPrice"), QStringLiteral("12.5"));
        l.setValue(QStringLiteral("fdisprice"), QStringLiteral("12"));
        picked << l;
    }
    lines.setLines(picked);
    // The posting keeps working on the model through this pointer, so lines is declared first and
    // is destroyed last.
    StockPosting posting(&lines);
    posting.ModuleNo = module;
    RecordStore store(module == StockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang"), module);
    store.setFields({RecordField(QStringLiteral("shabitus")), RecordField(QStringLiteral("fprocount")),
                     RecordField(QStringLiteral("fMoney")), RecordField(QStringLiteral("dDate"))});
    RecordSave s;
    // The totals are read from the model, so this has to come after setLines().
    s.values = {{QStringLiteral("shabitus"), module == StockIn ? QStringLiteral("已入库") : QStringLiteral("已出库")},
                {QStringLiteral("fprocount"), lines.quantityTotal()},
                {QStringLiteral("fMoney"), MoneyAmount::toStored(lines.discountedTotal())},
                {QStringLiteral("dDate"), QDate::currentDate()}};
    s.categoryCode = QStringLiteral("0001");
    s.categoryName = QStringLiteral("采购入库");
    QString error;
    // The lines need the id of their header, which only the save can supply, so they are written
    // from this callback. It refers to locals of this function and must not outlive it.
    s.alsoWrite = [&](int id) {
        LineSaveArgs a;
        a.documentId = id;
        a.moduleNo = module;
        a.date = QDateTime::currentDateTime();
        a.sortNo = QStringLiteral("0001");
        a.lineTable = module == StockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit");
        a.lineModuleNo = module == StockIn ? StockInLines : StockOutLines;
        const StoreResult written = posting.write(a, true);
        // Kept for the printout below. If the save fails before it reaches the callback, the text
        // stays empty.
        error = written.message();
        return written;
    };
    const bool ok = store.save(s).ok();
    // The posting is told the outcome after a failed save as well, and only once save() has
    // returned.
    posting.finish(ok);
    if (!ok)
        std::printf("save failed: %s\n", qPrintable(error));
    return ok;
}

// Runs one picker search and counts its rows. The result is 0 both when nothing matches and when
// the query does not open.
int searchCount(ProductSearch &s, const QString &text, int kind)
{
    const ProductSearch::Statement st = s.build(text, QString(), kind);
    SqlQuery q(st.sql);
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        q.bind(it.key(), it.value());
    int n = 0;
    if (q.open()) {
        // Every row is fetched, so the measured time covers the whole result and not just the
        // opening of the query.
        while (q.next())
            ++n;
    }
    return n;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Both variables must be set before ProgramEntry::start(), so that the program starts with
    // them pointing into the temporary folder. That folder is deleted when main returns.
    qputenv("QUENDA_HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    ProductsWindows::registerWindows();
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return 1;
    }
    session().CurrentUserName = QStringLiteral("admin");
    std::printf("generating %d products...\n", CatalogueSize);
    // Without the flush a buffered stdout could hold the message back until the long generation is
    // over.
    std::fflush(stdout);
    if (!generateCatalogue()) {
        std::printf("generation failed\n");
        return 1;
    }
    const QByteArray title = QStringLiteral("stock bill of %1 lines, saved and posted").arg(BillLines).toUtf8();
    BenchTiming::heading(title.constData());
    for (int mode : {0, 1}) {
        // The session setting and the flag passed to saveBill describe the same mode and have to
        // change together.
        session().ExtendedLineMode = mode;
        for (int module : {StockIn, StockOut}) {
            bool ok = true;
            const QByteArray what = QStringLiteral("%1, %2").arg(mode ? QStringLiteral("extended") : QStringLiteral("classic"),
                                                                 module == StockIn ? QStringLiteral("stock-in") : QStringLiteral("stock-out"))
                                        .toUtf8();
            // saveBill stands to the left of && so that it runs in every repeat. The other way
            // round, one failure would skip the remaining saves and the figures would time
            // nothing.
            BenchBare::compare(what.constData(), [&] { ok = saveBill(module, mode == 1) && ok; }, {.writes = true}, 50);
            if (!ok)
                std::printf("    (FAILED)\n");
        }
    }
    const QByteArray searches = QStringLiteral("picker searches over %1 products, first 50 rows").arg(CatalogueSize).toUtf8();
    BenchTiming::heading(searches.constData());
    struct Case { const char *label; const char *text; int kind; int mode; };
    // The texts are chosen against generateCatalogue. JGDYJ goes with multiples of 8, so codes
    // such as JGDYJ120 begin with JGDYJ12, and FYZ777 begins with FYZ77. The character 镭 occurs in
    // no generated value.
    const Case cases[] = {{"name, common", "复印纸", ProductSearch::ByText, 0},
                          {"pinyin code", "JGDYJ12", ProductSearch::ByText, 0},
                          {"number, one match", "BP0333333", ProductSearch::ByText, 0},
                          {"number, one match, extended", "BP0333333", ProductSearch::ByText, 1},
                          {"text matching nothing", "不存在的产品", ProductSearch::ByText, 0},
                          {"two characters, common", "硒鼓", ProductSearch::ByText, 0},
                          {"two characters matching nothing", "镭射", ProductSearch::ByText, 0},
                          {"one character matching nothing", "镭", ProductSearch::ByText, 1},
                          {"warehouse 上海分仓", "", ProductSearch::ByCategory, 0},
                          {"quick search while typing", "FYZ77", ProductSearch::Typing, 1}};
    for (const Case &c : cases) {
        ProductSearch s;
        s.Extended = c.mode == 1;
        // The code of 上海分仓 in the generated rows. The warehouse case has an empty text and depends
        // on it.
        s.CategoryCode = QStringLiteral("0003");
        if (c.kind == ProductSearch::Typing)
            s.Limit = 15;
        // Overwritten by each repeat, so the count printed is that of the last one.
        int rows = 0;
        BenchBare::compare(c.label, [&] { rows = searchCount(s, QString::fromUtf8(c.text), c.kind); }, {}, 100);
        std::printf("    (%d rows)\n", rows);
    }
    // The program is stopped while its temporary folder still exists.
    ProgramEntry::stop();
    return 0;
}
