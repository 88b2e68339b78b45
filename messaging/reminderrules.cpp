/*
 * Decides when a reminder rings and gives the texts for its cycle and sounding. Dates and times
 * become whole minutes on one scale, so comparing them is plain arithmetic. The hourly cycle is
 * settled from the distance to the start alone; the others need the right minute of the day and a
 * day that firesOn accepts.
 */
#include "reminderrules.h"

namespace {
const QDate DayZero(1899, 12, 30);

// Days between the fixed cycles 2 to 5.
qint64 cycleDays(int index)
{
    switch (index) {
    case ReminderRules::Daily: return 1;
    case ReminderRules::Every3Days: return 3;
    case ReminderRules::Weekly: return 7;
    case ReminderRules::Every10Days: return 10;
    // 0 would be a zero divisor in firesOn, which therefore asks only for the four cycles above.
    default: return 0;
    }
}
} // namespace

qint64 ReminderRules::dateMinutes(const QDate &date)
{
    // 1900-01-01 is two days after day zero and gives 2880.
    return DayZero.daysTo(date) * 1440;
}

qint64 ReminderRules::minutes(const QDateTime &when)
{
    return dateMinutes(when.date()) + minuteOfDay(when.time());
}

QDate ReminderRules::dateOf(qint64 minutes)
{
    // The division drops the time of day: 3450, which is 1900-01-01 09:30, gives day 2 again.
    return DayZero.addDays(minutes / 1440);
}

int ReminderRules::minuteOfDay(const QTime &time)
{
    return time.hour() * 60 + time.minute();
}

bool ReminderRules::firesOn(const ActiveReminder &r, const QDate &day)
{
    const qint64 today = dateMinutes(day);
    const QDate start = dateOf(r.RemindDate);
    // The type is tested too, because with type 1 the value 1 means every day, not every hour.
    if (r.RecycRemindType != 1 && r.RecycRemind == Hourly) {
        // Every hour from the start on: any day that the start does not lie after.
        return r.RemindDate + r.RemindTime < today + 1440;
    }
    if (today < r.RemindDate)
        return false;
    if (r.RecycRemindType == 1) {
        const qint64 n = r.RecycRemind;
        // The test for n comes first and keeps a stored 0 from becoming a divisor. With n = 20, a
        // start on 1 March rings next on 21 March.
        return n >= 1 && start.daysTo(day) % n == 0;
    }
    switch (r.RecycRemind) {
    case Once: return today == r.RemindDate;
    case Daily:
    case Every3Days:
    case Weekly:
    case Every10Days: return start.daysTo(day) % cycleDays(r.RecycRemind) == 0;
    // A start on the 31st rings only in months that have a 31st.
    case Monthly: return start.day() == day.day();
    // The calendar date, not the day number of the year: 1 March stays
    // 1 March in a leap year (a deliberate departure from comparing day
    // numbers, which moved every date after February by a day).
    case Yearly: return start.month() == day.month() && start.day() == day.day();
    default: return false;
    }
}

bool ReminderRules::fires(const ActiveReminder &r, const QDateTime &now)
{
    const qint64 m = minutes(now);
    if (r.RecycRemindType != 1 && r.RecycRemind == Hourly) {
        const qint64 d = m - (r.RemindDate + r.RemindTime);
        // Started at 09:30, it rings at 12:30 (180) but not at 12:45 (195). The sign is tested
        // because -60 % 60 is 0 as well, which would ring before the start.
        return d >= 0 && d % 60 == 0;
    }
    return minuteOfDay(now.time()) == r.RemindTime && firesOn(r, now.date());
}

QString ReminderRules::fixedCycleText(int index)
{
    static const char *const texts[] = {"当次有效", "每小时一次", "每天一次", "每3天一次",
                                        "每周一次", "每10天一次", "每月一次", "每年一次"};
    // A negative index reads as the first cycle, while one past the last gives an empty text.
    if (index < 0)
        index = 0;
    return index < CycleCount ? QString::fromUtf8(texts[index]) : QString();
}

QString ReminderRules::cycleText(int type, int value)
{
    if (type == 1)
        return QStringLiteral("每%1天一次").arg(value);
    return fixedCycleText(value);
}

QString ReminderRules::eventText(int event, const QString &file)
{
    switch (event) {
    case 0: return QStringLiteral("运行程序");
    case 1:
    case 2: return QStringLiteral("播放音乐");
    case 3: return QStringLiteral("显示图片");
    case 10: return file == QLatin1String("-1") ? QStringLiteral("无声音") : QStringLiteral("有声音");
    default: return QStringLiteral("无提醒");
    }
}
