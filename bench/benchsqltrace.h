#pragma once
// With QUENDA_BENCH_TRACE set, prints every statement the program's
// connection runs that takes longer than that many milliseconds (with its
// time), so a benchmark figure can be traced to the statements behind it.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstdio>
#include <sqlite3.h>

namespace BenchSqlTrace {

inline int profiled(unsigned, void *limitMs, void *stmt, void *ns)
{
    const double ms = double(*static_cast<sqlite3_int64 *>(ns)) / 1e6;
    if (ms < *static_cast<double *>(limitMs))
        return 0;
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
    std::printf("    [sql %8.2f ms] %s\n", ms, sql ? sql : sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
    sqlite3_free(sql);
    return 0;
}

// Starts the trace on the open default connection when asked for.
inline void startIfAsked()
{
    static double limitMs = 0;
    const QByteArray asked = qgetenv("QUENDA_BENCH_TRACE");
    if (asked.isEmpty())
        return;
    limitMs = asked.toDouble();
    const QVariant v = QSqlDatabase::database().driver()->handle();
    if (qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *db = *static_cast<sqlite3 *const *>(v.data());
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, profiled, &limitMs);
}

} // namespace BenchSqlTrace
