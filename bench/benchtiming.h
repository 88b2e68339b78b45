#pragma once
// Timing helpers of the benchmark programs: the median of a few runs.
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sqlquery.h>
#include <cstdio>
#include <QList>
#include <algorithm>
#include <functional>

namespace BenchTiming {

constexpr int Repeats = 5;

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Milliseconds of one call of f, the median of Repeats calls.
template<typename F>
double timeMs(F &&f)
{
    QList<double> runs;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs << t.nsecsElapsed() / 1e6;
    }
    return median(runs);
}

// The data folder of a benchmark: QUENDA_BENCH_DATA keeps the generated
// database for the next run, else temp holds it. The program's data and
// configuration folders are set to it; call before the application starts.
inline QString useDataFolder(const QTemporaryDir &temp)
{
    const QString kept = qEnvironmentVariable("QUENDA_BENCH_DATA");
    const QString home = kept.isEmpty() ? temp.path() : kept;
    qputenv("QUENDA_HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    return home;
}

// Raises module counters (module, last id used) past the generated rows.
inline bool raiseCounters(const QList<std::pair<int, int>> &counters)
{
    for (const auto &[module, last] : counters) {
        if (!SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=MAX(COALESCE(iValue, 0), :v) WHERE iSerNo=:m"),
                           {{QStringLiteral("v"), last}, {QStringLiteral("m"), module}}))
            return false;
    }
    return true;
}

// Whether the table holds the row: the last generated one tells that the
// data kept from an earlier run is complete.
inline bool hasRow(const QString &table, int id)
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE iID=:last"),
                            {{QStringLiteral("last"), id}})
               .toInt()
           == 1;
}

// The generated data: kept from an earlier run (present), or made now by
// generate, which what describes. Prints what it did; false when the
// generating failed.
inline bool ensureData(const QString &home, bool present, const QString &what, const std::function<bool()> &generate)
{
    if (present) {
        std::printf("using the data generated before in %s\n", qPrintable(home));
    } else {
        std::printf("generating %s...\n", qPrintable(what));
        std::fflush(stdout);
        QElapsedTimer gen;
        gen.start();
        if (!generate()) {
            std::printf("generating failed\n");
            return false;
        }
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
    }
    return true;
}

// The machine's load, to read the figures by.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// One row of the table: what was timed, its milliseconds and its limit.
inline void line(const char *what, double ms, double limit)
{
    std::printf("  %-64s %8.2f ms  (limit %.0f ms)%s\n", what, ms, limit, ms > limit ? "  OVER" : "");
}

} // namespace BenchTiming
