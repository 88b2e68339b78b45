#pragma once
#include <QVariant>

struct sqlite3_stmt;

// Values handed to SQLite and read from it straight, as Qt's driver binds
// them and as the data layer reads them: for statements the program steps
// itself rather than through the driver (BulkStatement, SqlQuery's direct
// reads).
class SqliteValue
{
public:
    // Binds value at place at (counted from 1) of st; SQLite's result code.
    // Dates are bound as given: the caller puts them in their stored form.
    static int bind(sqlite3_stmt *st, int at, const QVariant &value);
    // Column c of st's row: a whole number as qint64, a real as double, a
    // text as QString, bytes as QByteArray, none as an invalid QVariant.
    static QVariant column(sqlite3_stmt *st, int c);
    // The same given the column's type (sqlite3_column_type), read already.
    static QVariant column(sqlite3_stmt *st, int c, int type);
};
