#include "steppedkeyscan.h"
#include "listkeyscanner.h"

#include <QElapsedTimer>
#include <datalog.h>
#include <dbconnection.h>
#include <sqlite3.h>

namespace {
// Rows read between two looks at the clock: a look costs more than a row
// of an index.
constexpr int kRowsPerLook = 256;
} // namespace

void SteppedKeyScan::Finalizer::operator()(sqlite3_stmt *st) const
{
    sqlite3_finalize(st);
}

SteppedKeyScan::SteppedKeyScan() = default;
SteppedKeyScan::~SteppedKeyScan() = default;

bool SteppedKeyScan::start(const ListQueryBuilder &builder)
{
    m_statement.reset();
    m_keys.clear();
    sqlite3 *db = DbConnection::handle();
    const BuiltQuery q = builder.keyStatement();
    m_sql = q.sql;
    if (!db || !q.ok()) {
        qCWarning(lcData).noquote() << "statement failed:" << (q.ok() ? QStringLiteral("no connection") : q.error)
                                    << "| SQL:" << m_sql;
        return false;
    }
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = m_sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    m_statement.reset(st);
    if (rc != SQLITE_OK || !ListKeyScanner::bindNamed(st, q.params)) {
        qCWarning(lcData).noquote() << "statement failed:" << sqlite3_errmsg(db) << "| SQL:" << m_sql;
        m_statement.reset();
        return false;
    }
    return true;
}

SteppedKeyScan::Step SteppedKeyScan::step(qint64 budgetNs)
{
    if (!m_statement)
        return Step::Failed;
    sqlite3_stmt *st = m_statement.get();
    QElapsedTimer took;
    took.start();
    for (;;) {
        for (int i = 0; i < kRowsPerLook; ++i) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                m_keys.append(sqlite3_column_int(st, 0));
                continue;
            }
            if (rc != SQLITE_DONE)
                qCWarning(lcData).noquote() << "statement failed:" << sqlite3_errmsg(sqlite3_db_handle(st)) << "| SQL:" << m_sql;
            m_statement.reset();
            return rc == SQLITE_DONE ? Step::Done : Step::Failed;
        }
        if (took.nsecsElapsed() >= budgetNs)
            return Step::More;
    }
}

QList<int> SteppedKeyScan::takeKeys()
{
    return std::exchange(m_keys, {});
}
