/*
 * Converts between dates and grid cells, hours and week rows, and pixel heights and entry lines.
 * Grid positions rest on firstCell(), so cellDate() and cellOf() undo each other within the 42
 * cells, as hourRow() and hourOfRow() do for the 24 hours. No state is kept between calls, so they
 * may come in any order.
 */
#include "calendarmonthlayout.h"

#include <QRegularExpression>

QDate CalendarMonthLayout::firstCell(int year, int month)
{
    const QDate first(year, month, 1);
    // Qt counts Monday 1 to Sunday 7, so % 7 makes Sunday 0: 1 March 2008, a Saturday, goes back 6
    // days to 24 February.
    return first.addDays(-(first.dayOfWeek() % 7));
}

QDate CalendarMonthLayout::cellDate(int year, int month, int row, int column)
{
    return firstCell(year, month).addDays((row - 1) * Columns + column);
}

QString CalendarMonthLayout::dateText(const QDate &day, int year, int month)
{
    if (day < QDate(year, month, 1))
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QDate CalendarMonthLayout::parseDateText(const QString &text)
{
    // Only the first line up to a semicolon holds the date; entry lines may follow it in the cell.
    const QStringList parts = text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(';'), 0, 0).split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    // A part that is no number becomes 0, which gives an invalid date.
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

bool CalendarMonthLayout::cellOf(const QDate &day, int year, int month, int *row, int *column)
{
    const qint64 n = firstCell(year, month).daysTo(day);
    if (n < 0 || n >= Cells)
        return false;
    *row = int(n / Columns) + 1;
    *column = int(n % Columns);
    return true;
}

bool CalendarMonthLayout::inShownMonth(const QDate &day, int year, int month)
{
    return day.year() == year && day.month() == month;
}

int CalendarMonthLayout::hourRow(int hour)
{
    return hour >= 8 ? hour - 7 : hour + 17;
}

int CalendarMonthLayout::hourOfRow(int row)
{
    return row <= 16 ? row + 7 : row - 17;
}

QString CalendarMonthLayout::hourLabel(int row)
{
    return QString::number(hourOfRow(row)) + QStringLiteral(":00");
}

int CalendarMonthLayout::weekColumn(const QDate &day)
{
    return day.dayOfWeek() % 7 + 1;
}

int CalendarMonthLayout::weekRowHeight(const QStringList &cellTexts, int pitch)
{
    static const QRegularExpression cut(QStringLiteral("[`\\s]+"));
    int pieces = 0;
    for (const QString &text : cellTexts)
        pieces = qMax(pieces, int(text.split(cut, Qt::SkipEmptyParts).size()));
    // A cell "5`Visit" has two pieces, so its row is 40 pixels high at pitch 20.
    return pieces == 0 ? pitch * 3 / 2 : pitch * pieces;
}

QRect CalendarMonthLayout::weekBand(const QRect &cell, int line, int pitch)
{
    return QRect(cell.left(), cell.top() + pitch * (line - 1), cell.width(), pitch);
}

QRect CalendarMonthLayout::monthBand(const QRect &cell, int line, int pitch)
{
    return QRect(cell.left() + 2, cell.top() + pitch * line, cell.width() - 4, pitch - 2);
}

int CalendarMonthLayout::weekLineAt(int y, int lines, int pitch)
{
    if (y < 0)
        return 0;
    const int line = 1 + y / pitch;
    return line <= lines ? line : 0;
}

int CalendarMonthLayout::monthLineAt(int y, int lines, int pitch)
{
    if (y < pitch)
        return 0;
    const int line = y / pitch;
    return line <= lines ? line : 0;
}

int CalendarMonthLayout::correctedYear(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return 2005;
    bool ok = false;
    const qint64 y = typed.trimmed().toLongLong(&ok);
    // Text that is no number gives 2005, a number too large 2050.
    if (!ok || y > LastYear)
        return ok ? LastYear : 2005;
    return y < FirstYear ? FirstYear : int(y);
}

bool CalendarMonthLayout::stepMonth(int *year, int *month, int step)
{
    // Months counted from zero carry over the year: December 2008 plus 1 is 24108, thus 2009,
    // month 1.
    const int index = *year * 12 + *month - 1 + step;
    const int y = index / 12;
    if (y < FirstYear || y > LastYear)
        return false;
    *year = y;
    *month = index % 12 + 1;
    return true;
}
