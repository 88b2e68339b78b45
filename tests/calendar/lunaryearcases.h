#pragma once
#include <QDate>
#include <QString>
#include <QTest>

// Days on both sides of lunar new years, with the lunar year each lies in:
// the days before the new year still belong to the old year, whatever the
// Gregorian year says. The month's caption names the stem and animal of the
// Gregorian year it shows.
namespace LunarYearCases {
inline void addRows()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("dayYear");
    QTest::addColumn<QString>("monthYear");
    QTest::newRow("twelfth month of 丙午") << QDate(2027, 1, 20) << "丙午 马年 " << "丁未 羊年 ";
    QTest::newRow("eve of 丁未") << QDate(2027, 2, 5) << "丙午 马年 " << "丁未 羊年 ";
    QTest::newRow("new year of 丁未") << QDate(2027, 2, 6) << "丁未 羊年 " << "丁未 羊年 ";
    QTest::newRow("eve of 癸卯") << QDate(2023, 1, 21) << "壬寅 虎年 " << "癸卯 兔年 ";
    QTest::newRow("new year of 癸卯") << QDate(2023, 1, 22) << "癸卯 兔年 " << "癸卯 兔年 ";
    QTest::newRow("last day of the tables' years") << QDate(2050, 12, 31) << "庚午 马年 " << "庚午 马年 ";
    QTest::newRow("mid-year") << QDate(2026, 7, 1) << "丙午 马年 " << "丙午 马年 ";
}

} // namespace LunarYearCases
