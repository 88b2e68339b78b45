/*
 * Creates read-only edits and grid cells, and sets column widths. A grid position may hold no
 * item: reading it gives an empty text, and writing it creates one through newCell, which gives it
 * the read-only flags.
 */
#include "formbits.h"

#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

QLineEdit *FormBits::readOnlyEdit(const char *name, QWidget *parent)
{
    auto *e = named<QLineEdit>(name, parent);
    e->setReadOnly(true);
    return e;
}

QString FormBits::cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *it = grid->item(row, column);
    return it ? it->text() : QString();
}

void FormBits::setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    // An item already in place keeps its flags and formatting; only its text changes.
    if (QTableWidgetItem *it = grid->item(row, column))
        it->setText(text);
    else
        grid->setItem(row, column, newCell(text));
}

QTableWidgetItem *FormBits::newCell(const QString &text)
{
    auto *it = new QTableWidgetItem(text);
    it->setFlags(CellFlags);
    return it;
}

void FormBits::setWidth(QTableWidget *grid, int column, int width)
{
    if (column < 0 || column >= grid->columnCount())
        return;
    // Set in both directions, so a positive width also brings back a column hidden earlier.
    grid->setColumnHidden(column, width <= 0);
    if (width > 0)
        grid->setColumnWidth(column, width);
}

void FormBits::fillWidth(QTableWidget *grid, int column, int margin, int minimum)
{
    if (column < 0 || column >= grid->columnCount() || grid->isColumnHidden(column))
        return;
    int others = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (c != column && !grid->isColumnHidden(c))
            others += grid->columnWidth(c);
    }
    // With a viewport of 600, other columns of 380 and a margin of 4, the column gets 216. If the
    // others take 500, only 96 is left and a minimum of 120 wins.
    grid->setColumnWidth(column, std::max(minimum, grid->viewport()->width() - others - margin));
}
