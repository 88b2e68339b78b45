/*
 * Spreads one received sum over a customer's or dealer's open sales bills and books a receipt for
 * each bill that gets a part. openBills reads the candidates in paying order, distribute splits
 * the sum in memory, and save repeats that split and writes the receipts inside one transaction.
 * The order of the list matters, since distribute pays strictly from the front. Amounts are
 * counted in whole cents and turn into stored values only when a receipt is filled.
 */
#include "batchreceipt.h"

#include "moneyamount.h"
#include "moneybooking.h"
#include "moneymodules.h"

#include <clock.h>
#include <documentnumber.h>
#include <sqlquery.h>
#include <transactionguard.h>

using namespace MoneyModules;

// An empty list means that no bill matches or neither id is above 0, while nullopt means the query
// failed; callers have to tell the two apart.
std::optional<QList<BatchReceipt::OpenBill>> BatchReceipt::openBills(int customerId, int dealerId,
                                                                      const QString &categoryPrefix)
{
    QList<OpenBill> bills;
    if (customerId < 1 && dealerId < 1)
        return bills;
    // A bill naming both a customer and a dealer belongs to its dealer.
    QString sql = QStringLiteral("SELECT iID, sNo, fungetmoney, dDate FROM tlsalebill WHERE (fungetmoney > 0) "
                                 "AND (sHabitus=:astate) AND (%1=:aunit)")
                      .arg(dealerId > 0 ? QStringLiteral("iFK6066") : QStringLiteral("iFk6061"));
    if (!categoryPrefix.trimmed().isEmpty())
        sql += QStringLiteral(" AND (sSortNo LIKE :aprefix)");
    sql += QStringLiteral(" ORDER BY fungetmoney, iID");
    SqlQuery q(sql);
    q.bind(QStringLiteral("astate"), billOpen()).bind(QStringLiteral("aunit"), dealerId > 0 ? dealerId : customerId);
    // Runs even when the prefix is empty and the clause with :aprefix was left out, hence the
    // optional bind.
    q.bindOptional(QStringLiteral("aprefix"), categoryPrefix.trimmed() + QLatin1Char('%'));
    if (!q.open())
        return std::nullopt;
    while (q.next()) {
        OpenBill b;
        b.id = q.integer(QStringLiteral("iID"));
        b.number = q.str(QStringLiteral("sNo"));
        b.unpaid = MoneyAmount::fromStored(q.real(QStringLiteral("fungetmoney")));
        b.date = q.dateTime(QStringLiteral("dDate")).date();
        bills << b;
    }
    return bills;
}

// Pays each bill in full until the money runs short. With 100.00 for bills of 30.00, 50.00 and
// 80.00 the parts are 3000, 5000 and 2000 cents and nothing is left; with 200.00 all three are
// paid in full and left is 4000.
BatchReceipt::Plan BatchReceipt::distribute(const QList<OpenBill> &bills, MoneyAmount::Cents total)
{
    Plan p;
    MoneyAmount::Cents remaining = total;
    for (const OpenBill &b : bills) {
        if (remaining <= 0)
            break;
        if (b.unpaid <= 0)
            continue;
        const MoneyAmount::Cents part = qMin(remaining, b.unpaid);
        p.parts.append({b.id, part});
        remaining -= part;
    }
    p.left = qMax<MoneyAmount::Cents>(remaining, 0);
    return p;
}

BatchReceipt::Result BatchReceipt::save(const QList<OpenBill> &bills, MoneyAmount::Cents total, const RecordSave &common)
{
    Result out;
    const Plan plan = distribute(bills, total);
    out.left = plan.left;
    // Nothing to pay, for instance a total of 0 or no bills: no transaction is opened, and left
    // still tells what was not used.
    if (plan.parts.isEmpty())
        return out;
    TransactionGuard tx;
    if (!tx.active()) {
        out.result.outcome = StoreResult::DbError;
        out.result.error = QStringLiteral("cannot begin a transaction");
        return out;
    }
    const RecordStore store = MoneyBooking::storeOf(MoneyBooking::Receipt);
    SqlQuery bill(QStringLiteral("SELECT sNo, sCustom, sSortNo, sSortName, sMoneyType, iFk6061, iFK6066 FROM tlsalebill "
                                 "WHERE iID=:aiID"));
    // One number for the whole batch: the one the window held when it
    // began, else the first receipt's, proposed once its save took its id.
    QString number = common.values.value(QStringLiteral("sNo")).toString().trimmed();
    for (const Part &part : plan.parts) {
        bill.bind(QStringLiteral("aiID"), part.billId);
        if (!bill.open() || !bill.next()) {
            out.result.outcome = StoreResult::DbError;
            out.result.error = bill.lastError().isEmpty() ? QStringLiteral("the bill has gone") : bill.lastError();
            // Returning without the commit gives up the receipts already written in this loop, so
            // their ids must not reach the caller.
            out.receiptIds.clear();
            return out;
        }
        // A fresh copy of common for each bill, so no value of the previous receipt carries over.
        RecordSave r = common;
        r.id = 0;
        r.categoryCode = bill.str(QStringLiteral("sSortNo"));
        r.categoryName = bill.str(QStringLiteral("sSortName"));
        r.values.insert(QStringLiteral("fmoney"), MoneyAmount::toStored(part.amount));
        r.values.insert(QStringLiteral("sPayCom"), bill.str(QStringLiteral("sCustom")));
        r.values.insert(QStringLiteral("sName"), bill.str(QStringLiteral("sNo")));
        // Money received on a bill is in the bill's currency, whichever bill
        // the window showed when the batch began.
        r.values.insert(QStringLiteral("sMoneyType"), bill.str(QStringLiteral("sMoneyType")));
        r.values.insert(QStringLiteral("iFK6025"), part.billId);
        r.values.insert(QStringLiteral("iFK6061"), bill.integer(QStringLiteral("iFk6061")));
        r.values.insert(QStringLiteral("iFK6066"), bill.integer(QStringLiteral("iFK6066")));
        r.values.insert(QStringLiteral("sNo"), number);
        bill.close();
        // Applies while no number is known; after the first save number is filled from its result
        // and the later receipts reuse it.
        if (number.isEmpty())
            r.newNumber = [](int) {
                return RecordStore::proposedNumber(DocumentNumber::recordPrefix(SalesReceipt), SalesReceipt);
            };
        const StoreResult saved = MoneyBooking::save(MoneyBooking::Receipt, store, r);
        if (!saved.ok()) {
            out.result = saved;
            out.receiptIds.clear();
            return out;
        }
        number = saved.number;
        out.receiptIds << saved.id;
    }
    if (!tx.commit()) {
        out.result.outcome = StoreResult::DbError;
        out.result.error = QStringLiteral("cannot commit");
        out.receiptIds.clear();
    }
    return out;
}
