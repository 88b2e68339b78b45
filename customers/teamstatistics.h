#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <moneyamount.h>
#include <utility>

// The team's development figures of a period, one row per candidate
// salesman: customers entered, finished business contacts of customers,
// quote and sales-bill amounts and journal entries. Reads only; without
// widgets. Money is summed in exact cents.
class TeamStatistics
{
public:
    enum Period { Today, ThisWeek, ThisMonth, AnyDates };
    // The first and last day of the period that contains today (weeks begin
    // on Monday); AnyDates gives nothing (the user picks the dates).
    static std::pair<QDate, QDate> periodDates(Period period, const QDate &today);
    // The chart title's period text.
    static QString periodText(Period period, const QDate &from, const QDate &to);

    enum Column { Salesman, NewCustomers, Contacts, QuoteAmount, BillAmount, Journals, ColumnCount };
    static QStringList columnTitles();

    struct Row
    {
        int userId = 0;
        QString user;
        qint64 figures[ColumnCount] = {}; // the counts; Salesman and the amounts unused
        MoneyAmount::Cents quoteAmount{};
        MoneyAmount::Cents billAmount{};
        // The column's text as the list shows it: counts as they are,
        // amounts with two decimals.
        QString text(int column) const;
    };
    static bool isAmount(int column) { return column == QuoteAmount || column == BillAmount; }
    // Orders rows by a column: the salesman by name, the figures as numbers.
    static bool less(const Row &a, const Row &b, int column);

    struct Result
    {
        QList<Row> rows;
        // The message of the step that failed (the figures filled before it
        // stay), empty when all went well.
        QString error;
    };
    // The period runs from the first day to the end of the last one. A
    // record whose person column names several users (joined by ",")
    // counts for each of them.
    static Result build(const QDate &from, const QDate &to);
};
