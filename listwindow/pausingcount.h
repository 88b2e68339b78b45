#pragma once
#include "listquerybuilder.h"

#include <memory>

class SqlQuery;

// A count read by one statement that SQLite steps through every entry of an
// index or every row of a table, paused at the end of each of the window's turns and taken up where
// it stopped at the next. A function of the connection is handed each
// entry's condition: it counts the entries that pass and ends the step
// once the turn's time (or a given number of entries) is spent. That costs
// about what COUNT(*) costs an entry, where counting the entries a group or
// a slice at a time pays for the group or the slice at every entry. The
// statement stays open from one turn to the next, as a query of the
// program's connection (closed with it); dropping the count closes it.
class PausingCount
{
public:
    enum class Step { More, Done, Failed };

    // statement: from statementOf.
    explicit PausingCount(BuiltQuery statement);
    ~PausingCount();
    PausingCount(const PausingCount &) = delete;
    PausingCount &operator=(const PausingCount &) = delete;

    // The statement that counts the rows of where (" FROM t WHERE ...") as
    // read through index (empty: the table's own rows); nothing without a
    // condition, or where the connection lacks the counting function and it
    // cannot be registered.
    static std::optional<BuiltQuery> statementOf(const BuiltQuery &where, const QString &table, const QString &index);
    // Registers the counting function on the program's connection, where
    // it is not yet (statementOf does so itself).
    static bool registerFunction();
    // Reads on for about budgetNs nanoseconds or, with entries > 0, until
    // that many more entries were met. A failure is logged.
    Step step(qint64 budgetNs, qint64 entries = 0);
    // The entries that passed so far.
    qint64 rows() const { return m_rows; }
    // The entries met so far, passing or not.
    qint64 met() const { return m_met; }

private:
    BuiltQuery m_statement;
    std::unique_ptr<SqlQuery> m_query;   // open once the first step ran
    qint64 m_rows = 0;
    qint64 m_met = 0;
    bool m_done = false;
};
