/*
 * Holds the active reminders in memory and looks once a second for one to ring. The list comes
 * from RemindStore, ReminderRules decides what is due, and the ringing signal tells the listeners.
 * The minute of the last ring is kept only in this list, so a new list takes it over from the old
 * one.
 */
#include "reminderclock.h"

#include "remindstore.h"

#include <QHash>
#include <QTimer>
#include <clock.h>

ReminderClock::ReminderClock(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(Clock::now()); });
}

bool ReminderClock::reload()
{
    const auto list = RemindStore::active(UserId, ReminderRules::minutes(Clock::now()));
    if (!list)
        return false;
    setReminders(*list);
    return true;
}

void ReminderClock::setReminders(const QList<ActiveReminder> &list)
{
    // Without this carry-over, a reload in the minute of a ring would ring the reminder again. An
    // id not seen before gets 0, so nothing holds it back.
    QHash<int, qint64> fired;
    for (const ActiveReminder &r : std::as_const(m_list))
        fired.insert(r.RemindID, r.LastFiredMinute);
    m_list = list;
    for (ActiveReminder &r : m_list)
        r.LastFiredMinute = fired.value(r.RemindID, 0);
}

void ReminderClock::clearAll()
{
    m_list.clear();
}

bool ReminderClock::tick(const QDateTime &now)
{
    const qint64 m = ReminderRules::minutes(now);
    for (ActiveReminder &r : m_list) {
        // Many ticks fall into one minute: rung in minute 3450, a reminder is looked at again from
        // 3452 on.
        if (m - r.LastFiredMinute < 2)
            continue;
        if (!ReminderRules::fires(r, now))
            continue;
        // Noted before the signal, so that a listener that reloads the list carries this minute
        // over.
        r.LastFiredMinute = m;
        emit ringing(r);
        // One ring per tick; others due in the same minute follow on the next ticks.
        return true;
    }
    return false;
}

void ReminderClock::start()
{
    m_timer->start();
}

void ReminderClock::stop()
{
    m_timer->stop();
}

bool ReminderClock::running() const
{
    return m_timer->isActive();
}

QString ReminderClock::summaryText() const
{
    QStringList lines;
    for (const ActiveReminder &r : m_list) {
        const QDateTime at(ReminderRules::dateOf(r.RemindDate), QTime(r.RemindTime / 60, r.RemindTime % 60));
        lines << QStringLiteral("    %1) 时间:").arg(lines.size() + 1) + at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                     + QStringLiteral(" 提醒内容:") + r.RemindContent;
    }
    lines.prepend(QStringLiteral("今日提醒：%1项").arg(lines.size()));
    return lines.join(QLatin1Char('\n'));
}
