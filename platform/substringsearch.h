#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

// "Contains" searches over large tables. A LIKE '%text%' test reads every
// row; a table searched this way keeps a trigram index of its searched
// columns (a full-text table named table + "_fts" whose row ids are the
// table's iID, kept by triggers inside the writing transaction). The index
// only narrows the rows to candidates: every search still confirms each
// candidate with its own exact test, so the index never changes which rows
// are found. The one place that knows the index's layout and query language.
//
// Every indexed value ends in two padding characters, so every text of one
// or two characters in a value starts one of the value's trigrams: short
// texts are looked up as a range of the index's terms.
class SubstringSearch
{
public:
    // Creates the index of table over columns (when missing or laid out
    // otherwise) and fills it from the table's rows, in one transaction (a
    // large table's rows are first indexed in pieces on several threads, see
    // ShardedIndexFill). Cheap when the index is already in place.
    static bool ensureIndex(const QString &table, const QStringList &columns, QString *error = nullptr);

    // The columns of table that its trigram index holds (none without one).
    static QStringList indexedColumns(const QString &table, bool *ok = nullptr);

    // The rows that may contain every one of pieces in one of columns.
    struct Candidates
    {
        // A statement giving row ids, to be used as "iID IN (sql)"; empty
        // when narrowing does not pay: the text is common (reading the rows
        // in order finds matches sooner), there is no text, or the index
        // failed (then ok is false).
        QString sql;
        QVariantMap params;
        // How many rows sql gives, where finding the candidates counted
        // them (at most common); -1 when not counted.
        int count = -1;
        bool ok = true;
        bool narrowed() const { return !sql.isEmpty(); }
    };
    // common: above this many candidates the text counts as common. The
    // statement's parameters are named after tag (":<tag>m" ...), so that
    // one query may hold the candidates of several tables.
    static Candidates candidates(const QString &table, const QStringList &columns, const QStringList &pieces,
                                 int common, const QString &tag = QStringLiteral("ss"));

    // How many rows the candidates' statement gives, counted up to upTo
    // (upTo + 1: more); the count already known when there is one.
    static int count(const Candidates &candidates, int upTo, bool *ok = nullptr);

private:
    // The table's first and last row id (last < first: no rows).
    static bool rowEnds(const QString &table, qint64 *first, qint64 *last, QString *error);
    // Pours the table's rows into its new index on the program's connection.
    static bool fillInPlace(const QString &table, const QStringList &columns, qint64 first, qint64 last,
                            QString *error);

public:
    // The literal runs of a LIKE pattern written without an escape character
    // (the texts between its '%' and '_' wildcards).
    static QStringList likePieces(const QString &pattern);
    // False for a text no statement can look for as it stands: SQLite ends
    // a text at a NUL, and a lone surrogate is no character at all. A search
    // for such a text is refused with UnsearchableMessage rather than run as
    // some other text (which could list every row).
    static bool searchable(const QString &text);
    static const QString UnsearchableMessage;
    // The LIKE pattern of "contains text" (use with ESCAPE '\').
    static QString containsPattern(const QString &text);
};
