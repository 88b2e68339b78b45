/*
 * Supplies the fixed tables, module numbers and prefixes that let one contract editor serve both
 * sales and purchase contracts. Each kind is built once on first use and shared by reference; a
 * module number, of the contract or of one of its child records, leads back to its kind.
 */
#include "contractkind.h"

#include <coremodules.h>

namespace {
// The two kinds side by side: what differs is said once, by the kind.
ContractKind make(bool sales)
{
    using namespace Module;
    // Taking the values by auto turns literals of different lengths into plain pointers, so both
    // branches have one type.
    auto pick = [sales](auto salesValue, auto purchaseValue) { return sales ? salesValue : purchaseValue; };
    ContractKind c;
    c.sales = sales;
    c.moduleNo = pick(SalesContract, PurchaseContract);
    c.table = pick("tjConBaseInfo", "tjBuyConBaseInfo");
    c.kindText = pick("销售合同", "采购合同");
    c.prefix = pick("HX-", "HC-");
    c.categoryType = pick(7001, 7093);
    c.userFieldsType = pick(7086, 7087);
    c.defaultNameKey = pick("qvconsnamex", "qvconsnamec");
    c.lineTable = pick("tjConProLit", "tjBuyConProLit");
    c.lineModule = pick(SalesContractLines, PurchaseContractLines);
    c.settlementTable = pick("tjConPayCheck", "tjBuyConPayCheck");
    c.settlementModule = pick(SalesContractSettlementRecord, PurchaseContractSettlementRecord);
    c.progressTable = pick("tjConProgress", "tjBuyConProgress");
    c.progressModule = pick(SalesContractProgress, PurchaseContractProgress);
    c.changeTable = pick("tjConChange", "tjBuyConChange");
    c.changeModule = pick(SalesContractChange, PurchaseContractChange);
    c.clauseTable = pick("tjConItemsLit", "tjBuyConItemsLit");
    c.clauseModule = pick(SalesContractClause, PurchaseContractClause);
    return c;
}
} // namespace

const ContractKind &ContractKind::salesKind()
{
    // A local static lives until the program ends, so pointers to it, as returned by of, stay
    // valid.
    static const ContractKind k = make(true);
    return k;
}

const ContractKind &ContractKind::purchaseKind()
{
    static const ContractKind k = make(false);
    return k;
}

// The clause module of a purchase contract, for instance, yields the purchase kind. An unrelated
// number yields null, which callers must check.
const ContractKind *ContractKind::of(int moduleNo)
{
    for (const ContractKind *k : {&salesKind(), &purchaseKind()}) {
        if (moduleNo == k->moduleNo || moduleNo == k->lineModule || moduleNo == k->settlementModule
            || moduleNo == k->progressModule || moduleNo == k->changeModule || moduleNo == k->clauseModule)
            return k;
    }
    return nullptr;
}

// A module that is not a party gives an empty name, to be tested before it goes into a query.
QString ContractKind::partyTable(int moduleNo)
{
    switch (moduleNo) {
    case Module::Customer: return QStringLiteral("tlcustomercom");
    case Module::Dealer: return QStringLiteral("tlsalecustom");
    case Module::Supplier: return QStringLiteral("tjsupplcust");
    case Module::OwnCompany: return QStringLiteral("tlselfcompany");
    default: return QString();
    }
}
