#pragma once
// The statements of the program's connection, seen from SQLite itself.
// With QUENDA_BENCH_TRACE set, prints every statement that takes longer
// than that many milliseconds (with its time), so a benchmark figure can be
// traced to the statements behind it. A Capture records the statements
// run meanwhile, with their values, for the bare side to run again.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace BenchSqlTrace {

// One statement as the program ran it: its text as prepared, the same
// with the values bound in, for an insert the rowid it made, and the rows
// it gave back. A statement the program left before its end (a slice cut
// at its turn's budget) is cut: run again, it gives back those rows and
// is left there too.
struct Statement
{
    QByteArray sql;
    QByteArray expanded;
    sqlite3_int64 insertedRowid = 0;
    qint64 rows = 0;
    bool cut = false;
};

// Where the time of a piece of work went inside SQLite. Only the
// statements the program ran itself count: those SQLite runs inside them
// (a text index reads its own tables by statements) are part of their
// time, and a replay of the program's statements runs them too.
struct Tally
{
    int statements = 0;
    int reads = 0;             // of them, those that read (isRead)
    double statementsMs = 0;   // stepping them, commits included
    double commitMs = 0;       // the commits alone (the log written and synced)
};

struct State
{
    double limitMs = -1;
    bool capturing = false;
    QList<Statement> captured;
    // Where each running statement of the program stands in captured.
    QHash<sqlite3_stmt *, qsizetype> capturedAt;
    // The statements captured when the work first showed something
    // (markFirst), those still open then cut where they stood.
    std::optional<QList<Statement>> firstPart;
    bool tallying = false;
    Tally tally;
    // The statements now running inside another (SQLite's own).
    QSet<sqlite3_stmt *> nested;
};

inline State &state()
{
    static State s;
    return s;
}

// The program's connection (the default one), or null.
inline sqlite3 *programConnection()
{
    const QVariant v = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).driver()->handle();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.data()) : nullptr;
}

inline bool isInsert(const char *sql)
{
    while (*sql == ' ' || *sql == '\n' || *sql == '\t')
        ++sql;
    return qstrnicmp(sql, "INSERT", 6) == 0 || qstrnicmp(sql, "REPLACE", 7) == 0;
}

// Whether the statement reads (a query, or a plan asked for), rather than
// writes or ends a transaction.
inline bool isRead(const char *sql)
{
    while (*sql == ' ' || *sql == '\n' || *sql == '\t' || *sql == '(')
        ++sql;
    return qstrnicmp(sql, "SELECT", 6) == 0 || qstrnicmp(sql, "WITH", 4) == 0 || qstrnicmp(sql, "EXPLAIN", 7) == 0;
}

inline Statement capturedOf(sqlite3_stmt *stmt)
{
    char *expanded = sqlite3_expanded_sql(stmt);
    Statement st{QByteArray(sqlite3_sql(stmt)), QByteArray(expanded ? expanded : sqlite3_sql(stmt))};
    sqlite3_free(expanded);
    return st;
}

inline int traced(unsigned type, void *, void *p, void *x)
{
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    State &s = state();
    if (type == SQLITE_TRACE_STMT) {
        // A statement run inside another comes as a comment: a trigger's, or
        // one a text index runs on its own tables. The statement that ran
        // it runs it again when replayed.
        const bool inside = std::strncmp(static_cast<const char *>(x), "--", 2) == 0;
        if (inside)
            s.nested.insert(stmt);
        else
            s.nested.remove(stmt);
        if (s.capturing && !inside) {
            s.capturedAt.insert(stmt, s.captured.size());
            s.captured << capturedOf(stmt);
        }
        return 0;
    }
    if (type == SQLITE_TRACE_ROW) {
        if (s.capturing)
            if (const auto at = s.capturedAt.constFind(stmt); at != s.capturedAt.cend())
                ++s.captured[*at].rows;
        return 0;
    }
    if (type != SQLITE_TRACE_PROFILE)
        return 0;
    const bool inside = s.nested.remove(stmt);
    // An EXPLAIN runs no program of its own, so it is seen only as it ends
    // (its rows unknown: it is listed to its end again, which is cheap).
    if (s.capturing && !inside && sqlite3_stmt_isexplain(stmt) > 0) {
        s.captured << capturedOf(stmt);
    } else if (s.capturing) {
        // Still busy as it ends: reset before its last row, cut short.
        if (const auto at = s.capturedAt.constFind(stmt); at != s.capturedAt.cend()) {
            s.captured[*at].cut = sqlite3_stmt_busy(stmt) != 0;
            s.capturedAt.erase(at);
        }
    }
    // The insert that just ended: the last captured one of the same text.
    // An insert that was ignored leaves the last rowid as it was.
    if (s.capturing && !inside && !s.captured.isEmpty() && isInsert(sqlite3_sql(stmt))
        && s.captured.last().sql == sqlite3_sql(stmt) && sqlite3_changes64(sqlite3_db_handle(stmt)) > 0)
        s.captured.last().insertedRowid = sqlite3_last_insert_rowid(sqlite3_db_handle(stmt));
    const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
    if (s.tallying && !inside) {
        ++s.tally.statements;
        s.tally.reads += isRead(sqlite3_sql(stmt)) ? 1 : 0;
        s.tally.statementsMs += ms;
        if (qstrnicmp(sqlite3_sql(stmt), "COMMIT", 6) == 0 || qstrnicmp(sqlite3_sql(stmt), "END", 3) == 0)
            s.tally.commitMs += ms;
    }
    if (s.limitMs < 0 || ms < s.limitMs)
        return 0;
    char *sql = sqlite3_expanded_sql(stmt);
    std::printf("    [sql %8.2f ms]%s %s\n", ms, inside ? " (inside another)" : "", sql ? sql : sqlite3_sql(stmt));
    sqlite3_free(sql);
    return 0;
}

// Sets the trace the state asks for on the program's connection.
inline void apply()
{
    sqlite3 *db = programConnection();
    if (!db)
        return;
    const State &s = state();
    // The statements' starts tell those run inside others apart.
    const unsigned mask = (s.limitMs >= 0 || s.capturing || s.tallying ? SQLITE_TRACE_PROFILE | SQLITE_TRACE_STMT : 0u)
                          | (s.capturing ? SQLITE_TRACE_ROW : 0u);
    sqlite3_trace_v2(db, mask, mask ? traced : nullptr, nullptr);
}

// Starts the printing trace on the open default connection when asked for.
inline void startIfAsked()
{
    const QByteArray asked = qgetenv("QUENDA_BENCH_TRACE");
    if (asked.isEmpty())
        return;
    state().limitMs = asked.toDouble();
    apply();
}

// Records the statements the program's connection runs while it lives
// (the connection open when it was made). Recording costs a little time
// of its own, so a timed run is not captured.
class Capture
{
public:
    Capture()
    {
        state().captured.clear();
        state().capturedAt.clear();
        state().firstPart.reset();
        state().capturing = true;
        apply();
    }
    ~Capture() { stop(); }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    QList<Statement> take()
    {
        stop();
        return std::exchange(state().captured, {});
    }
    // The statements before markFirst(), none without it.
    std::optional<QList<Statement>> takeFirstPart() { return std::exchange(state().firstPart, std::nullopt); }

private:
    void stop()
    {
        State &s = state();
        if (!s.capturing)
            return;
        s.capturing = false;
        // Still open as the work ends: what it gave back so far is what the
        // work read of it.
        for (auto at = s.capturedAt.cbegin(); at != s.capturedAt.cend(); ++at)
            s.captured[*at].cut = true;
        s.capturedAt.clear();
        apply();
    }
};

// Notes where a capture stands when a piece of work first shows
// something (its first page): the statements before it are those the
// user waited for to see it, a statement still open then as far as it was
// read. The first mark of a capture counts.
inline void markFirst()
{
    State &s = state();
    if (!s.capturing || s.firstPart)
        return;
    s.firstPart = s.captured;
    for (auto at = s.capturedAt.cbegin(); at != s.capturedAt.cend(); ++at)
        (*s.firstPart)[*at].cut = true;
}

// Sums where the program's connection spends its time while it lives.
class Tallying
{
public:
    Tallying()
    {
        state().tally = {};
        state().tallying = true;
        apply();
    }
    ~Tallying()
    {
        state().tallying = false;
        apply();
    }
    Tallying(const Tallying &) = delete;
    Tallying &operator=(const Tallying &) = delete;

    Tally tally() const { return state().tally; }
};

} // namespace BenchSqlTrace
