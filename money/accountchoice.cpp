/*
 * Offers the accounts in use for choice and keeps one default account in the user settings. pick()
 * takes the id from the list and then reads name, number and balance afresh through
 * AccountRules::figures(). remembered() and remember() work on the same three settings, where an
 * empty id means no default.
 */
#include "accountchoice.h"
#include <recordpicker.h>

#include "accountrules.h"
#include "moneymodules.h"

#include <dialogs.h>
#include <usersettings.h>

using namespace MoneyModules;

AccountChoice::Account AccountChoice::pick(bool prepayment, int callerModule)
{
    Account a;
    // The fragment ends in AND, so the picker must put a further condition after it.
    const QString where = QStringLiteral(" (shabitus='使用中') AND ")
                          + (prepayment ? QStringLiteral("(sType='业务单位预存货款') AND ")
                                        : QStringLiteral("(sType<>'业务单位预存货款') AND "));
    const RecordPick::Picked p = RecordPicker::choose({.moduleNo = Module::Account,
                                                       .titles = QStringLiteral("状态,账户类型,账号,账户,开户行,账户余额"),
                                                       .fields = QStringLiteral("shabitus,sType,sNo,sName,sbankreg,fremain"),
                                                       .caption = QStringLiteral("使用中账户"),
                                                       .where = where,
                                                       .widths = QStringLiteral("70,120,140,120,180,80"),
                                                       .nameColumns = QStringLiteral("2,3")},
                                                      callerModule);
    a.id = p.id;
    if (a.id < 1) {
        a.id = -1;
        return a;
    }
    // The account's figures as stored now, not as the list showed them.
    if (const std::optional<AccountRules::Figures> f = AccountRules::figures(a.id)) {
        a.name = f->name;
        a.number = f->number;
        a.balance = f->balance;
    } else {
        // Falls back on the picked text when the row can't be read: name columns 2 and 3 are sNo
        // and sName, so the number comes first. The balance stays 0.
        a.number = p.names.section(QLatin1Char(','), 0, 0);
        a.name = p.names.section(QLatin1Char(','), 1, 1);
    }
    return a;
}

AccountChoice::Account AccountChoice::remembered()
{
    Account a;
    const QString id = UserSettings::read(QStringLiteral("xssk_id")).trimmed();
    if (id.isEmpty())
        return a;
    a.id = id.toInt();
    a.name = UserSettings::read(QStringLiteral("xssk_mc"));
    a.number = UserSettings::read(QStringLiteral("xssk_zh"));
    return a;
}

void AccountChoice::remember(const Account &account)
{
    if (account.id < 1)
        return;
    // The question comes only when a different id is stored. A first default, or the same account
    // again, is written without asking, which also refreshes its name and number.
    const QString old = UserSettings::read(QStringLiteral("xssk_id")).trimmed();
    if (!old.isEmpty() && old != QString::number(account.id)
        && !Dialogs::confirm(QStringLiteral("您选择的帐户与上次不同，是否要将此帐户设为[默认帐户]？确认"), QStringLiteral("提示：")))
        return;
    UserSettings::write(QStringLiteral("xssk_mc"), account.name.trimmed());
    UserSettings::write(QStringLiteral("xssk_zh"), account.number.trimmed());
    UserSettings::write(QStringLiteral("xssk_id"), QString::number(account.id));
}
