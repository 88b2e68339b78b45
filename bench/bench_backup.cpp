// The database tool and the business check-up on 1,000,000 customers:
// a backup by hand (copy, attached files, integrity check) with its progress
// dialog, how long the program went without answering meanwhile, and the
// business check-up's eight queries. Run: cmake --build build --target
// bench_backup && QT_QPA_PLATFORM=offscreen build/bench/bench_backup
#include "customergenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <businesscheckup.h>
#include <cstdio>
#include <databasebackup.h>
#include <dbconnection.h>
#include <dialogs.h>
#include <programentry.h>
#include <session.h>
#include <shellwindows.h>
#include <singlewindows.h>
#include <tdm.h>
#include <tfmbackup.h>

namespace {
constexpr int Rows = 1000000;

// Sales bills, quotes and contacts for the check-up, each with its date index.
bool generateDocuments()
{
    const QStringList tables{"tlsalebill", "tlsalechance", "tlsalebusin"};
    const QStringList owners{"sEmSale", "sEmsale", "performer"};
    const QStringList people{"admin", "张明", "王芳", "李静"};
    TransactionGuard tx;
    QRandomGenerator rng(7);
    const QDate today = QDate::currentDate();
    for (int t = 0; t < tables.size(); ++t) {
        const QString table = tables[t];
        if (!TADOQueryEx::run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (iID INTEGER PRIMARY KEY, dDate TEXT, "
                                             "sHabitus TEXT, %2 TEXT)").arg(table, owners[t]))
            || !TADOQueryEx::run(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_date ON %1 (dDate)").arg(table)))
            return false;
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("INSERT INTO %1 (dDate,sHabitus,%2) VALUES (?,?,?)").arg(table, owners[t]));
        for (int i = 0; i < 100000; ++i) {
            q.addBindValue(TADOQueryEx::dateText(today.addDays(-qint64(rng.bounded(3 * 365)) - 3)));
            q.addBindValue(rng.bounded(10) == 0 ? QStringLiteral("已取消") : QStringLiteral("已审核"));
            q.addBindValue(people.at(int(rng.bounded(people.size()))));
            if (!q.exec())
                return false;
        }
    }
    return tx.commit() && TADOQueryEx::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

double checkupMs(const QString &user)
{
    QList<double> runs;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        for (int m : BusinessCheckup::personalModules() + BusinessCheckup::allUsersModules())
            BusinessCheckup::lastRecord(m, QDate::currentDate(), user);
        runs << t.nsecsElapsed() / 1e6;
    }
    std::sort(runs.begin(), runs.end());
    return runs.at(runs.size() / 2);
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    useBenchFolders(dir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    ShellWindows::registerWindows();
    if (!startBenchProgram())
        return 1;

    std::printf("Generating %d customers and 300,000 documents in %s ...\n", Rows, qPrintable(dir.path()));
    QElapsedTimer gen;
    gen.start();
    if (!generateCustomers(Rows) || !generateDocuments()) {
        std::printf("generation failed\n");
        return 1;
    }
    std::printf("generated in %.1f s; database %.0f MB\n\n", gen.elapsed() / 1000.0,
                QFileInfo(DbConnection::path()).size() / 1048576.0);

    // The backup by hand, as the user makes it: confirmation answered, file
    // chosen, progress dialog shown. A timer that should tick every 20 ms
    // tells how long the program went without answering.
    DialogRecorder dialogs;
    const QString target = dir.path() + QStringLiteral("/data/DBBackup/bench.db");
    TFmBackup::setFileChooser([&](bool, const QString &, const QString &) { return target; });
    auto *tool = static_cast<TFmBackup *>(SingleWindows::obtain(QStringLiteral("TFmBackup"), nullptr));
    tool->show();
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    QElapsedTimer t;
    t.start();
    sinceTick.start();
    ticker.start();
    tool->findChild<QPushButton *>(QStringLiteral("BBT_Backup"))->click();
    const double backupS = t.elapsed() / 1000.0;
    ticker.stop();
    const bool done = dialogs.lastText() == QStringLiteral("数据库已成功备份！");
    std::printf("backup and check:        %6.2f s  (limit 10 s)  %s, backup %.0f MB\n", backupS,
                done ? "done" : qPrintable(QStringLiteral("FAILED: ") + dialogs.lastText()),
                QFileInfo(target).size() / 1048576.0);
    std::printf("longest unanswered gap:  %6lld ms while backing up\n", static_cast<long long>(longestGap));

    std::printf("business check-up (user with customers):  %6.1f ms  (limit 200 ms)\n", checkupMs(QStringLiteral("李静")));
    std::printf("business check-up (user without records): %6.1f ms  (limit 200 ms)\n", checkupMs(QStringLiteral("赵磊")));
    SingleWindows::clear();
    ProgramEntry::stop();
    return 0;
}
