/*
 * Reads the contracts in progress with the days left to their end, and for one contract sets the
 * contracted quantities against those sold. Both queries return display-ready cells in the order
 * of the matching title list, and nullopt with the database's error text when a statement fails,
 * so an empty result is distinct from a failure. contracts supplies the id that products takes. In
 * products the sales are summed per product number and then shared out over the contract's lines.
 */
#include "contractproductanalysis.h"

#include <QHash>
#include <sqlquery.h>

namespace {
QString analysisDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// A stored date as "yyyy-MM-dd": the stored text's own first ten
// characters when it is written that way (every contract list row has two
// dates, so the common case is not parsed), else parsed.
QDate dateOf(const QVariant &v)
{
    // Text of this shape is never handed to the parser: if its first ten characters are no real
    // date, such as month 13, the result is an invalid date.
    const QString t = v.toString();
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-'))
        return QDate::fromString(t.left(10), Qt::ISODate);
    const QDateTime d = SqlQuery::parseDate(v);
    return d.isValid() ? d.date() : QDate();
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}
} // namespace

QStringList ContractProductAnalysis::contractTitles()
{
    return QString::fromUtf8("序号,合同编号,合同单位,业务员,开始日期,结束日期,距今剩余天数,状态").split(QLatin1Char(','));
}

// One width per entry of contractTitles, in the same order; a column added to one needs its place
// in the other and in the cells built by contracts.
QList<int> ContractProductAnalysis::contractWidths()
{
    return {40, 110, 190, 70, 90, 90, 90, 68};
}

QStringList ContractProductAnalysis::productTitles()
{
    return QString::fromUtf8("序号,产品编号,名称,规格型号,单位,合同数量,销售数量,剩余数量,完成率(%)").split(QLatin1Char(','));
}

QList<int> ContractProductAnalysis::productWidths()
{
    return {40, 110, 120, 100, 60, 80, 80, 80, 80};
}

std::optional<QList<ContractProductAnalysis::Contract>> ContractProductAnalysis::contracts(const QString &search,
                                                                                          QDate today, QString *error)
{
    QString sql = QStringLiteral("SELECT b.iID,b.dBeginDate,b.dEndDate,b.sNo,b.sReserve1,b.sConCompany,b.shabitus "
                                 "FROM tjConBaseInfo AS b WHERE (b.shabitus='进行中')");
    const QString s = search.trimmed();
    if (!s.isEmpty())
        sql += QStringLiteral(" AND ((b.sConCompany LIKE :asConCompany) OR (b.sNo LIKE :asNo))");
    sql += QStringLiteral(" ORDER BY b.sNo DESC");
    SqlQuery q(sql);
    // The two parameters exist in the statement only when there is a search text, so binding
    // follows the same condition.
    if (!s.isEmpty()) {
        q.bind(QStringLiteral("asConCompany"), QLatin1Char('%') + s + QLatin1Char('%'));
        q.bind(QStringLiteral("asNo"), QLatin1Char('%') + s + QLatin1Char('%'));
    }
    if (!q.open()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<Contract> rows;
    while (q.next()) {
        Contract c;
        c.id = q.value(0).toInt();
        const QDate end = dateOf(q.value(2));
        QString days;
        if (end.isValid()) {
            const qint64 left = today.daysTo(end);
            days = QString::number(left);
            // An end date of today gives 0 and already counts as Ended; 1 to 5 days left give
            // EndingSoon, 6 or more no icon. Without a valid end date the days cell stays empty.
            c.daysIcon = left <= 0 ? Ended : left <= 5 ? EndingSoon : 0;
        }
        // The cells follow contractTitles, not the SELECT: the company (5) comes before sReserve1
        // (4), which is shown under "业务员".
        c.cells << QString::number(rows.size() + 1) << q.value(3).toString() << q.value(5).toString()
                << q.value(4).toString() << dateText(dateOf(q.value(1))) << dateText(end) << days
                << q.value(6).toString();
        rows << c;
    }
    return rows;
}

std::optional<QList<QStringList>> ContractProductAnalysis::products(int contractId, int *which, QString *error)
{
    // Tells the caller which statement failed: 1 for the contract lines, 2 for the sales, 0 for
    // neither.
    if (which)
        *which = 0;
    // The order decides more than the display, since the sales are shared out from the first line
    // down; iID settles equal row numbers.
    SqlQuery lines(QStringLiteral("SELECT sNo, sName, specif, sunit, iNumber FROM tjConProLit WHERE iFK7001=:id "
                                  "ORDER BY iRowNo, iID"));
    lines.bind(QStringLiteral("id"), contractId);
    if (!lines.open()) {
        if (which)
            *which = 1;
        if (error)
            *error = lines.lastError();
        return std::nullopt;
    }
    struct Line { QStringList cells; double contract = 0; };
    QList<Line> read;
    while (lines.next()) {
        Line l;
        l.cells << lines.value(0).toString() << lines.value(1).toString() << lines.value(2).toString()
                << lines.value(3).toString();
        l.contract = lines.value(4).toDouble();
        read << l;
    }
    lines.close();
    // Every product's sales in one statement.
    SqlQuery sales(QStringLiteral("SELECT a.sNo, SUM(a.iNumber) FROM tlsaleprolit AS a JOIN tlsalebill AS b ON a.iFK6025=b.iID "
                                  "WHERE b.iFK7001=:id AND (b.sHabitus IS NULL OR b.sHabitus<>'已取消') GROUP BY a.sNo"));
    sales.bind(QStringLiteral("id"), contractId);
    if (!sales.open()) {
        if (which)
            *which = 2;
        if (error)
            *error = sales.lastError();
        return std::nullopt;
    }
    QHash<QString, double> sold;
    // Adds instead of assigning because a NULL and an empty product number are separate groups in
    // SQL but the same key here.
    while (sales.next())
        sold[sales.value(0).toString()] += sales.value(1).toDouble();
    QHash<QString, int> lastLineOf;
    for (int i = 0; i < read.size(); ++i)
        lastLineOf[read[i].cells[0]] = i;
    QList<QStringList> rows;
    double sumContract = 0, sumSold = 0;
    for (int i = 0; i < read.size(); ++i) {
        const QString no = read[i].cells[0];
        double &left = sold[no];
        // A line takes at most its own quantity, and the last line of that product takes whatever
        // is left, oversold amounts included. With lines of 10 and 5 and 18 sold, they get 10 and
        // 8, leaving 0 and -3; with 12 sold, 10 and 2.
        const double mine = lastLineOf.value(no) == i ? left : qMin(left, qMax(0.0, read[i].contract));
        // left refers into the hash, so this lowers what the product's later lines can take.
        left -= mine;
        const double contract = read[i].contract;
        QStringList r;
        // A contract quantity of 0 shows a rate of "0" instead of dividing by it.
        r << QString::number(i + 1) << read[i].cells << analysisDecimal(contract) << analysisDecimal(mine)
          << analysisDecimal(contract - mine) << (contract != 0 ? analysisDecimal(mine / contract * 100.0) : QStringLiteral("0"));
        rows << r;
        sumContract += contract;
        sumSold += mine;
    }
    // Added even when there are no lines. It sums the unrounded values, so it can differ slightly
    // from the shown cells, and sales of products not on the contract aren't in it.
    rows << QStringList{QStringLiteral("合计"), QString(), QString(), QString(), QString(), analysisDecimal(sumContract),
                        analysisDecimal(sumSold), analysisDecimal(sumContract - sumSold),
                        sumContract != 0 ? analysisDecimal(sumSold / sumContract * 100.0) : QStringLiteral("0")};
    return rows;
}
