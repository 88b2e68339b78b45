#pragma once
#include "keysetpagememo.h"
#include "relatedpickerquery.h"

#include <QList>
#include <QStringList>
#include <optional>

class QSqlQueryModel;

// The record picker's reads, without widgets: the number of rows its
// condition matches (counted once, and again only after the condition or the
// database changed), every row for the quick view's model, and one page at a
// time, the page next to the one read before found from its keys.
class RelatedPickerPages
{
public:
    struct Page
    {
        QList<QStringList> rows;   // the texts of columns, in key order
        QList<int> keys;
    };

    std::optional<int> count(const RelatedPickerQuery &query);
    // Puts every matching row into model; false (model cleared) on failure.
    static bool fillModel(const RelatedPickerQuery &query, QSqlQueryModel *model);
    // The rows [offset, offset + count) of total matching rows.
    std::optional<Page> read(const RelatedPickerQuery &query, const QStringList &columns, const QString &keyColumn,
                             int total, int offset, int count);

private:
    QString m_countedSql;
    QVariantMap m_countedParams;
    QString m_countedStamp;
    int m_counted = 0;
    KeysetPageMemo m_lastPage;
};
