#pragma once
#include <QString>

// The rights checks every window asks before it acts: a position of a
// rights text, whether the current group's module tree holds a module, and
// the column catalogue's flag of a module's column.
class Rights
{
public:
    // Position 1-based; refuses with the right's message unless quiet.
    static bool check(const QString &rightsText, int position, bool quiet);
    // Whether the current group's module tree holds the module (groups
    // included); with warn 1 a refusal is shown when it does not.
    static bool inTree(int moduleNo, int warn);
    // Whether the column catalogue flags the module's column (iReserve1 1);
    // a failed read is told and counts as not flagged.
    static bool fieldFlagged(const QString &fieldName, int moduleNo);
};
