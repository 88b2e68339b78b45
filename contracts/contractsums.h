#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>
#include <moneyamount.h>

struct ContractKind;

// The money figures of one contract: what its settled settlements received
// and paid, what its business contacts spent, what its lines cost (sales:
// quantity x cost price; purchase: the discounted total) and from these
// the margin of a sales contract (amount - product cost - business cost)
// or the gross cost of a purchase contract (amount + business cost). All
// in cents, summed exactly; the amount is the one being edited, saved or
// not.
struct ContractFigures
{
    bool ok = true;
    QString error;              // the user's message when not ok
    MoneyAmount::Cents received = 0;
    MoneyAmount::Cents paid = 0;
    bool full = false;          // the database keeps the cost figures too
    MoneyAmount::Cents amount = 0;
    QString amountText;         // the amount as typed, trimmed, as the summary shows it
    MoneyAmount::Cents business = 0;
    MoneyAmount::Cents productCost = 0;
    MoneyAmount::Cents result = 0;          // margin (sales) or gross cost (purchase)

    // The settled amount the contract shows: received (sales) or paid out
    // (purchase).
    MoneyAmount::Cents settled(const ContractKind &kind) const;
    // The summary line under the contract.
    QString summary(const ContractKind &kind) const;
};

class ContractSums
{
public:
    // Figures of contract id with amountText as typed and the line totals
    // the editor shows. A contract not yet saved (id below 1) has no
    // settlements, and its business cost is what the contacts added to it
    // meanwhile (pendingContacts) spent, never what the rows that belong to
    // no contract spent. The cost figures need a database above version
    // 1006. A failed read or an amount that is not a number is not ok, with
    // the message to show.
    static ContractFigures recalc(const ContractKind &kind, int id, const QString &amountText,
                                  MoneyAmount::Cents lineCostTotal, MoneyAmount::Cents lineDiscountedTotal, int dataVersion,
                                  const QList<int> &pendingContacts = {});
    static QString readFailure() { return QStringLiteral("读取数据错误！"); }
    static QString notANumber() { return QStringLiteral("合同金额不是有效的数字！"); }
};
