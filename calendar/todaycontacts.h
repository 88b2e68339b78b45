#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The business contacts a user performs on one day, newest start first:
// what the personal assistant greets him with and the work desk lists.
// No widgets.
class TodayContacts
{
public:
    struct Contact
    {
        int id = 0;
        QString state;       // sHabitus
        QDateTime begins;
        QString subject, way, company, person;
        QString memo;
    };
    // Nothing on a database error (logged).
    static std::optional<QList<Contact>> of(const QString &performer, const QDate &day);

    // The list's picture of a contact at now: 45 for one that should have
    // started ("未开始" and past its start), 24 done, 25 cancelled, else 40.
    static int imageOf(const Contact &c, const QDateTime &now);
};
