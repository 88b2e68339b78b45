#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Sending service staff to an order from the dispatch board, and what the
// board shows of one person's day.
class ServiceAssignment
{
public:
    enum Outcome {
        Assigned,
        Taken,      // the order was assigned, completed or deleted meanwhile
        Failed,     // the database refused
    };
    // Gives the order to staff on day, keeping the time of day it was
    // booked for. Only an order that is still accepted and unassigned when
    // the row is written is taken, so of two users assigning it at once
    // one wins and the other is told.
    static Outcome assign(int orderId, const QString &staff, const QDate &day);

    struct Booking
    {
        int id = 0;
        QDateTime booked;
        QString subject;
        QString bookType;
        QString status;
        QString partner;
        QString contact;
        QString memo;
    };
    // The orders of day whose service staff include staff, latest first.
    static std::optional<QList<Booking>> dayBookings(const QString &staff, const QDate &day);

    // How far the booking's day is from today in calendar days: "今天",
    // "3天后", "2天前".
    static QString relativeDay(const QDate &booked, const QDate &today);
    // The four lines of a booking's card.
    static QStringList cardLines(const Booking &b, const QDate &today);
};
