#pragma once
#include <QString>

// The current user's group's rights text for a module in its module tree,
// or 21 zeros (not in the tree, no row, blank text, database error).
class GroupRights
{
public:
    static QString ofModule(int moduleNo);
    // The same for a module a parent window opens: one whose catalogue row is
    // hidden is never a tree node, so its rights are the group's row alone.
    static QString ofChildModule(int moduleNo);
};
