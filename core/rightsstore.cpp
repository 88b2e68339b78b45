/*
 * Keeps the rows of tllSysUserLicense that tie a user group to a module. Granting, revoking and
 * saving a module run inside a TransactionGuard and take effect only with its commit, so an early
 * return gives up the whole step. The readers report a refused database through an optional flag
 * or fall back to a text without rights. Branches are chosen by matching the start of the
 * catalogue's tree code.
 */
#include "rightsstore.h"

#include "modulecatalogue.h"
#include "modulecounter.h"
#include "rightsstring.h"

#include <QSet>
#include <QVariantMap>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

int RightsStore::grant(int groupNo, int moduleNo)
{
    TransactionGuard tx;
    if (!tx.active())
        return -1;
    const QVariantMap key{{QStringLiteral("g"), groupNo}, {QStringLiteral("m"), moduleNo}};
    // The old row goes first, so the group ends up with one row for the module; its former rights
    // and category are lost.
    if (!SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:g AND iSerNo=:m"), key))
        return -1;
    const int id = ModuleCounter::next(IdCounter);
    if (id < 0)
        return -1;
    QVariantMap row = key;
    row.insert(QStringLiteral("id"), id);
    // The text and the integer columns must agree: positions 11 to 15 of NewRow are 1 like iNew to
    // iExport, and position 9 is 0 like iReserve1.
    row.insert(QStringLiteral("rights"), RightsString::NewRow);
    if (!SqlQuery::run(QStringLiteral(
                              "INSERT INTO tllSysUserLicense (iID,iSerNo,iUserGroupNo,iNew,iEdit,iDelete,iPrint,"
                              "iExport,iReserve1,iReserve2,sPara1) VALUES (:id,:m,:g,1,1,1,1,1,0,0,:rights)"),
                          row))
        return -1;
    return tx.commit() ? id : -1;
}

int RightsStore::grantBranch(int groupNo, const QString &ownerCode)
{
    // Only catalogue rows the group does not have yet: a module granted
    // before keeps the rights an administrator gave it. A deliberate
    // departure from granting the whole branch afresh, which would reset a
    // group's own rights on one stray click.
    SqlQuery q(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE sOwnerSortNo LIKE :p ESCAPE '\\' "
                                 "AND iSerNo NOT IN (SELECT iSerNo FROM tllSysUserLicense WHERE iUserGroupNo=:g) "
                                 "ORDER BY sOwnerSortNo"));
    // Escaping makes % and _ in a code count as plain characters. Code "01" covers "01" itself and
    // "0102"; an empty code covers every row that has a code.
    q.bind(QStringLiteral("p"), SqlIdent::escapeLike(ownerCode) + QLatin1Char('%'));
    q.bind(QStringLiteral("g"), groupNo);
    if (!q.open())
        return -1;
    QList<int> modules;
    while (q.next())
        modules << q.integer(QStringLiteral("iSerNo"));
    // The list is read to its end and the query closed before granting starts, because grant()
    // changes the table the query's subselect reads.
    q.close();
    TransactionGuard tx;
    if (!tx.active())
        return -1;
    for (int m : modules) {
        // grant() opens its own guard inside this one. One refusal returns before the outer
        // commit, so the modules granted earlier in the loop do not stay either.
        if (grant(groupNo, m) < 0)
            return -1;
    }
    return tx.commit() ? int(modules.size()) : -1;
}

bool RightsStore::revokeBranch(int groupNo, const QString &ownerCode)
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // The pattern is the same as in grantBranch(), but hidden or not, granted singly or by branch,
    // each matching row of the group goes.
    if (!SqlQuery::run(
            QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:UserGroupNo AND iSerNo IN "
                           "(SELECT iSerNo FROM TllMyTable_f WHERE sOwnerSortNo LIKE :OwnerSortNo ESCAPE '\\')"),
            {{QStringLiteral("UserGroupNo"), groupNo},
             {QStringLiteral("OwnerSortNo"), SqlIdent::escapeLike(ownerCode) + QLatin1Char('%')}}))
        return false;
    return tx.commit();
}

RightsStore::SaveResult RightsStore::saveModule(int groupNo, int moduleNo, bool writeRights, const QString &rights,
                                                const QList<QPair<QString, int>> &columns, int categoryId)
{
    TransactionGuard tx;
    if (!tx.active())
        return RightsFailed;
    // With writeRights false, rights and columns are ignored and only the category is written.
    if (writeRights && !saveRights(groupNo, moduleNo, rights, columns))
        return RightsFailed;
    if (!setAllowedCategory(groupNo, moduleNo, categoryId))
        return CategoryFailed;
    // RightsFailed also stands for a transaction that could not start or commit; CategoryFailed is
    // returned only when the category update itself fails.
    return tx.commit() ? Saved : RightsFailed;
}

bool RightsStore::saveRights(int groupNo, int moduleNo, const QString &rights,
                             const QList<QPair<QString, int>> &columns)
{
    // Column names become part of the statement and cannot be bound as values, so a name outside
    // this set fails the call before anything is run.
    static const QSet<QString> allowed{QStringLiteral("iNew"), QStringLiteral("iEdit"), QStringLiteral("iDelete"),
                                       QStringLiteral("iPrint"), QStringLiteral("iExport"),
                                       QStringLiteral("iReserve1")};
    QString sql = QStringLiteral("UPDATE tllSysUserLicense SET sPara1=:rights");
    QVariantMap params{{QStringLiteral("rights"), rights}, {QStringLiteral("g"), groupNo},
                       {QStringLiteral("m"), moduleNo}};
    for (const auto &[column, value] : columns) {
        if (!allowed.contains(column))
            return false;
        // Both %1 take the name: iNew and iPrint give "SET
        // sPara1=:rights,iNew=:iNew,iPrint=:iPrint". The caller must pass columns that match the
        // rights text, as nothing here compares them.
        sql += QStringLiteral(",%1=:%1").arg(column);
        params.insert(column, value ? 1 : 0);
    }
    // This is an update only: it creates no row for a module the group has not been granted.
    sql += QStringLiteral(" WHERE iUserGroupNo=:g AND iSerNo=:m");
    return SqlQuery::run(sql, params);
}

bool RightsStore::setAllowedCategory(int groupNo, int moduleNo, int categoryId)
{
    return SqlQuery::run(
        QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=:c WHERE iUserGroupNo=:g AND iSerNo=:m"),
        {{QStringLiteral("c"), categoryId}, {QStringLiteral("g"), groupNo}, {QStringLiteral("m"), moduleNo}});
}

bool RightsStore::clearAllowedCategory(int rowId)
{
    return SqlQuery::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=0 WHERE iID=:id"),
                            {{QStringLiteral("id"), rowId}});
}

QString RightsStore::rightsOf(int groupNo, int moduleNo)
{
    SqlQuery q(QStringLiteral("SELECT sPara1 FROM tllSysUserLicense WHERE iSerNo=:m AND iUserGroupNo=:g"));
    q.bind(QStringLiteral("m"), moduleNo).bind(QStringLiteral("g"), groupNo);
    if (!q.open() || !q.next())
        return RightsString::NoRow;
    const QString rights = q.str(QStringLiteral("sPara1"));
    // Trimming serves the blank test alone. The text is returned as stored, since a dropped
    // leading blank would shift every position.
    return rights.trimmed().isEmpty() ? RightsString::NoRow : rights;
}

QList<GrantedModule> RightsStore::grantedModules(int groupNo, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT a.iID,a.iSerNo,a.sPara1,a.iReserve2,b.sOwnerSortNo,b.sTableNameAli "
                                 "FROM tllSysUserLicense AS a,TllMyTable_f AS b WHERE (a.iUserGroupNo=:g) "
                                 "AND (a.iSerNo=b.iSerNo) AND (b.ishow=1) ORDER BY b.sOwnerSortNo"));
    q.bind(QStringLiteral("g"), groupNo);
    QList<GrantedModule> rows;
    const bool opened = q.open();
    // A failed read and a group without modules both give an empty list; only ok tells them apart.
    if (ok)
        *ok = opened;
    while (opened && q.next()) {
        GrantedModule m;
        m.rowId = q.integer(QStringLiteral("iID"));
        m.moduleNo = q.integer(QStringLiteral("iSerNo"));
        m.code = q.str(QStringLiteral("sOwnerSortNo")).trimmed();
        if (m.code.isEmpty())
            m.code = QStringLiteral("00");
        m.caption = ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableNameAli")));
        // A 16-character text gains a '0' at position 17, so that setFlag() can write SeePrices
        // there.
        m.rights = RightsString::padForEditing(q.str(QStringLiteral("sPara1")));
        m.categoryId = q.integer(QStringLiteral("iReserve2"));
        rows << m;
    }
    return rows;
}

QHash<QString, int> RightsStore::rightsColumns(int groupNo, int moduleNo, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT iNew,iEdit,iDelete,iPrint,iExport,iReserve1 FROM tllSysUserLicense "
                                 "WHERE iUserGroupNo=:g AND iSerNo=:m"));
    q.bind(QStringLiteral("g"), groupNo).bind(QStringLiteral("m"), moduleNo);
    QHash<QString, int> columns;
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    // When the row exists the hash holds all six columns; otherwise it stays empty, and ok tells a
    // missing row from a failed read.
    if (opened && q.next())
        for (const char *c : {"iNew", "iEdit", "iDelete", "iPrint", "iExport", "iReserve1"})
            columns.insert(QString::fromLatin1(c), q.integer(QString::fromLatin1(c)));
    return columns;
}
