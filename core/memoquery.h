#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// A user's newest memo notes (at most 20) for the note lists and the main
// window's unread panel; the mode is a MemoList value. No widgets.
class MemoQuery
{
public:
    struct Note
    {
        int id = 0;
        bool read = false;
        QString sender;
        QString memo;
        QString date;   // as stored
    };
    // Whether mode is one of the MemoList modes.
    static bool knows(int mode);
    // Empty optional when the notes cannot be read.
    static std::optional<QList<Note>> newest(int mode, int userId, const QDate &today);
};
