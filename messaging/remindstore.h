#pragma once
#include "reminderrules.h"

#include <QList>
#include <QString>
#include <optional>

// The table Remind: each user's timed reminders. Every value is bound;
// a failed statement is logged by the data layer and reported to the
// caller, who shows the message.
class RemindStore
{
public:
    struct Row
    {
        int RemindID = 0;
        qint64 RemindDate = 0;
        int RemindTime = 0;
        int RecycRemindType = 0;
        int RecycRemind = 0;
        int RemindEvent = 10;
        QString RemindFile;
        QString RemindContent;
    };

    // Creates the table where it is missing (databases made before it).
    static bool ensureTable();

    // The user's reminders, newest start first; those whose content
    // contains Search when it is not empty. nullopt on a database error.
    static std::optional<QList<Row>> list(int userId, const QString &search = QString());
    static std::optional<Row> load(int remindId);
    // The reminders the clock watches: one-time ones not yet past (Now
    // minus a minute) and every repeating one.
    static std::optional<QList<ActiveReminder>> active(int userId, qint64 nowMinutes);
    // Inserts (RemindID 0: a new id from the notes' counter, in one
    // transaction with the row) or updates; the id, or 0 on failure.
    static int save(int userId, const Row &row);
    static bool remove(int remindId);
    static bool clear(int userId);
};
