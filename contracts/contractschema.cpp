#include "contractschema.h"

#include "contractkind.h"

#include <sqlquery.h>
#include <textscrambler.h>
#include <transactionguard.h>

namespace {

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
             // The settled sums of a contract read only its own rows.
             && index(QStringLiteral("ix_") + k->settlementTable + QStringLiteral("_contract"), k->settlementTable,
                      link + QStringLiteral(", sHabitus"))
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
    ok = ok && tx.commit();
    if (!ok && error)
        *error = QStringLiteral("the contract settlement, progress and change tables could not be made");
    return ok;
}
