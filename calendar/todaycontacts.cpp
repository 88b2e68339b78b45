/*
 * Reads the business contacts one performer has on a day and picks the picture for a contact. of
 * returns plain values, and imageOf judges such a value against the time it is given, so a list
 * can be redrawn later without a new query.
 */
#include "todaycontacts.h"

#include <rowset.h>
#include <sqlquery.h>

namespace {
constexpr int Planned = 40;
constexpr int Late = 45;
constexpr int Done = 24;
constexpr int Cancelled = 25;
} // namespace

std::optional<QList<TodayContacts::Contact>> TodayContacts::of(const QString &performer, const QDate &day)
{
    const auto rows = RowSet::read(QStringLiteral("SELECT iID,sHabitus,dBegDate,sName,sType,sRelCustom,sRelCuLm,sMemo FROM tlsalebusin "
                                                  "WHERE performer=:p AND dBegDate>=:b AND dBegDate<:e ORDER BY dBegDate DESC"),
                                   {{QStringLiteral("p"), performer},
                                    {QStringLiteral("b"), SqlQuery::dateText(day)},
                                    {QStringLiteral("e"), SqlQuery::dateText(day.addDays(1))}});
    // A failed read gives nullopt, a day without contacts an empty list; callers can tell the two
    // apart.
    if (!rows)
        return std::nullopt;
    QList<Contact> list;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        Contact c;
        c.id = rows->integer(i, QStringLiteral("iID"));
        c.state = rows->text(i, QStringLiteral("sHabitus"));
        c.begins = rows->dateTime(i, QStringLiteral("dBegDate"));
        c.subject = rows->text(i, QStringLiteral("sName"));
        c.way = rows->text(i, QStringLiteral("sType"));
        c.company = rows->text(i, QStringLiteral("sRelCustom"));
        c.person = rows->text(i, QStringLiteral("sRelCuLm"));
        c.memo = rows->text(i, QStringLiteral("sMemo"));
        list << c;
    }
    return list;
}

int TodayContacts::imageOf(const Contact &c, const QDateTime &now)
{
    // The start itself is not late yet: for a contact at 09:00, 09:00 gives 40 and 09:01 gives 45.
    // In another state the time plays no part.
    if (c.state == QStringLiteral("未开始") && now > c.begins)
        return Late;
    if (c.state == QStringLiteral("已完成"))
        return Done;
    if (c.state == QStringLiteral("已取消"))
        return Cancelled;
    return Planned;
}
