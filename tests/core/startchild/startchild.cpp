// Starts the program as its main() does, up to the open database, and ends,
// so that a test can kill a start at any moment. Each message the start
// shows goes to standard output (answered Yes) as "message <text>", then
// "started <customers> <tables>" or "refused". Given a table, a module and
// a record id, it then deletes that record with its attachments and prints
// "deleted" or "kept".
#include <QApplication>
#include <cstdio>
#include <datafolder.h>
#include <dialogs.h>
#include <listrecordops.h>
#include <logfile.h>
#include <programentry.h>
#include <programwindows.h>
#include <sqlquery.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    DataFolder::ensure();
    LogFile::install(DataFolder::file(QLatin1String(LogFile::FileName)));
    ProgramWindows::registerAll();
    DialogRecorder dialogs;
    const bool started = ProgramEntry::start();
    for (const QString &text : dialogs.texts())
        std::printf("message %s\n", text.toUtf8().constData());
    if (started)
        std::printf("started %d %d\n", SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")).toInt(),
                    SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt());
    else
        std::printf("refused\n");
    const QStringList args = QApplication::arguments();
    if (started && args.size() == 4) {
        std::fflush(stdout);
        std::printf(ListRecordOps::deleteRecords(args.at(1), QStringLiteral("iID"), args.at(2).toInt(), {args.at(3).toInt()})
                        ? "deleted\n"
                        : "kept\n");
    }
    ProgramEntry::stop();
    return started ? 0 : 1;
}
