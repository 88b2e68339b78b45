#pragma once
#include <QList>
#include <QHash>
#include <QPair>
#include <QString>

// One offered right of the rights grid: its label, the integer column that
// mirrors it (empty for a right kept only in the rights text), whether it
// is granted and its position in the rights text.
struct RightsGridRow
{
    QString label;
    QString column;
    bool checked = false;
    int position = 0;
};

// What the rights grid offers for a module and how a grid is saved.
class RightsGrid
{
public:
    enum Kind {
        Nothing,         // no rights panel at all
        CategoryOnly,    // only the allowed category
        RowsOnly,        // rights, no category
        RowsAndCategory, // rights and category
    };
    static Kind kind(int moduleNo);
    static bool hasRows(int moduleNo);
    static bool hasCategory(int moduleNo);

    // The rows of a module, checked from a rights row: rights is the stored
    // text as loaded for editing (16 characters padded to 17), columns the
    // row's integer columns by name.
    static QList<RightsGridRow> rows(int moduleNo, const QString &rights, const QHash<QString, int> &columns);
    // The rights text after the checks (only characters inside its length
    // change) and the column assignments, in row order.
    static QString apply(const QString &rights, const QList<RightsGridRow> &rows,
                         QList<QPair<QString, int>> *columns);
    // The label of a right for a module, empty when the module does not
    // offer it.
    static QString label(int moduleNo, int position);
};
