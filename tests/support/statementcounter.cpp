/*
 * Counts statements through SQLite's trace hook, which calls traced with this object as each one
 * starts.
 */
#include "statementcounter.h"

#include <dbconnection.h>
#include <sqlite3.h>

StatementCounter::StatementCounter(const QByteArray &text, Match match) : m_text(text), m_match(match)
{
    // A connection holds one trace callback, so a second counter would replace this one.
    sqlite3_trace_v2(DbConnection::handle(), SQLITE_TRACE_STMT, traced, this);
}

StatementCounter::~StatementCounter()
{
    sqlite3_trace_v2(DbConnection::handle(), 0, nullptr, nullptr);
}

int StatementCounter::traced(unsigned, void *self, void *statement, void *)
{
    auto *c = static_cast<StatementCounter *>(self);
    // This is the text as prepared, with placeholders rather than bound values.
    const QByteArray sql(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    if (c->m_match == Begins ? sql.startsWith(c->m_text) : sql.contains(c->m_text))
        ++c->seen;
    return 0;
}
