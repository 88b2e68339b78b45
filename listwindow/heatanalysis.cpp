/*
 * Holds the date arithmetic and texts of the heat analysis, without any state of its own.
 * startDate() and dayCount() are inverse: 5 days before 10 March is 5 March, and counting from
 * there to 10 March gives 5 again.
 */
#include "heatanalysis.h"
#include <moduletraitsregistry.h>

bool HeatAnalysis::offered(int m)
{
    return ModuleTraitsRegistry::get(m).List.HeatAnalysis;
}

QStringList HeatAnalysis::dayCounts()
{
    return {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
            QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"),
            QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("100")};
}

QDate HeatAnalysis::startDate(const QDate &today, int days)
{
    return today.addDays(-days);
}

int HeatAnalysis::dayCount(const QDate &today, const QDate &start)
{
    return int(start.daysTo(today));
}

bool HeatAnalysis::parseDayCount(const QString &text, int &days)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        days = 5;
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    // Accepts 0 to 36500; "abc", "-1" and "36501" return false and leave days as the caller set
    // it, so a default put there beforehand survives.
    if (!ok || n < 0 || n > 36500)
        return false;
    days = n;
    return true;
}

QString HeatAnalysis::info(const QString &caption, const QString &dayText, const QString &conditionCaption, bool since)
{
    const QString activity = QStringLiteral("[商务联系]");
    // The day count appears only in this form; the other one, for partners never contacted,
    // ignores dayText.
    if (since)
        return caption + QStringLiteral("热度分析：已经") + dayText + QStringLiteral("天没有") + activity
               + QStringLiteral("的") + conditionCaption;
    return caption + QStringLiteral("热度分析：从来没有") + activity + QStringLiteral("的") + conditionCaption;
}
