/*
 * Checks the conversion from Gregorian dates to lunar dates, lunar year names and solar terms.
 * Fixed dates with known answers cover the special cases, while one walk through every day from
 * 1901-01-01 to 2051-02-10 checks that neighbouring days fit together. Test functions with a _data
 * partner run once for each of its rows. They call static functions of LunarCalendar and share no
 * state, so they can run in any order or alone.
 */
#include <QtTest>

#include <lunarcalendar.h>

using L = LunarCalendar;

class TestLunarCalendar : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void leapMonths();
    void monthAndYearLengths();
    void newYearDays_data();
    void newYearDays();
    void lunarYearOfADate_data();
    void lunarYearOfADate();
    void givenTermRows_data();
    void givenTermRows();
    void termsAcrossTheRange_data();
    void termsAcrossTheRange();
    void everyDayWalksTheTables();
    void outsideTheTables();
};

// A day's text is its solar term if it has one, otherwise the lunar month with the day. The rows
// include both ends of the tables and days where the two compete.
void TestLunarCalendar::texts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("first day") << QDate(1901, 1, 1) << QStringLiteral("十一月十一");
    QTest::newRow("eve of 1901") << QDate(1901, 2, 18) << QStringLiteral("十二月三十");
    // This is also the first day of lunar 1901, as newYearDays_data() has it, yet the term is what
    // gets shown.
    QTest::newRow("new year yields to the term") << QDate(1901, 2, 19) << QStringLiteral("雨水");
    QTest::newRow("2000 xiaohan") << QDate(2000, 1, 6) << QStringLiteral("小寒");
    QTest::newRow("2000 dahan") << QDate(2000, 1, 21) << QStringLiteral("大寒");
    QTest::newRow("2000 lichun") << QDate(2000, 2, 4) << QStringLiteral("立春");
    QTest::newRow("2023 new year") << QDate(2023, 1, 22) << QStringLiteral("正月初一");
    QTest::newRow("2023 twentieth") << QDate(2023, 2, 10) << QStringLiteral("正月二十");
    QTest::newRow("2023 second month") << QDate(2023, 2, 20) << QStringLiteral("二月初一");
    // Same text as the row above: the leap month is not marked, so the text alone cannot tell
    // February 20th from March 22nd 2023.
    QTest::newRow("2023 leap second month") << QDate(2023, 3, 22) << QStringLiteral("二月初一");
    QTest::newRow("2023 guyu") << QDate(2023, 4, 20) << QStringLiteral("谷雨");
    QTest::newRow("last named day") << QDate(2051, 2, 10) << QStringLiteral("十二月廿九");
    QTest::newRow("last term") << QDate(2050, 12, 22) << QStringLiteral("冬至");
    QTest::newRow("time of day dropped") << QDate(2023, 11, 27) << QStringLiteral("十月十五");
    QTest::newRow("1914 tenth month") << QDate(1914, 11, 17) << QStringLiteral("十月初一");
    QTest::newRow("1920 tenth month") << QDate(1920, 11, 10) << QStringLiteral("十月初一");
    QTest::newRow("mid-autumn 2024") << QDate(2024, 9, 17) << QStringLiteral("八月十五");
}

void TestLunarCalendar::texts()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(L::SolarTermText(date), text);
    // The overload with a time must give the same answer one second before midnight, so the time
    // may not push the date into the next day.
    QCOMPARE(L::SolarTermText(QDateTime(date, QTime(23, 59, 59))), text);
}

void TestLunarCalendar::leapMonths()
{
    // Pairs of a lunar year and the month that is repeated in it. Years that are not listed have
    // no leap month.
    const QList<QPair<int, int>> leaps = {
        {1903, 5}, {1906, 4}, {1909, 2}, {1911, 6}, {1914, 5}, {1917, 2}, {1919, 7}, {1922, 5},
        {1925, 4}, {1928, 2}, {1930, 6}, {1933, 5}, {1936, 3}, {1938, 7}, {1941, 6}, {1944, 4},
        {1947, 2}, {1949, 7}, {1952, 5}, {1955, 3}, {1957, 8}, {1960, 6}, {1963, 4}, {1966, 3},
        {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6}, {1982, 4}, {1984, 10}, {1987, 6},
        {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7}, {2009, 5},
        {2012, 4}, {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2031, 3},
        {2033, 11}, {2036, 6}, {2039, 5}, {2042, 2}, {2044, 7}, {2047, 5}, {2050, 3}};
    QHash<int, int> expected;
    for (const auto &l : leaps)
        expected.insert(l.first, l.second);
    for (int y = 1901; y <= 2050; ++y) {
        // value(y, 0) supplies 0 for the years without a pair, which is also what LunarLeapMonth()
        // returns for them.
        QCOMPARE(L::LunarLeapMonth(y), expected.value(y, 0));
        // A leap year has 13 months (383..385 days), the others 12 (353..355).
        const int days = L::LunarYearDays(y);
        if (expected.contains(y))
            QVERIFY2(days >= 383 && days <= 385, qPrintable(QString::number(y)));
        else
            QVERIFY2(days >= 353 && days <= 355, qPrintable(QString::number(y)));
    }
}

void TestLunarCalendar::monthAndYearLengths()
{
    // The result packs two lengths: the ordinary month in the low 16 bits and the leap month of
    // the same number in the high 16. Here that is 30 days, then 29.
    QCOMPARE(L::LunarMonthDays(2023, 2), quint32(30 | (29 << 16)));
    // Without a leap month the high half is zero, so the value is simply the number of days.
    QCOMPARE(L::LunarMonthDays(2023, 3), quint32(29));
    // Agrees with the new year days below: from 2023-01-22 to 2024-02-10 are 384 days.
    QCOMPARE(L::LunarYearDays(2023), 384);
    QCOMPARE(L::LunarYearDays(1901), 354);
    QCOMPARE(L::LunarMonthDays(1900, 5), quint32(30));
    // The last month of the tables: lunar 2050's twelfth month ends 2051-02-10.
    QCOMPARE(L::LunarMonthDays(2050, 12), quint32(29));
}

// The first and the last year of the tables are included, and new year days in January as well as
// in February.
void TestLunarCalendar::newYearDays_data()
{
    QTest::addColumn<QDate>("newYear");
    QTest::newRow("1901") << QDate(1901, 2, 19);
    QTest::newRow("1916 on Beijing mean time") << QDate(1916, 2, 3);
    QTest::newRow("1950") << QDate(1950, 2, 17);
    QTest::newRow("1985") << QDate(1985, 2, 20);
    QTest::newRow("2000") << QDate(2000, 2, 5);
    QTest::newRow("2023") << QDate(2023, 1, 22);
    QTest::newRow("2024") << QDate(2024, 2, 10);
    QTest::newRow("2050") << QDate(2050, 1, 23);
}

void TestLunarCalendar::newYearDays()
{
    QFETCH(QDate, newYear);
    const L::LunarDate first = L::SolarToLunar(newYear);
    QCOMPARE(first.year, newYear.year());
    QCOMPARE(first.month, 1);
    QCOMPARE(first.day, 1);
    QVERIFY(!first.leap);
    // The eve belongs to month 12 of the year before. For 1901 this means that the end of lunar
    // 1900 has to be known too.
    const L::LunarDate eve = L::SolarToLunar(newYear.addDays(-1));
    QCOMPARE(eve.year, newYear.year() - 1);
    QCOMPARE(eve.month, 12);
    QVERIFY(eve.day == 29 || eve.day == 30);
}

// The lunar year changes at its own new year, not on January 1st, so dates shortly before it still
// carry the old name. Dates outside the tables give an empty text.
void TestLunarCalendar::lunarYearOfADate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("1984 by year") << QDate(1984, 6, 1) << QStringLiteral("甲子 鼠年 ");
    QTest::newRow("2023 new year") << QDate(2023, 1, 22) << QStringLiteral("癸卯 兔年 ");
    QTest::newRow("January before the new year") << QDate(2023, 1, 21) << QStringLiteral("壬寅 虎年 ");
    QTest::newRow("February before the new year") << QDate(1985, 2, 19) << QStringLiteral("甲子 鼠年 ");
    QTest::newRow("1901 before the new year") << QDate(1901, 2, 18) << QStringLiteral("庚子 鼠年 ");
    QTest::newRow("before the tables") << QDate(1900, 12, 31) << QString();
    QTest::newRow("after the tables") << QDate(2051, 2, 11) << QString();
}

void TestLunarCalendar::lunarYearOfADate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(L::LunarYearText(date), text);
    // The overload for a year number takes the lunar year itself and needs no tables, so it
    // answers for 2555 too. The names repeat every 60 years: 2555 is 571 years after 1984, and 571
    // % 10 = 1 and 571 % 12 = 7 pick the second stem and the eighth branch, 乙未.
    QCOMPARE(L::LunarYearText(1984), QStringLiteral("甲子 鼠年 "));
    QCOMPARE(L::LunarYearText(2023), QStringLiteral("癸卯 兔年 "));
    QCOMPARE(L::LunarYearText(2555), QStringLiteral("乙未 羊年 "));
}

void TestLunarCalendar::givenTermRows_data()
{
    QTest::addColumn<int>("year");
    // The rows hold twelve values, one for each month from January on; givenTermRows() turns them
    // into days.
    QTest::addColumn<QList<int>>("bytes");
    QTest::newRow("1901") << 1901 << QList<int>{0x96, 0xB4, 0x96, 0xA6, 0x97, 0x97, 0x78, 0x79, 0x79, 0x69, 0x78, 0x77};
    QTest::newRow("2000") << 2000 << QList<int>{0x96, 0xB4, 0xA5, 0xB5, 0xA6, 0xA6, 0x87, 0x88, 0x88, 0x78, 0x87, 0x86};
    // 白露 2050 comes on 7 September (the sun reaches 165 degrees near
    // 18:00 UTC+8), one day before a widely copied table's 8 September.
    QTest::newRow("2050") << 2050 << QList<int>{0xA5, 0xC3, 0xA5, 0xB5, 0xA6, 0xA6, 0x87, 0x88, 0x88, 0x78, 0x87, 0x87};
}

void TestLunarCalendar::givenTermRows()
{
    QFETCH(int, year);
    QFETCH(QList<int>, bytes);
    for (int m = 1; m <= 12; ++m) {
        // The high four bits count back from the 15th to the month's first term, and the low four
        // bits count on from the 15th to its second.
        const int first = 15 - (bytes.at(m - 1) >> 4);
        const int second = 15 + (bytes.at(m - 1) & 0x0F);
        for (int d = 1; d <= QDate(year, m, 1).daysInMonth(); ++d) {
            // Terms are numbered through the year, two for each month: January has 1 and 2,
            // December 23 and 24. The other days must give 0, so a term on a wrong day fails as
            // well.
            const int expected = d == first ? 2 * m - 1 : (d == second ? 2 * m : 0);
            QVERIFY2(L::SolarTermIndex(year, m, d) == expected,
                     qPrintable(QStringLiteral("%1-%2-%3").arg(year).arg(m).arg(d)));
        }
    }
}

// Terms that fall close to midnight are the ones where a small error in the computed moment moves
// the date by a day.
void TestLunarCalendar::termsAcrossTheRange_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("term");
    QTest::newRow("1912 xiaohan just after midnight") << QDate(1912, 1, 7) << QStringLiteral("小寒");
    QTest::newRow("1949 qiufen") << QDate(1949, 9, 23) << QStringLiteral("秋分");
    QTest::newRow("1976 qingming") << QDate(1976, 4, 4) << QStringLiteral("清明");
    QTest::newRow("1979 dahan just before midnight") << QDate(1979, 1, 20) << QStringLiteral("大寒");
    QTest::newRow("2008 xiazhi") << QDate(2008, 6, 21) << QStringLiteral("夏至");
    QTest::newRow("2021 dongzhi just before midnight") << QDate(2021, 12, 21) << QStringLiteral("冬至");
    QTest::newRow("2024 lichun") << QDate(2024, 2, 4) << QStringLiteral("立春");
    QTest::newRow("2024 dongzhi") << QDate(2024, 12, 21) << QStringLiteral("冬至");
    QTest::newRow("2025 qingming") << QDate(2025, 4, 4) << QStringLiteral("清明");
    QTest::newRow("2050 bailu") << QDate(2050, 9, 7) << QStringLiteral("白露");
    // The last lunar year runs into 2051, and so do the grids of December
    // 2050.
    QTest::newRow("2051 xiaohan") << QDate(2051, 1, 5) << QStringLiteral("小寒");
    QTest::newRow("2051 dahan") << QDate(2051, 1, 20) << QStringLiteral("大寒");
    QTest::newRow("2051 lichun") << QDate(2051, 2, 4) << QStringLiteral("立春");
}

void TestLunarCalendar::termsAcrossTheRange()
{
    QFETCH(QDate, date);
    QFETCH(QString, term);
    QCOMPARE(L::SolarTermText(date), term);
    // The neighbouring days must not show the same term, which pins it to a single day.
    QVERIFY(L::SolarTermText(date.addDays(-1)) != term);
    QVERIFY(L::SolarTermText(date.addDays(1)) != term);
}

void TestLunarCalendar::everyDayWalksTheTables()
{
    // Every day from 1901-01-01 to 2051-02-10 follows the day before: the next
    // lunar day of the same month, or day 1 of the next (or leap) month after
    // day 29 or 30; every Gregorian month has its two terms, in order.
    L::LunarDate prev = L::SolarToLunar(QDate(1901, 1, 1));
    // The walk compares each day with the one before, so its starting point has to be confirmed on
    // its own.
    QCOMPARE(prev.month, 11);
    QCOMPARE(prev.day, 11);
    // Counts the terms met on the way: 24 for each of the 150 years from 1901 to 2050 and 3 more
    // in 2051 make 3603.
    int terms = 0;
    // Starts on January 2nd because January 1st is already in prev, and includes the last lunar
    // day.
    for (QDate d(1901, 1, 2); d <= L::lastLunarDay(); d = d.addDays(1)) {
        const L::LunarDate cur = L::SolarToLunar(d);
        QVERIFY2(cur.isValid(), qPrintable(d.toString(Qt::ISODate)));
        if (cur.day != 1) {
            QVERIFY2(cur.year == prev.year && cur.month == prev.month && cur.leap == prev.leap
                         && cur.day == prev.day + 1,
                     qPrintable(d.toString(Qt::ISODate)));
        } else {
            QVERIFY2(prev.day == 29 || prev.day == 30, qPrintable(d.toString(Qt::ISODate)));
            // Going into a leap month keeps the month number and changes just the flag.
            const bool toLeap = cur.leap && cur.month == prev.month && !prev.leap;
            // prev.leap is not asked for, so this also covers the step out of a leap month into
            // the next number.
            const bool nextMonth = !cur.leap && cur.year == prev.year && cur.month == prev.month + 1;
            const bool nextYear = !cur.leap && cur.year == prev.year + 1 && cur.month == 1 && prev.month == 12;
            QVERIFY2(toLeap || nextMonth || nextYear, qPrintable(d.toString(Qt::ISODate)));
        }
        {
            // 0 means no term. Otherwise the number has to be one of the two that belong to the
            // Gregorian month.
            const int t = L::SolarTermIndex(d.year(), d.month(), d.day());
            if (t > 0) {
                QVERIFY2(t == 2 * d.month() - 1 || t == 2 * d.month(), qPrintable(d.toString(Qt::ISODate)));
                ++terms;
            }
        }
        // Must stay the last step, as the checks above need the day before.
        prev = cur;
    }
    // 小寒, 大寒 and 立春 of 2051 fall before the last lunar day.
    QCOMPARE(terms, 150 * 24 + 3);
}

void TestLunarCalendar::outsideTheTables()
{
    // One day before the first date and one day after the last one; an invalid QDate gives an
    // empty text as well.
    QCOMPARE(L::SolarTermText(QDate(1900, 12, 31)), QString());
    QCOMPARE(L::SolarTermText(QDate(2051, 2, 11)), QString());
    QCOMPARE(L::SolarTermText(QDate(2555, 12, 31)), QString());
    QCOMPARE(L::SolarTermText(QDate()), QString());
    QVERIFY(!L::SolarToLunar(QDate(2051, 2, 11)).isValid());
    // The cast selects the overload that takes a number instead of a date; a negative one has to
    // give an invalid result.
    QVERIFY(!L::SolarToLunar(qint64(-1)).isValid());
    // No term after the last lunar day: 雨水 2051 stands alone.
    QCOMPARE(L::SolarTermIndex(2051, 2, 19), 0);
    QCOMPARE(L::SolarTermIndex(2052, 1, 6), 0);
    QCOMPARE(L::SolarTermIndex(1900, 12, 22), 0);
    // A month that does not exist gives 0 and must not read past the year's entries.
    QCOMPARE(L::SolarTermIndex(2000, 13, 6), 0);
    QCOMPARE(L::LunarLeapMonth(2051), 0);
    QCOMPARE(L::LunarLeapMonth(1900), 0);
    QCOMPARE(L::LunarMonthDays(2051, 1), quint32(0));
    QCOMPARE(L::LunarMonthDays(2000, 13), quint32(0));
    QCOMPARE(L::LunarYearDays(2051), 0);
    // Numbers outside the valid range give an empty string. The last three lines check valid ones,
    // among them 10 and 21, whose names are built differently.
    QCOMPARE(L::LunarMonthText(0), QString());
    QCOMPARE(L::LunarMonthText(13), QString());
    QCOMPARE(L::LunarDayText(31), QString());
    QCOMPARE(L::SolarTermName(25), QString());
    QCOMPARE(L::LunarMonthText(11), QStringLiteral("十一月"));
    QCOMPARE(L::LunarDayText(10), QStringLiteral("初十"));
    QCOMPARE(L::LunarDayText(21), QStringLiteral("廿一"));
}

// Runs with a QCoreApplication, since nothing here needs a window or a display.
QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "tst_lunarcalendar.moc"
