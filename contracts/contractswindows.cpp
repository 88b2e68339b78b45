#include "contractswindows.h"

#include <coremodules.h>
#include <windowregistry.h>

namespace ContractsWindows {

void registerWindows()
{
    using namespace Module;
    WindowRegistry &r = WindowRegistry::instance();
    const QList<int> partners = {Customer, Dealer, Supplier};
    const QList<int> contracts = {SalesContract, PurchaseContract};
    // None of these editors is built yet: they are looked up by form name.
    r.registerRoute(EditorRoute::to(SalesContract, "TFmEdittjCon", partners).result().viaRecordOpener(7001));
    r.registerRoute(EditorRoute::to(PurchaseContract, "TFmEdittjCon", partners).result().viaRecordOpener(7093));
    for (int clauses : {ContractClause, SalesContractClause, PurchaseContractClause})
        r.registerRoute(EditorRoute::to(clauses, "TFmEdittjConItems", contracts).viaRecordOpener(6888));
    for (int settlement : {SalesContractSettlementRecord, PurchaseContractSettlementRecord})
        r.registerRoute(EditorRoute::to(settlement, "TFmEdittjConPay", contracts).ownSlots());
    for (int change : {SalesContractChange, PurchaseContractChange})
        r.registerRoute(EditorRoute::to(change, "TFmEdittjConChange", contracts).ownSlots());
    for (int progress : {SalesContractProgress, PurchaseContractProgress})
        r.registerRoute(EditorRoute::to(progress, "TFmEdittjConProgress", contracts).ownSlots());
    r.registerRoute(EditorRoute::to(Account, "TFmEditlledgermnge").viaRecordOpener(6513));
    r.registerRoute(EditorRoute::to(Transfer, "TFmEditlledgerzz", {Account}));
    // Opened from a stock-in bill the entry pays that bill; from the
    // prepayment warnings it tops up a prepayment: the editor tells both
    // from ParentModuleNo.
    r.registerRoute(EditorRoute::to(AccountSlip, "TFmEditlledmielit", {Account, StockIn, PrepaymentWarning}));
}

} // namespace ContractsWindows
