#pragma once
#include <QList>
#include <QString>
#include <optional>

// What a list condition gave, kept while the database does not change: its
// count, the keys a scan found (in list order), and a ladder of every
// step-th key of its key order, from which a page anywhere in the list is
// read without skipping the rows in front of it. A page turn then reads one
// page instead of counting millions of rows again. Every value is tied to
// the database's change stamp when it was read: after any change (of this
// program or another) it is gone, so a kept value is never shown as current
// after a change. Without a stamp (a database that gives none) nothing is
// kept. A few conditions are kept, so going back to the one before costs no
// count either.
class ListResultMemo
{
public:
    struct Ladder
    {
        int step = 0;
        // keys.at(i): the key at place i * step of the rows in ascending key order.
        QList<int> keys;
    };

    static constexpr int Kept = 8;

    std::optional<int> count(const QString &signature);
    // ms: how long the count took when taken at once; -1 when it was
    // taken in slices (the time of the last count at once stays).
    void keepCount(const QString &signature, int total, int ms = -1);
    // The count the condition had when it was last taken, whether or not
    // the data changed since, and how long its last count at once took:
    // how large and how slow to count its list is likely to be, never a
    // count to show.
    struct Former
    {
        int total = 0;
        int ms = 0;
    };
    std::optional<Former> former(const QString &signature) const;
    // The kept keys of a scan, in list order; null when none are kept.
    const QList<int> *keys(const QString &signature);
    void keepKeys(const QString &signature, QList<int> keys);
    const Ladder *ladder(const QString &signature);
    void keepLadder(const QString &signature, Ladder ladder);
    void forget()
    {
        m_entries.clear();
        m_former.clear();
    }

private:
    struct Entry
    {
        QString signature;
        QString stamp;
        int total = -1;
        std::optional<QList<int>> keys;
        std::optional<Ladder> ladder;
    };
    // The condition's entry if it is still current; drops the stale ones.
    Entry *current(const QString &signature);
    // The condition's entry for a value read now, made when missing.
    Entry *entryFor(const QString &signature);
    QList<Entry> m_entries;   // the most recently used first
    QList<std::pair<QString, Former>> m_former;   // likewise, kept across changes
};
