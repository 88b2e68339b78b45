#pragma once
#include <QList>
#include <QString>
#include <recordstore.h>

class RowSet;

// The standard contract clauses as the picker's clause mode uses them,
// without widgets: the cells a picked clause fills in a contract's clause
// grid, and the removal of saved clause lines once the pick is confirmed.
class ClauseLines
{
public:
    // The clause columns of the grid, from column 4 on: the text, number,
    // category name, state, person and date of the last update, title,
    // keywords, notes on use and category code.
    static QStringList gridFields();
    // Deletes the saved lines ids of lineTable (a contract's clause table)
    // in one transaction: all or none.
    static StoreResult remove(const QString &lineTable, const QList<qint64> &ids);
};
