#pragma once
#include <QString>

// The category subtree a user group may use in a module, read from the
// group's rights row (iReserve2 = IDinfo of the granted node) and expressed
// as a code prefix: empty for all categories, NoCategory for none.
class CategoryRestriction
{
public:
    enum class Grant { NoRightsRow, AllCategories, Granted, Deleted };

    // Begins no real code, so every LIKE on it matches nothing.
    static const QString NoCategory;
    static const QString NoCategoryCaption; // "没有任何授权"

    Grant grant = Grant::NoRightsRow;
    QString prefix = NoCategory;
    QString categoryName;  // name of the granted node (Granted only)
    int grantedId = 0;

    // False on a database error (the caller reports it).
    bool read(int groupNo, int moduleNo);
};
