#pragma once
#include <QString>

class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Sorting, checking, describing and copying the rows of grids and list
// views. Grids are QTableWidgets whose horizontal header is the fixed row:
// row and column numbers are the widget's own. List views are QTreeWidgets;
// a list item's sub-item i is column i + 1.
class GridTools
{
public:
    // Sorts every row by one column (Numeric: blank and non-numeric cells
    // first upwards). Columns before FirstDataColumn, the row numbers, stay
    // where they are; the other cells move with their row.
    static void sortGrid(QTableWidget *Grid, int Column, int Ascending, int Numeric, int FirstDataColumn);
    // Flips Ascending, remembers Column and re-sorts the list by it.
    static void columnClick(int &SortColumn, bool &Ascending, QTreeWidget *ListView, int Column);
    // Order of two list items by column SortColumn, without ASCII case.
    static int compare(int SortColumn, bool Ascending, const QTreeWidgetItem *Item1, const QTreeWidgetItem *Item2);
    // "【column】：text" per column, separated by carriage returns.
    static void itemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item, QString &Text);
    static QString itemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item);
    static void checkAll(QTreeWidget *ListView, bool Skip);
    static void invertChecks(QTreeWidget *ListView, bool Skip);
    // Mode 0: the whole grid; Mode 1: row 4 from column 4 on into Target
    // row Row. Source's last row index, or -1 when nothing was copied.
    static int copyGrid(const QTableWidget *Source, QTableWidget *Target, int Row, int Mode);
};
