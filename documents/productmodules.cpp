/*
 * Maps a document's module number to the table and line module of its product lines, from one
 * fixed list that lineTableOf() searches entry by entry.
 */
#include "productmodules.h"

namespace ProductModules {

const QList<LineTableInfo> &lineTables()
{
    // Static, so the entry pointers that lineTableOf() hands out stay good for the rest of the
    // run.
    static const QList<LineTableInfo> tables = {
        {Quote, "tlsalchprolit", QuoteLines},
        {SalesBill, "tlsaleprolit", SalesBillLines},
        {StockIn, "tjInpoProLit", StockInLines},
        {StockOut, "tjExpoProLit", StockOutLines},
        {SalesContract, "tjConProLit", SalesContractLines},
        {PurchaseContract, "tjBuyConProLit", PurchaseContractLines},
        {PriceList, "tlpriformprolit", PriceListLines},
        {GoodsReturn, "tlbackprolit", GoodsReturnLines},
    };
    return tables;
}

const LineTableInfo *lineTableOf(int hostModule)
{
    if (hostModule == OwnSalesBills)
        hostModule = SalesBill;
    for (const LineTableInfo &t : lineTables()) {
        if (t.hostModule == hostModule)
            return &t;
    }
    return nullptr;
}

} // namespace ProductModules
