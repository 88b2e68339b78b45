#pragma once
#include <optional>
#include <rowset.h>

// The supplier of a purchase contract, which a stock-in bill made from the
// contract copies, without widgets: at most one row, none when the record
// is gone, and nothing on a database error.
class StockBillSources
{
public:
    // iID, sName, sMainlm, sAddress, sPhone of the purchase contract's supplier.
    static std::optional<RowSet> contractSupplier(int contractId);
};
