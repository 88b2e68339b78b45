#include "tableindexes.h"

#include <dbconnection.h>
#include <sqlquery.h>

#include <QHash>
#include <algorithm>

QList<QList<TableIndexes::Column>> TableIndexes::fullIndexes(const QString &table)
{
    SqlQuery list(QStringLiteral("SELECT name FROM pragma_index_list(:t) WHERE partial=0"));
    list.bind(QStringLiteral("t"), table);
    if (!list.open())
        return {};
    QStringList names;
    while (list.next())
        names << list.str(QStringLiteral("name"));
    QList<QList<Column>> out;
    for (const QString &n : std::as_const(names)) {
        // The extended listing also gives columns that are merely stored in the index, such as the
        // row number; key=1 drops them. The order matters, because callers take the first column
        // as the leading one.
        SqlQuery info(QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(:i) WHERE key=1 ORDER BY seqno"));
        info.bind(QStringLiteral("i"), n);
        if (!info.open())
            return {};
        QList<Column> columns;
        while (info.next())
            columns << Column{info.str(QStringLiteral("name")), info.str(QStringLiteral("coll")).toUpper()};
        // Callers call first() on each list, so an empty one must not get in.
        if (!columns.isEmpty())
            out << columns;
    }
    return out;
}

QString TableIndexes::leadingCollation(const QString &table, const QString &column)
{
    for (const QList<Column> &ix : fullIndexes(table)) {
        const Column &first = ix.first();
        // An index under another collation is passed over and the search goes on with the next.
        if (first.name.compare(column, Qt::CaseInsensitive) == 0
            && (first.collation == QStringLiteral("BINARY") || first.collation == QStringLiteral("NOCASE")))
            return first.collation;
    }
    return {};
}

QString TableIndexes::rowidAlias(const QString &table)
{
    // Asked by a list several times for every filter, and read from the
    // table's columns: kept while the schema stays the same.
    static QString keptSchema;
    static QHash<QString, QString> kept;
    const QString schema = DbConnection::schemaStamp();
    // A changed stamp empties the whole store; an empty stamp means nothing may be kept or reused.
    if (schema.isEmpty() || schema != keptSchema) {
        kept.clear();
        keptSchema = schema;
    }
    const QString key = table.toLower();
    if (const auto it = kept.constFind(key); !schema.isEmpty() && it != kept.cend())
        return *it;
    // A single INTEGER PRIMARY KEY is the row's own number, which every
    // index entry carries.
    SqlQuery q(QStringLiteral("SELECT name, upper(type) AS t FROM pragma_table_info(:t) WHERE pk>0"));
    q.bind(QStringLiteral("t"), table);
    if (!q.open())
        return {};
    QString name;
    if (q.next() && q.str(QStringLiteral("t")) == QStringLiteral("INTEGER")) {
        name = q.str(QStringLiteral("name"));
        // A second row means a key of several columns, none of which is the row number by itself.
        if (q.next())
            name.clear();
    }
    // An empty name is kept too, so a table without such a column is not asked again.
    if (!schema.isEmpty())
        kept.insert(key, name);
    return name;
}

bool TableIndexes::leadsWithAndHolds(const QString &table, const QString &leading, const QStringList &held)
{
    const QString rowid = rowidAlias(table);
    QStringList others;
    // With key ID and an index on DAY alone, asking for DAY and ID leaves just DAY to look for,
    // and the index qualifies.
    for (const QString &h : held) {
        if (rowid.isEmpty() || h.compare(rowid, Qt::CaseInsensitive) != 0)
            others << h;
    }
    for (const QList<Column> &ix : fullIndexes(table)) {
        if (ix.first().name.compare(leading, Qt::CaseInsensitive) != 0)
            continue;
        const bool all = std::all_of(others.cbegin(), others.cend(), [&ix](const QString &h) {
            return std::any_of(ix.cbegin(), ix.cend(), [&h](const Column &c) { return c.name.compare(h, Qt::CaseInsensitive) == 0; });
        });
        if (all)
            return true;
    }
    return false;
}
