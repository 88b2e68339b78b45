#include "listtopics.h"

#include "tableindexes.h"

#include <sqlident.h>
#include <sqlquery.h>

bool ListTopics::load(const QString &table, const QString &columnIn, QStringList &values)
{
    const QString column = columnIn.trimmed().isEmpty() ? QStringLiteral("sSortName") : columnIn.trimmed();
    if (!SqlIdent::isValid(table) || !SqlIdent::isValid(column))
        return false;
    QString sql;
    const QString coll = TableIndexes::leadingCollation(table, column);
    if (!coll.isEmpty()) {
        // A few distinct values among many rows: step from value to value
        // through the index instead of reading every row. Values that the
        // index's collation holds equal are listed once, as they match alike.
        sql = QStringLiteral("WITH RECURSIVE v(x) AS (SELECT (SELECT %2 FROM %1 WHERE %2 IS NOT NULL ORDER BY %2 COLLATE %3 LIMIT 1) "
                             "UNION ALL SELECT (SELECT %2 FROM %1 WHERE %2 > v.x COLLATE %3 ORDER BY %2 COLLATE %3 LIMIT 1) "
                             "FROM v WHERE v.x IS NOT NULL) "
                             "SELECT NULL AS x WHERE EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL) "
                             "UNION ALL SELECT x FROM v WHERE x IS NOT NULL")
                  .arg(table, column, coll);
    } else {
        sql = QStringLiteral("SELECT %2 AS x FROM %1 GROUP BY %2").arg(table, column);
    }
    SqlQuery q(sql);
    if (!q.open())
        return false;
    QStringList out;
    while (q.next()) {
        const QString v = q.value(0).toString();
        if (!out.contains(v))
            out << v;   // a missing value and an empty one read the same
    }
    values = out;
    return true;
}
