/*
 * Adds up, row by row, one column of the receipts, invoices and outbound bills linked to a sales
 * bill. One template serves the three queries, and its result type picks cents or doubles. The
 * first failed query ends the reading with nothing, while a bill without matching rows gets zeros.
 */
#include "salebillsummary.h"

#include <linenumber.h>
#include <sqlquery.h>
#include <type_traits>

namespace {
// The rows' amounts added in cents: a sum of REALs in SQL gathers the
// noise of binary fractions.
template<typename T>
bool sum(const char *sql, int billId, const QString &state, T *out)
{
    SqlQuery q(QString::fromUtf8(sql));
    q.bind(QStringLiteral("aid"), billId).bind(QStringLiteral("astate"), state);
    if (!q.open())
        return false;   // the data layer logs the statement
    *out = 0;
    while (q.next()) {
        if constexpr (std::is_same_v<T, MoneyAmount::Cents>)
            *out += MoneyAmount::fromStored(q.value(0).toDouble());
        else
            *out += q.value(0).toDouble();
    }
    // Only quantities need this: 0.1 + 0.2 in doubles gives 0.30000000000000004, whereas cents add
    // up exactly.
    if constexpr (!std::is_same_v<T, MoneyAmount::Cents>)
        *out = LineNumber::clean(*out);
    return true;
}
} // namespace

std::optional<SaleBillSummary::Sums> SaleBillSummary::read(int billId)
{
    Sums s;
    if (!sum("SELECT fmoney FROM tlsalgmoney WHERE (iFK6025=:aid) AND (shabitus=:astate)", billId,
             QStringLiteral("已到账"), &s.received)
        || !sum("SELECT fmoneycou FROM tlExinvoice WHERE (iFK6025=:aid) AND (shabitus=:astate)", billId,
                QStringLiteral("已开票"), &s.invoiced)
        || !sum("SELECT fprocount FROM tlExpoProMang WHERE (iFK6025=:aid) AND (shabitus=:astate)", billId,
                QStringLiteral("已出库"), &s.shipped))
        return std::nullopt;
    return s;
}
