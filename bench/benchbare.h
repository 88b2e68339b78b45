#pragma once
// The bare side of a figure: the SQLite library alone running the
// statements the program ran for the same work, on the program's own
// connection (so the same file, the same page cache and settings, the
// same functions), in the same process, right after the program's runs.
// What the program takes beyond it is its own: the data layer, the
// logic, the widgets.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <dbconnection.h>
#include <keptstatement.h>
#include <map>
#include <optional>
#include <vector>
#include <sqlite3.h>
#include <transactionguard.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QElapsedTimer>
#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

#include "benchsqltrace.h"
#include "benchtiming.h"

namespace BenchBare {

using BenchSqlTrace::Statement;
using BenchTiming::Figure;

// Empties what a connection opened anew would not hold: its cached pages,
// the memory they took given back to the system (a process just started
// has to be given it, page by page, as its cache fills: thousands of page
// faults for a full cache, which a side reusing the memory another side's
// run left in the heap would not pay), the statements the program keeps
// prepared from one save to the next (KeptStatement: a save just after a
// start prepares them; the bare side prepares its statements outside the
// timing, as always) and, with file, the database file in
// the system's cache, as after the machine started. A start finds no log
// (the last connection folded it back into the file and removed it), so
// with file the log is folded back and emptied first: no page a run reads
// comes from a log the run before left in the system's cache, and the file
// dropped holds every page.
inline void dropCaches(bool file)
{
    KeptStatement::clear();
    sqlite3 *db = BenchSqlTrace::programConnection();
    if (db)
        sqlite3_db_release_memory(db);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    if (!file)
        return;
    if (db) {
        int logFrames = 0;
        int folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
        if (rc != SQLITE_OK || logFrames != 0)
            std::fprintf(stderr, "the log could not be folded back and emptied (%s, %d of %d frames folded)\n",
                         sqlite3_errmsg(db), folded, logFrames);
    }
    BenchTiming::dropFromCache(DbConnection::path());
}

// Whether a window's first runs find the whole database file in the
// system's cache (startAsFirst): it takes less than a third of the memory
// the system has available.
inline bool firstRunsCached()
{
    return BenchTiming::fitsInCache(DbConnection::path());
}

// The state a window's first run starts in, the same for both sides: the
// connection's cache emptied and its memory given back, as in a process
// just started, and the whole database file in the system's cache (read
// through right before), as on a machine where the program ran before, so
// that neither side reads from the disk what the other finds cached, and
// the figure is the work's rather than the disk's, whose speed on a shared
// machine changes from one read to the next; a file the system's cache
// cannot hold beside the others' (firstRunsCached) is dropped from it
// instead, as after the machine started.
inline void startAsFirst()
{
    const bool cached = firstRunsCached();
    dropCaches(!cached);
    if (cached)
        BenchTiming::loadIntoCache(DbConnection::path());
}

// What a run read from the file and how long its thread waited for it:
// the bytes the system read for this process from the disk (its own cache
// missed), and the wall time the thread neither ran nor waited for a
// processor (blocked: on the disk, for work that never sleeps otherwise).
// Printed beside the first runs of a file out of the system's cache, to
// show both sides met the file alike.
struct DiskUse
{
    double readMb = 0;
    double blockedMs = 0;
    double ranMs = 0;   // the processor time the thread ran meanwhile
};

class DiskWatch
{
public:
    void start()
    {
        m_bytes = readBytes();
        m_sched = scheduled();
        m_wall.start();
    }
    DiskUse took() const
    {
        const double wallNs = double(m_wall.nsecsElapsed());
        const Scheduled now = scheduled();
        const double ranOrQueued = double(now.ran - m_sched.ran + now.queued - m_sched.queued);
        return {double(readBytes() - m_bytes) / (1 << 20), std::max(0.0, wallNs - ranOrQueued) / 1e6,
                double(now.ran - m_sched.ran) / 1e6};
    }

    // The bytes this process has had read from the disk (its children's
    // too once they ended).
    static qint64 readBytes()
    {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : io.readAll().split('\n'))
            if (line.startsWith("read_bytes:"))
                return line.mid(11).trimmed().toLongLong();
        return 0;
    }

private:
    // Nanoseconds the calling thread ran and waited for a processor. What
    // it ran is read from its clock: the kernel's count of it adds the
    // running thread's time only at a tick (4 ms), a millisecond's work
    // then reading 0 or 4.
    struct Scheduled
    {
        qint64 ran = 0, queued = 0;
    };
    static Scheduled scheduled()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        const qint64 ran = qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
        QFile f(QStringLiteral("/proc/thread-self/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            return {ran, 0};
        const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
        return {ran, fields.value(1).toLongLong()};
    }
    qint64 m_bytes = 0;
    Scheduled m_sched;
    QElapsedTimer m_wall;
};

inline QString diskUseText(const DiskUse &u)
{
    return QStringLiteral("%1 MB, %2 ms waiting").arg(u.readMb, 0, 'f', 1).arg(u.blockedMs, 0, 'f', 0);
}

// Reads into the system's cache what work reads, as a run before would,
// without leaving this process anything of it: work runs once in a copy of
// the process (fork) that ends after it, so the statements it kept
// prepared, the counts it noted and the times it took stay the copy's, and
// the first runs after it are still the first in this process. A virtual
// machine's disk keeps what was read lately in a cache of the host's, which
// a drop of the system's cache leaves: without this, the side that goes
// second in a pair finds there what the first one read from the disk. The
// file is dropped from the system's cache first (the log folded back), so
// that every page work reads goes through the host's cache. Returns what
// the copy read, its wall time in blocked.
inline DiskUse warmInCopy(const std::function<void()> &work)
{
    dropCaches(true);
    std::fflush(stdout);
    std::fflush(stderr);
    DiskWatch watch;
    watch.start();
    QElapsedTimer wall;
    wall.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("    (the run before the first runs failed: the sides may meet the host's cache apart)\n");
    return {watch.took().readMb, wall.nsecsElapsed() / 1e6};
}

// A value bound to a parameter, as sqlite3_expanded_sql writes it.
struct Value
{
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray bytes;   // text, or a blob's bytes
};

// The length of the SQL literal at text[at] as sqlite3_expanded_sql
// writes a bound value (NULL, a number, 'text', x'blob'), and the value
// it stands for; 0 when it is none.
inline int literalAt(const QByteArray &text, int at, Value *value)
{
    const int n = int(text.size());
    if (text.mid(at, 4) == "NULL") {
        *value = Value{};
        return 4;
    }
    const bool blob = (text.at(at) == 'x' || text.at(at) == 'X') && at + 1 < n && text.at(at + 1) == '\'';
    if (text.at(at) == '\'' || blob) {
        QByteArray bytes;
        int i = at + (blob ? 2 : 1);
        for (;; ++i) {
            if (i >= n)
                return 0;
            if (text.at(i) == '\'') {
                if (i + 1 < n && text.at(i + 1) == '\'' && !blob) {
                    bytes += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            bytes += text.at(i);
        }
        *value = blob ? Value{SQLITE_BLOB, 0, 0, QByteArray::fromHex(bytes)} : Value{SQLITE_TEXT, 0, 0, bytes};
        return i + 1 - at;
    }
    int i = at;
    bool real = false;
    while (i < n && (std::isdigit(uchar(text.at(i))) || std::strchr("+-.eE", text.at(i)))) {
        real = real || (!std::isdigit(uchar(text.at(i))) && !(i == at && text.at(i) == '-'));
        ++i;
    }
    if (i == at)
        return 0;
    const QByteArray number = text.mid(at, i - at);
    *value = real ? Value{SQLITE_FLOAT, 0, number.toDouble(), {}} : Value{SQLITE_INTEGER, number.toLongLong(), 0, {}};
    return i - at;
}

// Binds a value that outlives the statement's next run.
inline bool bindValue(sqlite3_stmt *st, int index, const Value &v)
{
    switch (v.type) {
    case SQLITE_INTEGER:
        return sqlite3_bind_int64(st, index, v.integer) == SQLITE_OK;
    case SQLITE_FLOAT:
        return sqlite3_bind_double(st, index, v.real) == SQLITE_OK;
    case SQLITE_TEXT:
        return sqlite3_bind_text(st, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC) == SQLITE_OK;
    case SQLITE_BLOB:
        return sqlite3_bind_blob(st, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC) == SQLITE_OK;
    default:
        return sqlite3_bind_null(st, index) == SQLITE_OK;
    }
}

// A parameter's index, its value and the literal the expanded text shows.
struct Parameter
{
    int index = 0;
    Value value;
    QByteArray literal;
};

// The values the expanded text shows for the parameters of the prepared
// text, in their order; none when the two do not line up.
inline std::optional<QList<Parameter>> parametersOf(sqlite3_stmt *st, const QByteArray &sql, const QByteArray &expanded)
{
    const auto ident = [](char c) { return std::isalnum(uchar(c)) || c == '_' || uchar(c) >= 0x80; };
    QList<Parameter> found;
    int s = 0, e = 0, positional = 0;
    const int n = int(sql.size());
    while (s < n) {
        const char c = sql.at(s);
        // Quoted text and names are copied as they stand, parameter-like
        // characters inside included.
        if (c == '\'' || c == '"' || c == '`') {
            int end = s + 1;
            while (end < n && !(sql.at(end) == c && (end + 1 >= n || sql.at(end + 1) != c)))
                end += sql.at(end) == c ? 2 : 1;
            const QByteArray quoted = sql.mid(s, end + 1 - s);
            if (expanded.mid(e, quoted.size()) != quoted)
                return std::nullopt;
            s += int(quoted.size());
            e += int(quoted.size());
            continue;
        }
        const bool named = (c == ':' || c == '@' || c == '$') && s + 1 < n && ident(sql.at(s + 1))
                           && !(s > 0 && sql.at(s - 1) == ':');
        if (c != '?' && !named) {
            if (e >= expanded.size() || expanded.at(e) != c)
                return std::nullopt;
            ++s;
            ++e;
            continue;
        }
        int end = s + 1;
        while (end < n && (named ? ident(sql.at(end)) : std::isdigit(uchar(sql.at(end)))))
            ++end;
        const QByteArray token = sql.mid(s, end - s);
        int index = 0;
        if (named || token.size() > 1)
            index = sqlite3_bind_parameter_index(st, token.constData());
        else
            index = ++positional;
        if (index > positional)
            positional = index;
        Parameter p;
        const int used = index > 0 && e < expanded.size() ? literalAt(expanded, e, &p.value) : 0;
        if (used == 0)
            return std::nullopt;
        p.index = index;
        p.literal = expanded.mid(e, used);
        found << p;
        s = end;
        e += used;
    }
    if (e != expanded.size())
        return std::nullopt;
    return found;
}

// The statements of one run of the library alone, prepared and their
// values read from their text ahead of the run, so that the run itself
// binds and steps, as a program holding its statements prepared would.
// Each statement is stepped as far as the program stepped it (to its end,
// or to the row where the program left it) with every column read; a value
// it holds already from its last use in the run is not bound again
// (binding a LIKE pattern anew makes SQLite plan the statement again).
// An insert keeps the rowid it made, for undoInserts.
class Replay
{
public:
    explicit Replay(QList<Statement> &statements) : m_db(BenchSqlTrace::programConnection())
    {
        std::map<QByteArray, sqlite3_stmt *> prepared;
        std::map<sqlite3_stmt *, std::map<int, QByteArray>> held;
        for (Statement &s : statements) {
            Step step{nullptr, {}, &s};
            if (!m_db) {
                m_steps.push_back(std::move(step));
                continue;
            }
            auto found = prepared.find(s.sql);
            if (found == prepared.end()) {
                sqlite3_stmt *st = nullptr;
                // One that needs what an earlier one makes (a table) is
                // prepared when its turn comes.
                if (sqlite3_prepare_v2(m_db, s.sql.constData(), int(s.sql.size()), &st, nullptr) == SQLITE_OK && st)
                    m_owned.push_back(st);
                found = prepared.emplace(s.sql, st).first;
            }
            step.st = found->second;
            const std::optional<QList<Parameter>> values =
                step.st ? parametersOf(step.st, s.sql, s.expanded) : std::nullopt;
            if (step.st && !values) {
                // Values the text cannot give back: the expanded text itself.
                step.st = nullptr;
                if (sqlite3_prepare_v2(m_db, s.expanded.constData(), int(s.expanded.size()), &step.st, nullptr)
                        == SQLITE_OK
                    && step.st)
                    m_owned.push_back(step.st);
            }
            for (const Parameter &p : values.value_or(QList<Parameter>())) {
                QByteArray &was = held[step.st][p.index];
                if (was != p.literal)
                    step.binds.push_back({p.index, p.value});
                was = p.literal;
            }
            m_steps.push_back(std::move(step));
        }
    }
    ~Replay()
    {
        for (sqlite3_stmt *st : m_owned)
            sqlite3_finalize(st);
    }
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

    // Runs the statements; false, with the error, when one fails (an open
    // transaction is then rolled back). With lastRows, each row of the
    // last statement goes to it instead of its texts only being read.
    bool run(QString *error, const std::function<void(sqlite3_stmt *)> &lastRows = {})
    {
        if (!m_db) {
            *error = QStringLiteral("no connection");
            return false;
        }
        bool ok = true;
        for (Step &step : m_steps) {
            const Statement &s = *step.source;
            sqlite3_stmt *once = nullptr;
            sqlite3_stmt *st = step.st;
            if (!st)
                ok = sqlite3_prepare_v2(m_db, s.expanded.constData(), int(s.expanded.size()), &once, nullptr) == SQLITE_OK;
            else
                for (const auto &[index, value] : step.binds)
                    ok = ok && bindValue(st, index, value);
            st = st ? st : once;
            int rc = SQLITE_DONE;
            // A statement the program left before its end is left after
            // the same rows.
            qint64 left = s.cut ? s.rows : -1;
            const bool toLastRows = lastRows && &step == &m_steps.back();
            while (ok && st && left != 0 && (rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (toLastRows)
                    lastRows(st);
                else
                    for (int c = 0, columns = sqlite3_column_count(st); c < columns; ++c)
                        if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                            sqlite3_column_bytes(st, c);
                if (left > 0 && --left == 0)
                    rc = SQLITE_DONE;
            }
            ok = ok && rc == SQLITE_DONE;
            if (ok && s.insertedRowid != 0 && sqlite3_changes64(m_db) > 0)
                step.source->insertedRowid = sqlite3_last_insert_rowid(m_db);
            if (st)
                sqlite3_reset(st);
            sqlite3_finalize(once);
            if (!ok) {
                *error = QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(": ") + QString::fromUtf8(s.expanded.left(300));
                break;
            }
        }
        if (!ok && !sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return ok;
    }

private:
    struct Step
    {
        sqlite3_stmt *st;   // null: prepared from the expanded text when its turn comes
        std::vector<std::pair<int, Value>> binds;
        Statement *source;
    };
    sqlite3 *m_db;
    std::vector<sqlite3_stmt *> m_owned;
    std::vector<Step> m_steps;
};

// Runs the statements once, untimed (prepared and run).
inline bool replay(QList<Statement> &statements, QString *error)
{
    return Replay(statements).run(error);
}

// Milliseconds of one run of the statements by the library alone, the
// preparing left out (justBefore, when given, runs untimed after it: a
// cache dropped); -1, with the error, when one failed. With prepareInside,
// the preparing is timed too (justBefore then runs ahead of it), as a
// program preparing its statements anew for the work would do it.
// With lastRows, the last statement's rows go to it and shown runs after
// the statements, both timed (a page shown as a program would show it).
inline double timedReplay(QList<Statement> &statements, QString *error, const std::function<void()> &justBefore = {},
                          bool prepareInside = false, const std::function<void(sqlite3_stmt *)> &lastRows = {},
                          const std::function<void()> &shown = {})
{
    bool ok = true;
    const auto run = [&](Replay &r) {
        ok = r.run(error, lastRows);
        if (ok && shown)
            shown();
    };
    if (prepareInside) {
        if (justBefore)
            justBefore();
        const double ms = BenchTiming::timed([&] {
            Replay r(statements);
            run(r);
        });
        return ok ? ms : -1;
    }
    Replay r(statements);
    if (justBefore)
        justBefore();
    const double ms = BenchTiming::timed([&] { run(r); });
    return ok ? ms : -1;
}

// Removes the rows the statements inserted (in one transaction, untimed),
// so that running them again inserts the same rows once more.
inline bool undoInserts(const QList<Statement> &statements, QString *error)
{
    static const QRegularExpression into(
        QStringLiteral("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+([\\w\"`.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Statement> deletes;
    for (const Statement &s : statements) {
        const QRegularExpressionMatch m = into.match(QString::fromUtf8(s.sql));
        if (m.hasMatch() && s.insertedRowid != 0) {
            const QByteArray sql = "DELETE FROM " + m.captured(1).toUtf8() + " WHERE rowid=?";
            deletes << Statement{sql, sql.left(sql.size() - 1) + QByteArray::number(s.insertedRowid)};
        }
    }
    if (deletes.isEmpty())
        return true;
    deletes.prepend(Statement{"BEGIN IMMEDIATE", "BEGIN IMMEDIATE"});
    deletes << Statement{"COMMIT", "COMMIT"};
    return replay(deletes, error);
}

// What compare does around each run.
struct Options
{
    // The work writes: its inserts are removed before the bare side runs
    // the same statements again.
    bool writes = false;
    // Every run starts with the connection's cache empty, as the first
    // after a start does (fresh), and also with the file dropped from the
    // system's cache (cold).
    bool fresh = false;
    bool cold = false;
    int repeats = BenchTiming::Repeats;
    // Untimed, ahead of the program's run i (a fresh window, say).
    std::function<void(int)> before;
    // Untimed, after every run of either side: puts back what the work
    // changed, for work that cannot run twice on the same rows.
    std::function<void()> after;
    // Every run of either side inside a transaction rolled back after it
    // (untimed), for work that changes what it reads (paying the bills it
    // lists): the program's own transaction becomes a savepoint in it, so
    // no commit is timed on either side.
    bool rollback = false;
};

// The transaction of Options::rollback, open while a run goes.
class Outer
{
public:
    explicit Outer(bool wanted) : m_wanted(wanted) {}
    void open()
    {
        close();
        if (m_wanted)
            m_tx.emplace();
    }
    void close() { m_tx.reset(); }   // not committed: rolled back

private:
    bool m_wanted;
    std::optional<TransactionGuard> m_tx;
};

struct Comparison
{
    Figure program;
    Figure bare;
    QString error;
};

// The program's runs and the bare side's in turns: run i of each, one
// right after the other (the program first in even pairs, the bare side
// in odd ones), each pair in the same state (o's caches, transaction and
// after), so that a machine whose speed changes for minutes at a time
// slows both sides of a pair alike. program(i, start) does run i's
// untimed set-up, calls start() and returns the milliseconds of its work.
// The bare side's statements are those of one more run of work, captured
// untimed after the program's first run (which stays the first a user
// meets), with o.before given the number of the program's runs. Its
// figure is invalid, with the error, when the library failed.
template<typename Program, typename Work>
Comparison alternate(Program &&program, Work &&work, const Options &o)
{
    Comparison c;
    Outer outer(o.rollback);
    // The caches before the transaction: the log cannot be folded back
    // under a transaction of the same connection.
    const auto start = [&] {
        if (o.fresh || o.cold)
            dropCaches(o.cold);
        outer.open();
    };
    QList<Statement> statements;
    bool ok = true;
    // Untimed after every run of either side: what the bare side inserted
    // goes, so that its next run inserts the same rows again.
    const auto settle = [&](bool bareRan) {
        outer.close();
        if (bareRan && o.writes)
            ok = ok && undoInserts(statements, &c.error);
        if (o.after)
            o.after();
    };
    const int runs = std::max(o.repeats, BenchTiming::Repeats);
    const auto programRun = [&](int i) {
        c.program.add(program(i, start));
        settle(false);
    };
    const auto bareRun = [&] {
        if (!ok)
            return;
        // Run as the first after a start, the program prepares its
        // statements (its kept ones dropped): so does the bare side.
        const double ms = timedReplay(statements, &c.error, start, o.fresh || o.cold);
        ok = ms >= 0;
        if (ok)
            c.bare.add(ms);
        settle(true);
    };
    for (int i = 0; i < runs; ++i) {
        // Which side goes first changes from pair to pair, so that neither
        // always meets what the other left (pages, the log, the processor's
        // caches); the first pair starts with the program, whose run then
        // stays the first a user meets.
        if (i % 2 == 1) {
            bareRun();
            programRun(i);
            continue;
        }
        programRun(i);
        if (i == 0) {
            if (o.before)
                o.before(runs);
            outer.open();
            {
                BenchSqlTrace::Capture capture;
                work();
                statements = capture.take();
            }
            settle(true);
            if (statements.isEmpty()) {
                c.error = QStringLiteral("the work runs no statement");
                ok = false;
            }
        }
        bareRun();
    }
    if (!ok)
        c.bare = {};
    return c;
}

// Prints the row of the program's figure and its bare side's.
inline void print(const char *what, const Comparison &c, double limitMs)
{
    BenchTiming::row(what, c.program, c.bare, limitMs);
    if (!c.bare.valid())
        std::printf("    (no bare figure: %s)\n", qPrintable(c.error));
}

// Times the program's work (run) and its bare side in turns; prints the
// row and returns both figures.
template<typename F>
Comparison compare(const char *what, F &&run, const Options &o = {}, double limitMs = 0)
{
    const Comparison c = alternate(
        [&](int i, const auto &start) {
            if (o.before)
                o.before(i);
            start();
            return BenchTiming::timed(run);
        },
        run, o);
    print(what, c, limitMs);
    return c;
}

} // namespace BenchBare
