/*
 * Caches the module numbers in one group's module tree, keyed by group number and database path.
 * ensure() reads again when either key differs or the last read failed, and currentGroupMayUse()
 * calls it before each lookup in the shared instance.
 */
#include "groupmoduletree.h"

#include "modulecatalogue.h"
#include "moduletree.h"
#include "session.h"

#include <dbconnection.h>
#include <sqlquery.h>

GroupModuleTree &GroupModuleTree::instance()
{
    static GroupModuleTree tree;
    return tree;
}

bool GroupModuleTree::ensure(int groupNo)
{
    if (m_loaded && m_groupNo == groupNo && m_database == DbConnection::path())
        return true;
    return reload(groupNo);
}

bool GroupModuleTree::reload(int groupNo)
{
    // Cleared before reading, so a failed read cannot leave another group's modules in place.
    clear();
    m_groupNo = groupNo;
    m_database = DbConnection::path();
    // The same rows as the main window's module tree.
    const ModuleTree::Statement st = ModuleTree::statement(QString::number(groupNo), QStringLiteral("b.sOwnerSortNo"),
                                                           QStringLiteral("b.sTableNameAli"),
                                                           ModuleTree::GroupModules, QString());
    SqlQuery q(st.sql);
    st.bindTo(q);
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

bool GroupModuleTree::currentGroupMayUse(int moduleNo)
{
    GroupModuleTree &tree = instance();
    tree.ensure(session().CurrentUserGroupNo);
    // A module the catalogue does not list is allowed; a listed one must be in the tree, so it is
    // refused after a failed read.
    return tree.contains(moduleNo) || !ModuleCatalogue::listed(moduleNo);
}
