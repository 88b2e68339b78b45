#pragma once
#include <optional>
#include <rowset.h>

// What a stock bill copies from the records it is made from, without
// widgets: a partner's name, main contact, phone and address; the head of a
// sales bill; the supplier of a purchase contract. Each read gives at most
// one row, none when the record is gone, and nothing on a database error.
class StockBillSources
{
public:
    // sName, sMainlm, sPhone, sAddress of a customer, dealer or supplier
    // (partnerModule: the partner's module number).
    static std::optional<RowSet> partner(int partnerModule, int id);
    // Every column of the sales bill.
    static std::optional<RowSet> salesBill(int id);
    // iID, sName, sMainlm, sAddress, sPhone of the purchase contract's supplier.
    static std::optional<RowSet> contractSupplier(int contractId);
};
