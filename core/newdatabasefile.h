#pragma once
#include <QString>
#include <QStringList>

// The database of a first start. It is made whole in memory (tables, seed
// and demonstration data), written beside its place under a working name,
// synced, and only then renamed into place: a start killed at any moment
// leaves no database file or a whole one, never a half-made file that a
// later start could not tell from a user's damaged database. A file left
// under the working name is that start's unfinished work; the next start
// that makes the database throws it away.
class NewDatabaseFile
{
public:
    // Makes the database file at path, where none is; the connection is
    // closed afterwards. False (why) when it could not be made, nothing
    // left at path.
    static bool make(const QString &path, QString *why);
    // The working files that starts killed while making path left.
    static QStringList unfinished(const QString &path);
};
