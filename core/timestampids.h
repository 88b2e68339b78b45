#pragma once
#include <QString>

// Ids made from the clock, for records and files that need a unique name.
class TimeStampIds
{
public:
    // 19 digits: year to millisecond and a random number below 99; never
    // the same value twice in one program.
    static QString next();
};
