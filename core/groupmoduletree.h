#pragma once
#include <QList>
#include <QString>

// The modules of one user group's module tree: its rights rows joined to the
// catalogue rows shown in trees (ishow 1, iUnExtrs not 1, without the counter
// rows -1100, -1002, -1003), in tree order. The main window's hidden tree is
// built from the same rows; the core answers "may this user use module N"
// from this snapshot, which is taken once per group and database, like the
// tree at login, and retaken by reload().
class GroupModuleTree
{
public:
    static GroupModuleTree &instance();

    // Makes sure the snapshot belongs to this group on the open database.
    bool ensure(int groupNo);
    // Takes a fresh snapshot (after login or after the group's rights changed).
    bool reload(int groupNo);
    void clear();

    bool contains(int moduleNo) const { return m_modules.contains(moduleNo); }
    // Whether the logged-in group may use a module that windows open
    // directly, not through the dispatcher: its tree holds it, or the
    // catalogue has no row whose rights could be granted.
    static bool currentGroupMayUse(int moduleNo);
    const QList<int> &modules() const { return m_modules; }
    int groupNo() const { return m_groupNo; }

private:
    GroupModuleTree() = default;
    QList<int> m_modules;
    int m_groupNo = 0;
    QString m_database;
    bool m_loaded = false;
};
