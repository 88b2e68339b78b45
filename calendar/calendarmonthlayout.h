#pragma once
#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// Where the days and entries of the calendars' grids go: the six-week month
// grid (and the small calendar beside it), the week grid by hours, and the
// bands in which entries are drawn and hit. Both calendars use it; nothing
// here draws.
class CalendarMonthLayout
{
public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 7;
    static constexpr int Cells = Rows * Columns;
    // The years the calendars move in: the lunar labels are known up to the
    // end of the lunar tables, so navigation stops there (a deliberate
    // departure from moving on past 2050 into months with wrong lunar days).
    static constexpr int FirstYear = 1910;
    static constexpr int LastYear = 2050;

    // The Sunday on or before the 1st of the month: the first cell.
    static QDate firstCell(int year, int month);
    static QDate cellDate(int year, int month, int row, int column); // row 1..6, column 0..6
    // The cell text of a day: the days before the 1st of the shown month in
    // the short form "yyyy-MM-dd", the others as year-month-day without
    // leading zeros ("2008-3-5").
    static QString dateText(const QDate &day, int year, int month);
    static QDate parseDateText(const QString &text);
    // Row 1..6 and column 0..6 of a day in the month's grid; false when the
    // day is not shown.
    static bool cellOf(const QDate &day, int year, int month, int *row, int *column);
    static bool inShownMonth(const QDate &day, int year, int month);

    // The week grid: rows 1..16 are 8:00 .. 23:00, rows 17..24 0:00 .. 7:00.
    static constexpr int HourRows = 24;
    static int hourRow(int hour);
    static int hourOfRow(int row);
    static QString hourLabel(int row);
    static int weekColumn(const QDate &day); // Sunday 1 .. Saturday 7
    // Entry bands. The week grid draws entry n (from 1) one pitch high from
    // the cell top; the month grid leaves the day-number line (one pitch)
    // and draws each entry in a band of the same pitch, two pixels less
    // high. Drawing and hit testing both use these, so the entry clicked is
    // the entry drawn there. The pitch is 20 pixels, more for a larger font.
    static constexpr int BandPitch = 20;
    static int pitchFor(int fontHeight) { return qMax(BandPitch, fontHeight + 4); }
    static QRect weekBand(const QRect &cell, int line, int pitch = BandPitch);
    static QRect monthBand(const QRect &cell, int line, int pitch = BandPitch);
    // The line (1..lines) under a point y pixels below the cell top; 0 when
    // none is there.
    static int weekLineAt(int y, int lines, int pitch = BandPitch);
    static int monthLineAt(int y, int lines, int pitch = BandPitch);

    // Height of an hour row: one pitch per piece of its fullest cell (the
    // text cut at grave accents, blanks and line breaks), one and a half
    // when all its cells are empty (30 pixels at the normal pitch).
    static int weekRowHeight(const QStringList &cellTexts, int pitch = BandPitch);

    // Clamps a typed year as the year box does on Enter.
    static int correctedYear(const QString &typed);
    // One month on or back, across the year boundary; false (and nothing
    // changed) when that leaves the years above.
    static bool stepMonth(int *year, int *month, int step);
};
