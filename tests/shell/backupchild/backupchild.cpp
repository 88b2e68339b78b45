// Backs up, restores or compacts a database, so that a test can kill it or
// hold it in the middle. A backup goes slowly, announcing each step on
// standard output; a restore or compaction runs at full speed (the test's
// kill library ends or holds it). Like the program, it holds the data
// folder from the start. The answer goes to standard output: "done" or
// "failed <why>". With $QV_PEAK_TO set, the most memory the program held
// (kB, the kernel's high-water mark) goes to that file at the end.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <databasebackup.h>
#include <dbconnection.h>
#include <folderlock.h>

namespace {

void tellPeak()
{
    const QString to = qEnvironmentVariable("QV_PEAK_TO");
    QFile status(QStringLiteral("/proc/self/status"));
    if (to.isEmpty() || !status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            QFile out(to);
            if (out.open(QIODevice::WriteOnly))
                out.write(line.mid(6).trimmed().split(' ').value(0));
        }
    }
}

int answer(bool ok, const QString &why)
{
    std::printf(ok ? "done\n" : "failed %s\n", why.toUtf8().constData());
    DbConnection::close();
    tellPeak();
    return ok ? 0 : 1;
}

int backup(const QString &dataFolder, const QString &target, bool slowly)
{
    QString why;
    const auto progress = [](int) {
        std::puts("progress");
        std::fflush(stdout);
        QThread::msleep(200);
    };
    const bool ok = DatabaseBackup::backup(target, dataFolder, slowly ? DatabaseBackup::Progress(progress) : nullptr, &why);
    return answer(ok, why);
}

DatabaseBackup::OpenDatabase reopen(const QString &database)
{
    return [database] { return DbConnection::open(database, true); };
}

int restore(const QString &database, const QString &dataFolder, const QString &source, const QString &keep)
{
    QString kept, why;
    const auto result = DatabaseBackup::restore(source, dataFolder, keep, QStringLiteral("1"), [] { DbConnection::close(); },
                                                reopen(database), {}, &kept, &why);
    return answer(result == DatabaseBackup::Restore::Done, why);
}

int check(const QString &file)
{
    QString why;
    const bool ok = DatabaseBackup::check(file, &why);
    return answer(ok, why);
}

int compact(const QString &database, const QString &workFolder)
{
    // As the tool does.
    QDir().mkpath(workFolder);
    QString why;
    const bool ok = DatabaseBackup::compact(workFolder, QStringLiteral("1"), [] { DbConnection::close(); }, reopen(database),
                                            {}, &why);
    return answer(ok, why);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // database, data folder, target             (a slow backup)
    // backup database, data folder, target      (at full speed)
    // restore database, data folder, source, keep folder
    // compact database, work folder
    // check database, file
    const QString mode = args.value(0);
    const bool named = QStringList{"backup", "restore", "compact", "check"}.contains(mode);
    const QStringList a = named ? args.mid(1) : args;
    const bool twoArgs = mode == QLatin1String("compact") || mode == QLatin1String("check");
    if (a.size() != (mode == QLatin1String("restore") ? 4 : twoArgs ? 2 : 3))
        return 2;
    if (!FolderLock::take(QFileInfo(a[0]).absolutePath()) || !DbConnection::open(a[0], true))
        return 3;
    if (mode == QLatin1String("compact"))
        return compact(a[0], a[1]);
    if (mode == QLatin1String("check"))
        return check(a[1]);
    if (mode == QLatin1String("restore"))
        return restore(a[0], a[1], a[2], a[3]);
    return backup(a[1], a[2], !named);
}
