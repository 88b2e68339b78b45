#pragma once
#include <moneyamount.h>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <recordstore.h>

// One sum received from a customer or dealer spread over its open sales
// bills, smallest unpaid amount first: each bill paid gets a receipt of its
// own with its own number, booked on the bill and the account like a single
// receipt. The whole batch is one transaction: it is written completely or
// not at all. A total of 0 writes nothing; money left after the last
// ticked bill is reported, not dropped in silence.
class BatchReceipt
{
public:
    struct OpenBill
    {
        int id = 0;
        QString number;
        MoneyAmount::Cents unpaid = 0;
        QDate date;
    };
    // The customer's (or, when dealerId is above 0, the dealer's) bills in
    // progress with money unpaid, whose category code starts with
    // categoryPrefix, smallest unpaid amount first; nothing on a database
    // error (logged).
    static std::optional<QList<OpenBill>> openBills(int customerId, int dealerId, const QString &categoryPrefix);

    // How total cents pay the bills in their order: bill id and part.
    struct Part
    {
        int billId = 0;
        MoneyAmount::Cents amount = 0;
    };
    struct Plan
    {
        QList<Part> parts;
        MoneyAmount::Cents left = 0;   // not paid to any bill
    };
    static Plan distribute(const QList<OpenBill> &bills, MoneyAmount::Cents total);

    struct Result
    {
        StoreResult result;
        QList<int> receiptIds;
        MoneyAmount::Cents left = 0;
    };
    // Writes and books one receipt per part. common holds what every
    // receipt shares (date, method, voucher, receiver, account, memo,
    // state); each takes its bill's payer, number, category, currency and links.
    // All carry one number: the one common holds, else the first receipt's,
    // proposed once its save took its id.
    static Result save(const QList<OpenBill> &bills, MoneyAmount::Cents total, const RecordSave &common);
};
