/*
 * Reads a month of service orders from the database and counts them by person and day for the
 * dispatch board. load builds the rows, those with bookings first, and unassigned reads the orders
 * still without staff. chooseRow then picks a row for a day, relying on the row order load left,
 * and addBooking keeps the counts right after an assignment without another read. Both order
 * queries use the same half-open range, from monthStart up to but without monthEnd.
 */
#include "dispatchmonth.h"

#include "serviceorderrules.h"

#include <QHash>
#include <algorithm>
#include <sqlquery.h>

QString DispatchMonth::monthStart(int year, int month)
{
    return SqlQuery::dateText(QDate(year, month, 1));
}

// The first day of the next month, to be compared with "<": for December 2023 it is 1 January
// 2024, so bookings late on the 31st still count.
QString DispatchMonth::monthEnd(int year, int month)
{
    return SqlQuery::dateText(QDate(year, month, 1).addMonths(1));
}

// Gives nullopt for an invalid month or a failed query, with the message in error if the caller
// passed a pointer.
std::optional<DispatchMonth> DispatchMonth::load(int year, int month, bool withDisabledUsers, QString *error)
{
    const QDate first(year, month, 1);
    if (!first.isValid()) {
        if (error)
            *error = QStringLiteral("访问数据出现错误-提取服务记录20101230-01！");
        return std::nullopt;
    }
    DispatchMonth m;
    m.year = year;
    m.month = month;
    m.days = first.daysInMonth();

    // Bookings of every state count: a completed order still took its day.
    SqlQuery q(QStringLiteral("SELECT sSerLM, dBook FROM tlserforcust WHERE sSerLM<>'' AND dBook>=:first AND dBook<:after"));
    q.bind(QStringLiteral("first"), monthStart(year, month));
    q.bind(QStringLiteral("after"), monthEnd(year, month));
    if (!q.open()) {
        if (error)
            *error = QStringLiteral("访问数据出现错误-提取服务记录20101230-01！");
        return std::nullopt;
    }
    // Maps a name to its index in m.rows while counting. The sort below makes these indexes stale;
    // after it the map only tells whether a name already has a row.
    QHash<QString, int> rowOf;
    while (q.next()) {
        // The stored form is "yyyy-MM-dd hh:mm:ss": the day is read in place.
        const int day = q.value(1).toString().mid(8, 2).toInt();
        // "2024-03-05 09:30:00" gives "05" and so 5. Text too short or not a number gives 0 and is
        // skipped, which also guards the perDay index.
        if (day < 1 || day > m.days)
            continue;
        // An order can name several people, and it counts as a booking for each of them.
        for (const QString &name : ServiceOrderRules::staffNames(q.value(0).toString())) {
            auto it = rowOf.constFind(name);
            int row = 0;
            if (it == rowOf.constEnd()) {
                row = int(m.rows.size());
                rowOf.insert(name, row);
                m.rows.append({name, 0, QList<int>(m.days, 0)});
            } else {
                row = *it;
            }
            ++m.rows[row].bookings;
            ++m.rows[row].perDay[day - 1];
        }
    }
    // Fewest bookings first, then by name. chooseRow takes the first match, so this order settles
    // ties between people equally free on a day.
    std::stable_sort(m.rows.begin(), m.rows.end(), [](const StaffRow &a, const StaffRow &b) {
        return a.bookings != b.bookings ? a.bookings < b.bookings : a.name < b.name;
    });

    SqlQuery users(withDisabledUsers
                       ? QStringLiteral("SELECT sUserName FROM tllSysUser ORDER BY sUGroupName, iUserID")
                       : QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY sUGroupName, iUserID"));
    if (!users.open()) {
        if (error)
            *error = QStringLiteral("访问数据出现错误-提取服务人员信息20100104-01！");
        return std::nullopt;
    }
    // Users without a booking follow in the query's order, after the sorted rows. Names already
    // present are skipped, so nobody gets two rows.
    while (users.next()) {
        const QString name = users.value(0).toString().trimmed();
        if (name.isEmpty() || rowOf.contains(name))
            continue;
        rowOf.insert(name, int(m.rows.size()));
        m.rows.append({name, 0, QList<int>(m.days, 0)});
    }
    return m;
}

std::optional<QList<DispatchMonth::Order>> DispatchMonth::unassigned(int year, int month, QString *error)
{
    // COALESCE treats a NULL staff field like an empty one. The columns are read by position
    // below, so the select list and the Order fields must keep the same order.
    SqlQuery q(QStringLiteral("SELECT iID, dBook, sCompanyCus, sName, dDate FROM tlserforcust "
                              "WHERE sHabitus=:accepted AND COALESCE(sSerLM, '')='' AND dBook>=:first AND dBook<:after "
                              "ORDER BY dBook, iID"));
    q.bind(QStringLiteral("accepted"), ServiceOrderRules::accepted());
    q.bind(QStringLiteral("first"), monthStart(year, month));
    q.bind(QStringLiteral("after"), monthEnd(year, month));
    if (!q.open()) {
        if (error)
            *error = QStringLiteral("访问数据出现错误-提取已经受理服务记录20101231-01！");
        return std::nullopt;
    }
    QList<Order> orders;
    while (q.next()) {
        orders.append({q.value(0).toInt(), SqlQuery::parseDate(q.value(1)), q.value(2).toString(),
                       q.value(3).toString(), SqlQuery::parseDate(q.value(4))});
    }
    return orders;
}

// Looks for a row without a star on the day, then for one with 1, up to 4; the first in row order
// wins. Day counts of 1, 0, 0 give row 1. If everyone has five or more, row 0 is taken; without
// rows or with a day outside the month the result is -1.
int DispatchMonth::chooseRow(int day) const
{
    if (rows.isEmpty() || day < 1 || day > days)
        return -1;
    for (int stars = 0; stars <= 4; ++stars) {
        for (int r = 0; r < rows.size(); ++r) {
            if (rows[r].perDay.value(day - 1) == stars)
                return r;
        }
    }
    return 0;
}

// Raises the month's total and the day's count together. The rows are not sorted again, so indexes
// held by the grid stay valid.
void DispatchMonth::addBooking(int row, int day)
{
    if (row < 0 || row >= rows.size() || day < 1 || day > days)
        return;
    ++rows[row].bookings;
    ++rows[row].perDay[day - 1];
}
