#pragma once
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

// One reminder as the clock keeps it, and the rules that say when it rings.
// Dates and times are whole minutes on the scale whose day zero is
// 1899-12-30 (the stored form of the Remind table).
struct ActiveReminder
{
    int RemindID = 0;
    qint64 LastFiredMinute = 0;
    qint64 RemindDate = 0;     // date part only: a multiple of 1440
    int RemindTime = 0;        // minute of the day, 0 to 1439
    int RecycRemindType = 0;   // 0 fixed cycle, 1 every n days
    int RecycRemind = 0;       // cycle index 0..7, or n
    int RemindEvent = 10;
    QString RemindFile;
    QString RemindContent;
};

class ReminderRules
{
public:
    enum Cycle { Once, Hourly, Daily, Every3Days, Weekly, Every10Days, Monthly, Yearly, CycleCount };

    static qint64 dateMinutes(const QDate &date);
    static qint64 minutes(const QDateTime &when);
    static QDate dateOf(qint64 minutes);
    static int minuteOfDay(const QTime &time);

    // True when the reminder rings in the minute of Now.
    static bool fires(const ActiveReminder &r, const QDateTime &now);
    // True when it rings at some minute of Day.
    static bool firesOn(const ActiveReminder &r, const QDate &day);

    // The cycle's text in the list and the designer ("每3天一次"...).
    static QString cycleText(int type, int value);
    static QString fixedCycleText(int index);
    // The list's "提醒方式" text.
    static QString eventText(int event, const QString &file);
};

Q_DECLARE_METATYPE(ActiveReminder)
