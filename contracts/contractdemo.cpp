/*
 * Seeds demonstration clauses, payments, a progress entry and a change, then sets some values in
 * TllMyTable_f. Apart from the base clauses, the rows are selected from contract 1 of the sales or
 * purchase table, so those contracts must be there first; without them the INSERTs add nothing and
 * still succeed. Fixed ids with INSERT OR IGNORE let fill() run again without doubling a row. The
 * helpers return SQL text, not values, so SQLite works out the dates when a statement runs.
 */
#include "contractdemo.h"

#include "contractschema.h"

#include <QStringList>
#include <sqlquery.h>

namespace {
// Dates relative to today, as the other demonstration records have them.
QString daysAgo(int days)
{
    // The result is an expression to be placed in a statement without quotes; 30 gives the
    // modifier '-30 days' and midnight of that day. arg() replaces only % followed by a digit, so
    // strftime's %Y, %m and %d come through unchanged.
    return QStringLiteral("strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-%1 days')").arg(days);
}

// Builds an expression for a record number: prefix, the day as yymmdd, and n padded to six digits.
// substr(..., 3) drops the century, so prefix TK- with n = 1 ends up as TK-yymmdd-000001.
QString number(const QString &prefix, int days, int n)
{
    return QStringLiteral("'%1' || substr(strftime('%Y%m%d', 'now', 'localtime', '-%2 days'), 3) || '-%3'")
        .arg(prefix)
        .arg(days)
        .arg(n, 6, 10, QLatin1Char('0'));
}
} // namespace

// The schema check comes first because the statements below need its tables; if it fails, nothing
// is written.
bool ContractDemo::fill(QString *error)
{
    // A seed registered twice runs twice: each row goes in once.
    if (!ContractSchema::ensure(error))
        return false;
    // Order matters: the base clauses go in first, because the next two statements copy them. The
    // sales contract receives every base clause, each keeping its iID, which also serves as its
    // row number; the purchase contract receives only clause 1. Where a statement has several
    // place markers, one arg() call fills them together, and a repeated %2 gives the same day in
    // each place. The two UPDATEs have no guard like OR IGNORE, so each run sets those values back
    // to 2 and 1.
    const QStringList statements{
        QStringLiteral("INSERT OR IGNORE INTO tjConBaseItems (iID, sNo, sSortNo, sSortName, sName, sHabitus, sEmAgent, dDate, "
                       "sKeywords, sItems, sMemo) VALUES "
                       "(1, %1, '0002', '付款条款', '验收后三十日内付款', '使用中', 'admin', %2, '付款', "
                       "'适用于分批交货的供货合同', '验收后三十日内付款：甲方在货物验收合格后三十日内一次付清货款。'), "
                       "(2, %3, '0001', '通用条款', '违约责任', '使用中', 'admin', %2, '违约', '', "
                       "'违约责任：任何一方未按约定履行，应按合同总额的5%向对方支付违约金。')")
            .arg(number(QStringLiteral("TK-"), 30, 1), daysAgo(30), number(QStringLiteral("TK-"), 30, 2)),
        QStringLiteral("INSERT OR IGNORE INTO tjConItemsLit (iID, iFK7001, iRowNo, sNo, sSortNo, sSortName, sName, sHabitus, "
                       "sEmAgent, sKeywords, sItems, dDate, sMemo, sSortinfo) "
                       "SELECT i.iID, c.iID, i.iID, i.sNo, i.sSortNo, i.sSortName, i.sName, i.sHabitus, i.sEmAgent, "
                       "i.sKeywords, i.sItems, c.dDate, i.sMemo, c.sNo FROM tjConBaseItems i, tjConBaseInfo c "
                       "WHERE c.iID = 1"),
        QStringLiteral("INSERT OR IGNORE INTO tjBuyConItemsLit (iID, iFK7015, iRowNo, sNo, sSortNo, sSortName, sName, sHabitus, "
                       "sEmAgent, sKeywords, sItems, dDate, sMemo, sSortinfo) "
                       "SELECT 1, c.iID, 1, i.sNo, i.sSortNo, i.sSortName, i.sName, i.sHabitus, i.sEmAgent, "
                       "i.sKeywords, i.sItems, c.dDate, i.sMemo, c.sNo FROM tjConBaseItems i, tjBuyConBaseInfo c "
                       "WHERE c.iID = 1 AND i.iID = 1"),
        // The customer paid a first part of the sales contract; the company
        // paid the supplier a deposit.
        QStringLiteral("INSERT OR IGNORE INTO tjConPayCheck (iID, sSortNo, sNo, sSortName, sPaycompany, sGetMonCo, fGetMoney, "
                       "fPayMoney, sPayWay, dPayDate, sHabitus, sResponsePeople, dDate, sName, sJudge, iFK7001, sSortinfo) "
                       "SELECT 1, sSortNo, %1, sSortName, sConCompany, sServiceCompany, 3000, 0, '转账', %2, '已结算', "
                       "'张明', %2, '首付款', '未审核', iID, sNo FROM tjConBaseInfo WHERE iID = 1")
            .arg(number(QStringLiteral("HZ-"), 6, 1), daysAgo(6)),
        QStringLiteral("INSERT OR IGNORE INTO tjBuyConPayCheck (iID, sSortNo, sNo, sSortName, sPaycompany, sGetMonCo, fGetMoney, "
                       "fPayMoney, sPayWay, dPayDate, sHabitus, sResponsePeople, dDate, sName, sJudge, iFK7015, sSortinfo) "
                       "SELECT 1, sSortNo, %1, sSortName, sConCompany, sServiceCompany, 0, 2000, '转账', %2, '已结算', "
                       "'赵磊', %2, '预付款', '未审核', iID, sNo FROM tjBuyConBaseInfo WHERE iID = 1")
            .arg(number(QStringLiteral("HZ-"), 4, 1), daysAgo(4)),
        QStringLiteral("INSERT OR IGNORE INTO tjConProgress (iID, sSortNo, sNo, sSortName, sName, sWritePeople, sProPlan, dPlanDate, "
                       "sResponsePeople, dDate, sJudge, iFK7001, sConCompany, sHabitus, sSortinfo) "
                       "SELECT 1, sSortNo, %1, sSortName, '首批发货', 'admin', '四台激光打印机已发出，客户签收。', %2, "
                       "'张明', %2, '未审核', iID, sConCompany, '已完成', sNo FROM tjConBaseInfo WHERE iID = 1")
            .arg(number(QStringLiteral("HJ-"), 3, 1), daysAgo(3)),
        QStringLiteral("INSERT OR IGNORE INTO tjConChange (iID, sSortNo, sNo, sSortName, sChangeReason, sChangeBase, sChangeEffect, "
                       "sResponsePeople, dChangedate, dDate, sWritePeople, sJudge, iFK7001, sName, sConName, sConNo, "
                       "sHabitus, sConCompany, sSortinfo) "
                       "SELECT 1, sSortNo, %1, sSortName, '客户要求', '客户来函', '硒鼓交货期推迟一周，金额不变。', "
                       "'赵磊', %2, %2, 'admin', '未审核', iID, '交货期变更', sName, sNo, '已完成', sConCompany, sNo "
                       "FROM tjConBaseInfo WHERE iID = 1")
            .arg(number(QStringLiteral("BG-"), 2, 1), daysAgo(2)),
        QStringLiteral("UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo IN (7013, 7014)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo IN (7020, 7005, 7017, 7007, 7006)"),
    };
    // Stops at the first failure and passes on its message. Statements that already ran are not
    // undone here; a later run skips their rows by id and carries on with the rest.
    for (const QString &sql : statements) {
        QString why;
        if (!SqlQuery::run(sql, {}, &why)) {
            if (error)
                *error = why;
            return false;
        }
    }
    return true;
}
