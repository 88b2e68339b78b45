#pragma once
#include <moneyamount.h>
#include <QString>
#include <QtGlobal>

// Choosing the account a receipt or a slip books on: the picker over the
// accounts in use (prepayment accounts only, or none of them), and the
// default account both editors remember per user ("xssk_id", "xssk_mc",
// "xssk_zh").
class AccountChoice
{
public:
    struct Account
    {
        int id = -1;
        QString name;
        QString number;
        MoneyAmount::Cents balance = 0;   // cents, as the picker read it
    };
    // The picker "使用中账户" (caption); id -1 when cancelled.
    static Account pick(bool prepayment, int callerModule);
    // The remembered default (id -1 when none).
    static Account remembered();
    // Remembers the account as the default; when another one is remembered
    // the user is asked first, and No keeps the old one.
    static void remember(const Account &account);
};
