#pragma once
#include <QDateTime>

// How long before an event its reminder fires.
class ReminderTimes
{
public:
    // When a reminder of kind 0..9 fires for an event at When; an invalid
    // time for other kinds.
    static QDateTime before(int Kind, const QDateTime &When);
};
