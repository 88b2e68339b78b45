#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// Turning pages of a list read in key order: the page after (or before) the
// one just read is found from that page's last (or first) key, which costs
// the same on page 2 and on page 20,000, where OFFSET would skip every row in
// front. That only gives the rows OFFSET would give while nothing changed in
// between: one record deleted and another added leave the count as it was
// but move every later row. So the memo keeps the database's change stamp
// with the page and leads by key only while it, the condition and the count
// are the same; otherwise the caller reads by offset.
class KeysetPageMemo
{
public:
    enum Step { ByOffset, AfterLastKey, BeforeFirstKey };
    // From this many rows a list is read in key order rather than through
    // its condition's index (which would sort the whole result for a page).
    static constexpr int KeyOrderScanFrom = 20000;
    struct Way
    {
        Step step = ByOffset;
        int key = 0;
        QString stamp;   // the database's change stamp when the way was chosen
    };

    // A condition's identity: its statement text and its bound values.
    static QString signatureOf(const QString &sql, const QVariantMap &params);

    // How to read the rows [offset, offset + count) of the condition.
    Way wayTo(const QString &signature, int total, int offset, int count) const;
    // After a page was read along way: its rows' keys in list order.
    void remember(const Way &way, const QString &signature, int total, int offset, const QList<int> &keys);
    void forget() { m_page = {}; }

private:
    struct Page
    {
        QString signature;
        QString stamp;
        int total = -1;
        int offset = 0;
        int count = 0;
        int firstKey = 0;
        int lastKey = 0;
    };
    Page m_page;
};
