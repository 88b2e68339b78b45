#pragma once
#include <QString>
#include <QStringList>

// "Contains" searches over large tables. A LIKE '%text%' test reads every
// row; tables searched this way keep a trigram index (a full-text table
// named table + "_fts" with content_rowid iID, kept by triggers), which
// narrows the rows to candidates that are then confirmed with the exact
// LIKE test. Texts shorter than three characters have no trigram and are
// searched by the LIKE test alone. The one place that knows the index's
// query language.
class SubstringSearch
{
public:
    // Whether text is long enough for the trigram index.
    static bool indexable(const QString &text);
    // The index query for rows whose column (or, with an empty column, any
    // indexed column) contains text; empty when the text is too short.
    static QString matchExpression(const QString &text, const QString &column = QString());
    // "(SELECT rowid FROM table_fts WHERE table_fts MATCH :placeholder)";
    // optionally only its first limit rows.
    static QString candidateIds(const QString &table, const QString &placeholder, int limit = 0);
    // Whether the index offers more than limit candidates for match (a
    // common text: walking the rows finds matches sooner than checking
    // every candidate). ok is false after a database error.
    static bool common(const QString &table, const QString &match, int limit, bool *ok);
    // The LIKE pattern of "contains text" (use with ESCAPE '\').
    static QString containsPattern(const QString &text);
};
