#pragma once
#include "scheduleentry.h"

#include <QDate>
#include <QList>
#include <QString>

// The reads of the calendar window: the entries of one user within a period,
// by kind. Every read keeps to the entries the user takes part in (a
// participant row under his name) and takes whole days: from the first
// day's midnight up to the end of the last day.
class ScheduleQuery
{
public:
    explicit ScheduleQuery(const QString &user) : m_user(user) {}

    // Single-day entries starting within the days, by start.
    bool singleDay(const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const;
    // The same for the day cards: running entries before ended ones.
    bool dayCards(const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const;
    // Multi-day arrangements that touch the days (start on or before the
    // last day, end on or after the first), by start.
    bool arrangements(const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const;

    QString error() const { return m_error; }

private:
    bool read(const QString &sql, const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const;
    QString m_user;
    mutable QString m_error;
};
