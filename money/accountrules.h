#pragma once
#include <moneyamount.h>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <recordstore.h>

// The rules of money accounts that do not depend on a window: which account
// is a unit's prepayment account (at most one per customer or dealer), and
// how far a payment out of a prepayment account may go.
class AccountRules
{
public:
    // The prepayment account ("业务单位预存货款") of a customer (6061) or a
    // dealer (6066), other than exceptId: 0 when none; nothing on a database
    // error (logged).
    struct Found
    {
        int id = 0;
        QString name;
        QString number;
    };
    static std::optional<Found> prepaymentAccount(int unitModule, int unitId, int exceptId = 0);
    // The message of a second prepayment account for a unit.
    static QString secondAccountMessage(const Found &existing);

    // The figures of an account as stored now; nothing when it is missing
    // or cannot be read.
    struct Figures
    {
        QString type;
        QString name;
        QString number;
        MoneyAmount::Cents balance = 0;
        MoneyAmount::Cents credit = 0;
        bool prepayment() const;
    };
    static std::optional<Figures> figures(int accountId);

    // Paying delta cents out of a prepayment account with balance and
    // credit line: it fits; it cannot (no credit line); it needs the credit
    // line (the user confirms); or it exceeds balance + credit, when
    // available (balance + credit) is all that may still be taken.
    enum class Credit { Fits, NoCredit, UsesCredit, OverLimit };
    static Credit checkCredit(MoneyAmount::Cents balance, MoneyAmount::Cents credit, MoneyAmount::Cents delta);

    // Whether booked receipts, slips or transfers name the account; nothing
    // on a database error (logged).
    static std::optional<bool> carriesBookings(int accountId);
    // A receipt books into a prepayment account by deduction and into any
    // other by addition, and its reversal follows the account's kind: so an
    // account carrying bookings keeps its kind (prepayment or not). Refused
    // when the save of the account as newType would change it; run inside
    // the account's save, before its row is written.
    static StoreResult keepsItsKind(int accountId, const QString &newType);
    // A prepayment account belongs to a customer or a dealer.
    static QString noPartnerMessage();
};
