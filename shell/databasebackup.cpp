#include "databasebackup.h"

#include <attachmentstore.h>
#include <dbconnection.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QVariant>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Pages copied per step of the online backup: small enough that the
// window gets its turn several times a second.
constexpr int kPagesPerStep = 4096;
// Virtual-machine steps between two turns of a long statement.
constexpr int kOpsPerTurn = 200000;

// A connection of our own to a file other than the live one.
class OwnDb
{
public:
    ~OwnDb() { close(); }
    bool open(const QString &path, QString *why)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    void fail(QString *why) const
    {
        if (why)
            *why = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
    }
    sqlite3 *h = nullptr;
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

// Whether file lies on the disk of the live database. Reading a mapped file
// is about twice as fast as reading it page by page, but a read error in a
// mapped file (a removed stick, a network drive gone) ends the program
// instead of failing the check, so only files on that disk are mapped.
bool onLiveDisk(const QString &file)
{
    const QString live = DbConnection::path();
    if (live.isEmpty())
        return false;
    const QStorageInfo a(QFileInfo(file).absolutePath()), b(QFileInfo(live).absolutePath());
    return a.isValid() && b.isValid() && a.device() == b.device();
}

// PRAGMA integrity_check of the database file on db. Most of its time goes
// to looking up every row's entry in each index of its table.
bool integrityOk(sqlite3 *db, const QString &file, const DatabaseBackup::Progress &progress, QString *why)
{
    if (onLiveDisk(file)) {
        const QByteArray map = "PRAGMA mmap_size=" + QByteArray::number(QFileInfo(file).size() + (1 << 20));
        sqlite3_exec(db, map.constData(), nullptr, nullptr, nullptr); // only a speed-up when refused
    }
    Breathing breathing(db, progress);
    Statement st(db, "PRAGMA integrity_check");
    if (!st.s || sqlite3_step(st.s) != SQLITE_ROW) {
        if (why)
            *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const QString first = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 0)));
    if (first == QLatin1String("ok"))
        return true;
    if (why)
        *why = first;
    return false;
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

// Moves a database file and the write-ahead log a clean close should have
// removed; a log left beside another file would be applied to it.
bool moveDatabase(const QString &from, const QString &to)
{
    if (!renameFile(from, to))
        return false;
    const QString wal = from + QStringLiteral("-wal");
    if (QFileInfo::exists(wal) && !renameFile(wal, to + QStringLiteral("-wal"))) {
        renameFile(to, from);
        return false;
    }
    return true;
}

// Puts replacement in the place of live, which moves to kept. The
// connection is closed only for the swap; afterwards it is open on the new
// file, or, when anything failed, on the old one under its own name.
bool swapIn(const QString &live, const QString &replacement, const QString &kept,
            const DatabaseBackup::CloseDatabase &close, const DatabaseBackup::OpenDatabase &open)
{
    close();
    bool ok = moveDatabase(live, kept);
    if (ok && !renameFile(replacement, live)) {
        moveDatabase(kept, live);
        ok = false;
    }
    if (ok && open())
        return true;
    if (ok) {
        // The new file does not open: the old one comes back.
        close();
        removeWithSidecars(live);
        moveDatabase(kept, live);
    }
    removeWithSidecars(replacement);
    open();
    return false;
}

bool addFiles(OwnDb &dest, const QString &dataFolder, const DatabaseBackup::Progress &progress, QString *why)
{
    const QString table = DatabaseBackup::filesTable();
    if (!dest.exec("BEGIN", why))
        return false;
    const QByteArray create = "DROP TABLE IF EXISTS " + table.toLatin1() + ";CREATE TABLE " + table.toLatin1()
                              + " (sPath TEXT PRIMARY KEY, bData BLOB)";
    bool ok = dest.exec(create.constData(), why);
    const QByteArray insert = "INSERT INTO " + table.toLatin1() + " (sPath,bData) VALUES (?,?)";
    Statement st(dest.h, insert.constData());
    const QDir root(dataFolder);
    for (const QString &folder : DatabaseBackup::fileFolders()) {
        QDirIterator it(root.filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (ok && it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                if (why)
                    *why = path + QStringLiteral(": ") + f.errorString();
                ok = false;
                break;
            }
            const QByteArray rel = root.relativeFilePath(path).toUtf8();
            const QByteArray data = f.readAll();
            sqlite3_reset(st.s);
            sqlite3_bind_text(st.s, 1, rel.constData(), int(rel.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob64(st.s, 2, data.constData(), sqlite3_uint64(data.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st.s) != SQLITE_DONE) {
                dest.fail(why);
                ok = false;
            }
            report(progress, -1);
        }
    }
    return dest.exec(ok ? "COMMIT" : "ROLLBACK", ok ? why : nullptr) && ok;
}

// Writes back the files the restored database carries and drops their
// table. A file that differs from the stored one is kept in keptFolder.
bool writeBackFiles(const QString &dataFolder, const QString &keptFolder, QString *why)
{
    QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery has(db);
    has.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?"));
    has.addBindValue(DatabaseBackup::filesTable());
    if (!has.exec() || !has.next())
        return false;
    const bool carried = has.value(0).toInt() > 0;
    has.finish();
    if (!carried)
        return true;
    const QDir root(dataFolder);
    QSqlQuery paths(db);
    if (!paths.exec(QStringLiteral("SELECT sPath FROM %1 ORDER BY sPath").arg(DatabaseBackup::filesTable())))
        return false;
    QSqlQuery one(db);
    one.prepare(QStringLiteral("SELECT bData FROM %1 WHERE sPath=?").arg(DatabaseBackup::filesTable()));
    bool ok = true;
    while (paths.next()) {
        const QString rel = paths.value(0).toString();
        // Only names inside the data folder's file folders are written.
        const QString clean = QDir::cleanPath(rel);
        if (clean.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(clean))
            continue;
        one.addBindValue(rel);
        if (!one.exec() || !one.next()) {
            ok = false;
            continue;
        }
        const QByteArray data = one.value(0).toByteArray();
        const QString target = root.filePath(clean);
        QFile current(target);
        if (current.exists()) {
            if (current.open(QIODevice::ReadOnly) && current.readAll() == data)
                continue;
            current.close();
            const QString kept = QDir(keptFolder).filePath(clean);
            QDir().mkpath(QFileInfo(kept).absolutePath());
            if (!QFile::copy(target, kept)) {
                ok = false;
                continue;
            }
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            if (why)
                *why = target + QStringLiteral(": ") + out.errorString();
            ok = false;
        }
    }
    paths.finish();
    one.finish();
    if (ok) {
        QSqlQuery drop(db);
        ok = drop.exec(QStringLiteral("DROP TABLE %1").arg(DatabaseBackup::filesTable()));
    }
    return ok;
}

} // namespace

QStringList DatabaseBackup::fileFolders()
{
    return {QLatin1String(AttachmentStore::StoreFolder), QLatin1String(AttachmentStore::ClientFolder)};
}

bool DatabaseBackup::sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a.trimmed()), fb(b.trimmed());
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool DatabaseBackup::backup(const QString &target, const QString &dataFolder, const Progress &progress,
                            QString *why)
{
    sqlite3 *source = sharedHandle();
    if (!source) {
        if (why)
            *why = QStringLiteral("the database is not open");
        return false;
    }
    if (sameFile(target, DbConnection::path())) {
        if (why)
            *why = QStringLiteral("the target is the live database");
        return false;
    }
    const QString part = target + partialSuffix();
    removeWithSidecars(part);
    bool ok = false;
    {
        OwnDb dest;
        if (dest.open(part, why)) {
            sqlite3_backup *b = sqlite3_backup_init(dest.h, "main", source, "main");
            int rc = b ? SQLITE_OK : SQLITE_ERROR;
            while (b && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)) {
                rc = sqlite3_backup_step(b, kPagesPerStep);
                const int total = sqlite3_backup_pagecount(b);
                const int left = sqlite3_backup_remaining(b);
                if (total > 0)
                    report(progress, int(70LL * (total - left) / total));
            }
            if (b)
                sqlite3_backup_finish(b);
            ok = rc == SQLITE_DONE;
            if (!ok)
                dest.fail(why);
            // A plain single file: the copy needs no log beside it.
            ok = ok && dest.exec("PRAGMA journal_mode=DELETE", why);
            ok = ok && addFiles(dest, dataFolder, progress, why);
            report(progress, 80);
            ok = ok && integrityOk(dest.h, part, progress, why);
            ok = dest.close() && ok;
        }
    }
    report(progress, 100);
    if (ok && !renameFile(part, target)) {
        if (why)
            *why = QStringLiteral("cannot name the copy ") + target;
        ok = false;
    }
    if (!ok)
        removeWithSidecars(part);
    return ok;
}

bool DatabaseBackup::check(const QString &file, QString *why, const Progress &progress)
{
    if (!QFileInfo(file).isFile()) {
        if (why)
            *why = QStringLiteral("no such file");
        return false;
    }
    OwnDb db;
    // Read only: checking a file never changes it.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db.h, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        db.fail(why);
        return false;
    }
    return integrityOk(db.h, file, progress, why) && isOurs(db.h, why);
}

bool DatabaseBackup::compact(const QString &workFolder, const QString &stamp, const CloseDatabase &close,
                             const OpenDatabase &open, const Progress &progress, QString *why)
{
    sqlite3 *source = sharedHandle();
    const QString live = DbConnection::path();
    if (!source || live.isEmpty()) {
        if (why)
            *why = QStringLiteral("the database is not open");
        return false;
    }
    const QString name = QFileInfo(live).fileName();
    const QDir work(workFolder);
    const QString fresh = work.filePath(QStringLiteral("bakNew") + stamp + name);
    const QString old = work.filePath(QStringLiteral("bakOld") + stamp + name);
    removeWithSidecars(fresh);
    removeWithSidecars(old);
    {
        Breathing breathing(source, progress);
        Statement st(source, "VACUUM INTO ?");
        const QByteArray path = QFile::encodeName(fresh);
        if (st.s)
            sqlite3_bind_text(st.s, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        if (!st.s || sqlite3_step(st.s) != SQLITE_DONE) {
            if (why)
                *why = QString::fromUtf8(sqlite3_errmsg(source));
            removeWithSidecars(fresh);
            return false;
        }
    }
    report(progress, 50);
    if (!check(fresh, why, progress)) {
        removeWithSidecars(fresh);
        return false;
    }
    report(progress, 90);
    if (!swapIn(live, fresh, old, close, open)) {
        if (why && why->isEmpty())
            *why = QStringLiteral("cannot swap the compacted copy in");
        return false;
    }
    removeWithSidecars(old);
    report(progress, 100);
    return true;
}

DatabaseBackup::Restore DatabaseBackup::restore(const QString &source, const QString &dataFolder, const QString &keepFolder,
                             const QString &stamp, const CloseDatabase &close, const OpenDatabase &open,
                             const Progress &progress, QString *keptAs, QString *why)
{
    const QString live = DbConnection::path();
    if (live.isEmpty()) {
        if (why)
            *why = QStringLiteral("the database is not open");
        return Restore::Failed;
    }
    // Reading the live file through another handle would drop the lock
    // the connection holds on it.
    if (sameFile(source, live)) {
        if (why)
            *why = QStringLiteral("the chosen file is the live database");
        return Restore::Refused;
    }
    const QString name = QFileInfo(live).fileName();
    const QString incoming = live + QStringLiteral(".restore");
    removeWithSidecars(incoming);
    if (!QFile::copy(source, incoming)) {
        if (why)
            *why = QStringLiteral("cannot copy ") + source;
        return Restore::Refused;
    }
    report(progress, 20);
    if (!check(incoming, why, progress)) {
        removeWithSidecars(incoming);
        return Restore::Refused;
    }
    report(progress, 70);
    QDir().mkpath(keepFolder);
    const QString kept = QDir(keepFolder).filePath(QStringLiteral("BeforeRestore") + stamp + name);
    if (!swapIn(live, incoming, kept, close, open)) {
        if (why && why->isEmpty())
            *why = QStringLiteral("cannot put the restored file in place");
        return Restore::Failed;
    }
    if (keptAs)
        *keptAs = kept;
    report(progress, 85);
    QString filesWhy;
    if (!writeBackFiles(dataFolder, kept + QStringLiteral("_files"), &filesWhy) && why)
        *why = filesWhy.isEmpty() ? QStringLiteral("some attached files were not written back") : filesWhy;
    report(progress, 100);
    return Restore::Done;
}
