/*
 * Converts a date to its lunar date and to the texts for it by counting days through packed month
 * tables. A date becomes a day number from 1901-01-01; SolarToLunar takes whole lunar years off
 * it, then months, and what is left is the day. Year and month lengths both come from
 * LunarMonthDays, so the two countdowns agree. Solar terms have a table of their own, and
 * SolarTermText prefers them to the lunar day.
 */
#include "lunarcalendar.h"
#include "lunartables.h"

namespace {

bool inTables(int year)
{
    return year >= LunarCalendar::FirstYear && year <= LunarCalendar::LastYear;
}

// 1901-01-01 is the 11th day of the 11th month of lunar 1900; lunar 1901
// begins 49 days later (1901-02-19).
constexpr int DaysToLunar1901 = 49;

} // namespace

int LunarCalendar::LunarLeapMonth(int year)
{
    if (!inTables(year))
        return 0;
    const int offset = year - FirstYear;
    // 1901 and 1902 share byte 0: the high nibble is 1901, the low one 1902.
    const quint8 b = LunarTables::LeapTable[offset / 2];
    return offset % 2 == 0 ? (b >> 4) : (b & 0x0F);
}

quint32 LunarCalendar::LunarMonthDays(int year, int month)
{
    if (year < FirstYear)
        return 30;
    if (year > LastYear || month < 1 || month > 12)
        return 0;
    const int leap = LunarLeapMonth(year);
    const quint16 word = LunarTables::MonthTable[year - FirstYear];
    // Month 1 is bit 15; past the leap month every month moves one bit down.
    const int bit = (leap > 0 && month > leap) ? 15 - month : 16 - month;
    // With leap month 4, month 4 reads bit 12, its leap month bit 11 and month 5 bit 10; in a year
    // without one, month 5 reads bit 11.
    quint32 result = (word >> bit) & 1 ? 30 : 29;
    if (month == leap)
        result |= quint32((word >> (bit - 1)) & 1 ? 30 : 29) << 16;
    return result;
}

int LunarCalendar::LunarYearDays(int year)
{
    if (!inTables(year))
        return 0;
    int days = 0;
    for (int m = 1; m <= 12; ++m) {
        const quint32 d = LunarMonthDays(year, m);
        // The high half is 0 except in the month that a leap month follows, so it can be added
        // every time.
        days += int(d & 0xFFFF) + int(d >> 16);
    }
    return days;
}

LunarCalendar::LunarDate LunarCalendar::SolarToLunar(qint64 n)
{
    LunarDate r;
    if (n < 0)
        return r;
    if (n < DaysToLunar1901) {
        r.year = 1900;
        // Day number 0 is day 11 of month 11 and 18 is its last day, 29; 19 opens month 12, which
        // reaches day 30 at number 48.
        if (n < 19) {
            r.month = 11;
            r.day = int(n) + 11;
        } else {
            r.month = 12;
            r.day = int(n) - 18;
        }
        return r;
    }
    qint64 rest = n - DaysToLunar1901;
    int year = FirstYear;
    for (;;) {
        // r still has year 0 here, which marks the date as invalid.
        if (year > LastYear)
            return r;
        const int days = LunarYearDays(year);
        if (days > rest)
            break;
        rest -= days;
        ++year;
    }
    const int leap = LunarLeapMonth(year);
    for (int month = 1; month <= 12; ++month) {
        const quint32 d = LunarMonthDays(year, month);
        const int regular = int(d & 0xFFFF);
        if (regular > rest) {
            // rest counts from 0 and days from 1: day number 49 leaves rest 0 and gives 1901,
            // month 1, day 1.
            r = {year, month, int(rest) + 1, false};
            return r;
        }
        rest -= regular;
        // The leap month follows its regular month under the same number, so it must be used up
        // before the loop moves on.
        if (month == leap) {
            const int leapDays = int(d >> 16);
            if (leapDays > rest) {
                r = {year, month, int(rest) + 1, true};
                return r;
            }
            rest -= leapDays;
        }
    }
    return r; // not reached: the year's days cover its months
}

LunarCalendar::LunarDate LunarCalendar::SolarToLunar(const QDate &date)
{
    // daysTo gives 0 for an invalid date, which would pass for 1901-01-01.
    if (!date.isValid())
        return {};
    return SolarToLunar(firstDay().daysTo(date));
}

int LunarCalendar::SolarTermIndex(int year, int month, int day)
{
    if (year < FirstYear || year > LunarTables::SolarTermLastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    // Terms only where the lunar days go on, so no term stands among days
    // without a text.
    if (QDate(year, month, 1).addDays(day - 1) > lastLunarDay())
        return 0;
    const quint8 b = LunarTables::SolarTermTable[(year - FirstYear) * 12 + (month - 1)];
    // The high nibble counts back from day 15, the low one forward: a byte of 0x95 would put the
    // terms on days 6 and 20, in March numbers 5 and 6.
    if (day < 15)
        return day == 15 - (b >> 4) ? 2 * month - 1 : 0;
    return day == 15 + (b & 0x0F) ? 2 * month : 0;
}

QString LunarCalendar::LunarYearText(int lunarYear)
{
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    static const QString animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    // The second modulo keeps the index from going negative for years before 4. For 2024, 2020
    // leaves 0 by ten and 4 by twelve: 甲辰 龙年.
    const int s = ((lunarYear - 4) % 10 + 10) % 10;
    const int b = ((lunarYear - 4) % 12 + 12) % 12;
    return QString(stems.at(s)) + branches.at(b) + QLatin1Char(' ') + animals.at(b) + QStringLiteral("年 ");
}

QString LunarCalendar::LunarYearText(const QDate &date)
{
    const LunarDate l = SolarToLunar(date);
    return l.isValid() ? LunarYearText(l.year) : QString();
}

QString LunarCalendar::LunarMonthText(int month)
{
    static const QStringList names = {
        QStringLiteral("正"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
        QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
        QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};
    if (month < 1 || month > 12)
        return {};
    return names.at(month - 1) + QStringLiteral("月");
}

QString LunarCalendar::LunarDayText(int day)
{
    static const QString units = QStringLiteral("一二三四五六七八九十");
    if (day < 1 || day > 30)
        return {};
    // Multiples of ten need their own texts, because day % 10 - 1 would be -1. Day 23 takes index
    // 2 in both strings: 廿三.
    if (day == 10)
        return QStringLiteral("初十");
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    static const QString tens = QStringLiteral("初十廿");
    return QString(tens.at(day / 10)) + units.at(day % 10 - 1);
}

QString LunarCalendar::SolarTermName(int index)
{
    static const QStringList names = {
        QStringLiteral("小寒"), QStringLiteral("大寒"), QStringLiteral("立春"), QStringLiteral("雨水"),
        QStringLiteral("惊蛰"), QStringLiteral("春分"), QStringLiteral("清明"), QStringLiteral("谷雨"),
        QStringLiteral("立夏"), QStringLiteral("小满"), QStringLiteral("芒种"), QStringLiteral("夏至"),
        QStringLiteral("小暑"), QStringLiteral("大暑"), QStringLiteral("立秋"), QStringLiteral("处暑"),
        QStringLiteral("白露"), QStringLiteral("秋分"), QStringLiteral("寒露"), QStringLiteral("霜降"),
        QStringLiteral("立冬"), QStringLiteral("小雪"), QStringLiteral("大雪"), QStringLiteral("冬至")};
    if (index < 1 || index > 24)
        return {};
    return names.at(index - 1);
}

QString LunarCalendar::SolarTermText(const QDate &date)
{
    if (!date.isValid())
        return {};
    const int term = SolarTermIndex(date.year(), date.month(), date.day());
    if (term > 0)
        return SolarTermName(term);
    const LunarDate l = SolarToLunar(date);
    if (!l.isValid())
        return {};
    return LunarMonthText(l.month) + LunarDayText(l.day);
}
