#pragma once
#include <QString>

// The demonstration schedule of a new database: a few appointments around
// today and two arrangements of several days, the administrator taking
// part in each, written through the schedule store as the entry editor
// writes them.
class CalendarDemo
{
public:
    static bool fill(QString *error);
};
