/*
 * Reads and adds the user rows of a share table whose name the caller supplies. Values are bound,
 * and the table name is checked before it enters the SQL.
 */
#include "shareuserstore.h"

#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

std::optional<QStringList> ShareUserStore::users(const QString &table, const QString &recordId)
{
    // A table name cannot be a bound parameter, so it is joined into the statement and must pass
    // this test first.
    if (!SqlIdent::isValid(table))
        return std::nullopt;
    SqlQuery q(QStringLiteral("SELECT sUser FROM ") + table + QStringLiteral(" WHERE sID=:a"));
    q.bind(QStringLiteral("a"), recordId);
    if (!q.open())
        return std::nullopt;
    QStringList names;
    while (q.next())
        names << q.str(QStringLiteral("sUser"));
    // A record without rows gives an empty list, which differs from the nullopt of a failure.
    return names;
}

bool ShareUserStore::add(const QString &table, const QString &recordId, const QStringList &names)
{
    if (!SqlIdent::isValid(table))
        return false;
    TransactionGuard guard;
    if (!guard.active())
        return false;
    for (const QString &name : names) {
        SqlQuery q(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(sID,sUser) VALUES (:a,:b)"));
        q.bind(QStringLiteral("a"), recordId).bind(QStringLiteral("b"), name);
        if (!q.exec()) {
            // One failed insert takes back the rows added before it.
            guard.rollback();
            return false;
        }
    }
    return guard.commit();
}
