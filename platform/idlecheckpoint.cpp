#include "idlecheckpoint.h"

#include "datalog.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {
IdleCheckpoint *g_current = nullptr;
} // namespace

IdleCheckpoint::IdleCheckpoint(sqlite3 *db) : m_db(db)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [] { checkpoint(); });
}

void IdleCheckpoint::install(sqlite3 *db)
{
    remove();
    if (!db)
        return;
    g_current = new IdleCheckpoint(db);
    // The hook replaces SQLite's own checkpoint at commit.
    sqlite3_wal_hook(db, onCommit, g_current);
}

void IdleCheckpoint::remove()
{
    if (!g_current)
        return;
    sqlite3_wal_hook(g_current->m_db, nullptr, nullptr);
    delete g_current;
    g_current = nullptr;
}

int IdleCheckpoint::onCommit(void *self, sqlite3 *, const char *, int pages)
{
    auto *c = static_cast<IdleCheckpoint *>(self);
    c->m_pages = pages;
    if (pages >= LongLogPages) {
        checkpoint();
        return SQLITE_OK;
    }
    // Without an event loop no timer runs; the log then waits for a long
    // one or the close.
    if (QCoreApplication::instance())
        c->m_quiet.start();
    return SQLITE_OK;
}

bool IdleCheckpoint::checkpoint()
{
    if (!g_current)
        return false;
    int log = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(g_current->m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    // A statement still reading or a transaction still open: the next
    // commit tries again.
    if (rc != SQLITE_OK) {
        qCDebug(lcData) << "checkpoint postponed:" << sqlite3_errstr(rc);
        return false;
    }
    g_current->m_pages = log - copied;
    return true;
}

int IdleCheckpoint::pendingPages()
{
    return g_current ? g_current->m_pages : 0;
}
