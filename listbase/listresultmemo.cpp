/*
 * Keeps the results of list queries in a short list, most recently used first, whose entries count
 * only while the database's change stamp stays the same. Reads go through current(), which drops
 * stale entries before it looks; writes go through entryFor(), which adds a missing entry at the
 * front. The former counts sit in a second list that a new stamp does not touch. The pointers
 * handed out lead into the entry list, so use them before the next call that may move or drop
 * entries.
 */
#include "listresultmemo.h"

#include <dbconnection.h>

ListResultMemo::Entry *ListResultMemo::current(const QString &signature)
{
    const QString stamp = DbConnection::changeStamp();
    if (stamp.isEmpty()) {
        m_entries.clear();
        return nullptr;
    }
    m_entries.removeIf([&stamp](const Entry &e) { return e.stamp != stamp; });
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).signature == signature) {
            m_entries.move(i, 0);
            return &m_entries.first();
        }
    }
    return nullptr;
}

ListResultMemo::Entry *ListResultMemo::entryFor(const QString &signature)
{
    if (Entry *e = current(signature))
        return e;
    const QString stamp = DbConnection::changeStamp();
    if (stamp.isEmpty())
        return nullptr;
    Entry e;
    e.signature = signature;
    e.stamp = stamp;
    m_entries.prepend(std::move(e));
    while (m_entries.size() > Kept)
        m_entries.removeLast();
    return &m_entries.first();
}

std::optional<int> ListResultMemo::count(const QString &signature)
{
    const Entry *e = current(signature);
    // An entry made by keepLadder() alone still has total -1, which means no count.
    if (!e || e->total < 0)
        return std::nullopt;
    return e->total;
}

void ListResultMemo::keepCount(const QString &signature, int total, int ms)
{
    if (Entry *e = entryFor(signature))
        e->total = total;
    // Read before the old record goes: a count in slices (ms -1) takes over its time, so 900 rows
    // in 40 ms followed by 950 in slices is kept as 950 and 40.
    const std::optional<Former> before = former(signature);
    m_former.removeIf([&signature](const std::pair<QString, Former> &f) { return f.first == signature; });
    m_former.prepend({signature, {total, ms >= 0 ? ms : before.value_or(Former{}).ms}});
    while (m_former.size() > Kept)
        m_former.removeLast();
}

std::optional<ListResultMemo::Former> ListResultMemo::former(const QString &signature) const
{
    for (const auto &[kept, f] : m_former)
        if (kept == signature)
            return f;
    return std::nullopt;
}

const QList<int> *ListResultMemo::keys(const QString &signature)
{
    const Entry *e = current(signature);
    return e && e->keys ? &*e->keys : nullptr;
}

void ListResultMemo::keepKeys(const QString &signature, QList<int> keys)
{
    // One scan's keys are kept at a time: a search of every row holds
    // millions of them.
    for (Entry &other : m_entries)
        other.keys.reset();
    if (Entry *e = entryFor(signature)) {
        // Taken before the move below empties keys.
        e->total = int(keys.size());
        e->keys = std::move(keys);
    }
}

const ListResultMemo::Ladder *ListResultMemo::ladder(const QString &signature)
{
    const Entry *e = current(signature);
    return e && e->ladder ? &*e->ladder : nullptr;
}

void ListResultMemo::keepLadder(const QString &signature, Ladder ladder)
{
    if (Entry *e = entryFor(signature))
        e->ladder = std::move(ladder);
}
