/*
 * Reads a module's column definitions from TllMyFiled_f and checks column names against the real
 * table. load adds the conditions from exclusion to its query, so columns hidden by rights never
 * reach the caller. For a select list, names go through unusableColumns first and then columnList,
 * which joins them as plain SQL text.
 */
#include "listcolumncatalogue.h"

#include <QSet>
#include <moduletraitsregistry.h>
#include <rightsstring.h>
#include <sqlident.h>
#include <sqlquery.h>

namespace {
// The names are fixed texts of the feature folders' traits, never typed in.
QString without(const QStringList &names)
{
    QString s;
    for (const QString &n : names)
        s += QStringLiteral(" AND (sFieldName<>'%1')").arg(n);
    return s;
}
} // namespace

// The type is judged by the first letter of the name, in either case, not by iFieldType. An empty
// name yields a null character, which matches neither letter.
bool ListColumn::isNumeric() const
{
    const QChar c = sFieldName.isEmpty() ? QChar() : sFieldName.at(0).toUpper();
    return c == QLatin1Char('F') || c == QLatin1Char('I');
}

bool ListColumn::isDate() const
{
    return !sFieldName.isEmpty() && sFieldName.at(0).toUpper() == QLatin1Char('D');
}

QString ListColumnCatalogue::exclusion(int m, const QString &rights, int dataStructureVersion)
{
    QString s;
    for (const ListTraits::GuardedColumns &g : ModuleTraitsRegistry::get(m).List.RightsColumns) {
        // A rule with version 0 applies to every database; one with version 5 is skipped while the
        // structure is at 4.
        if (g.SinceDataVersion != 0 && dataStructureVersion < g.SinceDataVersion)
            continue;
        // Flagged rules hide their columns only on an explicit refusal, the others unless the
        // right is granted. A right that is neither granted nor refused therefore hides only the
        // unflagged ones.
        const bool hidden = g.HiddenOnlyWhenRefused ? RightsString::refused(rights, g.Right)
                                                    : !RightsString::granted(rights, g.Right);
        if (hidden)
            s += without(g.Columns);
    }
    return s;
}

bool ListColumnCatalogue::load(int moduleNo, const QString &rightsText, int dataStructureVersion,
                               QList<ListColumn> &columns)
{
    columns.clear();
    // Each exclusion piece starts with AND, so it can follow the fixed conditions directly, and an
    // empty exclusion still leaves a valid statement.
    SqlQuery q(QStringLiteral("SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND  (iSerNo=:m) AND (iFieldInput=0)")
                  + exclusion(moduleNo, rightsText, dataStructureVersion) + QStringLiteral(" ORDER BY iNo"));
    q.bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return false;
    while (q.next()) {
        ListColumn c;
        c.iID = q.integer(QStringLiteral("iID"));
        c.iNo = q.integer(QStringLiteral("iNo"));
        c.sFieldName = q.str(QStringLiteral("sFieldName")).trimmed();
        c.sFieldNameAli = q.str(QStringLiteral("sFieldNameAli"));
        c.iFieldType = q.integer(QStringLiteral("iFieldType"));
        c.iFieldSort = q.integer(QStringLiteral("iFieldSort"));
        c.iwidth = q.integer(QStringLiteral("iwidth"));
        c.shown = q.integer(QStringLiteral("iFieldshow")) == 0;
        c.iFieldColor = q.integer(QStringLiteral("iFieldColor"));
        columns << c;
    }
    return true;
}

QStringList ListColumnCatalogue::tableColumns(const QString &table)
{
    QStringList out;
    if (!SqlIdent::isValid(table))
        return out;
    SqlQuery q(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    q.bind(QStringLiteral("t"), table);
    if (q.open())
        while (q.next())
            out << q.str(QStringLiteral("name"));
    return out;
}

QStringList ListColumnCatalogue::unusableColumns(const QString &table, const QStringList &names)
{
    QSet<QString> known;
    // Both sides are compared in upper case because SQLite ignores case in column names. For a
    // missing table the set stays empty and every name is reported.
    for (const QString &c : tableColumns(table))
        known.insert(c.toUpper());
    QStringList bad;
    for (const QString &n : names)
        if (!SqlIdent::isValid(n) || !known.contains(n.toUpper()))
            bad << n;
    return bad;
}

QString ListColumnCatalogue::columnList(const QStringList &checkedNames)
{
    // No column ticked still reads the key: " IID, " would not even parse.
    if (checkedNames.isEmpty())
        return QStringLiteral(" IID ");
    const QString list = checkedNames.join(QLatin1Char(',')).toUpper();
    if (list.contains(QStringLiteral("IID")))
        return QLatin1Char(' ') + list + QLatin1Char(' ');
    // For example, sName and fPrice give “ IID,SNAME,FPRICE ”.
    return QStringLiteral(" IID,") + list + QLatin1Char(' ');
}

bool ListColumnCatalogue::lookupValues(int typeId, QStringList &values)
{
    SqlQuery q(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE iTypeID=:t"));
    q.bind(QStringLiteral("t"), typeId);
    if (!q.open())
        return false;
    // Cleared only once the query has opened, so after an error the caller keeps its earlier
    // values, unlike in load.
    values.clear();
    while (q.next())
        values << q.str(QStringLiteral("sName"));
    return true;
}
