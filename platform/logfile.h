#pragma once
#include <QString>
#include <QtGlobal>

// Warnings and errors of the program's own logging categories ("quenda.*"),
// and critical and fatal messages of any category, also go to a file, so a
// program started from a menu leaves something for support. The file is
// rotated before a line would take it past its size limit: NAME.1 holds the
// lines before, NAME.2 those before them, up to NAME.<keep>; older ones are
// dropped, so the log never takes much more than (keep + 1) x limit.
// Every message still reaches the handler that was installed before.
class LogFile
{
public:
    static constexpr const char *FileName = "quenda.log";
    static constexpr qint64 DefaultLimit = 1024 * 1024;
    static constexpr int DefaultKeep = 3;

    // Puts the file's handler on top of the current one (once; a second
    // call only moves it to the new file). False, with a warning to the
    // handler below, when the file cannot be opened.
    static bool install(const QString &path, qint64 limit = DefaultLimit, int keep = DefaultKeep);
    // Closes the file; the handler below is put back on top when nothing
    // was installed above this one since, else messages pass through.
    static void uninstall();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
};
