/*
 * Reads the rows of a code-ordered tree from the database. statement() chooses the SQL for the
 * kind of tree, bindTo() supplies its values, and read() runs it and turns each record into a Row
 * with code, level, caption, module and icon. Table and column names cannot be bound as values, so
 * they are checked before being joined into the SQL. The order by code puts a parent ahead of its
 * children, which lets a caller build the tree in one pass. A failed read gives no value, as
 * distinct from an empty list.
 */
#include "moduletree.h"

#include "moduletraitsregistry.h"
#include "textscrambler.h"

#include <QSqlRecord>
#include <QStringList>
#include <sqlident.h>
#include <sqlquery.h>

namespace {
// A column may be qualified by its table alias ("b.sOwnerSortNo").
bool validTreeColumn(const QString &name)
{
    // One qualifier is allowed: "b.sOwnerSortNo" gives two parts, while "a.b.c" gives three and is
    // refused.
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString &p : parts) {
        if (!SqlIdent::isValid(p))
            return false;
    }
    return true;
}

// The alias b ties this condition to groupModulesHead(); WholeCatalogue has no alias and repeats
// the same exclusions without it.
const char *const kBuiltInExcluded = " AND (b.iSerNo<>-1100) AND (b.iSerNo<>-1002) AND (b.iSerNo<>-1003)";

// Ends inside the WHERE clause, so whatever follows must begin with AND or ORDER BY. The caller
// must also supply grp.
QString groupModulesHead()
{
    return QStringLiteral("SELECT a.iSerNo,b.sOwnerSortNo,b.sTableNameAli,b.sTableName,b.iMgIndex "
                          "FROM tllSysUserLicense AS a,TllMyTable_f AS b WHERE (a.iUserGroupNo=:grp) "
                          "AND (a.iSerNo=b.iSerNo) AND (b.ishow=1) AND (b.iUnExtrs<>1) ");
}
} // namespace

void ModuleTree::Statement::bindTo(SqlQuery &q) const
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
}

bool ModuleTree::isModuleMode(int typeId)
{
    return typeId == AnyTable || typeId == AnalysisModules || typeId == GroupModules || typeId == WholeCatalogue;
}

// A row without a code is treated as "0001", so it still gets a place in the tree. Other codes are
// returned unchanged, including any surrounding spaces.
QString ModuleTree::normalisedCode(const QString &code)
{
    return code.trimmed().isEmpty() ? QStringLiteral("0001") : code;
}

ModuleTree::Statement ModuleTree::statement(const QString &tableOrGroup, const QString &codeField,
                                            const QString &captionField, int typeId,
                                            const QString &extraCondition)
{
    Statement s;
    // In these two kinds tableOrGroup carries a user group number instead of a table name, so the
    // identifier check does not apply. The number is bound as grp, and text that is not a number
    // becomes 0.
    const bool groupMode = typeId == GroupModules || typeId == AnalysisModules;
    if (!validTreeColumn(codeField) || (!groupMode && !SqlIdent::isValid(tableOrGroup)))
        return s;
    const QString order = QStringLiteral(" ORDER BY ") + codeField;
    switch (typeId) {
    case AnyTable:
        s.sql = QStringLiteral("SELECT * FROM ") + tableOrGroup + order;
        break;
    case GroupModules:
        s.sql = groupModulesHead() + QLatin1String(kBuiltInExcluded) + order;
        s.params.insert(QStringLiteral("grp"), tableOrGroup.trimmed().toInt());
        break;
    case AnalysisModules:
        // Documents, personal views and detail lists that make no sense as
        // analysis views are left out.
        s.sql = groupModulesHead()
                + QStringLiteral(" AND (b.iSerNo NOT IN (6102,6103,6104,6105,6106,6108,6109,6110,6111,6112,6113,"
                                 "-6045,-6093,7013,6092,6073,6079,4990,6088,6053))"
                                 " AND (b.iStatCurr=0)")
                + QLatin1String(kBuiltInExcluded) + extraCondition + order;
        s.params.insert(QStringLiteral("grp"), tableOrGroup.trimmed().toInt());
        break;
    case WholeCatalogue:
        s.sql = QStringLiteral("SELECT * FROM ") + tableOrGroup + QStringLiteral(" WHERE ishow=1 ")
                + QStringLiteral(" AND (iSerNo<>-1100) AND (iSerNo<>-1002) AND (iSerNo<>-1003)") + order;
        break;
    case CodesAndCaptions:
        // Only this kind puts captionField into the SQL, so only here is it checked. Elsewhere it
        // merely locates a column in the result.
        if (!validTreeColumn(captionField))
            return s;
        s.sql = QStringLiteral("SELECT ") + codeField + QLatin1Char(',') + captionField + QStringLiteral(" FROM ")
                + tableOrGroup + order;
        break;
    default:
        // Types from 0 up select by iTypeID. A negative type that no case above handles leaves the
        // statement without its valid mark, and read() then gives no value.
        if (typeId < 0)
            return s;
        s.sql = QStringLiteral("SELECT * FROM ") + tableOrGroup + QStringLiteral(" WHERE iTypeID=:tid");
        s.params.insert(QStringLiteral("tid"), typeId);
        // Here extraCondition is the beginning of a code: "0001" becomes the pattern "0001%".
        // Escaping makes a % or _ in it match literally, which depends on the ESCAPE clause naming
        // the same character. Blank text sets no limit.
        if (!extraCondition.trimmed().isEmpty()) {
            s.sql += QStringLiteral(" AND (sSortNo LIKE :prefix ESCAPE '\\')");
            s.params.insert(QStringLiteral("prefix"), SqlIdent::escapeLike(extraCondition) + QLatin1Char('%'));
        }
        s.sql += order;
        break;
    }
    // Set only once a complete statement exists; the early returns above skip it.
    s.valid = true;
    return s;
}

std::optional<QList<ModuleTree::Row>> ModuleTree::read(const QString &tableOrGroup, const QString &codeField,
                                                       const QString &captionField, int typeId,
                                                       const QString &extraCondition)
{
    const Statement st = statement(tableOrGroup, codeField, captionField, typeId, extraCondition);
    if (!st.valid)
        return std::nullopt;
    SqlQuery q(st.sql);
    st.bindTo(q);
    if (!q.open())
        return std::nullopt;
    // Result columns may be qualified by the caller ("b.sOwnerSortNo"); the
    // statements of the different kinds read different columns.
    const QSqlRecord record = q.query().record();
    // The result names its columns without the alias, so only the part after the last dot is
    // looked up: "b.sOwnerSortNo" is found as "sOwnerSortNo".
    auto column = [&](const QString &name) { return record.indexOf(name.section(QLatin1Char('.'), -1)); };
    const int codeAt = column(codeField);
    const int captionAt = column(captionField);
    const int serNoAt = column(QStringLiteral("iSerNo"));
    const int tableAt = column(QStringLiteral("sTableName"));
    const int iconAt = column(QStringLiteral("iMgIndex"));
    const int infoAt = column(QStringLiteral("IDinfo"));
    // A column the statement did not select has position -1 and yields a null value, which becomes
    // empty text or 0 in the row.
    auto value = [&](int at) { return at < 0 ? QVariant() : q.value(at); };

    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.code = normalisedCode(value(codeAt).toString());
        // The cap keeps the level usable as an index into an array of MaxLevels entries, as
        // BuildTree() uses it. Deeper codes are all placed at the last level.
        r.level = qMin(levelOf(r.code), MaxLevels - 1);
        r.caption = value(captionAt).toString();
        r.module = value(serNoAt).toInt();
        // Captions of these kinds are stored scrambled, while those of positive types are used as
        // read.
        if (typeId <= 0) {
            r.caption = TextScrambler::unscrambleOrEmpty(r.caption, TextScrambler::CatalogueKey);
            // A declared tree caption replaces the stored one. Without an iSerNo column the module
            // would read as 0, so the registry is not asked.
            const QString own = serNoAt >= 0 ? ModuleTraitsRegistry::get(r.module).TreeCaption : QString();
            if (!own.isEmpty())
                r.caption = own;
        }
        r.tableName = TextScrambler::unscrambleOrEmpty(value(tableAt).toString(), TextScrambler::CatalogueKey);
        r.iconIndex = value(iconAt).toInt();
        r.infoId = value(infoAt).toInt();
        rows << r;
    }
    return rows;
}
