#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The rights rows of tllSysUserLicense: a group may use a module exactly
// when a row (group, module) exists. Row ids come from the counter of
// catalogue row -1005. The integer columns iNew..iExport and iReserve1 are
// written together with rights-string positions 11..15 and 9.
class RightsStore
{
public:
    static constexpr int IdCounter = -1005;

    // Replaces the group's row of the module by a fresh one (rights of a new
    // row, all categories). The row id, or -1 on failure (nothing changed).
    static int grant(int groupNo, int moduleNo);
    // Grants every catalogue row (headings and modules, shown or not) whose
    // tree code starts with ownerCode. Stops at the first failure; rows done
    // so far stay. The number of rows granted.
    static int grantBranch(int groupNo, const QString &ownerCode);
    // Removes the group's rows of every catalogue row whose code starts with
    // ownerCode, in one statement.
    static bool revokeBranch(int groupNo, const QString &ownerCode);
    // Writes the rights text and the integer columns (iNew, iEdit, iDelete,
    // iPrint, iExport, iReserve1 only) of the group's row of the module.
    static bool saveRights(int groupNo, int moduleNo, const QString &rights,
                           const QList<QPair<QString, int>> &columns);
    // Limits the group to one category node of the module (0 = all).
    static bool setAllowedCategory(int groupNo, int moduleNo, int categoryId);
    static bool clearAllowedCategory(int rowId);
    // The group's rights text of a module, or RightsString::NoRow when there
    // is no row, the text is blank or the database refused.
    static QString rightsOf(int groupNo, int moduleNo);
};
