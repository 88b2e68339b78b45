#pragma once
#include <moneyamount.h>
#include <QDate>
#include <QString>
#include <optional>

// What the receipt and invoice editors show of and take over from a sales
// bill, read as stored now.
class SaleBillFigures
{
public:
    int id = 0;
    QString number;
    QString buyer;          // sCustom
    QString invoiceName;    // sComInvo
    QString invoiceType;    // sTypeinvo
    QString currency;
    QString salesman;
    QString categoryCode;
    QString categoryName;
    QDate paymentLimit;
    int customerId = -1;
    int dealerId = -1;
    MoneyAmount::Cents total = 0;       // cents: fRealTotalMoney
    MoneyAmount::Cents received = 0;    // fgetmoney
    MoneyAmount::Cents unpaid = 0;      // fungetmoney
    MoneyAmount::Cents invoiced = 0;    // fwritinvo

    // Nothing when the bill is missing or cannot be read (logged).
    static std::optional<SaleBillFigures> read(int billId);
};
