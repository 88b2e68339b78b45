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
#include <dbconnection.h>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <transactionguard.h>

#include "benchsqltrace.h"
#include "benchtiming.h"

namespace BenchBare {

using BenchSqlTrace::Statement;
using BenchTiming::Figure;

// Empties what a connection opened anew would not hold: its cached pages
// and, with file, the database file in the system's cache, as after the
// machine started. The log is left: a start finds it folded back and
// written anew, not cold on the disk.
inline void dropCaches(bool file)
{
    if (sqlite3 *db = BenchSqlTrace::programConnection())
        sqlite3_db_release_memory(db);
    if (file)
        BenchTiming::dropFromCache(DbConnection::path());
}

// The length of the SQL literal at text[at] as sqlite3_expanded_sql
// writes a bound value (NULL, a number, 'text', x'blob'), bound to the
// statement's parameter index (unless st is null); 0 when it is none.
inline int bindLiteral(sqlite3_stmt *st, int index, const QByteArray &text, int at)
{
    const int n = int(text.size());
    if (text.mid(at, 4) == "NULL")
        return !st || sqlite3_bind_null(st, index) == SQLITE_OK ? 4 : 0;
    const bool blob = (text.at(at) == 'x' || text.at(at) == 'X') && at + 1 < n && text.at(at + 1) == '\'';
    if (text.at(at) == '\'' || blob) {
        QByteArray value;
        int i = at + (blob ? 2 : 1);
        for (;; ++i) {
            if (i >= n)
                return 0;
            if (text.at(i) == '\'') {
                if (i + 1 < n && text.at(i + 1) == '\'' && !blob) {
                    value += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            value += text.at(i);
        }
        const int ok = !st  ? SQLITE_OK
                       : blob ? sqlite3_bind_blob(st, index, QByteArray::fromHex(value).constData(),
                                                  int(value.size() / 2), SQLITE_TRANSIENT)
                              : sqlite3_bind_text(st, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return ok == SQLITE_OK ? i + 1 - at : 0;
    }
    int i = at;
    bool real = false;
    while (i < n && (std::isdigit(uchar(text.at(i))) || std::strchr("+-.eE", text.at(i)))) {
        real = real || !std::isdigit(uchar(text.at(i))) && !(i == at && text.at(i) == '-');
        ++i;
    }
    if (i == at)
        return 0;
    const QByteArray number = text.mid(at, i - at);
    const int ok = !st   ? SQLITE_OK
                   : real ? sqlite3_bind_double(st, index, number.toDouble())
                          : sqlite3_bind_int64(st, index, number.toLongLong());
    return ok == SQLITE_OK ? i - at : 0;
}

// Binds the values the expanded text shows for the parameters of the
// prepared text; false when the two do not line up. A value the statement
// holds already from its last run (bound, the literal in bound) is left as
// it stands, as a program running it again would leave it: binding a LIKE
// pattern anew makes SQLite plan the statement again.
inline bool bindFromExpanded(sqlite3_stmt *st, const QByteArray &sql, const QByteArray &expanded,
                             std::map<int, QByteArray> &bound)
{
    const auto ident = [](char c) { return std::isalnum(uchar(c)) || c == '_' || uchar(c) >= 0x80; };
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
                return false;
            s += int(quoted.size());
            e += int(quoted.size());
            continue;
        }
        const bool named = (c == ':' || c == '@' || c == '$') && s + 1 < n && ident(sql.at(s + 1))
                           && !(s > 0 && sql.at(s - 1) == ':');
        if (c != '?' && !named) {
            if (e >= expanded.size() || expanded.at(e) != c)
                return false;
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
        if (index <= 0 || e >= expanded.size())
            return false;
        const int used = bindLiteral(nullptr, index, expanded, e);
        if (used == 0)
            return false;
        const QByteArray literal = expanded.mid(e, used);
        const auto held = bound.find(index);
        if (held == bound.end() || held->second != literal) {
            if (bindLiteral(st, index, expanded, e) != used)
                return false;
            bound[index] = literal;
        }
        s = end;
        e += used;
    }
    return e == expanded.size();
}

// Runs the statements on the program's connection, each prepared once
// per replay and stepped to its end with every column read; false, with
// the error, when one fails (an open transaction is then rolled back).
// An insert keeps the rowid it made, for undoInserts.
inline bool replay(QList<Statement> &statements, QString *error)
{
    sqlite3 *db = BenchSqlTrace::programConnection();
    if (!db) {
        *error = QStringLiteral("no connection");
        return false;
    }
    std::map<QByteArray, sqlite3_stmt *> prepared;
    std::map<sqlite3_stmt *, std::map<int, QByteArray>> bound;
    bool ok = true;
    for (Statement &s : statements) {
        sqlite3_stmt *st = nullptr;
        sqlite3_stmt *once = nullptr;
        auto found = prepared.find(s.sql);
        if (found == prepared.end()) {
            ok = sqlite3_prepare_v2(db, s.sql.constData(), int(s.sql.size()), &st, nullptr) == SQLITE_OK;
            found = prepared.emplace(s.sql, st).first;
        }
        st = found->second;
        if (ok && st) {
            sqlite3_reset(st);
            // Values the text cannot give back: the expanded text itself.
            if (!bindFromExpanded(st, s.sql, s.expanded, bound[st])) {
                ok = sqlite3_prepare_v2(db, s.expanded.constData(), int(s.expanded.size()), &once, nullptr) == SQLITE_OK;
                st = once;
            }
        }
        int rc = SQLITE_DONE;
        while (ok && st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0, columns = sqlite3_column_count(st); c < columns; ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    sqlite3_column_bytes(st, c);
        }
        ok = ok && rc == SQLITE_DONE;
        if (ok && s.insertedRowid != 0 && sqlite3_changes64(db) > 0)
            s.insertedRowid = sqlite3_last_insert_rowid(db);
        if (st)
            sqlite3_reset(st);
        sqlite3_finalize(once);
        if (!ok) {
            *error = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(": ") + QString::fromUtf8(s.expanded.left(300));
            break;
        }
    }
    for (const auto &[sql, st] : prepared)
        sqlite3_finalize(st);
    if (!ok && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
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

// The bare side of run: the statements of one untimed run of it captured,
// then timed as often as o says, each time in the state the program's runs
// met. Invalid, with the error, when the library failed.
template<typename F>
Figure bare(F &&run, const Options &o, QString *error)
{
    if (o.after)
        o.after();
    if (o.before)
        o.before(o.repeats);
    Outer outer(o.rollback);
    outer.open();
    QList<Statement> work;
    {
        BenchSqlTrace::Capture capture;
        run();
        work = capture.take();
    }
    outer.close();
    if (work.isEmpty()) {
        *error = QStringLiteral("the work runs no statement");
        return {};
    }
    bool ok = true;
    Figure f = BenchTiming::measure(
        [&] {
            ok = ok && replay(work, error);
        },
        o.repeats, [&](int) {
            outer.close();
            if (o.writes)
                ok = ok && undoInserts(work, error);
            if (o.after)
                o.after();
            outer.open();
            if (o.fresh || o.cold)
                dropCaches(o.cold);
        });
    outer.close();
    // The rows of the last run go too, as the capture's went before it.
    if (o.writes)
        ok = ok && undoInserts(work, error);
    if (o.after)
        o.after();
    return ok ? f : Figure();
}

// Prints the row of the program's figure and its bare side's.
inline void print(const char *what, const Comparison &c, double limitMs)
{
    BenchTiming::row(what, c.program, c.bare, limitMs);
    if (!c.bare.valid())
        std::printf("    (no bare figure: %s)\n", qPrintable(c.error));
}

// Times the program's work (run), then its bare side; prints the row and
// returns both figures.
template<typename F>
Comparison compare(const char *what, F &&run, const Options &o = {}, double limitMs = 0)
{
    Comparison c;
    Outer outer(o.rollback);
    c.program = BenchTiming::measure(run, o.repeats, [&](int i) {
        outer.close();
        if (o.after && i > 0)
            o.after();
        if (o.before)
            o.before(i);
        outer.open();
        if (o.fresh || o.cold)
            dropCaches(o.cold);
    });
    outer.close();
    c.bare = bare(run, o, &c.error);
    print(what, c, limitMs);
    return c;
}

} // namespace BenchBare
