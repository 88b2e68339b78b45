#include "accountchoice.h"

#include "accountrules.h"
#include "moneymodules.h"

#include <dialogs.h>
#include <sharedservices.h>
#include <usersettings.h>

using namespace MoneyModules;

AccountChoice::Account AccountChoice::pick(bool prepayment, int callerModule)
{
    Account a;
    if (!dmNormal)
        return a;
    QString names, ids;
    const QString where = QStringLiteral(" (shabitus='使用中') AND ")
                          + (prepayment ? QStringLiteral("(sType='业务单位预存货款') AND ")
                                        : QStringLiteral("(sType<>'业务单位预存货款') AND "));
    dmNormal->PickRecords(names, ids, QStringLiteral("状态,账户类型,账号,账户,开户行,账户余额"),
                          QStringLiteral("shabitus,sType,sNo,sName,sbankreg,fremain"), QStringLiteral("2,3"), Module::Account, 1,
                          QStringLiteral("70,120,140,120,180,80"), QStringLiteral("使用中账户"), where, 0, 0, callerModule);
    a.id = ids.section(QLatin1Char(','), 0, 0).trimmed().isEmpty() ? -1 : ids.section(QLatin1Char(','), 0, 0).toInt();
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
        a.number = names.section(QLatin1Char(','), 0, 0);
        a.name = names.section(QLatin1Char(','), 1, 1);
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
    const QString old = UserSettings::read(QStringLiteral("xssk_id")).trimmed();
    if (!old.isEmpty() && old != QString::number(account.id)
        && !Dialogs::confirm(QStringLiteral("您选择的帐户与上次不同，是否要将此帐户设为[默认帐户]？确认"), QStringLiteral("提示：")))
        return;
    UserSettings::write(QStringLiteral("xssk_mc"), account.name.trimmed());
    UserSettings::write(QStringLiteral("xssk_zh"), account.number.trimmed());
    UserSettings::write(QStringLiteral("xssk_id"), QString::number(account.id));
}
