// Sales bills on generated data: opening a bill of 200 lines in its editor
// and saving a 200-line bill in the combined mode (header, lines, outbound
// bill with its lines, shipped quantities and stock in one transaction),
// each limit 50 ms; the summary of one bill ("核算") over 1,000,000
// receipts, invoices and outbound bills, limit 20 ms. Run:
// cmake --build build --target bench_salesbill &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_salesbill
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run; QUENDA_BENCH_TRACE=<ms> prints the statements slower than that.
// Beside each figure, the library alone running the statements the program
// ran for the same work, on the same connection (BenchBare). The saves are
// apart as a user's are: the log is folded back between two of them.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchbare.h"
#include "benchstart.h"
#include "benchtiming.h"
#include <idlecheckpoint.h>
#include <memory>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <ctime>
#include <duplicatenumber.h>
#include <productlinemodel.h>
#include <programentry.h>
#include <dbconnection.h>
#include <recordstore.h>
#include <salebillposting.h>
#include <salebillsummary.h>
#include <session.h>
#include <sqlquery.h>
#include <salesbilleditor.h>
#include <productlineframe.h>
#include <transactionguard.h>

namespace {
using BenchTiming::timeMs;
constexpr int Rows = 1000000;
constexpr int Bills = 200000;      // five lines, receipts, invoices and outbound bills each
constexpr int BillLines = 200;
constexpr int Products = 5000;
// Above the ids of the demonstration records.
constexpr int FirstProduct = 100001;
constexpr int FirstBill = 100001;
constexpr int FirstRow = 10000001;

// The tables the generator fills. Their secondary indexes are dropped for
// the load and built once after it, which is far quicker than keeping them
// up row by row.
const char *const LoadedTables[] = {"tlsalebill", "tlsaleprolit", "tlsalgmoney", "tlExinvoice", "tlExpoProMang",
                                    "tjExpoProLit"};

bool run(const char *sql, const QVariantMap &params = {})
{
    if (SqlQuery::run(QString::fromUtf8(sql), params))
        return true;
    std::printf("generation failed: %s\n", sql);
    return false;
}

// Drops the secondary indexes of the loaded tables; their statements go to
// *creates to be run again after the load.
bool dropIndexes(QStringList *creates)
{
    for (const char *table : LoadedTables) {
        SqlQuery q(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                     "AND tbl_name=:t COLLATE NOCASE"));
        q.bind(QStringLiteral("t"), QString::fromUtf8(table));
        if (!q.open())
            return false;
        QStringList names;
        while (q.next()) {
            names << q.value(0).toString();
            *creates << q.value(1).toString();
        }
        q.close();
        for (const QString &name : names) {
            if (!SqlQuery::run(QStringLiteral("DROP INDEX ") + name))
                return false;
        }
    }
    return true;
}

// 5,000 products, 200,000 bills with five lines each, and 1,000,000 receipts,
// invoices and outbound bills (each with one line) spread five to a bill,
// in one transaction of INSERT ... SELECT statements.
bool generate()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    QStringList creates;
    if (!dropIndexes(&creates))
        return false;
    // The sizes each statement names, bound as parameters.
    const QVariantMap sizes = {{QStringLiteral("products"), Products}, {QStringLiteral("bills"), Bills},
                               {QStringLiteral("rows"), Rows}, {QStringLiteral("firstBill"), FirstBill},
                               {QStringLiteral("firstRow"), FirstRow}, {QStringLiteral("firstProduct"), FirstProduct}};
    const auto bound = [&sizes](std::initializer_list<const char *> names) {
        QVariantMap m;
        for (const char *name : names)
            m.insert(QLatin1String(name), sizes.value(QLatin1String(name)));
        return m;
    };
    const bool ok =
        run("INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, specif, sunit, fEachPrice, "
            "fdisprice, fReserve1, fwhnow) "
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :products) "
            "SELECT :firstProduct - 1 + n, '0001', '总仓', '总仓', printf('SB%06d', n), '产品' || n, 'A4', '台', 20, 18, 9, "
            "100000 FROM seq",
            bound({"products", "firstProduct"}))
        && run("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, sEmSale, dDate, "
               "fRealTotalMoney, fprocount, sAlProd, sAlInvo, sMoneyType) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :bills) "
               "SELECT :firstBill - 1 + n, '0001', '产品报价', 'XS-GEN-' || n, "
               "CASE n % 3 WHEN 0 THEN '已完成' ELSE '进行中' END, '客户' || (n % 5000), "
               "json_extract('[\"张明\",\"李静\",\"王芳\",\"赵磊\"]', '$[' || (n % 4) || ']'), "
               "date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', 1000, 10, '同意发货', '同意开票', "
               "'人民币' FROM seq", bound({"bills", "firstBill"}))
        // Line r of bill b: bills take their lines in order, five each.
        && run("INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, "
               "fdisprice, fTotalPrice, fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, "
               "sReserve2, swarehouse) "
               "WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows - 1) "
               "SELECT :firstRow + n, :firstBill + n / 5, n % 5 + 1, printf('SB%06d', n % :products + 1), "
               "'产品' || (n % :products + 1), 'A4', '台', n % 5 + 1, 20, 18, 20 * (n % 5 + 1), 18 * (n % 5 + 1), 9, "
               "0, 'XS-GEN-' || (n / 5 + 1), '产品报价', '0001', "
               "date('2025-01-01', '+' || ((n / 5 + 1) % 700) || ' days') || ' 00:00:00', "
               "'客户' || ((n / 5 + 1) % 5000), '总仓' FROM seq", bound({"rows", "firstRow", "firstBill", "products"}))
        // Row i of each table belongs to bill (i * 7919) % bills, which
        // gives every bill five of them, scattered over the table.
        && run("INSERT INTO tlsalgmoney (iID, sSortNo, sNo, sSortName, shabitus, fmoney, sType, dDate, iFK6025) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows) "
               "SELECT :firstRow - 1 + n, '0001', 'SK-' || n, '货款', CASE WHEN n % 3 THEN '已到账' ELSE '未到账' END, "
               "n % 300 + 1, '转账', date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', "
               ":firstBill + (n * 7919) % :bills FROM seq", bound({"rows", "firstRow", "firstBill", "bills"}))
        && run("INSERT INTO tlExinvoice (iID, sSortNo, sNo, sSortName, shabitus, fmoneycou, sCustCom, dDate, iFK6025) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows) "
               "SELECT :firstRow - 1 + n, '0001', 'FP-' || n, '增值税发票', "
               "CASE WHEN n % 3 THEN '已开票' ELSE '未开票' END, n % 300 + 1, '客户' || (n % 5000), "
               "date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', :firstBill + (n * 7919) % :bills FROM seq",
               bound({"rows", "firstRow", "firstBill", "bills"}))
        && run("INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, sInProCom, shabitus, fprocount, fMoney, sName, "
               "dDate, iFK6025) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows) "
               "SELECT :firstRow - 1 + n, '0001', '销售出库', 'CK-' || n, '客户' || (n % 5000), "
               "CASE WHEN n % 3 THEN '已出库' ELSE '未出库' END, n % 300 + 1, 18 * (n % 300 + 1), "
               "'XS-GEN-' || ((n * 7919) % :bills + 1), date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', "
               ":firstBill + (n * 7919) % :bills FROM seq", bound({"rows", "firstRow", "firstBill", "bills"}))
        && run("INSERT INTO tjExpoProLit (iID, iFK6072, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, "
               "fdisprice, fTotalPrice, fRealTotalPrice, fReserve1, sSortInfo, sSortName, sSortNo, dDate, sReserve2, "
               "iFK6026, swarehouse) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows) "
               "SELECT :firstRow - 1 + n, :firstRow - 1 + n, 1, printf('SB%06d', n % :products + 1), "
               "'产品' || (n % :products + 1), 'A4', '台', n % 300 + 1, 20, 18, 20 * (n % 300 + 1), 18 * (n % 300 + 1), "
               "9, 'CK-' || n, '销售出库', '0001', date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', "
               "'客户' || (n % 5000), :firstRow + ((n * 7919) % :bills) * 5, '总仓' FROM seq", bound({"rows", "firstRow", "products", "bills"}));
    if (!ok)
        return false;
    for (const QString &sql : std::as_const(creates)) {
        if (!SqlQuery::run(sql))
            return false;
    }
    // The counters the next ids are taken from.
    const QList<std::pair<int, int>> counters = {{6025, FirstBill - 1 + Bills}, {6026, FirstRow - 1 + Rows},
                                                 {6072, FirstRow - 1 + Rows}, {7012, FirstRow - 1 + Rows},
                                                 {6079, FirstRow - 1 + Rows}, {6073, FirstRow - 1 + Rows}};
    for (const auto &[module, last] : counters) {
        if (!SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=MAX(COALESCE(iValue, 0), :v) WHERE iSerNo=:m"),
                              {{QStringLiteral("v"), last}, {QStringLiteral("m"), module}}))
            return false;
    }
    return tx.commit() && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// True when the database in use was generated before (QUENDA_BENCH_DATA).
bool generatedBefore()
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iID=:last"),
                               {{QStringLiteral("last"), FirstRow - 1 + Rows}})
               .toInt()
           == 1;
}

// The lines of a bill: every seventh product from the first one given.
QList<ProductLine> billLines(int firstProduct)
{
    QList<ProductLine> lines;
    for (int i = 0; i < BillLines; ++i) {
        ProductLine l;
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        const int p = firstProduct + (i * 7) % (Products - firstProduct + 1);
        l.setValue(QStringLiteral("sNo"), QStringLiteral("SB%1").arg(p, 6, 10, QLatin1Char('0')));
        l.setValue(QStringLiteral("sName"), QStringLiteral("产品%1").arg(p));
        l.setValue(QStringLiteral("swarehouse"), QStringLiteral("总仓"));
        l.setValue(QStringLiteral("iNumber"), QString::number(1 + i % 5));
        l.setValue(QStringLiteral("fEachPrice"), QStringLiteral("20"));
        l.setValue(QStringLiteral("fdisprice"), QStringLiteral("18"));
        l.setValue(QStringLiteral("fReserve1"), QStringLiteral("9"));
        lines << l;
    }
    return lines;
}

// A new 200-line bill in the combined mode, made ready (untimed) and then
// saved as the editor saves it: the duplicate-number check, then header,
// lines, outbound bill with its lines, the unshipped quantities and the
// stock in one transaction.
class BillSave
{
public:
    BillSave(bool extended, int serial, int firstProduct = 1)
        : m_posting(&m_lines)
        , m_store(QStringLiteral("tlsalebill"), 6025)
        // A number no earlier run of the kept data has taken.
        , m_number(QStringLiteral("XS-BENCH-%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(serial))
    {
        m_lines.ModuleNo = 6025;
        if (extended)
            m_lines.initExtended(QStringLiteral("tlsaleprolit"), 1);
        else
            m_lines.bindDocument(0, 6025, QStringLiteral("tlsaleprolit"));
        m_lines.setLines(billLines(firstProduct));
        m_posting.OutboundCategory = QStringLiteral("0001|销售出库");
        m_store.setFields({RecordField(QStringLiteral("sHabitus")), RecordField(QStringLiteral("sCustom")),
                           RecordField(QStringLiteral("fprocount")), RecordField(QStringLiteral("fRealTotalMoney")),
                           RecordField(QStringLiteral("dDate"))});
        m_save.values = {{QStringLiteral("sNo"), m_number},
                         {QStringLiteral("sHabitus"), QStringLiteral("进行中")},
                         {QStringLiteral("sCustom"), QStringLiteral("基准客户")},
                         {QStringLiteral("fprocount"), m_lines.quantityTotal()},
                         {QStringLiteral("fRealTotalMoney"), MoneyAmount::toStored(m_lines.discountedTotal())},
                         {QStringLiteral("dDate"), QDate::currentDate()}};
        m_save.categoryCode = QStringLiteral("0001");
        m_save.categoryName = QStringLiteral("产品报价");
        m_save.alsoWrite = [this](int id) {
            SaleBillPosting::Bill b;
            b.id = id;
            b.number = m_number;
            b.buyer = QStringLiteral("基准客户");
            b.date = QDateTime::currentDateTime();
            b.deliveryDue = b.date;
            b.sortNo = QStringLiteral("0001");
            b.receivable = m_lines.discountedTotal();
            const StoreResult written = m_posting.write(b);
            m_error = written.message();
            return written;
        };
    }

    // The id saved, 0 when the save failed (which is printed).
    int save()
    {
        const std::optional<QString> taken = DuplicateNumber::text(m_number, QStringLiteral("tlsalebill"), 6025);
        const StoreResult r = m_store.save(m_save);
        m_posting.finish(r.ok());
        if (taken && taken->isEmpty() && r.ok())
            return r.id;
        std::printf("save failed: %s %s\n", qPrintable(m_error), qPrintable(r.error));
        return 0;
    }

private:
    ProductLineModel m_lines;
    SaleBillPosting m_posting;
    RecordStore m_store;
    QString m_number;
    RecordSave m_save;
    QString m_error;
};

// What happens between two saves of a user: the program's events, among
// them the log folded back once the commits paused.
void betweenSaves()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < IdleCheckpoint::QuietMs + 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
// What the thread did meanwhile, apart from waiting: its processor time,
// the pages SQLite read from the file and the faults on fresh memory.
struct Effort
{
    double cpuMs = 0;
    long faults = 0;
    int pagesRead = 0;

    static Effort now()
    {
        Effort e;
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        e.cpuMs = t.tv_sec * 1e3 + t.tv_nsec / 1e6;
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        e.faults = u.ru_minflt + u.ru_majflt;
        int highest = 0;
        if (sqlite3 *db = BenchSqlTrace::programConnection())
            sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &e.pagesRead, &highest, 0);
        return e;
    }
};

// The first save after the start, a moment after it as a user's is: its
// time, the part of it spent in SQLite's statements and their commit (the
// log written and synced), and the rest, which is the program's own.
bool firstSave(int serial, const char *which = "first save after the start")
{
    BillSave bill(false, serial);
    betweenSaves();
    BenchSqlTrace::Tallying tallying;
    const Effort before = Effort::now();
    QElapsedTimer t;
    t.start();
    const int id = bill.save();
    const double ms = t.nsecsElapsed() / 1e6;
    const Effort after = Effort::now();
    const BenchSqlTrace::Tally in = tallying.tally();
    std::printf("  %s: %.2f ms (limit 50 ms), of it %.2f ms in %d statements, %.2f ms of them "
                "the commit, %.2f ms the program's own; load %.2f\n",
                which, ms, in.statementsMs, in.statements, in.commitMs, ms - in.statementsMs, BenchTiming::load1());
    std::printf("    working (not waiting for a processor) %.2f ms; %d pages read from the file, %ld faults on memory\n",
                after.cpuMs - before.cpuMs, after.pagesRead - before.pagesRead, after.faults - before.faults);
    return id > 0;
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    if (!BenchStart::asAdministrator())
        return 1;
    if (!BenchTiming::ensureData(home, generatedBefore(),
                                 QStringLiteral("%1 bills with %2 lines, %2 receipts, invoices and outbound bills").arg(Bills).arg(Rows),
                                 generate))
        return 1;
    std::printf("load average before measuring: %s\n", qPrintable(BenchTiming::loadAverage()));

    bool failed = false;
    int serial = 0;
    for (int mode : {0, 1}) {
        session().ExtendedLineMode = mode;
        const QByteArray title = QStringLiteral("sales bill of %1 lines, %2 line mode").arg(BillLines)
                                     .arg(mode ? QStringLiteral("extended") : QStringLiteral("classic")).toUtf8();
        BenchTiming::heading(title.constData());
        // The bills the program saved; one more save follows each series,
        // whose rows the bare side writes again and then removes.
        QList<int> bills;
        std::unique_ptr<BillSave> pending;
        BenchBare::Options saves;
        saves.writes = true;
        saves.before = [&](int) { pending = std::make_unique<BillSave>(mode == 1, serial++); };
        saves.after = betweenSaves;
        const auto save = [&] {
            bills << pending->save();
            failed = failed || bills.last() == 0;
        };
        // The first save after a start with the file in the system's cache
        // (a run before, this benchmark's last one too, may have left it
        // out) and the connection's cache empty; the next one beside it:
        // what the first pays beyond it is first-time work.
        if (mode == 0) {
            if (!BenchTiming::loadIntoCache(DbConnection::path()))
                std::printf("  the database file could not be read into the system's cache\n");
            BenchBare::dropCaches(false);
            if (!(firstSave(serial++) && firstSave(serial++, "the next save")))
                return 1;
        }
        BenchBare::compare("save with outbound bill, shipped quantities and stock", save, saves, 50);
        saves.fresh = true;
        BenchBare::compare("the same, as the first after a start (no page cached yet)", save, saves, 50);
        saves.cold = true;
        BenchBare::compare("the same, the file also out of the system's cache", save, saves, 50);
        // The first save after a start also meets index leaves that the
        // generator's index builds left full, which its inserts split (the
        // saves above, of the same products, find room): a save of other
        // products, rolled back after each run so that every run meets them
        // full again, the page cache emptied before it. Without its commit
        // (the log written and synced), which the first save shows.
        saves.cold = false;
        saves.writes = false;
        saves.rollback = true;
        saves.before = [&](int) { pending = std::make_unique<BillSave>(mode == 1, serial++, Products / 2 + 1); };
        BenchBare::compare("the same, into full index leaves as a first save (no commit)", save, saves, 50);
        if (failed)
            return 1;
        const int saved = bills.first();
        // Opening, the database part: the header, the lines, the summary.
        BenchBare::compare("open: header, lines and summary queries", [&] {
            RecordStore header(QStringLiteral("tlsalebill"), 6025);
            header.load(saved);
            ProductLineModel lines;
            lines.ModuleNo = 6025;
            if (mode == 1) {
                lines.initExtended(QStringLiteral("tlsaleprolit"), 1);
                lines.loadLines(saved, 6025, 0, QStringLiteral("tlsaleprolit"));
            } else {
                lines.bindDocument(saved, 6025, QStringLiteral("tlsaleprolit"));
            }
            SaleBillSummary::read(saved);
        }, {}, 50);
        // Opening as a user does, in a window of its own, widgets included.
        std::unique_ptr<SalesBillEditor> editor;
        int shown = 0;
        BenchBare::compare("open: a new window (categories, header, lines, attachments)", [&] {
            editor = std::make_unique<SalesBillEditor>();
            editor->ModuleNo = 6025;
            editor->SortTypeNo = 6410;
            editor->RecordId = saved;
            editor->RightsText = QString(20, QLatin1Char('1'));
            editor->rolesApplied();
            editor->show();   // which reads the bill
            shown = editor->frame()->lines()->lineCount();
        }, {.before = [&](int) { editor.reset(); }}, 50);
        editor.reset();
        if (shown != BillLines)
            std::printf("  the window shows %d lines, not %d\n", shown, BillLines);
    }

    const QByteArray title = QStringLiteral("summary of one bill (five of each among %1 receipts, invoices and outbound bills)").arg(Rows).toUtf8();
    BenchTiming::heading(title.constData());
    int bill = FirstBill;
    QString received;
    BenchBare::compare("RecalcSummary queries", [&] {
        const auto s = SaleBillSummary::read(bill);
        received = s ? MoneyAmount::text(s->received) : QStringLiteral("-1");
        bill += 997;
    }, {}, 20);
    std::printf("    (last bill received %s)\n", qPrintable(received));
    ProgramEntry::stop();
    std::printf("load average at the end: %s\n", qPrintable(BenchTiming::loadAverage()));
    return 0;
}
