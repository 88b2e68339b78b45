#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One column of a module as the column catalogue (TllMyFiled_f) offers it
// to lists and searches.
struct ListColumn
{
    int iID = 0;
    int iNo = 0;
    QString sFieldName;
    QString sFieldNameAli;
    int iFieldType = 1;
    int iFieldSort = 0;
    int iwidth = 80;
    bool shown = true;       // iFieldshow 0
    int iFieldColor = 0;

    // Lookup values are offered in the search for this column.
    bool hasLookup() const { return iFieldType > 0 && iFieldSort > 0; }
    // Columns of lookup lists and category trees are topics.
    bool isTopic() const { return iFieldType == 2 || iFieldType == 3; }
    // Money and counts are right-aligned on light yellow in the DB grid.
    bool isNumeric() const;
    bool isDate() const;
};

// Reads the columns a module offers in lists, leaving out the cost and price
// columns the group may not see.
class ListColumnCatalogue
{
public:
    // The conditions that hide cost, margin and price columns for a module,
    // as " AND (sFieldName<>'x')" pieces (the names are fixed texts).
    static QString exclusion(int moduleNo, const QString &rightsText, int dataStructureVersion);
    // The module's columns in display order; false after a database error.
    static bool load(int moduleNo, const QString &rightsText, int dataStructureVersion,
                     QList<ListColumn> &columns);
    // Names of columns that are not valid identifiers or not columns of the
    // table; empty when every one is usable.
    static QStringList unusableColumns(const QString &table, const QStringList &names);
    // The columns of a table (empty when it does not exist).
    static QStringList tableColumns(const QString &table);
    // The values of a lookup list (TllMyBaseInfo.sName of a type), in the
    // order stored; false after a database error.
    static bool lookupValues(int typeId, QStringList &values);
    // Select list of the checked columns: upper-cased, always with IID.
    static QString columnList(const QStringList &checkedNames);
};
