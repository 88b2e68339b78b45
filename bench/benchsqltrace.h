#pragma once
// The statements of the program's connection, seen from SQLite itself.
// With QUENDA_BENCH_TRACE set, prints every statement that takes longer
// than that many milliseconds (with its time), so a benchmark figure can be
// traced to the statements behind it. A Capture records the statements
// run meanwhile, with their values, for the bare side to run again.
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace BenchSqlTrace {

// One statement as the program ran it: its text as prepared, the same
// with the values bound in, and for an insert the rowid it made.
struct Statement
{
    QByteArray sql;
    QByteArray expanded;
    sqlite3_int64 insertedRowid = 0;
};

// Where the time of a piece of work went inside SQLite.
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
    bool tallying = false;
    Tally tally;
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
    // A trigger's statements come as comments: the statement that fired
    // it runs them again when replayed.
    if (type == SQLITE_TRACE_STMT && s.capturing && std::strncmp(static_cast<const char *>(x), "--", 2) != 0)
        s.captured << capturedOf(stmt);
    if (type != SQLITE_TRACE_PROFILE)
        return 0;
    // An EXPLAIN runs no program of its own, so it is seen only as it ends.
    if (s.capturing && sqlite3_stmt_isexplain(stmt) > 0)
        s.captured << capturedOf(stmt);
    // The insert that just ended: the last captured one of the same text.
    // An insert that was ignored leaves the last rowid as it was.
    if (s.capturing && !s.captured.isEmpty() && isInsert(sqlite3_sql(stmt))
        && s.captured.last().sql == sqlite3_sql(stmt) && sqlite3_changes64(sqlite3_db_handle(stmt)) > 0)
        s.captured.last().insertedRowid = sqlite3_last_insert_rowid(sqlite3_db_handle(stmt));
    const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
    if (s.tallying) {
        ++s.tally.statements;
        s.tally.reads += isRead(sqlite3_sql(stmt)) ? 1 : 0;
        s.tally.statementsMs += ms;
        if (qstrnicmp(sqlite3_sql(stmt), "COMMIT", 6) == 0 || qstrnicmp(sqlite3_sql(stmt), "END", 3) == 0)
            s.tally.commitMs += ms;
    }
    if (s.limitMs < 0 || ms < s.limitMs)
        return 0;
    char *sql = sqlite3_expanded_sql(stmt);
    std::printf("    [sql %8.2f ms] %s\n", ms, sql ? sql : sqlite3_sql(stmt));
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
    const unsigned mask = (s.limitMs >= 0 || s.capturing || s.tallying ? SQLITE_TRACE_PROFILE : 0u)
                          | (s.capturing ? SQLITE_TRACE_STMT : 0u);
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

private:
    void stop()
    {
        if (!state().capturing)
            return;
        state().capturing = false;
        apply();
    }
};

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
