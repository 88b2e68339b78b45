/*
 * Subtracts a fixed lead time, looked up by kind, from an event's time: kind 4 turns 10:00 into
 * 09:30.
 */
#include "remindertimes.h"

QDateTime ReminderTimes::before(int Kind, const QDateTime &When)
{
    static const qint64 seconds[] = {0, 0, 5 * 60, 10 * 60, 30 * 60, 3600, 2 * 3600, 86400, 3 * 86400, 7 * 86400};
    if (Kind < 0 || Kind > 9)
        return QDateTime();
    return When.addSecs(-seconds[Kind]);
}
