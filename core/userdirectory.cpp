/*
 * Reads the users with iAllow=1, narrowed by istat on request, into plain entries; a failed query
 * gives nullopt, while a query without matches gives an empty list.
 */
#include "userdirectory.h"

#include <sqlquery.h>

std::optional<QList<UserDirectory::Entry>> UserDirectory::allowed(Presence presence)
{
    QString condition;
    if (presence == Presence::Online)
        condition = QStringLiteral(" AND istat=1");
    else if (presence == Presence::Offline)
        condition = QStringLiteral(" AND istat=0");
    // iUserID breaks ties, so users sharing an iNo keep a steady order.
    SqlQuery q(QStringLiteral("SELECT * FROM tllSysUser WHERE iAllow=1") + condition + QStringLiteral(" ORDER BY iNo, iUserID"));
    if (!q.open())
        return std::nullopt;
    QList<Entry> users;
    while (q.next()) {
        users.append({q.integer(QStringLiteral("iUserID")), q.str(QStringLiteral("sUserName")),
                      q.str(QStringLiteral("sUGroupName")), q.integer(QStringLiteral("istat")) == 1,
                      q.dateTime(QStringLiteral("dLastlogin"))});
    }
    return users;
}
