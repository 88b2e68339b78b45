#pragma once
#include "keysetpagememo.h"
#include "listcolumncatalogue.h"
#include "listquerybuilder.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <optional>

// The list window's reads, without widgets: how many rows a condition
// matches, one page of them, and the rows of a statistics table. A page
// next to the one read before is found from that page's keys while nothing
// changed (KeysetPageMemo); a substring or combined search is scanned once
// and its pages are then read by their keys.
class ListPageReader
{
public:
    struct Page
    {
        QList<QVector<QVariant>> rows;   // one value per column, in list order
        QList<int> keys;
    };

    // COUNT(*) of the builder's condition; nothing when it cannot be built
    // (error says why) or read (error stays empty: the data layer logged it).
    static std::optional<int> count(const ListQueryBuilder &builder, QString *error = nullptr);
    // The rows [offset, offset + count) of the list of total rows; scanned
    // holds the keys of a scan of the same condition (ListKeyScanner), or
    // nothing.
    std::optional<Page> read(const ListQueryInput &in, int total, int offset, int count, QList<int> scanned,
                             const QList<ListColumn> &columns, const QString &keyColumn);
    // The rows of the statistics statement, by column name.
    static std::optional<QList<QVariantMap>> statisticsRows(const BuiltQuery &statement);

private:
    KeysetPageMemo m_lastPage;
};
