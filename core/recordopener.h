#pragma once
#include <QString>

// Opens the editor of one record of a module without the catalogue: the
// editor's table and category type are fixed per module and the rights
// text comes from the caller. Modules without such an editor open their
// record as their own list does, and records of a module the user's group
// may not use are refused.
class RecordOpener
{
public:
    // Who decides whether the group may open the module: its module tree,
    // or the caller (a personal view opens what its tabs show, the
    // contacts of its partners among them, with its own rights text).
    enum class GroupCheck { Tree, ByCaller };
    static void open(int parentId, int moduleNo, int requestedModuleNo, int recordId,
                     const QString &presetCategory, const QString &rights, int parentModuleNo,
                     GroupCheck check = GroupCheck::Tree);
    // Whether the group's tree holds the module (or the view asked for), or
    // the module is none that a tree shows.
    static bool groupMayOpen(int moduleNo, int requestedModuleNo);
};
