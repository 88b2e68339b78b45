#pragma once
#include <QList>
#include <QString>

// One allowed category of a group, as the batch page lists it.
struct AllowedCategoryRow
{
    int rightsRowId = 0; // tllSysUserLicense.iID
    int moduleNo = 0;
    QString moduleCaption;
    int categoryId = 0;
    QString categoryName; // DeletedText when the node is gone
    bool deleted = false;
};

// The category branch a group is limited to in a module (the rights row's
// iReserve2, 0 = all categories).
class AllowedCategories
{
public:
    static const QString DeletedText; // "授权的类别已被删除(请重新授权)"

    // The module's category tree type; -1 when the module has no catalogue
    // row, and *ok false on a database error.
    static int categoryType(int moduleNo, bool *ok = nullptr);
    // The node's name, or DeletedText when there is no such node.
    static QString categoryName(int categoryId, bool *exists = nullptr);
    // The allowed categories of the group, by tree code of the module.
    static QList<AllowedCategoryRow> ofGroup(int groupNo, bool *ok = nullptr);
    // The group's allowed category of a module (0 = all, also without row).
    static int ofModule(int groupNo, int moduleNo);
    // Modules the batch page never lists.
    static bool leftOutOfBatch(int moduleNo);
};
