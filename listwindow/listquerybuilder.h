#pragma once
#include <QVariant>
#include <optional>
#include <utility>
#include "listdisplaymodes.h"

#include <QDate>
#include <QString>
#include <QVariantMap>


// An SQL text with its bound values. error is set (and sql empty) when the
// statement could not be built from what the catalogue gave.
struct BuiltQuery
{
    QString sql;
    QVariantMap params;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The main condition of a list: a column and what the user typed.
struct ListCondition
{
    // Any: the column holds a value (LIKE '%', NULL left out); All: every
    // record, no test on the column at all (the whole list, the root of the
    // category tree).
    enum Match { Any, Contains, Exact, Prefix, All };
    QString field;
    Match match = Any;
    QString text;       // as typed; wildcards in it are matched literally
};

// Everything the list statement is made of. Column and table names come from
// the catalogue and are checked; every typed value is bound.
struct ListQueryInput
{
    QString columns = QStringLiteral("*");
    QString table;
    ListCondition condition;
    QString filter;             // the module's condition, or its SQL text (FilterMode 1)
    QVariantMap filterParams;
    int filterMode = 0;
    QString orderBy;            // key column + suffix, or a clicked column
    QString keyColumn = QStringLiteral("iID");
    bool descending = true;
    int moduleNo = 0;
    int requestedModuleNo = 0;
    QString grantedPrefix;      // the group's allowed category
    QString combined;           // combined-search condition (with its own bound values)
    QVariantMap combinedParams;
    QString ownerCondition;     // personal view's owner test, kept with an SQL text
    QVariantMap ownerParams;
    bool useRange = false;
    QDate rangeStart, rangeEnd;
    QString dateField = QStringLiteral("DDATE");
    bool useTree = false;
    QString treeCode;
    // The category tested (the condition's or the tree's) is a root of the
    // tree and holds (nearly) every record: an index walk over its codes
    // would read every row out of order, so a list tests it row by row.
    bool categoryHoldsAll = false;
    bool heatOn = false;
    bool heatSinceMode = true;  // not contacted since heatDate, else never after it
    QDate heatDate;
    QString heatTable = QStringLiteral("tlsalebusin");
    int displayMode = ListDisplay::StringGrid;
    int grouping = 0;           // statistics: 0 field, 1 day, 2 month, 3 year
    bool dealerOnly = false;    // statistics of the dealer ranking (ListSums::DealerRanking)
    int dataStructureVersion = 1012;
    int chartType = 0;
    // Read the table in key order instead of through an index of the
    // condition: a page of a large result then stops after a page of rows.
    bool scanInKeyOrder = false;
    // A statement giving the only keys that may match (a text index's
    // candidates), with its bound values; the condition still tests each.
    QString keyRestriction;
    QVariantMap keyRestrictionParams;
    // Only the keys above the first and up to the second: one slice of the
    // key order, read a slice at a time.
    std::optional<std::pair<qint64, qint64>> keySlice;
    // An exact match without wildcards tested as equality in the NOCASE
    // collation: on a text column the same rows as its LIKE (both fold
    // ASCII letters only), but an index of the column is then searched at
    // the value and, with keySlice, at a slice of its keys, where the LIKE
    // reads the value's whole run of the index.
    bool exactAsEqual = false;
    // The condition's category holds (nearly) every record, and an index
    // starts with the date and holds the category code: statistics by day,
    // month or year then read that index in the date's order instead of
    // sorting the category index's entries by date.
    bool datesFromDateIndex = false;
    // Statistics grouped by whole dates read a slice of the groups at a
    // time, in the date's order: at most dateGroups groups (0: all), those
    // after datesAfter (a null value: after the records without a date;
    // none: from the first). Only for a list of the module's own table.
    int dateGroups = 0;
    std::optional<QVariant> datesAfter;
    // An index starts with the category code and holds the category name:
    // statistics by category name read it in the code's order and fold the
    // names, instead of sorting every entry by name.
    bool namesFromCategoryIndex = false;
};

// Builds the list, count, page and statistics statements of a module list.
class ListQueryBuilder
{
public:
    explicit ListQueryBuilder(const ListQueryInput &in) : m_in(in) {}

    // Column of date ranges: business contacts always use their begin date.
    QString dateColumn() const;
    const ListQueryInput &input() const { return m_in; }
    // The list runs in key order (no clicked column, no SQL text), so a
    // page can continue after the last key read.
    bool ordersByKey() const;
    // WHERE ... with every piece, without ORDER BY; built once, since the
    // count, the page and the count's key each ask for it.
    const BuiltQuery &whereClause() const;
    BuiltQuery countStatement() const;
    // Rows [offset, offset+limit) of the list order; reversed reads them from
    // the other end (cheaper near the end) and the caller reverses them.
    BuiltQuery pageStatement(int limit, int offset, bool reversed = false) const;
    // Keyset page: the next rows beyond a known key in the list order
    // (afterKey true: keys after it, else the rows before it, read backwards).
    BuiltQuery pageAfterKey(int limit, int key, bool forward) const;
    // The rows from a known key on (itself included) in the list order,
    // after skipping skip of them.
    BuiltQuery pageFromKey(int limit, int key, int skip) const;
    // A list sorted by a column other than its key gives that column's value
    // under this name in its page statements, so a batch can continue after
    // the last row read.
    static QString sortValueName() { return QStringLiteral("qvSortValue"); }
    bool givesSortValue() const;
    // Keyset batch of a list sorted by a column: the rows after the row
    // (value, key) in the list order, ties on the column kept in key order.
    BuiltQuery pageAfterRow(int limit, const QVariant &value, int key) const;
    // The rest of such a list: every row up to the row (value, key), itself
    // included, in the list order.
    BuiltQuery rowsUpToRow(const QVariant &value, int key) const;
    // The keys of every matching row, in no particular order.
    BuiltQuery keyStatement() const;
    // The same keys handed row by row to an aggregate function of the
    // connection (one result row).
    BuiltQuery keyAggregate(const QString &function) const;
    // The shown columns of the given rows.
    BuiltQuery rowsStatement(const QList<int> &keys) const;
    BuiltQuery statisticsStatement() const;
    // How many leading characters of the date the statistics rows of a
    // grouping by day, month or year are folded by (the statement groups
    // by the whole date); 0 when its rows need no folding.
    int foldedDatePrefix() const;
    // Whether the statistics rows of a grouping by category name come per
    // code and name and are folded by name (foldedDatePrefix's folding with
    // the whole name).
    bool foldsCategoryNames() const;
    // The heat-analysis piece of the condition (with its bound date).
    QString heatPiece(QVariantMap &p) const;
    // The statistics group expression (dates grouped by full day, month or
    // year, so different months and years stay apart).
    QString groupExpression() const;
    // The aggregate columns and order clause of a module's statistics.
    static QString aggregates(int moduleNo, int dataStructureVersion);
    QString statisticsOrder(const QString &groupExpr) const;
    // The column leading each statistics group besides the group's title.
    QString leadColumn() const;

    // Statistics by date that test the category from the date index: the
    // category test is kept off the category's own index.
    bool readsDateIndex() const;

    // The LIKE pattern of a condition and whether it needs ESCAPE '\'.
    static QString likePattern(const ListCondition &c, bool *escaped);
    // The owner test of a personal view for a user (empty for other modules).
    static QString personalViewCondition(int requestedModuleNo, const QString &user, QVariantMap &params);
    // The person filter: records of one staff member (empty for modules
    // without one).
    static QString personCondition(int requestedModuleNo, const QString &name, QVariantMap &params);

private:
    static QString ownerTests(const QStringList &equal, const QStringList &lists, const QString &user, QVariantMap &params);
    bool checkNames(QString *error) const;
    QString orderClause(bool reversed) const;
    QString selectHead() const;
    // The rows after the row (value, key) in a list sorted by a column, or
    // those up to it, in the list order.
    BuiltQuery rowsBesideRow(const QVariant &value, int key, bool after) const;
    QString rangePieces(QVariantMap &p) const;
    BuiltQuery buildWhereClause() const;
    ListQueryInput m_in;
    mutable std::optional<BuiltQuery> m_where;
};
