#pragma once
#include <moneyamount.h>
#include <optional>

// The summary of a sales bill on its tab "概要", without widgets: what its
// booked receipts ("已到账"), issued invoices ("已开票") and posted outbound
// bills ("已出库") add up to. Each sum is one indexed look-up on the bill
// link of its table.
class SaleBillSummary
{
public:
    struct Sums
    {
        MoneyAmount::Cents received = 0;
        MoneyAmount::Cents invoiced = 0;
        double shipped = 0;
    };
    // Nothing when a query failed (logged with its statement).
    static std::optional<Sums> read(int billId);
};
