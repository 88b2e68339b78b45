#pragma once
#include <QString>

class QComboBox;
class QDateTime;
class QTableWidget;
class QTreeWidget;

// Lists windows show of the program's users, of the current user's memo
// notes and of the announcements.
class LookupLists
{
public:
    static void fillUserCombo(QComboBox *Combo, int OnlineOnly);
    // Mode 0 online users, 1 and 11 all (11 with online state), 2 offline.
    static int fillUserList(QTreeWidget *ListView, int Mode);
    // The current user's newest notes (at most 20); Mode <= 0 only counts.
    static int loadMemos(QTreeWidget *ListView, int Mode);
    // Two grid rows per announcement; Mode 0 starts the board (pinned), 1
    // since a date, 2 the last Count, 3 search, 4 a category; -1 on a
    // database error.
    static int loadAnnouncements(QTableWidget *Grid, const QString &Search, const QDateTime &Since, int TitleWidth,
                                 int RowHeight, int Count, int Mode, const QString &SortPrefix);
};
