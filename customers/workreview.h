#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <rowset.h>

// The work review of the telephone-sales workbench without widgets: the
// business contacts a salesman recorded in a period, the customers of his
// that were contacted in it, which of his customers were called today, and
// his journal of a day with its skeleton.
class WorkReview
{
public:
    enum Period { Day, Week, Month };
    struct Range
    {
        QDate from;
        QDate to;
    };
    // Today; Monday to Sunday of today's week; the first to the last of
    // today's month.
    static Range range(Period period, const QDate &today);

    // The user's business contacts begun from `from` to `to` (whole days),
    // newest first.
    static std::optional<RowSet> contactRecords(const QString &user, const Range &range);
    // The user's customers with a business contact (by anyone) in the
    // range, each once, by their next call date, newest first.
    static std::optional<RowSet> contactedCustomers(const QString &user, const Range &range);
    static QString contactedColumns();
    // The user's customers contacted on the day, whatever period a list
    // shows: what marks a customer as called today.
    static std::optional<QSet<int>> contactedOn(const QString &user, const QDate &day);

    // The journal of the user for a day: a row of the business journal.
    static std::optional<QString> journal(const QString &user, const QDate &day);
    // Writes it (a new row numbered from the journal's counter, or the
    // day's row rewritten); false when it was not written.
    static bool saveJournal(const QString &user, const QDate &day, const QString &text);

    // The fixed skeleton of a journal, ten lines of sample text.
    static QString skeleton();
};
