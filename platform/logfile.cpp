#include "logfile.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <clock.h>

namespace {
Q_LOGGING_CATEGORY(lcLogFile, "quenda.log")

QMutex g_mutex;
QFile g_file;
qint64 g_limit = LogFile::DefaultLimit;
int g_keep = LogFile::DefaultKeep;
bool g_inChain = false;
QtMessageHandler g_previous = nullptr;
// Set while this thread writes: a message raised by the writing itself
// would otherwise wait for the lock it holds.
thread_local bool t_writing = false;

bool worthKeeping(QtMsgType type, const char *category)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        return true;
    return type == QtWarningMsg && category && qstrncmp(category, "quenda.", 7) == 0;
}

const char *typeName(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    default:
        return "info";
    }
}

QString numbered(const QString &path, int n)
{
    return path + QLatin1Char('.') + QString::number(n);
}

// Moves NAME to NAME.1 (NAME.1 to NAME.2 and so on, dropping the oldest)
// and starts NAME empty. Called with the lock held.
void rotate()
{
    const QString path = g_file.fileName();
    g_file.close();
    if (g_keep > 0) {
        QFile::remove(numbered(path, g_keep));
        for (int n = g_keep - 1; n >= 1; --n)
            QFile::rename(numbered(path, n), numbered(path, n + 1));
        QFile::rename(path, numbered(path, 1));
    }
    // Truncated: with nothing kept, or when the rename failed, the old lines
    // make way rather than the file growing without end.
    g_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void write(const QByteArray &line)
{
    if (!g_file.isOpen())
        return;
    // Another program on the same data folder may have written meanwhile:
    // the size is the file's, not this handle's.
    const qint64 size = g_file.size();
    if (size > 0 && size + line.size() > g_limit)
        rotate();
    g_file.write(line);
    g_file.flush();
}
} // namespace

bool LogFile::install(const QString &path, qint64 limit, int keep)
{
    QMutexLocker lock(&g_mutex);
    g_file.close();
    g_file.setFileName(path);
    g_limit = limit;
    g_keep = keep;
    const bool opened = g_file.open(QIODevice::WriteOnly | QIODevice::Append);
    if (opened && !g_inChain) {
        g_previous = qInstallMessageHandler(&LogFile::handle);
        g_inChain = true;
    }
    lock.unlock();
    if (!opened)
        qCWarning(lcLogFile).noquote() << "the log file" << path << "cannot be written:" << g_file.errorString();
    return opened;
}

void LogFile::uninstall()
{
    QMutexLocker lock(&g_mutex);
    g_file.close();
    if (!g_inChain)
        return;
    const QtMessageHandler top = qInstallMessageHandler(g_previous);
    if (top == &LogFile::handle) {
        g_inChain = false;
        g_previous = nullptr;
    } else {
        // Another handler sits above this one and calls it: leave the
        // chain as it is; with the file closed, messages pass through.
        qInstallMessageHandler(top);
    }
}

void LogFile::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_writing) {
        // Raised while this thread writes, so it holds the lock already.
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    QtMessageHandler previous;
    {
        QMutexLocker lock(&g_mutex);
        previous = g_previous;
        if (worthKeeping(type, context.category)) {
            t_writing = true;
            const QString line = Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz "))
                                 + QLatin1String(typeName(type)) + QLatin1Char(' ')
                                 + QLatin1String(context.category ? context.category : "default") + QStringLiteral(": ")
                                 + message + QLatin1Char('\n');
            write(line.toUtf8());
            t_writing = false;
        }
    }
    if (previous)
        previous(type, context, message);
}
