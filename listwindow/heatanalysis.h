#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The heat analysis of customer and dealer lists: which partners had no
// business contact for a number of days.
class HeatAnalysis
{
public:
    static bool offered(int requestedModuleNo);
    // The day counts offered (5 ... 100).
    static QStringList dayCounts();
    static QDate startDate(const QDate &today, int days);
    static int dayCount(const QDate &today, const QDate &start);
    // An empty text counts 5 days; false for a text that is not a whole
    // number of days (0 or more).
    static bool parseDayCount(const QString &text, int &days);
    // The information line of the bar after a list ran with the analysis on.
    static QString info(const QString &moduleCaption, const QString &dayText, const QString &conditionCaption,
                        bool sinceLastContact);
};
