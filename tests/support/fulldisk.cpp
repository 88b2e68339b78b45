#include "fulldisk.h"

#include <atomic>
#include <list>
#include <mutex>
#include <sqlite3.h>

namespace {

sqlite3_vfs g_vfs;
sqlite3_vfs *g_real = nullptr;
std::atomic<bool> g_full{false};

// The methods of a kind of file of the wrapped system, with the writes
// going through here; ours comes first, so that a file's methods lead back
// to the real ones.
struct Methods
{
    sqlite3_io_methods ours;
    const sqlite3_io_methods *real;
};
std::mutex g_lock;
std::list<Methods> g_methods;

int failingWrite(sqlite3_file *file, const void *data, int bytes, sqlite3_int64 offset)
{
    if (g_full)
        return SQLITE_FULL;
    return reinterpret_cast<const Methods *>(file->pMethods)->real->xWrite(file, data, bytes, offset);
}

const sqlite3_io_methods *wrapped(const sqlite3_io_methods *real)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    for (const Methods &m : g_methods) {
        if (m.real == real)
            return &m.ours;
    }
    g_methods.push_back({*real, real});
    g_methods.back().ours.xWrite = failingWrite;
    return &g_methods.back().ours;
}

int wrappingOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = g_real->xOpen(g_real, name, file, flags, outFlags);
    if (file->pMethods)
        file->pMethods = wrapped(file->pMethods);
    return rc;
}

} // namespace

void FullDisk::install()
{
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "qvfulldisk";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = wrappingOpen;
    sqlite3_vfs_register(&g_vfs, 1);
}

void FullDisk::setFull(bool full)
{
    g_full = full;
}
