#include "idlecheckpoint.h"

#include "datalog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace {
IdleCheckpoint *g_current = nullptr;
// Holds alive; while any is, no checkpoint runs.
int g_holds = 0;
// Connections taken over or let go so far: a hold that sees this change
// outlived its connection.
quint64 g_installs = 0;
} // namespace

IdleCheckpoint::IdleCheckpoint(sqlite3 *db) : m_db(db)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        // A statement of this connection still reading (a list counting
        // between events) refuses the checkpoint: try again later instead
        // of leaving the log to the next commit, waiting longer each time
        // so that a long reading is not polled all along.
        if (!checkpoint() && m_refusedByReader && g_holds == 0)
            m_quiet.start(std::min(m_quiet.interval() * 2, MaxRetryMs));
    });
}

void IdleCheckpoint::restartQuiet()
{
    m_quiet.start(QuietMs);
}

void IdleCheckpoint::install(sqlite3 *db)
{
    remove();
    if (!db)
        return;
    ++g_installs;
    g_current = new IdleCheckpoint(db);
    // A log left by a program that ended without closing was taken up on
    // opening; how much of it the file lacks shows at the first checkpoint,
    // which runs as soon as the program is idle.
    const char *file = sqlite3_db_filename(db, "main");
    if (file && *file && QFileInfo(QString::fromUtf8(sqlite3_filename_wal(file))).size() > 0) {
        g_current->m_known = false;
        if (QCoreApplication::instance())
            g_current->restartQuiet();
    }
    // The hook replaces SQLite's own checkpoint at commit.
    sqlite3_wal_hook(db, onCommit, g_current);
}

void IdleCheckpoint::remove()
{
    if (!g_current)
        return;
    sqlite3_wal_hook(g_current->m_db, nullptr, nullptr);
    ++g_installs;
    delete g_current;
    g_current = nullptr;
}

int IdleCheckpoint::onCommit(void *self, sqlite3 *, const char *, int pages)
{
    auto *c = static_cast<IdleCheckpoint *>(self);
    c->m_pages = pages;
    // A log wholly copied into the file starts again at its first frame
    // with the next write; otherwise the commit went after the frames
    // already there. A log taken up on opening has none copied.
    if (!c->m_known || c->m_folded >= c->m_frames)
        c->m_folded = 0;
    c->m_frames = pages;
    c->m_known = true;
    if (pages >= LongLogPages && g_holds == 0) {
        checkpoint();
        return SQLITE_OK;
    }
    // Without an event loop no timer runs; the log then waits for a long
    // one or the close. A commit run on another thread (beside a progress)
    // has the timer started on its own thread, where it lives.
    if (!QCoreApplication::instance())
        return SQLITE_OK;
    if (QThread::currentThread() == c->thread())
        c->restartQuiet();
    else
        QMetaObject::invokeMethod(c, &IdleCheckpoint::restartQuiet, Qt::QueuedConnection);
    return SQLITE_OK;
}

bool IdleCheckpoint::checkpoint()
{
    if (!g_current)
        return false;
    if (g_holds > 0) {
        qCDebug(lcData) << "checkpoint postponed: the database file is being read";
        return false;
    }
    int log = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(g_current->m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    // A statement still reading or a transaction still open: the next
    // commit tries again, and the quiet timer too while a statement reads.
    if (rc != SQLITE_OK) {
        // Told once per wait, not at every retry.
        if (!std::exchange(g_current->m_refusedByReader, rc == SQLITE_LOCKED))
            qCDebug(lcData) << "checkpoint postponed:" << sqlite3_errstr(rc);
        return false;
    }
    g_current->m_refusedByReader = false;
    g_current->m_pages = log - copied;
    g_current->m_frames = log;
    g_current->m_folded = copied;
    g_current->m_known = true;
    return true;
}

int IdleCheckpoint::pendingPages()
{
    return g_current ? g_current->m_pages : 0;
}

int IdleCheckpoint::retryMs()
{
    return g_current ? g_current->m_quiet.interval() : QuietMs;
}

IdleCheckpoint::Hold::Hold() : m_installs(g_current ? g_installs : 0)
{
    ++g_holds;
}

IdleCheckpoint::Hold::~Hold()
{
    // The commits made meanwhile are folded back once the program is idle.
    if (--g_holds == 0 && g_current && g_current->m_pages > 0 && QCoreApplication::instance())
        g_current->restartQuiet();
}

bool IdleCheckpoint::Hold::foldAll()
{
    if (!kept())
        return false;
    int log = -1;
    int copied = -1;
    const int rc = sqlite3_wal_checkpoint_v2(g_current->m_db, "main", SQLITE_CHECKPOINT_TRUNCATE, &log, &copied);
    if (rc != SQLITE_OK || log != copied) {
        qCDebug(lcData) << "log not folded back:" << sqlite3_errstr(rc);
        return false;
    }
    g_current->m_pages = 0;
    g_current->m_frames = 0;
    g_current->m_folded = 0;
    g_current->m_known = true;
    return true;
}

int IdleCheckpoint::Hold::unfoldedFrames() const
{
    if (!kept() || !g_current->m_known)
        return -1;
    return g_current->m_folded >= g_current->m_frames ? 0 : g_current->m_frames;
}

bool IdleCheckpoint::Hold::kept() const
{
    // Without the hook SQLite would fold the log back at a commit itself.
    return g_current && m_installs == g_installs;
}
