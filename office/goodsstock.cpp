/*
 * Keeps the goods stock in step with issues by undoing what the stored issue took and applying
 * what the new one takes. saveIssue and deleteIssue both read the old row through storedIssue and
 * change the stock through take, so they must run while that row still stands.
 */
#include "goodsstock.h"

#include <QMap>
#include <sqlquery.h>

namespace {
StoreResult dbError(const SqlQuery &q)
{
    StoreResult r;
    r.outcome = StoreResult::DbError;
    r.error = q.lastError();
    return r;
}

// The issue as stored: no item when there is no row yet.
StoreResult storedIssue(int id, GoodsStock::Issue *issue)
{
    *issue = {};
    SqlQuery q(QStringLiteral("SELECT iFK6032, icount, iCret FROM tlcommoshoin WHERE iID=:id"));
    q.bind(QStringLiteral("id"), id);
    if (!q.open())
        return dbError(q);
    if (q.next()) {
        issue->item = q.value(0).toInt();
        issue->issued = q.value(1).toLongLong();
        issue->returned = q.value(2).toLongLong();
    }
    return {};
}
} // namespace

StoreResult GoodsStock::take(int item, qint64 quantity)
{
    // No item, or nothing to move, counts as success without a statement.
    if (item < 1 || quantity == 0)
        return {};
    SqlQuery q(QStringLiteral("UPDATE tlcommomanag SET icount=icount-:quantity WHERE iID=:item"));
    q.bind(QStringLiteral("quantity"), quantity).bind(QStringLiteral("item"), item);
    if (!q.exec())
        return dbError(q);
    return {};
}

qint64 GoodsStock::count(int item, bool *ok)
{
    return SqlQuery::scalar(QStringLiteral("SELECT icount FROM tlcommomanag WHERE iID=:item"),
                            {{QStringLiteral("item"), item}}, ok)
        .toLongLong();
}

StoreResult GoodsStock::saveIssue(int id, const Issue &now)
{
    Issue before;
    StoreResult r = storedIssue(id, &before);
    if (!r.ok())
        return r;
    // What each item gives by this save: the item switched away from gets
    // its quantities back.
    QMap<int, qint64> taken;
    // An issue of item 3 that took 4 and now takes 5 nets to -4 + 5 = 1 under one key. Switched to
    // item 8, the map holds -4 for item 3 and 5 for item 8.
    if (before.item > 0)
        taken[before.item] -= before.taken();
    if (now.item > 0)
        taken[now.item] += now.taken();
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        r = take(it.key(), it.value());
        if (!r.ok())
            return r;
    }
    return r;
}

StoreResult GoodsStock::deleteIssue(int id)
{
    Issue before;
    StoreResult r = storedIssue(id, &before);
    if (!r.ok())
        return r;
    // With no stored row the item is 0, and take does nothing.
    return take(before.item, -before.taken());
}
