// Backs up or restores a database, so that a test can kill it in the
// middle. A backup goes slowly, announcing each step on standard output; a
// restore runs at full speed (the test's kill library ends it).
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <databasebackup.h>
#include <dbconnection.h>

namespace {

int backup(const QString &dataFolder, const QString &target)
{
    QString why;
    const bool ok = DatabaseBackup::backup(target, dataFolder,
                                           [](int) {
                                               std::puts("progress");
                                               std::fflush(stdout);
                                               QThread::msleep(200);
                                           },
                                           &why);
    DbConnection::close();
    return ok ? 0 : 1;
}

int restore(const QString &database, const QString &dataFolder, const QString &source, const QString &keep)
{
    QString kept, why;
    const auto result = DatabaseBackup::restore(
        source, dataFolder, keep, QStringLiteral("1"), [] { DbConnection::close(); },
        [database] { return DbConnection::open(database, true); }, {}, &kept, &why);
    DbConnection::close();
    return result == DatabaseBackup::Restore::Done ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // [restore] database, data folder, target or source [, keep folder]
    const bool restoring = args.value(0) == QLatin1String("restore");
    const QStringList a = restoring ? args.mid(1) : args;
    if (a.size() != (restoring ? 4 : 3))
        return 2;
    if (!DbConnection::open(a[0], true))
        return 3;
    return restoring ? restore(a[0], a[1], a[2], a[3]) : backup(a[1], a[2]);
}
