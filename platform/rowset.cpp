/*
 * Copies a statement's result into memory, column names in fields and values in rows at matching
 * positions, so lookups by name need no open query.
 */
#include "rowset.h"

#include "sqlquery.h"

#include <QSqlRecord>

int RowSet::indexOf(const QString &field) const
{
    // With duplicate names the first column wins: for "ID", "id" the answer is 0.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant RowSet::value(qsizetype row, const QString &field) const
{
    const int i = indexOf(field);
    // An unknown field or row gives an invalid QVariant, which text() turns into an empty string
    // and integer() into 0.
    return i < 0 || row < 0 || row >= rows.size() ? QVariant() : rows.at(row).value(i);
}

QDateTime RowSet::dateTime(qsizetype row, const QString &field) const
{
    return SqlQuery::parseDate(value(row, field));
}

std::optional<RowSet> RowSet::read(const QString &sql, const QVariantMap &params, int limit, QString *error)
{
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    RowSet set;
    const QSqlRecord rec = q.query().record();
    for (int c = 0; c < rec.count(); ++c)
        set.fields << rec.fieldName(c);
    // The limit is tested before next(): with limit 2, no third row is fetched.
    while ((limit <= 0 || set.rows.size() < limit) && q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            row << q.value(c);
        set.rows << row;
    }
    return set;
}
