#pragma once
#include "contractclauses.h"

#include <QTableWidget>

// The contract's clause grid: 14 columns, rows 0 to 2 hidden (row 0 holds
// a clause while it moves), row 3 the title row, clause rows from row 4 on;
// only the number (column 3) and the text (column 4) are shown. The clause
// picker works on the same layout.
class ClauseGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit ClauseGrid(QWidget *parent = nullptr);

    // Back to the title row alone.
    void setUp();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The last clause row (3 when there is none).
    int lastRow() const { return rowCount() - 1; }
    int clauseCount() const { return rowCount() - ContractClauses::FirstRow; }
    QList<ContractClauses::Row> clauses() const;
    void setClauses(const QList<ContractClauses::Row> &rows);
    void appendClause(const ContractClauses::Row &row);
    // Writes back the cells a save changed (the ids of new clauses, the
    // numbers it gave).
    void takeSaved(const QList<ContractClauses::Row> &rows);
    // Swaps clause row with its neighbour (direction 0 up, 1 down) through
    // row 0; the number cells stay in place. The new row, or row when it
    // cannot move.
    int moveClause(int row, int direction);
    // Removes clause row; the rows below move up.
    void removeClause(int row);
    // Every clause row delta pixels higher (lower only for rows higher than
    // 35 pixels).
    void growRows(int delta);
    void fitColumns();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
