/*
 * Builds a new database in memory, copies it out as bytes and puts those bytes on disk in one
 * rename. make runs the steps in order: clear old working files, install and upgrade the schema,
 * take the image, close the connection, write the file. Each failure ends in false with a reason
 * in why.
 */
#include "newdatabasefile.h"

#include "schemainstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <datalog.h>
#include <dbconnection.h>
#include <restorejournal.h>
#include <sqlite3.h>
#include <unistd.h>
#include <wholewrite.h>

namespace {

// Writing and cleaning up share this prefix: for "data.db" the writer adds its process id, as in
// "data.db.making1234", and unfinished searches for "data.db.making*".
QString workingPrefix(const QString &path)
{
    return QFileInfo(path).fileName() + QStringLiteral(".making");
}

// The open database as the bytes of a database file (empty on failure).
QByteArray image()
{
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    // The cast below is valid only if the variant really holds an sqlite3 pointer, so the type
    // name is checked first.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return {};
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(*static_cast<sqlite3 *const *>(handle.constData()), "main", &size, 0);
    if (!bytes)
        return {};
    // The bytes are copied because SQLite allocated the buffer and it has to go back through
    // sqlite3_free.
    const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return out;
}

// Writes bytes under the working name and renames it to path, unless
// another program made path meanwhile.
bool putInPlace(const QString &path, const QByteArray &bytes, QString *why)
{
    const QFileInfo info(path);
    const QString work = info.dir().filePath(workingPrefix(path) + QString::number(QCoreApplication::applicationPid()));
    QFile out(work);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && WholeWrite::write(out, bytes) && WholeWrite::flush(out)
              && ::fsync(out.handle()) == 0;
    // Read before close(), which resets the error text.
    const QString error = out.errorString();
    out.close();
    if (!ok) {
        *why = work + QStringLiteral(": ") + error;
        QFile::remove(work);
        return false;
    }
    // QFile never renames over an existing file: a program started at the
    // same moment keeps the database it made.
    if (!QFile::rename(work, path)) {
        *why = QStringLiteral("cannot name the new database ") + path;
        QFile::remove(work);
        return false;
    }
    RestoreJournal::syncFolder(info.absolutePath());
    return true;
}

} // namespace

QStringList NewDatabaseFile::unfinished(const QString &path)
{
    const QDir dir = QFileInfo(path).dir();
    QStringList found;
    for (const QString &name : dir.entryList({workingPrefix(path) + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        found << dir.filePath(name);
    return found;
}

bool NewDatabaseFile::make(const QString &path, QString *why)
{
    for (const QString &left : unfinished(path)) {
        if (QFile::remove(left))
            qCInfo(lcData).noquote() << "removed" << left << "left by a first start that did not finish";
    }
    if (!DbConnection::open(QStringLiteral(":memory:"), true, why))
        return false;
    bool ok = SchemaInstaller::instance().install(why) && SchemaInstaller::instance().upgrade(why);
    // The image must be taken before the connection closes, because an in-memory database
    // disappears with it.
    const QByteArray bytes = ok ? image() : QByteArray();
    DbConnection::close();
    // This message is set only when the schema steps succeeded, so their own reason is not
    // overwritten.
    if (ok && bytes.isEmpty()) {
        *why = QStringLiteral("the new database cannot be read from memory");
        ok = false;
    }
    return ok && putInPlace(path, bytes, why);
}
