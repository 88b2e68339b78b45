#include "databasebackup.h"
#include "writebatchingvfs.h"

#include <attachmentstore.h>
#include <datalog.h>
#include <dbconnection.h>
#include <dbfailures.h>
#include <folderlock.h>
#include <idlecheckpoint.h>
#include <restorejournal.h>
#include <schemacatchup.h>
#include <schemainstaller.h>
#include <sqlerrortext.h>
#include <wholewrite.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QUrl>
#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pages copied per step of the online backup: small enough that the
// window gets its turn several times a second.
constexpr int kPagesPerStep = 4096;
// Bytes read and written at once when the database file is copied.
constexpr qint64 kCopyChunk = 8 * 1024 * 1024;
// The largest piece of a carried file that one row of a backup holds: a
// file of any size is kept in pieces, each read and written whole.
constexpr qint64 kPieceBytes = 16 * 1024 * 1024;
// Where SQLite puts its file locks: the page holding this offset never
// holds data (and may not be readable while locked on some systems).
constexpr qint64 kLockByte = 0x40000000;
// Percent of a backup at the end of the copy, of the carried files.
constexpr int kCopiedPercent = 60;
constexpr int kFilesPercent = 65;
// Kilobytes of pages each side of the copy that drops a restored database's
// free pages keeps in memory.
constexpr int kShedCacheKb = 16 * 1024;
// Virtual-machine steps between two turns of a long statement.
constexpr int kOpsPerTurn = 200000;
// Milliseconds between two turns of the window while a check runs.
constexpr int kTurnMs = 20;

// A connection of our own to a file other than the live one.
class OwnDb
{
public:
    ~OwnDb() { close(); }
    // create: a missing file is made (an empty database) rather than refused.
    bool open(const QString &path, QString *why, bool create = true)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h,
                                       SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
        if (rc != SQLITE_OK) {
            fail(why);
            return false;
        }
        sqlite3_busy_timeout(h, 0);
        return true;
    }
    bool close()
    {
        if (!h)
            return true;
        const int rc = sqlite3_close(h);
        h = nullptr;
        return rc == SQLITE_OK;
    }
    bool exec(const char *sql, QString *why)
    {
        if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        fail(why);
        return false;
    }
    void fail(QString *why)
    {
        noteFull();
        if (why)
            *why = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
    }
    // Called right after a call failed: whether it failed for a full disk
    // is kept, as the next call (a rollback) clears SQLite's error.
    void noteFull() { full = full || (h && (sqlite3_extended_errcode(h) & 0xff) == SQLITE_FULL); }
    sqlite3 *h = nullptr;
    bool full = false; // a call failed because the disk was full
};

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    sqlite3_stmt *s = nullptr;
};

sqlite3 *sharedHandle()
{
    if (!DbConnection::isOpen())
        return nullptr;
    const QVariant v = QSqlDatabase::database().driver()->handle();
    if (qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

int turn(void *progress)
{
    const auto *p = static_cast<const DatabaseBackup::Progress *>(progress);
    if (*p)
        (*p)(-1);
    return 0;
}

// Lets the window breathe while one long statement runs on db.
class Breathing
{
public:
    Breathing(sqlite3 *db, const DatabaseBackup::Progress &progress) : m_db(db), m_progress(progress)
    {
        sqlite3_progress_handler(m_db, kOpsPerTurn, turn, const_cast<DatabaseBackup::Progress *>(&m_progress));
    }
    ~Breathing() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }

private:
    sqlite3 *m_db;
    const DatabaseBackup::Progress &m_progress;
};

void report(const DatabaseBackup::Progress &progress, int percent)
{
    if (progress)
        progress(percent);
}

// Pages a check keeps in memory: a fixed amount, whatever the size of the
// file. Mapping the file instead is somewhat faster but makes all of it
// resident; a cache of this size holds the upper levels of the indexes that
// the check's lookups go through.
constexpr int kCheckCacheKb = 128 * 1024;

// Runs work on a thread of its own while this one keeps serving the
// window, telling it the percent work has reached (-1: unknown); work
// touches nothing the window uses meanwhile and reports only through
// percent.
template<typename Work>
auto whileServing(const DatabaseBackup::Progress &progress, std::atomic<int> &percent, Work work)
{
    auto running = std::async(std::launch::async, std::move(work));
    while (running.wait_for(std::chrono::milliseconds(kTurnMs)) != std::future_status::ready)
        report(progress, percent.load());
    return running.get();
}

template<typename Work>
auto whileServing(const DatabaseBackup::Progress &progress, Work work)
{
    std::atomic<int> unknown{-1};
    return whileServing(progress, unknown, std::move(work));
}

// One check pragma on db. True when the first line of the answer is "ok".
bool checkPasses(sqlite3 *db, const char *pragma, QString *why)
{
    Statement st(db, pragma);
    if (!st.s || sqlite3_step(st.s) != SQLITE_ROW) {
        if (why)
            *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const QString first = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 0)));
    if (first != QLatin1String("ok") && why)
        *why = first;
    return first == QLatin1String("ok");
}

// Checks the database file on db (a connection of ours that nothing else
// uses meanwhile; any thread): first the quick check (every page, record and
// b-tree of the file, in seconds even for a large file), which finds a
// damaged copy early; then the integrity check, which also looks up every
// row's entry in each index of its table. After the quick check percent
// says `from` plus a quarter of the rest (unchanged when from is negative).
bool integrityOk(sqlite3 *db, int from, std::atomic<int> &percent, QString *why)
{
    const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(kCheckCacheKb);
    sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    sqlite3_exec(db, cache.constData(), nullptr, nullptr, nullptr);
    if (!checkPasses(db, "PRAGMA quick_check", why))
        return false;
    if (from >= 0)
        percent = from + (100 - from) / 4;
    return checkPasses(db, "PRAGMA integrity_check", why);
}

// The database-wide row that every database of this program has.
bool isOurs(sqlite3 *db, QString *why)
{
    Statement st(db, "SELECT iPara1 FROM Tllistp WHERE iID=-1");
    if (st.s && sqlite3_step(st.s) == SQLITE_ROW)
        return true;
    if (why)
        *why = QStringLiteral("not a database of this program");
    return false;
}

void removeWithSidecars(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Puts replacement in the place of live by one rename, so that live names
// the old database or the new one at every moment; the old one keeps a
// second name, kept, until the new one has opened, and comes back when it
// does not. The connection is closed only for the swap; afterwards it is
// open on the new file, or, when anything failed, on the old one. A failure
// says in detail which step failed; oldAside tells that the old database
// could not come back and lies under kept; fullIn names the folder whose
// full disk stopped it (empty: something else did).
bool swapIn(const QString &live, const QString &replacement, const QString &kept,
            const DatabaseBackup::CloseDatabase &close, const DatabaseBackup::OpenDatabase &open, QString *detail,
            bool *oldAside, QString *fullIn)
{
    const auto failed = [detail](const QString &step) {
        *detail = step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    *oldAside = false;
    fullIn->clear();
    RestoreJournal::Fault fault = RestoreJournal::Fault::Write;
    if (!RestoreJournal::syncFile(replacement))
        return failed(QStringLiteral("cannot sync ") + replacement);
    close();
    const QString liveFolder = QFileInfo(live).absolutePath();
    // A log the connection left behind belongs to the old file only.
    bool ok = !QFileInfo::exists(live + QStringLiteral("-wal"))
              || (*detail = QStringLiteral("the closed database left its log ") + live + QStringLiteral("-wal"), false);
    ok = ok
         && (::link(QFile::encodeName(live).constData(), QFile::encodeName(kept).constData()) == 0
             || RestoreJournal::copySynced(live, kept, nullptr, &fault)
             || (fault == RestoreJournal::Fault::Full && (*fullIn = QFileInfo(kept).absolutePath(), true),
                 failed(QStringLiteral("cannot keep the old database as ") + kept)));
    ok = ok && (RestoreJournal::syncFolder(QFileInfo(kept).absolutePath()) || failed(QStringLiteral("cannot sync ") + kept));
    if (ok && !renameFile(replacement, live)) {
        failed(QStringLiteral("cannot rename ") + replacement + QStringLiteral(" to ") + live);
        QFile::remove(kept);
        ok = false;
    }
    if (ok) {
        RestoreJournal::syncFolder(liveFolder);
        const quint64 failuresBefore = DbFailures::count();
        if (open())
            return true;
        if (DbFailures::diskFullSince(failuresBefore))
            *fullIn = liveFolder;
        *detail = QStringLiteral("the compacted database does not open");
        // The new file does not open: the old one comes back, without
        // whatever log the attempt made beside the new one.
        close();
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(live + QLatin1String(suffix));
        if (!renameFile(kept, live)) {
            failed(*detail + QStringLiteral("; cannot bring back ") + kept);
            *oldAside = true;
        }
        RestoreJournal::syncFolder(liveFolder);
    }
    removeWithSidecars(replacement);
    open();
    return false;
}

// The largest piece of a file that one row of the files' table holds: the
// whole row, name and piece number included, must stay within the length
// SQLite allows on db.
qint64 pieceBytes(sqlite3 *db)
{
    return std::min<qint64>(kPieceBytes, sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1) / 2);
}

// Puts every file of the carried folders under dataFolder into dest's files
// table, each in pieces (rows numbered from 0) of at most pieceBytes(dest),
// so that no file is too large for it. On failure *badFile names the file at
// fault (empty when the table itself failed).
bool addFiles(OwnDb &dest, const QString &dataFolder, QString *badFile, QString *why)
{
    const QByteArray table = DatabaseBackup::filesTable().toLatin1();
    if (!dest.exec("BEGIN", why))
        return false;
    const QByteArray create = "DROP TABLE IF EXISTS " + table + ";CREATE TABLE " + table
                              + " (sPath TEXT NOT NULL, iPiece INTEGER NOT NULL, bData BLOB NOT NULL,"
                                " PRIMARY KEY (sPath, iPiece))";
    bool ok = dest.exec(create.constData(), why);
    const QByteArray insert = "INSERT INTO " + table + " (sPath,iPiece,bData) VALUES (?,?,?)";
    Statement st(dest.h, insert.constData());
    if (ok && !st.s) {
        dest.fail(why);
        ok = false;
    }
    const qint64 piece = pieceBytes(dest.h);
    QByteArray buffer(int(std::max<qint64>(piece, 1)), Qt::Uninitialized);
    const QDir root(dataFolder);
    for (const QString &folder : DatabaseBackup::fileFolders()) {
        QDirIterator it(root.filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (ok && it.hasNext()) {
            const QString path = it.next();
            const auto failed = [&](const QString &text) {
                *badFile = path;
                if (why)
                    *why = path + QStringLiteral(": ") + text;
                ok = false;
            };
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                failed(f.errorString());
                break;
            }
            const QByteArray rel = root.relativeFilePath(path).toUtf8();
            // An empty file is one empty piece.
            for (qint64 n = 0; ok; ++n) {
                const qint64 got = piece > 0 ? f.read(buffer.data(), piece) : -1;
                if (got < 0) {
                    failed(piece > 0 ? f.errorString() : QStringLiteral("no piece fits into a row"));
                    break;
                }
                if (got == 0 && n > 0)
                    break;
                if (sqlite3_reset(st.s) != SQLITE_OK
                    || sqlite3_bind_text(st.s, 1, rel.constData(), int(rel.size()), SQLITE_STATIC) != SQLITE_OK
                    || sqlite3_bind_int64(st.s, 2, n) != SQLITE_OK
                    || sqlite3_bind_blob64(st.s, 3, buffer.constData(), sqlite3_uint64(got), SQLITE_STATIC) != SQLITE_OK
                    || sqlite3_step(st.s) != SQLITE_DONE) {
                    dest.noteFull();
                    failed(QString::fromUtf8(sqlite3_errmsg(dest.h)));
                    break;
                }
                if (got < piece)
                    break;
            }
        }
    }
    return dest.exec(ok ? "COMMIT" : "ROLLBACK", ok ? why : nullptr) && ok;
}

// SQLite's own handle on the live database file, for reading it beside the
// program's connection. A plain second handle would not do: closing it
// would drop the lock the connection holds on the file, while SQLite keeps
// such a handle open until the connection lets go of its lock.
class LiveFileReader
{
public:
    explicit LiveFileReader(const QString &path)
        : m_vfs(sqlite3_vfs_find(nullptr)),
          m_name(sqlite3_create_filename(QFile::encodeName(path).constData(), "", "", 0, nullptr))
    {
        if (!m_vfs || !m_name)
            return;
        m_file = static_cast<sqlite3_file *>(sqlite3_malloc(m_vfs->szOsFile));
        if (!m_file)
            return;
        std::memset(m_file, 0, size_t(m_vfs->szOsFile));
        int flags = 0;
        m_rc = m_vfs->xOpen(m_vfs, m_name, m_file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags);
    }
    ~LiveFileReader()
    {
        if (m_file && m_file->pMethods)
            m_file->pMethods->xClose(m_file);
        sqlite3_free(m_file);
        sqlite3_free_filename(m_name);
    }
    LiveFileReader(const LiveFileReader &) = delete;
    LiveFileReader &operator=(const LiveFileReader &) = delete;

    bool isOpen() const { return m_file && m_file->pMethods && m_rc == SQLITE_OK; }
    qint64 size() const
    {
        sqlite3_int64 bytes = -1;
        return m_file->pMethods->xFileSize(m_file, &bytes) == SQLITE_OK ? bytes : -1;
    }
    bool read(char *into, qint64 bytes, qint64 offset) const
    {
        return m_file->pMethods->xRead(m_file, into, int(bytes), offset) == SQLITE_OK;
    }

private:
    sqlite3_vfs *m_vfs;
    sqlite3_filename m_name;
    sqlite3_file *m_file = nullptr;
    int m_rc = SQLITE_CANTOPEN;
};

// Copies the live database file into part with large reads and writes
// (memory of one chunk, whatever the size of the file), percent going up
// to kCopiedPercent. The page holding SQLite's locks is written as zeros,
// as SQLite never reads it. Runs on a thread of its own while the
// connection's commits only append to its log.
bool copyLiveFile(const QString &live, int pageSize, const QString &part, std::atomic<int> &percent, QString *why,
                  bool *full)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    LiveFileReader in(live);
    if (!in.isOpen())
        return fail(QStringLiteral("cannot read the database ") + live);
    const qint64 size = in.size();
    QFile out(part);
    if (size < 0 || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write the copy ") + part + QStringLiteral(": ") + out.errorString());
    QByteArray buffer(kCopyChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        qint64 chunk = std::min(kCopyChunk, size - at);
        const bool lockPage = at >= kLockByte && at < kLockByte + pageSize;
        if (lockPage) {
            chunk = std::min<qint64>(kLockByte + pageSize - at, chunk);
            std::memset(buffer.data(), 0, size_t(chunk));
        } else {
            if (at < kLockByte)
                chunk = std::min(chunk, kLockByte - at);
            if (!in.read(buffer.data(), chunk, at))
                return fail(QStringLiteral("cannot read the database ") + live);
        }
        if (!WholeWrite::write(out, buffer.constData(), chunk))
            break;
        at += chunk;
        percent = int(kCopiedPercent * at / size);
    }
    if (out.error() == QFileDevice::NoError && WholeWrite::flush(out))
        return true;
    *full = WholeWrite::diskFull(out);
    return fail(QStringLiteral("cannot write the copy ") + part + QStringLiteral(": ") + out.errorString());
}

// Copies the first bytes of the live database's log beside the copy in part,
// where opening the copy takes them up as SQLite takes up any log: the
// frames up to the last commit when the backup began, which commits made
// meanwhile only follow.
bool copyLogStart(const QString &log, qint64 bytes, const QString &part, QString *why, bool *full)
{
    const QString to = part + QStringLiteral("-wal");
    QFile in(log);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || in.size() < bytes) {
        if (why)
            *why = QStringLiteral("cannot read the database's log ") + log;
        return false;
    }
    QByteArray buffer(kCopyChunk, Qt::Uninitialized);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        for (qint64 at = 0; at < bytes;) {
            const qint64 chunk = std::min(kCopyChunk, bytes - at);
            if (in.read(buffer.data(), chunk) != chunk) {
                if (why)
                    *why = QStringLiteral("cannot read the database's log ") + log;
                return false;
            }
            if (!WholeWrite::write(out, buffer.constData(), chunk))
                break;
            at += chunk;
        }
    }
    if (out.isOpen() && out.error() == QFileDevice::NoError && WholeWrite::flush(out))
        return true;
    *full = WholeWrite::diskFull(out);
    if (why)
        *why = QStringLiteral("cannot write the copy ") + to + QStringLiteral(": ") + out.errorString();
    return false;
}

// Copies the open database page by page through the program's connection
// (SQLite's online backup), on this thread: the way when the database file
// cannot be read as it stands, as a statement still reading keeps the log
// from being folded back into it.
bool copyThroughConnection(sqlite3 *source, const QString &part, const DatabaseBackup::Progress &progress, QString *why,
                           bool *full)
{
    OwnDb dest;
    // Written without syncing: the copy is synced once, whole, before it
    // gets its name.
    if (!dest.open(part, why) || !dest.exec("PRAGMA synchronous=OFF", why))
        return false;
    sqlite3_backup *b = sqlite3_backup_init(dest.h, "main", source, "main");
    int rc = b ? SQLITE_OK : SQLITE_ERROR;
    while (b && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)) {
        rc = sqlite3_backup_step(b, kPagesPerStep);
        const int total = sqlite3_backup_pagecount(b);
        const int left = sqlite3_backup_remaining(b);
        if (total > 0)
            report(progress, int(kCopiedPercent * qint64(total - left) / total));
    }
    if (b)
        sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        dest.fail(why);
        *full = dest.full || (rc & 0xff) == SQLITE_FULL;
        return false;
    }
    return dest.close();
}

// Makes the copy in part a whole backup: a plain single file with the
// carried files in it, checked and synced. Its rows are no longer than
// lengthLimit, the length the program's connection allows, so that the
// program can read them back. Runs on a thread of its own; *badFile names a
// carried file at fault.
bool completeCopy(const QString &part, const QString &dataFolder, int lengthLimit, std::atomic<int> &percent,
                  QString *badFile, QString *why, bool *full)
{
    OwnDb dest;
    if (!dest.open(part, why))
        return false;
    sqlite3_limit(dest.h, SQLITE_LIMIT_LENGTH, lengthLimit);
    // A plain single file: the copy needs no log beside it. The locking
    // mode keeps the copy's log (while it is one) in memory, not in a file
    // beside it.
    bool ok = dest.exec("PRAGMA locking_mode=EXCLUSIVE", why) && dest.exec("PRAGMA synchronous=OFF", why)
              && dest.exec("PRAGMA journal_mode=DELETE", why);
    ok = ok && addFiles(dest, dataFolder, badFile, why);
    percent = kFilesPercent;
    ok = ok && integrityOk(dest.h, kFilesPercent, percent, why);
    ok = dest.close() && ok;
    *full = dest.full;
    if (ok && !RestoreJournal::syncFile(part)) {
        *full = errno == ENOSPC || errno == EDQUOT;
        if (why)
            *why = QStringLiteral("cannot sync the copy ") + part + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    return ok;
}

// The first column of every row sql gives on db, into *values.
bool firstColumn(sqlite3 *db, const char *sql, QStringList *values, QString *why)
{
    Statement st(db, sql);
    int rc = SQLITE_ERROR;
    while (st.s && (rc = sqlite3_step(st.s)) == SQLITE_ROW)
        *values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 0)));
    if (rc == SQLITE_DONE)
        return true;
    if (why)
        *why = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

// Whether rel names a file inside one of the file folders a backup
// carries: a backup from elsewhere must not write over the settings, the
// database or anything outside the data folder.
bool isCarriedPath(const QString &rel)
{
    const QString clean = QDir::cleanPath(rel);
    if (clean.isEmpty() || QDir::isAbsolutePath(clean) || clean.startsWith(QLatin1String("../")) || clean == QLatin1String(".."))
        return false;
    const QString top = clean.section(QLatin1Char('/'), 0, 0);
    return DatabaseBackup::fileFolders().contains(top) && clean.contains(QLatin1Char('/'));
}

// The carried files of the prepared copy whose data the backup lacks: a
// backup of an earlier version kept a file too large for one row as
// nothing.
bool lostFiles(sqlite3 *db, const QByteArray &table, QStringList *lost, QString *why)
{
    const QByteArray select = "SELECT DISTINCT sPath FROM " + table + " WHERE bData IS NULL";
    return firstColumn(db, select.constData(), lost, why);
}

// The columns of table in db; none when there is no such table.
bool columnsOf(sqlite3 *db, const QByteArray &table, QStringList *columns, QString *why)
{
    Statement st(db, "SELECT name FROM pragma_table_info(?)");
    int rc = st.s ? sqlite3_bind_text(st.s, 1, table.constData(), int(table.size()), SQLITE_STATIC) : SQLITE_ERROR;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st.s);
        if (rc == SQLITE_ROW)
            *columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 0)));
    }
    if (rc == SQLITE_DONE)
        return true;
    if (why)
        *why = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

// Takes the files the prepared copy carries out of it into the staging
// folder, each written whole from its pieces and synced, and drops their
// table from the copy. A file whose data the backup lacks is not staged, so
// that it does not replace the file in place with nothing: *lost names it.
bool stageFiles(const QString &incoming, const QString &staging, QStringList *lost, QString *why,
                RestoreJournal::Fault *fault)
{
    *fault = RestoreJournal::Fault::Read;
    OwnDb db;
    if (!db.open(incoming, why, false))
        return false;
    const QByteArray table = DatabaseBackup::filesTable().toLatin1();
    QStringList columns;
    if (!columnsOf(db.h, table, &columns, why))
        return false;
    if (columns.isEmpty())
        return db.close();
    if (!lostFiles(db.h, table, lost, why))
        return false;
    // A backup of an earlier version kept each file in one row, without
    // piece numbers.
    const QByteArray select = "SELECT sPath, bData FROM " + table
                              + (columns.contains(QLatin1String("iPiece")) ? " ORDER BY sPath, iPiece" : " ORDER BY sPath");
    bool ok = true;
    {
        Statement rows(db.h, select.constData());
        int rc = rows.s ? sqlite3_step(rows.s) : SQLITE_ERROR;
        const auto pathOf = [&rows] {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows.s, 0)));
        };
        while (ok && rc == SQLITE_ROW) {
            const QString rel = pathOf();
            const bool wanted = isCarriedPath(rel) && !lost->contains(rel);
            // Every piece of rel in turn, written to out when there is one.
            const auto pieces = [&](QFileDevice *out) {
                bool written = true;
                do {
                    if (out) {
                        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(rows.s, 1));
                        const qint64 size = sqlite3_column_bytes(rows.s, 1);
                        written = written && WholeWrite::write(*out, bytes, size);
                    }
                    rc = sqlite3_step(rows.s);
                } while (rc == SQLITE_ROW && pathOf() == rel);
                return written;
            };
            if (wanted)
                ok = RestoreJournal::writeSynced(QDir(staging).filePath(QDir::cleanPath(rel)),
                                                 [&](QFileDevice &out) { return pieces(&out); }, why, fault);
            else
                pieces(nullptr);
        }
        if (ok && rc != SQLITE_DONE) {
            db.fail(why);
            ok = false;
        }
    }
    if (ok) {
        // The restored database does not keep the files twice.
        const QByteArray drop = "DROP TABLE " + table;
        ok = db.exec(drop.constData(), why);
        if (!ok)
            *fault = (sqlite3_extended_errcode(db.h) & 0xff) == SQLITE_FULL ? RestoreJournal::Fault::Full
                                                                            : RestoreJournal::Fault::Write;
    }
    return db.close() && ok;
}

// The prepared copy without its free pages (the space the carried files
// took, which every later backup would copy again): SQLite writes a copy
// without them into a file beside it, page by page through its caches, so
// that the memory it takes does not grow with the copy; that file is synced
// and renamed over the copy, so that the name holds the old copy or the new
// one. A copy without free pages stays as it is. False, with *fault, when
// the new copy could not be written.
bool shedFreePages(const QString &incoming, QString *why, RestoreJournal::Fault *fault)
{
    *fault = RestoreJournal::Fault::Read;
    const QString shed = RestoreJournal::writingPath(incoming);
    removeWithSidecars(shed);
    OwnDb db;
    // Through a file system that gathers the copy's pages into large
    // writes: page by page, a copy of a large database took as many calls.
    if (sqlite3_open_v2(QFile::encodeName(incoming).constData(), &db.h, SQLITE_OPEN_READWRITE, WriteBatchingVfs::name())
        != SQLITE_OK) {
        db.fail(why);
        return false;
    }
    {
        Statement free(db.h, "PRAGMA freelist_count");
        if (!free.s || sqlite3_step(free.s) != SQLITE_ROW) {
            db.fail(why);
            return false;
        }
        if (sqlite3_column_int64(free.s, 0) == 0)
            return db.close();
    }
    *fault = RestoreJournal::Fault::Write;
    // The copy takes the cache size of the file it is made of: a copy that
    // fits writes its pages once, in order, when it is done (gathered into
    // few writes); a larger one writes those the cache lets go of as it goes.
    const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(kShedCacheKb);
    bool ok = false;
    {
        sqlite3_exec(db.h, cache.constData(), nullptr, nullptr, nullptr);
        Statement into(db.h, "VACUUM INTO ?");
        const QByteArray path = QFile::encodeName(shed);
        ok = into.s && sqlite3_bind_text(into.s, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT) == SQLITE_OK
             && sqlite3_step(into.s) == SQLITE_DONE;
        if (!ok)
            db.fail(why);
    }
    if (db.full)
        *fault = RestoreJournal::Fault::Full;
    ok = db.close() && ok;
    // SQLite does not sync what VACUUM INTO writes.
    const auto failed = [&](const QString &step) {
        if (errno == ENOSPC || errno == EDQUOT)
            *fault = RestoreJournal::Fault::Full;
        if (why)
            *why = step + shed + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    ok = ok && (RestoreJournal::syncFile(shed) || failed(QStringLiteral("cannot sync ")));
    ok = ok && (renameFile(shed, incoming) || failed(QStringLiteral("cannot rename ")));
    if (!ok) {
        removeWithSidecars(shed);
        return false;
    }
    RestoreJournal::syncFolder(QFileInfo(incoming).absolutePath());
    return true;
}

// Syncs every folder the staging made, so that the journal never names
// files a power cut could take back.
void syncFolders(const QString &root)
{
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        RestoreJournal::syncFolder(it.next());
    RestoreJournal::syncFolder(root);
    RestoreJournal::syncFolder(QFileInfo(root).absolutePath());
}

// A name for the replaced database that no earlier restore used.
QString unusedName(const QString &wanted)
{
    QString name = wanted;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("_files")); ++n)
        name = wanted + QLatin1Char('_') + QString::number(n);
    return name;
}


// Which file a path names and what it holds as far as the file system
// tells: a file that was replaced, written or removed meanwhile differs.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    static FileIdentity of(const QString &path)
    {
        FileIdentity f;
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return f;
        f.exists = true;
        f.device = st.st_dev;
        f.inode = st.st_ino;
        f.size = st.st_size;
        f.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return f;
    }
    bool sameFile(const FileIdentity &o) const { return exists && o.exists && device == o.device && inode == o.inode; }
    bool operator==(const FileIdentity &o) const { return sameFile(o) && size == o.size && modified == o.modified; }
};

// The tables of db that keep rows of their own: the ordinary tables and
// those in which a text index keeps its data. A text index itself is a
// virtual table (one without content cannot even be read row by row): it is
// compared through its data tables and checked by its own means. The
// carried files' table is left out.
bool storedTables(sqlite3 *db, QStringList *names, QString *why)
{
    if (!firstColumn(db, "SELECT name FROM pragma_table_list WHERE schema='main' AND type IN ('table','shadow')"
                         " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                     names, why))
        return false;
    names->removeAll(DatabaseBackup::filesTable());
    return true;
}

QByteArray quoted(const QString &name)
{
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

// Rows of each stored table of db; on failure *failedTable names the table
// that could not be read (empty: the list of tables).
bool tableCounts(sqlite3 *db, QMap<QString, qint64> *counts, QString *failedTable, QString *why)
{
    QStringList names;
    if (!storedTables(db, &names, why))
        return false;
    for (const QString &name : std::as_const(names)) {
        const QByteArray sql = "SELECT COUNT(*) FROM " + quoted(name);
        Statement st(db, sql.constData());
        if (!st.s || sqlite3_step(st.s) != SQLITE_ROW) {
            *failedTable = name;
            if (why)
                *why = name + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        counts->insert(name, sqlite3_column_int64(st.s, 0));
    }
    return true;
}

// Checks each text index of db with its own integrity check, which reads
// all of the index (it needs a connection that may write, and writes
// nothing). *broken names the first index that fails.
bool textIndexesSound(sqlite3 *db, QString *broken, QString *why)
{
    QStringList indexes;
    if (!firstColumn(db, "SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE 'CREATE VIRTUAL TABLE%USING fts5(%'",
                     &indexes, why))
        return false;
    for (const QString &index : std::as_const(indexes)) {
        const QByteArray sql = "INSERT INTO " + quoted(index) + '(' + quoted(index) + ") VALUES ('integrity-check')";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            *broken = index;
            if (why)
                *why = index + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

// The file as it lies on disk, read only and without looking for a log or
// lock beside it: what a copy of the file alone holds.
bool openAsItLies(OwnDb &db, const QString &path, QString *why)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &db.h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        return true;
    db.fail(why);
    return false;
}

// What the check right before the swap found: the user's reason and, for
// the log, SQLite's words.
struct Verdict
{
    enum Kind { Sound, Unusable, Differs } kind = Sound;
    QString reason, detail;
};

Verdict verdict(Verdict::Kind kind, const QString &reason, const QString &detail)
{
    return Verdict{kind, reason + QStringLiteral("，原数据库保持不变"), detail};
}

// The tables a start requires of a file with the given stamp: every table
// of the program in a file of this version; in one of an earlier version
// only those that make it a database of this program, as the start makes
// the tables added since.
QStringList requiredTables(int fileStamp)
{
    return fileStamp == SchemaInstaller::stamp() ? SchemaInstaller::requiredTables() : SchemaCatchUp::foundationTables();
}

// Those of required that db lacks, into *missing.
bool missingTables(sqlite3 *db, const QStringList &required, QStringList *missing, QString *why)
{
    QStringList names;
    if (!storedTables(db, &names, why))
        return false;
    QSet<QString> present;
    for (const QString &n : std::as_const(names))
        present.insert(n.toLower());
    for (const QString &t : required) {
        if (!present.contains(t.toLower()))
            *missing << t;
    }
    return true;
}

// The first table of db that a trigger keeps from being written: every
// insert, update and delete of a table with triggers is prepared (nothing
// runs), which fails when a trigger names a table that is gone (a text
// index dropped while its triggers stayed). *table names it and *missing
// the table its trigger lacks, when SQLite says which. False when the
// schema cannot be read.
bool triggersWork(sqlite3 *db, QString *table, QString *missing, QString *why)
{
    QStringList tables;
    if (!firstColumn(db, "SELECT DISTINCT t.tbl_name FROM sqlite_master t JOIN sqlite_master o"
                         " ON o.name=t.tbl_name AND o.type='table' WHERE t.type='trigger' ORDER BY 1",
                     &tables, why))
        return false;
    static const QRegularExpression noSuchTable(QStringLiteral("^no such table: (?:main\\.)?(\\S+)"));
    for (const QString &name : std::as_const(tables)) {
        QStringList columns;
        if (!columnsOf(db, name.toUtf8(), &columns, why))
            return false;
        QByteArrayList sets;
        for (const QString &c : std::as_const(columns))
            sets << quoted(c) + '=' + quoted(c);
        const QByteArray t = quoted(name);
        for (const QByteArray &sql : {"INSERT INTO " + t + " DEFAULT VALUES", "DELETE FROM " + t,
                                      "UPDATE " + t + " SET " + sets.join(',')}) {
            Statement st(db, sql.constData());
            if (st.s)
                continue;
            const QString error = QString::fromUtf8(sqlite3_errmsg(db));
            *table = name;
            *missing = noSuchTable.match(error).captured(1);
            if (why)
                *why = name + QStringLiteral(": ") + error;
            return true;
        }
    }
    return true;
}

// Right before the swap: the prepared copy's text indexes pass their own
// check, and the copy as it lies on disk is sound, is a database of this
// program, holds every table that a start requires (required) and as many
// rows in each stored table as the backup.
Verdict preparedMatches(const QString &incoming, const QString &source, const QStringList &required)
{
    QString detail, table;
    {
        OwnDb writable;
        if (!writable.open(incoming, &detail, false))
            return verdict(Verdict::Differs, QStringLiteral("准备好的数据库副本无法打开"), detail);
        if (!textIndexesSound(writable.h, &table, &detail))
            return table.isEmpty() ? verdict(Verdict::Differs, QStringLiteral("无法读取准备好的数据库副本"), detail)
                                   : verdict(Verdict::Unusable, QStringLiteral("备份中的文本索引“") + table
                                                                    + QStringLiteral("”已损坏"), detail);
    }
    OwnDb copy, backup;
    QMap<QString, qint64> copied, backed;
    if (!openAsItLies(copy, incoming, &detail) || !checkPasses(copy.h, "PRAGMA quick_check", &detail))
        return verdict(Verdict::Differs, QStringLiteral("准备好的数据库副本在检查后已损坏"), detail);
    if (!isOurs(copy.h, &detail))
        return verdict(Verdict::Differs, QStringLiteral("准备好的数据库副本在检查后被改动，已不是本系统的数据库"), detail);
    QStringList missing;
    if (!missingTables(copy.h, required, &missing, &detail))
        return verdict(Verdict::Differs, QStringLiteral("无法读取准备好的数据库副本"), detail);
    if (!missing.isEmpty())
        return verdict(Verdict::Unusable,
                       QStringLiteral("备份缺少数据表“") + missing.join(QStringLiteral("”、“")) + QStringLiteral("”"),
                       QStringLiteral("the backup lacks the tables ") + missing.join(QLatin1Char(',')));
    QString lacking;
    if (!triggersWork(copy.h, &table, &lacking, &detail))
        return verdict(Verdict::Differs, QStringLiteral("无法读取准备好的数据库副本"), detail);
    if (!table.isEmpty())
        return verdict(Verdict::Unusable,
                       lacking.isEmpty() ? QStringLiteral("备份中的数据表“") + table + QStringLiteral("”无法写入")
                                         : QStringLiteral("备份缺少数据表“") + lacking + QStringLiteral("”"),
                       QStringLiteral("a trigger keeps the backup's table from being written: ") + detail);
    if (!tableCounts(copy.h, &copied, &table, &detail))
        return verdict(Verdict::Differs,
                       table.isEmpty() ? QStringLiteral("无法读取准备好的数据库副本")
                                       : QStringLiteral("无法读取准备好的数据库副本中的数据表“") + table + QStringLiteral("”"),
                       detail);
    if (!openAsItLies(backup, source, &detail) || !tableCounts(backup.h, &backed, &table, &detail))
        return verdict(Verdict::Differs, QStringLiteral("无法再次读取所选的备份文件"), detail);
    for (auto it = backed.cbegin(); it != backed.cend(); ++it) {
        if (!copied.contains(it.key()))
            return verdict(Verdict::Differs,
                           QStringLiteral("准备好的数据库副本与备份不符：副本中没有数据表“") + it.key() + QStringLiteral("”"),
                           QStringLiteral("the prepared copy lacks the table ") + it.key());
        if (copied.value(it.key()) != it.value())
            return verdict(Verdict::Differs,
                           QStringLiteral("准备好的数据库副本与备份不符：数据表“%1”在备份中有%2行，在副本中有%3行")
                               .arg(it.key())
                               .arg(it.value())
                               .arg(copied.value(it.key())),
                           QStringLiteral("the prepared copy does not hold the backup's rows of ") + it.key());
    }
    for (auto it = copied.cbegin(); it != copied.cend(); ++it) {
        if (!backed.contains(it.key()))
            return verdict(Verdict::Differs,
                           QStringLiteral("准备好的数据库副本与备份不符：备份中没有数据表“") + it.key() + QStringLiteral("”"),
                           QStringLiteral("the prepared copy holds a table the backup lacks: ") + it.key());
    }
    return {};
}

// The user reads reason, in his words; what SQLite or the system said goes
// to the log. Always false.
bool told(QString *why, const QString &reason, const QString &logged)
{
    qCWarning(lcData).noquote() << logged;
    if (why)
        *why = reason;
    return false;
}

QString notOpen()
{
    return QStringLiteral("数据库没有打开");
}

QString folderTaken()
{
    return QStringLiteral("另一个程序正在使用数据文件夹");
}

} // namespace

QStringList DatabaseBackup::fileFolders()
{
    return {QLatin1String(AttachmentStore::StoreFolder), QLatin1String(AttachmentStore::ClientFolder)};
}

bool DatabaseBackup::sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a.trimmed()), fb(b.trimmed());
    // A second name of the same file (a hard link) is that file: compared
    // by the file itself, not by the path.
    if (fa.exists() && fb.exists())
        return FileIdentity::of(fa.absoluteFilePath()).sameFile(FileIdentity::of(fb.absoluteFilePath()));
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool DatabaseBackup::backup(const QString &target, const QString &dataFolder, const Progress &progress,
                            QString *why, bool *diskFull)
{
    if (diskFull)
        *diskFull = false;
    sqlite3 *source = sharedHandle();
    if (!source)
        return told(why, notOpen(), QStringLiteral("backup: the database is not open"));
    const QString live = DbConnection::path();
    if (sameFile(target, live))
        return told(why, QStringLiteral("备份文件不能是正在使用的数据库文件"), QStringLiteral("backup: the target is the live database"));
    const QString part = target + partialSuffix();
    const QString shown = QDir::toNativeSeparators(target);
    const QString unwritten = QStringLiteral("无法写出备份副本“") + shown + QStringLiteral("”（请检查目标文件夹的空间和写入权限）");
    removeWithSidecars(part);
    std::atomic<int> percent{0};
    bool ok = false;
    // What went wrong, in SQLite's or the system's words, for the log.
    QString detail;
    QString reason = unwritten;
    // Whether a write failed because the disk was full: then that is all
    // the user reads.
    bool full = false;
    {
        // While the hold lives nothing folds the log back: the database file
        // stays as it is, and the commits the window makes meanwhile only
        // follow the log's frames so far. The file and those frames are
        // copied as they stand, on a thread of its own, and the copy folds
        // them in when it is opened there; the window's thread does not
        // wait for the log to be folded back.
        IdleCheckpoint::Hold hold;
        int pageSize = 0;
        {
            Statement st(source, "PRAGMA page_size");
            if (st.s && sqlite3_step(st.s) == SQLITE_ROW)
                pageSize = sqlite3_column_int(st.s, 0);
        }
        const QString log = QString::fromUtf8(sqlite3_filename_wal(sqlite3_db_filename(source, "main")));
        const int frames = hold.unfoldedFrames();
        // The log's header, then each frame's header and page.
        const qint64 logBytes = frames > 0 ? 32 + qint64(frames) * (24 + pageSize) : 0;
        const bool asItStands = frames == 0 || (frames > 0 && QFileInfo(log).size() >= logBytes);
        if (pageSize > 0 && (asItStands || hold.foldAll())) {
            const qint64 withLog = asItStands ? logBytes : 0;
            report(progress, 0);
            ok = whileServing(progress, percent, [&] {
                return copyLiveFile(live, pageSize, part, percent, &detail, &full)
                       && (withLog == 0 || copyLogStart(log, withLog, part, &detail, &full));
            });
            if (ok && !hold.kept()) {
                detail = QStringLiteral("the database was closed during the backup");
                reason = QStringLiteral("备份过程中数据库被关闭过，副本不完整");
                ok = false;
            }
        } else {
            ok = copyThroughConnection(source, part, progress, &detail, &full);
        }
    }
    percent = kCopiedPercent;
    if (ok) {
        const int lengthLimit = sqlite3_limit(source, SQLITE_LIMIT_LENGTH, -1);
        QString badFile;
        ok = whileServing(progress, percent,
                          [&] { return completeCopy(part, dataFolder, lengthLimit, percent, &badFile, &detail, &full); });
        reason = badFile.isEmpty() ? QStringLiteral("无法完成备份副本“") + shown
                                         + QStringLiteral("”（副本无法写入或没有通过检查）")
                                   : QStringLiteral("无法把附件文件“") + QDir::toNativeSeparators(badFile)
                                         + QStringLiteral("”放入备份副本“") + shown + QStringLiteral("”，备份没有完成");
    }
    report(progress, 100);
    if (ok && !renameFile(part, target)) {
        detail = QStringLiteral("cannot name the copy ") + target + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        reason = QStringLiteral("无法把备份副本命名为“") + shown + QStringLiteral("”");
        ok = false;
    }
    if (!ok)
        removeWithSidecars(part);
    if (!ok && full) {
        reason = SqlErrorText::diskFull(QFileInfo(target).absolutePath(), QStringLiteral("备份没有完成。请腾出磁盘空间后再备份。"));
        if (diskFull)
            *diskFull = true;
    }
    return ok || told(why, reason, QStringLiteral("backup failed: ") + detail);
}

bool DatabaseBackup::check(const QString &file, QString *why, const Progress &progress)
{
    const QString logged = QStringLiteral("check of ") + file + QStringLiteral(" failed: ");
    if (!QFileInfo(file).isFile())
        return told(why, QStringLiteral("文件不存在"), logged + QStringLiteral("no such file"));
    OwnDb db;
    // Read only: checking a file never changes it.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db.h, SQLITE_OPEN_READONLY, nullptr);
    QString detail;
    if (rc != SQLITE_OK) {
        db.fail(&detail);
        return told(why, SqlErrorText::forCode(rc), logged + detail);
    }
    bool sound = false;
    const bool ok = whileServing(progress, [&db, &detail, &sound] {
        std::atomic<int> unused{-1};
        sound = integrityOk(db.h, -1, unused, &detail);
        return sound && isOurs(db.h, &detail);
    });
    return ok
           || told(why, sound ? QStringLiteral("不是本系统的数据库") : QStringLiteral("数据库文件已损坏"), logged + detail);
}

bool DatabaseBackup::compact(const QString &workFolder, const QString &stamp, const CloseDatabase &close,
                             const OpenDatabase &open, const Progress &progress, QString *why, bool *diskFull)
{
    if (diskFull)
        *diskFull = false;
    // A full disk is the whole story, wherever it stops the compaction.
    const auto full = [&](const QString &folder, const QString &logged) {
        if (diskFull)
            *diskFull = true;
        return told(why,
                    SqlErrorText::diskFull(folder, QStringLiteral("数据库整理没有进行，原数据库保持不变。请腾出磁盘空间后再整理。")),
                    QStringLiteral("compaction failed: the disk is full: ") + logged);
    };
    // The user reads the reason: it is said in his words, whatever SQLite
    // or the check said.
    sqlite3 *source = sharedHandle();
    const QString live = DbConnection::path();
    if (!source || live.isEmpty())
        return told(why, notOpen(), QStringLiteral("compaction failed: the database is not open"));
    // The swap closes the database for a moment: only a program holding
    // the folder keeps others out then.
    if (!FolderLock::take(QFileInfo(live).absolutePath()))
        return told(why, folderTaken(), QStringLiteral("compaction failed: another program holds the data folder"));
    const QString name = QFileInfo(live).fileName();
    const QDir work(workFolder);
    const QString fresh = work.filePath(QStringLiteral("bakNew") + stamp + name);
    const QString old = work.filePath(QStringLiteral("bakOld") + stamp + name);
    // Copies an earlier compaction left when it was cut short: the live
    // file is whole at every moment of one, so they are spare.
    for (const QString &left : work.entryList({QStringLiteral("bakNew*") + name, QStringLiteral("bakOld*") + name}, QDir::Files))
        removeWithSidecars(work.filePath(left));
    {
        Breathing breathing(source, progress);
        Statement st(source, "VACUUM INTO ?");
        // Through a file system that gathers the copy's pages into large
        // writes: page by page, a copy of a large database took as many
        // calls. The program's connection reads the name as a URI.
        const QByteArray path = QUrl::fromLocalFile(fresh).toEncoded() + "?vfs=" + WriteBatchingVfs::name();
        if (!st.s || sqlite3_bind_text(st.s, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT) != SQLITE_OK
            || sqlite3_step(st.s) != SQLITE_DONE) {
            const QString detail = QString::fromUtf8(sqlite3_errmsg(source));
            const bool noRoom = (sqlite3_extended_errcode(source) & 0xff) == SQLITE_FULL;
            removeWithSidecars(fresh);
            if (noRoom)
                return full(workFolder, detail + QStringLiteral(" | copy: ") + fresh);
            return told(why, QStringLiteral("无法写出整理后的数据库副本（请检查备份文件夹的空间和写入权限）"),
                        QStringLiteral("compaction failed: ") + detail + QStringLiteral(" | copy: ") + fresh);
        }
    }
    report(progress, 50);
    QString checked;
    if (!check(fresh, &checked, progress)) {
        // check() has logged why.
        removeWithSidecars(fresh);
        if (why)
            *why = QStringLiteral("整理后的数据库副本没有通过检查，原数据库保持不变");
        return false;
    }
    report(progress, 90);
    QString detail;
    bool oldAside = false;
    QString fullIn;
    const bool swapped = swapIn(live, fresh, old, close, open, &detail, &oldAside, &fullIn);
    if (!swapped && !fullIn.isEmpty() && !oldAside)
        return full(fullIn, detail);
    if (!swapped)
        return told(why,
                    oldAside ? QStringLiteral("整理后的数据库无法打开，原数据库保存为：") + QDir::toNativeSeparators(old)
                             : QStringLiteral("整理后的数据库无法换入，原数据库保持不变"),
                    QStringLiteral("compaction failed: ") + detail);
    removeWithSidecars(old);
    report(progress, 100);
    return true;
}

DatabaseBackup::Restore DatabaseBackup::restore(const QString &source, const QString &dataFolder, const QString &keepFolder,
                             const QString &stamp, const CloseDatabase &close, const OpenDatabase &open,
                             const Progress &progress, QString *keptAs, QString *why)
{
    // A failure: the user's reason, and what went wrong for the log.
    const auto failed = [why](Restore result, const QString &reason, const QString &detail) {
        told(why, reason, QStringLiteral("restore failed: ") + detail);
        return result;
    };
    const QString live = DbConnection::path();
    if (live.isEmpty())
        return failed(Restore::Failed, notOpen(), QStringLiteral("the database is not open"));
    // Reading the live file through another handle would drop the lock
    // the connection holds on it.
    if (sameFile(source, live))
        return failed(Restore::Refused, QStringLiteral("选择的文件就是正在使用的数据库"),
                      QStringLiteral("the chosen file is the live database"));
    // What is prepared beside the live file is this program's only while it
    // holds the folder: another program started meanwhile is refused before
    // it could take the pieces for those of an interrupted restore.
    if (!FolderLock::take(QFileInfo(live).absolutePath()))
        return failed(Restore::Failed, folderTaken(),
                      QStringLiteral("another program holds the data folder"));
    if (QFileInfo::exists(RestoreJournal::journalPath(live)))
        return failed(Restore::Failed, QStringLiteral("上次的恢复还没有完成，请重新启动程序"),
                      QStringLiteral("an earlier restore is not finished"));
    // Everything is prepared beside the live file first; the live state is
    // untouched until the journal is written.
    RestoreJournal::discardPrepared(live);
    const QString incoming = RestoreJournal::incomingPath(live);
    const QString staging = RestoreJournal::stagingFolder(live);
    QString detail;
    const auto undone = [&](Restore result, const QString &reason) {
        RestoreJournal::discardPrepared(live);
        return failed(result, reason, detail);
    };
    // A full disk is the whole story, wherever it stops the restore.
    const QString liveFolder = QFileInfo(live).absolutePath();
    const QString diskFull = SqlErrorText::diskFull(
        liveFolder, QStringLiteral("恢复备份没有进行，原数据库保持不变。请腾出磁盘空间后再恢复。"));
    RestoreJournal::Fault fault = RestoreJournal::Fault::Write;
    if (!RestoreJournal::copySynced(source, incoming, &detail, &fault)) {
        if (fault == RestoreJournal::Fault::Read)
            return undone(Restore::Refused, QStringLiteral("无法读取所选的文件"));
        return undone(Restore::Stopped,
                      fault == RestoreJournal::Fault::Full
                          ? diskFull
                          : QStringLiteral("无法在“") + QDir::toNativeSeparators(liveFolder)
                                + QStringLiteral("”写出所选备份的副本（没有写入权限或文件无法写入），恢复备份没有进行，原数据库保持不变"));
    }
    report(progress, 20);
    if (!check(incoming, why, progress)) {
        RestoreJournal::discardPrepared(live);
        return Restore::Refused;
    }
    report(progress, 60);
    QStringList lost;
    if (!stageFiles(incoming, staging, &lost, &detail, &fault))
        return fault == RestoreJournal::Fault::Full
                   ? undone(Restore::Stopped, diskFull)
                   : undone(Restore::Failed, QStringLiteral("无法取出备份中的附件文件（请检查数据文件夹的空间和写入权限）"));
    syncFolders(staging);
    if (!whileServing(progress, [&] { return shedFreePages(incoming, &detail, &fault); }))
        return fault == RestoreJournal::Fault::Full
                   ? undone(Restore::Stopped, diskFull)
                   : undone(Restore::Failed, QStringLiteral("无法写出准备好的数据库副本（请检查数据文件夹的空间和写入权限）"));
    report(progress, 70);
    const QStringList required = requiredTables(SchemaCatchUp::fileStamp(incoming));
    const Verdict found = whileServing(progress, [&] { return preparedMatches(incoming, source, required); });
    if (found.kind != Verdict::Sound) {
        detail = found.detail;
        return undone(found.kind == Verdict::Unusable ? Restore::Refused : Restore::Stopped, found.reason);
    }
    const FileIdentity prepared = FileIdentity::of(incoming);
    QDir().mkpath(keepFolder);
    const QString kept = unusedName(QDir(keepFolder).filePath(QStringLiteral("BeforeRestore") + stamp + QFileInfo(live).fileName()));
    close();
    if (!(FileIdentity::of(incoming) == prepared)) {
        detail = QStringLiteral("the prepared copy changed before it was put in place");
        const Restore r = undone(Restore::Failed, QStringLiteral("准备好的数据库副本在换入前被改动或删除，原数据库保持不变"));
        open();
        return r;
    }
    if (!RestoreJournal::commit(live, kept, kept + QStringLiteral("_files"), dataFolder, &detail, &fault)) {
        const Restore r = fault == RestoreJournal::Fault::Full
                              ? undone(Restore::Stopped, diskFull)
                              : undone(Restore::Failed, QStringLiteral("无法写入恢复记录，原数据库保持不变"));
        open();
        return r;
    }
    report(progress, 85);
    QString filesWhy;
    const bool finished = RestoreJournal::finish(live, &detail, &filesWhy);
    // Only the prepared copy itself, under the live name, is a restore.
    const bool inPlace = finished && FileIdentity::of(live).sameFile(prepared);
    const quint64 failuresBefore = DbFailures::count();
    if (!open()) {
        if (DbFailures::diskFullSince(failuresBefore))
            return failed(Restore::Stopped,
                          SqlErrorText::diskFull(liveFolder, inPlace ? QStringLiteral("备份已经恢复，但数据库无法打开。请腾出磁盘空间后再启动程序。")
                                                                     : QStringLiteral("数据库无法打开。请腾出磁盘空间后再启动程序。")),
                          QStringLiteral("the database does not open: the disk is full"));
        return failed(Restore::Failed, QStringLiteral("恢复后数据库无法打开"), finished ? QStringLiteral("the database does not open") : detail);
    }
    if (!finished)
        return failed(Restore::Failed, detail, detail);
    if (!inPlace)
        return failed(Restore::Failed, QStringLiteral("恢复的数据库没有换入，请重新检查数据"),
                      QStringLiteral("the restored database is not in place"));
    if (keptAs)
        *keptAs = kept;
    // The files the backup holds no data of stay as they were.
    QStringList notWritten = filesWhy.isEmpty() ? QStringList() : QStringList{filesWhy};
    for (const QString &rel : std::as_const(lost))
        notWritten << QDir::toNativeSeparators(QDir(dataFolder).filePath(rel));
    if (!lost.isEmpty())
        qCWarning(lcData).noquote() << "restore: the backup holds no data of" << lost.join(QLatin1Char(','));
    if (why)
        *why = notWritten.join(QLatin1Char('\n'));
    report(progress, 100);
    return Restore::Done;
}
