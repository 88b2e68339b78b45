#include "groupmoduletree.h"

#include <dbconnection.h>
#include <tadoqueryex.h>

GroupModuleTree &GroupModuleTree::instance()
{
    static GroupModuleTree tree;
    return tree;
}

QString GroupModuleTree::sql()
{
    return QStringLiteral(
        "SELECT a.iSerNo,b.sOwnerSortNo,b.sTableNameAli,b.sTableName,b.iMgIndex "
        "FROM tllSysUserLicense AS a,TllMyTable_f AS b "
        "WHERE (a.iUserGroupNo=:UserGroupNo) AND (a.iSerNo=b.iSerNo) "
        "AND (b.ishow=1) AND (b.iUnExtrs<>1) "
        "AND (b.iSerNo<>-1100) AND (b.iSerNo<>-1002) AND (b.iSerNo<>-1003) "
        "ORDER BY b.sOwnerSortNo");
}

bool GroupModuleTree::ensure(int groupNo)
{
    if (m_loaded && m_groupNo == groupNo && m_database == DbConnection::path())
        return true;
    return reload(groupNo);
}

bool GroupModuleTree::reload(int groupNo)
{
    clear();
    m_groupNo = groupNo;
    m_database = DbConnection::path();
    TADOQueryEx q(sql());
    q.bind(QStringLiteral("UserGroupNo"), groupNo);
    if (!q.open())
        return false; // an unreadable tree stays empty and is read again next time
    while (q.next())
        m_modules << q.integer(QStringLiteral("iSerNo"));
    m_loaded = true;
    return true;
}

void GroupModuleTree::clear()
{
    m_modules.clear();
    m_groupNo = 0;
    m_database.clear();
    m_loaded = false;
}
