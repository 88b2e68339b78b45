/*
 * Collects row keys by running one aggregate statement whose step function writes into a sink as
 * SQLite meets each row. scan and ladderSlice each prepare a sink and hand it to gather, which
 * publishes it in s_sink only while the statement is stepped, so one scan runs at a time. Other
 * databases read the keys row by row, which serves scan alone.
 */
#include "listkeyscanner.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <QVariantMap>
#include <dbconnection.h>
#include <sqlite3.h>
#include <sqlquery.h>

// Where the aggregate puts the keys of the scan that runs (scans do not
// nest): every step-th key it is handed, and whether they came in
// ascending order.
struct ListKeySink
{
    QList<int> *keys = nullptr;
    int step = 1;
    qint64 seen = 0;
    bool ascending = true;
    int last = 0;
};

namespace {
const char *const kGather = "qv_list_keys";
ListKeySink *s_sink = nullptr;

void gatherStep(sqlite3_context *, int, sqlite3_value **argv)
{
    if (!s_sink)
        return;
    const int key = sqlite3_value_int(argv[0]);
    // Strict, so an equal key clears the flag too, and no later key sets it again.
    if (s_sink->seen > 0 && key <= s_sink->last)
        s_sink->ascending = false;
    s_sink->last = key;
    // Places count from 0 and run on over slices: with step 3 and 4 rows already seen, the slice's
    // third row has place 6 and is the next one kept.
    if (s_sink->seen++ % s_sink->step == 0)
        s_sink->keys->append(key);
}

void gatherFinal(sqlite3_context *ctx)
{
    sqlite3_result_int64(ctx, s_sink ? s_sink->seen : 0);
}

// Registered once per connection; registering again would expire every
// prepared statement of the connection.
bool ensureGather(sqlite3 *db)
{
    // Preparing a call fails while the function is unknown, so this tells whether it is registered
    // without running it.
    sqlite3_stmt *probe = nullptr;
    const QByteArray sql = QByteArrayLiteral("SELECT ") + kGather + "(1)";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &probe, nullptr) == SQLITE_OK) {
        sqlite3_finalize(probe);
        return true;
    }
    sqlite3_finalize(probe);
    return sqlite3_create_function_v2(db, kGather, 1, SQLITE_UTF8, nullptr, nullptr, gatherStep, gatherFinal, nullptr)
           == SQLITE_OK;
}

bool bindAll(sqlite3_stmt *st, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const int i = sqlite3_bind_parameter_index(st, (QLatin1Char(':') + it.key()).toUtf8().constData());
        // 0 means the statement has no parameter of that name; the value is then skipped, not an
        // error.
        if (i == 0)
            continue;
        const QVariant &v = it.value();
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(st, i);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            rc = sqlite3_bind_int64(st, i, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            rc = sqlite3_bind_double(st, i, v.toDouble());
        else {
            // This buffer ends with the block, so SQLITE_TRANSIENT makes SQLite take its own copy.
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// Collects every key and knows nothing of a sink's step or order flag, which is why ladderSlice
// turns other databases away first.
bool scanOther(const BuiltQuery &q, QList<int> &keys)
{
    SqlQuery x(q.sql);
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        x.bind(it.key(), it.value());
    if (!x.open())
        return false;
    while (x.next())
        keys << x.value(0).toInt();
    return true;
}
} // namespace

bool ListKeyScanner::registerFunction()
{
    sqlite3 *db = DbConnection::handle();
    return db && ensureGather(db);
}

bool ListKeyScanner::scan(const ListQueryBuilder &builder, QList<int> &keys)
{
    ListKeySink sink;
    sink.keys = &keys;
    return gather(builder, sink);
}

// The sink starts from what earlier slices left in part, and the totals go back only on success.
// After a failed gather, part.keys may already hold keys of the broken slice, so the caller must
// drop the whole part. A step below 1 is refused because gatherStep divides by it.
bool ListKeyScanner::ladderSlice(const ListQueryBuilder &builder, int step, PartLadder &part)
{
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || step < 1)
        return false;
    ListKeySink sink;
    sink.keys = &part.keys;
    sink.step = step;
    sink.seen = part.rows;
    sink.last = part.last;
    sink.ascending = part.ascending;
    if (!gather(builder, sink, false))
        return false;
    part.rows = sink.seen;
    part.last = sink.last;
    part.ascending = sink.ascending;
    return true;
}

bool ListKeyScanner::gather(const ListQueryBuilder &builder, ListKeySink &sink, bool fresh)
{
    QList<int> &keys = *sink.keys;
    if (fresh)
        keys.clear();
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        const BuiltQuery q = builder.keyStatement();
        return q.ok() && scanOther(q, keys);
    }
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.data());
    const BuiltQuery q = builder.keyAggregate(QLatin1String(kGather));
    if (!q.ok() || !ensureGather(db))
        return false;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = bindAll(st, q.params);
    s_sink = &sink;
    int rc = SQLITE_DONE;
    // The keys arrive as a side effect of stepping, so the result row, the aggregate's count, goes
    // unread.
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    // Cleared at once: the sink lives in the caller, and a later call of the function must not
    // write to it.
    s_sink = nullptr;
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok && fresh)
        keys.clear();
    return ok;
}
