#include "dbconnection.h"

#include "datalog.h"
#include "dbfailures.h"
#include "idlecheckpoint.h"
#include "moneysum.h"
#include "sqlquery.h"
#include "statementcache.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include <array>
#include <charconv>
#include <initializer_list>
#include <map>
#include <memory>

namespace {

QString g_path;
// Connections opened so far: part of the change stamp.
quint64 g_opened = 0;
std::map<QString, std::unique_ptr<DbConnection::TextListFunction>> g_functions;

bool run(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    DbFailures::note(q.lastError().nativeErrorCode().toInt());
    if (error)
        *error = q.lastError().text();
    return false;
}

void callTextFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *fn = static_cast<DbConnection::TextListFunction *>(sqlite3_user_data(ctx));
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        args << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])));
    }
    const QByteArray out = (*fn)(args).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

bool DbConnection::open(const QString &path, bool exclusive, QString *error)
{
    close();
    // Without the process-wide count of SQLite's memory, connections on
    // several threads (a text index filled in pieces) allocate without
    // waiting for one another. Only possible before SQLite starts.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(path);
        // Never wait for a lock another program holds: report it at once.
        // A file the connection writes beside its own (a compacted copy)
        // may be named by a URI, which chooses the file system that writes
        // it; the database's own path, a plain absolute one, is read as
        // before.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_URI"));
        bool ok = db.open();
        if (!ok && error)
            *error = db.lastError().text();
        // The locking mode must hold from the first access of a WAL file, or
        // the shared-memory index is used and other programs may read along.
        // It touches no file.
        if (ok && exclusive)
            ok = run(db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), error);
        // Reading the header next: a file that is not a database fails here,
        // before anything could be written to it.
        if (ok)
            ok = run(db, QStringLiteral("PRAGMA schema_version"), error);
        if (ok)
            ok = run(db, QStringLiteral("PRAGMA journal_mode=WAL"), error);
        if (ok)
            ok = run(db, QStringLiteral("PRAGMA foreign_keys=OFF"), error);
        // A bill of a few hundred lines touches some thousand pages of its
        // tables' indexes; with SQLite's 2 MB page cache a save spilled them
        // to the log in the middle of the transaction and read them again
        // at the next save. 32 MB keeps them, and is only taken as used.
        if (ok)
            ok = run(db, QStringLiteral("PRAGMA cache_size=-32768"), error);
        if (ok && exclusive) {
            // A write transaction takes the exclusive lock, which the locking
            // mode then keeps until the connection closes.
            ok = run(db, QStringLiteral("BEGIN EXCLUSIVE"), error)
                 && run(db, QStringLiteral("COMMIT"), error);
        }
        if (!ok) {
            db.close();
        }
        if (ok) {
            g_path = path;
            ++g_opened;
            const QVariant handle = db.driver()->handle();
            if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
                sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
                IdleCheckpoint::install(h);
                if (!MoneySum::install(h))
                    qCWarning(lcData).noquote() << "the money sum could not be registered:" << sqlite3_errmsg(h);
            }
            return true;
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return false;
}

namespace {
// Numbers joined by colons, written in one go: a search asks for the
// stamps dozens of times, and a number made a text and appended at a time
// costs an allocation each.
QString stampText(std::initializer_list<qint64> numbers)
{
    std::array<char, 64> text{};
    char *at = text.data();
    char *const end = text.data() + text.size();
    for (const qint64 n : numbers) {
        if (at != text.data())
            *at++ = ':';
        at = std::to_chars(at, end, n).ptr;
    }
    return QString::fromLatin1(text.data(), at - text.data());
}
} // namespace

QString DbConnection::changeStamp()
{
    sqlite3 *db = handle();
    if (!db)
        return {};
    // Rows this connection changed, and the file's version as other
    // connections leave it; the count of opened connections first, since
    // a connection opened again (on a restored file) counts from zero.
    unsigned int version = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return {};
    return stampText({qint64(g_opened), sqlite3_total_changes64(db), qint64(version)});
}

QString DbConnection::schemaStamp()
{
    sqlite3 *db = handle();
    if (!db || !sqlite3_get_autocommit(db))
        return {};
    const std::optional<qint64> version = StatementCache::schemaVersion(db);
    if (!version)
        return {};
    return stampText({qint64(g_opened), *version});
}

namespace {
QList<std::function<void()>> &closing()
{
    static QList<std::function<void()>> work;
    return work;
}
} // namespace

void DbConnection::beforeClose(std::function<void()> work)
{
    closing().append(std::move(work));
}

void DbConnection::close()
{
    if (!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        return;
    IdleCheckpoint::remove();
    // No statement may outlive its connection.
    StatementCache::clear();
    for (const std::function<void()> &work : std::as_const(closing()))
        work();
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    g_path.clear();
}

bool DbConnection::isOpen()
{
    // One look in Qt's list of connections: a name it does not hold gives
    // an invalid connection, which is not open. Searches ask this dozens of
    // times a turn.
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).isOpen();
}

QString DbConnection::path()
{
    return g_path;
}

sqlite3 *DbConnection::handle()
{
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isOpen())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

bool DbConnection::registerTextFunction(const QString &name, TextFunction fn)
{
    return registerTextFunction(name, 1, [fn = std::move(fn)](const QStringList &args) { return fn(args.first()); });
}

bool DbConnection::registerTextFunction(const QString &name, int argumentCount, TextListFunction fn)
{
    if (!isOpen() || argumentCount < 1)
        return false;
    QSqlDatabase db = QSqlDatabase::database();
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto *h = *static_cast<sqlite3 *const *>(handle.data());
    // One slot per name and argument count, as SQLite keeps each
    // registration; the one replaced is freed only once SQLite let it go.
    auto next = std::make_unique<TextListFunction>(std::move(fn));
    if (sqlite3_create_function_v2(h, name.toUtf8().constData(), argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   next.get(), callTextFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    g_functions[name + QLatin1Char('/') + QString::number(argumentCount)] = std::move(next);
    return true;
}

bool DbConnection::refuseWrites(bool refuse)
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    // Without a connection nothing can be written anyway.
    if (!db.isOpen())
        return true;
    const QString sql = refuse ? QStringLiteral("PRAGMA query_only=ON") : QStringLiteral("PRAGMA query_only=OFF");
    QString why;
    if (run(db, sql, &why))
        return true;
    qCWarning(lcData).noquote() << "statement failed:" << why << "| SQL:" << sql;
    return false;
}

QString DbConnection::caseInsensitiveLike(const QString &column, const QString &placeholder)
{
    return column + QStringLiteral(" LIKE ") + placeholder + QStringLiteral(" ESCAPE '\\'");
}

QString DbConnection::caseInsensitiveEquals(const QString &column, const QString &placeholder)
{
    return column + QStringLiteral("=") + placeholder + QStringLiteral(" COLLATE NOCASE");
}

DbConnection::BulkWriteCache::BulkWriteCache(int megabytes)
{
    QSqlQuery q(QSqlDatabase::database());
    if (q.exec(QStringLiteral("PRAGMA cache_size")) && q.next())
        m_previous = q.value(0).toString();
    q.finish();
    q.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(qint64(megabytes) * 1024));
}

DbConnection::BulkWriteCache::~BulkWriteCache()
{
    bool isNumber = false;
    m_previous.toLongLong(&isNumber);
    if (isNumber) {
        QSqlQuery q(QSqlDatabase::database());
        q.exec(QStringLiteral("PRAGMA cache_size=") + m_previous);
    }
}
