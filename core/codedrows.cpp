/*
 * Builds one of three queries according to mode, runs it and copies the result into plain rows.
 * Names are checked first because they become part of the SQL text, while the group number and
 * list number are bound as values.
 */
#include "codedrows.h"

#include <QStringList>
#include <algorithm>
#include <sqlident.h>
#include <sqlquery.h>

namespace {
// Accepts "sName" and "b.sOwnerSortNo", but not "a.b.c": at most one dot, and each part must be a
// valid identifier.
bool validColumn(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    return parts.size() <= 2 && std::all_of(parts.begin(), parts.end(), SqlIdent::isValid);
}

// Result columns are looked up without the table alias, so "b.sOwnerSortNo" is read as
// "sOwnerSortNo".
QString bareColumn(const QString &name)
{
    return name.section(QLatin1Char('.'), -1);
}
} // namespace

std::optional<QList<CodedRows::Row>> CodedRows::read(const QString &table, const QString &codeField,
                                                     const QString &captionField, int mode)
{
    // For GroupModules, table holds a group number that is bound below, so it is not checked as an
    // identifier.
    const bool names = validColumn(codeField) && (mode == GroupModules || SqlIdent::isValid(table))
                       && (mode < 0 || validColumn(captionField));
    if (!names)
        return std::nullopt;
    SqlQuery q;
    if (mode == GroupModules) {
        q.setSql(QStringLiteral("SELECT a.iSerNo,b.sOwnerSortNo,b.sTableNameAli FROM tllSysUserLicense AS a,TllMyTable_f AS b "
                                "WHERE (a.iUserGroupNo=:g) AND (a.iSerNo=b.iSerNo) ORDER BY ")
                 + codeField);
        q.bind(QStringLiteral("g"), table.trimmed().toInt());
    } else if (mode == WholeTable) {
        q.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + codeField);
    } else {
        // Mode 5 adds the iTypeID condition with 5 bound to it; mode 0 leaves the condition out.
        q.setSql(QStringLiteral("SELECT ") + codeField + QLatin1Char(',') + captionField
                 + QStringLiteral(",iSatIcon,iSelIcon FROM ") + table
                 + (mode > 0 ? QStringLiteral(" WHERE iTypeID=:t") : QString()) + QStringLiteral(" ORDER BY ")
                 + codeField);
        if (mode > 0)
            q.bind(QStringLiteral("t"), mode);
    }
    if (!q.open())
        return std::nullopt;
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.code = q.str(bareColumn(codeField));
        r.caption = q.str(bareColumn(captionField));
        if (mode == GroupModules || mode == WholeTable)
            r.serNo = q.integer(QStringLiteral("iSerNo"));
        r.icon = q.value(QStringLiteral("iSatIcon"));
        r.selectedIcon = q.value(QStringLiteral("iSelIcon"));
        rows << r;
    }
    // A query without rows gives an empty list, which callers can tell apart from the nullopt of a
    // failure.
    return rows;
}
