#pragma once
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

// The program's one database connection (Qt's default connection), an
// SQLite file opened with an exclusive lock so that a second program on the
// same file is refused at start. The lock is a POSIX file lock: opening and
// closing the file through any other handle in this process drops it, so
// copy or read the file only while the connection is closed.
class DbConnection
{
public:
    // Opens the file. With exclusive, the file lock is taken at once and kept
    // until close(). On failure the connection is closed again and error
    // tells why. A file that is not a database is never written to.
    static bool open(const QString &path, bool exclusive, QString *error = nullptr);
    static void close();
    // Work done before every close from now on: dropping what holds
    // statements prepared past Qt's driver (KeptStatement), which must not
    // outlive the connection.
    static void beforeClose(std::function<void()> work);
    static bool isOpen();
    static QString path();
    // SQLite's own handle of the open connection, or null: for the few
    // places that run statements past Qt's driver (BulkStatement).
    static sqlite3 *handle();

    // Registers a one-argument SQL text function on the open connection
    // (used by the seed scripts).
    using TextFunction = std::function<QString(const QString &)>;
    static bool registerTextFunction(const QString &name, TextFunction fn);
    // The same for a function of several text arguments: a statement can
    // rewrite many rows by a rule of the program at once. A NULL argument
    // gives NULL.
    using TextListFunction = std::function<QString(const QStringList &)>;
    static bool registerTextFunction(const QString &name, int argumentCount, TextListFunction fn);

    // Changes whenever any row of the database changed since the last call,
    // through this connection or another; empty when the driver cannot say.
    // Reading never changes it. Lists use it to know that what they
    // remember of the previous page still holds.
    static QString changeStamp();
    // Changes whenever the schema may have changed: the connection opened
    // again (a restored file), or a table, index or trigger made, altered
    // or dropped through any connection. Empty when it cannot be told, and
    // inside a transaction, whose schema a rollback may take back to one
    // that later changes give the same number again. What is worked out
    // from the schema alone is kept while it stays the same.
    static QString schemaStamp();

    // While refused, every statement that would change the database fails
    // (reading goes on). A write that must not run outside its transaction
    // is refused so when the transaction cannot begin. False (logged) when
    // the connection cannot be told.
    static bool refuseWrites(bool refuse);

    // Portable SQL: the text of one parameter placeholder compared without
    // regard to letter case ("col LIKE :p" is case-insensitive in SQLite
    // for ASCII; elsewhere the dialect adds what it needs).
    static QString caseInsensitiveLike(const QString &column, const QString &placeholder);
    // column = placeholder, without regard to letter case (an index of the
    // column made without regard to case serves it).
    static QString caseInsensitiveEquals(const QString &column, const QString &placeholder);

    // A bigger page cache while a bulk write runs (a large transaction
    // whose indexes no longer fit the cache spills pages to the log over
    // and over); the previous size comes back when it ends.
    class BulkWriteCache
    {
    public:
        explicit BulkWriteCache(int megabytes = 64);
        ~BulkWriteCache();
        BulkWriteCache(const BulkWriteCache &) = delete;
        BulkWriteCache &operator=(const BulkWriteCache &) = delete;

    private:
        QString m_previous;
    };
};
