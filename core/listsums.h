#pragma once
#include <QString>

// What the statistics of a module's list sum beside the record count and
// how the report shows the sums. Declared by the feature folder that owns
// the module; a module without sums counts its records only.
struct ListSums
{
    // The report's columns, totals and chart over the sums: the list
    // window's statistics report knows one layout of each kind.
    enum class Report {
        Amount,        // one amount; the chart shows it, labelled with the count
        CountedAmount, // one amount; the chart shows the record count
        Lines,         // product count and amount of document lines
        SalesBills,    // count, sale and discounted sums, cost and margin with the cost right
        Slips,         // received and paid
        Goods,         // count, price and amount of office goods
        StockBills,    // freight, product count and, with the amount right, amount
        StaffExtras,   // points and amount
        Contracts,     // contract amount, and cost, business costs and margin
        Products,      // stock values at sale, discounted and cost price
        StockLines,    // product count and, with the amount right, amount; chart filter
    };

    // The sums of the statistics statement (" ,MONEYSUM(fmoney) as amysum "):
    // amounts added in exact cents, counts by SUM.
    QString Select;
    // Further sums read from data structure version 1007 on.
    QString SelectSince1007;
    // The order of the groups by category (" ORDER BY SUM(fmoney)").
    QString Order;
    // A column the groups are also grouped by and that leads each row
    // (office goods by their price); such groups are not folded by date.
    QString LeadColumn;
    // A column of rates ("70%"): grouped by it, the groups run in rate order
    // and the report adds the amount times the rate.
    QString RateColumn;
    Report Kind = Report::Amount;
    // Amount and CountedAmount: the caption of the amount's column.
    QString AmountTitle = QStringLiteral("金额合计");
    // Lines: the chart title names the total amount and count instead of
    // the amount only.
    bool TitleNamesCount = false;
    // Contracts: the margin column is a gross cost (bought, not sold).
    bool MarginIsCost = false;
    // The statistics offer a ranking of the dealers ("sCustom") over the
    // records that name a dealer (iFK6066).
    bool DealerRanking = false;
    // The statistics table is wide: its print asks for the page setup first.
    bool WideReport = false;

    // One amount column, the groups ordered by it (column is money).
    static ListSums amount(const QString &column)
    {
        ListSums s;
        s.Select = QStringLiteral(" ,MONEYSUM(%1) as amysum ").arg(column);
        s.Order = QStringLiteral(" ORDER BY SUM(%1)").arg(column);
        return s;
    }
    // Lines of a document with products: their amount and product count.
    static ListSums productLines(Report kind = Report::Lines)
    {
        ListSums s = amount(QStringLiteral("fRealTotalPrice"));
        s.Select = QStringLiteral(" ,MONEYSUM(fRealTotalPrice) as amysum,SUM(iNumber) as amycount2 ");
        s.Kind = kind;
        return s;
    }
};
