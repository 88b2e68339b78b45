#pragma once
#include <QList>
#include <QString>

// Saves a module's column layout in the column catalogue (TllMyFiled_f), so
// that it holds for every user of the database: the order, which columns are
// shown and their widths.
class ColumnLayoutStore
{
public:
    struct Entry
    {
        int id = 0;          // the catalogue row (iID)
        bool shown = true;   // ticked in the column list
        int width = 0;       // pixels
    };
    enum Kind { Order = 0, Visibility = 1, Width = 2 };
    enum Result { Saved, Failed, NothingShown };

    // Writes one kind of setting for the entries in list order: the order is
    // the position (0, 1, 2 ...), visibility 0 for shown and 1 for hidden,
    // widths only of shown columns. Each kind is written whole or not at all;
    // a layout that would hide every column is refused without writing.
    static Result save(const QList<Entry> &entries, Kind kind);
};
