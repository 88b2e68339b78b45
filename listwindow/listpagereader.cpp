#include "listpagereader.h"

#include "tableindexes.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <datalog.h>
#include <dbconnection.h>
#include <moneyamount.h>
#include <sqlident.h>
#include "slicewatch.h"
#include <sqlquery.h>
#include <substringsearch.h>

namespace {
// The keys of the first slice of a ladder read between events.
constexpr qint64 kFirstLadderSlice = 1024;
// Entries of a table or an index that a count reads in a millisecond at
// least, their pages in the system's cache.
constexpr qint64 kRowsPerMs = 10000;
// Up to this many candidates a text index's lookup is cheaper than testing
// every row of the table.
constexpr int kCommonText = 500000;
// A count through an index is stepped a group of equal leading values at a
// time; groups of about this many rows at most keep one step short and the
// groups few enough that stepping them costs little.
constexpr qint64 kGroupRows = 32768;
// Groups tested once each and then counted in slices of their keys: this
// many entries at least, so that they are few beside the entries.
constexpr qint64 kTestedGroupRows = 16384;
// The widest slice of a table's rows in key order counted in one statement:
// read from the disk, a few thousand rows take some tens of milliseconds.
constexpr qint64 kKeySliceMost = 4096;

bool openBound(SqlQuery &q, const BuiltQuery &bq)
{
    for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
        q.bind(it.key(), it.value());
    return bq.ok() && q.open();
}

// A substring of a column that the table's text index holds: only the
// index's candidates are tested (the test itself stays, so the rows found
// are exactly those of the plain LIKE).
// Whether key is the table's row number (its INTEGER PRIMARY KEY), so a
// slice of the keys reads the rows of that slice and no others.
bool keyIsRowNumber(const QString &table, const QString &key)
{
    const QString rowid = TableIndexes::rowidAlias(table);
    return !rowid.isEmpty() && rowid.compare(key, Qt::CaseInsensitive) == 0;
}

// The lowest and highest key of the table: the slices of a walk over its
// key order lie between them. Each is read on its own: SQLite reads one
// end of the key for MIN or MAX alone, but the whole table for both at once.
bool keyRange(const ListQueryInput &in, qint64 &lowest, qint64 &highest)
{
    // Asked again at each step of a filter (whether to slice, the count's
    // slices, the ladder): kept while no row changed.
    struct Kept
    {
        QString table, key, stamp;
        qint64 lowest = 0, highest = 0;
    };
    static Kept kept;
    const QString stamp = DbConnection::changeStamp();
    if (!stamp.isEmpty() && kept.stamp == stamp && kept.table == in.table && kept.key == in.keyColumn) {
        lowest = kept.lowest;
        highest = kept.highest;
        return true;
    }
    SqlQuery range(QStringLiteral("SELECT (SELECT MIN(%1) FROM %2), (SELECT MAX(%1) FROM %2)").arg(in.keyColumn, in.table));
    if (!range.open() || !range.next())
        return false;
    lowest = range.value(0).toLongLong();
    highest = range.value(1).toLongLong();
    if (!stamp.isEmpty())
        kept = {in.table, in.keyColumn, stamp, lowest, highest};
    return true;
}

// The index through which the plan of statement reads the table, when that
// index holds every column the statement needs, and whether the plan
// searches a part of it rather than scanning it whole. Nothing when the
// plan reads the table's rows, reads the table twice or sorts apart.
struct IndexRead
{
    QString index;
    bool search = false;
    QString detail;   // the plan's line, as SQLite words it
};
// The lines of the plan of statement, as SQLite words them; nothing when it
// cannot be planned (logged). A list asks the plans of the same few
// statements at every filter, in every window, and planning one costs more
// than a short count: they are kept while the schema stays the same, by
// their values too (a LIKE pattern's value may change the plan).
std::optional<QStringList> planOf(const BuiltQuery &statement)
{
    static QString keptSchema;
    static QList<std::pair<QString, QStringList>> kept;
    const QString schema = DbConnection::schemaStamp();
    if (schema.isEmpty() || schema != keptSchema) {
        kept.clear();
        keptSchema = schema;
    }
    QString key = statement.sql;
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        key += QChar(0x1f) + it.key() + QLatin1Char('=') + it.value().toString();
    for (const auto &[known, lines] : std::as_const(kept))
        if (!schema.isEmpty() && known == key)
            return lines;
    SqlQuery plan(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql);
    if (!openBound(plan, statement))
        return std::nullopt;
    QStringList lines;
    while (plan.next())
        lines << plan.value(3).toString();
    if (!schema.isEmpty()) {
        kept.append({key, lines});
        while (kept.size() > 64)
            kept.removeFirst();
    }
    return lines;
}

// One line of a plan that reads a table: "SCAN t ..." or "SEARCH t ..."
// (older versions: "SCAN TABLE t ..."), split by words rather than by a
// pattern: a list's first filter in a process would otherwise compile its
// patterns in its first turn, and a pattern made for each table at each
// count compiles at every count.
struct PlanRead
{
    bool search = false;
    QStringView table;
    QStringView rest;   // what follows the table's name, after one space
};

std::optional<PlanRead> planRead(QStringView detail)
{
    PlanRead read;
    if (detail.startsWith(u"SEARCH ")) {
        read.search = true;
        detail = detail.mid(7);
    } else if (detail.startsWith(u"SCAN ")) {
        detail = detail.mid(5);
    } else {
        return std::nullopt;
    }
    if (detail.startsWith(u"TABLE ") && detail.size() > 6 && detail.at(6) != QLatin1Char(' '))
        detail = detail.mid(6);
    const qsizetype end = detail.indexOf(QLatin1Char(' '));
    read.table = end < 0 ? detail : detail.left(end);
    if (read.table.isEmpty())
        return std::nullopt;
    read.rest = end < 0 ? QStringView() : detail.mid(end + 1);
    return read;
}

std::optional<IndexRead> coveringIndexRead(const QString &table, const QStringList &plan)
{
    std::optional<IndexRead> found;
    for (const QString &detail : plan) {
        if (detail.contains(QStringLiteral("TEMP B-TREE")))
            return std::nullopt;
        const std::optional<PlanRead> read = planRead(detail);
        if (!read || read->table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        constexpr QStringView covering = u"USING COVERING INDEX ";
        const QStringView index = read->rest.startsWith(covering) ? read->rest.mid(covering.size()) : QStringView();
        const qsizetype indexEnd = index.indexOf(QLatin1Char(' '));
        const QStringView name = indexEnd < 0 ? index : index.left(indexEnd);
        if (found || name.isEmpty())
            return std::nullopt;
        found = IndexRead{name.toString(), read->search, detail};
    }
    return found;
}

std::optional<IndexRead> coveringIndexRead(const QString &table, const BuiltQuery &statement)
{
    const std::optional<QStringList> plan = planOf(statement);
    return plan ? coveringIndexRead(table, *plan) : std::nullopt;
}

// The numbers of a statistics line after its row count.
QList<qint64> perValueOf(const QString &stat)
{
    const QStringList parts = stat.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<qint64> rows;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        bool number = false;
        const qint64 v = parts.at(i).toLongLong(&number);
        if (!number)
            break;
        rows << v;
    }
    return rows;
}

bool hasStatistics()
{
    // The statistics table comes and goes with the schema.
    static QString keptSchema;
    static bool kept = false;
    const QString schema = DbConnection::schemaStamp();
    if (!schema.isEmpty() && schema == keptSchema)
        return kept;
    // From the schema the connection holds: a look through the schema's
    // table would read each of its pages, none of which a list has in its
    // cache after a start.
    const bool has = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('sqlite_stat1')")).toInt() > 0;
    keptSchema = schema;
    kept = has;
    return has;
}

// The average number of rows per value of the index's first column, of its
// first two, and so on, as the database's statistics (ANALYZE) give them;
// empty when there are none.
QList<qint64> rowsPerValue(const QString &table, const QString &index)
{
    if (!hasStatistics())
        return {};
    return perValueOf(SqlQuery::scalar(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE tbl=:t COLLATE NOCASE AND idx=:i COLLATE NOCASE"),
                                       {{QStringLiteral("t"), table}, {QStringLiteral("i"), index}})
                          .toString());
}

// rowsPerValue of every index of the table, by the index's name in lower
// case, read at once.
QHash<QString, QList<qint64>> rowsPerValueOfAll(const QString &table)
{
    QHash<QString, QList<qint64>> all;
    if (!hasStatistics())
        return all;
    SqlQuery stats(QStringLiteral("SELECT idx, stat FROM sqlite_stat1 WHERE tbl=:t COLLATE NOCASE AND idx IS NOT NULL"));
    stats.bind(QStringLiteral("t"), table);
    if (stats.open())
        while (stats.next())
            all.insert(stats.value(0).toString().toLower(), perValueOf(stats.value(1).toString()));
    return all;
}

// Whether the column's declared type gives it text affinity: its values are
// then stored as text, which equality in NOCASE and LIKE compare alike.
bool hasTextAffinity(const QString &table, const QString &column)
{
    const QString type = SqlQuery::scalar(QStringLiteral("SELECT type FROM pragma_table_info(:t) WHERE name=:c COLLATE NOCASE"),
                                          {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}})
                             .toString()
                             .toUpper();
    return !type.contains(QStringLiteral("INT"))
           && (type.contains(QStringLiteral("CHAR")) || type.contains(QStringLiteral("CLOB")) || type.contains(QStringLiteral("TEXT")));
}

// The column of a substring search that the table's text index holds.
std::optional<QString> textIndexedColumn(const ListQueryInput &in)
{
    const ListCondition &c = in.condition;
    if (c.match != ListCondition::Contains || c.text.isEmpty()
        || in.keyColumn.compare(QStringLiteral("iID"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringList indexed = SubstringSearch::indexedColumns(in.table);
    const auto column = std::find_if(indexed.cbegin(), indexed.cend(), [&c](const QString &name) {
        return name.compare(c.field, Qt::CaseInsensitive) == 0;
    });
    if (column == indexed.cend())
        return std::nullopt;
    return *column;
}

// Keys in list order.
void sortKeys(QList<int> &keys, bool descending)
{
    if (descending)
        std::sort(keys.begin(), keys.end(), std::greater<int>());
    else
        std::sort(keys.begin(), keys.end());
}

// How long the last count of a list took, at once or in its slices' own
// time, the most recent last: a list counted in a window is as quick or as
// slow to count in the next, whatever the data changed meanwhile.
QList<std::pair<QString, qint64>> &countTimes()
{
    static QList<std::pair<QString, qint64>> times;
    return times;
}

void noteCountTime(const QString &signature, qint64 ms)
{
    QList<std::pair<QString, qint64>> &times = countTimes();
    times.removeIf([&signature](const auto &t) { return t.first == signature; });
    times.append({signature, ms});
    while (times.size() > 64)
        times.removeFirst();
}

} // namespace

SubstringSearch::Candidates ListPageReader::candidatesOf(const ListQueryInput &in, const QString &column, int common)
{
    // A search asks for its candidates when it decides how to read its
    // pages and again as it finds its keys: candidates narrowed below a
    // smaller bound serve a larger one as they are, while nothing changed.
    const QString key = in.table + QChar(0x1e) + column + QChar(0x1e) + in.condition.text;
    const QString stamp = DbConnection::changeStamp();
    CandidatesWork &last = m_candidates;
    if (!stamp.isEmpty() && last.key == key && last.stamp == stamp
        && (last.common == common || (last.found.narrowed() && last.common <= common)))
        return last.found;
    last = {key, stamp, common,
            SubstringSearch::candidates(in.table, {column}, {in.condition.text}, common, QStringLiteral("qvText"))};
    return last.found;
}

void ListPageReader::narrowByTextIndex(ListQueryInput &in)
{
    const std::optional<QString> column = textIndexedColumn(in);
    if (!column)
        return;
    const SubstringSearch::Candidates found = candidatesOf(in, *column, kCommonText);
    if (!found.narrowed())
        return;
    in.keyRestriction = found.sql;
    in.keyRestrictionParams = found.params;
}

QString ListPageReader::signatureOf(const ListQueryBuilder &builder)
{
    const BuiltQuery where = builder.whereClause();
    const ListQueryInput &in = builder.input();
    return KeysetPageMemo::signatureOf(where.sql, where.params) + QChar(0x1e) + in.orderBy
           + (in.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

std::optional<int> ListPageReader::count(const ListQueryBuilder &builder, QString *error)
{
    const BuiltQuery count = builder.countStatement();
    if (error)
        *error = count.error;
    if (!count.ok())
        return std::nullopt;
    bool ok = false;
    // Kept prepared: a window made anew counts the same statement again.
    const int total = SqlQuery::scalar(count.sql, count.params, &ok, SqlQuery::Statement::Kept).toInt();
    if (!ok)
        return std::nullopt;
    return total;
}

std::optional<int> ListPageReader::keptCount(const ListQueryBuilder &builder, QString *error)
{
    if (error)
        error->clear();
    const QString signature = signatureOf(builder);
    if (const std::optional<int> kept = m_kept.count(signature))
        return kept;
    QElapsedTimer took;
    took.start();
    const std::optional<int> counted = count(builder, error);
    if (counted)
        m_kept.keepCount(signature, *counted, int(took.elapsed()));
    return counted;
}

std::optional<int> ListPageReader::knownCount(const ListQueryBuilder &builder)
{
    return m_kept.count(signatureOf(builder));
}

bool ListPageReader::countableInSlices(const ListQueryInput &in)
{
    const ListQueryBuilder builder(in);
    return builder.ordersByKey() && !DbConnection::changeStamp().isEmpty() && builder.countStatement().ok()
           && SqlIdent::isValid(in.table) && SqlIdent::isValid(in.keyColumn) && keyIsRowNumber(in.table, in.keyColumn);
}

bool ListPageReader::countsInSlices(const ListQueryInput &in)
{
    const QString signature = plainSignatureOf(in);
    if (m_kept.count(signature) || !countableInSlices(in))
        return false;
    if (const std::optional<ListResultMemo::Former> former = m_kept.former(signature))
        return former->total > m_countFrom && former->ms >= m_slowCountMs;
    return countReadsLargeTable(in);
}

bool ListPageReader::largeTable(const ListQueryInput &in) const
{
    qint64 lowest = 0, highest = 0;
    return keyRange(in, lowest, highest) && highest - lowest + 1 > m_firstSlicedFrom;
}

bool ListPageReader::countReadsLargeTable(const ListQueryInput &in)
{
    qint64 lowest = 0, highest = 0;
    if (!keyRange(in, lowest, highest) || highest - lowest + 1 <= m_firstSlicedFrom)
        return false;
    const BuiltQuery count = ListQueryBuilder(in).countStatement();
    // Planned once: whether it scans, and through which index it reads.
    const std::optional<QStringList> plan = planOf(count);
    if (!plan)
        return false;
    // "SCAN t" (older versions: "SCAN TABLE t"), through the table or one
    // of its indexes: either way every row is met, where a slice of the
    // keys meets only its own.
    const auto scans = [&in](const QString &detail) {
        const std::optional<PlanRead> read = planRead(detail);
        return read && !read->search && read->table.compare(in.table, Qt::CaseInsensitive) == 0;
    };
    if (std::any_of(plan->cbegin(), plan->cend(), scans)) {
        m_wholeScan = plainSignatureOf(in);
        m_wholeScanRows = highest - lowest + 1;
        return true;
    }
    const std::optional<IndexRead> read = coveringIndexRead(in.table, *plan);
    if (!read || !read->search)
        return false;
    const QList<qint64> perValue = rowsPerValue(in.table, read->index);
    return !perValue.isEmpty() && perValue.first() > KeysetPageMemo::KeyOrderScanFrom;
}

namespace {
// How an index is read a group at a time: its leading columns in its own
// collations (or the groups would not follow it), as many as make groups of
// moderate size as its statistics say, and the rows of such a group (0:
// no statistics).
struct IndexGroups
{
    QStringList grouping;
    qint64 groupRows = 0;
};
// How many leading columns of columns make groups of moderate size.
qsizetype groupDepth(const QList<qint64> &perValue, qsizetype columns)
{
    // Without statistics the first column: its values are seldom each
    // one row.
    qsizetype depth = perValue.isEmpty() ? 1 : std::min(columns, perValue.size());
    for (qsizetype i = 0; i < std::min(depth, perValue.size()); ++i) {
        if (perValue.at(i) <= kGroupRows)
            return i + 1;
    }
    return depth;
}

std::optional<IndexGroups> groupsOf(const QString &index, const QList<qint64> &perValue)
{
    if (!SqlIdent::isValid(index))
        return std::nullopt;
    SqlQuery columns(QStringLiteral("SELECT name, coll, cid FROM pragma_index_xinfo(:i) WHERE key=1 ORDER BY seqno"));
    columns.bind(QStringLiteral("i"), index);
    if (!columns.open())
        return std::nullopt;
    QStringList leading;
    while (columns.next()) {
        const QString name = columns.value(0).toString();
        const QString collation = columns.value(1).toString();
        // An expression ends what a group can be made of.
        if (columns.value(2).toInt() < 0 || !SqlIdent::isValid(name) || !SqlIdent::isValid(collation))
            break;
        leading << name + QStringLiteral(" COLLATE ") + collation;
    }
    if (leading.isEmpty())
        return std::nullopt;
    const qsizetype depth = groupDepth(perValue, leading.size());
    return IndexGroups{leading.mid(0, depth), perValue.isEmpty() ? 0 : perValue.at(depth - 1)};
}
// The list of in as counted whole, not a slice of it nor in key order;
// nothing for a list its count cannot be stepped through.
std::optional<ListQueryInput> wholeCountOf(const ListQueryInput &in)
{
    if (in.filterMode == 1 || !SqlIdent::isValid(in.table))
        return std::nullopt;
    ListQueryInput whole = in;
    whole.scanInKeyOrder = false;
    whole.keySlice.reset();
    return whole;
}
} // namespace

std::optional<ListPageReader::GroupedCount> ListPageReader::groupedCount(const ListQueryInput &in)
{
    const std::optional<ListQueryInput> whole = wholeCountOf(in);
    if (!whole)
        return std::nullopt;
    const ListQueryBuilder builder(*whole);
    const BuiltQuery count = builder.countStatement();
    const BuiltQuery where = builder.whereClause();
    const QString from = QStringLiteral(" FROM ") + in.table;
    if (!count.ok() || !where.ok() || !where.sql.startsWith(from))
        return std::nullopt;
    const std::optional<IndexRead> read = coveringIndexRead(in.table, count);
    // Groups tested whole: the index the count reads first, then any other
    // whose grouped columns hold every column the condition tests (the
    // pool of owners and categories for a category, say).
    QStringList indexes;
    if (read)
        indexes << read->index;
    SqlQuery others(QStringLiteral("SELECT name FROM pragma_index_list(:t) WHERE partial=0"));
    others.bind(QStringLiteral("t"), in.table);
    if (others.open())
        while (others.next())
            if (!read || others.value(0).toString().compare(read->index, Qt::CaseInsensitive) != 0)
                indexes << others.value(0).toString();
    const QHash<QString, QList<qint64>> statistics = rowsPerValueOfAll(in.table);
    for (const QString &index : std::as_const(indexes)) {
        // Only an index whose statistics promise large groups is looked at.
        const QList<qint64> perValue = statistics.value(index.toLower());
        if (perValue.isEmpty() || perValue.at(groupDepth(perValue, perValue.size()) - 1) < kTestedGroupRows)
            continue;
        if (std::optional<GroupedCount> tested = testedGroups(*whole, where, index, perValue))
            return tested;
    }
    if (!read)
        return std::nullopt;
    const auto readsIndex = [&](const BuiltQuery &statement) {
        // The groups must come as the index is read, not be sorted apart first.
        const std::optional<IndexRead> r = coveringIndexRead(in.table, statement);
        return r && r->index.compare(read->index, Qt::CaseInsensitive) == 0;
    };
    const std::optional<IndexGroups> groups = groupsOf(read->index, statistics.value(read->index.toLower()));
    if (!groups)
        return std::nullopt;
    const QString indexed = from + QStringLiteral(" INDEXED BY ") + read->index + where.sql.mid(from.size());
    const QString grouping = groups->grouping.join(QStringLiteral(", "));
    if (groups->groupRows > kGroupRows) {
        // SQLite steps from one group of a DISTINCT to the next by a seek
        // when the statistics say its values repeat, not through its rows.
        BuiltQuery distinct = where;
        distinct.sql = QStringLiteral("SELECT DISTINCT ") + grouping + indexed;
        std::optional<BuiltQuery> perGroup = groupSlices(*whole, read->index, groups->grouping, false);
        if (perGroup && readsIndex(distinct))
            return GroupedCount{distinct, std::move(perGroup), std::nullopt};
    }
    // An index read whole under a condition: one statement through it,
    // paused at each turn's end, tests each entry as the count at once
    // does, where groups of entries would pay for the grouping at each.
    if (!read->search) {
        const std::optional<BuiltQuery> paused = PausingCount::statementOf(where, in.table, read->index);
        const std::optional<IndexRead> r = paused ? coveringIndexRead(in.table, *paused) : std::nullopt;
        if (r && !r->search && r->index.compare(read->index, Qt::CaseInsensitive) == 0)
            return GroupedCount{*paused, std::nullopt, std::nullopt, true};
    }
    BuiltQuery grouped = where;
    grouped.sql = QStringLiteral("SELECT COUNT(*)") + indexed + QStringLiteral(" GROUP BY ") + grouping;
    if (!readsIndex(grouped))
        return std::nullopt;
    return GroupedCount{grouped, std::nullopt, std::nullopt};
}

std::optional<BuiltQuery> ListPageReader::pausedTableScan(const ListQueryInput &in)
{
    const std::optional<ListQueryInput> whole = wholeCountOf(in);
    if (!whole)
        return std::nullopt;
    const ListQueryBuilder builder(*whole);
    // Only where the count at once reads the table's every row itself, in
    // one pass: a count that searches a part of it is better taken in
    // slices of the keys, each searched.
    const auto scansTable = [&](const BuiltQuery &statement) {
        const std::optional<QStringList> plan = planOf(statement);
        if (!plan)
            return false;
        int scans = 0;
        for (const QString &detail : *plan) {
            if (detail.contains(QStringLiteral("TEMP B-TREE")))
                return false;
            const std::optional<PlanRead> read = planRead(detail);
            if (!read || read->table.compare(in.table, Qt::CaseInsensitive) != 0)
                continue;
            // The table's own rows, every one: no index, no search.
            if (read->search || !read->rest.isEmpty())
                return false;
            ++scans;
        }
        return scans == 1;
    };
    if (!scansTable(builder.countStatement()))
        return std::nullopt;
    const std::optional<BuiltQuery> paused = PausingCount::statementOf(builder.whereClause(), in.table, QString());
    if (!paused || !scansTable(*paused))
        return std::nullopt;
    return paused;
}

std::optional<ListPageReader::GroupedCount> ListPageReader::testedGroups(const ListQueryInput &whole, const BuiltQuery &where,
                                                                         const QString &index, const QList<qint64> &perValue)
{
    // Groups large enough that testing each costs little beside counting it.
    const std::optional<IndexGroups> groups = groupsOf(index, perValue);
    if (!groups || groups->groupRows < kTestedGroupRows)
        return std::nullopt;
    const QString from = QStringLiteral(" FROM ") + whole.table;
    const QString indexed = from + QStringLiteral(" INDEXED BY ") + index;
    BuiltQuery count = where;
    count.sql = QStringLiteral("SELECT COUNT(*)") + indexed + where.sql.mid(from.size());
    const auto readsIndex = [&](const BuiltQuery &statement) {
        const std::optional<IndexRead> r = coveringIndexRead(whole.table, statement);
        return r && r->index.compare(index, Qt::CaseInsensitive) == 0;
    };
    // A condition of the groups' own values holds for a group whole.
    if (!testsGroupValuesOnly(count, index, groups->grouping) || !readsIndex(count))
        return std::nullopt;
    BuiltQuery distinct;
    distinct.sql = QStringLiteral("SELECT DISTINCT ") + groups->grouping.join(QStringLiteral(", ")) + indexed;
    std::optional<BuiltQuery> perGroup = groupSlices(whole, index, groups->grouping, true);
    if (!perGroup || !readsIndex(distinct))
        return std::nullopt;
    BuiltQuery test = where;
    test.sql = QStringLiteral("SELECT CASE WHEN ") + where.sql.mid(where.sql.indexOf(QStringLiteral(" WHERE ")) + 7)
               + QStringLiteral(" THEN 1 ELSE 0 END") + indexed + QStringLiteral(" WHERE ") + groupValues(groups->grouping, test.params)
               + QStringLiteral(" LIMIT 1");
    return GroupedCount{distinct, std::move(perGroup), test};
}

QString ListPageReader::groupValues(const QStringList &grouping, QVariantMap &params)
{
    // IS, so that the group of records without a value is one as well.
    QStringList equal;
    for (qsizetype i = 0; i < grouping.size(); ++i) {
        const QString name = QStringLiteral("qvGroup%1").arg(i);
        equal << grouping.at(i) + QStringLiteral(" IS :") + name;
        params.insert(name, QVariant());
    }
    return QLatin1Char('(') + equal.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

bool ListPageReader::testsGroupValuesOnly(const BuiltQuery &count, const QString &index, const QStringList &grouping)
{
    // Values equal in another collation than the bytes' may differ for the
    // condition.
    for (const QString &column : grouping)
        if (!column.endsWith(QStringLiteral(" COLLATE BINARY"), Qt::CaseInsensitive))
            return false;
    const QVariant root = SqlQuery::scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type='index' AND name=:i"),
                                           {{QStringLiteral("i"), index}});
    SqlQuery program(QStringLiteral("EXPLAIN ") + count.sql);
    if (root.isNull() || !openBound(program, count))
        return false;
    // What the statement reads of the index's entries, as SQLite's own
    // program says: the leading columns grouped, never another column or
    // the key (a test of another table by the record's key reads it too).
    QSet<int> cursors;
    while (program.next()) {
        const QString op = program.value(1).toString();
        const int cursor = program.value(2).toInt();
        if (op == QLatin1String("OpenRead") && program.value(3) == root)
            cursors.insert(cursor);
        else if (!cursors.contains(cursor))
            continue;
        else if (op == QLatin1String("Column") && program.value(3).toInt() >= grouping.size())
            return false;
        else if (op == QLatin1String("IdxRowid") || op == QLatin1String("Rowid") || op.contains(QLatin1String("Seek")))
            return false;
    }
    return !cursors.isEmpty();
}

std::optional<BuiltQuery> ListPageReader::groupSlices(const ListQueryInput &in, const QString &index, const QStringList &grouping,
                                                      bool wholeGroups)
{
    ListQueryInput slice = in;
    slice.keySlice = std::pair<qint64, qint64>{0, 0};
    BuiltQuery q = ListQueryBuilder(slice).whereClause();
    const QString from = QStringLiteral(" FROM ") + in.table;
    if (!q.ok() || !q.sql.startsWith(from))
        return std::nullopt;
    QString tested = q.sql.mid(from.size());
    if (wholeGroups) {
        // The group's condition is tested apart: only the group's entries
        // in the slice.
        const QVariant above = q.params.value(QStringLiteral("qvSliceAbove"));
        const QVariant upTo = q.params.value(QStringLiteral("qvSliceUpTo"));
        q.params = {{QStringLiteral("qvSliceAbove"), above}, {QStringLiteral("qvSliceUpTo"), upTo}};
        tested = QStringLiteral(" WHERE (") + in.keyColumn + QStringLiteral(">:qvSliceAbove AND ") + in.keyColumn
                 + QStringLiteral("<=:qvSliceUpTo)");
    }
    q.sql = QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" INDEXED BY ") + index + tested + QStringLiteral(" AND ")
            + groupValues(grouping, q.params);
    // The key's range is searched only after every column of the index is
    // met at its value: otherwise each slice would read the whole group.
    const std::optional<IndexRead> read = coveringIndexRead(in.table, q);
    if (!read || !read->search || read->index.compare(index, Qt::CaseInsensitive) != 0
        || !read->detail.contains(QStringLiteral("rowid>?")) || !read->detail.contains(QStringLiteral("rowid<?")))
        return std::nullopt;
    return q;
}

std::optional<ListQueryInput> ListPageReader::equalSlices(const ListQueryInput &in)
{
    const ListCondition &c = in.condition;
    if (in.filterMode == 1 || c.match != ListCondition::Exact || c.text.isEmpty() || SqlIdent::escapeLike(c.text) != c.text
        || !SqlIdent::isValid(in.table) || !SqlIdent::isValid(c.field) || !hasTextAffinity(in.table, c.field))
        return std::nullopt;
    ListQueryInput slice = in;
    slice.scanInKeyOrder = false;
    slice.exactAsEqual = true;
    slice.keySlice = std::pair<qint64, qint64>{0, 0};
    // Only where the plan searches one index at the value and the slice of
    // its keys, reading nothing but that index.
    const std::optional<IndexRead> read = coveringIndexRead(in.table, ListQueryBuilder(slice).countStatement());
    if (!read || !read->search || !read->detail.contains(QStringLiteral("rowid>?"))
        || !read->detail.contains(QStringLiteral("rowid<?")))
        return std::nullopt;
    return slice;
}

std::optional<qint64> ListPageReader::firstValue(SqlQuery &query, const BuiltQuery &statement)
{
    // The same text keeps its prepared statement and only the values
    // change: every slice of a count binds the same names anew, where
    // giving the text again would prepare it again at each slice.
    if (query.sql() != statement.sql)
        query.setSql(statement.sql);
    if (!openBound(query, statement))
        return std::nullopt;
    const bool row = query.next();
    const qint64 value = row ? query.value(0).toLongLong() : 0;
    const QSqlError error = query.query().lastError();
    // Reset, so that no read stays open on the connection between turns.
    query.close();
    if (error.isValid()) {
        qCWarning(lcData).noquote() << "statement failed:" << error.text() << "| SQL:" << statement.sql;
        return std::nullopt;
    }
    return value;
}

std::optional<qint64> ListPageReader::countNextSlice(BuiltQuery &statement)
{
    QElapsedTimer took;
    took.start();
    statement.params.insert(QStringLiteral("qvSliceAbove"), m_counting.next);
    statement.params.insert(QStringLiteral("qvSliceUpTo"), m_counting.next + m_counting.width);
    const std::optional<qint64> rows = firstValue(*m_counting.counts, statement);
    if (!rows) {
        m_counting = {};
        return std::nullopt;
    }
    m_counting.rows += *rows;
    m_counting.next += m_counting.width;
    return took.nsecsElapsed();
}

bool ListPageReader::countKeySlices(const QString &signature)
{
    BuiltQuery &slice = *m_counting.slices;
    const qint64 turn = turnNs();
    QElapsedTimer took;
    took.start();
    do {
        if (m_counting.groups && !m_counting.inGroup) {
            SqlQuery &groups = *m_counting.groups;
            if (!groups.next()) {
                m_counting.ns += took.nsecsElapsed();
                return finishCount(signature);
            }
            for (int i = 0; slice.params.contains(QStringLiteral("qvGroup%1").arg(i)); ++i)
                slice.params.insert(QStringLiteral("qvGroup%1").arg(i), groups.value(i));
            if (m_counting.groupTest) {
                // A group the condition leaves out is not counted at all.
                BuiltQuery &test = *m_counting.groupTest;
                for (int i = 0; test.params.contains(QStringLiteral("qvGroup%1").arg(i)); ++i)
                    test.params.insert(QStringLiteral("qvGroup%1").arg(i), groups.value(i));
                const std::optional<qint64> holds = firstValue(*m_counting.tests, test);
                if (!holds) {
                    m_counting = {};
                    return false;
                }
                if (*holds != 1)
                    continue;
            }
            m_counting.next = m_counting.first;
            m_counting.inGroup = true;
        }
        SliceWatch watch(m_counting.groups ? "count, a slice of a group's keys" : "count, a slice of a value's keys");
        const qint64 width = m_counting.width;
        const std::optional<qint64> ns = countNextSlice(slice);
        if (!ns)
            return false;
        // A slice costs what the value's rows in it cost: wider while they
        // are few, narrower when one slice alone takes the turn's time.
        if (m_countSliceMs > 0) {
            if (*ns < turn / 4)
                m_counting.width = std::min<qint64>(m_counting.width * 2, qint64(1) << 24);
            else if (*ns > turn)
                m_counting.width = std::max<qint64>(m_counting.width / 2, 1024);
        }
        watch.done(width, m_counting.width);
        if (m_counting.next >= m_counting.lastKey) {
            if (!m_counting.groups)
                break;
            m_counting.inGroup = false;
        }
    } while (m_countSliceMs > 0 && took.nsecsElapsed() < turn);
    m_counting.ns += took.nsecsElapsed();
    if (m_counting.groups || m_counting.next < m_counting.lastKey)
        return true;
    return finishCount(signature);
}

bool ListPageReader::countGroups(const QString &signature)
{
    SqlQuery &groups = *m_counting.groups;
    const qint64 turn = turnNs();
    QElapsedTimer took;
    took.start();
    SliceWatch watch("count, groups of an index");
    qint64 stepped = 0;
    bool more = true;
    qint64 last = 0;
    // A group costs about what the one before cost: the turn ends before a
    // group that would take it past its time, so that groups of a large
    // table each as long as the turn's time make a turn of one, not two.
    do {
        const qint64 before = took.nsecsElapsed();
        more = groups.next();
        if (more) {
            m_counting.rows += groups.value(0).toLongLong();
            ++stepped;
        }
        last = took.nsecsElapsed() - before;
    } while (more && took.nsecsElapsed() + last < turn);
    m_counting.ns += took.nsecsElapsed();
    watch.done(stepped, 0);
    if (more)
        return true;
    return finishCount(signature);
}

bool ListPageReader::countPaused(const QString &signature)
{
    QElapsedTimer took;
    took.start();
    SliceWatch watch("count, entries paused at the turn's end");
    const qint64 metBefore = m_counting.pausing->met();
    const qint64 entries = m_countSliceMs > 0 ? 0 : m_countSliceKeys;
    const PausingCount::Step step = m_counting.pausing->step(turnNs(), entries);
    m_counting.ns += took.nsecsElapsed();
    watch.done(m_counting.pausing->met() - metBefore, entries);
    m_counting.rows = m_counting.pausing->rows();
    if (step == PausingCount::Step::More)
        return true;
    if (step == PausingCount::Step::Failed) {
        m_counting = {};
        return false;
    }
    return finishCount(signature);
}

bool ListPageReader::finishCount(const QString &signature)
{
    if (m_counting.groups) {
        const QSqlError error = m_counting.groups->query().lastError();
        if (error.isValid()) {
            qCWarning(lcData).noquote() << "statement failed:" << error.text() << "| SQL:" << m_counting.groups->sql();
            m_counting = {};
            return false;
        }
    }
    // The slices' time stands for the count's: a list slow to count stays
    // counted in slices after the next change.
    m_kept.keepCount(signature, int(m_counting.rows), int(m_counting.ns / 1000000));
    noteCountTime(signature, m_counting.ns / 1000000);
    m_counting = {};
    return false;
}

bool ListPageReader::pagesSearch(const ListQueryInput &in)
{
    if (!in.combined.trimmed().isEmpty())
        return false;
    const QString signature = plainSignatureOf(in);
    if (m_kept.keys(signature))
        return false;
    if (m_kept.count(signature) || m_counting.signature == signature)
        return true;
    const std::optional<QString> column = textIndexedColumn(in);
    if (!column || !countableInSlices(in))
        return false;
    const SubstringSearch::Candidates found = candidatesOf(in, *column, m_fewCandidates);
    return found.ok && !found.narrowed();
}


bool ListPageReader::countAtOnceServes(int atOnceMs, int sliceMs, std::optional<qint64> lastMs, qint64 wholeScanRows)
{
    if (atOnceMs <= 0 || sliceMs <= 0)
        return false;
    // A list that took longer than a turn takes as long again; a plan that
    // reads every entry of a table of far more rows than a turn counts
    // would only lose the turn.
    return !(lastMs && *lastMs > atOnceMs) && wholeScanRows <= qint64(atOnceMs) * kRowsPerMs;
}

bool ListPageReader::triesAtOnce(const QString &signature)
{
    std::optional<qint64> lastMs;
    for (const auto &t : std::as_const(countTimes()))
        if (t.first == signature)
            lastMs = t.second;
    return countAtOnceServes(m_countAtOnceMs, m_countSliceMs, lastMs, m_wholeScan == signature ? m_wholeScanRows : 0);
}

namespace {
// The ways large lists were counted, by their signature, the most recent
// last, and the schema they were worked out for: working one out asks the
// database for a score of plans and schema rows, more than a short count
// costs, and a list counted in one window is counted so in the next.
template <typename Way>
QList<std::pair<QString, Way>> &countWays()
{
    static QList<std::pair<QString, Way>> ways;
    return ways;
}
} // namespace

ListPageReader::CountWay ListPageReader::countWayOf(const ListQueryInput &in, const QString &signature)
{
    // Of this connection and this schema: another file, or this one after
    // a restore, may lack the indexes and the functions a way counts with.
    const QString schema = DbConnection::schemaStamp();
    const bool read = !schema.isEmpty();
    QList<std::pair<QString, CountWay>> &ways = countWays<CountWay>();
    for (const auto &[known, way] : std::as_const(ways))
        if (read && known == signature && way.schema == schema)
            return way;
    CountWay way;
    way.schema = schema;
    // One value of an index counted in slices of its keys: a group of the
    // grouped count below would be the whole value, in one step.
    way.equal = equalSlices(in);
    way.grouped = !way.equal ? groupedCount(in) : std::nullopt;
    // One statement through the index, or through the table's rows.
    way.paused = !way.equal && !way.grouped ? pausedTableScan(in) : std::nullopt;
    if (way.grouped && way.grouped->pauses)
        way.paused = way.grouped->groups;
    if (read) {
        ways.removeIf([&signature](const auto &w) { return w.first == signature; });
        ways.append({signature, way});
        while (ways.size() > 32)
            ways.removeFirst();
    }
    return way;
}

qint64 ListPageReader::turnNs()
{
    const bool first = std::exchange(m_counting.firstTurn, false);
    if (!first)
        return qint64(m_countSliceMs) * 1000000;
    // What working out the count's way took of this turn is spent already.
    return std::max<qint64>(qint64(m_countAtOnceMs) * 1000000 - m_turnStarted.nsecsElapsed(), 1000000);
}

TimedCount::Result ListPageReader::countAtOnce(const BuiltQuery &count, const QString &signature)
{
    QElapsedTimer took;
    took.start();
    qint64 rows = 0;
    SliceWatch watch("count at once, cut at its time");
    const TimedCount::Result result = TimedCount::run(count, turnNs(), &rows);
    watch.done(result == TimedCount::Result::Counted ? rows : 0, 0);
    if (result == TimedCount::Result::Counted)
        m_kept.keepCount(signature, int(rows), int(took.elapsed()));
    // A count cut off took longer than its time; its slices then tell how
    // much longer (finishCount), and whether the next one is tried at once.
    if (result != TimedCount::Result::Failed)
        noteCountTime(signature, result == TimedCount::Result::Cut ? m_countAtOnceMs + 1 : took.elapsed());
    return result;
}

bool ListPageReader::countSlice(const ListQueryInput &in)
{
    m_turnStarted.start();
    const QString signature = plainSignatureOf(in);
    const QString stamp = DbConnection::changeStamp();
    if (stamp.isEmpty() || m_kept.count(signature)) {
        m_counting = {};
        return false;
    }
    if (m_counting.signature != signature || m_counting.stamp != stamp) {
        // From the start: a change may have added or taken rows anywhere.
        qint64 lowest = 0, highest = 0;
        if (!keyRange(in, lowest, highest)) {
            m_counting = {};
            return false;
        }
        m_counting = {signature, stamp, lowest - 1, highest, 0, m_countSliceKeys};
        m_counting.first = lowest - 1;
        m_counting.counts = std::make_shared<SqlQuery>();
        // A small table is read in few slices of its keys, which cost
        // little more than its index.
        const bool large = highest - lowest + 1 > m_firstSlicedFrom;
        const CountWay way = large ? countWayOf(in, signature) : CountWay{};
        const std::optional<ListQueryInput> &equal = way.equal;
        const std::optional<GroupedCount> &grouped = way.grouped;
        const std::optional<BuiltQuery> &paused = way.paused;
        if (equal)
            m_counting.slices = ListQueryBuilder(*equal).countStatement();
        if (paused) {
            m_counting.pausing = std::make_shared<PausingCount>(*paused);
        } else if (grouped) {
            auto groups = std::make_shared<SqlQuery>(grouped->groups.sql);
            if (!openBound(*groups, grouped->groups)) {
                m_counting = {};
                return false;
            }
            m_counting.groups = std::move(groups);
            m_counting.slices = grouped->perGroup;
            m_counting.groupTest = grouped->groupTest;
            if (m_counting.groupTest)
                m_counting.tests = std::make_shared<SqlQuery>();
        }
        // Timed slices begin no wider than a table's rows in key order may
        // be read at once: what the first one takes sizes the next, as wide
        // as the machine's load and the pages' place allow.
        if (m_countSliceMs > 0)
            m_counting.width = std::min<qint64>(m_counting.width, kKeySliceMost);
        // Most counts take less than a turn: the first step may take the
        // turn's whole time, where pausing after a slice's time would cost
        // more turns than such a count itself. Where the slices are of the
        // keys, one statement counts the same at once: an exact value
        // through its index, or the condition as it stands.
        m_counting.firstTurn = triesAtOnce(signature);
        if (m_counting.firstTurn && !m_counting.groups && !m_counting.pausing) {
            ListQueryInput once = equal.value_or(in);
            once.scanInKeyOrder = false;
            once.keySlice.reset();
            switch (countAtOnce(ListQueryBuilder(once).countStatement(), signature)) {
            case TimedCount::Result::Counted:
            case TimedCount::Result::Failed:
                m_counting = {};
                return false;
            case TimedCount::Result::Cut:
                // This turn's time is spent: the slices begin with the next.
                m_counting.firstTurn = false;
                return true;
            }
        }
    }
    if (m_counting.slices)
        return countKeySlices(signature);
    if (m_counting.groups)
        return countGroups(signature);
    if (m_counting.pausing)
        return countPaused(signature);
    ListQueryInput slice = in;
    slice.scanInKeyOrder = true;
    slice.keySlice = std::pair<qint64, qint64>{0, 0};
    BuiltQuery statement = ListQueryBuilder(slice).countStatement();
    // Several narrow slices a turn, each about a quarter of its time: a
    // slice of rows not yet read from the disk costs many times one read
    // before, and a narrow one then overshoots the turn little.
    const qint64 turn = turnNs();
    QElapsedTimer took;
    took.start();
    do {
        SliceWatch watch("count, a slice of the keys");
        const qint64 width = m_counting.width;
        const std::optional<qint64> ns = countNextSlice(statement);
        if (!ns)
            return false;
        if (m_countSliceMs > 0) {
            const double scale = double(turn) / 4 / double(std::max<qint64>(*ns, 1));
            m_counting.width = std::clamp<qint64>(qint64(m_counting.width * std::clamp(scale, 0.25, 1.5)), 256, kKeySliceMost);
        }
        watch.done(width, m_counting.width);
    } while (m_counting.next < m_counting.lastKey && m_countSliceMs > 0 && took.nsecsElapsed() < turn);
    m_counting.ns += took.nsecsElapsed();
    if (m_counting.next < m_counting.lastKey)
        return true;
    return finishCount(signature);
}

std::optional<QList<int>> ListPageReader::scannedKeys(const ListQueryBuilder &builder)
{
    const QString signature = signatureOf(builder);
    if (const QList<int> *kept = m_kept.keys(signature))
        return *kept;
    ListQueryInput in = builder.input();
    narrowByTextIndex(in);
    QList<int> keys;
    if (!ListKeyScanner::scan(ListQueryBuilder(in), keys))
        return std::nullopt;
    sortKeys(keys, in.descending);
    m_kept.keepKeys(signature, keys);
    return keys;
}

bool ListPageReader::scansInSlices(const ListQueryBuilder &builder)
{
    const ListQueryInput &in = builder.input();
    return !m_kept.keys(signatureOf(builder)) && !DbConnection::changeStamp().isEmpty() && SqlIdent::isValid(in.table)
           && SqlIdent::isValid(in.keyColumn) && keyIsRowNumber(in.table, in.keyColumn) && largeTable(in);
}

SteppedKeyScan::Step ListPageReader::scanSlice(const ListQueryBuilder &builder)
{
    return scanFor(builder, qint64(m_countSliceMs) * 1000000);
}

SteppedKeyScan::Step ListPageReader::scanAtOnce(const ListQueryBuilder &builder, qint64 spentNs)
{
    if (m_countAtOnceMs <= 0 || m_countSliceMs <= 0)
        return SteppedKeyScan::Step::More;
    // The turn also reads and shows the search's page: a quarter of its
    // time is left for that. Opening the search reads its first rows
    // before the budget is looked at, so a turn with none of it left does
    // not open it.
    const qint64 budgetNs = qint64(m_countAtOnceMs) * 750000 - spentNs;
    if (budgetNs <= 0)
        return SteppedKeyScan::Step::More;
    return scanFor(builder, budgetNs);
}

SteppedKeyScan::Step ListPageReader::scanFor(const ListQueryBuilder &builder, qint64 budgetNs)
{
    const QString signature = signatureOf(builder);
    if (m_kept.keys(signature)) {
        m_scanning = {};
        return SteppedKeyScan::Step::Done;
    }
    const QString stamp = DbConnection::changeStamp();
    if (!m_scanning.scan || m_scanning.signature != signature || m_scanning.stamp != stamp) {
        // From the start: a change may have added or taken rows anywhere.
        ListQueryInput in = builder.input();
        narrowByTextIndex(in);
        auto scan = std::make_shared<SteppedKeyScan>();
        if (!scan->start(ListQueryBuilder(in))) {
            m_scanning = {};
            return SteppedKeyScan::Step::Failed;
        }
        m_scanning = {signature, stamp, std::move(scan)};
    }
    SliceWatch watch("search, keys found until its time");
    const qsizetype found = m_scanning.scan->keys().size();
    const SteppedKeyScan::Step step = m_scanning.scan->step(budgetNs);
    watch.done(m_scanning.scan->keys().size() - found, 0);
    if (step == SteppedKeyScan::Step::Done) {
        QList<int> keys = m_scanning.scan->takeKeys();
        sortKeys(keys, builder.input().descending);
        m_kept.keepKeys(signature, keys);
    }
    if (step != SteppedKeyScan::Step::More)
        m_scanning = {};
    return step;
}

QString ListPageReader::plainSignatureOf(const ListQueryInput &in)
{
    // Named as the count was kept, whichever way the pages are read.
    ListQueryInput plain = in;
    plain.scanInKeyOrder = false;
    return signatureOf(ListQueryBuilder(plain));
}

bool ListPageReader::buildLadderSlice(const ListQueryInput &in, int total)
{
    const ListQueryBuilder builder(in);
    const QString signature = plainSignatureOf(in);
    // Only a count kept at this moment tells how many rows the walk must meet.
    if (total <= m_ladderFrom || !builder.ordersByKey() || m_kept.ladder(signature) || m_kept.count(signature) != total
        || !SqlIdent::isValid(in.table) || !SqlIdent::isValid(in.keyColumn)) {
        m_work = {};
        return false;
    }
    const QString stamp = DbConnection::changeStamp();
    if (m_work.signature != signature || m_work.stamp != stamp || m_work.total != total) {
        // From the start: the keys' range bounds the slices.
        qint64 lowest = 0, highest = 0;
        if (!keyRange(in, lowest, highest)) {
            m_work = {};
            return false;
        }
        m_work = {};
        m_work.signature = signature;
        m_work.stamp = stamp;
        m_work.total = total;
        m_work.first = m_work.next = lowest - 1;
        m_work.lastKey = highest;
    }
    ListQueryInput slice = in;
    slice.scanInKeyOrder = true;
    // The first slice narrow: what it takes sizes the next ones, whatever
    // the machine's load and whether its pages come from the disk.
    const qint64 width = m_work.width > 0 ? m_work.width : std::min<qint64>(m_sliceKeys, kFirstLadderSlice);
    slice.keySlice = std::pair{m_work.next, m_work.next + width};
    QElapsedTimer took;
    took.start();
    SliceWatch watch("ladder, a slice of the keys");
    if (!ListKeyScanner::ladderSlice(ListQueryBuilder(slice), m_ladderStep, m_work.part)) {
        m_work = {};
        return false;
    }
    m_work.next += width;
    // The next slice about as wide as fits a short turn of the loop, never
    // wider than the slices asked for: rows not read from the disk before
    // cost several times more.
    const double scale = 20e6 / double(std::max<qint64>(took.nsecsElapsed(), 1));
    m_work.width = std::clamp<qint64>(qint64(width * std::clamp(scale, 0.25, 1.5)), std::min(1024, m_sliceKeys), m_sliceKeys);
    watch.done(width, m_work.width);
    if (m_work.next < m_work.lastKey)
        return true;
    // A walk that met another number of rows than the count belongs to
    // other data.
    if (m_work.part.ascending && m_work.part.rows == total)
        m_kept.keepLadder(signature, {m_ladderStep, m_work.part.keys});
    m_work = {};
    return false;
}

bool ListPageReader::ladderKept(const ListQueryInput &in)
{
    return m_kept.ladder(plainSignatureOf(in)) != nullptr;
}

bool ListPageReader::waitsForLadder(const ListQueryInput &in, int total, int offset, int count)
{
    const ListQueryBuilder builder(in);
    if (!builder.ordersByKey() || total <= m_ladderFrom || std::min(offset, total - offset - count) <= m_ladderStep)
        return false;
    if (m_lastPage.wayTo(signatureOf(builder), total, offset, count).step != KeysetPageMemo::ByOffset)
        return false;
    return !ladderKept(in);
}

double ListPageReader::ladderShare() const
{
    const qint64 width = m_work.lastKey - m_work.first;
    return width > 0 ? std::clamp(double(m_work.next - m_work.first) / double(width), 0.0, 1.0) : 0.0;
}

const ListResultMemo::Ladder *ListPageReader::ladderOf(const ListQueryInput &in, const QString &signature, int total)
{
    // What the window read between its events is finished now.
    while (buildLadderSlice(in, total)) {
    }
    return m_kept.ladder(signature);
}

std::optional<BuiltQuery> ListPageReader::fromLadder(const ListQueryInput &in, const QString &signature, int total,
                                                     int offset, int count)
{
    if (total <= m_ladderFrom || std::min(offset, total - offset - count) <= m_ladderStep)
        return std::nullopt;
    const ListResultMemo::Ladder *ladder = ladderOf(in, signature, total);
    if (!ladder || ladder->step < 1)
        return std::nullopt;
    // The page's first row has place a in ascending key order; the rung at
    // or before it in list order starts the read.
    const int step = ladder->step;
    qsizetype rung = 0;
    int skip = 0;
    if (in.descending) {
        const int a = total - 1 - offset;
        rung = (a + step - 1) / step;
        skip = int(rung) * step - a;
    } else {
        rung = offset / step;
        skip = offset - int(rung) * step;
    }
    if (rung >= ladder->keys.size())
        return std::nullopt;
    return ListQueryBuilder(in).pageFromKey(count, ladder->keys.at(rung), skip);
}

std::optional<ListPageReader::Page> ListPageReader::read(const ListQueryInput &in, int total, int offset, int count,
                                                         const QList<int> &scanned, const QList<ListColumn> &columns,
                                                         const QString &keyColumn)
{
    Page page;
    const bool byKey = ListQueryBuilder(in).ordersByKey();
    const QString signature = signatureOf(ListQueryBuilder(in));
    // Only a list in key order continues from a page's keys.
    const KeysetPageMemo::Way way = byKey ? m_lastPage.wayTo(signature, total, offset, count) : KeysetPageMemo::Way{};
    if (count > 0) {
        ListQueryInput pin = in;
        // A large result is read in key order, so a page stops early; a
        // small one is found through the condition's index and sorted.
        pin.scanInKeyOrder = byKey && (total < 0 || total > KeysetPageMemo::KeyOrderScanFrom);
        const ListQueryBuilder pb(pin);
        bool reversed = false;
        bool byRowKeys = false;
        BuiltQuery bq;
        if (offset + count <= scanned.size()) {
            bq = pb.rowsStatement(scanned.mid(offset, count));
            byRowKeys = true;
        } else if (way.step == KeysetPageMemo::AfterLastKey) {
            bq = pb.pageAfterKey(count, way.key, true);   // the next page
        } else if (way.step == KeysetPageMemo::BeforeFirstKey) {
            bq = pb.pageAfterKey(count, way.key, false);   // the previous page
            reversed = true;
        } else if (const std::optional<BuiltQuery> far = byKey ? fromLadder(pin, signature, total, offset, count)
                                                              : std::nullopt) {
            bq = *far;
        } else {
            // Pages past the middle are read from the other end, so no page
            // skips more than half of the result.
            reversed = total >= 0 && offset > total / 2;
            bq = reversed ? pb.pageStatement(count, total - offset - count, true) : pb.pageStatement(count, offset);
        }
        // Kept prepared: a window made anew reads its first page by the
        // same statement.
        SqlQuery q(bq.sql, SqlQuery::Statement::Kept);
        for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!bq.ok() || !q.openDirect())
            return std::nullopt;
        // Each column's place found once: by name a value costs a look
        // through the statement's columns, more than reading the row. The
        // statement's names are read once for all of them.
        const QStringList names = q.columnNames();
        QList<int> places;
        places.reserve(columns.size());
        for (const ListColumn &c : columns)
            places << SqlQuery::placeIn(names, c.sFieldName);
        const int keyPlace = SqlQuery::placeIn(names, keyColumn);
        while (q.next()) {
            QVector<QVariant> r;
            r.reserve(places.size());
            for (const int i : std::as_const(places))
                r << (i < 0 ? QVariant() : q.value(i));
            page.rows << r;
            page.keys << (keyPlace < 0 ? 0 : q.value(keyPlace).toInt());
        }
        // A failure was logged by the data layer.
        if (!q.lastError().isEmpty())
            return std::nullopt;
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

bool ListPageReader::statisticsInSlices(const ListQueryInput &in)
{
    ListQueryInput slice = in;
    slice.dateGroups = 1;
    slice.datesAfter = QVariant();
    const ListQueryBuilder builder(slice);
    if (in.filterMode != 0 || builder.foldedDatePrefix() == 0 || !SqlIdent::isValid(in.table)
        || !SqlIdent::isValid(in.keyColumn) || !largeTable(in))
        return false;
    const BuiltQuery statement = builder.statisticsStatement();
    const std::optional<QStringList> plan = planOf(statement);
    // Groups sorted apart are all made before the first comes out.
    return plan && std::none_of(plan->cbegin(), plan->cend(),
                                [](const QString &detail) { return detail.contains(QStringLiteral("TEMP B-TREE")); });
}

std::optional<QList<QVariantMap>> ListPageReader::statisticsRows(const BuiltQuery &statement, Turn *turn)
{
    // Kept and read straight through SQLite: the slices of a statistics
    // run the same text, and its columns' names are read once, not at
    // every row.
    SqlQuery q(statement.sql, SqlQuery::Statement::Kept);
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!statement.ok() || !q.openDirect())
        return std::nullopt;
    const QStringList names = q.columnNames();
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap r;
        for (int i = 0; i < names.size(); ++i)
            r.insert(names.at(i), q.value(i));
        rows << r;
        if (turn && turn->took && turn->took->nsecsElapsed() >= turn->budgetNs) {
            turn->cut = true;
            break;
        }
    }
    // A failure was logged by the data layer.
    if (!q.lastError().isEmpty())
        return std::nullopt;
    return rows;
}

QList<QVariantMap> ListPageReader::foldDates(const QList<QVariantMap> &rows, int prefix)
{
    const QString title = QStringLiteral("amytitle");
    // An empty title and a missing one stay two groups, as grouping in SQL
    // keeps them; the groups come in SQL's order of texts, by their UTF-8.
    QMap<std::pair<bool, QByteArray>, QVariantMap> groups;
    for (const QVariantMap &r : rows) {
        const QVariant date = r.value(title);
        const QString folded = date.isNull() ? QString() : date.toString().left(prefix);
        const std::pair<bool, QByteArray> key{!date.isNull(), folded.toUtf8()};
        auto it = groups.find(key);
        if (it == groups.end()) {
            QVariantMap first = r;
            first.insert(title, date.isNull() ? QVariant() : QVariant(folded));
            groups.insert(key, first);
            continue;
        }
        for (auto v = r.cbegin(); v != r.cend(); ++v) {
            if (v.key() == title || v.value().isNull())
                continue;
            QVariant &sum = (*it)[v.key()];
            // Amounts come as the text of their exact cents and stay exact.
            const bool money = v.value().typeId() == QMetaType::QString || sum.typeId() == QMetaType::QString;
            const bool whole = v.value().typeId() == QMetaType::LongLong && (sum.isNull() || sum.typeId() == QMetaType::LongLong);
            if (money)
                sum = MoneyAmount::text(MoneyAmount::fromValue(sum) + MoneyAmount::fromValue(v.value()));
            else
                sum = whole ? QVariant(sum.toLongLong() + v.value().toLongLong()) : QVariant(sum.toDouble() + v.value().toDouble());
        }
    }
    return groups.values();
}
