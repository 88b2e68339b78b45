#include "listquerybuilder.h"

#include <moduletraitsregistry.h>
#include <moduleviews.h>
#include <partnerfamily.h>

#include <sqlident.h>
#include <sqlquery.h>
#include <substringsearch.h>

namespace {
const QString kLikeValue = QStringLiteral("qvSearch");

// A partner's dReserve2 is its last contact: a range over dReserve1, the
// next contact, leaves out the partners contacted since.
bool needsOwnerRange(int moduleNo)
{
    return PartnerFamily::isPartner(moduleNo);
}

// A LIKE test of a column against a bound pattern, with ESCAPE only when the
// pattern needs it (a prefix LIKE without ESCAPE can use a NOCASE index).
QString likeTest(const QString &column, const QString &param, bool escaped)
{
    return column + QStringLiteral(" LIKE :") + param + (escaped ? QStringLiteral(" ESCAPE '\\'") : QString());
}

// A category code as a LIKE prefix: the code's own % and _ are literal, so
// a code never reaches into another branch.
QString codePrefix(const QString &code, bool *escaped)
{
    const QString e = SqlIdent::escapeLike(code);
    *escaped = e != code;
    return e + QLatin1Char('%');
}
} // namespace

QString ListQueryBuilder::likePattern(const ListCondition &c, bool *escaped)
{
    const QString e = SqlIdent::escapeLike(c.text);
    *escaped = e != c.text;
    switch (c.match) {
    case ListCondition::Any: case ListCondition::All: *escaped = false; return QStringLiteral("%");
    case ListCondition::Contains: return QLatin1Char('%') + e + QLatin1Char('%');
    case ListCondition::Exact: return e;
    case ListCondition::Prefix: return e + QLatin1Char('%');
    }
    return e;
}

QString ListQueryBuilder::ownerTests(const QStringList &equal, const QStringList &lists, const QString &user,
                                     QVariantMap &params)
{
    // A list column holds several names joined by ","; the user matches the
    // whole list or one element of it, never a longer name.
    const QString e = SqlIdent::escapeLike(user);
    params.insert(QStringLiteral("qvOwner"), user);
    QStringList tests;
    for (const QString &c : equal)
        tests << QStringLiteral("(%1=:qvOwner)").arg(c);
    if (!lists.isEmpty()) {
        params.insert(QStringLiteral("qvOwnerHead"), e + QStringLiteral(",%"));
        params.insert(QStringLiteral("qvOwnerTail"), QStringLiteral("%,") + e);
        params.insert(QStringLiteral("qvOwnerMid"), QStringLiteral("%,") + e + QStringLiteral(",%"));
    }
    for (const QString &c : lists)
        tests << QStringLiteral("(%1 LIKE :qvOwnerHead ESCAPE '\\') OR (%1 LIKE :qvOwnerTail ESCAPE '\\') OR "
                                "(%1 LIKE :qvOwnerMid ESCAPE '\\') OR (%1=:qvOwner)").arg(c);
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString ListQueryBuilder::personalViewCondition(int view, const QString &user, QVariantMap &params)
{
    // The same owner columns the dispatcher uses for the view, bound under
    // the list window's own parameter names.
    const ModuleView *v = ModuleViews::find(view);
    if (!v || !v->hasOwnerCondition())
        return {};
    return ownerTests(v->EqualColumns, v->ListColumns, user, params);
}

QString ListQueryBuilder::personCondition(int module, const QString &name, QVariantMap &params)
{
    const ModuleTraits &t = ModuleTraitsRegistry::get(module);
    if (t.OwnerColumns.isEmpty() && t.OwnerListColumns.isEmpty())
        return {};
    return ownerTests(t.OwnerColumns, t.OwnerListColumns, name, params);
}

QString ListQueryBuilder::dateColumn() const
{
    const QString &own = ModuleTraitsRegistry::get(m_in.moduleNo).List.RangeDateColumn;
    return own.isEmpty() ? m_in.dateField : own;
}

bool ListQueryBuilder::ordersByKey() const
{
    return m_in.filterMode == 0 && m_in.orderBy.compare(m_in.keyColumn, Qt::CaseInsensitive) == 0;
}

bool ListQueryBuilder::checkNames(QString *error) const
{
    const QStringList names = {m_in.table, m_in.condition.field, m_in.orderBy, m_in.keyColumn, dateColumn()};
    for (const QString &n : names) {
        if (!SqlIdent::isValid(n)) {
            *error = QStringLiteral("列表的表名或列名无效：[%1]").arg(n);
            return false;
        }
    }
    if (m_in.condition.match != ListCondition::All && m_in.condition.match != ListCondition::Any
        && !SubstringSearch::searchable(m_in.condition.text)) {
        *error = SubstringSearch::UnsearchableMessage;
        return false;
    }
    return true;
}

QString ListQueryBuilder::rangePieces(QVariantMap &p) const
{
    const QString col = dateColumn();
    p.insert(QStringLiteral("qvRangeFrom"), SqlQuery::dateText(m_in.rangeStart));
    p.insert(QStringLiteral("qvRangeTo"), SqlQuery::dateText(m_in.rangeEnd.addDays(1)));
    QString s = QStringLiteral(" AND (%1>=:qvRangeFrom) AND (%1<:qvRangeTo)").arg(col);
    if (needsOwnerRange(m_in.moduleNo) && col.toUpper() == QStringLiteral("DRESERVE1"))
        s += QStringLiteral(" AND ((dReserve2<DRESERVE1) OR (dReserve2 is null))");
    return s;
}

QString ListQueryBuilder::heatPiece(QVariantMap &p) const
{
    p.insert(QStringLiteral("qvHeatDate"), SqlQuery::dateText(m_in.heatDate));
    // Most partners were not contacted lately: the last-contact index would
    // give nearly every row out of order, so the test is made row by row.
    if (m_in.heatSinceMode)
        return QStringLiteral(" AND (+DRESERVE2<=:qvHeatDate OR +DRESERVE2 IS null)");
    if (ModuleTraitsRegistry::get(m_in.requestedModuleNo).List.HeatByNumber)
        return QStringLiteral(" AND ( NOT EXISTS (SELECT sNo FROM %1 as b WHERE b.sNo=%2.sNo AND b.%3>=:qvHeatDate))")
            .arg(m_in.heatTable, m_in.table, dateColumn());
    // Partners without a contact since the date: the ones the analysis is
    // about (an EXISTS would list the partners that were contacted).
    return QStringLiteral(" AND ( NOT EXISTS (SELECT iID FROM %1 as b WHERE b.iFK6061=%2.iID AND b.%3>=:qvHeatDate))")
        .arg(m_in.heatTable, m_in.table, dateColumn());
}

const BuiltQuery &ListQueryBuilder::whereClause() const
{
    if (!m_where)
        m_where = buildWhereClause();
    return *m_where;
}

BuiltQuery ListQueryBuilder::buildWhereClause() const
{
    BuiltQuery q;
    if (!checkNames(&q.error))
        return q;
    bool escaped = false;
    // Every record: no test at all, so no index is chosen for a column that
    // selects nothing (and a record without a value in it is not left out).
    const bool every = m_in.condition.match == ListCondition::All;
    // An empty value asked for exactly is also a value never written: the
    // editors leave NULL where the shipped rows hold ''.
    const bool blank = m_in.condition.match == ListCondition::Exact && m_in.condition.text.isEmpty();
    const auto blankTest = [](const QString &column) {
        return QStringLiteral("%1='' OR %1 IS NULL").arg(column);
    };
    if (!every && !blank)
        q.params.insert(kLikeValue, likePattern(m_in.condition, &escaped));
    if (m_in.filterMode == 1) {
        // A complete SQL text: the main condition, and still the personal
        // view's owner test and the allowed category.
        q.sql = m_in.filter;
        const QString column = m_in.table + QLatin1Char('.') + m_in.condition.field;
        if (!every)
            q.sql += QStringLiteral(" AND (") + (blank ? blankTest(column) : likeTest(column, kLikeValue, escaped))
                     + QStringLiteral(") ");
        q.params.insert(m_in.filterParams);
        if (!m_in.ownerCondition.isEmpty()) {
            q.sql += QStringLiteral(" AND ") + m_in.ownerCondition;
            q.params.insert(m_in.ownerParams);
        }
        if (!m_in.grantedPrefix.trimmed().isEmpty()) {
            bool e = false;
            q.params.insert(QStringLiteral("qvGranted"), codePrefix(m_in.grantedPrefix, &e));
            q.sql += QStringLiteral(" AND (") + likeTest(m_in.table + QStringLiteral(".sSortNo"), QStringLiteral("qvGranted"), e)
                     + QLatin1Char(')');
        }
        return q;
    }
    // A unary plus leaves the value as it is but keeps the planner off the
    // column's indexes.
    const bool wholeCategory = m_in.categoryHoldsAll && m_in.displayMode != ListDisplay::Statistics;
    const bool rootTested = wholeCategory && m_in.condition.match == ListCondition::Prefix
                            && m_in.condition.text == m_in.treeCode
                            && m_in.condition.field.compare(QStringLiteral("sSortNo"), Qt::CaseInsensitive) == 0;
    const QString tested = (readsDateIndex() || rootTested ? QStringLiteral("+") : QString()) + m_in.condition.field;
    const bool equal = m_in.exactAsEqual && m_in.condition.match == ListCondition::Exact && !escaped;
    QString s = every   ? QStringLiteral(" WHERE (1=1) ")
                : blank ? QStringLiteral(" WHERE (") + blankTest(tested) + QStringLiteral(") ")
                : equal ? QStringLiteral(" WHERE (") + tested + QStringLiteral("=:") + kLikeValue + QStringLiteral(" COLLATE NOCASE) ")
                        : QStringLiteral(" WHERE (") + likeTest(tested, kLikeValue, escaped) + QStringLiteral(") ");
    if (!m_in.grantedPrefix.trimmed().isEmpty()) {
        bool e = false;
        q.params.insert(QStringLiteral("qvGranted"), codePrefix(m_in.grantedPrefix, &e));
        s += QStringLiteral(" AND (") + likeTest(QStringLiteral("sSortNo"), QStringLiteral("qvGranted"), e) + QLatin1Char(')');
    }
    if (!m_in.filter.trimmed().isEmpty()) {
        s += QStringLiteral(" AND ") + m_in.filter;
        q.params.insert(m_in.filterParams);
    }
    if (!m_in.combined.trimmed().isEmpty()) {
        s += QStringLiteral(" AND ") + m_in.combined;
        q.params.insert(m_in.combinedParams);
    }
    if (m_in.useRange)
        s += rangePieces(q.params);
    if (m_in.dealerOnly && m_in.displayMode == ListDisplay::Statistics)
        s += QStringLiteral(" AND (iFK6066>0)");
    if (m_in.useTree) {
        bool e = false;
        q.params.insert(QStringLiteral("qvTree"), codePrefix(m_in.treeCode, &e));
        s += QStringLiteral(" AND (") + likeTest(wholeCategory ? QStringLiteral("+sSortNo") : QStringLiteral("sSortNo"), QStringLiteral("qvTree"), e)
             + QLatin1Char(')');
    }
    if (m_in.heatOn)
        s += heatPiece(q.params);
    if (!m_in.keyRestriction.isEmpty()) {
        s += QStringLiteral(" AND (") + m_in.keyColumn + QStringLiteral(" IN (") + m_in.keyRestriction + QStringLiteral("))");
        q.params.insert(m_in.keyRestrictionParams);
    }
    if (m_in.keySlice) {
        s += QStringLiteral(" AND (") + m_in.keyColumn + QStringLiteral(">:qvSliceAbove AND ") + m_in.keyColumn
             + QStringLiteral("<=:qvSliceUpTo)");
        q.params.insert(QStringLiteral("qvSliceAbove"), m_in.keySlice->first);
        q.params.insert(QStringLiteral("qvSliceUpTo"), m_in.keySlice->second);
    }
    // The hint is SQLite's; other databases get the plain table.
    q.sql = QStringLiteral(" FROM ") + m_in.table + (m_in.scanInKeyOrder ? QStringLiteral(" NOT INDEXED") : QString()) + s;
    return q;
}

QString ListQueryBuilder::orderClause(bool reversed) const
{
    // Ascending for an SQL text, as the module's own text is written.
    bool desc = m_in.filterMode == 1 ? false : m_in.descending;
    if (reversed)
        desc = !desc;
    const QString dir = desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QString s = QStringLiteral(" ORDER BY ") + m_in.orderBy + dir;
    // A tie-breaker keeps every row on exactly one page.
    if (m_in.orderBy.compare(m_in.keyColumn, Qt::CaseInsensitive) != 0)
        s += QStringLiteral(", ") + m_in.keyColumn + dir;
    return s;
}

BuiltQuery ListQueryBuilder::countStatement() const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    q.sql = m_in.filterMode == 1 ? QStringLiteral("SELECT COUNT(*) FROM (") + q.sql + QStringLiteral(") qvlist")
                                 : QStringLiteral("SELECT COUNT(*)") + q.sql;
    return q;
}

BuiltQuery ListQueryBuilder::pageStatement(int limit, int offset, bool reversed) const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    q.sql = selectHead() + q.sql + orderClause(reversed) + QStringLiteral(" LIMIT :qvLimit OFFSET :qvOffset");
    q.params.insert(QStringLiteral("qvLimit"), limit);
    q.params.insert(QStringLiteral("qvOffset"), offset);
    return q;
}

bool ListQueryBuilder::givesSortValue() const
{
    return m_in.filterMode == 0 && !ordersByKey();
}

QString ListQueryBuilder::selectHead() const
{
    if (m_in.filterMode == 1)
        return QString();   // the SQL text has its own
    QString head = QStringLiteral("SELECT ") + m_in.columns;
    if (givesSortValue())
        head += QStringLiteral(", ") + m_in.orderBy + QStringLiteral(" AS ") + sortValueName();
    return head;
}

BuiltQuery ListQueryBuilder::rowsBesideRow(const QVariant &value, int key, bool after) const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    if (!givesSortValue()) {
        q.error = QStringLiteral("列表不按列排序");
        q.sql.clear();
        return q;
    }
    // The order is (column, key), both descending or both ascending; SQLite
    // puts empty values first in ascending order and last in descending.
    const QString col = m_in.orderBy;
    const QString id = m_in.keyColumn;
    QString later;
    if (m_in.descending)
        later = value.isNull() ? QStringLiteral("(%1 IS NULL AND %2<:qvKey)").arg(col, id)
                               : QStringLiteral("(%1<:qvSortValue OR (%1=:qvSortValue AND %2<:qvKey) OR %1 IS NULL)").arg(col, id);
    else
        later = value.isNull() ? QStringLiteral("((%1 IS NULL AND %2>:qvKey) OR %1 IS NOT NULL)").arg(col, id)
                               : QStringLiteral("(%1>:qvSortValue OR (%1=:qvSortValue AND %2>:qvKey))").arg(col, id);
    // An empty value compared gives no truth: such a row is not later.
    const QString where = after ? later : QStringLiteral("NOT COALESCE(") + later + QStringLiteral(", 0)");
    q.sql = selectHead() + q.sql + QStringLiteral(" AND ") + where + orderClause(false);
    if (!value.isNull())
        q.params.insert(sortValueName(), value);
    q.params.insert(QStringLiteral("qvKey"), key);
    return q;
}

BuiltQuery ListQueryBuilder::pageAfterRow(int limit, const QVariant &value, int key) const
{
    BuiltQuery q = rowsBesideRow(value, key, true);
    if (!q.ok())
        return q;
    q.sql += QStringLiteral(" LIMIT :qvLimit");
    q.params.insert(QStringLiteral("qvLimit"), limit);
    return q;
}

BuiltQuery ListQueryBuilder::rowsUpToRow(const QVariant &value, int key) const
{
    return rowsBesideRow(value, key, false);
}

BuiltQuery ListQueryBuilder::pageAfterKey(int limit, int key, bool forward) const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    // In list order (key descending) "forward" means smaller keys.
    const bool smaller = forward == m_in.descending;
    q.sql = QStringLiteral("SELECT ") + m_in.columns + q.sql + QStringLiteral(" AND (") + m_in.keyColumn
            + (smaller ? QStringLiteral("<") : QStringLiteral(">")) + QStringLiteral(":qvKey)") + orderClause(!forward)
            + QStringLiteral(" LIMIT :qvLimit");
    q.params.insert(QStringLiteral("qvKey"), key);
    q.params.insert(QStringLiteral("qvLimit"), limit);
    return q;
}

BuiltQuery ListQueryBuilder::pageFromKey(int limit, int key, int skip) const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    q.sql = QStringLiteral("SELECT ") + m_in.columns + q.sql + QStringLiteral(" AND (") + m_in.keyColumn
            + (m_in.descending ? QStringLiteral("<=") : QStringLiteral(">=")) + QStringLiteral(":qvKey)") + orderClause(false)
            + QStringLiteral(" LIMIT :qvLimit OFFSET :qvOffset");
    q.params.insert(QStringLiteral("qvKey"), key);
    q.params.insert(QStringLiteral("qvLimit"), limit);
    q.params.insert(QStringLiteral("qvOffset"), skip);
    return q;
}

BuiltQuery ListQueryBuilder::keyStatement() const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    // No order: the database may then read the smallest index that holds the
    // condition's column; the caller sorts the keys.
    q.sql = QStringLiteral("SELECT ") + m_in.keyColumn + q.sql;
    return q;
}

BuiltQuery ListQueryBuilder::keyAggregate(const QString &function) const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    if (!SqlIdent::isValid(function)) {
        q.error = QStringLiteral("列表的表名或列名无效：[%1]").arg(function);
        q.sql.clear();
        return q;
    }
    q.sql = QStringLiteral("SELECT ") + function + QLatin1Char('(') + m_in.keyColumn + QLatin1Char(')') + q.sql;
    return q;
}

BuiltQuery ListQueryBuilder::rowsStatement(const QList<int> &keys) const
{
    BuiltQuery q;
    if (!checkNames(&q.error))
        return q;
    // The keys go as one array: one value to bind where a parameter each
    // made the statement's text and its binding grow with the page.
    QString array = QStringLiteral("[");
    for (int i = 0; i < keys.size(); ++i) {
        if (i > 0)
            array += QLatin1Char(',');
        array += QString::number(keys.at(i));
    }
    array += QLatin1Char(']');
    q.params.insert(QStringLiteral("qvKeys"), array);
    q.sql = QStringLiteral("SELECT ") + m_in.columns + QStringLiteral(" FROM ") + m_in.table + QStringLiteral(" WHERE ")
            + m_in.keyColumn + QStringLiteral(" IN (SELECT value FROM json_each(:qvKeys))");
    return q;
}

QString ListQueryBuilder::groupExpression() const
{
    const QString col = dateColumn();
    switch (m_in.grouping) {
    case 1: return QStringLiteral("substr(%1,1,10)").arg(col);
    case 2: return QStringLiteral("substr(%1,1,7)").arg(col);
    case 3: return QStringLiteral("substr(%1,1,4)").arg(col);
    default: break;
    }
    const QString f = m_in.condition.field;
    return f.compare(QStringLiteral("sSortNo"), Qt::CaseInsensitive) == 0 ? QStringLiteral("sSortName") : f;
}

QString ListQueryBuilder::aggregates(int m, int dsv)
{
    const std::optional<ListSums> &sums = ModuleTraitsRegistry::get(m).Sums;
    if (!sums)
        return {};
    return sums->Select + (dsv > 1006 ? sums->SelectSince1007 : QString());
}

QString ListQueryBuilder::statisticsOrder(const QString &groupExpr) const
{
    if (m_in.grouping != 0)
        return {};
    const std::optional<ListSums> &sums = ModuleTraitsRegistry::get(m_in.moduleNo).Sums;
    if (!sums)
        return {};
    if (!sums->RateColumn.isEmpty() && groupExpr.compare(sums->RateColumn, Qt::CaseInsensitive) == 0) {
        const QString rate = sums->RateColumn.toUpper();
        return m_in.chartType == 2 ? QStringLiteral(" ORDER BY ") + rate + QStringLiteral(" DESC")
                                   : QStringLiteral(" ORDER BY ") + rate;
    }
    return sums->Order;
}

QString ListQueryBuilder::leadColumn() const
{
    const std::optional<ListSums> &sums = ModuleTraitsRegistry::get(m_in.moduleNo).Sums;
    return sums ? sums->LeadColumn : QString();
}

int ListQueryBuilder::foldedDatePrefix() const
{
    if (!leadColumn().isEmpty())
        return 0;
    switch (m_in.grouping) {
    case 1: return 10;
    case 2: return 7;
    case 3: return 4;
    default: return 0;
    }
}

bool ListQueryBuilder::readsDateIndex() const
{
    // Only a statement of the date, the key and the category tests reads
    // nothing but the index; any other column would be read from each row
    // in date order, far slower than sorting.
    return m_in.datesFromDateIndex && m_in.displayMode == ListDisplay::Statistics && foldedDatePrefix() > 0
           && m_in.filterMode == 0 && m_in.condition.match == ListCondition::Prefix && m_in.filter.trimmed().isEmpty()
           && m_in.combined.trimmed().isEmpty() && !m_in.heatOn && m_in.keyRestriction.isEmpty()
           && aggregates(m_in.moduleNo, m_in.dataStructureVersion).isEmpty();
}

bool ListQueryBuilder::foldsCategoryNames() const
{
    // Sums and their order need the groups SQL makes; the names alone fold.
    return m_in.namesFromCategoryIndex && m_in.grouping == 0 && m_in.filterMode == 0
           && m_in.condition.field.compare(QStringLiteral("sSortNo"), Qt::CaseInsensitive) == 0
           && aggregates(m_in.moduleNo, m_in.dataStructureVersion).isEmpty() && statisticsOrder(groupExpression()).isEmpty();
}

BuiltQuery ListQueryBuilder::statisticsStatement() const
{
    BuiltQuery q = whereClause();
    if (!q.ok())
        return q;
    const QString g = groupExpression();
    if (m_in.grouping == 0 && !SqlIdent::isValid(g)) {
        q.error = QStringLiteral("列表的表名或列名无效：[%1]").arg(g);
        q.sql.clear();
        return q;
    }
    const QString from = m_in.filterMode == 1 ? QStringLiteral(" FROM (") + q.sql + QStringLiteral(") qvlist ") : q.sql;
    const QString lead = leadColumn().isEmpty() ? QString() : leadColumn() + QLatin1Char(',');
    // Grouped by the whole date, the date index gives the groups in order
    // without sorting every row; the caller folds them into days, months or
    // years (foldedDatePrefix).
    if (foldedDatePrefix() > 0) {
        const QString col = dateColumn();
        QString after, limit;
        if (m_in.filterMode == 0 && m_in.datesAfter) {
            if (m_in.datesAfter->isNull()) {
                after = QStringLiteral(" AND (") + col + QStringLiteral(" IS NOT NULL)");
            } else {
                after = QStringLiteral(" AND (") + col + QStringLiteral(">:qvDatesAfter)");
                q.params.insert(QStringLiteral("qvDatesAfter"), *m_in.datesAfter);
            }
        }
        if (m_in.filterMode == 0 && m_in.dateGroups > 0) {
            limit = QStringLiteral(" LIMIT :qvDateGroups");
            q.params.insert(QStringLiteral("qvDateGroups"), m_in.dateGroups);
        }
        q.sql = QStringLiteral("SELECT ") + col + QStringLiteral(" as amytitle ,COUNT(iID) as amycount ")
                + aggregates(m_in.moduleNo, m_in.dataStructureVersion) + from + after + QStringLiteral(" GROUP BY ") + col + limit;
        return q;
    }
    // Grouped by code and name, the category index gives the groups in
    // order; the caller folds the codes of one name.
    const QString by = foldsCategoryNames() ? m_in.condition.field + QStringLiteral(" COLLATE NOCASE, ") : QString();
    q.sql = QStringLiteral("SELECT ") + lead + g + QStringLiteral(" as amytitle ,COUNT(iID) as amycount ")
            + aggregates(m_in.moduleNo, m_in.dataStructureVersion) + from + QStringLiteral(" GROUP BY ") + by + lead + g
            + statisticsOrder(g);
    return q;
}
