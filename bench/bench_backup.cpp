// The database tool and the business check-up on a database of about
// 250 MB (generated customers plus sales bills, quotes and contacts): a
// backup by hand (copy, attached files, integrity check) with its progress
// dialog, how long the program went without answering meanwhile, where the
// time of a backup goes, and the business check-up's eight queries for
// users with and without records. Run: cmake --build build --target
// bench_backup && QT_QPA_PLATFORM=offscreen build/bench/bench_backup
// [customers] (QUENDA_BENCH_TRACE=5 prints statements slower than 5 ms;
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run: 2,000,000 customers make a file of about 1 GB).
#include "benchmemory.h"
#include "benchbare.h"
#include "benchsqltrace.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <businesscheckup.h>
#include <customerswindows.h>
#include <cstdio>
#include <databasebackup.h>
#include <dbconnection.h>
#include <idlecheckpoint.h>
#include <dialogs.h>
#include <programentry.h>
#include <session.h>
#include <saleswindows.h>
#include <shellwindows.h>
#include <singlewindows.h>
#include <databasetoolwindow.h>

namespace {
// Customers of a database of about 250 MB with the documents below (the
// generated customers take about 440 bytes each with their indexes).
constexpr int DefaultRows = 500000;

// Sales bills, quotes and contacts for the check-up, each with its date
// index and an index on owner and date (a user's newest record is one
// index step away, also for a user without any).
bool generateDocuments()
{
    const QStringList tables{"tlsalebill", "tlsalechance", "tlsalebusin"};
    const QStringList owners{"sEmSale", "sEmsale", "performer"};
    const QStringList people{"admin", "张明", "王芳", "李静"};
    TransactionGuard tx;
    if (!tx.active())
        return false;
    QRandomGenerator rng(7);
    const QDate today = QDate::currentDate();
    for (int t = 0; t < tables.size(); ++t) {
        const QString table = tables[t];
        if (!SqlQuery::run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (iID INTEGER PRIMARY KEY, dDate TEXT, "
                                             "sHabitus TEXT, %2 TEXT)").arg(table, owners[t]))
            || !SqlQuery::run(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_date ON %1 (dDate)").arg(table))
            || !SqlQuery::run(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_owner ON %1 (%2, dDate)").arg(table, owners[t])))
            return false;
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("INSERT INTO %1 (dDate,sHabitus,%2) VALUES (?,?,?)").arg(table, owners[t]));
        for (int i = 0; i < 100000; ++i) {
            q.addBindValue(SqlQuery::dateText(today.addDays(-qint64(rng.bounded(3 * 365)) - 3)));
            q.addBindValue(rng.bounded(10) == 0 ? QStringLiteral("已取消") : QStringLiteral("已审核"));
            q.addBindValue(people.at(int(rng.bounded(people.size()))));
            if (!q.exec())
                return false;
        }
    }
    return tx.commit() && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The check-up's rows for user, all of them, then each on its own.
void printCheckup(const char *who, const QString &user)
{
    const QList<int> all = BusinessCheckup::personalModules() + BusinessCheckup::allUsersModules();
    const QByteArray title = QByteArray("business check-up, ") + who;
    BenchTiming::heading(title.constData());
    const auto rows = [&user](const QList<int> &modules) {
        for (int m : modules)
            BusinessCheckup::lastRecord(m, QDate::currentDate(), user);
    };
    BenchBare::compare("every row", [&] { rows(all); }, {}, 200);
    for (int m : all) {
        const QByteArray what = "  module " + QByteArray::number(m);
        BenchBare::compare(what.constData(), [&] { rows({m}); });
    }
}

// Seconds from the start of a backup to the end of each of its steps:
// the copy of the file (up to 60 %), the carried files (65 %), the quick check
// (73 %), the integrity check (100 %); and the most memory it took.
void printBackupSteps(const QString &target, const QString &dataFolder)
{
    QElapsedTimer t;
    double copied = 0, files = 0, quick = 0;
    int last = 0;
    BenchMemory::resetPeak();
    const double before = BenchMemory::currentMb();
    t.start();
    QString why;
    // The longest time between two reports, and the step it ended in: the
    // window is served only at a report.
    QElapsedTimer sinceReport;
    sinceReport.start();
    qint64 longest = 0;
    int longestAt = 0;
    const bool ok = DatabaseBackup::backup(target, dataFolder, [&](int percent) {
        if (const qint64 gap = sinceReport.restart(); gap > longest) {
            longest = gap;
            longestAt = percent >= 0 ? percent : last;
        }
        if (percent >= 60 && last < 60)
            copied = t.elapsed() / 1000.0;
        if (percent >= 65 && last < 65)
            files = t.elapsed() / 1000.0;
        if (percent >= 73 && last < 73)
            quick = t.elapsed() / 1000.0;
        if (percent >= 0)
            last = percent;
    }, &why);
    const double all = t.elapsed() / 1000.0;
    std::printf("backup without window:  %6.2f s  %s: file copy %.2f s, carried files %.2f s, "
                "quick check %.2f s, integrity check %.2f s\n", all,
                ok ? "done" : qPrintable(QStringLiteral("FAILED: ") + why), copied, files - copied, quick - files,
                all - quick);
    std::printf("copy verified by the quick check: %6.2f s  (limit 10 s)\n", quick);
    std::printf("longest time between two reports: %lld ms, ending at %d %%\n", static_cast<long long>(longest), longestAt);
    std::printf("memory: %.0f MB before, peak %.0f MB during the backup (%.0f MB more)\n", before,
                BenchMemory::peakMb(), BenchMemory::peakMb() - before);
}

// Whether the documents of an earlier run are in the kept database.
bool documentsPresent()
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='tlsalebusin'")).toInt() == 1
           && BenchTiming::hasRow(QStringLiteral("tlsalebusin"), 100000);
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir temp;
    const QString kept = qEnvironmentVariable("QUENDA_BENCH_DATA");
    const QString root = kept.isEmpty() ? temp.path() : kept;
    qputenv("QUENDA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    ShellWindows::registerWindows();
    // The business checkup's modules, without their windows.
    SalesWindows::registerTraits();
    CustomersWindows::registerTraits();
    if (!startBenchProgram())
        return 1;
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : DefaultRows;

    if (!BenchTiming::ensureData(root, documentsPresent(),
                                 QStringLiteral("%1 customers and 300,000 documents").arg(rows),
                                 [rows] { return generateCustomers(rows) && generateDocuments(); }))
        return 1;
    std::printf("database %.0f MB\n\n", QFileInfo(DbConnection::path()).size() / 1048576.0);

    // The backup by hand, as the user makes it: confirmation answered, file
    // chosen, progress dialog shown. A timer that should tick every 20 ms
    // tells how long the program went without answering.
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly))
        std::printf("load average before the backup: %s", loadavg.readLine().constData());
    DialogRecorder dialogs;
    const QString target = root + QStringLiteral("/data/DBBackup/bench.db");
    DatabaseToolWindow::setFileChooser([&](bool, const QString &, const QString &) { return target; });
    auto *tool = static_cast<DatabaseToolWindow *>(SingleWindows::obtain(QStringLiteral("TFmBackup"), nullptr));
    tool->show();
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    // Where the longest gap ended: seconds into the backup and the percent
    // the progress dialog showed (-1 before it shows or after it closed).
    double longestGapAt = 0;
    int longestGapPercent = -1;
    // When the dialog first showed the copy verified by the quick check.
    double verifiedAt = 0;
    QElapsedTimer t;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto *dialog = tool->findChild<QProgressDialog *>(QStringLiteral("ProgressDialog"));
        if (const qint64 gap = sinceTick.restart(); gap > longestGap) {
            longestGap = gap;
            longestGapAt = t.elapsed() / 1000.0;
            longestGapPercent = dialog ? dialog->value() : -1;
        }
        if (verifiedAt == 0 && dialog && dialog->value() >= 73)
            verifiedAt = t.elapsed() / 1000.0;
    });
    t.start();
    sinceTick.start();
    ticker.start();
    tool->findChild<QPushButton *>(QStringLiteral("BBT_Backup"))->click();
    const double backupS = t.elapsed() / 1000.0;
    ticker.stop();
    const bool done = dialogs.lastText() == QStringLiteral("数据库已成功备份！");
    std::printf("backup and check:        %6.2f s  %s, backup %.0f MB; copy verified by the quick check after %.2f s "
                "(limit 10 s)\n", backupS, done ? "done" : qPrintable(QStringLiteral("FAILED: ") + dialogs.lastText()),
                QFileInfo(target).size() / 1048576.0, verifiedAt);
    std::printf("longest unanswered gap:  %6lld ms while backing up, ending %.2f s into it at %d %%\n",
                static_cast<long long>(longestGap), longestGapAt, longestGapPercent);
    printBackupSteps(root + QStringLiteral("/data/DBBackup/steps.db"), root + QStringLiteral("/data"));
    // Right after a large save, before the program was idle long enough to
    // fold its log back: the backup copies the log's frames with the file
    // and folds them into the copy on its own thread, so the window answers
    // at once (the first gap is the window's work before the copy starts).
    // (Every 500th customer: a log far longer than a day's saves, still
    // short of the length the program folds back at the commit.)
    SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sReserve1=sReserve1||'' WHERE iID % 500 = 0"));
    std::printf("with a log of %d pages not yet folded back at the start:\n", IdleCheckpoint::pendingPages());
    printBackupSteps(root + QStringLiteral("/data/DBBackup/logged.db"), root + QStringLiteral("/data"));

    BenchSqlTrace::startIfAsked();
    printCheckup("user with customers:", QStringLiteral("李静"));
    printCheckup("co-owner (\"张明,王芳\"):", QStringLiteral("王芳"));
    printCheckup("user without records:", QStringLiteral("赵磊"));
    SingleWindows::clear();
    ProgramEntry::stop();
    return 0;
}
