#include "recordpickerquery.h"

#include "coremodules.h"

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

bool RecordPickerQuery::isPartnerModule(int moduleNo)
{
    return moduleNo == Module::Customer || moduleNo == Module::Dealer || moduleNo == Module::Supplier;
}

QString RecordPickerQuery::categoryCondition()
{
    if (categoryPrefix.trimmed().isEmpty())
        return QString();
    params.insert(QStringLiteral(":prefix"), SqlIdent::escapeLike(categoryPrefix) + QLatin1Char('%'));
    return QStringLiteral(" AND (sSortNo LIKE :prefix ESCAPE '\\')");
}

void RecordPickerQuery::bindWhereParams()
{
    for (auto it = whereParams.cbegin(); it != whereParams.cend(); ++it)
        params.insert(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
}

bool RecordPickerQuery::buildCategory(const QString &code)
{
    params.clear();
    bindWhereParams();
    if (queryMode == 1) {
        sql = whereText;
        return !sql.trimmed().isEmpty();
    }
    if (!valid())
        return false;
    params.insert(QStringLiteral(":code"), SqlIdent::escapeLike(code) + QLatin1Char('%'));
    sql = QStringLiteral("SELECT iID,") + fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table
          + QStringLiteral(" WHERE ") + whereText + QStringLiteral(" (sSortNo LIKE :code ESCAPE '\\')")
          + categoryCondition() + QStringLiteral(" LIMIT %1").arg(MaxRows);
    return true;
}

bool RecordPickerQuery::buildSearch(const QString &text)
{
    params.clear();
    if (isPartnerModule(moduleNo))
        bindWhereParams();
    const QString contains = QLatin1Char('%') + SqlIdent::escapeLike(text) + QLatin1Char('%');
    const QString starts = SqlIdent::escapeLike(text) + QLatin1Char('%');
    const QString esc = QStringLiteral(" ESCAPE '\\'");
    // One placeholder per use keeps every driver's binding simple.
    auto like = [&](const QString &column, const QString &pattern) {
        const QString ph = QStringLiteral(":t%1").arg(params.size());
        params.insert(ph, pattern);
        return column + QStringLiteral(" LIKE ") + ph + esc;
    };
    const bool cards = moduleNo == Module::CardFolder;
    const QString source = cards ? QStringLiteral("tComs") : table;
    if (!SqlIdent::isValid(source) || fields.size() < 2)
        return false;
    for (const QString &f : fields) {
        if (!SqlIdent::isValid(f))
            return false;
    }
    sql = QStringLiteral("SELECT iID,") + fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + source
          + QStringLiteral(" WHERE ");
    if (cards) {
        // Business cards are found by number, initials, name or company.
        sql += QLatin1Char('(') + like(QStringLiteral("sNo"), starts) + QStringLiteral(") OR (")
               + like(QStringLiteral("sPinyin"), starts) + QStringLiteral(") OR (")
               + like(QStringLiteral("sName"), starts) + QStringLiteral(") OR (")
               + like(QStringLiteral("sCom"), contains) + QLatin1Char(')');
    } else {
        QStringList any;
        for (const QString &f : fields)
            any << like(f, contains);
        sql += (isPartnerModule(moduleNo) ? whereText : QString()) + QStringLiteral(" ((")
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
    while (rows.size() < MaxRows && q.next()) {
        Candidate c;
        c.id = q.integer(QStringLiteral("iID"));
        for (const QString &f : fields)
            c.texts << q.str(f.trimmed());
        rows << c;
    }
    return rows;
}
