#pragma once
#include <QList>
#include <QString>

// The columns in which records name a login user (sUserName): owners,
// salesmen, writers, receivers. A renamed user keeps his records: every
// column that names him is rewritten with the new name.
class UserNameReferences
{
public:
    struct Column
    {
        QString table;
        QString column;
        bool list = false; // holds several names separated by commas
    };

    // The columns of the tables this database has: the module tables named
    // by the catalogue and the system's own tables of notes and files.
    static QList<Column> columns();
    // Rewrites oldName as newName in every column of columns(); runs in the
    // caller's transaction (a savepoint of its own). False on a database
    // error, and nothing was changed.
    static bool rename(const QString &oldName, const QString &newName);
};
