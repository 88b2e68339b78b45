/*
 * Checks the arithmetic that places days, entries, hours and bars in the calendar grids, and the
 * lunar labels of days, by calling functions that need no object and comparing the results with
 * known values. Most tests come in pairs: a function ending in _data fills a table, and its
 * partner runs once per row, fetching the values by column name. Two tests have no table and build
 * their cases themselves. The tests share no state. Rows count from 1 throughout, but the month
 * grid counts columns from 0 at Sunday, while the arrangement grid has Sunday in column 1.
 */
#include <QtTest>

#include <arrangementlayout.h>
#include <calendarmonthlayout.h>
#include <lunarcalendar.h>

// Where days, entries and bars go in the calendars' grids; no window.
class TestCalendarLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these private slots and runs them in the order declared. A
    // slot named like another plus _data is not run as a test but called first to supply its rows,
    // so the two names must change together.
    void monthCells_data();
    void monthCells();
    void hourRows_data();
    void hourRows();
    void weekRowHeight_data();
    void weekRowHeight();
    void bandsDrawnAreBandsHit_data();
    void bandsDrawnAreBandsHit();
    void yearsAndMonths_data();
    void yearsAndMonths();
    void arrangementBars_data();
    void arrangementBars();
    void dayColumns_data();
    void dayColumns();
    void barStacking_data();
    void barStacking();
    void columnWidths();
    void dragRange_data();
    void dragRange();
    void lastMonthGridHasTexts();
    void lunarLabels_data();
    void lunarLabels();
};

void TestCalendarLayout::monthCells_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("first");
    // Days of the month before the shown one are written with two-digit month and day, days of the
    // shown month or the next without padding. In the March 2008 grid that gives 2008-02-24 but
    // 2008-4-5.
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QDate>("day");
    // A day n days after the first cell stands in row n / 7 + 1 and column n % 7. 5 March 2008
    // comes 10 days after 24 February, hence row 2, column 3.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("dayText");
    QTest::newRow("March 2008 starts on a Saturday") << 2008 << 3 << QDate(2008, 2, 24) << "2008-02-24"
                                                     << QDate(2008, 3, 5) << 2 << 3 << "2008-3-5";
    // 5 April is 41 days after 24 February, so it fills the last of the 42 cells.
    QTest::newRow("next month's days in the last row") << 2008 << 3 << QDate(2008, 2, 24) << "2008-02-24"
                                                       << QDate(2008, 4, 5) << 6 << 6 << "2008-4-5";
    QTest::newRow("previous month, zero-padded") << 2008 << 11 << QDate(2008, 10, 26) << "2008-10-26"
                                                 << QDate(2008, 10, 31) << 1 << 5 << "2008-10-31";
    // Here the first cell already belongs to the shown month, so no leading days are needed and
    // its text is not padded.
    QTest::newRow("February 2009 starts on a Sunday") << 2009 << 2 << QDate(2009, 2, 1) << "2009-2-1"
                                                      << QDate(2009, 2, 28) << 4 << 6 << "2009-2-28";
    QTest::newRow("leap day") << 2008 << 2 << QDate(2008, 1, 27) << "2008-01-27" << QDate(2008, 2, 29) << 5 << 5
                              << "2008-2-29";
    QTest::newRow("December into January") << 2008 << 12 << QDate(2008, 11, 30) << "2008-11-30"
                                           << QDate(2009, 1, 10) << 6 << 6 << "2009-1-10";
}

void TestCalendarLayout::monthCells()
{
    // The name and type given to QFETCH must match an addColumn call in the _data function. A
    // mismatch shows up only when the test runs, not when it compiles.
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, first);
    QFETCH(QString, firstText);
    QFETCH(QDate, day);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, dayText);
    QCOMPARE(CalendarMonthLayout::firstCell(year, month), first);
    QCOMPARE(CalendarMonthLayout::dateText(first, year, month), firstText);
    int r = 0;
    int c = 0;
    QVERIFY(CalendarMonthLayout::cellOf(day, year, month, &r, &c));
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    // The way back from row and column must give the same day, so cellOf and cellDate have to
    // change together.
    QCOMPARE(CalendarMonthLayout::cellDate(year, month, row, column), day);
    QCOMPARE(CalendarMonthLayout::dateText(day, year, month), dayText);
    // Both forms of the text read back as the same day.
    QCOMPARE(CalendarMonthLayout::parseDateText(dayText + "\n3|7;会议"), day);
    QCOMPARE(CalendarMonthLayout::parseDateText(firstText), first);
    // Days before the first cell or after the 42nd have no cell.
    QVERIFY(!CalendarMonthLayout::cellOf(first.addDays(-1), year, month, &r, &c));
    QVERIFY(!CalendarMonthLayout::cellOf(first.addDays(42), year, month, &r, &c));
}

void TestCalendarLayout::hourRows_data()
{
    QTest::addColumn<int>("hour");
    // The grid's day starts at 8:00, so the row is (hour + 16) % 24 + 1. Hour 8 gives 1, hour 0
    // gives 17 and hour 7 gives 24. Only the full hour is passed in; the minutes in the row names
    // show which entries fall there.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::newRow("8:00 first") << 8 << 1 << "8:00";
    QTest::newRow("9:30 in 9:00") << 9 << 2 << "9:00";
    QTest::newRow("23:30 in 23:00") << 23 << 16 << "23:00";
    QTest::newRow("midnight after 23:00") << 0 << 17 << "0:00";
    QTest::newRow("6:15 in 6:00 near the bottom") << 6 << 23 << "6:00";
    QTest::newRow("7:45 last") << 7 << 24 << "7:00";
}

void TestCalendarLayout::hourRows()
{
    QFETCH(int, hour);
    QFETCH(int, row);
    QFETCH(QString, label);
    QCOMPARE(CalendarMonthLayout::hourRow(hour), row);
    // hourOfRow must undo hourRow for rows 1 to 24, including those after midnight.
    QCOMPARE(CalendarMonthLayout::hourOfRow(row), hour);
    QCOMPARE(CalendarMonthLayout::hourLabel(row), label);
}

void TestCalendarLayout::weekRowHeight_data()
{
    QTest::addColumn<QStringList>("cells");
    // The expected heights allow 40 pixels per entry, 20 more for a subject with a blank, and at
    // least 30 for a row without entries. The tallest cell decides: in the last case the cells
    // need 60 and 40, and the row gets 60, not 100.
    QTest::addColumn<int>("height");
    QTest::newRow("all empty") << QStringList{"", "", ""} << 30;
    QTest::newRow("one subject without blanks") << QStringList{"\n12`拜访"} << 40;
    QTest::newRow("two entries in one cell") << QStringList{"", "\n12`拜访\n13`开会"} << 80;
    QTest::newRow("a subject with a blank") << QStringList{"\n12`拜访 客户", "\n14`x"} << 60;
}

void TestCalendarLayout::weekRowHeight()
{
    QFETCH(QStringList, cells);
    QFETCH(int, height);
    QCOMPARE(CalendarMonthLayout::weekRowHeight(cells), height);
}

void TestCalendarLayout::bandsDrawnAreBandsHit_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("monthLine");
    QTest::addColumn<int>("weekLine");
    QTest::newRow("day-number line") << 5 << 3 << 0 << 1;
    QTest::newRow("first band") << 21 << 3 << 1 << 2;
    QTest::newRow("third band's top") << 60 << 3 << 3 << 0;
    QTest::newRow("third band's bottom") << 77 << 3 << 3 << 0;
    QTest::newRow("below the last band") << 80 << 3 << 0 << 0;
    QTest::newRow("second of two") << 45 << 2 << 2 << 0;
    QTest::newRow("empty cell") << 30 << 0 << 0 << 0;
}

void TestCalendarLayout::bandsDrawnAreBandsHit()
{
    QFETCH(int, y);
    QFETCH(int, lines);
    QFETCH(int, monthLine);
    QFETCH(int, weekLine);
    QCOMPARE(CalendarMonthLayout::monthLineAt(y, lines), monthLine);
    QCOMPARE(CalendarMonthLayout::weekLineAt(y, lines), weekLine);
    // The line a point hits is the line whose band is drawn under it.
    const QRect cell(100, 200, 120, 100);
    // With no lines the loop does not run, and only the two hit results above are checked.
    for (int line = 1; line <= lines; ++line) {
        const QRect band = CalendarMonthLayout::monthBand(cell, line);
        // y is relative to the cell while the band is in the grid's coordinates, so the cell's top
        // is subtracted. The cell stands away from the origin so that a forgotten offset would
        // show. The test spans the full pitch rather than the rectangle's height, because a hit
        // counts over the whole pitch.
        const bool inside = y >= band.top() - cell.top() && y < band.top() - cell.top() + CalendarMonthLayout::BandPitch;
        QCOMPARE(inside, line == monthLine);
        QVERIFY(CalendarMonthLayout::weekBand(cell, line).contains(cell.left() + 5, cell.top() + (line - 1) * 20 + 3));
    }
}

void TestCalendarLayout::yearsAndMonths_data()
{
    QTest::addColumn<QString>("typed");
    // Serves twice: as the year expected from the typed text, and as the year from which the month
    // step starts.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("step");
    // False means the step would leave the years 1910 to 2050; year and month must then stay as
    // they were.
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("newYear");
    QTest::addColumn<int>("newMonth");
    QTest::newRow("empty is 2005; January back") << "" << 2005 << 1 << -1 << true << 2004 << 12;
    // December 2050 is the upper end: a step forward is refused, not wrapped to January.
    QTest::newRow("3000 is the last year") << "3000" << 2050 << 12 << 1 << false << 2050 << 12;
    QTest::newRow("1800 is 1910") << "1800" << 1910 << 1 << -1 << false << 1910 << 1;
    QTest::newRow("2008 kept; December on") << "2008" << 2008 << 12 << 1 << true << 2009 << 1;
    QTest::newRow("January 2008 back") << "2008" << 2008 << 1 << -1 << true << 2007 << 12;
}

void TestCalendarLayout::yearsAndMonths()
{
    QFETCH(QString, typed);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, step);
    QFETCH(bool, moved);
    QFETCH(int, newYear);
    QFETCH(int, newMonth);
    QCOMPARE(CalendarMonthLayout::correctedYear(typed), year);
    int y = year;
    int m = month;
    QCOMPARE(CalendarMonthLayout::stepMonth(&y, &m, step), moved);
    QCOMPARE(y, newYear);
    QCOMPARE(m, newMonth);
}

void TestCalendarLayout::arrangementBars_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("year");
    // The column holds an int, and Qt Test insists on the exact type when a row is filled, hence
    // the int() casts around the range values below.
    QTest::addColumn<int>("range");
    // One bar per month touched, clipped to the range. The row is the month minus the range's
    // first month plus 1. For 20 March to 10 May in the second quarter, March drops out, April
    // fills row 1 with 30 days from column 3, and May takes row 2 with 10 days from column 5.
    QTest::addColumn<QStringList>("bars"); // "row:month:firstDay:column:days"
    QTest::newRow("March to May, second quarter") << QDate(2008, 3, 20) << QDate(2008, 5, 10) << 2008
                                                  << int(ArrangementLayout::Q2) << QStringList{"1:4:1:3:30", "2:5:1:5:10"};
    QTest::newRow("March to May, first quarter") << QDate(2008, 3, 20) << QDate(2008, 5, 10) << 2008
                                                 << int(ArrangementLayout::Q1) << QStringList{"3:3:20:26:12"};
    QTest::newRow("inside one month") << QDate(2008, 4, 5) << QDate(2008, 4, 7) << 2008 << int(ArrangementLayout::Q2)
                                      << QStringList{"1:4:5:7:3"};
    QTest::newRow("one day") << QDate(2008, 4, 5) << QDate(2008, 4, 5) << 2008 << int(ArrangementLayout::WholeYear)
                             << QStringList{"4:4:5:7:1"};
    QTest::newRow("three weeks over a leap month's end") << QDate(2008, 2, 20) << QDate(2008, 3, 11) << 2008
                                                         << int(ArrangementLayout::FirstHalf)
                                                         << QStringList{"2:2:20:25:10", "3:3:1:7:11"};
    // The shown year clips as well: 20 to 31 December gives 12 days here, and the 10 days of
    // January appear only when 2009 is shown, as in the next row.
    QTest::newRow("over the year's end") << QDate(2008, 12, 20) << QDate(2009, 1, 10) << 2008
                                         << int(ArrangementLayout::Q4) << QStringList{"3:12:20:21:12"};
    QTest::newRow("the year after it") << QDate(2008, 12, 20) << QDate(2009, 1, 10) << 2009
                                       << int(ArrangementLayout::Q1) << QStringList{"1:1:1:5:10"};
    QTest::newRow("outside the range") << QDate(2008, 1, 5) << QDate(2008, 2, 10) << 2008
                                       << int(ArrangementLayout::Q3) << QStringList{};
}

void TestCalendarLayout::arrangementBars()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, year);
    QFETCH(int, range);
    QFETCH(QStringList, bars);
    const QList<ArrangementLayout::Bar> got = ArrangementLayout::split(
        9, 3, start, end, year, ArrangementLayout::rangeFirstMonth(range), ArrangementLayout::rangeLastMonth(range));
    // Writing the bars as texts lets a single comparison cover their number, order and contents.
    // The id and category are the same for each bar, so they are checked inside the loop.
    QStringList texts;
    for (const ArrangementLayout::Bar &b : got) {
        texts << QStringLiteral("%1:%2:%3:%4:%5").arg(b.row).arg(b.month).arg(b.firstDay).arg(b.column).arg(b.days);
        QCOMPARE(b.id, 9);
        QCOMPARE(b.category, 3);
    }
    QCOMPARE(texts, bars);
}

void TestCalendarLayout::dayColumns_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // The column of the 1st, from 1 for Sunday to 7 for Saturday. Later days follow one column
    // each, without wrapping at the week's end.
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("days");
    QTest::newRow("April 2008 starts on a Tuesday") << 2008 << 4 << 3 << 30;
    QTest::newRow("February 2008") << 2008 << 2 << 6 << 29;
    QTest::newRow("February 2009") << 2009 << 2 << 1 << 28;
    QTest::newRow("March 2008, the widest") << 2008 << 3 << 7 << 31;
}

void TestCalendarLayout::dayColumns()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstColumn);
    QFETCH(int, days);
    QCOMPARE(ArrangementLayout::dayColumn(year, month, 1), firstColumn);
    QCOMPARE(ArrangementLayout::dayAt(year, month, firstColumn), 1);
    // Columns just before the 1st and just after the last day must give 0, which stands for no
    // day.
    QCOMPARE(ArrangementLayout::dayAt(year, month, firstColumn - 1), 0);
    QCOMPARE(ArrangementLayout::dayAt(year, month, firstColumn + days - 1), days);
    QCOMPARE(ArrangementLayout::dayAt(year, month, firstColumn + days), 0);
    // The widest case is a 31-day month starting on a Saturday: 7 + 31 - 1 = 37 columns.
    QVERIFY(firstColumn + days - 1 <= ArrangementLayout::DayColumns);
}

void TestCalendarLayout::barStacking_data()
{
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("bars");
    // A bar is at most 20 pixels high, however much room the row has, and gets thinner when
    // several must share it. Four bars of 10 pixels fit into 50.
    QTest::addColumn<int>("height");
    QTest::newRow("four in 50 pixels") << 50 << 4 << 10;
    QTest::newRow("one alone") << 50 << 1 << 20;
    QTest::newRow("three in a tall row") << 100 << 3 << 20;
    QTest::newRow("none") << 50 << 0 << 0;
}

void TestCalendarLayout::barStacking()
{
    QFETCH(int, rowHeight);
    QFETCH(int, bars);
    QFETCH(int, height);
    QCOMPARE(ArrangementLayout::barHeight(rowHeight, bars), height);
}

void TestCalendarLayout::columnWidths()
{
    // One leading column of 60 pixels and 37 day columns. The 745 pixels left give each day 20,
    // and the 5 over go one each to the first five days, so the widths add up to the full total
    // with no strip left at the edge.
    const QList<int> w = ArrangementLayout::columnWidths(60 + 37 * 20 + 5, 60);
    QCOMPARE(w.size(), 38);
    QCOMPARE(w.first(), 60);
    QCOMPARE(w.mid(1, 5), QList<int>(5, 21));
    QCOMPARE(w.at(6), 20);
    QCOMPARE(std::accumulate(w.begin(), w.end(), 0), 60 + 37 * 20 + 5);
}

void TestCalendarLayout::dragRange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("leftColumn");
    QTest::addColumn<int>("bottomRow");
    QTest::addColumn<int>("rightColumn");
    // The expected validity of this date also says whether dragRange should return true.
    QTest::addColumn<QDate>("start"); // invalid: no arrangement
    QTest::addColumn<QDate>("end");
    // April 2008: day d stands in column d + 2; May 2008: d + 4.
    // Ending a day after the last cell dragged would book a day the user
    // never chose.
    QTest::newRow("5th to 8th ends on the 8th") << int(ArrangementLayout::Q2) << 1 << 7 << 1 << 10
                                                << QDate(2008, 4, 5) << QDate(2008, 4, 8);
    // A drag that stays within a single cell makes no arrangement.
    QTest::newRow("one column") << int(ArrangementLayout::Q2) << 1 << 7 << 1 << 7 << QDate() << QDate();
    QTest::newRow("three weeks over two months") << int(ArrangementLayout::Q2) << 1 << 22 << 2 << 15
                                                 << QDate(2008, 4, 20) << QDate(2008, 5, 11);
    // Column 1 lies before 1 April, which stands in column 3, so the start moves up to the 1st.
    QTest::newRow("from an empty cell before the 1st") << int(ArrangementLayout::Q2) << 1 << 1 << 1 << 5
                                                       << QDate(2008, 4, 1) << QDate(2008, 4, 3);
    // 30 April stands in column 32, so an end in column 36 is pulled back to the 30th.
    QTest::newRow("to an empty cell after the last day") << int(ArrangementLayout::Q2) << 1 << 30 << 1 << 36
                                                         << QDate(2008, 4, 28) << QDate(2008, 4, 30);
}

void TestCalendarLayout::dragRange()
{
    QFETCH(int, range);
    QFETCH(int, topRow);
    QFETCH(int, leftColumn);
    QFETCH(int, bottomRow);
    QFETCH(int, rightColumn);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QDate s;
    QDate e;
    const bool made = ArrangementLayout::dragRange(2008, ArrangementLayout::rangeFirstMonth(range), topRow, leftColumn,
                                                   bottomRow, rightColumn, &s, &e);
    QCOMPARE(made, start.isValid());
    // The dates are compared only when a range was made; after a refusal the test asks nothing of
    // them.
    if (made) {
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }
}

void TestCalendarLayout::lunarLabels_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("label");
    QTest::newRow("lunar new year 2023") << QDate(2023, 1, 22) << "正月初一";
    // A day that begins a solar term shows the term's name in place of its lunar day.
    QTest::newRow("a solar term wins") << QDate(2000, 1, 6) << "小寒";
    // This day opens the leap second month of 2023, and its label carries no mark for the leap.
    QTest::newRow("the leap month keeps its number") << QDate(2023, 3, 22) << "二月初一";
    QTest::newRow("the first day of the tables") << QDate(1901, 1, 1) << "十一月十一";
    QTest::newRow("past the tables") << QDate(2051, 3, 1) << "";
}

// The last month the year box reaches runs into January 2051: every cell
// of its grid has its term or lunar day, 小寒 2051 included.
void TestCalendarLayout::lastMonthGridHasTexts()
{
    // Text in each cell is not enough, since 5 January 2051 could wrongly show its plain lunar
    // day. The flag turns true only if that date is in the grid and carries its solar term.
    bool xiaohan = false;
    for (int r = 1; r <= CalendarMonthLayout::Rows; ++r)
        for (int c = 0; c < CalendarMonthLayout::Columns; ++c) {
            // The grid runs from 27 November 2050 to 7 January 2051, so its last seven cells need
            // data for a year beyond the last one that can be chosen.
            const QDate d = CalendarMonthLayout::cellDate(2050, 12, r, c);
            const QString text = LunarCalendar::SolarTermText(d);
            QVERIFY2(!text.isEmpty(), qPrintable(d.toString(Qt::ISODate)));
            xiaohan = xiaohan || (d == QDate(2051, 1, 5) && text == QStringLiteral("小寒"));
        }
    QVERIFY(xiaohan);
}

void TestCalendarLayout::lunarLabels()
{
    QFETCH(QDate, day);
    QFETCH(QString, label);
    QCOMPARE(LunarCalendar::SolarTermText(day), label);
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(TestCalendarLayout)
#include "tst_calendarlayout.moc"
