// Sales bills on generated data: opening a bill of 200 lines in its editor
// and saving a 200-line bill in the combined mode (header, lines, outbound
// bill with its lines, shipped quantities and stock in one transaction),
// each limit 50 ms; the summary of one bill ("核算") over 1,000,000
// receipts, invoices and outbound bills, limit 20 ms. Run:
// cmake --build build --target bench_salesbill &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_salesbill
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run; QUENDA_BENCH_TRACE=<ms> prints the statements slower than that.
// The shell's floor: the rows of five saves of each line mode (their
// INSERT and UPDATE statements with their values, as the save ran them)
// written again by the sqlite3 shell on the same file, each save in one
// transaction, after the program closed the file.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchsqltrace.h"
#include "benchtiming.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <duplicatenumber.h>
#include <productlinemodel.h>
#include <programentry.h>
#include <dbconnection.h>
#include <QRegularExpression>
#include <recordstore.h>
#include <salebillposting.h>
#include <salebillsummary.h>
#include <session.h>
#include <sqlquery.h>
#include <moduleservices.h>
#include <salesbilleditor.h>
#include <productlineframe.h>
#include <transactionguard.h>

namespace {
using BenchTiming::timeMs;
constexpr int Rows = 1000000;
constexpr int Bills = 200000;      // five lines, receipts, invoices and outbound bills each
constexpr int BillLines = 200;
constexpr int SaveRepeats = 10;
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

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

void line(const char *what, double ms, double limit)
{
    std::printf("  %-64s %8.2f ms  (limit %.0f ms)%s\n", what, ms, limit, ms > limit ? "  OVER" : "");
}

QList<ProductLine> billLines()
{
    QList<ProductLine> lines;
    for (int i = 0; i < BillLines; ++i) {
        ProductLine l;
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        const int p = 1 + (i * 7) % Products;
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

// A new 200-line bill saved in the combined mode, as the editor saves it:
// the duplicate-number check, then header, lines, outbound bill with its
// lines, the unshipped quantities and the stock in one transaction. Only
// the save is timed, not the making of the lines in memory.
struct Saved
{
    int id = 0;
    double ms = 0;
    double cpuMs = 0;   // of this thread: the wall time less waiting for the processor and the disk
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The writing statements of the saves being captured, with their values.
struct Capture
{
    bool on = false;
    QStringList statements;
};
Capture g_capture;

int captured(unsigned, void *, void *stmt, void *)
{
    if (!g_capture.on)
        return 0;
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
    const QString text = QString::fromUtf8(sql).trimmed();
    sqlite3_free(sql);
    if (text.startsWith(QLatin1String("INSERT "), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("UPDATE "), Qt::CaseInsensitive))
        g_capture.statements << text;
    return 0;
}

sqlite3 *connectionHandle()
{
    const QVariant v = QSqlDatabase::database().driver()->handle();
    return qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.data()) : nullptr;
}

// The shell's script for one captured save: untimed, with the program's
// page cache, the rows the save
// inserted leave again (the relative updates then apply once more, which
// costs the same); timed, all its statements in one transaction on one
// line, which the shell's timer takes as one. Empty when an insert does
// not start with its id.
QString shellReplay(const QStringList &statements)
{
    static const QRegularExpression insert(QStringLiteral("^INSERT INTO (\\w+) \\(iID,[^)]*\\) VALUES \\((\\d+),"));
    // The program's page cache, or the shell would measure its own spills.
    QString script = QStringLiteral("PRAGMA cache_size=-32768;\n");
    for (const QString &sql : statements) {
        if (!sql.startsWith(QLatin1String("INSERT")))
            continue;
        const QRegularExpressionMatch m = insert.match(sql);
        if (!m.hasMatch())
            return {};
        script += QStringLiteral("DELETE FROM %1 WHERE iID=%2;\n").arg(m.captured(1), m.captured(2));
    }
    return script + QStringLiteral(".timer on\nBEGIN IMMEDIATE; ") + statements.join(QStringLiteral("; "))
           + QStringLiteral("; COMMIT;\n");
}

// Milliseconds the shell took for each replayed save; empty on failure.
QList<double> shellFloor(const QString &dbFile, const QList<QStringList> &saves)
{
    QList<double> runs;
    for (const QStringList &save : saves) {
        const QString script = shellReplay(save);
        if (script.isEmpty())
            return {};
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {dbFile});
        p.write(script.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(-1);
        const QString errors = QString::fromUtf8(p.readAllStandardError()).trimmed();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !errors.isEmpty()) {
            std::printf("  the shell failed: %s\n", qPrintable(errors.left(300)));
            return {};
        }
        const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : out)
            if (line.startsWith(QStringLiteral("Run Time: real ")))
                runs << line.section(QLatin1Char(' '), 3, 3).toDouble() * 1000;
    }
    return runs.size() == saves.size() ? runs : QList<double>();
}

Saved saveCombined(bool extended, int serial)
{
    ProductLineModel lines;
    lines.ModuleNo = 6025;
    if (extended)
        lines.initExtended(QStringLiteral("tlsaleprolit"), 1);
    else
        lines.bindDocument(0, 6025, QStringLiteral("tlsaleprolit"));
    lines.setLines(billLines());
    SaleBillPosting posting(&lines);
    posting.OutboundCategory = QStringLiteral("0001|销售出库");
    RecordStore store(QStringLiteral("tlsalebill"), 6025);
    store.setFields({RecordField(QStringLiteral("sHabitus")), RecordField(QStringLiteral("sCustom")),
                     RecordField(QStringLiteral("fprocount")), RecordField(QStringLiteral("fRealTotalMoney")),
                     RecordField(QStringLiteral("dDate"))});
    // A number no earlier run of the kept data has taken.
    const QString number = QStringLiteral("XS-BENCH-%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(serial);
    RecordSave s;
    s.values = {{QStringLiteral("sNo"), number},
                {QStringLiteral("sHabitus"), QStringLiteral("进行中")},
                {QStringLiteral("sCustom"), QStringLiteral("基准客户")},
                {QStringLiteral("fprocount"), lines.quantityTotal()},
                {QStringLiteral("fRealTotalMoney"), lines.discountedTotal()},
                {QStringLiteral("dDate"), QDate::currentDate()}};
    s.categoryCode = QStringLiteral("0001");
    s.categoryName = QStringLiteral("产品报价");
    QString error;
    s.alsoWrite = [&](int id) {
        SaleBillPosting::Bill b;
        b.id = id;
        b.number = number;
        b.buyer = QStringLiteral("基准客户");
        b.date = QDateTime::currentDateTime();
        b.deliveryDue = b.date;
        b.sortNo = QStringLiteral("0001");
        b.receivable = lines.discountedTotal();
        const StoreResult written = posting.write(b);
        error = written.message();
        return written;
    };
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    const std::optional<QString> taken = DuplicateNumber::text(number, QStringLiteral("tlsalebill"), 6025);
    const StoreResult r = store.save(s);
    posting.finish(r.ok());
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpuMs = threadCpuMs() - cpu;
    if (!taken || !taken->isEmpty() || !r.ok()) {
        std::printf("save failed: %s %s\n", qPrintable(error), qPrintable(r.error));
        return {};
    }
    return {r.id, ms, cpuMs};
}
} // namespace

int main(int argc, char **argv)
{
    // QUENDA_BENCH_DATA names a folder that keeps the generated database
    // for the next run; without it the data lives in a temporary folder.
    QTemporaryDir temp;
    const QString kept = qEnvironmentVariable("QUENDA_BENCH_DATA");
    const QString home = kept.isEmpty() ? temp.path() : kept;
    qputenv("QUENDA_HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return 1;
    }
    session().CurrentUserName = QStringLiteral("admin");
    BenchSqlTrace::startIfAsked();
    const bool haveShell = !QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty();
    // The bench trace, when asked for, prints; the capture then goes along.
    if (haveShell && qEnvironmentVariableIsEmpty("QUENDA_BENCH_TRACE"))
        sqlite3_trace_v2(connectionHandle(), SQLITE_TRACE_PROFILE, captured, nullptr);
    QList<QStringList> captures[2];
    QList<double> medians[2];
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    if (generatedBefore()) {
        std::printf("using the data generated before in %s\n", qPrintable(home));
    } else {
        std::printf("generating %d bills with %d lines, %d receipts, invoices and outbound bills...\n", Bills, Rows,
                    Rows);
        std::fflush(stdout);
        QElapsedTimer gen;
        gen.start();
        if (!generate())
            return 1;
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
    }
    std::printf("load average before measuring: %s\n", qPrintable(loadAverage()));

    for (int mode : {0, 1}) {
        session().ExtendedLineMode = mode;
        std::printf("sales bill of %d lines, %s line mode:\n", BillLines, mode ? "extended" : "classic");
        int saved = 0;
        // A save writes some 600 pages to the log, so every second one also
        // runs the log's automatic checkpoint (at 1000 pages): the median of
        // ten saves counts that share of it.
        QList<double> saves, cpu;
        for (int i = 0; i < SaveRepeats; ++i) {
            g_capture.on = i >= SaveRepeats - BenchTiming::Repeats;
            g_capture.statements.clear();
            const Saved s = saveCombined(mode == 1, i);
            g_capture.on = false;
            if (!g_capture.statements.isEmpty())
                captures[mode] << g_capture.statements;
            // A failed save would count as a fast one.
            if (s.id <= 0)
                return 1;
            saved = s.id;
            saves << s.ms;
            cpu << s.cpuMs;
        }
        medians[mode] << BenchTiming::median(saves);
        line("save with outbound bill, shipped quantities and stock", BenchTiming::median(saves), 50);
        std::printf("    %-62s %8.2f ms\n", "processor time of the program in it", BenchTiming::median(cpu));
        std::printf("    %-62s %8.2f ms, %.2f ms\n", "first save after start, slowest save", saves.first(),
                    *std::max_element(saves.cbegin(), saves.cend()));
        // Opening, the database part: the header, the lines, the summary.
        line("open: header, lines and summary queries", timeMs([&] {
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
             }),
             50);
        // Opening as the window does it, widgets included.
        SalesBillEditor editor;
        editor.ModuleNo = 6025;
        editor.SortTypeNo = 6410;
        editor.RecordId = saved;
        editor.RightsText = QString(20, QLatin1Char('1'));
        editor.rolesApplied();
        editor.show();
        int shown = 0;
        line("open: the whole window (categories, header, lines, attachments)", timeMs([&] {
                 editor.RecordId = saved;
                 editor.formShow();
                 shown = editor.frame()->lines()->lineCount();
             }),
             50);
        if (shown != BillLines)
            std::printf("  the window shows %d lines, not %d\n", shown, BillLines);
    }

    std::printf("summary of one bill (five of each among %d receipts, invoices and outbound bills):\n", Rows);
    int bill = FirstBill;
    double received = 0;
    line("RecalcSummary queries", timeMs([&] {
             const auto s = SaleBillSummary::read(bill);
             received = s ? s->received : -1;
             bill += 997;
         }),
         20);
    std::printf("  (last bill received %.2f)\n", received);
    const QString dbFile = DbConnection::path();
    ProgramEntry::stop();
    if (!haveShell) {
        std::printf("no shell's floor: the sqlite3 shell is missing (bash scripts/deps.sh installs it)\n");
    } else if (!qEnvironmentVariableIsEmpty("QUENDA_BENCH_TRACE")) {
        std::printf("no shell's floor while QUENDA_BENCH_TRACE prints the statements\n");
    } else {
        std::printf("the shell's floor: the same rows written by sqlite3 on the same file, one transaction a save:\n");
        for (int mode : {0, 1}) {
            const QList<double> floor = shellFloor(dbFile, captures[mode]);
            if (floor.isEmpty())
                return 1;
            const double f = BenchTiming::median(floor);
            // Its slowest beside: a save that waits for the disk waits in the shell too.
            std::printf("  %-64s %8.2f ms  (median of %lld, slowest %.2f ms)\n", mode ? "extended line mode" : "classic line mode",
                        f, qsizetype(floor.size()), *std::max_element(floor.cbegin(), floor.cend()));
            std::printf("    %-62s %8.2f  (limit 1.3)%s\n", "program's median save / shell's floor",
                        medians[mode].first() / f, medians[mode].first() / f > 1.3 ? "  OVER" : "");
        }
    }
    std::printf("load average at the end: %s\n", qPrintable(loadAverage()));
    return 0;
}
