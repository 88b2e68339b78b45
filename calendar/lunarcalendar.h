#pragma once
#include <QDate>
#include <QString>

// Gregorian dates to the texts of the Chinese lunar calendar: the year's
// stem, branch and animal, the lunar month and day names, and the 24 solar
// terms. Table driven (lunar years 1901..2050, solar terms through the last
// lunar day, 2051-02-10);
// a date outside the tables gives an empty text and never reads past them.
class LunarCalendar
{
public:
    struct LunarDate
    {
        int year = 0;       // 0 when the date lies outside the tables
        int month = 0;      // 1..12; a leap month keeps its regular month's number
        int day = 0;        // 1..30
        bool leap = false;  // the day lies in the year's leap month
        bool isValid() const { return year > 0; }
    };

    static constexpr int FirstYear = 1901;
    static constexpr int LastYear = 2050;

    // The month a leap month follows, 0 when none (and outside the tables).
    static int LunarLeapMonth(int year);
    // Low 16 bits: days of the month; high 16 bits: days of the leap month
    // that follows it, else 0. A year before 1901 gives 30, one after 2050
    // or a month outside 1..12 gives 0.
    static quint32 LunarMonthDays(int year, int month);
    // Days of a lunar year (353..385); 0 outside the tables.
    static int LunarYearDays(int year);
    // Whole days since 1901-01-01 to the lunar date; invalid past the last
    // day the tables name (2051-02-10).
    static LunarDate SolarToLunar(qint64 dayNumber);
    static LunarDate SolarToLunar(const QDate &date);
    // 1..24 for the solar term falling on that day, else 0 (and 0 after
    // the last lunar day).
    static int SolarTermIndex(int year, int month, int day);

    // Stem, branch, a blank, animal, "年 " of a lunar year, e.g. "甲子 鼠年 ".
    static QString LunarYearText(int lunarYear);
    // The same for the lunar year a date lies in: days before the lunar new
    // year belong to the previous year; empty outside the tables. Callers
    // name a date's own lunar year on purpose, not the Gregorian year's:
    // January days before the new year would show the coming year's animal.
    static QString LunarYearText(const QDate &date);
    static QString LunarMonthText(int month);   // "正月" .. "十二月"; empty outside 1..12
    static QString LunarDayText(int day);       // "初一" .. "三十"; empty outside 1..30
    static QString SolarTermName(int index);    // "小寒" .. "冬至"; empty outside 1..24
    // The solar term of the day, or else the lunar month and day names
    // ("正月初一"); empty outside the tables.
    static QString SolarTermText(const QDate &date);
    static QString SolarTermText(const QDateTime &when) { return SolarTermText(when.date()); }

    static QDate firstDay() { return QDate(1901, 1, 1); }
    static QDate lastLunarDay() { return QDate(2051, 2, 10); }
};
