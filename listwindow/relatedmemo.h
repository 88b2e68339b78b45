#pragma once
#include <QString>

// The memo tab of the related-records panel: the record's memo text and the
// knowledge base's read counter, and the side memo of a business contact.
class RelatedMemo
{
public:
    // The memo column of the record (empty when there is none or the read
    // fails). A knowledge-base entry ("tlservhelplib") counts one reading
    // when it is shown after another record was, not on every refresh of
    // the same one.
    QString load(const QString &table, const QString &keyColumn, int id, const QString &column);
    // Forget the last reading (the list shows another page or nothing).
    void reset() { m_lastRead = 0; }
    int lastRead() const { return m_lastRead; }

    static bool saveContactMemo(int id, const QString &text);

private:
    int m_lastRead = 0;
};
