/*
 * Moves single values between QVariant and a raw sqlite3_stmt: bind() chooses the SQLite call by
 * the variant's type, and column() chooses the Qt type by the column's storage class. Neither
 * steps or resets the statement; that is left to the caller.
 */
#include "sqlitevalue.h"

#include <QTime>
#include <sqlite3.h>

namespace {

// Null as Qt's driver sees it: no value, or a null text, time or bytes.
bool isNull(const QVariant &v)
{
    // In Qt 6 a variant holding a null QString is not null itself, so the value inside is asked as
    // well.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QTime: return v.toTime().isNull();
    default: return false;
    }
}

int bindText(sqlite3_stmt *st, int at, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy; utf8 is gone once this returns.
    return sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

QVariant SqliteValue::column(sqlite3_stmt *st, int c)
{
    return column(st, c, sqlite3_column_type(st, c));
}

QVariant SqliteValue::column(sqlite3_stmt *st, int c, int type)
{
    switch (type) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }
}

int SqliteValue::bind(sqlite3_stmt *st, int at, const QVariant &value)
{
    if (isNull(value))
        return sqlite3_bind_null(st, at);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(st, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // A bool is stored as 0 or 1.
        return sqlite3_bind_int64(st, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st, at, value.toDouble());
    case QMetaType::QTime:
        // Milliseconds are always written, so 09:05 becomes "09:05:00.000".
        return bindText(st, at, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    // Types without a case above go in as their toString() text.
    default:
        return bindText(st, at, value.toString());
    }
}
