/*
 * Builds and runs the SELECT statements behind the customer lists, all on tlcustomercom under the
 * alias c and with the same columns. Each loader starts with a complete WHERE condition, appends
 * further ones that begin with AND, and puts the matching values into one parameter map, so text
 * and map must change together. Order and row limit come last. Contacts in tlsalebusin decide
 * whether a planned date still counts as open. A failed read comes back as an empty optional,
 * unlike a list without rows.
 */
#include "developmentlists.h"

#include "customermodules.h"

#include <sqlquery.h>

namespace {
const QString Columns = QStringLiteral(
    "iID,sNo,sReserve1,sResponPeople,sName,sMainlm,sPhone,sFax,sEmail,sWeb,sOringal,sZone,sSortNo,sSortName,sMemo,"
    "dDate,dReserve1,dReserve2");

// A date column holds a date only from 1900 on: NULL, '' and 0 mean none.
const QString FirstDate = QStringLiteral("1900-01-01");

// A finished business contact of the customer c begun on or after the bound
// value or column.
QString finishedContactSince(const QString &since)
{
    // The subquery refers to c.iID, so it fits only into a statement that names the customer table
    // c.
    return QStringLiteral("SELECT 1 FROM tlsalebusin AS b WHERE b.iFK6061=c.iID AND b.sHabitus='已结束' AND b.dBegDate>=%1")
        .arg(since);
}
} // namespace

QString DevelopmentLists::pageColumns()
{
    return Columns;
}

QString DevelopmentLists::stageOf(Page page)
{
    switch (page) {
    case Reserve: return CustomerModules::StageReserve;
    case Developing: return CustomerModules::StageDeveloping;
    case Won: return CustomerModules::StageWon;
    case GivenUp: return CustomerModules::StageGivenUp;
    }
    // Reached only by a value outside the enum; the empty stage then goes into the query as it is.
    return QString();
}

QString DevelopmentLists::searchCondition(const QString &text, QVariantMap &params)
{
    // Empty text gives "%%", which matches each customer with a value, even an empty one, in at
    // least one of the columns.
    const QString pattern = QLatin1Char('%') + text.trimmed() + QLatin1Char('%');
    QStringList parts;
    for (const char *column : {"sName", "sPhone", "sFax", "sEmail", "sWeb", "sResponPeople", "sSortName", "sMainlm", "sSpelling"}) {
        const QString c = QString::fromLatin1(column);
        // Each column gets a placeholder named after it, such as :assName for sName, all bound to
        // the same pattern. The prefix keeps them apart from :stage, :owner and the other names
        // the loaders bind.
        parts << QStringLiteral("%1 LIKE :as%1").arg(c);
        params.insert(QStringLiteral("as") + c, pattern);
    }
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

std::optional<RowSet> DevelopmentLists::load(const Request &r, int limit)
{
    QVariantMap params{{QStringLiteral("stage"), stageOf(r.page)}};
    QString sql = QStringLiteral("SELECT %1 FROM tlcustomercom AS c WHERE (sReserve1=:stage)").arg(Columns);
    // The page of given-up customers has no owner condition, so it shows those of all salesmen.
    if (r.page != GivenUp) {
        sql += QStringLiteral(" AND (sResponPeople=:owner)");
        params.insert(QStringLiteral("owner"),
                      r.page == Developing && r.sharedDeveloping ? CustomerModules::SharedPool : r.user);
    }
    if (r.searching)
        sql += searchCondition(r.search, params);
    // A day is tested as a half-open range, from today up to but not including tomorrow, so values
    // with a time of day are found too.
    const QString today = SqlQuery::dateText(r.today);
    const QString tomorrow = SqlQuery::dateText(r.today.addDays(1));
    const bool developing = r.page == Developing;
    // Filters not named in this chain for the page add no condition: Overdue on the won page, for
    // instance, lists all of the user's won customers.
    if ((developing && r.filter == DueToday) || (r.page == Won && r.filter == DueToday)) {
        sql += QStringLiteral(" AND (dReserve1>=:today AND dReserve1<:tomorrow)");
        params.insert(QStringLiteral("today"), today);
        params.insert(QStringLiteral("tomorrow"), tomorrow);
        // A finished contact begun on or after the planned date settles it; an earlier one, such
        // as the contact at which the date was agreed, does not. The won page skips this test and
        // keeps customers already contacted today.
        if (developing)
            sql += QStringLiteral(" AND NOT EXISTS (%1)").arg(finishedContactSince(QStringLiteral("c.dReserve1")));
    } else if (developing && r.filter == Overdue) {
        // The unary plus keeps the next-contact index out: most of a
        // salesman's developing customers are overdue, and reading them in
        // entry order stops at the page's last row instead of sorting all.
        sql += QStringLiteral(" AND (+dReserve1<:today AND +dReserve1>=:first) AND NOT EXISTS (%1)")
                   .arg(finishedContactSince(QStringLiteral("c.dReserve1")));
        params.insert(QStringLiteral("today"), today);
        params.insert(QStringLiteral("first"), FirstDate);
    } else if (developing && r.filter == QuietFiveDays) {
        sql += QStringLiteral(" AND NOT EXISTS (%1)").arg(finishedContactSince(QStringLiteral(":since")));
        // On the 10th the bound is the 5th: a finished contact begun on the 5th or later takes the
        // customer off the list.
        params.insert(QStringLiteral("since"), SqlQuery::dateText(r.today.addDays(-5)));
    } else if (developing && r.filter == ContactedToday) {
        // Few customers were contacted today: their ids come from today's
        // contacts, instead of looking for a contact of every customer.
        sql += QStringLiteral(" AND c.iID IN (SELECT b.iFK6061 FROM tlsalebusin AS b WHERE b.sHabitus='已结束' "
                              "AND b.dBegDate>=:today AND b.dBegDate<:tomorrow)");
        params.insert(QStringLiteral("today"), today);
        params.insert(QStringLiteral("tomorrow"), tomorrow);
    }
    // The reserve page shows the newest first; the others keep the order
    // in which customers were entered.
    sql += r.page == Reserve ? QStringLiteral(" ORDER BY dDate DESC, iID DESC") : QStringLiteral(" ORDER BY iID");
    sql += QStringLiteral(" LIMIT %1").arg(limit);
    return RowSet::read(sql, params);
}

std::optional<RowSet> DevelopmentLists::loadPoolList(PoolList kind, const QString &user, int alertDays, const QDate &today)
{
    QString sql = QStringLiteral("SELECT %1 FROM tlcustomercom AS c WHERE (sResponPeople=:owner)").arg(Columns);
    // Only the pool list reads the shared owner; the other two stay within the given user's own
    // customers.
    QVariantMap params{{QStringLiteral("owner"), kind == Pool ? CustomerModules::SharedPool : user}};
    if (kind == PastAlert) {
        // Not contacted within the period: the last contact lies on or
        // before the day the period began.
        sql += QStringLiteral(" AND (dReserve2<:after)");
        // The extra day makes the strict comparison include the whole last day. With 30 alert days
        // on the 31st the bound is the 2nd, so a last contact at any time on the 1st is listed and
        // one on the 2nd is not.
        params.insert(QStringLiteral("after"), SqlQuery::dateText(today.addDays(-alertDays + 1)));
    } else if (kind == NeverContacted) {
        sql += QStringLiteral(" AND (dReserve2 IS NULL)");
    }
    sql += QStringLiteral(" ORDER BY sSortNo, iID LIMIT %1").arg(PoolLimit);
    return RowSet::read(sql, params);
}

QString DevelopmentLists::countLabel(qsizetype rows)
{
    // 99 rows give "[99]条记录" and 100 give "[100/100]条记录". The leading 100 is fixed text that
    // matches PoolLimit and must change with it.
    return rows > 99 ? QStringLiteral("[100/%1]条记录").arg(rows) : QStringLiteral("[%1]条记录").arg(rows);
}

QStringList DevelopmentLists::allocationStages()
{
    // loadAllocation() uses the first four entries by position as stored stage values, so their
    // order and text are more than labels. The last one is only a caption.
    return {CustomerModules::StageReserve, CustomerModules::StageDeveloping, CustomerModules::StageWon,
            CustomerModules::StageGivenUp, QStringLiteral("全部客户档案")};
}

QString DevelopmentLists::allocationTitle(Allocation allocation, const QString &stageText)
{
    switch (allocation) {
    case Unallocated: return QStringLiteral("未分配的") + stageText;
    case Allocated: return QStringLiteral("已分配的") + stageText;
    case Shared: return QStringLiteral("共享的") + stageText;
    }
    return stageText;
}

std::optional<RowSet> DevelopmentLists::loadAllocation(int stageChoice, Allocation allocation, bool searching,
                                                       const QString &search, int limit)
{
    QVariantMap params;
    QString sql = QStringLiteral("SELECT %1 FROM tlcustomercom AS c WHERE ").arg(Columns);
    const QStringList stages = allocationStages();
    if (stageChoice >= 0 && stageChoice < 4) {
        sql += QStringLiteral("(sReserve1=:stage)");
        params.insert(QStringLiteral("stage"), stages.at(stageChoice));
    } else {
        // A condition is needed here even for all customers, since the parts that follow begin
        // with AND.
        sql += QStringLiteral("(iID>0)");
    }
    // The pool is bound only where the statement has a :pool placeholder, which the unallocated
    // list lacks.
    if (allocation != Unallocated)
        params.insert(QStringLiteral("pool"), CustomerModules::SharedPool);
    switch (allocation) {
    // A customer without any salesman, NULL or empty, waits for one.
    case Unallocated: sql += QStringLiteral(" AND (COALESCE(sResponPeople,'')='')"); break;
    // A NULL owner fails both comparisons, so such a customer appears under Unallocated and not
    // here.
    case Allocated: sql += QStringLiteral(" AND ((sResponPeople<>'') AND (sResponPeople<>:pool))"); break;
    case Shared: sql += QStringLiteral(" AND (sResponPeople=:pool)"); break;
    }
    if (searching)
        sql += searchCondition(search, params);
    sql += QStringLiteral(" ORDER BY iID LIMIT %1").arg(limit);
    return RowSet::read(sql, params);
}

std::optional<QList<DevelopmentLists::Salesman>> DevelopmentLists::candidateSalesmen()
{
    // The join yields a user once per matching right, so DISTINCT keeps someone whose group holds
    // both 6061 and 6104 from being listed twice. The id orders users of the same name.
    const auto rows = RowSet::read(QStringLiteral(
        "SELECT DISTINCT a.sUserName,a.iUserID FROM tllSysUser AS a,tllSysUserLicense AS b WHERE (a.iAllow=1) "
        "AND (a.iUserGroupNo=b.iUserGroupNo) AND (b.iSerNo=6061 OR b.iSerNo=6104) ORDER BY a.sUserName, a.iUserID"));
    if (!rows)
        return std::nullopt;
    QList<Salesman> list;
    for (qsizetype i = 0; i < rows->size(); ++i)
        list << Salesman{rows->integer(i, QStringLiteral("iUserID")), rows->text(i, QStringLiteral("sUserName"))};
    return list;
}
