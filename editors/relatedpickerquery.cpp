/*
 * Builds the picker's SELECT and COUNT statements and the values bound to them. Callers fill the
 * public fields, set one condition, check valid(), and then take a statement with its matching
 * parameters. The count and the row reads share where(), so they describe the same rows.
 */
#include "relatedpickerquery.h"

#include <sqlident.h>

bool RelatedPickerQuery::setCondition(const QString &column, const QString &pattern)
{
    m_column = column;
    m_pattern = pattern;
    return valid();
}

// Code "0001" becomes "0001%", which matches the category itself and those below it.
bool RelatedPickerQuery::setCategory(const QString &code)
{
    return setCondition(categoryColumn, code + QLatin1Char('%'));
}

bool RelatedPickerQuery::setSearch(const QString &column, const QString &text, bool fuzzy)
{
    return setCondition(column, fuzzy ? QLatin1Char('%') + text + QLatin1Char('%') : text);
}

// Table and column names cannot be bound, so they are checked before being put into the text. The
// category column matters only when a prefix is set.
bool RelatedPickerQuery::valid() const
{
    for (const QString &c : columns)
        if (!SqlIdent::isValid(c))
            return false;
    return SqlIdent::isValid(table) && SqlIdent::isValid(keyColumn) && SqlIdent::isValid(m_column)
           && (allowedPrefix.isEmpty() || SqlIdent::isValid(categoryColumn));
}

QString RelatedPickerQuery::where() const
{
    QString w = QStringLiteral(" WHERE (") + m_column + QStringLiteral(" LIKE :pattern)");
    // The brackets keep an OR inside the filter from loosening the other conditions.
    if (!filter.trimmed().isEmpty())
        w += QStringLiteral(" AND (") + filter + QLatin1Char(')');
    if (!allowedPrefix.isEmpty())
        w += QStringLiteral(" AND (") + categoryColumn + QStringLiteral(" LIKE :allowed ESCAPE '\\')");
    return w;
}

QString RelatedPickerQuery::selectAll() const
{
    return select() + where() + QStringLiteral(" ORDER BY ") + keyColumn;
}

QString RelatedPickerQuery::select() const
{
    const QString list = columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(','));
    // The hint is SQLite's; the key (the row id) still leads to a page.
    return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table
           + (scanInKeyOrder ? QStringLiteral(" NOT INDEXED") : QString());
}

// Reading backwards needs DESC to get the nearest rows: before key 21 with count 3 come 20, 19,
// 18, which the reader must reverse.
QString RelatedPickerQuery::pageNextToKeySql(bool after) const
{
    return select() + where() + QStringLiteral(" AND (") + keyColumn + (after ? QStringLiteral(">") : QStringLiteral("<"))
           + QStringLiteral(":key) ORDER BY ") + keyColumn + (after ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))
           + QStringLiteral(" LIMIT :count");
}

QVariantMap RelatedPickerQuery::keyParams(int key, int count) const
{
    QVariantMap p = params();
    p.insert(QStringLiteral("key"), key);
    p.insert(QStringLiteral("count"), count);
    return p;
}

QString RelatedPickerQuery::countSql() const
{
    return QStringLiteral("SELECT COUNT(*) FROM ") + table + where();
}

QString RelatedPickerQuery::pageSql() const
{
    return selectAll() + QStringLiteral(" LIMIT :count OFFSET :offset");
}

QVariantMap RelatedPickerQuery::params(int offset, int count) const
{
    QVariantMap p{{QStringLiteral("pattern"), m_pattern}};
    if (!allowedPrefix.isEmpty())
        p.insert(QStringLiteral("allowed"), SqlIdent::escapeLike(allowedPrefix) + QLatin1Char('%')); // a literal code
    // Without a count the paging values are left out, as countSql() and selectAll() do not name
    // them.
    if (count > 0) {
        p.insert(QStringLiteral("count"), count);
        p.insert(QStringLiteral("offset"), offset);
    }
    return p;
}
