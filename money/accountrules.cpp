/*
 * Answers questions about money accounts from the database or from figures handed in, without
 * keeping state. prepaymentAccount(), figures() and carriesBookings() read the tables;
 * keepsItsKind() joins the last two to decide on a change of type; checkCredit() only calculates.
 * The three readers return an empty optional when their query fails.
 */
#include "accountrules.h"

#include "moneyamount.h"
#include "moneymodules.h"

#include <sqlquery.h>

using namespace MoneyModules;

bool AccountRules::Figures::prepayment() const
{
    return type.trimmed() == prepaymentType();
}

std::optional<AccountRules::Found> AccountRules::prepaymentAccount(int unitModule, int unitId, int exceptId)
{
    Found f;
    if (unitId < 1 || (unitModule != Customer && unitModule != Dealer))
        return f;
    // A column name can't be bound, so the module number is put into it: 6061 gives iFk6061. The
    // test above lets through just the customer and dealer modules.
    SqlQuery q(QStringLiteral("SELECT iID, sName, sNo FROM tlledgermanage WHERE iFk%1=:aunit AND sType=:atype "
                              "AND iID<>:aexcept ORDER BY iID LIMIT 1")
                   .arg(unitModule));
    q.bind(QStringLiteral("aunit"), unitId).bind(QStringLiteral("atype"), prepaymentType());
    q.bind(QStringLiteral("aexcept"), exceptId);
    if (!q.open())
        return std::nullopt;
    if (q.next()) {
        f.id = q.integer(QStringLiteral("iID"));
        f.name = q.str(QStringLiteral("sName"));
        f.number = q.str(QStringLiteral("sNo"));
    }
    return f;
}

QString AccountRules::secondAccountMessage(const Found &existing)
{
    const QString line(32, QLatin1Char('-'));
    return QStringList{QStringLiteral("已经有相关预存货款账户"), QStringLiteral("同一单位仅能建立一个预存货款账户"), line,
                       QStringLiteral("户名：") + existing.name, QStringLiteral("账号：") + existing.number, line}
        .join(QLatin1Char('\r'));
}

std::optional<AccountRules::Figures> AccountRules::figures(int accountId)
{
    if (accountId < 1)
        return std::nullopt;
    SqlQuery q(QStringLiteral("SELECT sType, sName, sNo, fremain, fcremoney FROM tlledgermanage WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), accountId);
    if (!q.open() || !q.next())
        return std::nullopt;
    Figures f;
    f.type = q.str(QStringLiteral("sType"));
    f.name = q.str(QStringLiteral("sName"));
    f.number = q.str(QStringLiteral("sNo"));
    f.balance = MoneyAmount::fromStored(q.real(QStringLiteral("fremain")));
    f.credit = MoneyAmount::fromStored(q.real(QStringLiteral("fcremoney")));
    return f;
}

// Amounts are cents. With balance 10000 and credit 5000, delta 8000 fits; 12000 leaves 3000 of the
// line and needs credit; 16000 comes to -1000 and is over the limit. A delta of 0 or less fits
// whatever the balance.
AccountRules::Credit AccountRules::checkCredit(MoneyAmount::Cents balance, MoneyAmount::Cents credit, MoneyAmount::Cents delta)
{
    if (delta <= 0 || balance - delta >= 0)
        return Credit::Fits;
    // Tested before the limit, so an account without a credit line gets its own answer.
    if (credit <= 0)
        return Credit::NoCredit;
    if (credit + balance - delta < 0)
        return Credit::OverLimit;
    return Credit::UsesCredit;
}

std::optional<bool> AccountRules::carriesBookings(int accountId)
{
    // Only booked states count, so pending papers don't tie an account; a transfer counts for
    // either of its two accounts.
    SqlQuery q(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM tlsalgmoney WHERE iFK6028=:aiID AND shabitus=:aarrived) "
        "OR EXISTS (SELECT 1 FROM tlledmielit WHERE iFk6028=:aiID AND shabitus IN (:aarrived, :apaid)) "
        "OR EXISTS (SELECT 1 FROM tlledgerzz WHERE (iFk6028=:aiID OR iFkE6028=:aiID) AND shabitus=:adone) AS booked"));
    q.bind(QStringLiteral("aiID"), accountId).bind(QStringLiteral("aarrived"), receiptArrived());
    q.bind(QStringLiteral("apaid"), slipPaid()).bind(QStringLiteral("adone"), transferDone());
    if (!q.open() || !q.next())
        return std::nullopt;
    return q.integer(QStringLiteral("booked")) != 0;
}

StoreResult AccountRules::keepsItsKind(int accountId, const QString &newType)
{
    const std::optional<Figures> now = figures(accountId);
    if (!now)
        return {};   // a new account books nothing yet
    const bool toPrepayment = newType.trimmed() == prepaymentType();
    // Only a change into or out of prepayment matters; bank to cash passes without a look at the
    // bookings.
    if (now->prepayment() == toPrepayment)
        return {};
    const std::optional<bool> booked = carriesBookings(accountId);
    // Unreadable bookings stop the save instead of counting as none.
    if (!booked) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot read the account's bookings");
        return r;
    }
    if (!*booked)
        return {};
    return StoreResult::refused(QStringLiteral("此账户已有收付款记录，不能改变账户类型[") + now->type.trimmed()
                                + QStringLiteral("]"));
}

QString AccountRules::noPartnerMessage()
{
    return QStringLiteral("请先为[业务单位预存货款]类账户选择所属的客户或经销商单位");
}
