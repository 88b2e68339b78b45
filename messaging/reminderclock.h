#pragma once
#include "reminderrules.h"

#include <QList>
#include <QObject>

class QTimer;

// The clock of the alarm window: the user's active reminders in memory and
// a tick every second that rings the first one due. A reminder rings at
// most once in its minute, also when the list is loaded again in that
// minute (after a save).
class ReminderClock : public QObject
{
    Q_OBJECT
public:
    explicit ReminderClock(QObject *parent = nullptr);

    int UserId = 0;

    // Loads the active reminders again; false after a database error (the
    // previous list stays).
    bool reload();
    void clearAll();
    void setReminders(const QList<ActiveReminder> &list);
    const QList<ActiveReminder> &reminders() const { return m_list; }

    // One tick at Now: rings the first reminder that is due; true when one rang.
    bool tick(const QDateTime &now);
    void start();
    void stop();
    bool running() const;

    // "今日提醒：n项" and a line for each active reminder with its start,
    // whatever day it rings next.
    QString summaryText() const;

signals:
    void ringing(const ActiveReminder &reminder);

private:
    QList<ActiveReminder> m_list;
    QTimer *m_timer = nullptr;
};
