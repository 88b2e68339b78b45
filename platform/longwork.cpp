#include "longwork.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>

namespace {
LongWork::Reporter g_reporter;

struct Beat
{
    QString what;
    QElapsedTimer since;
    qint64 beats = 0;
    qint64 done = -1;   // reported at each beat; -1: the beats counted up
    qint64 total = 0;
};
Beat *g_beat = nullptr;

int onProgress(void *)
{
    if (g_beat && g_reporter && g_beat->since.elapsed() >= LongWork::BeatMs) {
        g_beat->since.restart();
        ++g_beat->beats;
        if (g_beat->done >= 0)
            g_reporter(g_beat->what, g_beat->done, g_beat->total);
        else
            g_reporter(g_beat->what, g_beat->beats, 0);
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

LongWork::Statement::Statement(const QString &what) : Statement(what, -1, 0) {}

LongWork::Statement::Statement(const QString &what, qint64 done, qint64 total)
{
    sqlite3 *db = connectionHandle();
    if (!db || !g_reporter || g_beat)
        return;
    m_beating = true;
    g_beat = new Beat{what, {}, 0, done, total};
    g_beat->since.start();
    // A thousand virtual machine steps between two looks at the clock: a
    // step that reads a page from the disk or copies a large value can take
    // a millisecond, and a look costs a few nanoseconds.
    sqlite3_progress_handler(db, 1000, onProgress, nullptr);
    g_reporter(what, std::max<qint64>(done, 0), total);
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
