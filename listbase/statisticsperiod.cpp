/*
 * Turns the statistics tab's period choices into dates. The menu tags are plain numbers that
 * tags() lists and that caption(), range() and groupingFor() read on their own, so a new tag needs
 * a look at all four. The week, month and year around a day are worked out from that day alone.
 */
#include "statisticsperiod.h"

#include <QStringList>

QList<int> StatisticsPeriod::tags()
{
    QList<int> t;
    for (int m = 1; m <= 12; ++m)
        t << 1000 + m;
    return t << 1100 << 1200 << 1300 << 1400 << 2100 << 2200 << 2000;
}

QString StatisticsPeriod::caption(int tag)
{
    static const QStringList months = {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                                       QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                                       QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                                       QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
    // Tag 1001 is at place 0 of the list and 1012 at place 11.
    if (tag > 1000 && tag <= 1012)
        return months.at(tag - 1001);
    switch (tag) {
    case 1100: return QStringLiteral("第一季度");
    case 1200: return QStringLiteral("第二季度");
    case 1300: return QStringLiteral("第三季度");
    case 1400: return QStringLiteral("第四季度");
    case 2100: return QStringLiteral("上半年");
    case 2200: return QStringLiteral("下半年");
    case 2000: return QStringLiteral("全年");
    default: return QString();
    }
}

StatisticsPeriod::Range StatisticsPeriod::range(int tag, int year)
{
    int first = 0, last = 0;
    if (tag > 1000 && tag <= 1012) {
        first = last = tag - 1000;
    } else if (tag == 1100 || tag == 1200 || tag == 1300 || tag == 1400) {
        // 1100 gives (11 - 11) * 3 + 1 = month 1 and 1400 gives (14 - 11) * 3 + 1 = month 10.
        first = (tag / 100 - 11) * 3 + 1;
        last = first + 2;
    } else if (tag == 2100) {
        first = 1;
        last = 6;
    } else if (tag == 2200) {
        first = 7;
        last = 12;
    } else if (tag == 2000) {
        first = 1;
        last = 12;
    } else {
        return {};
    }
    // Only serves to ask how long the last month is: February of 2024 gives 29.
    const QDate end(year, last, 1);
    return {QDate(year, first, 1), QDate(year, last, end.daysInMonth())};
}

int StatisticsPeriod::groupingFor(int tag)
{
    return tag <= 1012 ? 0 : 1;
}

StatisticsPeriod::Range StatisticsPeriod::week(const QDate &day)
{
    // dayOfWeek() counts from Monday as 1 to Sunday as 7, so a Wednesday goes back 2 days and a
    // Sunday 6.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

StatisticsPeriod::Range StatisticsPeriod::month(const QDate &day)
{
    return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
}

StatisticsPeriod::Range StatisticsPeriod::year(const QDate &day)
{
    return {QDate(day.year(), 1, 1), QDate(day.year(), 12, 31)};
}
