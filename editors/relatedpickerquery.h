#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The statements of the record picker of a linked field, without widgets:
// the rows of the source module whose column matches a pattern (bound,
// never spliced), within the module's fixed filter and the category
// subtree the user's group may see, ordered by key, one page at a time.
class RelatedPickerQuery
{
public:
    QString table;
    QString keyColumn;
    QString categoryColumn;
    QString filter;          // the catalogue's fixed condition (code, not typed text)
    QString allowedPrefix;   // category subtree of the group; empty = all
    QStringList columns;     // the columns read (all when empty)

    // Sets the condition: rows whose column is LIKE pattern.
    bool setCondition(const QString &column, const QString &pattern);
    // Rows of a category (code + "%").
    bool setCategory(const QString &code);
    // "%" + text + "%" (fuzzy) or the text as typed (exact) in column.
    bool setSearch(const QString &column, const QString &text, bool fuzzy);

    bool valid() const;
    // SELECT * ... ORDER BY key (all matching rows, for the quick view).
    QString selectAll() const;
    // COUNT(*) of the matching rows.
    QString countSql() const;
    // One page: the rows [offset, offset + count).
    QString pageSql() const;
    QVariantMap params(int offset = 0, int count = 0) const;
    // One page next to a known key: the :count rows after it in key order
    // (after true), or the ones before it, read backwards.
    QString pageNextToKeySql(bool after) const;
    QVariantMap keyParams(int key, int count) const;
    // Read a large result in key order instead of through the condition's
    // index: a page then stops after a page of rows.
    bool scanInKeyOrder = false;

private:
    QString where() const;
    QString select() const;
    QString m_column;
    QString m_pattern;
};
