#include "ownerreassignment.h"

#include "customermodules.h"
#include "partnerkind.h"

#include <QSet>

#include <categoryrestriction.h>
#include <coremodules.h>
#include <datalog.h>
#include <dbconnection.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
const QString Columns = QStringLiteral(
    "iID,sNo,sName,sMainlm,sPhone,sFax,sEmail,dDate,sResponPeople,sWritePeople,sSortNo,sSortName,sMemo,sReserve1,sWeb,"
    "sOringal,dReserve1,dReserve2");

// A date column holds a date only from 1900 on: NULL, '' and 0 mean none.
const QString FirstDate = QStringLiteral("1900-01-01");

// Rewrites a list of owners in a hand-over: (list, leaver, successor).
const QString HandedOverFunction = QStringLiteral("qv_handed_over");
// The page cache of a hand-over. Handing over a tenth of a large file's
// customers dirties about every page of the table and of the indexes
// holding the owner (about 440 MB for a million customers). A cache that
// holds them all costs more in fresh memory than it spares: the table's
// pages, rewritten in id order, go to the log once each whatever the size,
// and the owner indexes' pages stay. 128 MB hand over 100,000 of 1,000,000
// customers in about 12.6 s against 15 s with 1 GB.
constexpr int HandOverCacheMegabytes = 128;

// Whether the column's list of names (joined by ",") names the user.
QString names(const QString &column, const QString &param)
{
    return QStringLiteral("(instr(',' || %1 || ',', ',' || :%2 || ',') > 0)").arg(column, param);
}
} // namespace

OwnerReassignment::OwnerReassignment(int moduleNo)
    : m_module(moduleNo)
{
    const PartnerKind &kind = PartnerKind::of(moduleNo);
    if (kind.valid() && !PartnerKind::isView(moduleNo))
        m_table = kind.table;
}

QString OwnerReassignment::listColumns()
{
    return Columns;
}

bool OwnerReassignment::readCategoryLimit(int groupNo)
{
    CategoryRestriction r;
    if (!r.read(groupNo, m_module))
        return false;
    switch (r.grant) {
    // A group without a rights row of its own for the module is not
    // limited by it, as the list of its categories shows them all.
    case CategoryRestriction::Grant::NoRightsRow:
    case CategoryRestriction::Grant::AllCategories: m_prefix.clear(); break;
    case CategoryRestriction::Grant::Granted: m_prefix = r.prefix; break;
    case CategoryRestriction::Grant::Deleted: m_prefix = CategoryRestriction::NoCategory; break;
    }
    return true;
}

QString OwnerReassignment::categoryCondition(QVariantMap &params) const
{
    if (m_prefix.trimmed().isEmpty())
        return QString();
    params.insert(QStringLiteral("prefix"), m_prefix + QLatin1Char('%'));
    return QStringLiteral(" AND (sSortNo LIKE :prefix)");
}

bool OwnerReassignment::changeOwners(int id, const std::optional<QString> &salesman,
                                     const std::optional<QString> &servicePerson) const
{
    if (!valid() || (!salesman && !servicePerson))
        return false;
    QStringList sets;
    QVariantMap params{{QStringLiteral("id"), id}};
    if (salesman) {
        sets << QStringLiteral("sResponPeople=:asResponPeople");
        params.insert(QStringLiteral("asResponPeople"), salesman->trimmed());
    }
    if (servicePerson) {
        sets << QStringLiteral("sWritePeople=:asWritePeople");
        params.insert(QStringLiteral("asWritePeople"), servicePerson->trimmed());
    }
    return SqlQuery::run(QStringLiteral("UPDATE %1 SET %2 WHERE iID=:id").arg(m_table, sets.join(QLatin1Char(','))), params);
}

bool OwnerReassignment::releaseToPool(int id) const
{
    return changeOwners(id, CustomerModules::SharedPool, std::nullopt);
}

QString OwnerReassignment::replacedOwner(const QString &owners, const QString &leaver, const QString &successor)
{
    QStringList list = owners.split(QLatin1Char(','));
    if (!list.contains(leaver))
        return owners;
    QStringList out;
    for (const QString &name : std::as_const(list)) {
        const QString n = name == leaver ? successor : name;
        if (!out.contains(n))
            out << n;
    }
    return out.join(QLatin1Char(','));
}

std::optional<int> OwnerReassignment::handOver(const QString &leaver, const QString &successor, int roles) const
{
    if (!valid())
        return std::nullopt;
    QStringList columns;
    if (roles & Salesman)
        columns << QStringLiteral("sResponPeople");
    if (roles & ServicePerson)
        columns << QStringLiteral("sWritePeople");
    if (columns.isEmpty())
        return 0;
    if (!DbConnection::registerTextFunction(HandedOverFunction, 3, [](const QStringList &a) {
            return replacedOwner(a.at(0), a.at(1), a.at(2));
        })) {
        qCWarning(lcData).noquote() << "the hand-over's SQL function could not be registered:" << HandedOverFunction;
        return std::nullopt;
    }
    QVariantMap params{{QStringLiteral("leaver"), leaver}, {QStringLiteral("successor"), successor}};
    const QString limit = categoryCondition(params);
    if (roles == BothRoles)
        return handOverBoth(params, limit);
    // Each role is rewritten in statements of its own, so that only the
    // indexes of that column change: where the leaver holds it alone,
    // through its index; where several names share it, by the same rule
    // as one list in the program. The partners the leaver holds alone are
    // rewritten in the order of their ids, so that the table's pages are
    // read and written one after the other instead of all over the file.
    // The ids tell which partners changed, a partner changed in both roles
    // counted once.
    const QString single =
        QStringLiteral("UPDATE %1 SET %2=:successor WHERE iID IN (SELECT iID FROM %1 WHERE %2=:leaver COLLATE NOCASE "
                       "AND %2=:leaver%3) RETURNING iID");
    const QString shared = QStringLiteral("UPDATE %1 SET %2=%4(%2, :leaver, :successor) WHERE instr(%2, ',') > 0 AND %5%3 "
                                          "RETURNING iID");
    const DbConnection::BulkWriteCache cache(HandOverCacheMegabytes);
    TransactionGuard tx;
    if (!tx.active())
        return std::nullopt;
    QSet<int> changed;
    for (const QString &column : std::as_const(columns)) {
        for (const QString &sql : {single.arg(m_table, column, limit),
                                   shared.arg(m_table, column, limit, HandedOverFunction, names(column, QStringLiteral("leaver")))}) {
            SqlQuery q(sql);
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                q.bind(it.key(), it.value());
            if (!q.open())
                return std::nullopt;
            while (q.next())
                changed.insert(q.value(0).toInt());
        }
    }
    if (!tx.commit())
        return std::nullopt;
    return int(changed.size());
}

std::optional<int> OwnerReassignment::handOverBoth(const QVariantMap &params, const QString &limit) const
{
    // Whoever holds either role alone gives the partner to the successor in
    // both; lists of several names are left as they are.
    const QString sql = QStringLiteral(
        "UPDATE %1 SET sResponPeople=:successor,sWritePeople=:successor WHERE iID IN (SELECT iID FROM %1 WHERE "
        "((sResponPeople=:leaver COLLATE NOCASE AND sResponPeople=:leaver) OR "
        "(sWritePeople=:leaver COLLATE NOCASE AND sWritePeople=:leaver))%2) RETURNING iID").arg(m_table, limit);
    const DbConnection::BulkWriteCache cache(HandOverCacheMegabytes);
    TransactionGuard tx;
    if (!tx.active())
        return std::nullopt;
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open())
        return std::nullopt;
    int changed = 0;
    while (q.next())
        ++changed;
    if (!tx.commit())
        return std::nullopt;
    return changed;
}

std::optional<OwnerReassignment::Listed> OwnerReassignment::quickList(QuickList mode, int protectionDays,
                                                                      const QDate &today) const
{
    Listed listed;
    if (mode == NoList)
        return listed;
    QVariantMap params;
    QString condition;
    bool limited = true;
    switch (mode) {
    case NeverContacted: condition = QStringLiteral("(dReserve2 IS NULL)"); break;
    case Unassigned: condition = QStringLiteral("(sResponPeople='')"); break;
    case PastProtection:
        // Last contacted on or before the day N days ago.
        condition = QStringLiteral("(dReserve2>=:first AND dReserve2<:after)");
        params.insert(QStringLiteral("first"), FirstDate);
        params.insert(QStringLiteral("after"), SqlQuery::dateText(today.addDays(-protectionDays + 1)));
        break;
    case Pool:
        condition = QStringLiteral("(sResponPeople=:pool)");
        params.insert(QStringLiteral("pool"), CustomerModules::SharedPool);
        limited = false;
        break;
    case NoList: break;
    }
    if (limited)
        condition += categoryCondition(params);
    const QString table = PartnerKind::of(Module::Customer).table;
    auto rows = RowSet::read(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY sSortNo, iID LIMIT %4")
                                 .arg(Columns, table, condition)
                                 .arg(QuickListLimit),
                             params);
    if (!rows)
        return std::nullopt;
    listed.rows = *rows;
    listed.total = rows->size();
    return listed;
}

QString OwnerReassignment::quickCountLabel(qsizetype total)
{
    return total > QuickListLimit - 1 ? QStringLiteral("[%1/%2]条记录").arg(QuickListLimit).arg(total)
                                      : QStringLiteral("[%1]条记录").arg(total);
}

std::optional<RowSet> OwnerReassignment::combinedQuery(const SqlCondition &condition) const
{
    if (!valid())
        return std::nullopt;
    // The condition is the combined search's own text, run with its values.
    QVariantMap params = condition.params;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 AS b WHERE (iID > 0) AND (%3)%4 ORDER BY sWritePeople, iID LIMIT %5")
                            .arg(Columns, m_table, condition.sql, categoryCondition(params))
                            .arg(CombinedQueryLimit);
    return RowSet::read(sql, params);
}

QString OwnerReassignment::combinedCountLabel(qsizetype rows)
{
    return rows >= CombinedQueryLimit ? QStringLiteral("[%1/%2]条记录").arg(rows).arg(CombinedQueryLimit)
                                      : QStringLiteral("[%1]条记录").arg(rows);
}

std::optional<QList<OwnerReassignment::User>> OwnerReassignment::users(bool everyAllowedUser)
{
    const QString sql = everyAllowedUser
                            ? QStringLiteral("SELECT a.sUserName,a.iUserID FROM tllSysUser AS a WHERE (a.iAllow=1) ORDER BY a.iUserID")
                            : QStringLiteral("SELECT DISTINCT a.sUserName,a.iUserID FROM tllSysUser AS a,tllSysUserLicense AS b "
                                             "WHERE (a.iAllow=1) AND (a.iUserGroupNo=b.iUserGroupNo) "
                                             "AND (b.iSerNo=6061 OR b.iSerNo=6104) ORDER BY a.iUserID");
    const auto rows = RowSet::read(sql);
    if (!rows)
        return std::nullopt;
    QList<User> list;
    for (qsizetype i = 0; i < rows->size(); ++i)
        list << User{rows->integer(i, QStringLiteral("iUserID")), rows->text(i, QStringLiteral("sUserName"))};
    return list;
}
