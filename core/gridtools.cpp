/*
 * Reorders grids and lists by moving the item objects themselves, and copies grids by cloning
 * them, so data attached to a cell goes along with its text. The order comes from GridOrder:
 * sortGrid asks it for a permutation of the key texts, and columnClick sorts through compare().
 * The sort column and direction of a list are kept by the caller, and columnClick updates them
 * before it sorts.
 */
#include "gridtools.h"

#include "gridorder.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <dialogs.h>
#include <exception>

namespace {

QString cellText(const QTableWidget *grid, int row, int column)
{
    // A cell that was never filled has no item; it counts as empty text.
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Cells from `first` on of every row, taken out of the grid in row order.
QList<QList<QTableWidgetItem *>> takeRows(QTableWidget *grid, int first)
{
    QList<QList<QTableWidgetItem *>> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // takeItem gives up the grid's ownership, so the caller must put the items back. Empty
        // cells stay in the list as null, which keeps list positions in step with columns.
        QList<QTableWidgetItem *> cells;
        for (int c = first; c < grid->columnCount(); ++c)
            cells << grid->takeItem(r, c);
        rows << cells;
    }
    return rows;
}

void copyCell(const QTableWidget *source, int sr, int sc, QTableWidget *target, int tr, int tc)
{
    const QTableWidgetItem *item = source->item(sr, sc);
    // An item can belong to one table only, hence the clone. Passing null clears the target cell,
    // so no old content remains there.
    target->setItem(tr, tc, item ? item->clone() : nullptr);
}

} // namespace

void GridTools::sortGrid(QTableWidget *Grid, int Column, int Ascending, int Numeric, int FirstDataColumn)
{
    if (!Grid || Column < 0 || Column >= Grid->columnCount() || Grid->rowCount() < 2)
        return;
    try {
        QStringList keys;
        for (int r = 0; r < Grid->rowCount(); ++r)
            keys << cellText(Grid, r, Column);
        // order[r] is the old row that moves to row r. Numeric and ascending, the keys "10", "9"
        // and "" give 2, 1, 0; compared as text they give 2, 0, 1.
        const QList<int> order = GridOrder::permutation(keys, Ascending != 0, Numeric != 0);

        // Moving whole items keeps the data the windows hang on them (ids).
        const int first = qBound(0, FirstDataColumn, Grid->columnCount());
        const bool sorting = Grid->isSortingEnabled();
        // With the grid's own sorting on, setItem could move a row at once and the following cells
        // would land in the wrong one.
        Grid->setSortingEnabled(false);
        // Everything is taken out before anything is put back, because setItem deletes the item it
        // replaces.
        const QList<QList<QTableWidgetItem *>> rows = takeRows(Grid, first);
        for (int r = 0; r < order.size(); ++r) {
            const QList<QTableWidgetItem *> &cells = rows[order[r]];
            for (int i = 0; i < cells.size(); ++i)
                Grid->setItem(r, first + i, cells[i]);
        }
        Grid->setSortingEnabled(sorting);
    } catch (const std::exception &e) {
        Dialogs::error(QStringLiteral("系统在排序数据的时候遇到异常:") + QLatin1Char('\r')
                           + QString::fromLocal8Bit(e.what()) + QLatin1Char('\r')
                           + QStringLiteral("请重试，如果该问题依然存在请与程序供应商联系！"),
                       QStringLiteral("系统错误"));
    }
}

void GridTools::columnClick(int &SortColumn, bool &Ascending, QTreeWidget *ListView, int Column)
{
    // The direction flips on every click, even on a different column: after an ascending sort by
    // column 0, a click on column 2 sorts descending.
    Ascending = !Ascending;
    SortColumn = Column;
    if (!ListView)
        return;
    // The view sorts by hand, not by itself; turning its sorting off would
    // also stop the clicks on its heads that sort it.
    const bool clickable = ListView->header()->sectionsClickable();
    ListView->setSortingEnabled(false);
    ListView->header()->setSectionsClickable(clickable);
    QList<QTreeWidgetItem *> items;
    // Taking from the front keeps the present order, which the stable sort then preserves among
    // equal items. The list no longer owns the items until they are added again below.
    while (ListView->topLevelItemCount() > 0)
        items << ListView->takeTopLevelItem(0);
    const int column = SortColumn;
    const bool ascending = Ascending;
    std::stable_sort(items.begin(), items.end(), [=](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return compare(column, ascending, a, b) < 0;
    });
    ListView->addTopLevelItems(items);
    if (QTreeWidgetItem *header = ListView->headerItem()) {
        for (int c = 0; c < ListView->columnCount(); ++c)
            header->setIcon(c, QIcon());
    }
}

// A missing item compares as equal. Descending order negates the result, so ties stay 0 and keep
// their order both ways: "b" against "A" gives 1 ascending and -1 descending.
int GridTools::compare(int SortColumn, bool Ascending, const QTreeWidgetItem *Item1, const QTreeWidgetItem *Item2)
{
    if (!Item1 || !Item2)
        return 0;
    const int c = GridOrder::compareNoCase(Item1->text(SortColumn), Item2->text(SortColumn));
    return Ascending ? c : -c;
}

void GridTools::itemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item, QString &Text)
{
    // Cleared first so that a missing list or item gives an empty text and not the caller's old
    // one.
    Text.clear();
    if (!ListView || !Item)
        return;
    const QTreeWidgetItem *header = ListView->headerItem();
    QStringList parts;
    for (int c = 0; c < Item->columnCount(); ++c) {
        const QString title = header ? header->text(c) : QString();
        parts << QStringLiteral("【") + title + QStringLiteral("】：") + Item->text(c);
    }
    Text = parts.join(QLatin1Char('\r'));
}

QString GridTools::itemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item)
{
    QString text;
    itemText(ListView, Item, text);
    return text;
}

void GridTools::checkAll(QTreeWidget *ListView, bool Skip)
{
    if (Skip || !ListView)
        return;
    // Covers top-level items; children keep their state.
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        ListView->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void GridTools::invertChecks(QTreeWidget *ListView, bool Skip)
{
    if (Skip || !ListView)
        return;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView->topLevelItem(i);
        // A partially checked item becomes checked.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

int GridTools::copyGrid(const QTableWidget *Source, QTableWidget *Target, int Row, int Mode)
{
    if (!Source || !Target)
        return -1;
    const int rows = Source->rowCount();
    if (Mode == 0) {
        // With four rows or fewer Target keeps its own row count. Copying 3 rows into a Target of
        // 5 replaces rows 0 to 2, leaves 3 and 4 alone and returns 2.
        if (rows > 4)
            Target->setRowCount(rows);
        // Columns are added where needed but not removed, so a wider Target keeps its extra ones.
        Target->setColumnCount(qMax(Target->columnCount(), Source->columnCount()));
        for (int c = 0; c < Source->columnCount(); ++c) {
            const QTableWidgetItem *h = Source->horizontalHeaderItem(c);
            Target->setHorizontalHeaderItem(c, h ? h->clone() : nullptr);
        }
        for (int r = 0; r < qMin(rows, Target->rowCount()); ++r) {
            for (int c = 0; c < Source->columnCount(); ++c)
                copyCell(Source, r, c, Target, r, c);
        }
        // An empty Source gives -1 here as well.
        return rows - 1;
    }
    if (Mode == 1 && rows > 4) {
        // Target is not extended in this mode, so the row must exist already.
        if (Row < 0 || Row >= Target->rowCount())
            return -1;
        Target->setColumnCount(qMax(Target->columnCount(), Source->columnCount()));
        // Columns 0 to 3 of the target row keep what they hold.
        for (int c = 4; c < Source->columnCount(); ++c)
            copyCell(Source, 4, c, Target, Row, c);
        return rows - 1;
    }
    return -1;
}
