#pragma once
#include <QString>

// The memo tab of the related-records panel: the record's memo text and the
// knowledge base's read counter, and the side memo of a business contact.
class RelatedMemo
{
public:
    // The memo column of the record (empty when there is none or the read
    // fails). A knowledge-base entry ("tlservhelplib") counts one reading
    // each time its memo is shown.
    static QString load(const QString &table, const QString &keyColumn, int id, const QString &column);

    static bool saveContactMemo(int id, const QString &text);
};
