/*
 * Builds one SELECT from a picked category or a typed text and runs it. Each builder clears params
 * and then fills sql and params as a pair, which candidates() binds and runs, so a builder must
 * have returned true first. Table and column names are checked before they are joined into the
 * text; codes and typed texts travel as bound LIKE patterns.
 */
#include "recordpickerquery.h"

#include <substringsearch.h>

#include "moduletraitsregistry.h"
#include "partnerfamily.h"

#include <sqlident.h>
#include <sqlquery.h>

bool RecordPickerQuery::valid() const
{
    if (!SqlIdent::isValid(table) || fields.size() < 2)
        return false;
    for (const QString &f : fields) {
        if (!SqlIdent::isValid(f))
            return false;
    }
    return true;
}

QString RecordPickerQuery::categoryCondition()
{
    // An empty prefix means no limit, so nothing is added or bound. Otherwise the text starts with
    // AND and fits only behind a finished condition.
    if (categoryPrefix.trimmed().isEmpty())
        return QString();
    params.insert(QStringLiteral(":prefix"), SqlIdent::escapeLike(categoryPrefix) + QLatin1Char('%'));
    return QStringLiteral(" AND (sSortNo LIKE :prefix ESCAPE '\\')");
}

void RecordPickerQuery::bindWhereParams()
{
    // Keys end up with exactly one form: "state" and ":state" both become ":state", like the
    // placeholders the builders add.
    for (auto it = whereParams.cbegin(); it != whereParams.cend(); ++it)
        params.insert(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
}

bool RecordPickerQuery::buildCategory(const QString &code)
{
    params.clear();
    bindWhereParams();
    // In mode 1 the caller's text is the whole statement: code and prefix play no part and no
    // LIMIT is added, so only candidates() caps the rows.
    if (queryMode == 1) {
        sql = whereText;
        return !sql.trimmed().isEmpty();
    }
    if (!valid())
        return false;
    params.insert(QStringLiteral(":code"), SqlIdent::escapeLike(code) + QLatin1Char('%'));
    // whereText runs straight into the bracket, so it must be empty or end in an operator:
    // "iState=1 AND" with code "01" selects iState=1 AND (sSortNo LIKE '01%').
    sql = QStringLiteral("SELECT iID,") + fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table
          + QStringLiteral(" WHERE ") + whereText + QStringLiteral(" (sSortNo LIKE :code ESCAPE '\\')")
          + categoryCondition() + QStringLiteral(" LIMIT %1").arg(MaxRows);
    return true;
}

bool RecordPickerQuery::buildSearch(const QString &text)
{
    params.clear();
    if (!SubstringSearch::searchable(text))
        return false;
    // The caller's condition holds for a search as for the category list: a
    // search never offers what the caller keeps out (an order not yet
    // completed, a plan no longer in progress).
    const bool conditioned = PartnerFamily::isPartner(moduleNo) || queryMode == 0;
    if (conditioned)
        bindWhereParams();
    const QString contains = QLatin1Char('%') + SqlIdent::escapeLike(text) + QLatin1Char('%');
    const QString starts = SqlIdent::escapeLike(text) + QLatin1Char('%');
    const QString esc = QStringLiteral(" ESCAPE '\\'");
    // One placeholder per use keeps every driver's binding simple.
    auto like = [&](const QString &column, const QString &pattern) {
        // The map's size numbers the placeholder and grows with each insert: after two caller
        // values the patterns become :t2, :t3 and so on.
        const QString ph = QStringLiteral(":t%1").arg(params.size());
        params.insert(ph, pattern);
        return column + QStringLiteral(" LIKE ") + ph + esc;
    };
    const ModuleTraits &traits = ModuleTraitsRegistry::get(moduleNo);
    const bool own = !traits.PickerSearchTable.isEmpty();
    const QString source = own ? traits.PickerSearchTable : table;
    // valid() looks at table, but the statement may read the module's own search table, so the
    // name in use is checked here.
    if (!SqlIdent::isValid(source) || fields.size() < 2)
        return false;
    for (const QStringList &columns : {fields, traits.PickerSearchStarts, traits.PickerSearchContains}) {
        for (const QString &f : columns) {
            if (!SqlIdent::isValid(f))
                return false;
        }
    }
    sql = QStringLiteral("SELECT iID,") + fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + source
          + QStringLiteral(" WHERE ");
    if (own) {
        QStringList any;
        for (const QString &c : traits.PickerSearchStarts)
            any << QLatin1Char('(') + like(c, starts) + QLatin1Char(')');
        for (const QString &c : traits.PickerSearchContains)
            any << QLatin1Char('(') + like(c, contains) + QLatin1Char(')');
        if (any.isEmpty())
            return false;
        sql += any.join(QStringLiteral(" OR "));
    } else {
        QStringList any;
        for (const QString &f : fields)
            any << like(f, contains);
        // The outer brackets keep both alternatives together, so the conditions before and after
        // them apply to a field match and to an sNo match alike.
        sql += (conditioned ? whereText : QString()) + QStringLiteral(" ((")
               + any.join(QStringLiteral(" OR ")) + QStringLiteral(") or (") + like(QStringLiteral("sNo"), starts)
               + QStringLiteral("))") + categoryCondition();
    }
    sql += QStringLiteral(" LIMIT %1").arg(MaxRows);
    return true;
}

std::optional<QList<RecordPickerQuery::Candidate>> RecordPickerQuery::candidates() const
{
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open())
        return std::nullopt;
    QList<Candidate> rows;
    // The size is tested before next(), so no row past the limit is fetched, even from a mode 1
    // statement.
    while (rows.size() < MaxRows && q.next()) {
        Candidate c;
        c.id = q.integer(QStringLiteral("iID"));
        for (const QString &f : fields)
            c.texts << q.str(f.trimmed());
        rows << c;
    }
    return rows;
}
