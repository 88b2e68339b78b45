#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One month of the dispatch board without its window: the service staff
// with their bookings day by day, the orders still to be assigned, and
// the board's choice of whom to send.
//
// Staff rows: everyone with bookings in the month, the least booked
// first; then the users without bookings, by user group. An order of
// several staff ("A,B") is a booking of each of them.
class DispatchMonth
{
public:
    struct StaffRow
    {
        QString name;
        int bookings = 0;       // in the month
        QList<int> perDay;      // bookings on day 1 .. days (index day - 1)
    };
    struct Order
    {
        int id = 0;
        QDateTime booked;
        QString partner;
        QString subject;
        QDateTime accepted;
    };

    int year = 0;
    int month = 0;
    int days = 0;
    QList<StaffRow> rows;

    // The staff rows of the month; withDisabledUsers also lists users who
    // may not log in. Nothing, with the user's message in *error, when
    // the database cannot be read.
    static std::optional<DispatchMonth> load(int year, int month, bool withDisabledUsers, QString *error = nullptr);
    // The orders booked in the month that are still accepted and have no
    // service staff, by booking time.
    static std::optional<QList<Order>> unassigned(int year, int month, QString *error = nullptr);

    // The row the board proposes for an order booked on day: the first
    // row free that day, else the first with one booking that day, and so
    // on up to four; else the first row. -1 when there are no rows or the
    // day is not in the month.
    int chooseRow(int day) const;
    // Counts a booking made on the board (the grid is not read again).
    void addBooking(int row, int day);

    // The first moment of the month and of the month after it, as stored.
    static QString monthStart(int year, int month);
    static QString monthEnd(int year, int month);
};
