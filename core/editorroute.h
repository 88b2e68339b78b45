#pragma once
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// How one module's record editor is opened: which editor, and what the
// openers hand it besides the common roles. The feature folder that owns the
// editor registers its row with the window registry (registerRoute), so that
// the core opens editors without knowing any of them. A row reads
//   EditorRoute::to(6012, "TFmEditserforcust", {6061, 6066}).requested().viaRecordOpener(6046)
struct EditorRoute
{
    // Work the record opener does on a new editor of the row before the
    // editor's roles are applied; parentModuleNo is the caller's.
    using OpenerHook = std::function<void(QWidget *editor, int parentModuleNo)>;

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
    OpenerHook RecordOpenerHook;

    bool accepts(int parentModuleNo) const { return Parents.contains(parentModuleNo); }

    static EditorRoute to(int moduleNo, const char *editor, QList<int> parents = {});
    EditorRoute requested() const { return with(&EditorRoute::Requested); }
    EditorRoute result() const { return with(&EditorRoute::Result); }
    EditorRoute ownSlots() const { return with(&EditorRoute::OwnParentSlots); }
    EditorRoute tableAndCaption() const { return with(&EditorRoute::TableAndCaption); }
    EditorRoute noSortType() const { return with(&EditorRoute::NoSortType); }
    // Also opened by the record opener, with a fixed category type (and table
    // and caption where the editor serves several modules).
    EditorRoute viaRecordOpener(int sortType = 0, const char *table = "", const QString &caption = {}) const;
    EditorRoute onRecordOpener(OpenerHook hook) const;

private:
    EditorRoute with(bool EditorRoute::*flag) const
    {
        EditorRoute x = *this;
        x.*flag = true;
        return x;
    }
};
