/*
 * Builds and runs the lookups of a product list: searches, stock figures, cost and recent prices.
 * build() only assembles a statement from the search condition, the category limit read by
 * loadLimit(), a narrowing through the text index and the order; rows() then runs it. Search texts
 * and codes travel as bound parameters, while table and order names go into the SQL itself and
 * must pass SqlIdent first.
 */
#include "productsearch.h"

#include <QRegularExpression>
#include <QStringList>
#include <categoryrestriction.h>
#include <sqlident.h>
#include <substringsearch.h>
#include <sqlquery.h>

namespace {
const QString kProducts = QStringLiteral("qvhproductinfo");

// "(sSortNo LIKE :name)" with code + "%". A code without letters or
// wildcards begins the column exactly, so the test also names that range
// of the warehouse-order index: the rows of one warehouse are read there,
// in the list's order, instead of being picked out of the whole table.
QString warehouseTest(const QString &name, const QString &code, QVariantMap *params)
{
    // The tests of one statement share this map, so each caller passes its own name (asSortNo,
    // aLinkSortNo, aLimitSortNo); a repeated one would overwrite the other test's value.
    params->insert(name, code + QLatin1Char('%'));
    QString test = QStringLiteral("(sSortNo LIKE :") + name + QLatin1Char(')');
    static const QRegularExpression plain(QStringLiteral("^[^A-Za-z%_]+$"));
    if (plain.match(code).hasMatch()) {
        test += QStringLiteral(" AND sSortNo>=:") + name + QStringLiteral("Lo AND sSortNo<:") + name + QStringLiteral("Hi");
        params->insert(name + QStringLiteral("Lo"), code);
        // The upper bound is the code plus the highest Unicode character, which sorts after
        // whatever may continue the code: for 01 the range takes in 0102 and leaves out 02.
        params->insert(name + QStringLiteral("Hi"), code + QString::fromUcs4(U"\U0010FFFF", 1));
    }
    return test;
}
} // namespace

QStringList ProductSearch::indexedColumns()
{
    // The columns that build() tests in its product text searches, the extended ones included. One
    // searched there but missing here would not be in the index that narrows the search.
    return {QStringLiteral("sNo"),       QStringLiteral("sName"),   QStringLiteral("specif"),
            QStringLiteral("sSpelling"), QStringLiteral("sBarcode"), QStringLiteral("scomponent"),
            QStringLiteral("smodel"),    QStringLiteral("sSize"),   QStringLiteral("splace"),
            QStringLiteral("sfactory"),  QStringLiteral("sBatchNo"), QStringLiteral("svalidity"),
            QStringLiteral("sReserve1"), QStringLiteral("sUnit")};
}

bool ProductSearch::ensureIndex(QString *error)
{
    return SubstringSearch::ensureIndex(kProducts, indexedColumns(), error);
}

QString ProductSearch::selectColumns(bool extended)
{
    return extended ? QStringLiteral(" iID,sReserve1,sReserve2,sNo,sName,scomponent,sBarcode,sUnit,specif,smodel,sColor,"
                                     "sSize,splace,sfactory,fEachPrice,fdisPrice,sBatchNo,svalidity,swarehouse,sSortName,"
                                     "fwhnow,fReserve1,fwhMax,fwhmin ")
                    : QStringLiteral("iID,sReserve1,sNo,sName,specif,sunit,fReserve1,fEachPrice,fdisprice,sSortName,"
                                     "fwhnow,fwhmin,fwhmax");
}

bool ProductSearch::loadLimit(int groupNo, int moduleNo)
{
    CategoryRestriction r;
    if (!r.read(groupNo, moduleNo)) {
        // A failed read leaves the previous limit and deleted flag in place, and build() does not
        // look at m_known, so the caller has to heed the false result.
        m_known = false;
        return false;
    }
    m_known = true;
    m_deleted = r.grant == CategoryRestriction::Grant::Deleted;
    switch (r.grant) {
    case CategoryRestriction::Grant::NoRightsRow:
    case CategoryRestriction::Grant::AllCategories:
        // With an empty limit build() adds no warehouse test, so a group without a rights row is
        // as unrestricted as one granted all categories.
        m_limit.clear();
        break;
    case CategoryRestriction::Grant::Granted:
        m_limit = r.prefix;
        break;
    case CategoryRestriction::Grant::Deleted:
        // Clearing the limit here would mean all categories, so a value of its own is stored
        // instead.
        m_limit = CategoryRestriction::NoCategory;
        break;
    }
    return true;
}

QString ProductSearch::searchText(const QString &typed)
{
    const QString t = typed.trimmed();
    static const QRegularExpression ascii(QStringLiteral("[A-Za-z]"));
    // Text with a Latin letter is upper-cased as a whole, so ab12 becomes AB12; other text is only
    // trimmed.
    return t.contains(ascii) ? t.toUpper() : t;
}

bool ProductSearch::typingSearches(const QString &text, int minLength)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return text.size() >= minLength && plain.match(text).hasMatch();
}

ProductSearch::Statement ProductSearch::build(const QString &text, const QString &orderField, int kind)
{
    // Flipped on every call, even when the default order below leaves it unused: starting from
    // ascending, the first build sorts descending and the next ascending again.
    SortDirection = SortDirection == QLatin1String(" asc ") ? QStringLiteral(" desc ") : QStringLiteral(" asc ");
    Statement st;
    // Rows of equal order value come in the order they were entered.
    QString orderBy = QStringLiteral(" ORDER BY ");
    QString orderColumn = QStringLiteral("sSortNo");
    QString direction = QStringLiteral(" ");
    // A column name cannot be a bound parameter, so it goes into the SQL only as a valid
    // identifier; a blank or invalid one falls back to sSortNo, without the flipped direction.
    if (!orderField.trimmed().isEmpty() && SqlIdent::isValid(orderField.trimmed())) {
        orderBy = QStringLiteral(" Order By ");
        orderColumn = orderField.trimmed();
        direction = SortDirection;
    }

    QString condition;
    // The columns a text search tests and the texts every match contains.
    QStringList searched;
    QStringList pieces;
    if (kind == ByCategory) {
        // This search goes by CategoryCode and ignores text, while the class search below takes
        // text as a prefix of sReserve1. Neither fills searched, so the text index never narrows
        // them.
        condition = QLatin1Char('(') + warehouseTest(QStringLiteral("asSortNo"), CategoryCode, &st.params) + QLatin1Char(')');
    } else if (kind == ByClass) {
        condition = QStringLiteral("(sReserve1 LIKE :asSortNo)");
        st.params.insert(QStringLiteral("asSortNo"), text + QLatin1Char('%'));
    } else if (kind == Typing) {
        condition = QStringLiteral("((sSpelling LIKE :asSpelling) OR (sNo LIKE :asNo))");
        for (const char *p : {"asSpelling", "asNo"})
            st.params.insert(QLatin1String(p), QLatin1Char('%') + text + QLatin1Char('%'));
        searched = {QStringLiteral("sSpelling"), QStringLiteral("sNo")};
        pieces = SubstringSearch::likePieces(text);
    } else if (kind == Quick) {
        QStringList terms;
        for (const char *c : {"sNo", "sSpelling", "sName", "specif", "smodel", "sBarcode", "sfactory"}) {
            terms << QStringLiteral("(%1 LIKE :a%1)").arg(QLatin1String(c));
            st.params.insert(QStringLiteral("a") + QLatin1String(c), QLatin1Char('%') + text + QLatin1Char('%'));
            searched << QLatin1String(c);
        }
        condition = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        pieces = SubstringSearch::likePieces(text);
    } else {
        const bool like = !Exact || text.isEmpty();
        const QString op = like ? QStringLiteral(" LIKE ") : QStringLiteral("=");
        // For M8 the value is %M8%, found anywhere in a column, or plain M8 compared with = when
        // Exact is set.
        const QString value = like && !Exact ? QLatin1Char('%') + text + QLatin1Char('%') : text;
        QStringList columns = {QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("specif"),
                               QStringLiteral("sSpelling")};
        // Clause searches replace the product columns entirely, which is why sReserve1, sUnit and
        // the warehouse link are skipped for them further down.
        if (Clauses)
            columns = {QStringLiteral("sNo"), QStringLiteral("sSortName"), QStringLiteral("sMemo"),
                       QStringLiteral("sName"), QStringLiteral("sHabitus"), QStringLiteral("sEmAgent"),
                       QStringLiteral("sItems")};
        else if (Extended)
            columns << QStringLiteral("sBarcode") << QStringLiteral("scomponent") << QStringLiteral("smodel")
                    << QStringLiteral("sSize") << QStringLiteral("splace") << QStringLiteral("sfactory")
                    << QStringLiteral("sBatchNo") << QStringLiteral("svalidity");
        if (!Clauses)
            columns << QStringLiteral("sReserve1") << QStringLiteral("sUnit");
        QStringList terms;
        for (const QString &c : std::as_const(columns)) {
            terms << QLatin1Char('(') + c + op + QStringLiteral(":a") + c + QLatin1Char(')');
            st.params.insert(QStringLiteral("a") + c, value);
        }
        // The parentheses keep the or list together; without them the AND added next would bind to
        // the last term only, and a match in another column would bypass the warehouse test.
        condition = QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
        if (LinkWarehouse && !Clauses) {
            condition += QStringLiteral(" AND ") + warehouseTest(QStringLiteral("aLinkSortNo"), CategoryCode, &st.params);
        }
        searched = columns;
        // An exact value contains itself; a LIKE text its literal runs.
        pieces = like ? SubstringSearch::likePieces(value) : QStringList{text};
    }
    // Applies to every search kind and wraps the whole condition, so a row must meet both: with
    // CategoryCode 0102 and limit 01, its sSortNo has to begin with each of them.
    if (!m_limit.trimmed().isEmpty()) {
        condition = QLatin1Char('(') + condition + QStringLiteral(") AND ")
                    + warehouseTest(QStringLiteral("aLimitSortNo"), m_limit, &st.params);
    }
    const QString table = SqlIdent::isValid(SourceTable) ? SourceTable : kProducts;
    // The product table's text index narrows a search for a rare text to
    // its few candidates, which are then sorted; every candidate still
    // passes the condition above.
    QString order = orderBy + orderColumn + direction + QStringLiteral(", iID");
    // Candidate ids come from the product table's index and mean nothing in another table, so any
    // other SourceTable is searched by the condition alone.
    if (!searched.isEmpty() && table.compare(kProducts, Qt::CaseInsensitive) == 0) {
        const SubstringSearch::Candidates c = SubstringSearch::candidates(kProducts, searched, pieces, CommonCandidates);
        if (c.narrowed()) {
            condition = QStringLiteral("iID IN (") + c.sql + QStringLiteral(") AND ") + condition;
            st.params.insert(c.params);
            // Sorting the candidates, not walking an index of the order.
            order = orderBy + QLatin1Char('+') + orderColumn + direction + QStringLiteral(", iID");
        }
    }
    const QString columns = Clauses || kind == Typing || kind == Quick ? QStringLiteral("*") : selectColumns(Extended);
    st.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
             + condition + order + QStringLiteral(" LIMIT ") + QString::number(Limit);
    return st;
}

bool ProductSearch::analyse(const QString &productNo, double stock, Analysis *a, QString *error)
{
    // Both pointers must be valid. After a failure the result is only partly filled, since stock
    // and perhaps incoming are already set, so it counts only when true is returned.
    a->stock = stock;
    SqlQuery in(QStringLiteral("SELECT SUM(a.INUMBER) AS myINUMBER FROM tjInpoProLit AS a, tlInpoProMang AS b "
                                  "WHERE (a.iFK6071=b.iID) AND (b.shabitus='未入库') AND (a.sNo=:asno)"));
    in.bind(QStringLiteral("asno"), productNo);
    if (!in.open()) {
        *error = QStringLiteral("分析数据失败20111101-01！");
        return false;
    }
    // SUM over no rows yields one row holding NULL, which reads as 0, so a product with nothing
    // incoming is not an error.
    a->incoming = in.next() ? in.value(0).toDouble() : 0;
    // Only sales bills still open have goods to ship.
    SqlQuery out(QStringLiteral("SELECT SUM(a.funProCout) AS myINUMBER FROM tlsaleprolit AS a, tlsalebill AS b "
                                   "WHERE (a.iFK6025=b.iID) AND (b.sHabitus='进行中') AND (a.sNo=:asno)"));
    out.bind(QStringLiteral("asno"), productNo);
    if (!out.open()) {
        *error = QStringLiteral("分析数据失败20111101-02！");
        return false;
    }
    a->unshipped = out.next() ? out.value(0).toDouble() : 0;
    return true;
}

std::optional<RowSet> ProductSearch::rows(const Statement &statement, int limit)
{
    return RowSet::read(statement.sql, statement.params, limit);
}

std::optional<double> ProductSearch::costOf(const QString &productNo)
{
    // If a number occurs more than once, the lowest iID decides. A failed read and an unknown
    // product both give nullopt, so the caller cannot tell them apart.
    const std::optional<RowSet> r = RowSet::read(
        QStringLiteral("SELECT fReserve1 FROM qvhproductinfo WHERE sNo=:n ORDER BY iID LIMIT 1"), {{QStringLiteral("n"), productNo}});
    if (!r || r->isEmpty())
        return std::nullopt;
    return r->value(0, QStringLiteral("fReserve1")).toDouble();
}

std::optional<RowSet> ProductSearch::priceHistory(const QString &productNo, int customerId, int customerModule, bool quotes,
                                                  QString *error)
{
    const QString sql = quotes ? QStringLiteral("SELECT a.* FROM tlsalchprolit AS a,tlsalechance AS b WHERE (b.iFK%1=:acustomer) "
                                                "AND (a.iFK6017=b.iID) AND (a.sNo=:asNo) ORDER BY a.iID DESC LIMIT 10")
                               : QStringLiteral("SELECT a.* FROM tlsaleprolit AS a,tlsalebill AS b WHERE (b.iFK%1=:acustomer) "
                                                "AND (a.iFK6025=b.iID) AND (a.sNo=:asNo) ORDER BY a.iID DESC LIMIT 10");
    // customerModule completes the name of the customer link column, so 12 gives b.iFK12. A name
    // cannot be bound, but as an int it can add nothing except digits and a sign to the SQL.
    return RowSet::read(sql.arg(customerModule), {{QStringLiteral("acustomer"), customerId}, {QStringLiteral("asNo"), productNo}}, 0, error);
}
