#include "rightsstore.h"

#include "modulecounter.h"
#include "rightsstring.h"

#include <QSet>
#include <QVariantMap>
#include <sqlident.h>
#include <tadoqueryex.h>
#include <transactionguard.h>

int RightsStore::grant(int groupNo, int moduleNo)
{
    TransactionGuard tx;
    const QVariantMap key{{QStringLiteral("g"), groupNo}, {QStringLiteral("m"), moduleNo}};
    if (!TADOQueryEx::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:g AND iSerNo=:m"), key))
        return -1;
    const int id = ModuleCounter::next(IdCounter);
    if (id < 0)
        return -1;
    QVariantMap row = key;
    row.insert(QStringLiteral("id"), id);
    row.insert(QStringLiteral("rights"), RightsString::NewRow);
    if (!TADOQueryEx::run(QStringLiteral(
                              "INSERT INTO tllSysUserLicense (iID,iSerNo,iUserGroupNo,iNew,iEdit,iDelete,iPrint,"
                              "iExport,iReserve1,iReserve2,sPara1) VALUES (:id,:m,:g,1,1,1,1,1,0,0,:rights)"),
                          row))
        return -1;
    return tx.commit() ? id : -1;
}

int RightsStore::grantBranch(int groupNo, const QString &ownerCode)
{
    TADOQueryEx q(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE sOwnerSortNo LIKE :p ESCAPE '\\' "
                                 "ORDER BY sOwnerSortNo"));
    q.bind(QStringLiteral("p"), SqlIdent::escapeLike(ownerCode) + QLatin1Char('%'));
    if (!q.open())
        return 0;
    QList<int> modules;
    while (q.next())
        modules << q.integer(QStringLiteral("iSerNo"));
    q.close();
    int done = 0;
    for (int m : modules) {
        if (grant(groupNo, m) < 0)
            break;
        ++done;
    }
    return done;
}

bool RightsStore::revokeBranch(int groupNo, const QString &ownerCode)
{
    return TADOQueryEx::run(
        QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:UserGroupNo AND iSerNo IN "
                       "(SELECT iSerNo FROM TllMyTable_f WHERE sOwnerSortNo LIKE :OwnerSortNo ESCAPE '\\')"),
        {{QStringLiteral("UserGroupNo"), groupNo},
         {QStringLiteral("OwnerSortNo"), SqlIdent::escapeLike(ownerCode) + QLatin1Char('%')}});
}

bool RightsStore::saveRights(int groupNo, int moduleNo, const QString &rights,
                             const QList<QPair<QString, int>> &columns)
{
    static const QSet<QString> allowed{QStringLiteral("iNew"), QStringLiteral("iEdit"), QStringLiteral("iDelete"),
                                       QStringLiteral("iPrint"), QStringLiteral("iExport"),
                                       QStringLiteral("iReserve1")};
    QString sql = QStringLiteral("UPDATE tllSysUserLicense SET sPara1=:rights");
    QVariantMap params{{QStringLiteral("rights"), rights}, {QStringLiteral("g"), groupNo},
                       {QStringLiteral("m"), moduleNo}};
    for (const auto &[column, value] : columns) {
        if (!allowed.contains(column))
            return false;
        sql += QStringLiteral(",%1=:%1").arg(column);
        params.insert(column, value ? 1 : 0);
    }
    sql += QStringLiteral(" WHERE iUserGroupNo=:g AND iSerNo=:m");
    return TADOQueryEx::run(sql, params);
}

bool RightsStore::setAllowedCategory(int groupNo, int moduleNo, int categoryId)
{
    return TADOQueryEx::run(
        QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=:c WHERE iUserGroupNo=:g AND iSerNo=:m"),
        {{QStringLiteral("c"), categoryId}, {QStringLiteral("g"), groupNo}, {QStringLiteral("m"), moduleNo}});
}

bool RightsStore::clearAllowedCategory(int rowId)
{
    return TADOQueryEx::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=0 WHERE iID=:id"),
                            {{QStringLiteral("id"), rowId}});
}

QString RightsStore::rightsOf(int groupNo, int moduleNo)
{
    TADOQueryEx q(QStringLiteral("SELECT sPara1 FROM tllSysUserLicense WHERE iSerNo=:m AND iUserGroupNo=:g"));
    q.bind(QStringLiteral("m"), moduleNo).bind(QStringLiteral("g"), groupNo);
    if (!q.open() || !q.next())
        return RightsString::NoRow;
    const QString rights = q.str(QStringLiteral("sPara1"));
    return rights.trimmed().isEmpty() ? RightsString::NoRow : rights;
}
