#include "pausingcount.h"

#include "pacedlooks.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <datalog.h>
#include <dbconnection.h>
#include <sqlite3.h>
#include <sqlquery.h>
#include <utility>

namespace {
const char *const kUntil = "qv_count_until";
// Entries met between two looks at the clock while entries come quickly: a
// look costs about what one entry costs, and a few of a table's rows read
// from the disk can take a millisecond (then each is followed by a look,
// PacedLooks).
constexpr int kEntriesPerLook = 32;

// The step being taken (steps do not nest: one statement runs at a time on
// the connection).
struct Turn
{
    qint64 *rows = nullptr;
    QElapsedTimer took;
    qint64 budgetNs = 0;
    qint64 entries = 0;
    qint64 met = 0;
    PacedLooks looks{kEntriesPerLook};
};
Turn *s_turn = nullptr;

void untilTurnEnds(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Turn *turn = s_turn;
    // Outside a step (the statement run again by hand) it reads through
    // like the count at once.
    if (!turn) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // True as a WHERE clause takes it: not NULL, and not zero as a number.
    // The CASE gives an integer, read as one: a conversion to a double at
    // every entry costs about what the test itself costs.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER ? sqlite3_value_int64(argv[0]) != 0 : type != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0)
        ++*turn->rows;
    ++turn->met;
    const bool spent = turn->entries > 0 ? turn->met >= turn->entries : turn->looks.spent(turn->took, turn->budgetNs);
    sqlite3_result_int(ctx, spent ? 1 : 0);
}

// Registered once per connection; registering again would expire every
// prepared statement of the connection.
bool ensureFunction()
{
    sqlite3 *db = DbConnection::handle();
    if (!db)
        return false;
    sqlite3_stmt *probe = nullptr;
    const QByteArray sql = QByteArrayLiteral("SELECT ") + kUntil + "(1)";
    const bool known = sqlite3_prepare_v2(db, sql.constData(), -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    // Not deterministic: SQLite must call it for every entry, in order.
    return known
           || sqlite3_create_function_v2(db, kUntil, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, untilTurnEnds, nullptr, nullptr,
                                         nullptr)
                  == SQLITE_OK;
}
} // namespace

bool PausingCount::registerFunction()
{
    return ensureFunction();
}

PausingCount::PausingCount(BuiltQuery statement)
    : m_statement(std::move(statement))
{
}

PausingCount::~PausingCount() = default;

std::optional<BuiltQuery> PausingCount::statementOf(const BuiltQuery &where, const QString &table, const QString &index)
{
    const QString from = QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ");
    if (!where.ok() || !where.sql.startsWith(from) || !ensureFunction())
        return std::nullopt;
    BuiltQuery q = where;
    // As a CASE the condition is tested as in a WHERE clause, each OR
    // stopping at its first term that holds; as a plain value SQLite would
    // work out every term.
    const QString read = index.isEmpty() ? QStringLiteral(" NOT INDEXED") : QStringLiteral(" INDEXED BY ") + index;
    q.sql = QStringLiteral("SELECT 1 FROM ") + table + read + QStringLiteral(" WHERE ") + kUntil
            + QStringLiteral("(CASE WHEN ") + where.sql.mid(from.size()) + QStringLiteral(" THEN 1 ELSE 0 END)");
    return q;
}

PausingCount::Step PausingCount::step(qint64 budgetNs, qint64 entries)
{
    if (m_done)
        return Step::Done;
    Turn turn;
    turn.rows = &m_rows;
    turn.budgetNs = budgetNs;
    turn.entries = entries;
    turn.took.start();
    s_turn = &turn;
    bool open = true;
    if (!m_query) {
        // The statement's first step runs as it opens.
        m_query = std::make_unique<SqlQuery>(m_statement.sql);
        for (auto it = m_statement.params.cbegin(); it != m_statement.params.cend(); ++it)
            m_query->bind(it.key(), it.value());
        open = m_query->open();
    }
    const bool paused = open && m_query->next();
    s_turn = nullptr;
    m_met += turn.met;
    if (paused)
        return Step::More;
    // A statement that failed to open was logged by the data layer.
    const QSqlError error = m_query->query().lastError();
    if (open && error.isValid())
        qCWarning(lcData).noquote() << "statement failed:" << error.text() << "| SQL:" << m_query->sql();
    m_query.reset();
    m_done = open && !error.isValid();
    return m_done ? Step::Done : Step::Failed;
}
