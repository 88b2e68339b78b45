#include "contractschema.h"

#include "contractkind.h"

#include <productmodules.h>
#include <sqlquery.h>
#include <textscrambler.h>
#include <transactionguard.h>

namespace {

// The type an earlier version handed the clause editor from the record
// opener; its categories are joined to the one list of clause categories.
constexpr int OldClauseCategories = 6888;

// The columns of a child table besides its key and its contract link.
const char *const kSettlementColumns =
    "sSortNo TEXT, sNo TEXT, sSortName TEXT, sPaycompany TEXT, sGetMonCo TEXT, fGetMoney REAL DEFAULT 0, "
    "fPayMoney REAL DEFAULT 0, sPayOrGet TEXT, sPayWay TEXT, dPayDate TEXT, sHabitus TEXT, sResponsePeople TEXT, "
    "dDate TEXT, sName TEXT, sJudge TEXT, sMemo TEXT, sSortinfo TEXT";
const char *const kProgressColumns =
    "sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, sWritePeople TEXT, sProPlan TEXT, dPlanDate TEXT, "
    "sResponsePeople TEXT, dDate TEXT, sJudge TEXT, sMemo TEXT, sConCompany TEXT, sHabitus TEXT, sSortinfo TEXT";
const char *const kChangeColumns =
    "sSortNo TEXT, sNo TEXT, sSortName TEXT, sChangeReason TEXT, sChangeBase TEXT, sChangeEffect TEXT, sFile TEXT, "
    "sResponsePeople TEXT, dChangedate TEXT, dDate TEXT, sWritePeople TEXT, sJudge TEXT, sMemo TEXT, sName TEXT, "
    "sConName TEXT, sConNo TEXT, sHabitus TEXT, sConCompany TEXT, sSortinfo TEXT";

bool childTable(const QString &table, const QString &link, const char *columns)
{
    return SqlQuery::run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (iID INTEGER PRIMARY KEY, %2 INTEGER DEFAULT 0, %3)")
                             .arg(table, link, QString::fromLatin1(columns)));
}

// A child table's catalogue row: the module's counter lives in it. Rows a
// user changed stay as they are.
bool catalogueRow(int moduleNo, const QString &table, const QString &caption, int categoryType)
{
    const QString key = TextScrambler::CatalogueKey;
    return SqlQuery::run(
        QStringLiteral("INSERT OR IGNORE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, "
                       "sOwnerSortNo, iMgIndex, iValue, ishow, iSortTypeNo, iMysys, iExoFM, sTopicName) VALUES "
                       "(:no, :table, :caption, :id, :sort, '', 40, 0, 0, :type, 0, 0, :topic)"),
        {{QStringLiteral("no"), moduleNo},
         {QStringLiteral("table"), TextScrambler::scramble(table, key)},
         {QStringLiteral("caption"), TextScrambler::scramble(caption, key)},
         {QStringLiteral("id"), TextScrambler::scramble(QStringLiteral("iID"), key)},
         {QStringLiteral("sort"), TextScrambler::scramble(QStringLiteral("sSortNo"), key)},
         {QStringLiteral("type"), categoryType},
         {QStringLiteral("topic"), TextScrambler::scramble(QStringLiteral("sHabitus"), key)}});
}

// The rights row of each group for the child module, copied from the
// group's row for the contract module, where the group has none yet.
bool copyRights(int parentModule, int childModule)
{
    return SqlQuery::run(
        QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport, "
                       "iReserve1, iReserve2, sPara1) "
                       "SELECT (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense) "
                       "+ ROW_NUMBER() OVER (ORDER BY p.iUserGroupNo), :child, p.iUserGroupNo, p.iNew, p.iEdit, "
                       "p.iDelete, p.iPrint, p.iExport, p.iReserve1, 0, p.sPara1 "
                       "FROM tllSysUserLicense AS p WHERE p.iSerNo = :parent "
                       "AND EXISTS (SELECT 1 FROM TllMyTable_f WHERE iSerNo = :child) "
                       "AND NOT EXISTS (SELECT 1 FROM tllSysUserLicense AS c "
                       "WHERE c.iSerNo = :child AND c.iUserGroupNo = p.iUserGroupNo)"),
        {{QStringLiteral("parent"), parentModule}, {QStringLiteral("child"), childModule}});
}

bool index(const QString &name, const QString &table, const QString &columns)
{
    return SqlQuery::run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(name, table, columns));
}

} // namespace

bool ContractSchema::ensure(QString *error)
{
    TransactionGuard tx;
    bool ok = tx.active();
    for (const ContractKind *k : {&ContractKind::salesKind(), &ContractKind::purchaseKind()}) {
        if (!ok)
            break;
        const QString link = k->linkColumn();
        const QString side = k->sales ? QStringLiteral("销售") : QStringLiteral("采购");
        ok = childTable(k->settlementTable, link, kSettlementColumns)
             && childTable(k->progressTable, link, kProgressColumns)
             && childTable(k->changeTable, link, kChangeColumns)
             // The settled sums of a contract read only its own rows, from the index alone; it
             // replaces the earlier index of link and state, whose columns it starts with.
             && index(QStringLiteral("ix_") + k->settlementTable + QStringLiteral("_contract_sums"), k->settlementTable,
                      link + QStringLiteral(", sHabitus, fGetMoney, fPayMoney"))
             && SqlQuery::run(QStringLiteral("DROP INDEX IF EXISTS ix_") + k->settlementTable + QStringLiteral("_contract"))
             && index(QStringLiteral("ix_") + k->settlementTable + QStringLiteral("_no"), k->settlementTable,
                      QStringLiteral("sNo COLLATE NOCASE"))
             && index(QStringLiteral("ix_") + k->progressTable + QStringLiteral("_contract"), k->progressTable, link)
             && index(QStringLiteral("ix_") + k->changeTable + QStringLiteral("_contract"), k->changeTable, link)
             // The business cost of a contract sums its business contacts.
             && index(QStringLiteral("ix_tlsalebusin_contract") + QString::number(k->moduleNo),
                      QStringLiteral("tlsalebusin"), link)
             && catalogueRow(k->settlementModule, k->settlementTable, side + QStringLiteral("合同结算"), k->categoryType)
             && catalogueRow(k->progressModule, k->progressTable, side + QStringLiteral("合同进展"), k->categoryType)
             && catalogueRow(k->changeModule, k->changeTable, side + QStringLiteral("合同变更"), k->categoryType);
    }
    // The product analysis reads the sales bills of one contract.
    ok = ok && index(QStringLiteral("ix_tlsalebill_contract"), QStringLiteral("tlsalebill"), QStringLiteral("iFk7001"));
    ok = ok && tx.commit();
    if (!ok && error)
        *error = QStringLiteral("the contract settlement, progress and change tables could not be made");
    return ok;
}

bool ContractSchema::grantChildRights(QString *error)
{
    TransactionGuard tx;
    bool ok = tx.active();
    for (const ContractKind *k : {&ContractKind::salesKind(), &ContractKind::purchaseKind()}) {
        for (int child : {k->settlementModule, k->progressModule, k->changeModule, k->clauseModule})
            ok = ok && copyRights(k->moduleNo, child);
    }
    // The rights rows' id counter goes on after the rows added.
    ok = ok
         && SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue = MAX(COALESCE(iValue, 0), "
                                         "(SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense)) WHERE iSerNo = -1005"))
         && tx.commit();
    if (!ok && error)
        *error = QStringLiteral("the rights of the contract records could not be given");
    return ok;
}

bool ContractSchema::mergeClauseCategories(QString *error)
{
    const bool ok = SqlQuery::run(
        QStringLiteral("UPDATE TllMyBaseInfo SET iTypeID = :list WHERE iTypeID = :old AND sSortNo NOT IN "
                       "(SELECT sSortNo FROM TllMyBaseInfo WHERE iTypeID = :list AND sSortNo IS NOT NULL)"),
        {{QStringLiteral("list"), ProductModules::ClauseCategories},
         {QStringLiteral("old"), OldClauseCategories}});
    if (!ok && error)
        *error = QStringLiteral("the clause categories could not be joined");
    return ok;
}
