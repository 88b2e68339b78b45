#pragma once
#include <QString>

// The users a record is shared with.
class SharedRecordUsers
{
public:
    // The users of a shared record in a two-column table (sID, sUser):
    // Users := the names joined by ",". Save adds one row per name (split at
    // "," and blanks) in one transaction; false, after the database error
    // message, when it failed (nothing is then added).
    static bool load(const QString &RecordId, const QString &TableName, QString &Users);
    static bool save(const QString &RecordId, const QString &Users, const QString &TableName);
};
