#include "statementcache.h"

#include "datalog.h"

#include <QSqlDriver>
#include <sqlite3.h>
#include <unordered_map>

namespace {

struct Kept
{
    QSqlQuery query;
    quint64 used = 0;
};

struct State
{
    sqlite3 *db = nullptr;        // the connection the kept statements belong to
    qint64 version = -1;          // its schema's version when they were checked
    sqlite3_stmt *pragma = nullptr;
    std::unordered_map<QString, Kept> kept;   // by keyOf()
    quint64 tick = 0;
};

// Never destroyed: at the process's end the driver may be gone before any
// static of ours, and a statement must not be finalized after it.
State &state()
{
    static State *s = new State;
    return *s;
}

QString keyOf(const QString &sql, bool forwardOnly)
{
    return (forwardOnly ? QLatin1Char('f') : QLatin1Char('s')) + sql;
}

sqlite3 *handleOf(const QSqlDriver *driver)
{
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant h = driver->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// Whether the kept statements still belong to db and its schema; when
// not, they are dropped and the cache starts over for db as it is now.
// False too inside a transaction, where nothing is kept.
bool stillCurrent(sqlite3 *db)
{
    if (!db || !sqlite3_get_autocommit(db))
        return false;
    State &s = state();
    if (s.db != db)
        StatementCache::clear();
    const std::optional<qint64> version = StatementCache::schemaVersion(db);
    if (!version)
        return false;
    if (s.version == *version)
        return true;
    s.kept.clear();
    s.version = *version;
    return false;
}

} // namespace

std::optional<qint64> StatementCache::schemaVersion(sqlite3 *db)
{
    State &s = state();
    if (s.db != db) {
        clear();
        s.db = db;
    }
    if (!s.pragma && sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &s.pragma, nullptr)
                         != SQLITE_OK) {
        qCWarning(lcData).noquote() << "cannot read the schema's version:" << sqlite3_errmsg(db);
        sqlite3_finalize(s.pragma);
        s.pragma = nullptr;
        return std::nullopt;
    }
    const int rc = sqlite3_step(s.pragma);
    std::optional<qint64> version;
    if (rc == SQLITE_ROW)
        version = sqlite3_column_int64(s.pragma, 0);
    else
        qCWarning(lcData).noquote() << "cannot read the schema's version:" << sqlite3_errmsg(db);
    sqlite3_reset(s.pragma);
    return version;
}

std::optional<QSqlQuery> StatementCache::take(const QString &sql, bool forwardOnly, const QSqlDriver *driver)
{
    if (!stillCurrent(handleOf(driver)))
        return std::nullopt;
    State &s = state();
    const auto at = s.kept.find(keyOf(sql, forwardOnly));
    if (at == s.kept.end())
        return std::nullopt;
    QSqlQuery query = std::move(at->second.query);
    s.kept.erase(at);
    return query;
}

void StatementCache::give(const QString &sql, QSqlQuery &&query)
{
    State &s = state();
    const bool current = stillCurrent(handleOf(query.driver()));
    const QString key = keyOf(sql, query.isForwardOnly());
    if (!current || s.kept.count(key) > 0)
        return;
    if (s.kept.size() >= Most) {
        auto oldest = s.kept.begin();
        for (auto it = s.kept.begin(); it != s.kept.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        s.kept.erase(oldest);
    }
    query.finish();
    s.kept.emplace(key, Kept{std::move(query), ++s.tick});
}

void StatementCache::clear()
{
    State &s = state();
    s.kept.clear();
    sqlite3_finalize(s.pragma);
    s.pragma = nullptr;
    s.db = nullptr;
    s.version = -1;
}

int StatementCache::size()
{
    return int(state().kept.size());
}
