#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// The program's one clock: every "now" and "today" of the code comes from
// here, so that tests can stand the clock at a fixed moment (midnight, a
// month's end) instead of racing the real one.
class Clock
{
public:
    static QDateTime now();
    static QDate today();
    static QTime time();
    // Stands the clock at a fixed moment; an invalid one lets it run again.
    static void set(const QDateTime &fixed);
};
