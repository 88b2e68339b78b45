/*
 * Chooses how the next page is read from what is remembered of the last one. The Way from wayTo
 * must go back to remember after the read: its stamp predates the read, so a change made meanwhile
 * leads to reading by offset.
 */
#include "keysetpagememo.h"

#include <dbconnection.h>

QString KeysetPageMemo::signatureOf(const QString &sql, const QVariantMap &params)
{
    QString s = sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        s += QChar(0x1f) + it.key() + QLatin1Char('=') + it.value().toString();
    return s;
}

KeysetPageMemo::Way KeysetPageMemo::wayTo(const QString &signature, int total, int offset, int count) const
{
    Way w;
    w.stamp = DbConnection::changeStamp();
    // Without a stamp no change could be seen: always by offset.
    if (w.stamp.isEmpty() || m_page.stamp != w.stamp || m_page.signature != signature || m_page.total != total
        || m_page.count == 0)
        return w;
    // With rows 50 to 99 remembered, offset 100 continues after the last key and offset 0 with
    // count 50 ends before the first.
    if (offset == m_page.offset + m_page.count)
        w = {AfterLastKey, m_page.lastKey, w.stamp};
    else if (offset + count == m_page.offset)
        w = {BeforeFirstKey, m_page.firstKey, w.stamp};
    return w;
}

void KeysetPageMemo::remember(const Way &way, const QString &signature, int total, int offset, const QList<int> &keys)
{
    if (keys.isEmpty()) {
        forget();
        return;
    }
    m_page = {signature, way.stamp, total, offset, int(keys.size()), keys.first(), keys.last()};
}
