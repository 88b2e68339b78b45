#include "substringsearch.h"

#include "datalog.h"
#include "dbconnection.h"
#include "longwork.h"
#include "shardedindexfill.h"
#include "sqlident.h"
#include "sqlquery.h"
#include "transactionguard.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Two characters nobody types: after them every one- and two-character
// text of a value begins a trigram of the value.
const QString kPad = QStringLiteral("char(1,1)");

// Each trigram's rows are counted up to this many; beyond, their number
// is estimated.
constexpr int kSampled = 2000;
// Trigrams of more rows than this are not looked up: reading their lists
// costs more than confirming the rows the other trigrams give.
constexpr qint64 kUsable = 100000;

QString ftsName(const QString &table)
{
    return table + QStringLiteral("_fts");
}

QString termsName(const QString &table)
{
    return table + QStringLiteral("_fts_terms");
}

// Nothing ranks the rows found (they are only candidates, confirmed one by
// one), so the index keeps no per-row token counts: columnsize=0 spares a
// row of them for every row of the table, about a tenth of the building.
QString createStatement(const QString &table, const QStringList &columns)
{
    return QStringLiteral("CREATE VIRTUAL TABLE ") + ftsName(table) + QStringLiteral(" USING fts5(")
           + columns.join(QStringLiteral(", "))
           + QStringLiteral(", content='', tokenize='trigram', detail='column', columnsize=0)");
}

// "coalesce(p.a,'')||char(1,1), ..." for the trigger's row p.
QString paddedValues(const QString &row, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("coalesce(") + row + c + QStringLiteral(",'')||") + kPad;
    return out.join(QStringLiteral(", "));
}

QStringList triggerStatements(const QString &table, const QStringList &columns)
{
    const QString fts = ftsName(table);
    const QString cols = columns.join(QStringLiteral(", "));
    const QString add = QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (rowid, ") + cols
                        + QStringLiteral(") VALUES (new.iID, ") + paddedValues(QStringLiteral("new."), columns)
                        + QStringLiteral(");");
    // A contentless index forgets a row only when told its indexed values.
    const QString remove = QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (") + fts + QStringLiteral(", rowid, ")
                           + cols + QStringLiteral(") VALUES ('delete', old.iID, ")
                           + paddedValues(QStringLiteral("old."), columns) + QStringLiteral(");");
    const QString prefix = QStringLiteral("CREATE TRIGGER tr_") + fts;
    return {prefix + QStringLiteral("_ins AFTER INSERT ON ") + table + QStringLiteral(" BEGIN ") + add
                + QStringLiteral(" END"),
            prefix + QStringLiteral("_del AFTER DELETE ON ") + table + QStringLiteral(" BEGIN ") + remove
                + QStringLiteral(" END"),
            prefix + QStringLiteral("_upd AFTER UPDATE OF iID, ") + cols + QStringLiteral(" ON ") + table
                + QStringLiteral(" BEGIN ") + remove + QLatin1Char(' ') + add + QStringLiteral(" END")};
}

// What the schema holds of a table's text index: its statement and
// whether its terms can be read. A search asks before every page and
// count, and the schema rows cost more than a rare text's lookup; they
// are read again once the connection or its schema changed.
struct IndexSchema
{
    QString stamp;   // DbConnection::schemaStamp() when read
    QString sql;     // the index's CREATE statement, empty without one
    bool terms = false;
    QStringList columns;   // the columns it holds, read out of sql once
};

// The columns of an index laid out as ensureIndex makes it (or made it
// before it left out the per-row sizes, until the next start builds it
// again): what "fts5(" holds before the options; none for another layout.
QStringList columnsOfIndex(const QString &sql)
{
    static const QRegularExpression layout(
        QStringLiteral("USING fts5\\((.*), content='', tokenize='trigram', detail='column'(?:, columnsize=0)?\\)$"));
    const QRegularExpressionMatch m = layout.match(sql.simplified());
    if (!m.hasMatch())
        return {};
    const QStringList columns = m.captured(1).split(QStringLiteral(", "));
    if (std::any_of(columns.cbegin(), columns.cend(), [](const QString &c) { return !SqlIdent::isValid(c); }))
        return {};
    return columns;
}

std::optional<IndexSchema> indexSchemaOf(const QString &table)
{
    // The program's connection is only used from its own thread.
    static QHash<QString, IndexSchema> known;
    const QString stamp = DbConnection::schemaStamp();
    const auto kept = known.constFind(table);
    if (!stamp.isEmpty() && kept != known.cend() && kept->stamp == stamp)
        return *kept;
    SqlQuery q(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE name IN (:f,:t)"), SqlQuery::Statement::Kept);
    q.bind(QStringLiteral("f"), ftsName(table));
    q.bind(QStringLiteral("t"), termsName(table));
    if (!q.open())
        return std::nullopt;
    IndexSchema read;
    read.stamp = stamp;
    while (q.next()) {
        if (q.value(0).toString() == ftsName(table))
            read.sql = q.value(1).toString();
        else
            read.terms = true;
    }
    read.columns = columnsOfIndex(read.sql);
    if (!stamp.isEmpty())
        known.insert(table, read);
    return read;
}

bool inPlace(const QString &table, const QStringList &columns, bool *ok)
{
    const QString fts = ftsName(table);
    const QVariant sql = SqlQuery::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=:n"),
                                             {{QStringLiteral("n"), fts}}, ok);
    if (!*ok || sql.toString().simplified() != createStatement(table, columns).simplified())
        return false;
    const QVariant parts = SqlQuery::scalar(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE (type='trigger' AND name IN (:i,:d,:u)) OR name=:t"),
        {{QStringLiteral("i"), QStringLiteral("tr_") + fts + QStringLiteral("_ins")},
         {QStringLiteral("d"), QStringLiteral("tr_") + fts + QStringLiteral("_del")},
         {QStringLiteral("u"), QStringLiteral("tr_") + fts + QStringLiteral("_upd")},
         {QStringLiteral("t"), termsName(table)}},
        ok);
    return *ok && parts.toInt() == 4;
}

// The runs of text between the characters that break holds true for.
template <typename Break>
QStringList runsBetween(const QString &text, Break breaks)
{
    QStringList out;
    QString run;
    for (const QChar c : text) {
        if (breaks(c)) {
            if (!run.isEmpty())
                out << run;
            run.clear();
        } else {
            run += c;
        }
    }
    if (!run.isEmpty())
        out << run;
    return out;
}

// The runs of text between control characters: the index pads with one,
// so none may be part of a looked-up text.
QStringList plainRuns(const QStringList &pieces)
{
    QStringList out;
    for (const QString &p : pieces)
        out << runsBetween(p, [](QChar c) { return c.unicode() < 0x20; });
    return out;
}

QList<QString> trigrams(const QString &text)
{
    const QList<uint> chars = text.toUcs4();
    QList<QString> grams;
    for (qsizetype i = 0; i + 3 <= chars.size(); ++i) {
        const QString g = QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData() + i), 3);
        if (!grams.contains(g))
            grams << g;
    }
    return grams;
}

QString quoted(QString g)
{
    g.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + g + QLatin1Char('"');
}

QString columnFilter(const QStringList &columns, const QString &expression)
{
    return QStringLiteral("{") + columns.join(QLatin1Char(' ')) + QStringLiteral("} : (") + expression
           + QLatin1Char(')');
}

// How many rows (up to limit + 1) the statement of row ids gives.
int countUpTo(const QString &sql, const QVariantMap &params, int limit, bool *ok)
{
    const QVariant n = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(" LIMIT ")
                                               + QString::number(limit + 1) + QLatin1Char(')'),
                                           params, ok, SqlQuery::Statement::Kept);
    return n.toInt();
}

// How many rows hold a term: counted up to bound; above it, estimated from
// the share of the table's ids that the first bound + 1 rows span (ids are
// spread evenly enough to rank terms by it).
struct RowsOfTerm
{
    QString table;
    int bound;
    qint64 span = -1;

    // One statement for every term of a search, prepared once and kept for
    // the next search: preparing a statement of the text index costs about
    // as much as counting a rare term.
    std::unique_ptr<SqlQuery> query;

    qint64 operator()(const QString &match, bool *ok)
    {
        if (!query) {
            const QString fts = ftsName(table);
            query = std::make_unique<SqlQuery>(QStringLiteral("SELECT COUNT(*), MIN(r), MAX(r) FROM (SELECT rowid AS r FROM ") + fts
                                               + QStringLiteral(" WHERE ") + fts + QStringLiteral(" MATCH :m LIMIT ")
                                               + QString::number(bound + 1) + QLatin1Char(')'),
                                               SqlQuery::Statement::Kept);
        }
        SqlQuery &q = *query;
        q.bind(QStringLiteral("m"), match);
        // Straight through SQLite: a rare term is counted in less time than
        // Qt's driver takes to run a statement and fetch its row.
        *ok = q.openDirect() && q.next();
        if (!*ok)
            return 0;
        const qint64 n = q.value(0).toLongLong();
        if (n <= bound)
            return n;
        if (span < 0) {
            // The ends move with the rows: kept while no row changed.
            static QHash<QString, std::pair<QString, qint64>> spans;
            const QString stamp = DbConnection::changeStamp();
            const auto kept = spans.constFind(table);
            if (!stamp.isEmpty() && kept != spans.cend() && kept->first == stamp) {
                span = kept->second;
            } else {
                // Two reads of the ends of the table: one aggregate of both
                // would read every row.
                SqlQuery t(QStringLiteral("SELECT (SELECT MIN(rowid) FROM ") + table
                           + QStringLiteral("), (SELECT MAX(rowid) FROM ") + table + QStringLiteral(")"));
                *ok = t.open() && t.next();
                if (!*ok)
                    return 0;
                span = t.value(1).toLongLong() - t.value(0).toLongLong() + 1;
                if (!stamp.isEmpty())
                    spans.insert(table, {stamp, span});
            }
        }
        const qint64 spanned = q.value(2).toLongLong() - q.value(1).toLongLong() + 1;
        return std::max(n, spanned > 0 ? n * span / spanned : n);
    }
};

// The index folds letter case, so its terms are looked up folded. Only texts
// whose folding is plain (ASCII, or characters without case such as Chinese)
// are looked up as terms.
bool foldsPlainly(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && (c.isSurrogate() || c.toLower() != c || c.toUpper() != c))
            return false;
    }
    return true;
}

QString asciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}

} // namespace

bool SubstringSearch::ensureIndex(const QString &table, const QStringList &columns, QString *error)
{
    if (!SqlIdent::isValid(table) || columns.isEmpty()
        || std::any_of(columns.cbegin(), columns.cend(), [](const QString &c) { return !SqlIdent::isValid(c); })) {
        if (error)
            *error = QStringLiteral("bad index of ") + table;
        return false;
    }
    bool ok = true;
    if (inPlace(table, columns, &ok)) {
        ShardedIndexFill::removeLeftovers();
        return true;
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("cannot read the schema");
        return false;
    }
    qint64 first = 0;
    qint64 last = -1;
    if (!rowEnds(table, &first, &last, error))
        return false;
    const QString caption = QStringLiteral("建立查询索引 ") + table;
    // Reported at each step, an empty table's too: a commit waits for the
    // disk, and several in a row kept the progress still for half a second.
    const qint64 rows = last >= first ? last - first + 1 : 0;
    if (rows > 0)
        qCInfo(lcData).noquote() << "building the text index of" << table;
    LongWork::report(caption, 0, rows);
    const QString fts = ftsName(table);
    // A large table is filled on several threads before the transaction
    // begins (the pieces must be attached outside it).
    std::optional<ShardedIndexFill> sharded;
    if (last - first + 1 >= ShardedIndexFill::MinRows) {
        sharded.emplace(ShardedIndexFill::Job{table, fts, createStatement(table, columns), columns.join(QStringLiteral(", ")),
                                              paddedValues(QString(), columns), first, last, caption});
        QString why;
        if (!sharded->prepare(&why)) {
            qCInfo(lcData).noquote() << "text index of" << table << "filled on one thread:" << why;
            sharded.reset();
        }
    }
    TransactionGuard tx;
    if (!tx.active()) {
        if (error)
            *error = QStringLiteral("cannot begin a transaction");
        return false;
    }
    // Named in main: the attached pieces hold tables of the same names.
    QStringList steps;
    for (const char *t : {"_ins", "_del", "_upd"})
        steps << QStringLiteral("DROP TRIGGER IF EXISTS main.tr_") + fts + QLatin1String(t);
    steps << QStringLiteral("DROP TABLE IF EXISTS main.") + termsName(table) << QStringLiteral("DROP TABLE IF EXISTS main.") + fts
          << createStatement(table, columns)
          << QStringLiteral("CREATE VIRTUAL TABLE ") + termsName(table) + QStringLiteral(" USING fts5vocab(") + fts
                 + QStringLiteral(", 'instance')")
          << triggerStatements(table, columns);
    for (const QString &s : std::as_const(steps)) {
        if (!SqlQuery::run(s, {}, error))
            return false;
    }
    bool filled = false;
    if (sharded) {
        QString why;
        ShardedIndexFill::Taken taken;
        {
            // Copying the pieces of a large table is one long statement each.
            LongWork::Statement beat(caption);
            taken = sharded->takeInto(&why);
        }
        switch (taken) {
        case ShardedIndexFill::Taken::Yes:
            filled = true;
            break;
        case ShardedIndexFill::Taken::NotUsable:
            qCInfo(lcData).noquote() << "text index of" << table << "filled on one thread:" << why;
            break;
        case ShardedIndexFill::Taken::Failed:
            if (error)
                *error = why;
            return false;
        }
    }
    if (!filled && !fillInPlace(table, columns, first, last, error))
        return false;
    if (!(sharded && filled ? sharded->commit(tx) : tx.commit())) {
        if (error)
            *error = QStringLiteral("cannot commit the index of ") + table;
        return false;
    }
    LongWork::report(caption, rows, rows);
    // The pieces' files go before the index counts as built.
    sharded.reset();
    qCInfo(lcData).noquote() << "text index of" << table << "built";
    return true;
}

bool SubstringSearch::rowEnds(const QString &table, qint64 *first, qint64 *last, QString *error)
{
    SqlQuery ends(QStringLiteral("SELECT (SELECT MIN(iID) FROM ") + table + QStringLiteral("), (SELECT MAX(iID) FROM ")
                  + table + QStringLiteral(")"));
    if (!ends.open() || !ends.next()) {
        if (error)
            *error = QStringLiteral("cannot read the rows of ") + table;
        return false;
    }
    if (!ends.value(0).isNull()) {
        *first = ends.value(0).toLongLong();
        *last = ends.value(1).toLongLong();
    }
    return true;
}

bool SubstringSearch::fillInPlace(const QString &table, const QStringList &columns, qint64 first, qint64 last,
                                  QString *error)
{
    const QString fts = ftsName(table);
    const QString caption = QStringLiteral("建立查询索引 ") + table;
    // While the rows are poured in, the index's pieces are not merged as
    // they come (most of the work of filling it); they are merged once at
    // the end.
    for (const char *setting : {"('automerge', 0)", "('crisismerge', 1999)"}) {
        if (!SqlQuery::run(QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (") + fts + QStringLiteral(", rank) VALUES ")
                               + QLatin1String(setting),
                           {}, error))
            return false;
    }
    // In slices of the row ids, each reported, so a large table shows how
    // far it got.
    const QString insert = QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (rowid, ")
                           + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT iID, ")
                           + paddedValues(QString(), columns) + QStringLiteral(" FROM ") + table
                           + QStringLiteral(" WHERE iID>=:lo AND iID<=:hi");
    qint64 width = ShardedIndexFill::Slice;
    for (qint64 lo = first; lo <= last;) {
        const qint64 hi = last - lo < width ? last : lo + width - 1;
        SqlQuery q(insert);
        q.bind(QStringLiteral("lo"), lo);
        q.bind(QStringLiteral("hi"), hi);
        // A slice of tens of thousands of rows takes a good part of a
        // second to tokenize: the progress keeps painting meanwhile.
        LongWork::Statement beat(caption, lo - first, last - first + 1);
        if (!q.exec()) {
            if (error)
                *error = q.lastError();
            return false;
        }
        width = ShardedIndexFill::nextSliceWidth(width, q.numRowsAffected());
        LongWork::report(caption, hi - first + 1, last - first + 1);
        lo = hi + 1;
    }
    const QStringList merge = {
        QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (") + fts + QStringLiteral(") VALUES ('optimize')"),
        // SQLite's own defaults again for the rows written later.
        QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (") + fts + QStringLiteral(", rank) VALUES ('automerge', 4)"),
        QStringLiteral("INSERT INTO ") + fts + QStringLiteral(" (") + fts + QStringLiteral(", rank) VALUES ('crisismerge', 16)")};
    LongWork::Statement beat(caption);
    for (const QString &s : merge) {
        if (!SqlQuery::run(s, {}, error))
            return false;
    }
    return true;
}

QStringList SubstringSearch::indexedColumns(const QString &table, bool *ok)
{
    const std::optional<IndexSchema> schema = indexSchemaOf(table);
    if (ok)
        *ok = schema.has_value();
    return schema ? schema->columns : QStringList();
}

SubstringSearch::Candidates SubstringSearch::candidates(const QString &table, const QStringList &columns,
                                                        const QStringList &pieces, int common, const QString &tag)
{
    Candidates out;
    // The index and the rows' own test do not see a NUL or a lone surrogate
    // alike: a text holding one is searched row by row, so that both ways
    // find the same rows.
    if (!std::all_of(pieces.cbegin(), pieces.cend(), &SubstringSearch::searchable))
        return out;
    const QStringList runs = plainRuns(pieces);
    if (runs.isEmpty())
        return out;
    const QString fts = ftsName(table);
    // A database that has not been given the index yet is searched row by row.
    const std::optional<IndexSchema> schema = indexSchemaOf(table);
    out.ok = schema.has_value();
    if (!schema || !schema->terms)
        return out;

    // Long texts: the rarest three of their trigrams, each counted only up
    // to a bound and estimated beyond it; a trigram found nowhere means
    // nothing matches. Candidates of a text whose trigrams are all frequent
    // cost more to list than reading rows in order until the page is full.
    QList<QString> grams;
    for (const QString &r : runs)
        for (const QString &g : trigrams(r))
            if (!grams.contains(g))
                grams << g;
    if (!grams.isEmpty()) {
        const QString sql = QStringLiteral("SELECT rowid FROM ") + fts + QStringLiteral(" WHERE ") + fts
                            + QStringLiteral(" MATCH :") + tag + QLatin1Char('m');
        RowsOfTerm rowsOf{table, kSampled};
        QList<std::pair<qint64, QString>> rare;
        for (const QString &g : std::as_const(grams)) {
            const qint64 n = rowsOf(columnFilter(columns, quoted(g)), &out.ok);
            if (!out.ok)
                return out;
            if (n == 0) {
                rare = {{0, g}};
                break;
            }
            if (n <= kUsable)
                rare << std::pair{n, g};
            // Three rare ones narrow enough; the rest need not be counted.
            if (std::count_if(rare.cbegin(), rare.cend(), [common](const auto &r) { return r.first <= common; }) >= 3)
                break;
        }
        if (rare.isEmpty())
            return out;
        std::sort(rare.begin(), rare.end());
        QStringList terms;
        for (qsizetype i = 0; i < rare.size() && i < 3; ++i)
            terms << quoted(rare.at(i).second);
        const QVariantMap params{{tag + QLatin1Char('m'), columnFilter(columns, terms.join(QStringLiteral(" AND ")))}};
        // Counted exactly, or counted now when estimated or above common.
        if (terms.size() == 1 && rare.first().first <= kSampled)
            out.count = int(rare.first().first);
        else if (rare.first().first > std::min(common, kSampled))
            out.count = countUpTo(sql, params, common, &out.ok);
        if (!out.ok || out.count > common)
            return out;
        out.sql = sql;
        out.params = params;
        return out;
    }

    // Short texts: the trigrams that begin with the longest of them.
    QString longest;
    for (const QString &r : runs)
        if (r.size() > longest.size() && foldsPlainly(r))
            longest = r;
    if (longest.isEmpty())
        return out;
    const QString low = asciiLower(longest);
    // Only the searched columns count. A row holding the text several times
    // is counted each time: the count only bounds the rows from above, so a
    // text found in many places is read in list order, which is quicker
    // than making each row count once.
    QVariantMap params{{tag + QStringLiteral("lo"), low},
                       {tag + QStringLiteral("hi"), low + QString::fromUcs4(U"\U0010FFFF", 1)}};
    QStringList inColumns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString name = tag + QStringLiteral("c") + QString::number(i);
        inColumns << QLatin1Char(':') + name;
        params.insert(name, columns.at(i));
    }
    QString sql = QStringLiteral("SELECT doc FROM ") + termsName(table) + QStringLiteral(" WHERE term>=:")
                  + tag + QStringLiteral("lo AND term<:") + tag + QStringLiteral("hi");
    if (!inColumns.isEmpty())
        sql += QStringLiteral(" AND col IN (") + inColumns.join(QLatin1Char(',')) + QLatin1Char(')');
    const int n = countUpTo(sql, params, common, &out.ok);
    if (!out.ok || n > common)
        return out;
    out.sql = sql;
    out.params = params;
    out.count = n;
    return out;
}

int SubstringSearch::count(const Candidates &candidates, int upTo, bool *ok)
{
    if (ok)
        *ok = candidates.ok;
    if (!candidates.ok || !candidates.narrowed())
        return 0;
    if (candidates.count >= 0)
        return std::min(candidates.count, upTo + 1);
    return countUpTo(candidates.sql, candidates.params, upTo, ok);
}

QStringList SubstringSearch::likePieces(const QString &pattern)
{
    return runsBetween(pattern, [](QChar c) { return c == QLatin1Char('%') || c == QLatin1Char('_'); });
}

const QString SubstringSearch::UnsearchableMessage =
    QStringLiteral("查询内容含有无法查询的字符（空字符或不完整的字符），请修改后再查询！");

bool SubstringSearch::searchable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isNull() || c.isSurrogate())
            return false;
    }
    return true;
}

QString SubstringSearch::containsPattern(const QString &text)
{
    return QLatin1Char('%') + SqlIdent::escapeLike(text) + QLatin1Char('%');
}
