/*
 * Looks up the names behind a gift's or plan's links, one row by its iID at a time. Callers can
 * tell two cases apart: no value means the query failed, while an empty name means there is no
 * such row.
 */
#include "marketinglinks.h"

#include <coremodules.h>
#include <sqlquery.h>

namespace {
std::optional<QString> nameOf(const QString &table, int id)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the callers below
    // pass fixed names.
    SqlQuery q(QStringLiteral("SELECT sName FROM ") + table + QStringLiteral(" WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open())
        return std::nullopt;
    return q.next() ? q.str(QStringLiteral("sName")) : QString();
}
} // namespace

std::optional<MarketingLinks::Partner> MarketingLinks::partner(int moduleNo, int id)
{
    QString table;
    switch (moduleNo) {
    case Module::Customer: table = QStringLiteral("tlcustomercom"); break;
    case Module::Dealer: table = QStringLiteral("tlsalecustom"); break;
    case Module::Supplier: table = QStringLiteral("tjsupplcust"); break;
    // Other modules yield an empty partner without a query, which callers see as not found rather
    // than as an error.
    default: return Partner{};
    }
    SqlQuery q(QStringLiteral("SELECT sName, sMainlm FROM ") + table + QStringLiteral(" WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open())
        return std::nullopt;
    if (!q.next())
        return Partner{};
    return Partner{q.str(QStringLiteral("sName")), q.str(QStringLiteral("sMainlm"))};
}

std::optional<QString> MarketingLinks::promotionName(int id)
{
    return nameOf(QStringLiteral("tlpromomang"), id);
}

std::optional<QString> MarketingLinks::planName(int id)
{
    return nameOf(QStringLiteral("tlmarketmiss"), id);
}
