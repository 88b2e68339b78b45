/*
 * Maps one anonymous region and hands it to SQLite as page cache, keeping the outcome in two
 * process-wide flags. It must run before SQLite initializes, because sqlite3_config is refused
 * afterwards.
 */
#include "pagecachememory.h"

#include "datalog.h"

#include <sqlite3.h>
#include <sys/mman.h>

namespace {
bool g_tried = false;
bool g_reserved = false;
} // namespace

bool PageCacheMemory::reserve()
{
    if (g_tried)
        return g_reserved;
    // Set before the attempt, so a failure is final: later calls return false without trying
    // again.
    g_tried = true;
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK) {
        qCInfo(lcData) << "page cache memory: SQLite is already started";
        return false;
    }
    // A slot holds page and header, rounded up to 8 bytes: with a header of 100, 4196 becomes
    // 4200.
    const size_t slot = (size_t(PageSize) + size_t(header) + 7) & ~size_t(7);
    const size_t bytes = slot * Slots;
    // Only reserved here: the system gives memory as the slots are first used.
    void *region = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        qCInfo(lcData) << "page cache memory: cannot reserve" << bytes << "bytes";
        return false;
    }
#ifdef MADV_HUGEPAGE
    madvise(region, bytes, MADV_HUGEPAGE);   // a hint; without it the region works as plain memory
#endif
    const int rc = sqlite3_config(SQLITE_CONFIG_PAGECACHE, region, int(slot), Slots);
    if (rc != SQLITE_OK) {
        munmap(region, bytes);
        qCInfo(lcData) << "page cache memory: SQLite refused the region:" << sqlite3_errstr(rc);
        return false;
    }
    g_reserved = true;
    return true;
}

bool PageCacheMemory::reserved()
{
    return g_reserved;
}
