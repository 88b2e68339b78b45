#pragma once
#include <QDate>
#include <QList>
#include <QString>

// One card of the note list: a row of tMemos as the list shows it.
struct MemoCard
{
    int id = 0;
    bool read = false;
    QString sender;
    QDate date;
    QString text;
    // The card's cell text: id, read mark, sender, date and text, joined
    // by carriage returns.
    QString cellText() const;
    // The id at the head of a cell text; -10 for a cell without a card.
    static int idOfCell(const QString &cellText);
};

// The current user's notes as the note list reads and deletes them.
class MemoNoteList
{
public:
    enum Mode {
        MyNotes = 10,          // own copies of the notes he wrote
        SearchMyNotes = 11,
        Received = 20,         // notes other users sent him
        SearchReceived = 21,
        UnreadReceived = 22,
    };
    enum Page { MyPage = 0, ReceivedPage = 1 };

    explicit MemoNoteList(int userId) : m_user(userId) {}

    // At most pageSize notes, newest id first; search is matched anywhere
    // in the text. False (nothing changed) on a database error.
    bool load(int mode, int pageSize, const QString &search = QString());
    const QList<MemoCard> &cards() const { return m_cards; }

    static bool deleteNote(int id);
    // Every copy of the page that belongs to the user; other users' copies stay.
    bool deleteAll(int page) const;
    static bool markRead(int id);

    // Cards per row for a grid this wide (180 pixels a card, 3 when narrower).
    static int cardColumns(int gridWidth);
    // Rows needed for count cards at columns per row.
    static int rowCount(int count, int columns);

private:
    int m_user = 0;
    QList<MemoCard> m_cards;
};
