/*
 * Fills blank search keys row by row; rows that have a key are passed over, so it can be run
 * repeatedly.
 */
#include "spellingfill.h"

#include "chinesepinyin.h"

#include <sqlident.h>
#include <sqlquery.h>

bool SpellingFill::fill(const QString &table, const QString &sourceColumn, QString *error)
{
    // Both names are joined into the SQL text, as identifiers cannot be bound like values.
    if (!SqlIdent::isValid(table) || !SqlIdent::isValid(sourceColumn)) {
        *error = QStringLiteral("not a plain name: ") + table + QLatin1Char('.') + sourceColumn;
        return false;
    }
    SqlQuery q(QStringLiteral("SELECT iID,") + sourceColumn + QStringLiteral(" FROM ") + table
                  + QStringLiteral(" WHERE sSpelling IS NULL OR sSpelling=''"));
    if (!q.open()) {
        *error = q.lastError();
        return false;
    }
    SqlQuery u(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET sSpelling=:s WHERE iID=:id"));
    while (q.next()) {
        u.bind(QStringLiteral("s"), ChinesePinyin::PinyinInitials(q.str(sourceColumn)))
            .bind(QStringLiteral("id"), q.value(QStringLiteral("iID")));
        // Stops at the first failure. No transaction is opened here, so keeping earlier rows or
        // not is up to the caller.
        if (!u.exec()) {
            *error = u.lastError();
            return false;
        }
    }
    return true;
}
