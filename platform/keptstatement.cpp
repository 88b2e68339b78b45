#include "keptstatement.h"

#include "dbconnection.h"

#include <algorithm>
#include <sqlite3.h>
#include <unordered_map>

namespace {

struct Kept
{
    std::unique_ptr<BulkStatement> statement;
    quint64 used = 0;
};

struct State
{
    std::unordered_map<QString, Kept> kept;
    quint64 tick = 0;
    qint64 prepares = 0;
};

// Never destroyed: at the process's end the driver may have closed the
// connection before any static of ours, and a statement must not be
// finalized after it.
State &state()
{
    static State *s = [] {
        DbConnection::beforeClose(&KeptStatement::clear);
        return new State;
    }();
    return *s;
}

} // namespace

KeptStatement::KeptStatement(const QString &sql) : m_sql(sql)
{
    State &s = state();
    const auto at = s.kept.find(sql);
    if (at != s.kept.end()) {
        m_statement = std::move(at->second.statement);
        s.kept.erase(at);
        // One kept from another connection (closed without clear()) is
        // not used on this one.
        if (m_statement->isValid() && m_statement->connection() == DbConnection::handle()) {
            m_statement->clearValues();
            return;
        }
        m_statement.reset();
    }
    ++s.prepares;
    m_statement = std::make_unique<BulkStatement>(sql);
}

KeptStatement::~KeptStatement()
{
    if (!m_statement->isValid())
        return;
    State &s = state();
    if (s.kept.count(m_sql) > 0)
        return;
    if (s.kept.size() >= Most)
        s.kept.erase(std::min_element(s.kept.begin(), s.kept.end(),
                                      [](const auto &a, const auto &b) { return a.second.used < b.second.used; }));
    s.kept.emplace(m_sql, Kept{std::move(m_statement), ++s.tick});
}

void KeptStatement::clear()
{
    state().kept.clear();
}

int KeptStatement::size()
{
    return int(state().kept.size());
}

qint64 KeptStatement::prepares()
{
    return state().prepares;
}
