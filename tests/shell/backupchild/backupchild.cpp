// Backs up a database slowly, announcing each step on standard output, so
// that a test can kill it in the middle of a backup.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <databasebackup.h>
#include <dbconnection.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    // database, data folder, target
    if (!DbConnection::open(QString::fromLocal8Bit(argv[1]), true))
        return 3;
    QString why;
    const bool ok = DatabaseBackup::backup(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[2]),
                                           [](int) {
                                               std::puts("progress");
                                               std::fflush(stdout);
                                               QThread::msleep(200);
                                           },
                                           &why);
    DbConnection::close();
    return ok ? 0 : 1;
}
