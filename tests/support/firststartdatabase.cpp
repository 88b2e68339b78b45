/*
 * Names a kept database file by a hash of its inputs and holds that file's lock for as long as the
 * object lives. A caller can therefore try copyTo, and if it returns false, make the database and
 * call keepOpenDatabase on the same object before another process gets in. The kept file appears
 * under its final name only once it is complete, so its existence is all that copyTo checks.
 */
#include "firststartdatabase.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <schemainstaller.h>
#include <sqlite3.h>

namespace {

QString folder()
{
    const QString shared = qEnvironmentVariable("QUENDA_FIRST_START_DIR");
    if (!shared.isEmpty()) {
        QDir().mkpath(shared);
        return shared;
    }
    // Static, so each call in this process gets the same folder.
    static const QTemporaryDir own;
    return own.path();
}

QString kind()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &name : SchemaInstaller::scriptNames()) {
        QFile script(QStringLiteral(":/schema/") + name);
        hash.addData(name.toUtf8());
        if (script.open(QIODevice::ReadOnly))
            hash.addData(script.readAll());
    }
    hash.addData(SchemaInstaller::instance().stepNames().join(QLatin1Char('\n')).toUtf8());
    hash.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(20));
}

} // namespace

FirstStartDatabase::FirstStartDatabase()
    : m_file(folder() + QLatin1Char('/') + kind() + QStringLiteral(".db"))
    , m_lock(std::make_unique<QLockFile>(m_file + QStringLiteral(".lock")))
{
    // However long a start takes on a busy machine, the lock is stale only
    // when the test program that took it has died.
    m_lock->setStaleLockTime(0);
    if (!m_lock->lock())
        qWarning("cannot lock the kept first-start database %s", qPrintable(m_file));
}

// Destroying the QLockFile releases the lock.
FirstStartDatabase::~FirstStartDatabase() = default;

bool FirstStartDatabase::wouldBeMade(const QString &path)
{
    if (!QFileInfo(path).dir().exists())
        return false;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return false;
    }
    return true;
}

bool FirstStartDatabase::copyTo(const QString &path) const
{
    if (!QFileInfo::exists(m_file))
        return false;
    if (QFile::copy(m_file, path))
        return true;
    QFile::remove(path);
    return false;
}

bool FirstStartDatabase::keepOpenDatabase() const
{
    // The false keeps this call from opening a closed connection.
    const QVariant handle = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    // The variant stores the sqlite3 pointer itself, so constData() points to that pointer and
    // needs one more dereference.
    sqlite3 *source = *static_cast<sqlite3 *const *>(handle.constData());
    // Copied through the program's own connection: opening the file by any
    // other handle would drop the lock the program holds on it.
    const QString part = m_file + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *dest = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(part).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr)
              == SQLITE_OK;
    if (ok) {
        // A step of -1 copies all remaining pages at once. Finish must run even after a failed
        // step, to free the backup, so it stands before "&& ok".
        sqlite3_backup *copy = sqlite3_backup_init(dest, "main", source, "main");
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        if (copy)
            ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
    }
    // Closed even when opening failed, since SQLite usually hands out a handle then too.
    ok = sqlite3_close(dest) == SQLITE_OK && ok;
    // QFile::rename does not overwrite, so keeping a second time returns false and leaves the
    // first file.
    ok = ok && QFile::rename(part, m_file);
    if (!ok) {
        QFile::remove(part);
        qWarning("cannot keep the first-start database as %s", qPrintable(m_file));
    }
    return ok;
}
