#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What the indexes of a table hold, read from the database's own catalogue:
// a list picks the statement a file's indexes answer best. Only indexes of
// every row count; a partial one serves only conditions that imply its own.
class TableIndexes
{
public:
    // The collation of an index that starts with the column (empty when
    // none does).
    static QString leadingCollation(const QString &table, const QString &column);
    // Whether an index starts with the column and holds each of the others
    // (the table's INTEGER PRIMARY KEY is in every index).
    static bool leadsWithAndHolds(const QString &table, const QString &leading, const QStringList &held);
    // The column that is the table's row number (its one INTEGER PRIMARY
    // KEY); empty when it has none.
    static QString rowidAlias(const QString &table);

private:
    struct Column { QString name; QString collation; };
    static QList<QList<Column>> fullIndexes(const QString &table);
};
