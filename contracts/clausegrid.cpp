/*
 * Keeps a contract's clauses in a table whose hidden columns hold the rest of each clause's data,
 * so the grid itself is the working copy. setClauses() rebuilds the layout and appends the rows,
 * clauses() reads them back in the same column order, and takeSaved() puts the results of a save
 * into the rows still shown. Clause rows start at ContractClauses::FirstRow, and the methods that
 * move or remove a row check that bound.
 */
#include "clausegrid.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace {
constexpr int TitleRow = ContractClauses::FirstRow - 1;
} // namespace

ClauseGrid::ClauseGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("SG_Main"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setAlternatingRowColors(false);
    setUp();
}

// Cutting the row count to FirstRow drops the clause rows. The title cells must be set before
// item() is used on them below, since clear() has deleted the old items.
void ClauseGrid::setUp()
{
    clear();
    setColumnCount(ContractClauses::Columns);
    setRowCount(ContractClauses::FirstRow);
    for (int r = 0; r < TitleRow; ++r)
        setRowHidden(r, true);
    for (int c = 0; c < ContractClauses::Columns; ++c)
        setColumnHidden(c, c != ContractClauses::NumberCell && c != ContractClauses::TextCell);
    setCell(TitleRow, ContractClauses::NumberCell, QStringLiteral("No"));
    setCell(TitleRow, ContractClauses::TextCell, QStringLiteral("条款内容"));
    for (int c : {ContractClauses::NumberCell, ContractClauses::TextCell}) {
        item(TitleRow, c)->setTextAlignment(Qt::AlignCenter);
        item(TitleRow, c)->setBackground(palette().button());
    }
    fitColumns();
}

// A cell without an item, or one outside the table, reads as empty text.
QString ClauseGrid::cell(int row, int column) const
{
    const QTableWidgetItem *i = item(row, column);
    return i ? i->text() : QString();
}

// An existing item only gets new text and keeps its look; alignment and shading are given when the
// item is created. The table owns the new item.
void ClauseGrid::setCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *i = item(row, column)) {
        i->setText(text);
        return;
    }
    auto *i = new QTableWidgetItem(text);
    if (column == ContractClauses::NumberCell) {
        i->setTextAlignment(Qt::AlignCenter);
        if (row % 2 == 1)
            i->setBackground(palette().button());
    }
    setItem(row, column, i);
}

QList<ContractClauses::Row> ClauseGrid::clauses() const
{
    QList<ContractClauses::Row> rows;
    for (int r = ContractClauses::FirstRow; r < rowCount(); ++r) {
        ContractClauses::Row row;
        for (int c = 0; c < ContractClauses::Columns; ++c)
            row << cell(r, c);
        rows << row;
    }
    return rows;
}

void ClauseGrid::setClauses(const QList<ContractClauses::Row> &rows)
{
    setUp();
    for (const ContractClauses::Row &r : rows)
        appendClause(r);
}

void ClauseGrid::appendClause(const ContractClauses::Row &row)
{
    const int r = rowCount();
    insertRow(r);
    // A row with fewer cells than the grid has columns is filled up with empty text.
    for (int c = 0; c < ContractClauses::Columns; ++c)
        setCell(r, c, row.value(c));
    resizeRowToContents(r);
}

// Matches by position, so rows must be in the order clauses() gave and the grid must not have been
// rearranged since. Only id and number are written; the other cells stay as they are.
void ClauseGrid::takeSaved(const QList<ContractClauses::Row> &rows)
{
    for (int i = 0; i < rows.size() && ContractClauses::FirstRow + i < rowCount(); ++i) {
        setCell(ContractClauses::FirstRow + i, ContractClauses::IdCell, rows[i].value(ContractClauses::IdCell));
        setCell(ContractClauses::FirstRow + i, ContractClauses::NumberCell, rows[i].value(ContractClauses::NumberCell));
    }
}

// Moving row 5 up: row 5 is copied to row 0, row 5 takes the cells of row 4, and row 4 takes those
// of row 0. The result is 4, the clause's new row.
int ClauseGrid::moveClause(int row, int direction)
{
    const int other = direction == 0 ? row - 1 : row + 1;
    if (row < ContractClauses::FirstRow || row > lastRow() || other < ContractClauses::FirstRow || other > lastRow())
        return row;
    for (int c = 0; c < ContractClauses::Columns; ++c)
        setCell(0, c, cell(row, c));
    for (int c = 0; c < ContractClauses::Columns; ++c) {
        if (c == ContractClauses::NumberCell)
            continue;
        setCell(row, c, cell(other, c));
        setCell(other, c, cell(0, c));
    }
    // Heights belong to the rows and not to the cells, so they are swapped separately to follow
    // the text.
    const int h = rowHeight(row);
    setRowHeight(row, rowHeight(other));
    setRowHeight(other, h);
    return other;
}

void ClauseGrid::removeClause(int row)
{
    if (row >= ContractClauses::FirstRow && row <= lastRow())
        removeRow(row);
}

void ClauseGrid::growRows(int delta)
{
    for (int r = ContractClauses::FirstRow; r < rowCount(); ++r) {
        // With a delta of -5, a row of 36 pixels goes to 31 and is then left alone by further
        // shrinking.
        if (delta > 0 || rowHeight(r) > 35)
            setRowHeight(r, rowHeight(r) + delta);
    }
}

void ClauseGrid::fitColumns()
{
    setColumnWidth(ContractClauses::NumberCell, 28);
    // A viewport 300 pixels wide gives the text 260, which with the 28 of the number column leaves
    // 12 spare. The text never gets less than 100.
    setColumnWidth(ContractClauses::TextCell, qMax(100, viewport()->width() - 40));
}

void ClauseGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
}
