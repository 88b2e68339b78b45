#pragma once
// Timing helpers of the benchmark programs: every figure is the median of
// at least five runs, printed with its spread (fastest and slowest run)
// and the machine's load when it was taken.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sqlquery.h>
#include <cstdio>
#include <QList>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace BenchTiming {

constexpr int Repeats = 5;

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The machine's load over the last minute.
inline double load1()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// The runs of one figure, in milliseconds, and the load after them.
struct Figure
{
    QList<double> runs;
    double load = -1;

    bool valid() const { return !runs.isEmpty(); }
    double median() const { return BenchTiming::median(runs); }
    double min() const { return *std::min_element(runs.cbegin(), runs.cend()); }
    double max() const { return *std::max_element(runs.cbegin(), runs.cend()); }
    void add(double ms)
    {
        runs << ms;
        load = load1();
    }
};

// Milliseconds of one call of f.
template<typename F>
double timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Times f (repeats) times; before(i), when given, runs untimed ahead of
// run i (a fresh window's making, a cache dropped).
template<typename F>
Figure measure(F &&f, int repeats = Repeats, const std::function<void(int)> &before = {})
{
    Figure fig;
    for (int i = 0; i < std::max(repeats, Repeats); ++i) {
        if (before)
            before(i);
        QElapsedTimer t;
        t.start();
        f();
        fig.add(t.nsecsElapsed() / 1e6);
    }
    return fig;
}

// "12.34 [11.90-13.10]": the median and the spread of a figure.
inline QString spread(const Figure &f)
{
    if (!f.valid())
        return QStringLiteral("%1").arg(QStringLiteral("-"), 9).leftJustified(30);
    return QStringLiteral("%1 [%2-%3]")
        .arg(f.median(), 9, 'f', 2)
        .arg(f.min(), 0, 'f', 2)
        .arg(f.max(), 0, 'f', 2)
        .leftJustified(30);
}

// text padded to width columns of a terminal, where a Chinese character
// takes two.
inline QByteArray padded(const QString &text, int width)
{
    int used = 0;
    for (const QChar c : text)
        used += c.unicode() >= 0x1100 && !c.isLowSurrogate() ? 2 : 1;
    return (text + QString(std::max(0, width - used), QLatin1Char(' '))).toUtf8();
}

// The ratio of each pair of runs (program / bare): the two sides run in
// turns, run i of each taken right after the other, so that a machine
// whose speed changes for minutes at a time slows both alike. Empty when
// the figures are not such pairs.
inline QList<double> pairRatios(const Figure &program, const Figure &bare)
{
    QList<double> ratios;
    if (!program.valid() || program.runs.size() != bare.runs.size())
        return ratios;
    for (qsizetype i = 0; i < program.runs.size(); ++i)
        if (bare.runs.at(i) > 0)
            ratios << program.runs.at(i) / bare.runs.at(i);
    return ratios;
}

// The figure's first run alone, and the figure without it: the first run
// of a piece of work is the one a user meets first.
inline Figure firstRun(const Figure &f)
{
    return f.valid() ? Figure{{f.runs.first()}, f.load} : Figure{};
}

inline Figure laterRuns(const Figure &f)
{
    return f.valid() ? Figure{f.runs.mid(1), f.load} : Figure{};
}

// One row of the table: what was timed, the program's figure, the bare
// library's figure for the same work (invalid when there is none), the
// median of their pairs' ratios, the load, and the limit (0 for none);
// then each pair's ratio. Without paired, the two figures stand side by
// side with no ratio: the work is not alike (one thread against several).
inline void row(const char *what, const Figure &program, const Figure &bare, double limitMs = 0, bool paired = true)
{
    const QList<double> ratios = paired ? pairRatios(program, bare) : QList<double>();
    const QString ratio = ratios.isEmpty() ? QStringLiteral("-") : QString::number(median(ratios), 'f', 2);
    QString limit;
    if (limitMs > 0)
        limit = QStringLiteral("  (limit %1 ms)%2").arg(limitMs).arg(program.median() > limitMs ? QStringLiteral("  OVER")
                                                                                                  : QString());
    std::printf("  %s %s| %s| %5s | %5.2f%s\n", padded(QString::fromUtf8(what), 60).constData(),
                qPrintable(spread(program)), qPrintable(spread(bare)),
                qPrintable(ratio), std::max(program.load, bare.load), qPrintable(limit));
    if (ratios.size() > 1) {
        QStringList each;
        for (double r : ratios)
            each << QString::number(r, 'f', 2);
        std::printf("      pairs: %s\n", qPrintable(each.join(QLatin1Char(' '))));
    }
    std::fflush(stdout);
}

// The row of a figure whose first run stands apart: the median of the
// later runs, then the first run's on a line of its own.
inline void rowFirstApart(const char *what, const Figure &program, const Figure &bare, double limitMs = 0)
{
    row(what, laterRuns(program), laterRuns(bare), limitMs);
    row("    its first run (the first after the start)", firstRun(program), firstRun(bare), limitMs);
}

// The table's heading, printed once before its rows.
inline void heading(const char *title)
{
    std::printf("%s (ms: median [fastest-slowest] of %d or more runs; program and bare in turns, the ratio the median of "
                "the pairs')\n  %-60s %-30s| %-30s| %5s | %s\n",
                title, Repeats, "", "program", "bare", "ratio", "load");
}

// Drops a file from the system's cache: its written pages go to the disk
// first, since only clean pages can be dropped. Writing 1 to
// /proc/sys/vm/drop_caches would drop every file, but needs root.
inline bool dropFromCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

// Whether a file takes less than a third of the memory the system has
// available, so that the system's cache can hold all of it while the
// benchmark runs beside others.
inline bool fitsInCache(const QString &path)
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return false;
    qint64 availableKb = 0;
    for (const QByteArray &line : meminfo.readAll().split('\n'))
        if (line.startsWith("MemAvailable:"))
            availableKb = line.mid(13).trimmed().split(' ').value(0).toLongLong();
    return QFileInfo(path).size() / 1024 < availableKb / 3;
}

// Reads a file into the system's cache, as a machine that ran the program
// a while holds it: a run before (one that dropped it, say) may have left
// it out, and a figure taken with the file in the cache must not wait for
// the disk instead.
inline bool loadIntoCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    static char buffer[1 << 20];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
    }
    ::close(fd);
    return got == 0;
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
    std::printf("  %-64s %8.2f ms  (limit %.0f ms)%s  load %.2f\n", what, ms, limit, ms > limit ? "  OVER" : "", load1());
}

} // namespace BenchTiming
