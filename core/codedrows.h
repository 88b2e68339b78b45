#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// Rows of a table whose code column places them in a tree (two code
// characters per level), in code order, for the tree fillers.
class CodedRows
{
public:
    // What a tree is made of.
    enum Source {
        GroupModules = -2,  // the modules granted to group `table` (a group number)
        WholeTable = -1,    // every row of `table`
        AllRows = 0,        // code, caption and icons of every row of `table`
    };
    struct Row
    {
        QString code;
        QString caption;
        int serNo = 0; // iSerNo (GroupModules and WholeTable)
        QVariant icon;
        QVariant selectedIcon;
    };
    // mode is a Source, or above 0 the lookup list (iTypeID) whose rows are
    // read. Columns may carry a table alias ("b.sOwnerSortNo"). Nothing when
    // a name is not plain or the table cannot be read.
    static std::optional<QList<Row>> read(const QString &table, const QString &codeField,
                                          const QString &captionField, int mode);
};
