#pragma once
#include <QDate>
#include <QList>
#include <QString>

// How recently sales bills, quotes, contacts and customers were recorded,
// by the user (personal rows) and by everybody (all-users rows), and the
// score that follows. Without widgets.
class BusinessCheckup
{
public:
    static const QList<int> &personalModules(); // 6102 6103 6108 6104
    static const QList<int> &allUsersModules(); // 6025 6017 6019 6061

    enum class Status { Days, NoRecords, Error };
    struct Result
    {
        Status status = Status::Error;
        int days = 0; // calendar days from today to the last record: -1 yesterday
    };
    // The last record of the module's table; personal views count only the
    // user's records (a shared customer names the user in its comma list).
    // A failing query is reported with its numbered message.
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
