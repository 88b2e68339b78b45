#pragma once
#include <QDate>
#include <QList>
#include <QString>

// How recently the records of the modules that declare a checkup (sales
// bills, quotes, contacts and customers) were made, by the user (personal
// rows) and by everybody (all-users rows), and the score that follows.
// Without widgets.
class BusinessCheckup
{
public:
    // The modules of each page in the order of their rows.
    static QList<int> personalModules();
    static QList<int> allUsersModules();

    enum class Status { Days, NoRecords, Error };
    struct Result
    {
        Status status = Status::Error;
        int days = 0; // calendar days from today to the last record: -1 yesterday
    };
    // The day the stored day numbers count from; a table without a record
    // is measured from it.
    static inline const QDate ZeroDate = QDate(1899, 12, 30);
    // The last record of the module's table; personal views count only the
    // user's records (a shared customer names the user in its comma list).
    // A failing query, or a module without one, is reported with its
    // numbered message.
    static Result lastRecord(int module, const QDate &today, const QString &userName);

    static constexpr int BarFull = 450;
    static constexpr int PixelsPerDay = 15;
    static constexpr int ScoreLoss = 25;
    struct Display
    {
        QString text;
        int barWidth = 1;
        bool warning = false; // the bar shows "警告！" and the score drops
    };
    static Display display(int module, const Result &result);
};
