/*
 * Turns coded rows into tree nodes and looks up numbers in trees already filled. Both fill methods
 * remember the last node seen at each level and hang a row under the entry one level up, so
 * parents have to arrive before their children. Codes grows by one entry per row. The numbers that
 * build stores as node data are what countModules and hasData look for.
 */
#include "moduletreeview.h"

#include "codedrows.h"
#include "itemroles.h"
#include "mainwindowhost.h"
#include "moduletree.h"
#include "session.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <dialogs.h>
#include <algorithm>

QTreeWidget *ModuleTreeView::mainTree()
{
    MainWindowHost *main = session().MainHost;
    return main ? main->moduleTree() : nullptr;
}

int ModuleTreeView::countModules()
{
    QTreeWidget *tree = mainTree();
    if (!tree)
        return 0;
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // A node without data is left out along with zero and negative numbers, since an invalid
        // variant converts to 0.
        if ((*it)->data(0, ModuleTree::DataRole).toInt() > 0)
            ++n;
    }
    return n;
}

bool ModuleTreeView::hasData(QTreeWidget *TreeView, int Value, int)
{
    if (!TreeView)
        return false;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        const QVariant d = (*it)->data(0, ModuleTree::DataRole);
        // Without the isValid test, a node that was given no number would match a Value of 0.
        if (d.isValid() && d.toInt() == Value)
            return true;
    }
    return false;
}

void ModuleTreeView::build(QTreeWidget *TreeView, int, const QString &TableOrGroup, const QString &CodeField,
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
    QTreeWidgetItem *levels[ModuleTree::MaxLevels] = {};
    for (const ModuleTree::Row &r : *rows) {
        if (TableNames)
            TableNames->append(r.tableName);
        Codes.append(r.code);

        // Levels 0 and 1 go to the top; a level 2 row goes under levels[1], or to the top while
        // that slot is null.
        QTreeWidgetItem *parent = r.level > 1 ? levels[r.level - 1] : nullptr;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
        node->setText(0, r.caption);
        levels[r.level] = node;

        node->setData(0, ModuleTree::ImageRole, 31);
        node->setData(0, ModuleTree::SelectedImageRole, 32);
        if (moduleMode) {
            node->setData(0, ModuleTree::DataRole, r.module);
            if (UseModuleIcons == 1) {
                node->setData(0, ModuleTree::ImageRole, r.iconIndex);
                node->setData(0, ModuleTree::SelectedImageRole, r.iconIndex + 1);
            } else {
                node->setData(0, ModuleTree::ImageRole, r.module < 0 ? 14 : 125);
                node->setData(0, ModuleTree::SelectedImageRole, r.module < 0 ? 182 : 127);
                // Eight characters make four levels: such a row changes its level 3 parent's
                // normal picture but leaves the parent's selected one.
                if (r.code.size() == 8 && parent)
                    parent->setData(0, ModuleTree::ImageRole, 126);
            }
        } else if (TypeId > 0) {
            node->setData(0, ModuleTree::DataRole, r.infoId);
        }
    }
}

void ModuleTreeView::fillFromTable(QTreeWidget *Tree, int, const QString &TableName, const QString &CodeField,
                                   const QString &CaptionField, QStringList &Codes, int Mode)
{
    if (!Tree)
        return;
    const auto rows = CodedRows::read(TableName, CodeField, CaptionField, Mode);
    // A failed read returns before anything is cleared, so the old tree and its codes stay
    // together.
    if (!rows) {
        Dialogs::error(QStringLiteral("打开数据库出现错误！"));
        return;
    }
    // The tree starts empty, so the code list must too: a node's code is the
    // entry at the node's absolute index.
    Tree->clear();
    Codes.clear();
    QTreeWidgetItem *last[25] = {};
    QString lastCode[25];
    for (const CodedRows::Row &r : *rows) {
        Codes << r.code;
        const int level = std::min(int(r.code.size() / 2), 24);
        // A node goes under the last node of the level above it when that
        // node is its parent; codes without their parent go to the top.
        QTreeWidgetItem *parent
            = level >= 2 && last[level - 1] && r.code.startsWith(lastCode[level - 1]) ? last[level - 1] : nullptr;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
        node->setText(0, r.caption);
        if (Mode == CodedRows::WholeTable || Mode == CodedRows::GroupModules)
            node->setData(0, ItemRoles::Data, r.serNo);
        node->setData(0, ItemRoles::Image, r.icon);
        node->setData(0, ItemRoles::SelectedImage, r.selectedIcon);
        if (level >= 1) {
            last[level] = node;
            lastCode[level] = r.code;
        }
        // Deeper nodes belong to a branch that is now finished. After "010101" and then "0102", a
        // late "01010102" finds last[3] null and goes to the top; under the old "010101" node it
        // would sit out of row order and Codes would no longer match the node positions.
        for (int l = std::max(level, 1) + 1; l < 25; ++l)
            last[l] = nullptr;
    }
}
