/*
 * Adds up sales for each salesman, and for one salesman by customer. The receipts of a period are
 * summed from the receipt table joined to its bills, while the other kinds sum the bills
 * themselves, either those in progress or those dated within the period. Both queries give their
 * columns the same aliases, and rowsOf turns these into rows. Amounts are kept as MoneyAmount
 * cents, and money and rate write them out as text.
 */
#include "salesmananalysis.h"

#include <moneyamount.h>
#include <rowset.h>
#include <sqlquery.h>

namespace {
MoneyAmount::Cents cents(const RowSet &r, qsizetype i, const QString &column)
{
    return MoneyAmount::fromValue(r.value(i, column));
}

// Adds the bounds b and e to a copy of the caller's parameters, whose own map stays unchanged.
QVariantMap period(const QDate &begin, const QDate &end, QVariantMap more = {})
{
    // The whole last day counts.
    more.insert(QStringLiteral("b"), SqlQuery::dateText(begin));
    // The queries compare with "<", so an end of 31 March is bound as 1 April and a time of 18:00
    // on the 31st still counts.
    more.insert(QStringLiteral("e"), SqlQuery::dateText(end.addDays(1)));
    return more;
}

// A failed read gives nullopt; a read without rows gives an empty list.
std::optional<QList<SalesmanAnalysis::Row>> rowsOf(const QString &sql, const QVariantMap &params, bool receipts)
{
    const auto rows = RowSet::read(sql, params);
    if (!rows)
        return std::nullopt;
    QList<SalesmanAnalysis::Row> list;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        SalesmanAnalysis::Row r;
        r.name = rows->text(i, QStringLiteral("myywy"));
        // Only the queries by customer select myrec. Without the column the count keeps its
        // default.
        if (rows->indexOf(QStringLiteral("myrec")) >= 0)
            r.count = rows->value(i, QStringLiteral("myrec")).toLongLong();
        r.total = cents(*rows, i, QStringLiteral("amysumze"));
        // The receipt queries have no columns for received and open amounts, so these are not read
        // for them.
        if (!receipts) {
            r.received = cents(*rows, i, QStringLiteral("amysumhk"));
            r.open = cents(*rows, i, QStringLiteral("amysumws"));
        }
        list << r;
    }
    return list;
}

// Begins with a comma because it follows the name column. The aliases must match those rowsOf
// reads.
const QString BillSums = QStringLiteral(",MONEYSUM(fRealTotalMoney) AS amysumze,MONEYSUM(fgetmoney) AS amysumhk,MONEYSUM(fungetmoney) AS amysumws");
} // namespace

std::optional<QList<SalesmanAnalysis::Row>> SalesmanAnalysis::salesmen(Kind kind, const QDate &begin, const QDate &end,
                                                                      const QString &ownOnly)
{
    QVariantMap params;
    QString own;
    // The condition and its value are added together, so :own is bound only when the SQL names it.
    // An empty ownOnly takes in every salesman.
    if (!ownOnly.isEmpty()) {
        own = QStringLiteral(" AND (b.sEmSale=:own)");
        params.insert(QStringLiteral("own"), ownOnly);
    }
    if (kind == MonthReceipts) {
        // Receipts of any state count.
        return rowsOf(QStringLiteral("SELECT b.sEmSale AS myywy,MONEYSUM(a.fmoney) AS amysumze FROM tlsalgmoney AS a "
                                     "JOIN tlsalebill AS b ON a.iFK6025=b.iID WHERE a.dDate>=:b AND a.dDate<:e")
                          + own + QStringLiteral(" GROUP BY b.sEmSale ORDER BY CAST(MONEYSUM(a.fmoney) AS REAL) DESC, b.sEmSale"),
                      period(begin, end, params), true);
    }
    // Open bills are chosen by state alone. The dates are then ignored, and b and e are not bound.
    const QString where = kind == OpenBills ? QStringLiteral("(b.sHabitus='进行中')") : QStringLiteral("(b.dDate>=:b AND b.dDate<:e)");
    // The cast sorts by number even where the sum is text, in which "9.00" would stand above
    // "10.00". Equal sums are ordered by name.
    return rowsOf(QStringLiteral("SELECT b.sEmSale AS myywy") + BillSums + QStringLiteral(" FROM tlsalebill AS b WHERE ") + where + own
                      + QStringLiteral(" GROUP BY b.sEmSale ORDER BY CAST(MONEYSUM(fRealTotalMoney) AS REAL) DESC, b.sEmSale"),
                  kind == OpenBills ? params : period(begin, end, params), false);
}

std::optional<QList<SalesmanAnalysis::Row>> SalesmanAnalysis::customers(Kind kind, const QString &salesman, const QDate &begin,
                                                                       const QDate &end)
{
    // An empty name is the empty text (the totals row's), never NULL.
    QVariantMap who{{QStringLiteral("s"), salesman.isNull() ? QStringLiteral("") : salesman}};
    // Receipts are grouped by the payer on the receipt and dated by the receipt, bills by the
    // buyer on the bill.
    if (kind == MonthReceipts) {
        return rowsOf(QStringLiteral("SELECT a.sPayCom AS myywy,COUNT(a.iID) AS myrec,MONEYSUM(a.fmoney) AS amysumze "
                                     "FROM tlsalgmoney AS a JOIN tlsalebill AS b ON a.iFK6025=b.iID "
                                     "WHERE b.sEmSale=:s AND a.dDate>=:b AND a.dDate<:e "
                                     "GROUP BY a.sPayCom ORDER BY CAST(MONEYSUM(a.fmoney) AS REAL) DESC, a.sPayCom"),
                      period(begin, end, who), true);
    }
    const QString where = kind == OpenBills ? QStringLiteral(" AND (sHabitus='进行中')") : QStringLiteral(" AND (dDate>=:b AND dDate<:e)");
    return rowsOf(QStringLiteral("SELECT sCustom AS myywy,COUNT(iID) AS myrec") + BillSums
                      + QStringLiteral(" FROM tlsalebill WHERE (sEmSale=:s)") + where
                      + QStringLiteral(" GROUP BY sCustom ORDER BY CAST(MONEYSUM(fRealTotalMoney) AS REAL) DESC, sCustom"),
                  kind == OpenBills ? who : period(begin, end, who), false);
}

QString SalesmanAnalysis::money(MoneyAmount::Cents cents)
{
    return MoneyAmount::text(cents);
}

QString SalesmanAnalysis::rate(MoneyAmount::Cents received, MoneyAmount::Cents total)
{
    // A total of 0 gives "0.0%" instead of a division by zero; 250 received of 1000 gives "25.0%".
    const double pct = total != 0 ? received.toDouble() * 100.0 / total.toDouble() : 0.0;
    return QString::number(pct, 'f', 1) + QStringLiteral("%");
}
