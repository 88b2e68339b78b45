#pragma once
#include "liststatistics.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a statistics chart draws: one point per group of the report (the
// "合计" row left out), with the marks shown when "图上显示数值" is ticked.
class StatisticsChartData
{
public:
    enum Kind { Pie = 0, Bar = 1, HorizontalBar = 2, Line = 3 };
    static QStringList kindNames();   // "饼状图", "柱状图", "条状图", "线状图"

    Kind kind = Pie;
    QString title;
    QStringList labels;
    QList<double> values;
    QStringList marks;                // value marks: percentages on a pie

    static StatisticsChartData from(const QList<ListStatistics::Row> &rows, const QString &title, Kind kind);
    double total() const;
    double maximum() const;
};
