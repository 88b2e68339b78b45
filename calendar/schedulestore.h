#pragma once
#include "scheduleentry.h"

#include <QStringList>
#include <functional>
#include <optional>

// Reads and writes schedule entries with their participants (tCancUsers).
// A save writes the entry and all its participant rows in one transaction;
// the id of a new entry is drawn from the calendar module's counter inside
// it, so a failed save leaves neither a row nor a used number behind.
class ScheduleStore
{
public:
    using IdSource = std::function<int()>;
    explicit ScheduleStore(IdSource nextId = {});

    static std::optional<ScheduleEntry> load(int id);
    // The participants' names, in stored order; nothing when unreadable.
    static std::optional<QStringList> participants(int id);
    // Splits a participant text at "," (blanks around names dropped, empty
    // and repeated names left out).
    static QStringList splitNames(const QString &text);

    // Inserts the entry (id 0) or updates it, then replaces its
    // participants. On success entry.id holds the id.
    bool save(ScheduleEntry &entry, const QStringList &participants);
    QString error() const { return m_error; }

    // Deletes the entry and all its participant rows, all or nothing.
    bool remove(int id);

private:
    IdSource m_nextId;
    QString m_error;
};
