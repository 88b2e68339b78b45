/*
 * Tells whether a document number is already used in a table and words the refusal. The lookup has
 * three outcomes, which check() turns into a store result: no value means the query could not be
 * made, an empty text means the number is free, and any other text names the record holding it.
 */
#include "duplicatenumber.h"

#include "moduletraitsregistry.h"

#include <QDateTime>
#include <sqlident.h>
#include <sqlquery.h>

std::optional<QString> DuplicateNumber::text(const QString &number, const QString &table, int moduleNo)
{
    // A table name can't be a bound parameter and goes into the SQL text itself, so it must be a
    // valid identifier first.
    if (!SqlIdent::isValid(table))
        return std::nullopt;
    // Numbers compare without regard to letter case, through the number index.
    SqlQuery q(QStringLiteral("SELECT * FROM %1 WHERE sNo=:no COLLATE NOCASE LIMIT 1").arg(table));
    q.bind(QStringLiteral("no"), number);
    if (!q.open())
        return std::nullopt;
    if (!q.next())
        return QString();
    // Shows the number as stored, which may differ in letter case from the one asked for.
    QString message = QStringLiteral("编号[") + q.str(QStringLiteral("sNo")) + QStringLiteral("]已经存在");
    if (ModuleTraitsRegistry::get(moduleNo).DuplicateNamesDate)
        message += q.dateTime(QStringLiteral("dDate")).toString(QStringLiteral("yyyy-MM-dd"));
    else
        message += q.str(QStringLiteral("sName"));
    return message;
}

StoreResult DuplicateNumber::check(const QString &number, const QString &table, int moduleNo)
{
    const std::optional<QString> holder = text(number, table, moduleNo);
    if (!holder)
        return StoreResult::failed(QStringLiteral("访问数据出现错误940711！"));
    return holder->isEmpty() ? StoreResult() : StoreResult::refused(*holder);
}
