// Window tabs and trees of modules and categories.
#include "moduleservices.h"

#include "mainwindowhost.h"
#include "moduletree.h"
#include "session.h"
#include "windowtabhost.h"
#include "windowtabstrip.h"

#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <dialogs.h>

namespace {
// Gives null when there is no main window or it does not offer tab hosting, so callers must check.
WindowTabHost *tabHost()
{
    return dynamic_cast<WindowTabHost *>(session().MainHost);
}

// Programmatic selection: the strips follow the bookkeeping without
// re-activating windows through their change handlers.
void selectQuietly(QTabBar *bar, int index)
{
    // The range check lets callers pass count() - 1 for an empty strip: the resulting -1 is
    // ignored.
    if (!bar || index < 0 || index >= bar->count())
        return;
    const QSignalBlocker block(bar);
    bar->setCurrentIndex(index);
}
} // namespace

// Keeps the tab strip, the host's buttons, the second strip and the list of open windows in step
// by index. Action 1 adds a tab and 0 removes one; the result is 0 in every case. A disabled strip
// turns the call into a no-op.
int ModuleServices::ManageWindowTab(WindowTabStrip *TabControl, const QString &Caption, QWidget *Window, int Action)
{
    if (!TabControl || !TabControl->isEnabled())
        return 0;
    WindowTabHost *host = tabHost();
    QTabBar *top2 = host ? host->secondTabStrip() : nullptr;
    QStringList &list = session().OpenWindowList;

    if (Action == 1) {
        int i;
        {
            // Adding the first tab to an empty strip already changes the current index, so the
            // signals are blocked before the tab is added, not just before it is selected.
            const QSignalBlocker block(TabControl);
            i = TabControl->addWindowTab(Caption, Window);
            TabControl->setCurrentIndex(i);
        }
        if (host)
            host->AddWindowTabButton(Caption);
        if (top2) {
            const QSignalBlocker block(top2);
            top2->addTab(Caption);
        }
        selectQuietly(top2, i);
    } else if (Action == 0) {
        // The closing window's own tab, not whichever tab happens to be current.
        const int i = Window ? TabControl->indexOfWindow(Window) : TabControl->currentIndex();
        // Nothing has been changed yet, so a window without a tab leaves all the strips as they
        // were.
        if (i < 0)
            return 0;
        // The index was found before any removal, and each place drops that same index. Closing
        // tab 1 of 3 removes entry 1 everywhere, then selects the last remaining tab, now at index
        // 1.
        if (host)
            host->RemoveWindowTabButton(i);
        if (i < list.size())
            list.removeAt(i);
        {
            const QSignalBlocker block(TabControl);
            TabControl->removeWindowTab(i);
        }
        selectQuietly(TabControl, TabControl->count() - 1);
        if (top2 && i < top2->count()) {
            const QSignalBlocker block(top2);
            top2->removeTab(i);
        }
        selectQuietly(top2, top2 ? top2->count() - 1 : -1);
    }
    return 0;
}

// Adds one node per row and appends to Codes and TableNames in the same order. None of them is
// cleared here, so positions match the rows only if the caller passes empty lists.
void ModuleServices::BuildTree(QTreeWidget *TreeView, int, const QString &TableOrGroup, const QString &CodeField,
                    const QString &CaptionField, QStringList &Codes, int TypeId, QStringList *TableNames,
                    const QString &SortPrefix, int UseModuleIcons)
{
    if (!TreeView)
        return;
    const auto rows = ModuleTree::read(TableOrGroup, CodeField, CaptionField, TypeId, SortPrefix);
    if (!rows) {
        Dialogs::error(QStringLiteral("打开数据库出现错误940720！"));
        return;
    }
    const bool moduleMode = ModuleTree::isModuleMode(TypeId);
    // levels[n] holds the latest node at level n. This works because the rows arrive in code
    // order, parents before children, and because ModuleTree::read() keeps the level below
    // MaxLevels.
    QTreeWidgetItem *levels[ModuleTree::MaxLevels] = {};
    for (const ModuleTree::Row &r : *rows) {
        if (TableNames)
            TableNames->append(r.tableName);
        Codes.append(r.code);

        // A level 3 row hangs under the latest level 2 node. If no node of the level above has
        // appeared yet, the row becomes a top-level node instead of being lost.
        QTreeWidgetItem *parent = r.level > 1 ? levels[r.level - 1] : nullptr;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
        node->setText(0, r.caption);
        levels[r.level] = node;

        // Default images for trees that are not module trees; module mode overwrites both below.
        node->setData(0, ModuleTree::ImageRole, 31);
        node->setData(0, ModuleTree::SelectedImageRole, 32);
        if (moduleMode) {
            node->setData(0, ModuleTree::DataRole, r.module);
            if (UseModuleIcons == 1) {
                // The selected image is the one after the normal image: 40 is paired with 41.
                node->setData(0, ModuleTree::ImageRole, r.iconIndex);
                node->setData(0, ModuleTree::SelectedImageRole, r.iconIndex + 1);
            } else {
                node->setData(0, ModuleTree::ImageRole, r.module < 0 ? 14 : 125);
                node->setData(0, ModuleTree::SelectedImageRole, r.module < 0 ? 182 : 127);
                // The parent's row was handled earlier, so this replaces the image it received
                // then.
                if (r.code.size() == 8 && parent)
                    parent->setData(0, ModuleTree::ImageRole, 126);
            }
        } else if (TypeId > 0) {
            // Nodes of the remaining kinds get no DataRole value, a case TreeHasData() has to tell
            // apart from 0.
            node->setData(0, ModuleTree::DataRole, r.infoId);
        }
    }
}

bool ModuleServices::TreeHasData(QTreeWidget *TreeView, int Value, int)
{
    if (!TreeView)
        return false;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        const QVariant d = (*it)->data(0, ModuleTree::DataRole);
        // A node without data would convert to 0, so without the validity test a search for 0
        // would match it.
        if (d.isValid() && d.toInt() == Value)
            return true;
    }
    return false;
}

int ModuleServices::CountTreeModules()
{
    QTreeWidget *tree = MainModuleTree();
    if (!tree)
        return 0;
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Nodes with a negative number or no data are left out, the latter because they convert to
        // 0. The iterator visits every depth, and a module shown at two nodes counts twice.
        if ((*it)->data(0, ModuleTree::DataRole).toInt() > 0)
            ++n;
    }
    return n;
}

QTreeWidget *ModuleServices::MainModuleTree()
{
    MainWindowHost *main = session().MainHost;
    return main ? main->moduleTree() : nullptr;
}
