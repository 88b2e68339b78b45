#pragma once
#include <QString>
#include <QStringList>

// Brings a database made by an earlier version of the program up to the
// current one. Each file carries, in SQLite's user_version, the stamp of the
// scripts and steps that made or last updated it. A file with another stamp
// is compared with a reference database freshly made by the current
// scripts: the tables, columns and triggers it lacks are created, and the
// catalogue rows of what was added since (modules and their counters,
// column rows, lookup lists, module relations, the administrator's rights)
// are copied in, all in one transaction. What the user changed or added is
// kept, and no demonstration row is added to a file in use.
class SchemaCatchUp
{
public:
    struct Result
    {
        QStringList tables;   // created
        QStringList columns;  // "table.column" added
        int catalogueRows = 0;
    };

    // The stamp in the file's header, read without opening a connection (a
    // file not yet checkpointed may say less than the connection would);
    // -1 when the file is no database.
    static int fileStamp(const QString &path);
    // The stamp of the open database; -1 when it cannot be read.
    static int openStamp();

    // Makes the reference database at path with the current scripts. Uses
    // the program's one connection: call it while no database is open; it
    // leaves the connection closed.
    static bool makeReference(const QString &path, QString *error);
    // Brings the open database up to the reference at referencePath and
    // stamps it. Only a file that holds the program's catalogue and users is
    // touched. On failure nothing is changed and error says why.
    static bool apply(const QString &referencePath, Result *result, QString *error);

    // Whether the open database holds the foundation tables.
    static bool isProgramDatabase();
    // Tables every database of the program has held since its first
    // version: a file without them is not the program's file.
    static const QStringList &foundationTables();
};
