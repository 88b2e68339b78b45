/*
 * Registers a second SQLite file system that wraps the default one and joins adjacent writes to a
 * main database file in memory. SQLite calls the functions here through a shared method table, and
 * each passes its call on to the real file kept right behind the wrapper. Calls whose result
 * depends on the file's contents or length first empty the buffer, so a delayed write error comes
 * back from them. The wrapper has to be registered before a connection names it, which asking for
 * the name takes care of.
 */
#include "writebatchingvfs.h"

#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace {

// Bytes gathered before they go to the disk in one write: the most the
// default file system writes in one call (it keeps only the low 17 bits of
// a length), in whole pages of 4 KB.
constexpr int kBatchBytes = 0x1f000;

struct BatchFile
{
    // Has to stay the first member: SQLite holds a pointer to this part, and batch() casts it back
    // to the whole struct.
    sqlite3_file base;
    sqlite3_file *real;      // the default file system's file, right after this
    char *buffer;            // the gathered bytes (allocated on the first write)
    // Means something only while used is above 0; the next gathered write sets it anew.
    sqlite3_int64 start;     // where buffer[0] goes in the file
    int used;                // bytes gathered
    bool gathers;            // a database file (not a journal)
};

sqlite3_vfs g_vfs;
sqlite3_vfs *g_real = nullptr;
sqlite3_io_methods g_methods;

BatchFile *batch(sqlite3_file *f)
{
    return reinterpret_cast<BatchFile *>(f);
}

const sqlite3_io_methods *realMethods(sqlite3_file *f)
{
    return batch(f)->real->pMethods;
}

// Empties the buffer into the real file. The count is cleared before the write, so bytes whose
// write failed are not tried again by a later call; the caller has to pass the error on.
int handOver(BatchFile *f)
{
    if (f->used == 0)
        return SQLITE_OK;
    const int used = f->used;
    f->used = 0;
    return f->real->pMethods->xWrite(f->real, f->buffer, used, f->start);
}

// The real file is closed and the buffer freed even when the last write fails; that earlier error
// then wins over the result of closing.
int xClose(sqlite3_file *file)
{
    BatchFile *f = batch(file);
    const int rc = handOver(f);
    const int closed = f->real->pMethods->xClose(f->real);
    sqlite3_free(f->buffer);
    f->buffer = nullptr;
    return rc != SQLITE_OK ? rc : closed;
}

int xRead(sqlite3_file *file, void *into, int amount, sqlite3_int64 offset)
{
    const int rc = handOver(batch(file));
    return rc != SQLITE_OK ? rc : realMethods(file)->xRead(batch(file)->real, into, amount, offset);
}

// With 4096-byte pages written in order from offset 0, 31 pages fill the buffer (126976 bytes).
// The 32nd would make 131072, so the buffer is handed over first and gathering starts again at
// offset 126976.
int xWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    BatchFile *f = batch(file);
    if (!f->gathers)
        return f->real->pMethods->xWrite(f->real, data, amount, offset);
    // Only what follows the gathered bytes joins them.
    if (f->used > 0 && (offset != f->start + f->used || f->used + amount > kBatchBytes)) {
        if (const int rc = handOver(f); rc != SQLITE_OK)
            return rc;
    }
    // Nothing is gathered at this point, since a write this large never fits beside other bytes,
    // so going straight to the disk keeps the order.
    if (amount >= kBatchBytes)
        return f->real->pMethods->xWrite(f->real, data, amount, offset);
    if (!f->buffer) {
        f->buffer = static_cast<char *>(sqlite3_malloc(kBatchBytes));
        // Without memory the write still succeeds, only ungathered; the next write tries to
        // allocate again.
        if (!f->buffer)
            return f->real->pMethods->xWrite(f->real, data, amount, offset);
    }
    if (f->used == 0)
        f->start = offset;
    std::memcpy(f->buffer + f->used, data, size_t(amount));
    f->used += amount;
    return SQLITE_OK;
}

int xTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    const int rc = handOver(batch(file));
    return rc != SQLITE_OK ? rc : realMethods(file)->xTruncate(batch(file)->real, size);
}

int xSync(sqlite3_file *file, int flags)
{
    const int rc = handOver(batch(file));
    return rc != SQLITE_OK ? rc : realMethods(file)->xSync(batch(file)->real, flags);
}

int xFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    const int rc = handOver(batch(file));
    return rc != SQLITE_OK ? rc : realMethods(file)->xFileSize(batch(file)->real, size);
}

int xLock(sqlite3_file *file, int level)
{
    return realMethods(file)->xLock(batch(file)->real, level);
}

int xUnlock(sqlite3_file *file, int level)
{
    return realMethods(file)->xUnlock(batch(file)->real, level);
}

int xCheckReservedLock(sqlite3_file *file, int *out)
{
    return realMethods(file)->xCheckReservedLock(batch(file)->real, out);
}

int xFileControl(sqlite3_file *file, int op, void *arg)
{
    return realMethods(file)->xFileControl(batch(file)->real, op, arg);
}

int xSectorSize(sqlite3_file *file)
{
    return realMethods(file)->xSectorSize(batch(file)->real);
}

int xDeviceCharacteristics(sqlite3_file *file)
{
    return realMethods(file)->xDeviceCharacteristics(batch(file)->real);
}

int xShmMap(sqlite3_file *file, int page, int size, int extend, void volatile **out)
{
    return realMethods(file)->xShmMap(batch(file)->real, page, size, extend, out);
}

int xShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return realMethods(file)->xShmLock(batch(file)->real, offset, n, flags);
}

void xShmBarrier(sqlite3_file *file)
{
    realMethods(file)->xShmBarrier(batch(file)->real);
}

int xShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return realMethods(file)->xShmUnmap(batch(file)->real, deleteFlag);
}

// The page handed out may be a view of the file itself, which would lack bytes still in the
// buffer.
int xFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    const int rc = handOver(batch(file));
    return rc != SQLITE_OK ? rc : realMethods(file)->xFetch(batch(file)->real, offset, amount, out);
}

int xUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    return realMethods(file)->xUnfetch(batch(file)->real, offset, page);
}

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    BatchFile *f = batch(file);
    // The real file's object lies in the same allocation, in the extra room that install() asks
    // for through szOsFile.
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->buffer = nullptr;
    f->start = 0;
    f->used = 0;
    f->gathers = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    // A file the default system did not open is not ours to close either.
    file->pMethods = f->real->pMethods ? &g_methods : nullptr;
    return rc;
}

void install()
{
    g_real = sqlite3_vfs_find(nullptr);
    // Copying the default keeps its other functions, such as deleting files, and its limits; only
    // what differs is replaced below.
    g_vfs = *g_real;
    g_vfs.zName = "qvbatched";
    g_vfs.pNext = nullptr;
    g_vfs.szOsFile = int(sizeof(BatchFile)) + g_real->szOsFile;
    g_vfs.xOpen = xOpen;
    g_methods = sqlite3_io_methods{3,
                                   xClose,
                                   xRead,
                                   xWrite,
                                   xTruncate,
                                   xSync,
                                   xFileSize,
                                   xLock,
                                   xUnlock,
                                   xCheckReservedLock,
                                   xFileControl,
                                   xSectorSize,
                                   xDeviceCharacteristics,
                                   xShmMap,
                                   xShmLock,
                                   xShmBarrier,
                                   xShmUnmap,
                                   xFetch,
                                   xUnfetch};
    // The 0 keeps the default file system as it is, so only connections that ask for this name use
    // the wrapper.
    sqlite3_vfs_register(&g_vfs, 0);
}

} // namespace

const char *WriteBatchingVfs::name()
{
    static std::once_flag once;
    std::call_once(once, install);
    return g_vfs.zName;
}
