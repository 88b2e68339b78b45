/*
 * Looks up the supplier's name, contact, address and phone behind a purchase contract by joining
 * the two tables through iFK7002.
 */
#include "stockbillsources.h"

#include <coremodules.h>

std::optional<RowSet> StockBillSources::contractSupplier(int contractId)
{
    return RowSet::read(QStringLiteral("SELECT b.iID,b.sName,b.sMainlm,b.sAddress,b.sPhone FROM tjBuyConBaseInfo AS a,"
                                       "tjsupplcust AS b WHERE (a.iID=:aiID) AND (a.iFK7002=b.iID)"),
                        {{QStringLiteral("aiID"), contractId}}, 1);
}
