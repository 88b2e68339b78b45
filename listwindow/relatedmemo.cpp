/*
 * Reads a record's memo and writes back that of a business contact; reading from the
 * knowledge-base table also raises the entry's counter.
 */
#include "relatedmemo.h"

#include <sqlident.h>
#include <sqlquery.h>

QString RelatedMemo::load(const QString &table, const QString &keyColumn, int id, const QString &column)
{
    if (id <= 0)
        return QString();
    // Names cannot be bound as values, so both are checked before they are spliced into the
    // statement.
    if (!SqlIdent::isValid(table) || !SqlIdent::isValid(keyColumn))
        return QString();
    SqlQuery q(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral("=:aId"));
    q.bind(QStringLiteral("aId"), id);
    if (!q.open())
        return QString();
    const QString text = q.next() ? q.str(column) : QString();
    if (table.compare(QStringLiteral("tlservhelplib"), Qt::CaseInsensitive) == 0)
        SqlQuery::run(QStringLiteral("UPDATE tlservhelplib SET iReadCou=COALESCE(iReadCou,0)+1 WHERE iID=:aId"),
                         {{QStringLiteral("aId"), id}});
    return text;
}

bool RelatedMemo::saveContactMemo(int id, const QString &text)
{
    SqlQuery q(QStringLiteral("UPDATE tlsalebusin SET sMemo=:asMemo WHERE iID=:aId"));
    q.bind(QStringLiteral("asMemo"), text.trimmed()).bind(QStringLiteral("aId"), id);
    // A statement that runs but matches no row counts as a failure too.
    return q.exec() && q.numRowsAffected() == 1;
}
