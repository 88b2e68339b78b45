#include "dbfailures.h"

#include <atomic>
#include <sqlite3.h>

namespace {
std::atomic<quint64> g_failures{0};
// The number of the last failure for a full disk; 0: none yet.
std::atomic<quint64> g_lastFull{0};
} // namespace

void DbFailures::note(int code)
{
    const quint64 n = ++g_failures;
    if ((code & 0xff) == SQLITE_FULL)
        g_lastFull = n;
}

quint64 DbFailures::count()
{
    return g_failures.load();
}

bool DbFailures::diskFullSince(quint64 count)
{
    return g_lastFull.load() > count;
}
