#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The arrangement view's day grid and bars: one row per month of a range
// (a quarter, a half year or the year), the days under their weekdays in
// 37 columns, and each multi-day arrangement as one bar per month it
// touches, stacked within the month's row. Nothing here draws.
class ArrangementLayout
{
public:
    static constexpr int DayColumns = 37;

    enum Range { Q1, Q2, Q3, Q4, FirstHalf, SecondHalf, WholeYear };
    static QString rangeCaption(int range);
    static int rangeFirstMonth(int range);
    static int rangeLastMonth(int range);
    static int quarterOf(int month);

    // Column (1..37) of a day in its month's row: the weekday of the 1st
    // (Sunday 0) plus the day.
    static int dayColumn(int year, int month, int day);
    // The day shown in a column of a month's row, 0 for an empty cell.
    static int dayAt(int year, int month, int column);

    struct Bar
    {
        int id = 0;
        int category = 0;
        int row = 0;        // 1 = the range's first month
        int month = 0;
        int firstDay = 0;
        int column = 0;     // column of the first day
        int days = 0;       // length in days
        QDate start, end;   // the arrangement's days within the range
    };
    // The bars of an arrangement from start to end, cut to the range.
    static QList<Bar> split(int id, int category, const QDate &start, const QDate &end, int year, int firstMonth,
                            int lastMonth);

    // Column widths for a grid width: columns 1..37 share what column 0
    // leaves, the remainder one pixel each from column 1 on.
    static QList<int> columnWidths(int gridWidth, int firstColumnWidth);
    // Height of each bar in a row holding `bars` bars: 20 pixels (more for
    // a larger font) or less to fit the row.
    static int barHeight(int rowHeight, int bars, int tallest = 20);

    // A drag over the day grid from (top row, left column) to (bottom row,
    // right column): the new arrangement's first and last day. Nothing when
    // the drag stayed in one column. An empty cell left of a month's days
    // stands for its 1st, one right of them for its last day.
    static bool dragRange(int year, int firstMonth, int topRow, int leftColumn, int bottomRow, int rightColumn,
                          QDate *start, QDate *end);
};
