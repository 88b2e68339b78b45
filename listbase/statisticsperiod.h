#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The periods of the statistics tab: the year menu's months, quarters,
// half years and whole year, and the week, month and year around a day.
class StatisticsPeriod
{
public:
    struct Range
    {
        QDate begin;
        QDate end;
    };
    // Menu tags in menu order: 1001..1012, 1100..1400, 2100, 2200, 2000.
    static QList<int> tags();
    static QString caption(int tag);
    // The period of a tag in a year; an invalid range for an unknown tag.
    static Range range(int tag, int year);
    // "默认分类" (0) for a single month, "按天分段" (1) for longer periods.
    static int groupingFor(int tag);

    static Range week(const QDate &day);    // Monday to Sunday
    static Range month(const QDate &day);
    static Range year(const QDate &day);
};
