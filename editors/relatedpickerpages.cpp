#include "relatedpickerpages.h"

#include <QSqlQueryModel>
#include <algorithm>
#include <dbconnection.h>
#include <sqlquery.h>

std::optional<int> RelatedPickerPages::count(const RelatedPickerQuery &query)
{
    // Turning pages keeps the condition, so the rows are counted once, and
    // again only after the database changed.
    const QVariantMap params = query.params();
    const QString stamp = DbConnection::changeStamp();
    if (m_countedSql.isEmpty() || m_countedSql != query.countSql() || m_countedParams != params || stamp.isEmpty()
        || m_countedStamp != stamp) {
        bool ok = false;
        const int n = SqlQuery::scalar(query.countSql(), params, &ok).toInt();
        m_countedSql = ok ? query.countSql() : QString();
        m_countedParams = params;
        m_countedStamp = stamp;
        m_counted = n;
        if (!ok)
            return std::nullopt;
    }
    return m_counted;
}

bool RelatedPickerPages::fillModel(const RelatedPickerQuery &query, QSqlQueryModel *model)
{
    // The page and key parameters are not named by the whole list.
    SqlQuery q(query.selectAll());
    const QVariantMap params = query.params();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindOptional(it.key(), it.value());
    if (!q.openScrollable()) {
        model->clear();
        return false;
    }
    model->setQuery(std::move(q.query()));
    return true;
}

std::optional<RelatedPickerPages::Page> RelatedPickerPages::read(const RelatedPickerQuery &query,
                                                                  const QStringList &columns,
                                                                  const QString &keyColumn, int total, int offset,
                                                                  int count)
{
    // Next to the page just read, the page is found from its keys, as the
    // list window does; otherwise (or after a change) by offset.
    const QString signature = KeysetPageMemo::signatureOf(query.countSql(), query.params());
    const KeysetPageMemo::Way way = m_lastPage.wayTo(signature, total, offset, count);
    const bool backwards = way.step == KeysetPageMemo::BeforeFirstKey;
    SqlQuery q(way.step == KeysetPageMemo::ByOffset ? query.pageSql() : query.pageNextToKeySql(!backwards));
    const QVariantMap params = way.step == KeysetPageMemo::ByOffset ? query.params(offset, count)
                                                                    : query.keyParams(way.key, count);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open()) {
        m_lastPage.forget();
        return std::nullopt;
    }
    Page page;
    while (q.next()) {
        QStringList texts;
        for (const QString &c : columns)
            texts << q.str(c);
        page.rows << texts;
        page.keys << q.integer(keyColumn);
    }
    if (backwards) {
        std::reverse(page.rows.begin(), page.rows.end());
        std::reverse(page.keys.begin(), page.keys.end());
    }
    m_lastPage.remember(way, signature, total, offset, page.keys);
    return page;
}
