/*
 * Reads the user groups first and then the allowed users of each, with one query that is bound
 * again for every group.
 */
#include "usergrouptree.h"

#include <sqlquery.h>

QList<UserGroupTree::Group> UserGroupTree::read(bool *complete)
{
    QList<Group> groups;
    // Set to false up front, so that both early returns report an incomplete list; groups not
    // reached by then have no users.
    if (complete)
        *complete = false;
    SqlQuery g(QStringLiteral("SELECT iUserGroupNo, sUGroupName FROM tllSysUserGroup ORDER BY iNo"));
    if (!g.open())
        return groups;
    while (g.next())
        groups << Group{g.integer(QStringLiteral("iUserGroupNo")), g.str(QStringLiteral("sUGroupName")), {}};
    SqlQuery u(QStringLiteral("SELECT iUserID, sUserName FROM tllSysUser WHERE iUserGroupNo = :g AND iAllow = 1 "
                              "ORDER BY iNo"));
    for (Group &group : groups) {
        u.bind(QStringLiteral("g"), group.no);
        if (!u.open())
            return groups;
        while (u.next())
            group.users << User{u.integer(QStringLiteral("iUserID")), u.str(QStringLiteral("sUserName"))};
        // Closed before the next group's number is bound and the query is opened again.
        u.close();
    }
    if (complete)
        *complete = true;
    return groups;
}
