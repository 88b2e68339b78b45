#include "listpagereader.h"

#include <QSqlRecord>
#include <algorithm>
#include <sqlquery.h>

namespace {
bool openBound(SqlQuery &q, const BuiltQuery &bq)
{
    for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
        q.bind(it.key(), it.value());
    return bq.ok() && q.open();
}
}

std::optional<int> ListPageReader::count(const ListQueryBuilder &builder, QString *error)
{
    const BuiltQuery count = builder.countStatement();
    if (error)
        *error = count.error;
    if (!count.ok())
        return std::nullopt;
    bool ok = false;
    const int total = SqlQuery::scalar(count.sql, count.params, &ok).toInt();
    if (!ok)
        return std::nullopt;
    return total;
}

std::optional<ListPageReader::Page> ListPageReader::read(const ListQueryInput &in, int total, int offset, int count,
                                                         QList<int> scanned, const QList<ListColumn> &columns,
                                                         const QString &keyColumn)
{
    Page page;
    const bool byKey = ListQueryBuilder(in).ordersByKey();
    const BuiltQuery where = ListQueryBuilder(in).whereClause();
    const QString signature = KeysetPageMemo::signatureOf(where.sql, where.params);
    // Only a list in key order continues from a page's keys.
    const KeysetPageMemo::Way way = byKey ? m_lastPage.wayTo(signature, total, offset, count) : KeysetPageMemo::Way{};
    if (count > 0) {
        ListQueryInput pin = in;
        // A large result is read in key order, so a page stops early; a
        // small one is found through the condition's index and sorted.
        pin.scanInKeyOrder = byKey && total > KeysetPageMemo::KeyOrderScanFrom;
        const ListQueryBuilder pb(pin);
        bool reversed = false;
        bool byRowKeys = false;
        BuiltQuery bq;
        if (offset + count <= scanned.size()) {
            // Only the page's keys need their places in the list order.
            const auto select = [&](auto before) {
                if (offset > 0)
                    std::nth_element(scanned.begin(), scanned.begin() + offset, scanned.end(), before);
                std::partial_sort(scanned.begin() + offset, scanned.begin() + offset + count, scanned.end(), before);
            };
            if (in.descending)
                select(std::greater<int>());
            else
                select(std::less<int>());
            bq = pb.rowsStatement(scanned.mid(offset, count));
            byRowKeys = true;
        } else if (way.step == KeysetPageMemo::AfterLastKey) {
            bq = pb.pageAfterKey(count, way.key, true);   // the next page
        } else if (way.step == KeysetPageMemo::BeforeFirstKey) {
            bq = pb.pageAfterKey(count, way.key, false);   // the previous page
            reversed = true;
        } else {
            // Pages past the middle are read from the other end, so no page
            // skips more than half of the result.
            reversed = offset > total / 2;
            bq = reversed ? pb.pageStatement(count, total - offset - count, true) : pb.pageStatement(count, offset);
        }
        SqlQuery q(bq.sql);
        if (!openBound(q, bq))
            return std::nullopt;
        while (q.next()) {
            QVector<QVariant> r;
            for (const ListColumn &c : columns)
                r << q.value(c.sFieldName);
            page.rows << r;
            page.keys << q.integer(keyColumn);
        }
        if (reversed) {
            std::reverse(page.rows.begin(), page.rows.end());
            std::reverse(page.keys.begin(), page.keys.end());
        }
        if (byRowKeys) {
            // Put the rows in the order of the scanned keys.
            const QList<int> order = scanned.mid(offset, count);
            QList<QVector<QVariant>> sorted;
            for (int k : order)
                if (const qsizetype i = page.keys.indexOf(k); i >= 0)
                    sorted << page.rows.at(i);
            page.rows = sorted;
            page.keys = order;
        }
    }
    m_lastPage.remember(way, signature, total, offset, page.keys);
    return page;
}

std::optional<QList<QVariantMap>> ListPageReader::statisticsRows(const BuiltQuery &statement)
{
    SqlQuery q(statement.sql);
    if (!openBound(q, statement))
        return std::nullopt;
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap r;
        const QSqlRecord rec = q.query().record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i), q.value(i));
        rows << r;
    }
    return rows;
}
