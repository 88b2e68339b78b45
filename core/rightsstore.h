#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// A granted module of a group with the catalogue row it belongs to.
struct GrantedModule
{
    int rowId = 0;
    int moduleNo = 0;
    QString code;     // tree code, "00" when blank
    QString caption;  // plain caption
    QString rights;   // as loaded for editing (16 characters padded to 17)
    int categoryId = 0;
};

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
    // tree code starts with ownerCode and that the group does not have yet;
    // modules the group already has keep their rights. All or nothing: the
    // number of rows granted, or -1 when the database refused (nothing
    // changed).
    static int grantBranch(int groupNo, const QString &ownerCode);
    // Removes the group's rows of every catalogue row whose code starts with
    // ownerCode, all or nothing.
    static bool revokeBranch(int groupNo, const QString &ownerCode);
    // Writes the rights text and the integer columns (iNew, iEdit, iDelete,
    // iPrint, iExport, iReserve1 only) of the group's row of the module.
    static bool saveRights(int groupNo, int moduleNo, const QString &rights,
                           const QList<QPair<QString, int>> &columns);
    enum SaveResult { Saved, RightsFailed, CategoryFailed };
    // Saves what the rights grid shows for one module in one transaction:
    // the rights (when writeRights) and the allowed category. On failure
    // nothing is changed.
    static SaveResult saveModule(int groupNo, int moduleNo, bool writeRights, const QString &rights,
                                 const QList<QPair<QString, int>> &columns, int categoryId);
    // Limits the group to one category node of the module (0 = all).
    static bool setAllowedCategory(int groupNo, int moduleNo, int categoryId);
    static bool clearAllowedCategory(int rowId);
    // The group's rows of shown catalogue rows, by tree code.
    static QList<GrantedModule> grantedModules(int groupNo, bool *ok = nullptr);
    // The integer columns of the group's row of the module (empty: no row).
    static QHash<QString, int> rightsColumns(int groupNo, int moduleNo, bool *ok = nullptr);
    // The group's rights text of a module, or RightsString::NoRow when there
    // is no row, the text is blank or the database refused.
    static QString rightsOf(int groupNo, int moduleNo);
};
