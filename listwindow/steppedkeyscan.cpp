#include "steppedkeyscan.h"

#include "pacedlooks.h"

#include <QElapsedTimer>
#include <datalog.h>
#include <sqlquery.h>
#include <utility>

namespace {
// Rows read between two looks at the clock while rows come quickly: a look
// costs less than a row, and a row whose pages come from the disk can take
// a millisecond (then each is followed by a look, PacedLooks).
constexpr int kRowsPerLook = 16;
} // namespace

SteppedKeyScan::SteppedKeyScan() = default;
SteppedKeyScan::~SteppedKeyScan() = default;

bool SteppedKeyScan::start(const ListQueryBuilder &builder)
{
    m_query.reset();
    m_keys.clear();
    const BuiltQuery q = builder.keyStatement();
    if (!q.ok()) {
        qCWarning(lcData).noquote() << "statement failed:" << q.error << "| SQL:" << q.sql;
        return false;
    }
    // Kept: a search run again, in this window or a new one, takes the
    // statement prepared instead of parsing it anew.
    auto query = std::make_unique<SqlQuery>(q.sql, SqlQuery::Statement::Kept);
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        query->bind(it.key(), it.value());
    // Its rows read straight through SQLite: a search meeting thousands
    // pays Qt's driver nothing for each.
    if (!query->openDirect())
        return false;
    m_query = std::move(query);
    return true;
}

SteppedKeyScan::Step SteppedKeyScan::step(qint64 budgetNs)
{
    if (!m_query)
        return Step::Failed;
    QElapsedTimer took;
    took.start();
    PacedLooks looks(kRowsPerLook);
    while (m_query->next()) {
        m_keys.append(m_query->value(0).toInt());
        if (looks.spent(took, budgetNs))
            return Step::More;
    }
    // A failure was logged by the data layer.
    const bool failed = !m_query->lastError().isEmpty();
    m_query.reset();
    return failed ? Step::Failed : Step::Done;
}

QList<int> SteppedKeyScan::takeKeys()
{
    return std::exchange(m_keys, {});
}
