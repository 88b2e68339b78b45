/*
 * Converts between dates and the cells of a grid with one row per month, and computes the grid's
 * pixel sizes. All functions are pure and keep no state. dayColumn and dayAt are each other's
 * inverse; split uses the first to turn a span of dates into bars, and dragRange uses both to turn
 * two cells back into a span.
 */
#include "arrangementlayout.h"

QString ArrangementLayout::rangeCaption(int range)
{
    // Indexed by the Range value, as are the two month tables below, so their order must follow
    // the enum.
    static const char *captions[] = {"第一季度", "第二季度", "第三季度", "第四季度", "上半年", "下半年", "全年"};
    return range >= Q1 && range <= WholeYear ? QString::fromUtf8(captions[range]) : QString();
}

int ArrangementLayout::rangeFirstMonth(int range)
{
    static const int first[] = {1, 4, 7, 10, 1, 7, 1};
    // An unknown range gives January here and December in rangeLastMonth, which together make the
    // whole year.
    return range >= Q1 && range <= WholeYear ? first[range] : 1;
}

int ArrangementLayout::rangeLastMonth(int range)
{
    static const int last[] = {3, 6, 9, 12, 6, 12, 12};
    return range >= Q1 && range <= WholeYear ? last[range] : 12;
}

int ArrangementLayout::quarterOf(int month)
{
    return (month - 1) / 3;
}

int ArrangementLayout::dayColumn(int year, int month, int day)
{
    // Qt numbers Monday 1 to Sunday 7, so % 7 moves Sunday to 0. 1 May 2024 is a Wednesday: it
    // lands in column 4 and the 31st in column 34. The largest result is 6 + 31 = 37, which is
    // DayColumns.
    return QDate(year, month, 1).dayOfWeek() % 7 + day;
}

int ArrangementLayout::dayAt(int year, int month, int column)
{
    const int day = column - QDate(year, month, 1).dayOfWeek() % 7;
    return day >= 1 && day <= QDate(year, month, 1).daysInMonth() ? day : 0;
}

QList<ArrangementLayout::Bar> ArrangementLayout::split(int id, int category, const QDate &start, const QDate &end,
                                                       int year, int firstMonth, int lastMonth)
{
    const QDate rangeStart(year, firstMonth, 1);
    // The day before the first of the next month is the month's last day, leap years and December
    // included.
    const QDate rangeEnd = QDate(year, lastMonth, 1).addMonths(1).addDays(-1);
    const QDate from = qMax(start, rangeStart);
    const QDate to = qMin(end, rangeEnd);
    QList<Bar> bars;
    if (!from.isValid() || !to.isValid() || to < from)
        return bars;
    // Only the first bar can start inside a month; later ones start on the 1st. In a whole-year
    // range, 20 January to 5 March 2024 gives bars of 12, 29 and 5 days in rows 1, 2 and 3.
    for (QDate first = from; first <= to; first = QDate(first.year(), first.month(), 1).addMonths(1)) {
        const QDate monthEnd = QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1);
        const QDate last = qMin(monthEnd, to);
        Bar b;
        b.id = id;
        b.category = category;
        b.month = first.month();
        b.row = first.month() - firstMonth + 1;
        b.firstDay = first.day();
        b.column = dayColumn(year, b.month, b.firstDay);
        b.days = int(first.daysTo(last)) + 1;
        b.start = from;
        b.end = to;
        bars << b;
    }
    return bars;
}

QList<int> ArrangementLayout::columnWidths(int gridWidth, int firstColumnWidth)
{
    const int rest = qMax(0, gridWidth - firstColumnWidth);
    const int each = rest / DayColumns;
    // With a width of 1000 and a first column of 60, 940 pixels remain: 25 each with 15 left over,
    // so columns 1 to 15 get 26 and the sum stays exact.
    const int extra = rest % DayColumns;
    QList<int> widths{firstColumnWidth};
    for (int c = 1; c <= DayColumns; ++c)
        widths << each + (c <= extra ? 1 : 0);
    return widths;
}

int ArrangementLayout::barHeight(int rowHeight, int bars, int tallest)
{
    // Ten pixels of the row stay free of bars: a row of 60 with four bars gives 50 / 4 = 12 each.
    // The first test also avoids dividing by zero.
    return bars <= 0 ? 0 : qMin(tallest, (rowHeight - 10) / bars);
}

bool ArrangementLayout::dragRange(int year, int firstMonth, int topRow, int leftColumn, int bottomRow,
                                  int rightColumn, QDate *start, QDate *end)
{
    if (leftColumn == rightColumn && topRow == bottomRow)
        return false;
    if (leftColumn == rightColumn)
        return false;
    auto dayOf = [year](int month, int column) {
        const int day = dayAt(year, month, column);
        if (day > 0)
            return day;
        return column < dayColumn(year, month, 1) ? 1 : QDate(year, month, 1).daysInMonth();
    };
    const int startMonth = firstMonth + topRow - 1;
    const int endMonth = firstMonth + bottomRow - 1;
    // The three tests together keep both months within 1 to 12.
    if (startMonth < 1 || endMonth > 12 || endMonth < startMonth)
        return false;
    *start = QDate(year, startMonth, dayOf(startMonth, leftColumn));
    *end = QDate(year, endMonth, dayOf(endMonth, rightColumn));
    // Both outputs are already written when this is false, as after a right-to-left drag within
    // one month, so they count only on true.
    return *end >= *start;
}
