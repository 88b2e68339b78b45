/*
 * Turns the stored row of a money document into changes of account balances and bill sums, and
 * applies them. A save reads the effect of the old row, writes the new row, reads the effect again
 * and passes the difference to apply; unbook passes the negated effect instead. The effect before
 * must therefore be read ahead of the write, and unbook must run while the row still exists. apply
 * starts no transaction of its own, so its callers have to hold one that undoes the updates
 * already made when a later one fails.
 */
#include "moneybooking.h"

#include "salebillfigures.h"

#include "accountrules.h"
#include "moneyamount.h"
#include "moneymodules.h"

#include <QStringList>
#include <sqlquery.h>
#include <transactionguard.h>

using namespace MoneyModules;

namespace {

// Keeps the maps free of zero entries, which is what lets Effect::isEmpty mean that nothing
// changes. Ids below 1 stand for no account or bill and are dropped. Amounts for the same id are
// summed, so a transfer from an account to itself cancels out and leaves no entry.
void add(QMap<int, MoneyAmount::Cents> &to, int id, MoneyAmount::Cents cents)
{
    if (id < 1 || cents == 0)
        return;
    const MoneyAmount::Cents sum = to.value(id) + cents;
    if (sum == 0)
        to.remove(id);
    else
        to.insert(id, sum);
}

// Going through add removes ids whose amounts cancel and creates negative entries for ids found
// only in what.
void subtract(QMap<int, MoneyAmount::Cents> &to, const QMap<int, MoneyAmount::Cents> &what)
{
    for (auto it = what.cbegin(); it != what.cend(); ++it)
        add(to, it.key(), -it.value());
}

// Rounds the stored REAL to cents at the moment of reading, so the arithmetic that follows is on
// whole numbers.
MoneyAmount::Cents cents(const SqlQuery &q, const char *column)
{
    return MoneyAmount::fromStored(q.real(QLatin1String(column)));
}

StoreResult dbError(const SqlQuery &q)
{
    StoreResult r;
    r.outcome = StoreResult::DbError;
    r.error = q.lastError();
    return r;
}

// The statement reading what one stored document books.
QString effectSql(MoneyBooking::Kind kind)
{
    switch (kind) {
    case MoneyBooking::Receipt:
        // The LEFT JOIN still returns a receipt whose account row does not exist; an inner join
        // would make such a receipt look like a missing document and its bill would not be booked.
        // The account type is needed for the sign of the account's change.
        return QStringLiteral("SELECT r.shabitus, r.fmoney, r.iFK6025, r.iFK6028, a.sType FROM tlsalgmoney r "
                              "LEFT JOIN tlledgermanage a ON a.iID=r.iFK6028 WHERE r.iID=:aiID");
    case MoneyBooking::Invoice:
        return QStringLiteral("SELECT shabitus, fmoneycou, iFK6025 FROM tlExinvoice WHERE iID=:aiID");
    case MoneyBooking::Slip:
        return QStringLiteral("SELECT shabitus, finmoney, fexmoney, iFk6028 FROM tlledmielit WHERE iID=:aiID");
    case MoneyBooking::Transfer:
        return QStringLiteral("SELECT shabitus, fMoney, iFk6028, iFkE6028 FROM tlledgerzz WHERE iID=:aiID");
    }
    return {};
}

// The amount columns of a kind's row, which book what they hold.
QStringList amountColumns(MoneyBooking::Kind kind)
{
    switch (kind) {
    case MoneyBooking::Receipt:
        return {QStringLiteral("fmoney")};
    case MoneyBooking::Invoice:
        return {QStringLiteral("fmoneycou")};
    case MoneyBooking::Slip:
        return {QStringLiteral("finmoney"), QStringLiteral("fexmoney")};
    case MoneyBooking::Transfer:
        return {QStringLiteral("fMoney")};
    }
    return {};
}

} // namespace

// Subtracts map by map. An entry present on one side only survives with its sign, which is how a
// document moved from one bill to another gives a minus on the old bill and a plus on the new one.
MoneyBooking::Effect &MoneyBooking::Effect::operator-=(const Effect &other)
{
    subtract(accounts, other.accounts);
    subtract(received, other.received);
    subtract(invoiced, other.invoiced);
    return *this;
}

QString MoneyBooking::table(Kind kind)
{
    switch (kind) {
    case Receipt:
        return QStringLiteral("tlsalgmoney");
    case Invoice:
        return QStringLiteral("tlExinvoice");
    case Slip:
        return QStringLiteral("tlledmielit");
    case Transfer:
        return QStringLiteral("tlledgerzz");
    }
    return {};
}

RecordStore MoneyBooking::storeOf(Kind kind)
{
    // Each column list ends with nullptr, which stops the loop that adds the fields; a list
    // without it would be read past its end.
    static const char *const receipt[] = {"shabitus", "fmoney", "sPayCom", "sNovouPay", "sType", "sEmAgent", "sBnKName",
                                          "sBnKNo", "sName", "dDate", "sMemo", "sMoneyType", "iFK6025", "iFK6028",
                                          "iFK6061", "iFK6066", nullptr};
    static const char *const invoice[] = {"sCustCom", "fmoneycou", "sbigmoney", "sInvoCode", "sInvoNo", "dinvo",
                                          "sEmwrinvo", "sEmGetMoney", "shabitus", "sWriCom", "sName", "sTypeinvo",
                                          "sSended", "sSendType", "dDate", "sMemo", "iFK6025", "iFK6061", "iFK6063",
                                          "iFK6066", "sNoGetMony", nullptr};
    static const char *const slip[] = {"finmoney", "fexmoney", "fremain", "sBnkName", "sBnkNo", "sEmAgent", "shabitus",
                                       "smode", "sName", "sCompay", "dDate", "sMemo", "sBigMoney", "iFk6028",
                                       "sInvoice", "sSortinfo", "iFK6071", nullptr};
    static const char *const transfer[] = {"sName", "sLegSour", "sLegNoSour", "sBankSour", "sLegNow", "sLegNoNow",
                                           "sBankNow", "fMoney", "sEmAgent", "shabitus", "dDate", "sMemo", "iFk6028",
                                           "iFkE6028", "sReserve1", nullptr};
    // The two chains must name the kinds in the same order, since the columns, the table and the
    // module number have to belong to the same document.
    const char *const *columns = kind == Receipt ? receipt : kind == Invoice ? invoice : kind == Slip ? slip : transfer;
    const int module = kind == Receipt ? SalesReceipt : kind == Invoice ? Module::Invoice : kind == Slip ? AccountSlip
                                                                                                       : Module::Transfer;
    RecordStore store(table(kind), module);
    for (const char *const *c = columns; *c; ++c)
        store.addField(RecordField(QLatin1String(*c)));
    return store;
}

std::optional<MoneyBooking::Kind> MoneyBooking::kindOf(int moduleNo)
{
    switch (moduleNo) {
    case SalesReceipt:
        return Receipt;
    case Module::Invoice:
        return MoneyBooking::Invoice;
    case AccountSlip:
        return Slip;
    case Module::Transfer:
        return MoneyBooking::Transfer;
    default:
        return std::nullopt;
    }
}

// An empty effect and no effect are different answers: a new document (id below 1), a missing row
// and a state that books nothing give an empty one, while nullopt means the database could not be
// read and the caller must not go on.
std::optional<MoneyBooking::Effect> MoneyBooking::stored(Kind kind, int id)
{
    Effect e;
    if (id < 1)
        return e;
    SqlQuery q(effectSql(kind));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open())
        return std::nullopt;
    if (!q.next())
        return e;
    const QString state = q.str(QStringLiteral("shabitus")).trimmed();
    switch (kind) {
    case Receipt:
        if (state == receiptArrived()) {
            const MoneyAmount::Cents amount = cents(q, "fmoney");
            add(e.received, q.integer(QStringLiteral("iFK6025")), amount);
            // A receipt paid from a prepayment account uses up money the customer left there
            // earlier. A receipt of 100.00 therefore raises the bill's received sum by 10000 cents
            // and lowers that account by 10000.
            const bool prepayment = q.str(QStringLiteral("sType")).trimmed() == prepaymentType();
            add(e.accounts, q.integer(QStringLiteral("iFK6028")), prepayment ? -amount : amount);
        }
        break;
    case Invoice:
        if (state == invoiceIssued())
            add(e.invoiced, q.integer(QStringLiteral("iFK6025")), cents(q, "fmoneycou"));
        break;
    case Slip:
        // Income and expense of a slip share one signed change: 0.00 in and 30.00 out gives -3000
        // cents.
        if (state == receiptArrived() || state == slipPaid())
            add(e.accounts, q.integer(QStringLiteral("iFk6028")), cents(q, "finmoney") - cents(q, "fexmoney"));
        break;
    case Transfer:
        if (state == transferDone()) {
            const MoneyAmount::Cents amount = cents(q, "fMoney");
            add(e.accounts, q.integer(QStringLiteral("iFk6028")), -amount);
            add(e.accounts, q.integer(QStringLiteral("iFkE6028")), amount);
        }
        break;
    }
    return e;
}

// Checks and updates one id at a time, first accounts, then received sums, then invoiced sums. A
// refusal can come after earlier ids have been updated, so the caller must not commit when the
// result is not ok.
StoreResult MoneyBooking::apply(const Effect &change)
{
    StoreResult ok;
    if (change.isEmpty())
        return ok;
    // Adding to the value in the row, with NULL counted as 0, keeps changes made by other
    // documents; ROUND removes the floating point remainder that repeated additions would build
    // up.
    SqlQuery account(QStringLiteral("UPDATE tlledgermanage SET fremain=ROUND(COALESCE(fremain,0)+:adelta,2) WHERE iID=:aiID"));
    for (auto it = change.accounts.cbegin(); it != change.accounts.cend(); ++it) {
        // Read afresh for each account, so the limit and credit checks use the balance that the
        // update is about to change.
        const std::optional<AccountRules::Figures> f = it.value() != 0 ? AccountRules::figures(it.key()) : std::nullopt;
        if (f && !MoneyAmount::withinLimit(f->balance + it.value()))
            return StoreResult::refused(MoneyAmount::tooLargeText(QStringLiteral("[") + f->name + QStringLiteral("]的余额")));
        // Checked only for a lowering change, so a deposit into an account already beyond its
        // credit line still goes through. With a balance of 100.00, a credit of 50.00 and a change
        // of -180.00 the result would be -80.00, and the message reports 30.00 over the line.
        if (it.value() < 0) {
            // A payment out of a prepayment account stops at its credit line.
            if (f && f->prepayment() && f->balance + it.value() < -f->credit && it.value() < 0)
                return StoreResult::refused(QStringLiteral("不能保存：透支超额[") + MoneyAmount::text(-(f->balance + it.value() + f->credit))
                                            + QStringLiteral("]\n[") + f->name + QStringLiteral("]的预存货款余额[")
                                            + MoneyAmount::text(f->balance) + QStringLiteral("]加上授信额度[")
                                            + MoneyAmount::text(f->credit) + QStringLiteral("]不足支付货款(扣除)"));
        }
        account.bind(QStringLiteral("adelta"), MoneyAmount::toStored(it.value())).bind(QStringLiteral("aiID"), it.key());
        if (!account.exec())
            return dbError(account);
    }
    // Received and unpaid move by the same amount in opposite directions within one statement, so
    // their sum stays as it was.
    SqlQuery received(QStringLiteral("UPDATE tlsalebill SET fgetmoney=ROUND(COALESCE(fgetmoney,0)+:adelta,2),"
                                     "fungetmoney=ROUND(COALESCE(fungetmoney,0)-:adelta,2) WHERE iID=:aiID"));
    for (auto it = change.received.cbegin(); it != change.received.cend(); ++it) {
        // Both sums are tested, because a negative change that lowers the received sum raises the
        // unpaid one.
        if (const std::optional<SaleBillFigures> b = it.value() != 0 ? SaleBillFigures::read(it.key()) : std::nullopt) {
            if (!MoneyAmount::withinLimit(b->received + it.value()))
                return StoreResult::refused(MoneyAmount::tooLargeText(QStringLiteral("销售单的已收金额")));
            if (!MoneyAmount::withinLimit(b->unpaid - it.value()))
                return StoreResult::refused(MoneyAmount::tooLargeText(QStringLiteral("销售单的未收金额")));
        }
        received.bind(QStringLiteral("adelta"), MoneyAmount::toStored(it.value())).bind(QStringLiteral("aiID"), it.key());
        if (!received.exec())
            return dbError(received);
    }
    SqlQuery invoiced(QStringLiteral("UPDATE tlsalebill SET fwritinvo=ROUND(COALESCE(fwritinvo,0)+:adelta,2) WHERE iID=:aiID"));
    for (auto it = change.invoiced.cbegin(); it != change.invoiced.cend(); ++it) {
        // Invoicing touches neither received nor unpaid, so one limit check is enough here.
        if (const std::optional<SaleBillFigures> b = it.value() != 0 ? SaleBillFigures::read(it.key()) : std::nullopt) {
            if (!MoneyAmount::withinLimit(b->invoiced + it.value()))
                return StoreResult::refused(MoneyAmount::tooLargeText(QStringLiteral("销售单的已开票金额")));
        }
        invoiced.bind(QStringLiteral("adelta"), MoneyAmount::toStored(it.value())).bind(QStringLiteral("aiID"), it.key());
        if (!invoiced.exec())
            return dbError(invoiced);
    }
    return ok;
}

// Books only what the write changed. A receipt raised from 100.00 to 150.00 gives 15000 - 10000 =
// 5000 cents; saving it again unchanged gives an empty difference and apply returns at once. A
// state that no longer books leaves the full earlier amount with its sign reversed.
StoreResult MoneyBooking::rebook(Kind kind, int id, const Effect &before)
{
    std::optional<Effect> after = stored(kind, id);
    if (!after) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot read the booked document");
        return r;
    }
    *after -= before;
    return apply(*after);
}

void MoneyBooking::bookOnSave(Kind kind, RecordSave &save)
{
    // Amounts are whole cents from here down: the row holds what is booked.
    for (const QString &column : amountColumns(kind)) {
        // An amount column that this save does not carry is left out and not added, so the stored
        // value stays.
        const auto it = save.values.find(column);
        if (it != save.values.end())
            *it = MoneyAmount::toStored(MoneyAmount::fromValue(*it));
    }
    // Must be read before the row is written. For a new document the id is below 1 and the effect
    // is empty, so the whole new effect is booked later.
    const std::optional<Effect> before = stored(kind, save.id);
    // The earlier hook is kept and called first, so its writes are part of what rebook reads.
    // Everything the lambda needs is captured by value, as it runs after this method has returned.
    const auto further = save.alsoWrite;
    save.alsoWrite = [kind, before, further](int id) {
        // The failed read is reported here and not earlier, because this method has no result; the
        // failure of the hook makes the save itself fail.
        if (!before) {
            StoreResult r;
            r.outcome = StoreResult::DbError;
            r.error = QStringLiteral("cannot read the booked document");
            return r;
        }
        if (further) {
            const StoreResult f = further(id);
            if (!f.ok())
                return f;
        }
        return rebook(kind, id, *before);
    };
}

// The transaction is opened before bookOnSave, so the reading of the old effect, the row write and
// the booking all lie inside it.
StoreResult MoneyBooking::save(Kind kind, const RecordStore &store, const RecordSave &record)
{
    StoreResult r;
    TransactionGuard tx;
    if (!tx.active()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot begin a transaction");
        return r;
    }
    // Works on a copy, because bookOnSave rounds the amounts and replaces the hook while the
    // caller's record is const.
    RecordSave booked = record;
    bookOnSave(kind, booked);
    r = store.save(booked);
    // Returning here skips the commit, so neither the row nor a part of the booking is kept.
    if (!r.ok())
        return r;
    if (!tx.commit()) {
        StoreResult c;
        c.outcome = StoreResult::DbError;
        c.error = QStringLiteral("cannot commit");
        return c;
    }
    return r;
}

// Negates the effect by subtracting it from an empty one. Taking back a deposit lowers an account,
// so apply can refuse it at the credit line, and the document must then not be deleted.
StoreResult MoneyBooking::unbook(Kind kind, int id)
{
    std::optional<Effect> before = stored(kind, id);
    if (!before) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot read the booked document");
        return r;
    }
    Effect back;
    back -= *before;
    return apply(back);
}
