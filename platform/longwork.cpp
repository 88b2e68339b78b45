#include "longwork.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {
LongWork::Reporter g_reporter;

struct Beat
{
    QString what;
    QElapsedTimer since;
    qint64 beats = 0;
};
Beat *g_beat = nullptr;

int onProgress(void *)
{
    if (g_beat && g_reporter && g_beat->since.elapsed() >= 50) {
        g_beat->since.restart();
        g_reporter(g_beat->what, ++g_beat->beats, 0);
    }
    return 0;   // never interrupts the statement
}

sqlite3 *connectionHandle()
{
    if (!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        return nullptr;
    const QVariant v = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}
} // namespace

void LongWork::setReporter(Reporter reporter)
{
    g_reporter = std::move(reporter);
}

void LongWork::report(const QString &what, qint64 done, qint64 total)
{
    if (g_reporter)
        g_reporter(what, done, total);
}

LongWork::Statement::Statement(const QString &what)
{
    sqlite3 *db = connectionHandle();
    if (!db || !g_reporter || g_beat)
        return;
    m_beating = true;
    g_beat = new Beat{what, {}, 0};
    g_beat->since.start();
    // A thousand virtual machine steps between two looks at the clock: a
    // step that reads a page from the disk or copies a large value can take
    // a millisecond, and a look costs a few nanoseconds.
    sqlite3_progress_handler(db, 1000, onProgress, nullptr);
    g_reporter(what, 0, 0);
}

LongWork::Statement::~Statement()
{
    if (!m_beating)
        return;
    if (sqlite3 *db = connectionHandle())
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    delete g_beat;
    g_beat = nullptr;
}
