/*
 * Supplies the field names for a contract's clause grid and deletes saved clause lines by id. Both
 * work without widgets and keep no state between calls.
 */
#include "clauselines.h"

#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

QStringList ClauseLines::gridFields()
{
    // The order is the column order of the grid, so a name moved here lands in another column.
    return {QStringLiteral("sMemo"),     QStringLiteral("sNo"),       QStringLiteral("sSortName"),
            QStringLiteral("sHabitus"),  QStringLiteral("sEmAgent"),  QStringLiteral("dDate"),
            QStringLiteral("sName"),     QStringLiteral("sKeywords"), QStringLiteral("sItems"),
            QStringLiteral("sSortNo")};
}

StoreResult ClauseLines::remove(const QString &lineTable, const QList<qint64> &ids)
{
    StoreResult r;
    // Nothing to delete counts as success, before the table name is even looked at.
    if (ids.isEmpty())
        return r;
    // A table name cannot be a bound parameter and is joined into the SQL text, so it has to pass
    // as an identifier first.
    if (!SqlIdent::isValid(lineTable)) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("not a table name: ") + lineTable;
        return r;
    }
    TransactionGuard tx;
    SqlQuery q(QStringLiteral("DELETE FROM ") + lineTable + QStringLiteral(" WHERE iID=:aiID"));
    bool ok = tx.active();
    for (qint64 id : ids) {
        if (!ok)
            break;
        q.bind(QStringLiteral("aiID"), id);
        ok = q.exec();
    }
    // After a failed delete commit() is not attempted, and the lines deleted before it are not
    // committed either.
    if (!ok || !tx.commit()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("clause lines not deleted");
    }
    return r;
}
