#pragma once
#include <QString>

// The current user's group's rights text for a module in its module tree,
// or 21 zeros (not in the tree, no row, blank text, database error).
class GroupRights
{
public:
    static QString ofModule(int moduleNo);
};
