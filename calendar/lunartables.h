#pragma once
#include <QtGlobal>

// The constant tables of the lunar calendar: lunar years 1901..2050 and the
// solar terms of the Gregorian years 1901..2051 (the last lunar year ends in
// February 2051, and the calendars show its days). Read only through
// LunarCalendar, which checks every index against these sizes.
namespace LunarTables {

constexpr int FirstYear = 1901;
constexpr int LastYear = 2050;
constexpr int YearCount = LastYear - FirstYear + 1;
constexpr int MonthTableSize = YearCount;
constexpr int LeapTableSize = (YearCount + 1) / 2;
constexpr int SolarTermLastYear = 2051;
constexpr int SolarTermTableSize = (SolarTermLastYear - FirstYear + 1) * 12;

// One word per lunar year: bit 15 is month 1, downwards; a set bit is a
// month of 30 days. The leap month takes the bit after its regular month.
extern const quint16 MonthTable[MonthTableSize];
// Two years a byte (high nibble the even offset from 1901): the month that
// a leap month follows, 0 for none.
extern const quint8 LeapTable[LeapTableSize];
// Twelve bytes a Gregorian year; see solartermtable.cpp.
extern const quint8 SolarTermTable[SolarTermTableSize];

} // namespace LunarTables
