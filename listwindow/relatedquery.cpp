/*
 * Builds the statements of the related-records panel and runs them. A builder returns the SQL text
 * with its named values; table, column and module parts are spliced in, as names cannot be bound.
 * A builder that finds nothing to read leaves the SQL empty, which a caller tests before read().
 * For a product two steps are needed: productNumber() fetches the number and warehouse that
 * productLines() then filters by.
 */
#include "relatedquery.h"

#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <sqlident.h>

namespace {
const QString kSearch = QStringLiteral("aSearch");
}

// Walks the text once, keeping track of whether it is inside quotes. Outside, "%s" becomes
// :aSearch at once; inside, characters gather in literal until the closing quote. For sName LIKE
// '%%s%' the literal splits into "%" and "%", which gives sName LIKE ('%' || :aSearch || '%').
QString RelatedQuery::bindSearchPlaces(const QString &text, bool *used)
{
    QString out;
    bool any = false;
    bool quoted = false;
    QString literal;   // the current quoted text, without its quotes
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool place = c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('s');
        if (!quoted) {
            if (c == QLatin1Char('\'')) {
                quoted = true;
                literal.clear();
            } else if (place) {
                out += QLatin1Char(':') + kSearch;
                any = true;
                ++i;
            } else {
                out += c;
            }
            continue;
        }
        if (c == QLatin1Char('\'')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                // A doubled quote belongs to the text and does not end it. It stays doubled so
                // that the pieces can be put in quotes again.
                literal += QStringLiteral("''");
                ++i;
                continue;
            }
            quoted = false;
            if (!literal.contains(QStringLiteral("%s"))) {
                out += QLatin1Char('\'') + literal + QLatin1Char('\'');
                continue;
            }
            const QStringList pieces = literal.split(QStringLiteral("%s"));
            QStringList joined;
            // Empty pieces are left out: '%s' alone splits into two of them and comes out as
            // (:aSearch).
            for (int p = 0; p < pieces.size(); ++p) {
                if (p > 0)
                    joined << QLatin1Char(':') + kSearch;
                if (!pieces.at(p).isEmpty())
                    joined << QLatin1Char('\'') + pieces.at(p) + QLatin1Char('\'');
            }
            out += QLatin1Char('(') + joined.join(QStringLiteral(" || ")) + QLatin1Char(')');
            any = true;
            continue;
        }
        literal += c;
    }
    if (quoted)
        out += QLatin1Char('\'') + literal;   // an unfinished text stays as stored
    if (used)
        *used = any;
    return out;
}

BuiltQuery RelatedQuery::related(const Input &in)
{
    BuiltQuery q;
    if (in.id <= 0)
        return q;
    // Mode 1 takes the stored statement whole: table, search text and order play no part, and the
    // id is bound as :MyPKID instead of :aId.
    if (in.linkMode == 1) {
        q.sql = in.linkText;
        q.params.insert(QStringLiteral("MyPKID"), in.id);
        return q;
    }
    if (!SqlIdent::isValid(in.table)) {
        q.error = QStringLiteral("related table");
        return q;
    }
    const QString t = in.table;
    const QString m = QString::number(in.moduleNo);
    QString extra;
    const int second = ModuleTraitsRegistry::get(in.tabModule).List.SecondParent;
    // The tab's records may point at the list through a second column. For table X and module 12
    // the condition becomes (X.iFK12=:aId OR X.iFKE12=:aId); the brackets keep the OR apart from
    // the link condition added with AND.
    if (in.dataStructureVersion > 1003 && second != 0 && second == in.requestedModuleNo)
        extra = QStringLiteral(" OR ") + t + QStringLiteral(".iFKE") + m + QStringLiteral("=:aId");
    QString link;
    if (!in.linkText.trimmed().isEmpty()) {
        bool used = false;
        link = QStringLiteral(" AND ") + bindSearchPlaces(in.linkText, &used);
        if (used)
            q.params.insert(kSearch, in.searchText);
    }
    q.sql = QStringLiteral("SELECT ") + t + QStringLiteral(".* FROM ") + t + QStringLiteral(" WHERE (") + t
            + QStringLiteral(".iFK") + m + QStringLiteral("=:aId") + extra + QLatin1Char(')') + link;
    if (in.ordered)
        q.sql += QStringLiteral(" ORDER BY dDATE DESC");
    q.params.insert(QStringLiteral("aId"), in.id);
    return q;
}

bool RelatedQuery::hasPartnerLines(int moduleNo, int tabModule)
{
    return moduleNo != 0 && ModuleTraitsRegistry::get(tabModule).List.LinesUnderPartner == moduleNo;
}

int RelatedQuery::lineModule(int tabModule)
{
    return ModuleTraitsRegistry::get(tabModule).List.LineModule;
}

BuiltQuery RelatedQuery::partnerLines(int id, int moduleNo, int tabModule)
{
    BuiltQuery q;
    if (!hasPartnerLines(moduleNo, tabModule))
        return q;
    const ListTraits &documents = ModuleTraitsRegistry::get(tabModule).List;
    // The two-argument arg() fills both tables in one pass, and the numbers then take %3 and %4.
    // Alias a is the lines, b the documents that tie them to the partner.
    q.sql = QStringLiteral("SELECT a.* FROM %1 AS a,%2 AS b WHERE (a.iFK%3=b.iID) AND (b.iFK%4=:aId) ORDER BY a.dDate DESC")
                .arg(documents.LineTable, documents.OwnTable)
                .arg(tabModule)
                .arg(moduleNo);
    q.params.insert(QStringLiteral("aId"), id);
    return q;
}

BuiltQuery RelatedQuery::productNumber(int productId)
{
    BuiltQuery q;
    q.sql = QStringLiteral("SELECT sNo,swarehouse FROM qvhproductinfo WHERE iID=:aId");
    q.params.insert(QStringLiteral("aId"), productId);
    return q;
}

BuiltQuery RelatedQuery::productLines(int tabModule, const QString &number, const QString &warehouse)
{
    BuiltQuery q;
    const ListTraits &t = ModuleTraitsRegistry::get(tabModule).List;
    if (t.ProductTable.isEmpty() || t.ProductColumn.isEmpty())
        return q;
    q.sql = QStringLiteral("SELECT a.* FROM ") + t.ProductTable + QStringLiteral(" AS a WHERE (a.") + t.ProductColumn
            + QStringLiteral("=:aNo)");
    q.params.insert(QStringLiteral("aNo"), number);
    if (t.ProductByWarehouse) {
        q.sql += QStringLiteral(" AND (a.swarehouse=:aWarehouse)");
        q.params.insert(QStringLiteral("aWarehouse"), warehouse);
    }
    q.sql += QStringLiteral(" ORDER BY a.dDate DESC");
    return q;
}

std::optional<RowSet> RelatedQuery::read(const BuiltQuery &statement)
{
    if (!statement.ok())
        return std::nullopt;
    return RowSet::read(statement.sql, statement.params);
}
