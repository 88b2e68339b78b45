/*
 * Counts records and adds up amounts per day, month or year, and lays the results out as table
 * columns and rows. grouped() does the reading: the SQL gives one row per period, and a loop
 * merges rows whose key comes out the same. sales() and module() choose the sums, call grouped()
 * and turn each Group into a Row. A group's cents follow the order of the sums asked for, and a
 * row's cells follow the columns after the caption. A failed read travels up as an empty optional.
 */
#include "periodstatistics.h"

#include <QHash>
#include <cmath>
#include <moneyamount.h>
#include <rowset.h>
#include <sqlident.h>
#include <sqlquery.h>

namespace {
constexpr int RowIcon = 51;
constexpr int TotalIcon = 20;
constexpr int AnalysisIcon = 60;
constexpr int FallIcon = 73;
constexpr int RiseIcon = 74;
constexpr int LowRateIcon = 42;

QString money(MoneyAmount::Cents cents)
{
    return MoneyAmount::text(cents);
}

// Leaves exact cents for a double, so it serves ratios and rounded figures, not further adding.
double yuan(MoneyAmount::Cents cents)
{
    return cents.toDouble() / 100.0;
}

// A figure rounded to a whole number, half away from 0.
QString wholeText(double v)
{
    return QString::number(std::llround(v));
}

// Also used for counts, because grouped() puts every sum through MoneyAmount: 12 products are held
// as 1200 and come out here as "12".
QString wholeNumber(MoneyAmount::Cents cents)
{
    return wholeText(yuan(cents));
}

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// A month's caption has no year. March of two years reads "3月" twice, yet the two stay separate
// groups because groupKey includes the year.
QString groupCaption(const QDateTime &when, PeriodStatistics::Segment segment)
{
    switch (segment) {
    case PeriodStatistics::ByMonth:
        return QString::number(when.date().month()) + QStringLiteral("月");
    case PeriodStatistics::ByYear:
        return QString::number(when.date().year()) + QStringLiteral("年");
    case PeriodStatistics::ByDay:
        break;
    }
    // Dates not later than 1900-01-01 stand for none.
    if (!when.isValid() || when.date() <= QDate(1900, 1, 1))
        return QStringLiteral("日");
    return when.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("日");
}

// Gives rows of the same period the same key. For days, an invalid date or one not later than
// 1900-01-01 gives the empty key, so all such rows fall into one group.
QString groupKey(const QDateTime &when, PeriodStatistics::Segment segment)
{
    switch (segment) {
    case PeriodStatistics::ByMonth: return when.toString(QStringLiteral("yyyy-MM"));
    case PeriodStatistics::ByYear: return when.toString(QStringLiteral("yyyy"));
    case PeriodStatistics::ByDay: break;
    }
    return when.isValid() && when.date() > QDate(1900, 1, 1) ? when.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

QString PeriodStatistics::segmentTitle(Segment segment)
{
    switch (segment) {
    case ByMonth: return QStringLiteral("月份");
    case ByYear: return QStringLiteral("年度");
    case ByDay: break;
    }
    return QStringLiteral("日期");
}

// The sales flag matters only for days; months and years are equally wide in both tables.
int PeriodStatistics::segmentWidth(Segment segment, bool sales)
{
    switch (segment) {
    case ByMonth: return 58;
    case ByYear: return 98;
    case ByDay: break;
    }
    return sales ? 115 : 128;
}

// Gives the columns to add up for a module, separated by commas. They go into the SQL as they
// stand, so each must match its table's column. An empty result means that records are only
// counted.
QString PeriodStatistics::sumPart(int module)
{
    switch (module) {
    case 6019: return QStringLiteral("fSpend");
    case 6031: return QStringLiteral("finmoney,fexmoney");
    case 6033: return QStringLiteral("icount");
    case 6036: return QStringLiteral("fmoney");
    case 6041: return QStringLiteral("fmoneytarg");
    case 6064: return QStringLiteral("factumoney");
    case 6065: return QStringLiteral("fmoeny");
    case 6072: return QStringLiteral("fprocount");
    case 6082: return QStringLiteral("fmoney");
    case 6087: return QStringLiteral("fMoney");
    case 7001: return QStringLiteral("fMoney");
    default: return QString();
    }
}

// Returns one Group per period that has records, in the order of the dates; periods without
// records are left out. No records give an empty list, a failure gives no value.
std::optional<QList<PeriodStatistics::Group>> PeriodStatistics::grouped(const QString &table, const QStringList &sums,
                                                                        Segment segment, const QDate &begin,
                                                                        const QDate &end, QString *error)
{
    // A table name cannot be bound as a parameter and is joined into the statement, so it has to
    // be a valid identifier.
    if (!SqlIdent::isValid(table)) {
        if (error)
            *error = QStringLiteral("invalid table name");
        return std::nullopt;
    }
    // Grouped by the day, month or year part of the stored date text
    // ("yyyy-MM-dd hh:mm:ss"), so that only one row per period comes back.
    const int keyLength = segment == ByYear ? 4 : segment == ByMonth ? 7 : 10;
    // With a key length of 7, "2024-03-15 10:20:00" is grouped under "2024-03". MIN(dDate) brings
    // back a full date of the period, from which the loop makes key and caption.
    QString sql = QStringLiteral("SELECT substr(dDate,1,%1) AS amykey,MIN(dDate) AS amytitle,COUNT(iID) AS amycount").arg(keyLength);
    // Amounts are added in exact cents (a REAL sum of thousands of bills
    // drifts); counts of products and goods as SQL adds them.
    for (int i = 0; i < sums.size(); ++i) {
        // The whole entry is compared, so an expression such as "fProMoney-fRealTotalMoney" counts
        // as money.
        const bool quantity = sums.at(i).compare(QLatin1String("fprocount"), Qt::CaseInsensitive) == 0
                              || sums.at(i).compare(QLatin1String("icount"), Qt::CaseInsensitive) == 0;
        // Named by position, since an entry may be an expression and could not serve as a column
        // name.
        sql += (quantity ? QStringLiteral(",SUM(%1) AS amysum%2") : QStringLiteral(",MONEYSUM(%1) AS amysum%2"))
                   .arg(sums.at(i))
                   .arg(i);
    }
    // Must cut the date at the same length as the SELECT. The stored text has its largest unit
    // first and leading zeros, so sorting by it is sorting by time.
    sql += QStringLiteral(" FROM ") + table
           + QStringLiteral(" WHERE dDate>=:b AND dDate<:e GROUP BY substr(dDate,1,%1) ORDER BY amykey").arg(keyLength);
    // The period's last day counts whole.
    const auto rows = RowSet::read(sql, {{QStringLiteral("b"), SqlQuery::dateText(begin)},
                                         {QStringLiteral("e"), SqlQuery::dateText(end.addDays(1))}},
                                   0, error);
    if (!rows)
        return std::nullopt;
    QList<Group> groups;
    QHash<QString, qsizetype> byKey;
    for (qsizetype r = 0; r < rows->size(); ++r) {
        const QDateTime when = rows->dateTime(r, QStringLiteral("amytitle"));
        const QString key = groupKey(when, segment);
        // SQL rows can share a key: "1899-12-30" and "1900-01-01" are two days there but both have
        // the empty key. They are added into the group made by the first of them.
        qsizetype at = byKey.value(key, -1);
        if (at < 0) {
            at = groups.size();
            byKey.insert(key, at);
            Group g;
            g.caption = groupCaption(when, segment);
            // One zero for each sum, so that the adding below and the callers can use the index of
            // the sum.
            for (int i = 0; i < sums.size(); ++i)
                g.cents << 0;
            groups << g;
        }
        Group &g = groups[at];
        g.count += rows->value(r, QStringLiteral("amycount")).toLongLong();
        for (int i = 0; i < sums.size(); ++i)
            g.cents[i] += MoneyAmount::fromValue(rows->value(r, QStringLiteral("amysum%1").arg(i)));
    }
    return groups;
}

// Module 6017 gets a table of its own with the change from period to period. Any other module gets
// the table of sale bills, with a total and an analysis row.
std::optional<PeriodStatistics::Table> PeriodStatistics::sales(int module, Segment segment, const QDate &begin,
                                                               const QDate &end, QString *error)
{
    Table t;
    t.columns << Column{segmentTitle(segment), segmentWidth(segment, true), false} << Column{QStringLiteral("记录数"), 58, true};
    if (module == 6017) {
        t.columns << Column{QStringLiteral("机会预期额"), 128, true} << Column{QStringLiteral("相比前次变化"), 128, true};
        const auto groups = grouped(QStringLiteral("tlsalechance"), {QStringLiteral("fchancemoney")}, segment, begin, end, error);
        if (!groups)
            return std::nullopt;
        // Starts as the first period's own sum, so a first sum above 0 shows no change. Sums of
        // 200.00, 250.00 and 150.00 then give 0%, 25% and -40%.
        MoneyAmount::Cents previous = groups->isEmpty() ? 0 : groups->first().cents.at(0);
        for (const Group &g : *groups) {
            Row row;
            row.caption = g.caption;
            row.icon = RowIcon;
            const MoneyAmount::Cents sum = g.cents.at(0);
            // Without a previous sum above 0 there is no change to tell: the
            // column shows that sum itself.
            const double change = previous > 0 ? (sum - previous).toDouble() * 100.0 / previous.toDouble() : yuan(previous);
            // Decided on the unrounded change: a rise of 0.3 is shown as "0%" but still gets the
            // rise icon.
            if (change < 0)
                row.icon = FallIcon;
            else if (change > 0)
                row.icon = RiseIcon;
            row.cells << QString::number(g.count) << QStringLiteral(" ") + money(sum) + QStringLiteral("元")
                      << wholeText(change) + QStringLiteral("%");
            t.rows << row;
            previous = sum;
        }
        return t;
    }
    t.columns << Column{QStringLiteral("销售总价:元"), 130, true} << Column{QStringLiteral("折口优惠额:元"), 104, true}
              << Column{QStringLiteral("折后实销额:元"), 130, true} << Column{QStringLiteral("产品总数"), 68, true}
              << Column{QStringLiteral("已收款:元"), 95, true} << Column{QStringLiteral("回款率(%)"), 86, true}
              << Column{QStringLiteral("已开票:元"), 95, true};
    // Positions in Group::cents. The order must be that of the list passed to grouped() just
    // below, and the number of names that of totals and its loop. The cells are shown in another
    // order.
    enum { Net, Products, Received, Open, Invoiced, Gross, Discount };
    const auto groups = grouped(QStringLiteral("tlsalebill"),
                                {QStringLiteral("fRealTotalMoney"), QStringLiteral("fprocount"), QStringLiteral("fgetmoney"),
                                 QStringLiteral("fungetmoney"), QStringLiteral("fwritinvo"), QStringLiteral("fProMoney"),
                                 QStringLiteral("fProMoney-fRealTotalMoney")},
                                segment, begin, end, error);
    if (!groups)
        return std::nullopt;
    QList<MoneyAmount::Cents> totals(7, 0);
    qint64 count = 0;
    double rates = 0;
    for (const Group &g : *groups) {
        Row row;
        row.caption = g.caption;
        row.icon = RowIcon;
        // Without net sales above 0 there is no rate: the column shows the
        // net sales themselves.
        const MoneyAmount::Cents net = g.cents.at(Net);
        // With net sales of 1000.00 and 850.00 received the rate is 85, which is below 100 and
        // changes the icon.
        const double rate = net > 0 ? g.cents.at(Received).toDouble() * 100.0 / net.toDouble() : yuan(net);
        if (rate < 100)
            row.icon = LowRateIcon;
        // Added unrounded and without weights: periods at 100 and 50 average 75.0, however much
        // their sales differ.
        rates += rate;
        row.cells << QString::number(g.count) << QStringLiteral(" ") + money(g.cents.at(Gross))
                  << QStringLiteral(" ") + money(g.cents.at(Discount)) << QStringLiteral(" ") + money(net)
                  << QStringLiteral(" ") + wholeNumber(g.cents.at(Products)) << QStringLiteral(" ") + money(g.cents.at(Received))
                  << wholeText(rate) << QStringLiteral(" ") + money(g.cents.at(Invoiced));
        t.rows << row;
        count += g.count;
        for (int i = 0; i < 7; ++i)
            totals[i] += g.cents.at(i);
    }
    // The plain mean of the periods' rates.
    const QString average = QStringLiteral("平均率:") + oneDecimal(groups->isEmpty() ? rates : rates / double(groups->size()));
    Row total;
    total.caption = QStringLiteral("合计");
    total.icon = TotalIcon;
    total.mark = Row::Total;
    total.cells << QString::number(count) << money(totals.at(Gross)) << money(totals.at(Discount)) << money(totals.at(Net))
                << wholeNumber(totals.at(Products)) << money(totals.at(Received)) << average << money(totals.at(Invoiced));
    Row analysis;
    analysis.mark = Row::Analysis;
    analysis.analysisIcon = AnalysisIcon;
    // Eight cells, as many as there are columns after the caption; the assignments below rely on
    // them.
    analysis.cells = QStringList(8, QString());
    analysis.cells[0] = QStringLiteral("分析");
    // With periods to analyse, the average moves from the total row to this one. Without any, only
    // the label is set and the total row keeps its average of 0.0.
    if (!groups->isEmpty()) {
        // The product count is held times 100 like the amounts, so it is scaled back before
        // dividing.
        const double products = totals.at(Products).toDouble() / 100.0;
        const auto perProduct = [products](MoneyAmount::Cents cents) {
            // Rounded to the nearest cent: 1000.00 over 8 products is 100000 / 8 = 12500, or
            // 125.00. Without products the price is shown as zero instead of dividing by 0.
            return products != 0 ? money(std::llround(cents.toDouble() / products)) : money(0);
        };
        analysis.cells[1] = QStringLiteral("产品均价:") + perProduct(totals.at(Gross));
        // The discount as a share of the gross total: 50.00 off 400.00 gives 12.5%. A gross total
        // of 0 gives 0.0%.
        analysis.cells[2] = QStringLiteral("优惠率:")
                            + oneDecimal(totals.at(Gross) != 0 ? totals.at(Discount).toDouble() * 100.0 / totals.at(Gross).toDouble() : 0.0)
                            + QStringLiteral("%");
        analysis.cells[3] = QStringLiteral("产品均价:") + perProduct(totals.at(Net));
        analysis.cells[6] = average;
        total.cells[6].clear();
    }
    // Both rows are added even when the period has no bills.
    t.rows << total << analysis;
    return t;
}

// Builds the plain table for one module: the count of each period and, where sumPart names a
// column, its sum. The caller supplies the table, which must have the columns sumPart names for
// that module.
std::optional<PeriodStatistics::Table> PeriodStatistics::module(int module, const QString &table, Segment segment,
                                                                const QDate &begin, const QDate &end, QString *error)
{
    Table t;
    t.columns << Column{segmentTitle(segment), segmentWidth(segment, false), false} << Column{QStringLiteral("记录数"), 58, true};
    const QString part = sumPart(module);
    // Splitting an empty text would give a list with one empty name and so a sum over nothing;
    // hence the test.
    const QStringList sums = part.isEmpty() ? QStringList() : part.split(QLatin1Char(','));
    // Added only when there is something to sum. The cells below follow the same condition, so
    // cells and columns stay in step.
    if (!sums.isEmpty())
        t.columns << Column{QStringLiteral("金额/数量"), module == 6031 ? 228 : 98, true};
    const auto groups = grouped(table, sums, segment, begin, end, error);
    if (!groups)
        return std::nullopt;
    for (const Group &g : *groups) {
        Row row;
        row.caption = g.caption;
        row.icon = RowIcon;
        row.cells << QString::number(g.count);
        // The one module with two sums: both go into a single cell, in the order sumPart names
        // them.
        if (module == 6031)
            row.cells << QStringLiteral("[收") + money(g.cents.at(0)) + QStringLiteral(" 支") + money(g.cents.at(1))
                             + QStringLiteral("]");
        else if (module == 6033)
            row.cells << wholeNumber(g.cents.at(0));
        else if (!sums.isEmpty())
            row.cells << money(g.cents.at(0));
        t.rows << row;
    }
    return t;
}
