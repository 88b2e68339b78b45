#include "stockbillsources.h"

#include <coremodules.h>
#include <listrecordops.h>

std::optional<RowSet> StockBillSources::partner(int partnerModule, int id)
{
    const QString table = partnerModule == Module::Customer ? QStringLiteral("tlcustomercom")
                          : partnerModule == Module::Dealer ? QStringLiteral("tlsalecustom")
                                                            : QStringLiteral("tjsupplcust");
    return RowSet::read(QStringLiteral("SELECT sName,sMainlm,sPhone,sAddress FROM ") + table + QStringLiteral(" WHERE iID=:aiID"),
                        {{QStringLiteral("aiID"), id}}, 1);
}

std::optional<RowSet> StockBillSources::salesBill(int id)
{
    return ListRecordOps::record(QStringLiteral("tlsalebill"), id);
}

std::optional<RowSet> StockBillSources::contractSupplier(int contractId)
{
    return RowSet::read(QStringLiteral("SELECT b.iID,b.sName,b.sMainlm,b.sAddress,b.sPhone FROM tjBuyConBaseInfo AS a,"
                                       "tjsupplcust AS b WHERE (a.iID=:aiID) AND (a.iFK7002=b.iID)"),
                        {{QStringLiteral("aiID"), contractId}}, 1);
}
