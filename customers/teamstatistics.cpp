/*
 * Works out the development figures of the candidate salesmen for a span of days and supplies the
 * texts, ordering and period dates needed to show them. build() first makes a row of zeros for
 * each candidate, then runs one grouped query per figure and adds each group to the rows whose
 * user name occurs in the group's key. Names, not ids, link the records to the rows. The first
 * query that fails ends the run.
 */
#include "teamstatistics.h"

#include "developmentlists.h"

#include <QHash>
#include <QSet>
#include <sqlquery.h>

std::pair<QDate, QDate> TeamStatistics::periodDates(Period period, const QDate &today)
{
    switch (period) {
    case Today: return {today, today};
    case ThisWeek: {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday (3) goes back 2 days and
        // a Sunday goes back 6, so Sunday closes the week.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        // Going through the first of the next month gives the right length: from 1 February 2024
        // to 1 March, less one day, is 29 February.
        return {first, first.addMonths(1).addDays(-1)};
    }
    case AnyDates: break;
    }
    return {};
}

QString TeamStatistics::periodText(Period period, const QDate &from, const QDate &to)
{
    switch (period) {
    case Today: return QStringLiteral("今日");
    case ThisWeek: return QStringLiteral("本周");
    case ThisMonth: return QStringLiteral("本月");
    case AnyDates: break;
    }
    return from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至") + to.toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList TeamStatistics::columnTitles()
{
    return {QStringLiteral("业务员"), QStringLiteral("新增客户(个)"), QStringLiteral("联系客户(次)"),
            QStringLiteral("机会报价额"), QStringLiteral("销售单金额"), QStringLiteral("业务日志(篇)")};
}

QString TeamStatistics::Row::text(int column) const
{
    if (column == Salesman)
        return user;
    if (column == QuoteAmount)
        return MoneyAmount::text(quoteAmount);
    if (column == BillAmount)
        return MoneyAmount::text(billAmount);
    // The column indexes the array directly, so it must lie between 0 and ColumnCount - 1.
    return QString::number(figures[column]);
}

// A strict comparison, false for equal values, as the standard sorts require. Callers get the
// descending order by swapping the two rows, not by negating the result.
bool TeamStatistics::less(const Row &a, const Row &b, int column)
{
    if (column == Salesman)
        return a.user < b.user;
    if (column == QuoteAmount)
        return a.quoteAmount < b.quoteAmount;
    if (column == BillAmount)
        return a.billAmount < b.billAmount;
    return a.figures[column] < b.figures[column];
}

TeamStatistics::Result TeamStatistics::build(const QDate &from, const QDate &to)
{
    Result result;
    const auto salesmen = DevelopmentLists::candidateSalesmen();
    if (!salesmen) {
        result.error = QStringLiteral("访问数据出现错误2009121002！");
        return result;
    }
    // Maps a user name to its position in result.rows. A position stays valid while the list
    // grows, where a pointer to a row might not.
    QHash<QString, qsizetype> rowOf;
    for (const auto &s : *salesmen) {
        Row row;
        row.userId = s.id;
        row.user = s.name;
        rowOf.insert(s.name, result.rows.size());
        result.rows << row;
    }
    // Each figure grouped by the person column in the period; a group whose
    // key names several users counts for each of them.
    const struct { Column column; const char *sql; } steps[] = {
        {NewCustomers, "SELECT COUNT(iID),sResponPeople FROM tlcustomercom WHERE dDate>=:b AND dDate<:e GROUP BY sResponPeople"},
        {Contacts, "SELECT COUNT(iID),performer FROM tlsalebusin WHERE dBegDate>=:b AND dBegDate<:e "
                   "AND sHabitus='已结束' AND iFK6061>0 GROUP BY performer"},
        {QuoteAmount, "SELECT MONEYSUM(fRealTotalMoney),sEmsale FROM tlsalechance "
                      "WHERE dDate>=:b AND dDate<:e GROUP BY sEmsale"},
        {BillAmount, "SELECT MONEYSUM(fRealTotalMoney),sEmsale FROM tlsalebill "
                     "WHERE dDate>=:b AND dDate<:e GROUP BY sEmsale"},
        {Journals, "SELECT COUNT(iID),sEmAgent FROM tlSalejournal WHERE dDate>=:b AND dDate<:e GROUP BY sEmAgent"},
    };
    for (const auto &step : steps) {
        SqlQuery q(QString::fromUtf8(step.sql));
        // The upper bound is the day after the last one and is excluded. For 1 to 31 May the query
        // asks for dates before 1 June, so a record with a time of day on the 31st still counts.
        q.bind(QStringLiteral("b"), SqlQuery::dateText(from)).bind(QStringLiteral("e"), SqlQuery::dateText(to.addDays(1)));
        if (!q.open()) {
            result.error = QStringLiteral("访问数据出现错误！");
            return result;
        }
        while (q.next()) {
            // Amounts come as the exact text of their cents.
            const qint64 figure = isAmount(step.column) ? 0 : q.value(0).toLongLong();
            const MoneyAmount::Cents amount = isAmount(step.column) ? MoneyAmount::fromValue(q.value(0)) : MoneyAmount::Cents{};
            // The set removes repeated names within one key: "A, B,A" gives A and B, and the group
            // is added once to each. Trimming lets " B" match the row of B.
            QSet<QString> names;
            for (const QString &part : q.value(1).toString().split(QLatin1Char(',')))
                names.insert(part.trimmed());
            for (const QString &name : std::as_const(names)) {
                const auto it = rowOf.constFind(name);
                // Records of people who are not candidate salesmen are left out of the figures.
                if (it == rowOf.cend())
                    continue;
                Row &row = result.rows[*it];
                if (step.column == QuoteAmount)
                    row.quoteAmount += amount;
                else if (step.column == BillAmount)
                    row.billAmount += amount;
                else
                    row.figures[step.column] += figure;
            }
        }
    }
    return result;
}
