#pragma once
#include "contractkind.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <recordstore.h>

// The clauses of one contract as the clause grid holds them, without any
// widget: a clause is a row of 14 cells, one per grid column (the id in
// cell 0, the shown number in 3, the text in 4, the hidden columns of the
// clause record in 5 to 13; cells 1 and 2 are unused).
class ContractClauses
{
public:
    using Row = QStringList;
    static constexpr int Columns = 14;
    static constexpr int IdCell = 0;
    static constexpr int NumberCell = 3;
    static constexpr int TextCell = 4;
    static constexpr int DateCell = 9;
    // The grid's first clause row; rows 0 to 2 are hidden (row 0 serves
    // moves) and row 3 is the title row.
    static constexpr int FirstRow = 4;

    // The clause table's column that cell holds; empty for cells 1 and 2.
    static QString columnOf(int cell);
    // A row of empty cells.
    static Row emptyRow();

    // The clauses of contract id in their stored order, numbered 1, 2, ...
    // in cell 3; nothing (the error in *error) when they cannot be read.
    static std::optional<QList<Row>> load(const ContractKind &kind, int id, QString *error = nullptr);
    // Writes every row in one transaction: a row whose id cell is below 1
    // is inserted with a new id (written back into the cell), the others
    // are updated; a blank number cell takes the grid row index of its row
    // (FirstRow + its position). Every row names contract id and carries
    // the contract number. All or nothing: on failure rows keep the cells
    // they had.
    static StoreResult save(const ContractKind &kind, int id, const QString &contractNumber, QList<Row> &rows);
    // Deletes one stored clause at once.
    static StoreResult remove(const ContractKind &kind, int clauseId);
};
