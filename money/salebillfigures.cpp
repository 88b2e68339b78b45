/*
 * Looks up one sales bill by its id and turns the row into a plain value object. Text columns are
 * copied as they are, the payment limit loses its time of day, and the four money columns become
 * whole cents, so callers can add and compare them exactly. The object is a snapshot: a caller
 * that needs current sums has to read again.
 */
#include "salebillfigures.h"

#include "moneyamount.h"

#include <sqlquery.h>

std::optional<SaleBillFigures> SaleBillFigures::read(int billId)
{
    // The editor uses -1 for "no bill", so such ids end here without a query.
    if (billId < 1)
        return std::nullopt;
    SqlQuery q(QStringLiteral("SELECT sNo, sCustom, sComInvo, sTypeinvo, sMoneyType, sEmSale, sSortNo, sSortName, "
                              "dGetmonylim, iFk6061, iFK6066, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo "
                              "FROM tlsalebill WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), billId);
    // A failed query and an absent row give the same empty result.
    if (!q.open() || !q.next())
        return std::nullopt;
    SaleBillFigures b;
    b.id = billId;
    b.number = q.str(QStringLiteral("sNo"));
    b.buyer = q.str(QStringLiteral("sCustom"));
    b.invoiceName = q.str(QStringLiteral("sComInvo"));
    b.invoiceType = q.str(QStringLiteral("sTypeinvo"));
    b.currency = q.str(QStringLiteral("sMoneyType"));
    b.salesman = q.str(QStringLiteral("sEmSale"));
    b.categoryCode = q.str(QStringLiteral("sSortNo"));
    b.categoryName = q.str(QStringLiteral("sSortName"));
    b.paymentLimit = q.dateTime(QStringLiteral("dGetmonylim")).date();
    b.customerId = q.integer(QStringLiteral("iFk6061"));
    b.dealerId = q.integer(QStringLiteral("iFK6066"));
    b.total = MoneyAmount::fromStored(q.real(QStringLiteral("fRealTotalMoney")));
    b.received = MoneyAmount::fromStored(q.real(QStringLiteral("fgetmoney")));
    b.unpaid = MoneyAmount::fromStored(q.real(QStringLiteral("fungetmoney")));
    b.invoiced = MoneyAmount::fromStored(q.real(QStringLiteral("fwritinvo")));
    return b;
}
