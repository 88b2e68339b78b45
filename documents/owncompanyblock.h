#pragma once
#include <QString>
#include <functional>

// The blocks of the user's own company that the print variants of sales
// documents add to the printed panel, built from what the account and
// own-company pickers return (their name columns joined by ","). Lines
// are separated by "\n".
class OwnCompanyBlock
{
public:
    // The print variants, in the order of the print menu.
    enum Variant {
        Plain,              // "直接打印"
        Account,            // "打印并带上本单位账户信息"
        AccountAndTax,      // "打印并带上本单位账户和税号信息"
        Contact,            // "打印并带上本单位联系信息"
        ContactTaxAccount,  // "打印并带上本单位联系信息和税号和账户信息"
    };
    static QString caption(Variant v);
    static bool needsAccount(Variant v) { return v == Account || v == AccountAndTax || v == ContactTaxAccount; }

    // Account picker names "account,number,bank" (the account's name may
    // hold commas): three lines; a cancelled pick gives no lines.
    static QString accountLines(const QString &names);
    // The account block followed by the tax number line and a closing line
    // break (an empty number when nothing was picked).
    static QString withTaxNumber(const QString &accountBlock, const QString &taxNumber);
    // Own-company picker names "name,address,phone,fax[,...]".
    static QString contactLines(const QString &names);
    // The account block followed by the tax number, name, address and
    // telephone with fax of "name,address,phone,fax,tax[,...]" and a closing
    // line break; only the account block when the pick was cancelled.
    static QString withContactAndTax(const QString &accountBlock, const QString &names);

    // The picks each variant makes of the own company (module 6063) and of
    // the accounts: the picker's columns and the records it offers.
    struct Pick
    {
        QString fields, titles, widths, nameColumns;
        int moduleNo = 0;
        QString caption, where;
    };
    static Pick ownCompanyPick(Variant v);
    static Pick accountPick();

    // The block of variant from the pickers: pick shows one and returns the
    // names of the record taken (empty when cancelled). With taxLineAlways
    // the account-and-tax variant prints its tax line even when no company
    // was taken.
    using Picker = std::function<QString(const Pick &pick)>;
    static QString build(Variant v, const Picker &pick, bool taxLineAlways);
};
