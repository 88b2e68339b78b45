#pragma once
#include <QSqlQuery>
#include <QString>
#include <optional>

struct sqlite3;
class QSqlDriver;

// Statements of the program's connection kept prepared after their use, so
// that a window made anew runs what an earlier one prepared without
// preparing it again (preparing a statement of a text index costs about as
// much as a rare text's whole lookup). A statement is handed out to one
// query at a time: taken, it leaves the cache until it is given back
// finished. All are dropped when the schema changes (its version in the
// file's header, whichever connection changed it) and when the connection
// closes; inside a transaction none is taken or kept, as a rollback may
// take the schema back to one a later change numbers the same.
class StatementCache
{
public:
    // At most this many statements are kept; the one unused longest goes.
    static constexpr int Most = 64;

    // The kept statement of sql on driver's connection, or none.
    static std::optional<QSqlQuery> take(const QString &sql, bool forwardOnly, const QSqlDriver *driver);
    // Keeps a statement its query has finished with (dropped when one of
    // the same text is kept already, or the schema changed meanwhile).
    static void give(const QString &sql, QSqlQuery &&query);
    // Drops every kept statement: before the connection closes.
    static void clear();
    static int size();

    // The schema's version of db (PRAGMA schema_version), read by a
    // statement kept for it while db stays open.
    static std::optional<qint64> schemaVersion(sqlite3 *db);
};
