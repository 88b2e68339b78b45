#pragma once
#include <QList>
#include <QString>

// What an opener hands one module's record editor besides the common roles.
// The editors themselves belong to the subsystems above the core; they are
// registered under the module number or under the editor's form name.
struct EditorEntry
{
    int ModuleNo = 0;
    QString Editor;            // form name, also its registry name
    QList<int> Parents;        // parent modules that have a ParentId slot
    bool Requested = false;    // takes RequestedModuleNo
    bool NoSortType = false;   // takes no SortTypeNo
    bool Result = false;       // leaves SavedResult for its opener
    bool OwnParentSlots = false; // its parent slots start at its own values
    bool TableAndCaption = false; // takes the catalogue's table and caption
    // Record opener only: whether it opens the module at all, and the fixed
    // category type, table and caption it hands the editor.
    bool ViaRecordOpener = false;
    int FixedSortType = 0;
    QString FixedTable;
    QString FixedCaption;

    bool accepts(int parentModuleNo) const { return Parents.contains(parentModuleNo); }
};

class EditorTable
{
public:
    // Every routed module, one row each.
    static const QList<EditorEntry> &rows();
    // The editor the module dispatcher opens for a record of moduleNo.
    static const EditorEntry *dispatcherEditor(int moduleNo);
    // The editor the record opener opens (no catalogue involved).
    static const EditorEntry *recordEditor(int moduleNo);
    // The product-line views, which are read only.
    static bool isLineView(int moduleNo);
};
