/*
 * Gives an open service order to a member of staff, lists that person's bookings of one day and
 * turns a booking into the text lines of a card. Database failures come back as return values, so
 * showing a message is left to the caller.
 */
#include "serviceassignment.h"

#include "serviceorderrules.h"

#include <sqlquery.h>

// The WHERE clause makes check and change one statement: of two people assigning the same order,
// the second changes no row and gets Taken. A stored "2024-03-05 14:30:00" moved to 8 March
// becomes "2024-03-08 14:30:00", as SUBSTR from 11 keeps the blank and the time.
ServiceAssignment::Outcome ServiceAssignment::assign(int orderId, const QString &staff, const QDate &day)
{
    // The new day takes the stored time of day; a booking stored without
    // one starts at midnight. Keeping the time is a deliberate departure
    // from booking the day at midnight: the hour agreed with the customer
    // would be lost with one assignment.
    SqlQuery q(QStringLiteral(
        "UPDATE tlserforcust SET dBook=:day || CASE WHEN LENGTH(dBook)>=19 THEN SUBSTR(dBook, 11) ELSE ' 00:00:00' END, "
        "sSerLM=:staff WHERE iID=:id AND sHabitus=:accepted AND COALESCE(sSerLM, '')=''"));
    q.bind(QStringLiteral("day"), day.toString(QStringLiteral("yyyy-MM-dd")));
    q.bind(QStringLiteral("staff"), staff.trimmed());
    q.bind(QStringLiteral("id"), orderId);
    q.bind(QStringLiteral("accepted"), ServiceOrderRules::accepted());
    if (!q.exec())
        return Failed;
    return q.numRowsAffected() == 1 ? Assigned : Taken;
}

std::optional<QList<ServiceAssignment::Booking>> ServiceAssignment::dayBookings(const QString &staff, const QDate &day)
{
    QList<Booking> out;
    const QString name = staff.trimmed();
    // A blank name gives an empty list, not nullopt, which is reserved for a failed read.
    if (name.isEmpty())
        return out;
    SqlQuery q(QStringLiteral("SELECT iID, dBook, sName, sBookType, sHabitus, sCompanyCus, sLmCus, sMemo, sSerLM "
                              "FROM tlserforcust WHERE dBook>=:first AND dBook<:after ORDER BY dBook DESC, iID DESC"));
    q.bind(QStringLiteral("first"), SqlQuery::dateText(day));
    q.bind(QStringLiteral("after"), SqlQuery::dateText(day.addDays(1)));
    if (!q.open())
        return std::nullopt;
    while (q.next()) {
        // Staff is matched here and not in SQL because one order may name several people.
        if (!ServiceOrderRules::staffIncludes(q.value(8).toString(), name))
            continue;
        out.append({q.value(0).toInt(), SqlQuery::parseDate(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    }
    return out;
}

QString ServiceAssignment::relativeDay(const QDate &booked, const QDate &today)
{
    // Positive for days to come: seen from the 5th, the 8th gives 3 and "3天后", the 3rd gives -2
    // and "2天前".
    const qint64 d = today.daysTo(booked);
    if (d == 0)
        return QStringLiteral("今天");
    if (d > 0)
        return QString::number(d) + QStringLiteral("天后");
    return QString::number(-d) + QStringLiteral("天前");
}

QStringList ServiceAssignment::cardLines(const Booking &b, const QDate &today)
{
    return {relativeDay(b.booked.date(), today) + QStringLiteral("：") + b.subject,
            b.booked.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1Char(' ') + b.bookType + QLatin1Char(' ')
                + b.status,
            QStringLiteral("  单位：") + b.partner + QStringLiteral(" 联系人：") + b.contact, b.memo};
}
