/*
 * Turns report rows into parallel lists of labels, values and marks, so that one index means the
 * same point in all three.
 */
#include "statisticschartdata.h"

#include <algorithm>

QStringList StatisticsChartData::kindNames()
{
    return {QStringLiteral("饼状图"), QStringLiteral("柱状图"), QStringLiteral("条状图"), QStringLiteral("线状图")};
}

StatisticsChartData StatisticsChartData::from(const QList<ListStatistics::Row> &rows, const QString &title, Kind kind)
{
    StatisticsChartData d;
    d.kind = kind;
    d.title = title;
    for (const ListStatistics::Row &r : rows) {
        if (r.caption == QStringLiteral("合计"))
            continue;
        d.labels << r.chartLabel;
        d.values << r.chartValue;
    }
    // Summed before the marks, since a pie's shares need the whole: 1 and 3 give 25.0% and 75.0%,
    // and a zero sum gives 0% instead of a division by zero.
    const double sum = d.total();
    for (double v : d.values) {
        if (kind == Pie)
            d.marks << (sum == 0 ? QStringLiteral("0%") : QString::number(v * 100 / sum, 'f', 1) + QLatin1Char('%'));
        else
            d.marks << QString::number(v, 'g', 12);
    }
    return d;
}

double StatisticsChartData::total() const
{
    double s = 0;
    for (double v : values)
        s += v;
    return s;
}

double StatisticsChartData::maximum() const
{
    // An empty list has no largest element to dereference.
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}
