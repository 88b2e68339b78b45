#pragma once
#include <QString>
#include <QStringList>

class QTreeWidget;

// Fills tree views from coded rows (two code characters a level): module
// trees, category trees and other coded tables, and answers questions about
// the main window's module tree.
class ModuleTreeView
{
public:
    // Adds the rows of a coded table to TreeView (callers clear it first);
    // TypeId is a ModuleTree kind. Codes receives the code of every node in
    // node order; TableNames (when given) the module tables.
    static void build(QTreeWidget *TreeView, int Unused, const QString &TableOrGroup, const QString &CodeField,
                      const QString &CaptionField, QStringList &Codes, int TypeId, QStringList *TableNames,
                      const QString &SortPrefix, int UseModuleIcons);
    static bool hasData(QTreeWidget *TreeView, int Value, int Unused = 0);
    // Modules (not groups) in the main window's module tree.
    static int countModules();
    // The main window's hidden module tree "TV_Left"; nullptr without one.
    static QTreeWidget *mainTree();
    // Nodes of coded rows, each placed under the last node of the level above
    // (two code characters per level); Codes receives the codes in node order.
    static void fillFromTable(QTreeWidget *Tree, int Ignored, const QString &TableName, const QString &CodeField,
                              const QString &CaptionField, QStringList &Codes, int Mode);
};
