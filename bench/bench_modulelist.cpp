// What a user of the module list window meets on 1,000,000 customers (or
// the number given as the first argument): each filter's first time in a
// window of its own, its page and its count to the end, the longest turn
// of the window's event loop meanwhile, page turns and far jumps, the
// statistics by day and the text indexes built at the first start. Beside
// each figure the bare side: the SQLite library alone running the
// program's own statements (captured from one more run) on the program's
// connection, so the same file and page cache. Run: cmake --build build --target
// bench_modulelist && QT_QPA_PLATFORM=offscreen build/bench/bench_modulelist
// [rows]. QUENDA_BENCH_DATA=<folder> keeps the generated database there for
// the next run; QUENDA_BENCH_REINDEX=1 builds its text indexes again;
// QUENDA_BENCH_TRACE=5 prints the statements slower than 5 ms;
// QUENDA_BENCH_ONLY=<text> runs only the filters and sections whose name
// holds it; QUENDA_BENCH_FIRST_SAMPLES=<n> takes each first run as the
// median of n samples, each in processes of its own (FirstRuns).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QDataStream>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStackedWidget>
#include <QTreeWidget>

#include "customergenerator.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include "benchlistwindow.h"
#include "benchplainlist.h"
#include "benchbare.h"
#include "benchsqltrace.h"
#include "benchtiming.h"
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>
#include <combinedsearchswitch.h>
#include <customerswindows.h>
#include "benchwindows.h"
#include <heatanalysisbar.h>
#include <slicewatch.h>
#include <liststatisticspane.h>
#include <longwork.h>
#include <modulecatalogue.h>
#include <programentry.h>
#include <session.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <dbconnection.h>
#include <databaseopener.h>
#include <folderlock.h>
#include <partnerstore.h>
#include <listkeyscanner.h>
#include <modulelistwindow.h>
#include <pausingcount.h>
#include <transactionguard.h>
#include <usersettings.h>

namespace {
constexpr int DefaultRows = 1000000;
using BenchTiming::median;
using BenchTiming::Repeats;
using BenchTiming::timeMs;


// Stages, next and last contact dates for the filters of the list: five
// stages, a last contact within the last year (none for one in seven) and
// a next contact up to two months ahead.
bool prepareFilterData()
{
    DbConnection::BulkWriteCache cache(2048);
    return SqlQuery::run(QStringLiteral(
               "UPDATE tlcustomercom SET sReserve1 = CASE iID % 5 WHEN 0 THEN '筛选阶段' WHEN 1 THEN '跟单阶段' "
               "WHEN 2 THEN '商机阶段' WHEN 3 THEN '订单阶段' ELSE '放弃阶段' END, "
               "dReserve2 = CASE WHEN iID % 7 = 0 THEN NULL ELSE date('now', '-' || (iID * 7919 % 365) || ' days') || ' 00:00:00' END, "
               "dReserve1 = date('now', '+' || (iID * 104729 % 60) || ' days') || ' 00:00:00'"))
           && SqlQuery::run(QStringLiteral("ANALYZE")) && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}


using BenchSqlTrace::Statement;
using BenchTiming::Figure;

// The threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The processor time this process has taken, in all its threads.
double processorMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The text indexes of the file (their tables end in "_fts").
QStringList textIndexes()
{
    QStringList names;
    SqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE '%\\_fts' ESCAPE '\\'"));
    if (q.open())
        while (q.next())
            names << q.str(QStringLiteral("name"));
    return names;
}

// The first runs, as a user meets them after a start: each sample of a
// first run is taken in a process of its own, this program started again
// with QUENDA_BENCH_FIRST_RUN naming the figure and QUENDA_BENCH_FIRST_SIDE
// the side (program or bare), so that the program's caches (statements
// kept prepared, plans, the connection, fonts) are those of a start. Such a
// process runs that one figure's first run on its side and prints each row's
// value for the process that started it ("FIRSTRUN", its key, the
// program's and the bare value) and its notes ("NOTE"); the bare side's
// statements are those of the program's first run, captured untimed in one
// more process of its own before the samples (side "capture"), and come to
// the bare side's processes through a file: a first run after a start also
// reads what the program then learns once (a table's columns and indexes,
// its text index's make), which a later run's statements leave out. The
// starting process runs
// the samples in pairs, each pair's two processes one right after the
// other, which goes first changing from pair to pair, and prints each row
// as the median of the pairs with each pair's ratio.
namespace FirstRuns {

inline QString childKey()
{
    return qEnvironmentVariable("QUENDA_BENCH_FIRST_RUN");
}

inline bool inChild()
{
    return !childKey().isEmpty();
}

// The sides a first run's process is started for.
inline const QString SideProgram = QStringLiteral("program");
inline const QString SideBare = QStringLiteral("bare");
inline const QString SideCapture = QStringLiteral("capture");

inline QString side()
{
    return qEnvironmentVariable("QUENDA_BENCH_FIRST_SIDE");
}

// The side a first run's process runs: true for the program, false for the
// bare side and for the process capturing the program's first run.
inline bool programSide()
{
    return side() != SideBare && side() != SideCapture;
}

// Whether this process captures the statements of the program's first run
// for the bare side's processes (untimed).
inline bool captureSide()
{
    return side() == SideCapture;
}

// The one bare side a bare side's process runs (QUENDA_BENCH_FIRST_BARE, its
// place in the list of sides), or -1 for all of them: a side run after
// another in the same process would find the library's code and the
// process's memory warm from it, as no first run does.
inline int bareSideOnly()
{
    bool ok = false;
    const int only = qEnvironmentVariableIntValue("QUENDA_BENCH_FIRST_BARE", &ok);
    return ok ? only : -1;
}

// How many bare sides the file of the captured sides holds (0 without one).
inline qint64 sidesIn(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QDataStream in(&f);
    qint64 count = 0;
    in >> count;
    return in.status() == QDataStream::Ok ? std::max<qint64>(0, count) : 0;
}

// Set in that process right before the capture: the next capture starts
// as a timed first run does (BenchBare::startAsFirst), after its window
// was made.
inline bool &captureStartsAsFirst()
{
    static bool pending = false;
    return pending;
}

inline QString sidesFile()
{
    return qEnvironmentVariable("QUENDA_BENCH_FIRST_SIDES");
}

// The samples of each first run: QUENDA_BENCH_FIRST_SAMPLES, else fifteen
// where the file fits the system's cache (two processes started a second
// apart differ by up to twice in a first run of a few milliseconds, and a
// count's first-run pairs at 1,000,000 customers spread from 0.80 to 1.29:
// the median of seven still moved by a tenth and more between runs of the
// benchmark); a file out of it (10,000,000
// customers) is read from the disk by each sample's runs (and by the run
// before them in a copy, BenchBare::warmInCopy), which costs minutes a
// sample, so one there.
inline int samples()
{
    const int asked = qEnvironmentVariableIntValue("QUENDA_BENCH_FIRST_SAMPLES");
    if (asked > 0)
        return asked;
    return BenchBare::firstRunsCached() ? 15 : 1;
}

// The values of one row in one process.
struct Values
{
    std::optional<double> program, bare;
};

struct State
{
    // Rows seen so far in this figure: a row's key is its text with its
    // numbers left out (statements and rows counted differ from run to
    // run) and how many rows of that text came before it.
    QHash<QString, int> seen;
    // Each sample's rows, each side from its own process.
    QList<QHash<QString, Values>> taken;
    QTemporaryDir dir;
    int figures = 0;
};

inline State &state()
{
    static State s;
    return s;
}

inline QString rowKey(const QString &what)
{
    static const QRegularExpression numbers(QStringLiteral("\\d+(\\.\\d+)?"));
    QString key = QString(what).replace(numbers, QStringLiteral("#")).simplified();
    return key + QStringLiteral("@") + QString::number(state().seen[key]++);
}

inline void note(const QString &text)
{
    if (inChild())
        std::printf("NOTE\t%s\n", qPrintable(text));
    else
        std::printf("    (%s)\n", qPrintable(text));
    std::fflush(stdout);
}

// The set of processors holding cpu alone.
inline cpu_set_t onlyProcessor(int cpu)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return one;
}

// One process of a sample: its rows' values added to values; bareSide,
// when not -1, the one bare side it runs; cpu, when not -1, the processor
// it is kept on.
inline bool runProcess(const QString &key, const QString &side, const QString &home, const QString &sides,
                       QHash<QString, Values> &values, int bareSide = -1, int cpu = -1)
{
    const bool program = side == SideProgram;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUENDA_BENCH_REINDEX"));
    env.remove(QStringLiteral("QUENDA_BENCH_ONLY"));
    env.insert(QStringLiteral("QUENDA_BENCH_DATA"), home);
    // The folder Qt chose for this process when none was set, so that the
    // processes do not each warn of it.
    static const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QUENDA_BENCH_FIRST_RUN"), key);
    env.insert(QStringLiteral("QUENDA_BENCH_FIRST_SIDE"), side);
    env.insert(QStringLiteral("QUENDA_BENCH_FIRST_SIDES"), sides);
    env.remove(QStringLiteral("QUENDA_BENCH_FIRST_BARE"));
    if (bareSide >= 0)
        env.insert(QStringLiteral("QUENDA_BENCH_FIRST_BARE"), QString::number(bareSide));
    p.setProcessEnvironment(env);
    if (cpu >= 0)
        p.setChildProcessModifier([cpu] {
            const cpu_set_t one = onlyProcessor(cpu);
            sched_setaffinity(0, sizeof one, &one);
        });
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    // One that has not ended in half an hour waits for something that
    // will not come (a message box of the start's, say).
    if (!p.waitForFinished(30 * 60 * 1000))
        p.kill();
    if (p.state() != QProcess::NotRunning || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        note(QStringLiteral("a first run's process (%1) failed: %2").arg(side, p.errorString()));
        return false;
    }
    const auto number = [](const QByteArray &field) {
        bool ok = false;
        const double v = field.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.value(0) == "NOTE")
            note(QStringLiteral("%1: %2").arg(program            ? QStringLiteral("the program's first run")
                                              : side == SideBare ? QStringLiteral("the bare side's first run")
                                                                 : QStringLiteral("the capture of the program's first run"),
                                              QString::fromUtf8(fields.value(1))));
        if (fields.value(0) != "FIRSTRUN" || fields.size() != 4)
            continue;
        // A bare side's process gives the rows of its own side only.
        Values &v = values[QString::fromUtf8(fields.at(1))];
        if (const std::optional<double> n = number(fields.at(program ? 2 : 3)))
            (program ? v.program : v.bare) = n;
    }
    return true;
}

// Takes the samples of the first runs of the figure key (the name a
// process of it is started with) before the figure's own runs.
inline void take(const QString &key, const QString &home)
{
    State &s = state();
    s.seen.clear();
    s.taken.clear();
    const QString sides = s.dir.path() + QStringLiteral("/sides%1").arg(s.figures++);
    QElapsedTimer took;
    took.start();
    // The program refuses a start on a folder another one holds, and holds
    // its file alone: this one closes its connection and lets the folder go
    // while the samples' processes run, then opens them again as a restore
    // does (its statements are prepared anew).
    const QString folder = QFileInfo(DbConnection::path()).absolutePath();
    // Counted while the file is open: whether it fits the system's cache is
    // read from its size.
    const int count = samples();
    const bool cached = BenchBare::firstRunsCached();
    DbConnection::close();
    FolderLock::release();
    // The statements of the program's first run, for the bare side's;
    // where that process fails, the program's first sample captures its
    // statements after its first run instead.
    QHash<QString, Values> none;
    runProcess(key, SideCapture, home, sides, none);
    // Each bare side in a process of its own where the file is in the
    // system's cache; where it is read from the disk, that reading is the
    // first run's time more than warm code, and each process costs minutes.
    const qint64 bareSides = cached ? sidesIn(sides) : 0;
    // A pair's processes all on one processor, the one this process is on
    // when the pair begins: the processors of a virtual machine differ in
    // speed (a statistics' first run took 172 ms on one, 220 ms on
    // another), and a side given a slower one than the other side's would
    // weigh that in the pair's ratio. Their work runs on one thread.
    const auto bareRuns = [&](QHash<QString, Values> &values, int cpu) {
        if (bareSides == 0)
            return runProcess(key, SideBare, home, sides, values, -1, cpu);
        for (int side = 0; side < bareSides; ++side)
            if (!runProcess(key, SideBare, home, sides, values, side, cpu))
                return false;
        return true;
    };
    for (int i = 0; i < count; ++i) {
        QHash<QString, Values> values;
        const int cpu = sched_getcpu();
        // The program's process first in even pairs, the bare side's in
        // odd ones.
        const bool programFirst = i % 2 == 0;
        if (programFirst ? runProcess(key, SideProgram, home, sides, values, -1, cpu) && bareRuns(values, cpu)
                         : bareRuns(values, cpu) && runProcess(key, SideProgram, home, sides, values, -1, cpu))
            s.taken << values;
    }
    if (!FolderLock::take(folder) || !DatabaseOpener::open(-1)) {
        note(QStringLiteral("the data folder and its file could not be taken back"));
        std::exit(1);
    }
    BenchSqlTrace::startIfAsked();
    std::printf("    (its first runs: %lld of %d samples, each side in a process of its own started for it, taken in %.1f s)\n",
                qint64(s.taken.size()), count, took.nsecsElapsed() / 1e9);
    std::fflush(stdout);
}

// The first runs of a row: in a first run's process printed for the
// process that started it; there the samples' pairs (those whose two sides
// both gave a value).
inline std::pair<Figure, Figure> row(const QString &what, const Figure &program, const Figure &bare)
{
    const QString key = rowKey(what);
    if (inChild()) {
        const auto value = [](const Figure &f) {
            return f.valid() ? QString::number(f.runs.first(), 'f', 4) : QStringLiteral("-");
        };
        std::printf("FIRSTRUN\t%s\t%s\t%s\n", qPrintable(key), qPrintable(value(program)), qPrintable(value(bare)));
        return {};
    }
    Figure p, b;
    const bool bareToo = bare.valid();
    for (const QHash<QString, Values> &sample : std::as_const(state().taken)) {
        const Values v = sample.value(key);
        if (!v.program || (bareToo && !v.bare))
            continue;
        p.add(*v.program);
        if (bareToo)
            b.add(*v.bare);
    }
    return {p, b};
}

} // namespace FirstRuns

// A row of first runs: in the process that started the samples, the
// median of the pairs of first runs, each pair's ratio under it.
void firstRunRow(const QString &what, const char *label, const Figure &program, const Figure &bare, double limitMs = 0)
{
    const auto [p, b] = FirstRuns::row(what, program, bare);
    if (!FirstRuns::inChild())
        BenchTiming::row(label, p, b, limitMs);
}

// The row of a figure whose first run stands apart: the median of the
// later runs, then the first runs, taken in processes of their own, on a
// line of their own.
void rowAndFirstRuns(const QString &what, const Figure &program, const Figure &bare, double limitMs = 0)
{
    if (!FirstRuns::inChild())
        BenchTiming::row(qPrintable(what), BenchTiming::laterRuns(program), BenchTiming::laterRuns(bare), limitMs);
    firstRunRow(what, "    its first run (the first after a start)", program, bare, limitMs);
}

// The longest turns of the event loop of some runs: their wall time, and
// the processor time the loop's thread ran in each (the rest of the turn
// it waited for a processor).
struct Turns
{
    Figure wall, cpu;
    void add(const LoopRun &run)
    {
        wall.add(run.longestTurnMs);
        cpu.add(run.longestTurnCpuMs);
    }
};

// The rows of the longest turns, the first run apart where firstApart.
void turnRows(const char *what, const Turns &turns, double limitMs, bool firstApart)
{
    const char *const cpu = "    its processor time (the rest: waiting for a processor or the disk)";
    if (firstApart) {
        rowAndFirstRuns(QString::fromUtf8(what), turns.wall, {}, limitMs);
        rowAndFirstRuns(QString::fromUtf8(cpu), turns.cpu, {});
    } else {
        BenchTiming::row(what, turns.wall, {}, limitMs);
        BenchTiming::row(cpu, turns.cpu, {});
    }
}

// Under a first run's row: the processor time each side's thread ran in
// its first run. On a loaded machine a run also waits for a processor, more
// or less on either side; what each side worked is its processor time.
void firstRunCpuRow(const Figure &program, const Figure &bare)
{
    firstRunRow(QStringLiteral("its processor time"), "      its processor time (the rest: waiting for a processor or the disk)",
                program, bare);
}

// A piece of work done the first time in fresh windows: until the call
// that began it returned, until it was done, the longest turn of the
// event loop meanwhile, and the rows the window showed in the end.
struct FirstTimes
{
    Figure first, total, settled;
    // The window thread's processor time until it was done.
    Figure totalCpu;
    Turns turn;
    int rows = 0;

    void add(const LoopRun &run, int shownRows)
    {
        first.add(run.firstMs);
        total.add(run.totalMs);
        totalCpu.add(run.totalCpuMs);
        settled.add(run.settledMs);
        turn.add(run);
        rows = shownRows;
    }
};

// The reads of one run of the program, captured untimed: all of them,
// and those it ran until it first showed something (its first page).
struct Captured
{
    QList<Statement> reads;
    QList<Statement> firstReads;
};

// The reads among statements: the settings a window writes as it goes are
// not the list's work.
QList<Statement> readsOf(const QList<Statement> &statements)
{
    QList<Statement> reads;
    for (const Statement &st : statements)
        if (BenchSqlTrace::isRead(st.sql.constData()))
            reads << st;
    return reads;
}

Captured captured(const std::function<void()> &work)
{
    if (std::exchange(FirstRuns::captureStartsAsFirst(), false))
        BenchBare::startAsFirst();
    BenchSqlTrace::Capture capture;
    work();
    const std::optional<QList<Statement>> first = capture.takeFirstPart();
    const QList<Statement> all = capture.take();
    return Captured{readsOf(all), readsOf(first.value_or(all))};
}

// A statement the library runs as it stands (no values to bind).
Statement plain(const QString &sql)
{
    return Statement{sql.toUtf8(), sql.toUtf8()};
}

// The statement an EXPLAIN of sql explains (sql itself when none): the
// window asks for a statement's plan before it runs it.
QString explainedOf(const QString &sql)
{
    static const QRegularExpression explained(QStringLiteral("^EXPLAIN (QUERY PLAN )?"));
    return QString(sql).remove(explained);
}

// A list counted in slices of its keys or in groups of an index, counted
// by one statement: the plain count the program plans before it chooses
// how to step it (or the slices' statement without the slice), with no
// index named, no grouping and no group's values. None when the program
// ran that very statement itself: its way is then the plain count.
// Printed, so the bare side's work can be checked.
QList<Statement> countAtOnce(const QList<Statement> &statements, const QString &table)
{
    static const QRegularExpression slice(QStringLiteral(" AND \\(iID>-?\\d+ AND iID<=-?\\d+\\)"));
    for (const Statement &s : statements) {
        QString sql = explainedOf(QString::fromUtf8(s.expanded));
        if (!sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM ") + table) || sql.contains(QStringLiteral(" INDEXED BY ")))
            continue;
        sql.remove(slice);
        sql.replace(QStringLiteral(" NOT INDEXED"), QString());
        for (const Statement &ran : statements)
            if (ran.expanded == sql.toUtf8())
                return {};
        std::printf("    (plain count: %s)\n", qPrintable(sql.left(240)));
        return {plain(sql)};
    }
    return {};
}

// The page of a jump read as the plain statement reads it: the rows
// before it skipped (OFFSET), without the ladder's key to start from;
// with the program's own hint of how to read the table (NOT INDEXED,
// INDEXED BY), or as the planner chooses (planner). Printed, so the bare
// side's work can be checked.
QList<Statement> offsetPage(const QList<Statement> &statements, int offset, bool planner)
{
    static const QRegularExpression fromKey(QStringLiteral(" AND \\(iID(<=|>=)-?\\d+\\)"));
    static const QRegularExpression skip(QStringLiteral(" OFFSET \\d+$"));
    static const QRegularExpression hint(QStringLiteral(" (NOT INDEXED|INDEXED BY \\w+)"));
    for (const Statement &s : statements) {
        QString sql = QString::fromUtf8(s.expanded);
        if (!sql.contains(fromKey) || !sql.contains(skip))
            continue;
        sql.remove(fromKey).replace(skip, QStringLiteral(" OFFSET %1").arg(offset));
        if (planner)
            sql.remove(hint);
        std::printf("    (OFFSET page%s: %s)\n", planner ? " as the planner reads it" : "", qPrintable(sql.left(240)));
        return {plain(sql)};
    }
    return {};
}

// One bare side of a figure: statements the library alone runs again,
// timed in turns with the program's runs (at most budgetMs in all: a
// statement of minutes is timed once).
struct BareSide
{
    QList<Statement> statements;
    Figure figure;
    double budgetMs = 0;
    QString error;
    // The statements prepared inside the timing, not ahead of it.
    bool prepareInside = false;
    // The processor time the thread ran in each timed run.
    Figure cpu;
    // The rows of the last statement shown in a plain list view, timed
    // with the statements (PlainListPage), in place of a page of
    // shownBefore rows: the page a program shows, without its own code.
    // As a first run, the statements are prepared inside the timing too.
    bool showPage = false;
    int shownBefore = 0;

    bool runs() const { return !statements.isEmpty() && error.isEmpty(); }
};

// The one plain list view of the bare sides that show their page.
PlainListPage &plainList()
{
    static PlainListPage list;
    return list;
}

// How many columns the statement reads (0 when it cannot be prepared).
int columnsOf(const Statement &s)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(BenchSqlTrace::programConnection(), s.sql.constData(), int(s.sql.size()), &st, nullptr);
    const int columns = st ? sqlite3_column_count(st) : 0;
    sqlite3_finalize(st);
    return columns;
}

// Runs each side once; with fresh, each as the first after a start
// (BenchBare::startAsFirst right before it, so that neither side finds
// pages or memory the other brought in). before, when given, runs untimed
// ahead of each (a record changed). With cold (fresh, the file out of the
// system's cache), each side's statements run once untimed before, as the
// program's work ran before its own first run (BenchBare::warmInCopy):
// what its statements read that the program's did not (a plain count, an
// OFFSET page) is then in the host's cache as the program's was; what each
// side read and waited for is added to used.
void runSides(QList<BareSide> &sides, bool fresh, const std::function<void()> &before = {}, bool cold = false,
              QList<BenchBare::DiskUse> *used = nullptr)
{
    for (BareSide &side : sides) {
        const double spent = std::accumulate(side.figure.runs.cbegin(), side.figure.runs.cend(), 0.0);
        if (!side.runs() || (side.budgetMs > 0 && spent > side.budgetMs))
            continue;
        if (cold) {
            BenchBare::dropCaches(true);
            BenchBare::replay(side.statements, &side.error);
        }
        BenchBare::DiskWatch watch;
        PlainListPage &plain = plainList();
        const auto shownRow = [&plain](sqlite3_stmt *st) { plain.take(st); };
        const auto shown = [&plain] { plain.show(); };
        const double ms = side.error.isEmpty() ? BenchBare::timedReplay(
                              side.statements, &side.error,
                              [&] {
                                  if (side.showPage)
                                      plain.prepare(columnsOf(side.statements.last()), side.shownBefore);
                                  if (before)
                                      before();
                                  if (fresh)
                                      BenchBare::startAsFirst();
                                  watch.start();
                              },
                              // A page shown as a first run's: its statements
                              // prepared too, as a process's first search does.
                              side.prepareInside || (side.showPage && fresh),
                              side.showPage ? shownRow : std::function<void(sqlite3_stmt *)>(),
                              side.showPage ? shown : std::function<void()>())
                                               : -1;
        const BenchBare::DiskUse use = watch.took();
        if (used)
            *used << use;
        if (ms >= 0) {
            side.figure.add(ms);
            side.cpu.add(use.ranMs);
            continue;
        }
        FirstRuns::note(QStringLiteral("no bare figure: %1").arg(side.error));
        side.figure = {};
    }
}

// The bare sides, their statements and how each is run, kept in a file
// for the first runs' processes after the one that captured them.
void saveSides(const QString &path, const QList<BareSide> &sides)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        FirstRuns::note(QStringLiteral("the statements could not be kept in %1").arg(path));
        return;
    }
    QDataStream out(&f);
    out << qint64(sides.size());
    for (const BareSide &side : sides) {
        out << qint64(side.statements.size()) << side.budgetMs << side.prepareInside << side.showPage
            << qint32(side.shownBefore);
        for (const Statement &st : side.statements)
            out << st.sql << st.expanded << qint64(st.insertedRowid) << st.rows << st.cut;
    }
}

std::optional<QList<BareSide>> loadSides(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&f);
    QList<BareSide> sides;
    qint64 count = 0;
    in >> count;
    for (qint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        BareSide side;
        qint64 statements = 0;
        qint32 shownBefore = 0;
        in >> statements >> side.budgetMs >> side.prepareInside >> side.showPage >> shownBefore;
        side.shownBefore = shownBefore;
        for (qint64 n = 0; n < statements && in.status() == QDataStream::Ok; ++n) {
            Statement st;
            qint64 rowid = 0;
            in >> st.sql >> st.expanded >> rowid >> st.rows >> st.cut;
            st.insertedRowid = rowid;
            side.statements << st;
        }
        sides << side;
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return sides;
}

// One side's first run in a first run's process (FirstRuns), started as
// the first after a start (BenchBare::startAsFirst). The capture's: the
// program's first run, untimed, its statements kept for the bare side (a
// program's first sample captures them after its first run, by one more
// run, only where that process failed). The bare side's: the kept statements, after
// the functions its statements call registered (the program's work is not
// run there: that process's first run stays its first) and a window made and closed
// (before), as the program's run comes right after its window was made. Where the file is out of the system's cache,
// the program's work runs once before in a copy of the process
// (BenchBare::warmInCopy) and the bare statements once before their own,
// so that both read the same pages from the host's cache rather than the
// second finding there what the first read from the disk; what each read
// from the disk and waited for is noted.
QList<BareSide> firstRunOfOneSide(const std::function<void(int, const std::function<void()> &)> &program,
                                  const std::function<QList<BareSide>()> &capture, const std::function<void()> &before,
                                  const std::function<void()> &warm)
{
    const bool cold = !BenchBare::firstRunsCached();
    if (FirstRuns::captureSide()) {
        if (before)
            before();
        FirstRuns::captureStartsAsFirst() = true;
        const QList<BareSide> sides = capture();
        saveSides(FirstRuns::sidesFile(), sides);
        return sides;
    }
    const std::optional<QList<BareSide>> kept = loadSides(FirstRuns::sidesFile());
    QList<BareSide> sides = kept.value_or(QList<BareSide>());
    if (FirstRuns::programSide()) {
        BenchBare::DiskUse warmed;
        if (cold && warm)
            warmed = BenchBare::warmInCopy(warm);
        BenchBare::DiskWatch watch;
        if (before)
            before();
        program(0, [&watch] {
            BenchBare::startAsFirst();
            watch.start();
        });
        const BenchBare::DiskUse used = watch.took();
        if (cold)
            FirstRuns::note(QStringLiteral("the file out of the system's cache: %1; then read from the disk %2")
                                .arg(warm ? QStringLiteral("the work run before in a copy of the process read %1 MB in %2 ms")
                                                .arg(warmed.readMb, 0, 'f', 1)
                                                .arg(warmed.blockedMs, 0, 'f', 0)
                                          : QStringLiteral("no run before"),
                                     BenchBare::diskUseText(used)));
        if (!kept) {
            if (before)
                before();
            sides = capture();
            saveSides(FirstRuns::sidesFile(), sides);
        }
        return sides;
    }
    if (!kept) {
        FirstRuns::note(QStringLiteral("no statements captured for the bare side"));
        return sides;
    }
    // The functions the program's statements call (a count that pauses
    // itself, a search gathering its keys) are registered on the connection
    // as the program first needs them: here without running its work, so
    // that this process's first run is its first as the program's is.
    if (!PausingCount::registerFunction() || !ListKeyScanner::registerFunction())
        FirstRuns::note(QStringLiteral("the program's functions could not be registered for the bare side"));
    // The other sides are run by processes of their own.
    if (const int only = FirstRuns::bareSideOnly(); only >= 0)
        for (qsizetype i = 0; i < sides.size(); ++i)
            if (i != only)
                sides[i].error = QStringLiteral("run by another process");
    QList<BenchBare::DiskUse> used;
    runSides(sides, true, before, cold, &used);
    if (cold) {
        QStringList each;
        for (const BenchBare::DiskUse &u : std::as_const(used))
            each << BenchBare::diskUseText(u);
        FirstRuns::note(QStringLiteral("the file out of the system's cache, read from the disk by each side %1")
                            .arg(each.join(QStringLiteral("; "))));
    }
    return sides;
}

// A program's run (with its untimed set-up: a window made) shorter than
// this is taken in more pairs (inTurns).
constexpr qint64 ShortPairMs = 60;

// Keeps the calling thread on the processor it is on while it lives, then
// gives it back the processors it had: a pair's two sides run on one
// processor, as a virtual machine's processors differ in speed (up to
// half as fast again as one another, from minute to minute).
class OnOneProcessor
{
public:
    OnOneProcessor()
    {
        m_kept = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        const int cpu = sched_getcpu();
        if (!m_kept || cpu < 0)
            return;
        const cpu_set_t one = FirstRuns::onlyProcessor(cpu);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneProcessor()
    {
        if (m_kept)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OnOneProcessor(const OnOneProcessor &) = delete;
    OnOneProcessor &operator=(const OnOneProcessor &) = delete;

private:
    cpu_set_t m_before{};
    bool m_kept = false;
};

// The program's runs (program(i, ready)) and the bare sides in turns, run
// i of each one right after the other: the program first in even pairs,
// the bare sides first in odd ones. capture() gives the sides from one
// more run of the program, untimed, after its first run; no run of either
// side is timed with statements traced. program calls ready() right before
// its timed part, after its untimed set-up (a window made). before, when
// given, runs untimed ahead of every run of either side. With firstFresh,
// the figure's first runs are taken in processes of their own (FirstRuns),
// and here, in such a process, only its side's first run
// (firstRunOfOneSide); in the process that started them the first pair is
// one more run of each side, left out of the figure (laterRuns).
QList<BareSide> inTurns(int runs, const std::function<void(int, const std::function<void()> &)> &program,
                        const std::function<QList<BareSide>()> &capture, bool firstFresh = false,
                        const std::function<void()> &before = {}, const std::function<void()> &warm = {})
{
    if (firstFresh && FirstRuns::inChild())
        return firstRunOfOneSide(program, capture, before, warm);
    QList<BareSide> sides;
    for (int i = 0; i < runs; ++i) {
        const OnOneProcessor pair;
        QElapsedTimer took;
        const auto programRun = [&] {
            if (before)
                before();
            took.start();
            program(i, [] {});
            // Work of a few milliseconds: its pairs' ratios spread over a
            // fifth and more from one pair to the next (a processor's
            // caches, its neighbours), so it is taken in six times as many
            // pairs; a median of five moved by a tenth from run to run, and
            // one of fifteen still did.
            if (i == 1 && took.elapsed() < ShortPairMs)
                runs = std::max(runs, 6 * BenchTiming::Repeats + 1);
        };
        if (i % 2 == 1) {
            runSides(sides, false, before);
            programRun();
            continue;
        }
        programRun();
        if (i == 0) {
            if (before)
                before();
            sides = capture();
        }
        runSides(sides, false, before);
    }
    return sides;
}

} // namespace

int main(int argc, char *argv[])
{
    const int Rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : DefaultRows;
    QTemporaryDir dir;
    const QString home = BenchTiming::useDataFolder(dir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    registerGenericWindows();
    // The customer list's person filter and heat analysis are what the
    // customers folder declares for it; its text index upgrade is left out,
    // as the generator fills that index itself.
    CustomersWindows::registerTraits();
    if (!startBenchProgram())
        return 1;

    // A kept file is complete when its last row has the filter data.
    // The progress window paints at each report: the longest time without
    // one is the longest it could not. The threads the fill runs on are
    // counted at each report, and the tables it filled with their rows.
    Figure indexBuild, indexCpu, unreported;
    int fillThreads = 0;
    QString filledTables;
    // The tables whose text index the last build filled.
    QStringList filledBases;
    const auto buildTextIndexes = [&] {
        QElapsedTimer build;
        qint64 lastReport = 0, longestUnreported = 0;
        const int threadsBefore = threadCount();
        const QStringList indexesBefore = textIndexes();
        // Where the longest wait ended, to find the step that made it.
        QString endedBy = QStringLiteral("the end");
        LongWork::setReporter([&](const QString &what, qint64 done, qint64 total) {
            fillThreads = std::max(fillThreads, threadCount() - threadsBefore);
            if (build.elapsed() - lastReport > longestUnreported) {
                longestUnreported = build.elapsed() - lastReport;
                endedBy = QStringLiteral("%1 %2/%3 at %4 ms").arg(what).arg(done).arg(total).arg(build.elapsed());
            }
            lastReport = build.elapsed();
        });
        const double cpu = processorMs();
        build.start();
        const bool built = PartnerStore::ensureIndexes(nullptr);
        LongWork::setReporter({});
        if (!built)
            return false;
        indexBuild.add(build.nsecsElapsed() / 1e6);
        indexCpu.add(processorMs() - cpu);
        if (build.elapsed() - lastReport > longestUnreported)
            endedBy = QStringLiteral("the end at %1 ms").arg(build.elapsed());
        unreported.add(double(std::max(longestUnreported, build.elapsed() - lastReport)));
        std::printf("the longest wait for a report: %.0f ms, ended with: %s (load %.2f)\n", unreported.runs.last(),
                    qPrintable(endedBy), BenchTiming::load1());
        QStringList filled;
        filledBases.clear();
        for (const QString &index : textIndexes())
            if (!indexesBefore.contains(index)) {
                filledBases << index.chopped(4);
                filled << QStringLiteral("%1 (%2 rows)").arg(index.chopped(4)).arg(
                    SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + index.chopped(4)).toLongLong());
            }
        filledTables = QStringLiteral("%1 tables: %2").arg(filled.size()).arg(filled.join(QStringLiteral(", ")));
        SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("text indexes built in %.1f s\n\n", indexBuild.runs.last() / 1000.0);
        return true;
    };
    const auto dropCustomersTextIndex = [] {
        return SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts_terms"))
               && SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts"));
    };
    if (SqlQuery::scalar(QStringLiteral("SELECT dReserve1 FROM tlcustomercom WHERE iID=:n"), {{QStringLiteral("n"), Rows}}).isNull()
        || BenchTiming::hasRow(QStringLiteral("tlcustomercom"), Rows + 1)) {
        // A first run's process finds the data its starter made.
        if (FirstRuns::inChild())
            return 1;
        std::printf("Generating %d customers in %s ...\n", Rows, qPrintable(home));
        QElapsedTimer gen;
        gen.start();
        // Generated as an earlier version's file, without the text index,
        // which is then built as the first start of this version builds it.
        if (!dropCustomersTextIndex()) {
            std::printf("generation failed\n");
            return 1;
        }
        std::optional<IndexesBuiltAfter> indexesAfter;
        if (Rows > 2000000)
            indexesAfter.emplace(QStringLiteral("tlcustomercom"));
        if (!generateCustomers(Rows)) {
            std::printf("generation failed\n");
            return 1;
        }
        if (!prepareFilterData()) {
            std::printf("filter data failed\n");
            return 1;
        }
        if (indexesAfter && !indexesAfter->build()) {
            std::printf("building the indexes failed\n");
            return 1;
        }
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
        if (!buildTextIndexes()) {
            std::printf("text index failed\n");
            return 1;
        }
    } else if (!qEnvironmentVariableIsEmpty("QUENDA_BENCH_REINDEX") && (!dropCustomersTextIndex() || !buildTextIndexes())) {
        std::printf("text index failed\n");
        return 1;
    } else if (SubstringSearch::indexedColumns(QStringLiteral("tlcustomercom")).isEmpty() && !buildTextIndexes()) {
        // A file kept from a run before the text index came gets it now.
        std::printf("text index failed\n");
        return 1;
    }
    // What an upgrade of a kept file left in the log is not the list's work.
    SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    UserSettings::write(QStringLiteral("qvfListstyle"), QStringLiteral("2"));
    BenchSqlTrace::startIfAsked();

    
    // The text indexes the program built filled by the library alone: the
    // same tables, each as the program fills one in place (its own CREATE,
    // merging held back while the rows are poured in, one merge at the end),
    // into a table of another name (the program's own stays), one
    // transaction a table, on one thread, in turns with the program's
    // builds; a fill of ten million rows takes minutes, so there each runs
    // once. The program fills a large table on several threads, so the two
    // walls are not alike and get no ratio; the processor time of all
    // threads is the work both did on the same rows, and gets one.
    if (indexBuild.valid()) {
        const auto bareFillOf = [](const QStringList &tables) {
            QList<Statement> fill;
            for (qsizetype n = 0; n < tables.size(); ++n) {
                const QString &table = tables.at(n);
                const QString name = QStringLiteral("qvbench%1_fts").arg(n);
                const QStringList columns = SubstringSearch::indexedColumns(table);
                QString create = SqlQuery::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=:n"),
                                                  {{QStringLiteral("n"), table + QStringLiteral("_fts")}})
                                     .toString();
                const QString head = QStringLiteral("CREATE VIRTUAL TABLE ") + table + QStringLiteral("_fts ");
                if (columns.isEmpty() || !create.startsWith(head))
                    return QList<Statement>{};
                create.replace(0, int(head.size()), QStringLiteral("CREATE VIRTUAL TABLE ") + name + QLatin1Char(' '));
                QStringList padded;
                for (const QString &c : columns)
                    padded << QStringLiteral("coalesce(%1,'')||char(1,1)").arg(c);
                fill << plain(QStringLiteral("BEGIN")) << plain(create)
                     << plain(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('automerge', 0)").arg(name))
                     << plain(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('crisismerge', 1999)").arg(name))
                     << plain(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT iID, %3 FROM %4")
                                  .arg(name, columns.join(QStringLiteral(", ")), padded.join(QStringLiteral(", ")), table))
                     << plain(QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(name)) << plain(QStringLiteral("COMMIT"));
            }
            return fill;
        };
        // What the bare fill made goes, untimed, after each of its runs.
        const auto dropBareFill = [](qsizetype tables) {
            for (qsizetype n = 0; n < tables; ++n)
                SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS qvbench%1_fts").arg(n));
            SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        };
        // The tables of the build the figures start with.
        const QStringList tables = filledBases;
        QList<Statement> fill = bareFillOf(tables);
        Figure bareFill, bareCpu;
        const auto bareRun = [&] {
            if (fill.isEmpty())
                return false;
            QString error;
            const double cpu = processorMs();
            const double ms = BenchBare::timedReplay(fill, &error);
            dropBareFill(tables.size());
            if (ms < 0) {
                std::printf("    (no bare figure: %s)\n", qPrintable(error));
                return false;
            }
            bareFill.add(ms);
            bareCpu.add(processorMs() - cpu);
            return true;
        };
        // Each build of the program fills the same tables as its first.
        const auto programBuild = [&] {
            for (const QString &table : tables)
                if (!SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS %1_fts_terms").arg(table))
                    || !SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS %1_fts").arg(table)))
                    return false;
            return buildTextIndexes();
        };
        const int fills = Rows > 2000000 ? 1 : BenchTiming::Repeats;
        bool bareOk = true;
        for (int i = 0; i < fills; ++i) {
            // The program's first build was the start's; then the two sides
            // take turns at going first.
            if (i % 2 == 1)
                bareOk = bareOk && bareRun();
            if (i > 0 && !programBuild()) {
                std::printf("text index failed\n");
                return 1;
            }
            if (i % 2 == 0)
                bareOk = bareOk && bareRun();
        }
        if (!bareOk)
            bareFill = bareCpu = {};
        BenchTiming::heading("Text indexes built at the first start after an upgrade");
        std::printf("    (program: %s; the largest filled on %d threads besides its own)\n"
                    "    (bare: the same tables, each filled in place by one statement in a transaction of its own, on\n"
                    "     one thread: the walls are not alike, so no ratio; the processor time is the same work)\n",
                    qPrintable(filledTables), fillThreads);
        BenchTiming::row("text indexes of a file without them (wall)", indexBuild, bareFill, 0, false);
        BenchTiming::row("  the processor time of all threads", indexCpu, bareCpu);
        BenchTiming::row("  the longest time the progress window waited", unreported, {}, 100);
    }

    QTreeWidgetItem *(*const node)(ModuleListWindow &, const QString &) = [](ModuleListWindow &w, const QString &name) {
        return name.isEmpty() ? w.TV_Left->topLevelItem(0) : w.TV_Left->findItems(name, Qt::MatchRecursive).value(0);
    };
    const auto fresh = [] {
        std::unique_ptr<ModuleListWindow> w(openModuleList(6061));
        w->FormShow();
        return w;
    };
    // A fresh window as a user meets it before the first click: its
    // opening done, what it posted (polishing its widgets, laying out its
    // bars, panes and the opening list's rows) and what its opening list
    // reads ahead, as the screen shows the window before it can be clicked.
    const auto shownFresh = [&fresh] {
        std::unique_ptr<ModuleListWindow> w = fresh();
        for (int turns = 0; turns < 2 || (w->readingAhead() && turns < 10000); ++turns)
            QCoreApplication::processEvents();
        return w;
    };
    // The one bare side of work: the reads of one more run of it.
    const auto itsStatements = [](const std::function<void()> &work) { return QList<BareSide>{{captured(work).reads}}; };
    // Windows whose first run stands apart: that one and five more.
    const int WindowRuns = BenchTiming::Repeats + 1;
    // The work the first time in fresh windows, in turns with its bare
    // sides (made by sides from the reads of one more run), the first run
    // of each as the first after a start.
    const auto firstTimes = [&](const std::function<LoopRun(ModuleListWindow &)> &work,
                                const std::function<QList<BareSide>(const Captured &)> &sides, QList<BareSide> *madeSides) {
        FirstTimes t;
        *madeSides = inTurns(
            WindowRuns,
            [&](int, const std::function<void()> &ready) {
                std::unique_ptr<ModuleListWindow> w = shownFresh();
                ready();
                const LoopRun run = work(*w);
                t.add(run, w->MatchingRows);
            },
            [&] {
                std::unique_ptr<ModuleListWindow> w = shownFresh();
                const int shownBefore = w->LV_Main->topLevelItemCount();
                QList<BareSide> made = sides(captured([&] { work(*w); }));
                for (BareSide &side : made)
                    side.shownBefore = shownBefore;
                return made;
            },
            true,
            // Each side's timed part right after a window was made: the
            // program's runs in the window made for them, so the bare side's
            // after one made and closed, untimed (making one fills the
            // processor's caches with other work than the statements').
            [&shownFresh] { shownFresh(); },
            [&] {
                std::unique_ptr<ModuleListWindow> w = shownFresh();
                work(*w);
            });
        return t;
    };
    std::printf("\n%d customers, list-view style, 50 rows a page\n", Rows);
    std::printf("(first runs: the median of %d samples%s, each side's first run in a process of its own started for it, which "
                "side goes first changing from pair to pair; the connection's cache emptied and its memory given back, and the "
                "file of %lld MB %s, right before each side's)\n",
                FirstRuns::samples(),
                qEnvironmentVariableIsSet("QUENDA_BENCH_FIRST_SAMPLES") || BenchBare::firstRunsCached()
                    ? ""
                    : " (one only at this size: each sample reads the file from the disk, minutes a sample; "
                      "QUENDA_BENCH_FIRST_SAMPLES=<n> asks for more)",
                QFileInfo(DbConnection::path()).size() >> 20,
                BenchBare::firstRunsCached() ? "read whole into the system's cache"
                                             : "dropped from the system's cache (it takes more than a third of the memory free)");

    // Opening: rights, column catalogue, category tree and this week's list;
    // building the widgets alone is measured apart (no database work).
    // QUENDA_BENCH_ONLY: the filters and sections whose name holds it; in
    // a first run's process, only its figure.
    const QString only = qEnvironmentVariable("QUENDA_BENCH_ONLY");
    const auto wanted = [&only](const char *name) {
        if (FirstRuns::inChild())
            return FirstRuns::childKey() == QString::fromUtf8(name);
        return only.isEmpty() || QString::fromUtf8(name).contains(only);
    };
    // The figures whose first run stands apart: their first runs' samples
    // first, each side in processes of its own.
    const auto takeFirstRuns = [&home](const char *name) {
        if (!FirstRuns::inChild())
            FirstRuns::take(QString::fromUtf8(name), home);
    };
    BenchTiming::heading("Opening the window");
    if (!FirstRuns::inChild() || wanted("open the list window")) {
        takeFirstRuns("open the list window");
        Figure open;
        const QList<BareSide> sides = inTurns(
            WindowRuns,
            [&](int, const std::function<void()> &ready) {
                ready();
                open.add(BenchTiming::timed(fresh));
            },
            [&] { return itsStatements(fresh); }, true, {}, [&] { fresh(); });
        rowAndFirstRuns(QStringLiteral("open the list window"), open, sides.value(0).figure);
        if (!FirstRuns::inChild())
            BenchTiming::row("  building its widgets (no database work)",
                             BenchTiming::measure([] { std::unique_ptr<ModuleListWindow> w(openModuleList(6061)); }), {});
    }

    // Each filter the first time, in a window of its own (a window keeps
    // its counts): its page, then its count to the end, which a large list
    // takes between the window's events.
    const QDate since = QDate::currentDate().addDays(-365);
    const QString combinedRows = QStringLiteral("1,(,单位名称,右模糊,上海,),并且,sName,0,2,(,业务员,全等于,张明,),并且,sResponPeople,0,"
                                                "3,(,录入日期,大于等于,%1,),结束,dDate,-1")
                                     .arg(since.toString(QStringLiteral("yyyy-MM-dd")));
    // As the search bar runs it: every record, whatever the window listed.
    const auto search = [](ModuleListWindow &w, const QString &text) {
        w.SearchMode = 1;
        w.Pager.restart();
        w.RunListQuery({QStringLiteral("sName"), ListCondition::Contains, text}, ModuleListWindow::ListView, 0, 0,
                       QStringLiteral("DDATE"));
    };
    const struct
    {
        const char *what;
        std::function<void(ModuleListWindow &)> apply;
        // Also the bare statements prepared inside the timing: what a first
        // search in a process does, which later windows' searches are spared.
        bool preparingToo = false;
        // Also the bare statements with the page they read shown in a plain
        // list view: where the statements take about a millisecond, showing
        // a page is a share of the work that the statements alone leave out.
        bool showingToo = false;
    } filters[] = {
        {"every customer (the tree's root)",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.FilterByCategory();
         }},
        {"category filter (普通客户, with sub-categories)",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, QStringLiteral("普通客户")));
             w.FilterByCategory();
         }},
        {"person filter (张明), every customer",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.SetPerson(QStringLiteral("张明"));
             w.FilterByCategory();
         }},
        {"heat analysis, 30 days, every customer",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.Pnl_CustAnasi->CBB_DayCount->setCurrentText(QStringLiteral("30"));
             w.Pnl_CustAnasi->toggle(QDate::currentDate());
             w.FilterByCategory();
         }},
        {"topic: one stage's records (跟单阶段)",
         [](ModuleListWindow &w) { w.ShowTopic(QStringLiteral("sReserve1"), QStringLiteral("跟单阶段")); }},
        {"combined condition, three terms",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.CombinedSearch->setRows(combinedRows, {});
             w.FilterByCategory();
         }},
        {"substring search (%恒信%)", [&](ModuleListWindow &w) { search(w, QStringLiteral("恒信")); }},
        {"rare substring search (%远航恒信医疗%)", [&](ModuleListWindow &w) { search(w, QStringLiteral("远航恒信医疗")); }, true,
         true},
        {"substring in every name (%公司%)", [&](ModuleListWindow &w) { search(w, QStringLiteral("公司")); }},
    };
    BenchTiming::heading("Each filter the first time, in a fresh window (bare: the statements it ran; where its way is not "
                         "the plain count, that count beside)");
    std::printf("    (statements: those the program ran itself, in one more run, untimed, and for a first run those of the\n"
                "     program's first run, in a process of its own, untimed; the bare side runs the same ones, each as far\n"
                "     as the program read it; those SQLite runs inside them, a text index's own, are counted on neither side)\n");
    for (const auto &f : filters) {
        if (!wanted(f.what))
            continue;
        const auto firstTime = [&](ModuleListWindow &w) {
            return runInLoop([&] { f.apply(w); }, [&] { return w.MatchingRows >= 0; }, false, [&] { return !w.searching(); });
        };
        takeFirstRuns(f.what);
        QList<BareSide> sides;
        const FirstTimes t = firstTimes(
            firstTime,
            [&f](const Captured &c) {
                QList<BareSide> made = {{c.reads}, {c.firstReads}};
                if (const QList<Statement> atOnce = countAtOnce(c.reads, QStringLiteral("tlcustomercom")); !atOnce.isEmpty())
                    made << BareSide{atOnce};
                if (f.preparingToo)
                    made << BareSide{c.reads, {}, 0, {}, true};
                if (f.showingToo) {
                    BareSide shown{c.reads};
                    shown.showPage = true;
                    made << shown;
                }
                return made;
            },
            &sides);
        rowAndFirstRuns((QStringLiteral("%1: its first page (%2 rows), bare: its %3 statements")
                                                  .arg(QString::fromUtf8(f.what))
                                                  .arg(t.rows)
                                                  .arg(sides.value(1).statements.size())),
                                   t.first, sides.value(1).figure);
        rowAndFirstRuns(
            (QStringLiteral("  its count to the end, bare: its %1 statements").arg(sides.value(0).statements.size())),
            t.total, sides.value(0).figure);
        firstRunCpuRow(t.totalCpu, sides.value(0).cpu);
        for (qsizetype i = 2; i < sides.size(); ++i) {
            const BareSide &side = sides.at(i);
            if (side.prepareInside)
                rowAndFirstRuns("  the same, the bare statements prepared inside the timing", t.total, side.figure);
            else if (side.showPage)
                rowAndFirstRuns("  the same beside the bare statements and their page shown in a plain list view "
                                "(a first run's statements prepared inside the timing)",
                                t.total, side.figure);
            else
                rowAndFirstRuns("  the same beside the plain count at once (not its way)", t.total, side.figure);
        }
        turnRows("  its longest turn of the event loop", t.turn, 50, true);
    }
    // Pages of a category list whose count the window keeps.
    if (wanted("Pages of a list whose count is kept")) {
        BenchTiming::heading("Pages of a list whose count is kept");
        std::unique_ptr<ModuleListWindow> w = fresh();
        w->TV_Left->setCurrentItem(node(*w, QStringLiteral("普通客户")));
        w->FilterByCategory();
        while (w->MatchingRows < 0 || w->readingAhead())
            QCoreApplication::processEvents();
        const int categoryRows = w->MatchingRows;
        const auto pageFigure = [&](const char *what, const std::function<void()> &turnPage) {
            Figure program;
            const QList<BareSide> sides = inTurns(
                BenchTiming::Repeats,
                [&](int, const std::function<void()> &ready) {
                    ready();
                    program.add(BenchTiming::timed(turnPage));
                },
                [&] { return itsStatements(turnPage); });
            BenchTiming::row(what, program, sides.value(0).figure, 50);
        };
        pageFigure("page: first", [&] { w->PageFirst(); });
        w->PageFirst();
        pageFigure("page: next", [&] { w->PageNext(); });
        w->Pager.setPageEnd((categoryRows / 2 / 50) * 50);
        w->RefreshList(0);
        pageFigure("page: in the middle, read there again", [&] { w->RefreshList(0); });
        pageFigure("page: next, in the middle", [&] { w->PageNext(); });
        pageFigure("page: previous, in the middle", [&] { w->PagePrevious(); });
        pageFigure("page: last", [&] { w->PageLast(); });
        pageFigure("name prefix search (上海恒信%)", [&] {
            w->RunListQuery({QStringLiteral("sName"), ListCondition::Prefix, QStringLiteral("上海恒信")}, ModuleListWindow::ListView, 0, 0,
                            QStringLiteral("DDATE"));
        });
        w->TV_Left->setCurrentItem(node(*w, {}));
        pageFigure("quick view 本周 (this week's new)", [&] { w->CalendarRange(1); });
        pageFigure("quick view 本月 (this month's new)", [&] { w->CalendarRange(2); });
        pageFigure("topic list: the stage values", [&] { w->LoadTopicValues(QStringLiteral("sReserve1")); });
        w->SetPerson(QStringLiteral("张明"));
        pageFigure("person filter, this week", [&] { w->CalendarRange(1); });
    }

    // A jump into the middle of a large list right after it is shown,
    // before its ladder is read: the window stays responsive and shows the
    // page once it can find it.
    const char *const jumps[] = {"first jump to the middle, every customer", "first jump to the middle, 普通客户"};
    if (wanted("A jump to the middle right after the list is shown, and after its ladder is read") || wanted(jumps[0])
        || wanted(jumps[1])) {
        BenchTiming::heading("A jump to the middle right after the list is shown, and after its ladder is read");
        // From the click to the page shown, the list counted already: the
        // window reads the list's ladder between its events, then the page
        // from its rung. Bare: its statements, and the page read as the
        // plain statement reads it, skipping the rows before it (OFFSET).
        const auto jumpFigure = [&](const char *what, const QString &category) {
            if (FirstRuns::inChild() && !wanted(what))
                return;
            takeFirstRuns(what);
            Figure jumped, jumpedCpu;
            Turns turn;
            int target = 0;
            const auto counted = [&] {
                std::unique_ptr<ModuleListWindow> jw = fresh();
                jw->TV_Left->setCurrentItem(node(*jw, category));
                jw->FilterByCategory();
                while (jw->MatchingRows < 0)
                    QCoreApplication::processEvents();
                target = (jw->MatchingRows / 2 / 50) * 50;
                return jw;
            };
            const auto jump = [&](ModuleListWindow &jw) {
                return runInLoop(
                    [&] {
                        jw.Pager.setPageEnd(target);
                        jw.RefreshList(0);
                    },
                    [&] { return !jw.placeWaiting(); });
            };
            const QList<BareSide> sides = inTurns(
                WindowRuns,
                [&](int, const std::function<void()> &ready) {
                    std::unique_ptr<ModuleListWindow> jw = counted();
                    ready();
                    const LoopRun run = jump(*jw);
                    if (jw->Pager.pageEnd() != target)
                        std::printf("    (the page shown ends at %d, not %d)\n", jw->Pager.pageEnd(), target);
                    jumped.add(run.totalMs);
                    jumpedCpu.add(run.totalCpuMs);
                    turn.add(run);
                },
                [&] {
                    std::unique_ptr<ModuleListWindow> jw = counted();
                    const QList<Statement> statements = captured([&] { jump(*jw); }).reads;
                    QList<BareSide> made = {{statements}, {offsetPage(statements, target - 50, false), {}, 30000}};
                    const QList<Statement> planner = offsetPage(statements, target - 50, true);
                    if (!planner.isEmpty() && !made.at(1).statements.isEmpty()
                        && planner.first().sql != made.at(1).statements.first().sql)
                        made << BareSide{planner, {}, 30000};
                    else if (!planner.isEmpty())
                        std::printf("    (the planner reads that page the same way)\n");
                    return made;
                },
                true, {},
                [&] {
                    std::unique_ptr<ModuleListWindow> jw = counted();
                    jump(*jw);
                });
            // The planner's own OFFSET page is printed only where the
            // program's statement names how to read the table.
            const bool plannerApart = sides.size() > 2;
            rowAndFirstRuns(QStringLiteral("%1: from the click to the page, bare: its %2 statements")
                              .arg(QString::fromUtf8(what))
                              .arg(sides.value(0).statements.size()),
                          jumped, sides.value(0).figure);
            firstRunCpuRow(jumpedCpu, sides.value(0).cpu);
            // A bare page is timed until its runs took 30 s in all; with
            // fewer runs than the program's, only the first runs beside the
            // program's.
            const auto offsetRow = [&](const QString &what, const Figure &offset) {
                if (FirstRuns::inChild() || offset.runs.size() == jumped.runs.size())
                    rowAndFirstRuns(what, jumped, offset);
                else
                    firstRunRow(what,
                                qPrintable(QStringLiteral("  its first run") + what.mid(1)
                                           + QStringLiteral(" (the bare page timed until its runs took 30 s)")),
                                jumped, offset);
            };
            if (sides.value(1).statements.isEmpty())
                std::printf("    (no page of its statements is read by a key to start from: no OFFSET page beside it)\n");
            else
                offsetRow(QStringLiteral("  beside the bare OFFSET page, with the program's hint"), sides.value(1).figure);
            if (plannerApart)
                offsetRow(QStringLiteral("  beside the bare OFFSET page as the planner reads it"), sides.value(2).figure);
            turnRows("  its longest turn of the event loop", turn, 100, true);
        };
        jumpFigure(jumps[0], {});
        jumpFigure(jumps[1], QStringLiteral("普通客户"));
        if (!FirstRuns::inChild()) {
            // Bare: the reads of the filter until its ladder was read, and
            // those of the jump, each from one more run.
            Figure readAhead, jump;
            Turns turn;
            const auto idle = [&](ModuleListWindow &iw) {
                return runInLoop(
                    [&] {
                        iw.TV_Left->setCurrentItem(node(iw, {}));
                        iw.FilterByCategory();
                    },
                    [&] { return iw.MatchingRows >= 0 && !iw.readingAhead(); });
            };
            const auto jumpThere = [](ModuleListWindow &iw) {
                iw.Pager.setPageEnd((iw.MatchingRows / 2 / 50) * 50);
                iw.RefreshList(0);
            };
            const QList<BareSide> sides = inTurns(
                BenchTiming::Repeats,
                [&](int, const std::function<void()> &ready) {
                    std::unique_ptr<ModuleListWindow> iw = fresh();
                    ready();
                    const LoopRun run = idle(*iw);
                    readAhead.add(run.totalMs);
                    turn.add(run);
                    jump.add(BenchTiming::timed([&] { jumpThere(*iw); }));
                },
                [&] {
                    std::unique_ptr<ModuleListWindow> iw = fresh();
                    const QList<Statement> read = captured([&] { idle(*iw); }).reads;
                    return QList<BareSide>{{read}, {captured([&] { jumpThere(*iw); }).reads}};
                });
            BenchTiming::row(qPrintable(QStringLiteral("every customer left idle: its ladder read between events, bare: its %1 "
                                                       "statements")
                                            .arg(sides.value(0).statements.size())),
                             readAhead, sides.value(0).figure);
            turnRows("  its longest turn of the event loop", turn, 50, false);
            BenchTiming::row(qPrintable(QStringLiteral("  then the jump to the middle, bare: its %1 statements")
                                            .arg(sides.value(1).statements.size())),
                             jump, sides.value(1).figure, 50);
        }
    }

    // A record changed: the first page shows at once and the whole list is
    // counted again between the window's events. Bare: the reads of one
    // more run after the same change, until the page and to the end.
    if (wanted("After a change")) {
        BenchTiming::heading("After a change");
        std::unique_ptr<ModuleListWindow> cw = fresh();
        cw->TV_Left->setCurrentItem(node(*cw, {}));
        cw->FilterByCategory();
        while (cw->MatchingRows < 0 || cw->readingAhead())
            QCoreApplication::processEvents();
        Figure page, counted;
        Turns turn;
        const auto again = [&] { return runInLoop([&] { cw->PageFirst(); }, [&] { return cw->MatchingRows >= 0; }); };
        const QList<BareSide> sides = inTurns(
            BenchTiming::Repeats,
            [&](int, const std::function<void()> &ready) {
                ready();
                const LoopRun run = again();
                page.add(run.firstMs);
                counted.add(run.totalMs);
                turn.add(run);
            },
            [&] {
                const Captured c = captured([&] { again(); });
                return QList<BareSide>{{c.firstReads}, {c.reads}};
            },
            false, [] { SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sName = sName WHERE iID = 1")); });
        BenchTiming::row(qPrintable(QStringLiteral("the first page of every customer, bare: its %1 statements")
                                        .arg(sides.value(0).statements.size())),
                         page, sides.value(0).figure, 50);
        BenchTiming::row(qPrintable(QStringLiteral("  its count to the end, bare: its %1 statements").arg(sides.value(1).statements.size())),
                         counted, sides.value(1).figure);
        turnRows("  its longest turn of the event loop", turn, 50, false);
    }

    // The statistics tab: every customer grouped by the day it was entered;
    // a large table shows its first days at once and the rest as they come.
    const auto byDay = [&](ModuleListWindow &sw) {
        sw.TV_Left->setCurrentItem(node(sw, {}));
        sw.SearchMode = 0;
        sw.Nb_Main->setCurrentIndex(ModuleListWindow::Statistics);
        sw.StatGrouping = 1;
        return runInLoop([&] { sw.RefreshList(0); }, [&] { return sw.MatchingRows >= 0; }, true);
    };
    if (wanted("Statistics of every customer by day")) {
        BenchTiming::heading("Statistics of every customer by day (bare: the statements it ran; the days read at once beside)");
        // The same groups read by one statement: the slices' statement
        // without its slice.
        static const QRegularExpression slice(QStringLiteral(" AND \\(DDATE (IS NOT NULL|>'[^']*')\\)| LIMIT \\d+$"),
                                              QRegularExpression::CaseInsensitiveOption);
        takeFirstRuns("Statistics of every customer by day");
        QList<BareSide> sides;
        const FirstTimes t = firstTimes(
            byDay,
            [](const Captured &c) {
                QList<BareSide> made = {{c.reads}, {c.firstReads}};
                for (const Statement &st : c.reads) {
                    const QString sql = QString::fromUtf8(st.expanded);
                    if (sql.contains(QStringLiteral(" as amytitle "))) {
                        made << BareSide{{plain(explainedOf(sql).remove(slice))}};
                        std::printf("    (the days read at once: %s)\n", made.last().statements.first().sql.left(240).constData());
                        break;
                    }
                }
                return made;
            },
            &sides);
        rowAndFirstRuns(QStringLiteral("the first days shown, bare: its %1 statements").arg(sides.value(1).statements.size()), t.first,
                      sides.value(1).figure, 300);
        rowAndFirstRuns(QStringLiteral("  every day (%1 days), bare: its %2 statements").arg(t.rows).arg(sides.value(0).statements.size()),
                      t.total, sides.value(0).figure);
        firstRunCpuRow(t.totalCpu, sides.value(0).cpu);
        rowAndFirstRuns(QStringLiteral("  the same beside the days read at once (not its way)"), t.total, sides.value(2).figure);
        rowAndFirstRuns(QStringLiteral("  until the chart is laid out and painted"), t.settled, {});
        turnRows("  its longest turn of the event loop", t.turn, 50, true);
        if (FirstRuns::inChild())
            return 0;
        std::unique_ptr<ModuleListWindow> sw = fresh();
        byDay(*sw);
        // The floor of that turn: the same chart drawn by the statistics
        // pane alone, without the database or the table, in a window of the
        // same size; its turns are the chart's own.
        const StatisticsChartData chart = sw->StatisticsPane->chartData();
        Turns chartTurn;
        for (int i = 0; i < BenchTiming::Repeats; ++i) {
            ListStatisticsPane pane(sw.get(), nullptr);
            pane.resize(sw->StatisticsPane->size());
            pane.show();
            QCoreApplication::processEvents();
            chartTurn.add(runInLoop([&] { pane.showChart(chart); }, [] { return true; }, true));
        }
        turnRows(qPrintable(QStringLiteral("  the chart alone (%1 slices): its longest turn").arg(chart.values.size())), chartTurn,
                 50, false);
    }

    // How the work between the window's events is cut: each slice of a
    // count in slices and of the statistics' first run, in order, as the
    // program tells them (SliceWatch): what it took on, its wall time, the
    // processor time of the window's thread in it (the rest it waited for
    // a processor) and what the next one takes on, sized from that time.
    if (wanted("Slices, each sized by its own time")) {
        std::printf("\nSlices, each sized by its own time (a fresh window each; load average before: %s)\n",
                    qPrintable(BenchTiming::loadAverage()));
        const auto showSlices = [&](const char *what, const std::function<LoopRun(ModuleListWindow &)> &work) {
            std::unique_ptr<ModuleListWindow> w = shownFresh();
            QList<SliceWatch::Slice> slices;
            SliceWatch::setObserver([&slices](const SliceWatch::Slice &s) { slices << s; });
            const LoopRun run = work(*w);
            SliceWatch::setObserver({});
            std::printf("  %s: %lld slices, done in %.1f ms; its longest turn %.1f ms, processor %.1f ms; load %.2f\n", what,
                        qint64(slices.size()), run.totalMs, run.longestTurnMs, run.longestTurnCpuMs, BenchTiming::load1());
            std::printf("    %5s  %-44s %10s %9s %9s %10s\n", "slice", "work", "took on", "wall ms", "cpu ms", "next");
            for (qsizetype i = 0; i < slices.size(); ++i) {
                const SliceWatch::Slice &s = slices.at(i);
                std::printf("    %5lld  %-44s %10lld %9.2f %9.2f %10s\n", qint64(i + 1), s.work, s.size, s.wallNs / 1e6,
                            s.cpuNs / 1e6,
                            s.nextSize > 0 ? qPrintable(QString::number(s.nextSize)) : "its time");
            }
            std::fflush(stdout);
        };
        for (const auto &f : filters)
            if (QByteArray(f.what).startsWith("person filter"))
                showSlices(f.what, [&](ModuleListWindow &sw) {
                    return runInLoop([&] { f.apply(sw); }, [&] { return sw.MatchingRows >= 0; });
                });
        showSlices("statistics of every customer by day, its first run in the window", byDay);
    }
    std::printf("load average at the end: %s\n", qPrintable(BenchTiming::loadAverage()));
    return 0;
}
