/*
 * Registers the follow-up views in the module catalogue and gives each user group rights to them,
 * all in one transaction. A constant table drives a loop that, for each view, inserts a catalogue
 * row and then copies the group rights of an existing module. After the loop come two indexes on
 * the sales bills and a counter update, and the commit runs last, only if every earlier step
 * succeeded.
 */
#include "receivablesschema.h"

#include "receivablesview.h"

#include <sqlquery.h>
#include <textscrambler.h>
#include <transactionguard.h>

namespace {
struct ViewRow
{
    int view;
    // Views 6083 and 6086 both name 6025, so a group starts with the same rights on both.
    int rightsFrom;   // the module whose rights each group gets for the view
    const char *table;
    const char *treeCode;   // its place in the module tree, beside what it lists
};
const ViewRow kViews[] = {{6083, 6025, "tlsalebill", "0410"},     {6086, 6025, "tlsalebill", "0411"},
                          {6092, 7003, "qvhproductinfo", "0607"}, {6110, 7001, "tjConBaseInfo", "0703"},
                          {6111, 7015, "tjBuyConBaseInfo", "0804"}, {6112, 6071, "tlInpoProMang", "060103"},
                          {6113, 6028, "tlledgermanage", "0904"}};
} // namespace

bool ReceivablesSchema::ensure(QString *error)
{
    // Table name, caption and column names are stored scrambled with this key; the tree code is
    // stored plain.
    const QString key = TextScrambler::CatalogueKey;
    TransactionGuard tx;
    bool ok = tx.active();
    for (const ViewRow &v : kViews) {
        // After a failure no further view is written, and the && chains below skip the indexes,
        // the counter and the commit.
        if (!ok)
            break;
        // The rights insert below numbers its rows from the current highest iID: if that is 500
        // and three groups lack the view, they get 501 to 503. Groups that already have a row for
        // the view are left out.
        const QString caption = ReceivablesView::define(v.view, 0, 9999).caption;
        // Rows a user changed stay as they are; a view opens its own window.
        ok = SqlQuery::run(
                 QStringLiteral("INSERT OR IGNORE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, "
                                "sSortNoName, sOwnerSortNo, iMgIndex, iValue, ishow, iSortTypeNo, iMysys, iExoFM, "
                                "sTopicName) VALUES (:no, :table, :caption, :id, :sort, :code, 125, 0, 1, 0, 2, 0, '')"),
                 {{QStringLiteral("no"), v.view},
                  {QStringLiteral("table"), TextScrambler::scramble(QString::fromLatin1(v.table), key)},
                  {QStringLiteral("caption"), TextScrambler::scramble(caption, key)},
                  {QStringLiteral("id"), TextScrambler::scramble(QStringLiteral("iID"), key)},
                  {QStringLiteral("sort"), TextScrambler::scramble(QStringLiteral("sSortNo"), key)},
                  {QStringLiteral("code"), QString::fromLatin1(v.treeCode)}})
             && SqlQuery::run(
                 QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, "
                                "iExport, iReserve1, iReserve2, sPara1) "
                                "SELECT (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense) "
                                "+ ROW_NUMBER() OVER (ORDER BY f.iUserGroupNo), :view, f.iUserGroupNo, f.iNew, f.iEdit, "
                                "f.iDelete, f.iPrint, f.iExport, f.iReserve1, 0, f.sPara1 "
                                "FROM tllSysUserLicense AS f WHERE f.iSerNo = :from "
                                "AND NOT EXISTS (SELECT 1 FROM tllSysUserLicense AS o "
                                "WHERE o.iSerNo = :view AND o.iUserGroupNo = f.iUserGroupNo)"),
                 {{QStringLiteral("view"), v.view}, {QStringLiteral("from"), v.rightsFrom}});
    }
    // The prepayment view sums the open bills of each account's customer or
    // dealer from these indexes alone.
    ok = ok
         && SqlQuery::run(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_tlsalebill_customer_open ON tlsalebill "
                                         "(iFk6061, sHabitus, fungetmoney)"))
         && SqlQuery::run(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_tlsalebill_dealer_open ON tlsalebill "
                                         "(iFK6066, sHabitus, fungetmoney)"));
    // Must follow the loop, since it lifts the value of row -1005 to the highest iID just used; a
    // higher value already there is kept.
    ok = ok
         && SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue = MAX(COALESCE(iValue, 0), "
                                         "(SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense)) WHERE iSerNo = -1005"))
         && tx.commit();
    // The text is the same whichever step failed, and a null error pointer is allowed.
    if (!ok && error)
        *error = QStringLiteral("the follow-up views of open business could not be listed");
    return ok;
}
