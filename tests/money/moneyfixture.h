/*
 * Gives the tests known rows to book on and two ways to tell what a booking should do. Doc
 * describes one document, save() turns it into the record handed to MoneyBooking, and effect()
 * predicts its change of the six numbers that figures() reads. verifyConservation() instead
 * recomputes balances and bill sums from the stored rows and compares them with the opening
 * figures. addAccountsAndBills() must run first in each test, because it inserts the rows and
 * records those opening figures. Conservation mixes random operations and injected failures on top
 * of this and keeps track of which documents exist.
 */
#pragma once
// The accounts, bills and documents the money tests book on, what each
// document should book, and the conservation check: every balance and bill
// sum equals its opening figure plus what the stored documents book.
#include <QRandomGenerator>
#include <optional>
#include <QTest>
#include <QWidget>
#include <dbsnapshot.h>
#include <failingwrites.h>
#include <listrecordops.h>
#include <logwatch.h>
#include <moneyamount.h>
#include <moneybooking.h>
#include <moneymodules.h>
#include <sqlquery.h>

namespace moneyfixture {

inline constexpr int AccountA = 901;   // bank account, 1000.00
inline constexpr int AccountB = 902;   // bank account, 500.00
inline constexpr int Prepaid = 903;    // the buyer's prepayment account, 1000.00, credit 500.00
inline constexpr int Cash = 904;       // own cash, 0.00
inline constexpr int Bill1 = 901;      // 3000.00 receivable
inline constexpr int Bill2 = 902;      // 800.00 receivable
inline constexpr int Buyer = 901;      // customer of both bills

// A control of a window, found by its object name as a user's script finds it.
template <class T>
T *control(const QWidget *window, const char *name)
{
    T *c = window->findChild<T *>(QLatin1String(name));
    // qFatal ends the process, so callers can use the returned pointer without a null check.
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// What the program logs when an injected failure stops a save.
inline QString failureWarnings()
{
    return QStringLiteral("refused|stopped by a further write|no record counter|statement failed");
}

// What the program logs when a booking beyond a credit line is refused.
inline QString creditRefusal()
{
    // The quotation mark stays open because the message goes on after these words with a bracket
    // and further text.
    return QStringLiteral("stopped by a further write: \"不能保存：透支超额");
}

// The tables in which writes are made to fail and which are compared afterwards. A table that a
// save writes but that is not listed here would be neither failed nor checked.
inline const QStringList &tables()
{
    static const QStringList t = {QStringLiteral("tlsalgmoney"),    QStringLiteral("tlExinvoice"),
                                  QStringLiteral("tlledmielit"),    QStringLiteral("tlledgerzz"),
                                  QStringLiteral("tlledgermanage"), QStringLiteral("tlsalebill"),
                                  QStringLiteral("TllMyTable_f")};
    return t;
}

// The module number that deleting from a list needs beside the table name. There is no default
// case, so a compiler can warn when a new kind is not handled; 0 is returned only for a value
// outside the enumeration.
inline int moduleOf(MoneyBooking::Kind k)
{
    using namespace MoneyModules;
    switch (k) {
    case MoneyBooking::Receipt:
        return SalesReceipt;
    case MoneyBooking::Invoice:
        return Module::Invoice;
    case MoneyBooking::Slip:
        return AccountSlip;
    case MoneyBooking::Transfer:
        return Module::Transfer;
    }
    return 0;
}

// Balances of A, B and the prepayment account, then the first bill's
// received, unpaid and invoiced sums, in cents.
inline QList<MoneyAmount::Cents> figures()
{
    // The order is a contract: effect() and the expected lists of the tests address these six
    // slots by index. The cash account and the second bill have no slot, so changes to them do not
    // show here.
    QList<MoneyAmount::Cents> f;
    for (int a : {AccountA, AccountB, Prepaid})
        f << MoneyAmount::fromStored(SqlQuery::scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=:i"),
                                                      {{QStringLiteral("i"), a}}).toDouble());
    for (const char *c : {"fgetmoney", "fungetmoney", "fwritinvo"})
        f << MoneyAmount::fromStored(SqlQuery::scalar(QStringLiteral("SELECT %1 FROM tlsalebill WHERE iID=:i").arg(QLatin1String(c)),
                                                      {{QStringLiteral("i"), Bill1}}).toDouble());
    return f;
}

// Shared by all tests of a program through the function's static list. It is empty until
// addAccountsAndBills() fills it and is overwritten each time that runs.
inline QList<MoneyAmount::Cents> &opening()
{
    static QList<MoneyAmount::Cents> f;
    return f;
}
// Returns a copy, so a caller cannot change the recorded opening figures through it.
inline QList<MoneyAmount::Cents> start() { return opening(); }

// Current figures minus the given ones, slot by slot: a balance that went from 100000 to 120000
// cents gives 20000. A slot missing in the given list counts as 0.
inline QList<MoneyAmount::Cents> changes(const QList<MoneyAmount::Cents> &before)
{
    QList<MoneyAmount::Cents> now = figures();
    for (int i = 0; i < now.size(); ++i)
        now[i] -= before.value(i);
    return now;
}

// Needs an open database without rows of these ids. The prepayment account is tied to the buyer
// through iFk6061, while the others carry -1 there. Each bill starts with its whole total unpaid,
// the state from which verifyConservation() counts.
inline void addAccountsAndBills()
{
    dbcheck::exec(QStringLiteral(
        "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, fremain, fcremoney, sType, shabitus, iFk6061) VALUES "
        "(901, '0001', '总部', 'A-901', '甲账户', 1000, 0, '基本户', '使用中', -1), "
        "(902, '0001', '总部', 'B-902', '乙账户', 500, 0, '一般户', '使用中', -1), "
        "(903, '0001', '总部', 'KU-901', '预存客户', 1000, 500, '业务单位预存货款', '使用中', 901), "
        "(904, '0001', '总部', 'ZH-904', '本单位出纳管理现金', 0, 0, '本单位现金', '使用中', -1)"));
    dbcheck::exec(QStringLiteral(
        "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, fRealTotalMoney, fgetmoney, fungetmoney, "
        "fwritinvo, sAlInvo, iFk6061, iFK6066, dDate) VALUES "
        "(901, '0001', '普通销售', 'XS-T-901', '进行中', '预存客户', 3000, 0, 3000, 0, '同意开票', 901, -1, '2026-12-01 00:00:00'), "
        "(902, '0001', '普通销售', 'XS-T-902', '进行中', '预存客户', 800, 0, 800, 0, '同意开票', 901, -1, '2026-12-02 00:00:00')"));
    // Read back from the rows just inserted: 100000, 50000, 100000, 0, 300000, 0. This has to come
    // after both inserts and before the first booking.
    opening() = figures();
}

// One document as a test writes it.
struct Doc
{
    // The factories below fill the members by position, so their order matters. -1 marks a
    // reference the kind does not use.
    MoneyBooking::Kind kind = MoneyBooking::Receipt;
    int bill = -1;
    // For a transfer this is the account the money leaves; target is the one it reaches.
    int account = -1;
    int target = -1;
    MoneyAmount::Cents amount = 0;    // receipt, invoice, transfer; income of a slip
    MoneyAmount::Cents expense = 0;   // expense of a slip
    QString state;

    static Doc receipt(int bill, int account, MoneyAmount::Cents cents, const QString &state = MoneyModules::receiptArrived())
    {
        return {MoneyBooking::Receipt, bill, account, -1, cents, 0, state};
    }
    static Doc invoice(int bill, MoneyAmount::Cents cents, const QString &state = MoneyModules::invoiceIssued())
    {
        return {MoneyBooking::Invoice, bill, -1, -1, cents, 0, state};
    }
    static Doc slip(int account, MoneyAmount::Cents income, MoneyAmount::Cents expense, const QString &state = QString())
    {
        // Without a given state the direction decides: an income above 0 counts as arrived,
        // anything else as paid. slip(B, 0, 5000) is therefore a paid expense, and so is a slip
        // with both sides 0.
        const QString s = !state.isEmpty() ? state : income > 0 ? MoneyModules::receiptArrived() : MoneyModules::slipPaid();
        return {MoneyBooking::Slip, -1, account, -1, income, expense, s};
    }
    static Doc transfer(int source, int target, MoneyAmount::Cents cents, const QString &state = MoneyModules::transferDone())
    {
        return {MoneyBooking::Transfer, -1, source, target, cents, 0, state};
    }

    // Builds the record for MoneyBooking::save; id 0 stores a new document, the id of a stored one
    // edits it. Amounts leave as stored decimals, so 20000 cents become 200.00.
    RecordSave save(int id) const
    {
        RecordSave s;
        s.id = id;
        s.categoryCode = QStringLiteral("0001");
        // A category of the kind's category list, so that an editor shows it.
        s.categoryName = kind == MoneyBooking::Receipt || kind == MoneyBooking::Invoice ? QStringLiteral("普通销售")
                                                                                       : QStringLiteral("总部");
        // The state decides whether the document books at all, so each kind passes it on, pending
        // or not.
        s.values.insert(QStringLiteral("shabitus"), state);
        s.values.insert(QStringLiteral("dDate"), QDate(2026, 12, 13));
        const double money = MoneyAmount::toStored(amount);
        switch (kind) {
        case MoneyBooking::Receipt:
            s.values.insert(QStringLiteral("fmoney"), money);
            // Yields XS-T-901 or XS-T-902, the numbers under which addAccountsAndBills() inserts
            // the bills.
            s.values.insert(QStringLiteral("sName"), QStringLiteral("XS-T-%1").arg(bill));
            s.values.insert(QStringLiteral("sPayCom"), QStringLiteral("预存客户"));
            s.values.insert(QStringLiteral("sBnKName"), QStringLiteral("账户%1").arg(account));
            // The spelling of the keys differs between kinds: iFK6028 for a receipt, iFk6028 for a
            // slip or transfer, and likewise fmoney and fMoney.
            s.values.insert(QStringLiteral("iFK6025"), bill);
            s.values.insert(QStringLiteral("iFK6028"), account);
            s.values.insert(QStringLiteral("iFK6061"), Buyer);
            s.values.insert(QStringLiteral("iFK6066"), -1);
            break;
        case MoneyBooking::Invoice:
            s.values.insert(QStringLiteral("fmoneycou"), money);
            s.values.insert(QStringLiteral("iFK6025"), bill);
            s.values.insert(QStringLiteral("iFK6061"), Buyer);
            s.values.insert(QStringLiteral("iFK6063"), -1);
            s.values.insert(QStringLiteral("iFK6066"), -1);
            break;
        // The only kind with two amounts; both are always written, the unused side as 0.
        case MoneyBooking::Slip:
            s.values.insert(QStringLiteral("finmoney"), money);
            s.values.insert(QStringLiteral("fexmoney"), MoneyAmount::toStored(expense));
            s.values.insert(QStringLiteral("iFk6028"), account);
            s.values.insert(QStringLiteral("iFK6071"), -1);
            break;
        case MoneyBooking::Transfer:
            s.values.insert(QStringLiteral("fMoney"), money);
            s.values.insert(QStringLiteral("iFk6028"), account);
            s.values.insert(QStringLiteral("iFkE6028"), target);
            break;
        }
        return s;
    }

    // What it books on the figures() when stored (the bill is Bill1).
    QList<MoneyAmount::Cents> effect() const
    {
        // Starts with nothing booked, so a document in a pending state yields six zeros. The
        // result is the whole effect of a stored document; for an edit the effect of the old
        // version has to be subtracted.
        QList<MoneyAmount::Cents> e(6, 0);
        const auto on = [&e](int account, MoneyAmount::Cents cents) {
            // The cash account gets slot -1 and is left out, just as figures() leaves it out.
            const int slot = account == AccountA ? 0 : account == AccountB ? 1 : account == Prepaid ? 2 : -1;
            if (slot >= 0)
                e[slot] += cents;
        };
        switch (kind) {
        case MoneyBooking::Receipt:
            if (state == MoneyModules::receiptArrived()) {
                // A receipt drawn on the prepayment account spends money the buyer had paid in
                // before, so the balance falls while the bill still counts as paid. 20000 cents
                // give 0, 0, -20000, 20000, -20000, 0.
                on(account, account == Prepaid ? -amount : amount);
                // A receipt for the second bill still moves the account, but no bill slot.
                if (bill == Bill1) {
                    e[3] += amount;
                    e[4] -= amount;
                }
            }
            break;
        case MoneyBooking::Invoice:
            if (state == MoneyModules::invoiceIssued() && bill == Bill1)
                e[5] += amount;
            break;
        case MoneyBooking::Slip:
            // Either state books the difference of both sides, so an expense of 5000 cents gives
            // -5000 and a slip carrying both sides books the net amount.
            if (state == MoneyModules::receiptArrived() || state == MoneyModules::slipPaid())
                on(account, amount - expense);
            break;
        case MoneyBooking::Transfer:
            if (state == MoneyModules::transferDone()) {
                // The two halves cancel when both accounts have a slot; with the cash account only
                // one half is visible.
                on(account, -amount);
                on(target, amount);
            }
            break;
        }
        return e;
    }
};

// The statement must already yield whole cents and take the id as :i.
inline MoneyAmount::Cents centsOf(const QString &sql, int id)
{
    return SqlQuery::scalar(sql, {{QStringLiteral("i"), id}}).toLongLong();
}

// Every balance of the fixture's accounts and every sum of its bills equals
// its opening figure plus what the stored documents book.
inline void verifyConservation()
{
    // Each row is rounded to cents before the sum, so errors of the stored decimals cannot add up:
    // 0.1 and 0.2 count as 10 + 20. COALESCE turns the sum over no rows into 0.
    const auto sum = [](const char *expr, const char *table, const char *where) {
        return QStringLiteral("SELECT COALESCE(SUM(CAST(ROUND((%1)*100) AS INTEGER)),0) FROM %2 WHERE %3")
            .arg(QString::fromUtf8(expr), QString::fromUtf8(table), QString::fromUtf8(where));
    };
    // Only the first three slots are used, those of the accounts; the opening sums of the bills
    // are not read from here.
    const QList<MoneyAmount::Cents> open = opening();
    const int accounts[] = {AccountA, AccountB, Prepaid};
    for (int slot = 0; slot < 3; ++slot) {
        const int a = accounts[slot];
        MoneyAmount::Cents expected = open[slot];
        const MoneyAmount::Cents received = centsOf(sum("fmoney", "tlsalgmoney", "shabitus='已到账' AND iFK6028=:i"), a);
        // Receipts lower the prepayment account and raise the others, the same rule as in
        // Doc::effect().
        expected += a == Prepaid ? -received : received;
        expected += centsOf(sum("finmoney-fexmoney", "tlledmielit", "shabitus IN ('已到账','已支出') AND iFk6028=:i"), a);
        // A transfer is counted once for its source and once for its target, so each account sees
        // only its own side. An account with 300.00 out and 100.00 in moves by -20000 cents.
        expected -= centsOf(sum("fMoney", "tlledgerzz", "shabitus='已转账' AND iFk6028=:i"), a);
        expected += centsOf(sum("fMoney", "tlledgerzz", "shabitus='已转账' AND iFkE6028=:i"), a);
        const MoneyAmount::Cents balance = MoneyAmount::fromStored(
            SqlQuery::scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=:i"), {{QStringLiteral("i"), a}}).toDouble());
        // On a mismatch QCOMPARE returns from this function only; a caller that goes on has to ask
        // QTest::currentTestFailed().
        QCOMPARE(balance, expected);
    }
    // The bill totals of addAccountsAndBills() in cents, in the order of the loop below; a change
    // there must be made here too.
    const MoneyAmount::Cents total[] = {300000, 80000};
    int n = 0;
    for (int b : {Bill1, Bill2}) {
        // Counts arrived receipts from whatever account they were paid, since the bill does not
        // care where the money came from.
        const MoneyAmount::Cents received = centsOf(sum("fmoney", "tlsalgmoney", "shabitus='已到账' AND iFK6025=:i"), b);
        const MoneyAmount::Cents invoiced = centsOf(sum("fmoneycou", "tlExinvoice", "shabitus='已开票' AND iFK6025=:i"), b);
        SqlQuery q(QStringLiteral("SELECT fgetmoney, fungetmoney, fwritinvo FROM tlsalebill WHERE iID=:i"));
        q.bind(QStringLiteral("i"), b);
        QVERIFY(q.open() && q.next());
        QCOMPARE(MoneyAmount::fromStored(q.real(QStringLiteral("fgetmoney"))), received);
        // With 200.00 received on the first bill, 300000 - 20000 leaves 280000 cents unpaid.
        QCOMPARE(MoneyAmount::fromStored(q.real(QStringLiteral("fungetmoney"))), total[n] - received);
        QCOMPARE(MoneyAmount::fromStored(q.real(QStringLiteral("fwritinvo"))), invoiced);
        ++n;
    }
}

// Random saves, edits (amount, state, account, bill), deletions from the
// list and injected failures, one per step; a failed step must leave every
// table as it was.
class Conservation
{
public:
    // The seed fixes the sequence of draws, so a failing run can be repeated with the same one.
    explicit Conservation(quint32 seed) : m_random(seed) {}

    void step()
    {
        const bool inject = m_random.bounded(100) < 15;
        const int what = m_random.bounded(100);
        QStringList before;
        if (inject) {
            before = dbcheck::snapshot(tables());
            // Picks one of the first five writes to fail. A save with fewer writes than the number
            // drawn passes untouched and counts as done.
            failingwrites::failOnWrite(tables(), 1 + m_random.bounded(5));
        }
        bool done = false;
        {
            // Only an injected failure may log a failed statement; a payment
            // beyond a prepayment account's credit line is refused, and the
            // refusal is logged as what stopped the save.
            LogWatch::Expect overdrawn(creditRefusal(), LogWatch::MayAppear);
            // Optional, so that the second expectation exists only in a step with an injected
            // failure. Both end with this block, before the failing is switched off.
            std::optional<LogWatch::Expect> x;
            if (inject)
                x.emplace(failureWarnings(), LogWatch::MayAppear);
            // Out of 100 draws 15 delete, 40 edit and 45 create. While no document exists, every
            // draw creates one.
            if (what < 15 && !m_live.isEmpty()) {
                const int i = m_random.bounded(m_live.size());
                const auto [kind, id] = m_live.at(i);
                // Set before the operation, so that a failure report names the step that was
                // running.
                m_last = QStringLiteral("delete %1 %2").arg(MoneyBooking::table(kind)).arg(id);
                done = ListRecordOps::deleteRecords(MoneyBooking::table(kind), QStringLiteral("iID"), moduleOf(kind), {id});
                if (done) {
                    // The list changes only after a successful deletion; a failed one leaves the
                    // document stored, and later steps may still pick it.
                    m_live.removeAt(i);
                    ++m_deleted;
                }
            } else if (what < 55 && !m_live.isEmpty()) {
                const int i = m_random.bounded(m_live.size());
                const auto [kind, id] = m_live.at(i);
                // An edit redraws everything but the kind, because the id belongs to that kind's
                // table.
                const Doc d = random(kind);
                m_last = QStringLiteral("edit %1 %2").arg(MoneyBooking::table(kind)).arg(id);
                done = MoneyBooking::save(kind, MoneyBooking::storeOf(kind), d.save(id)).ok();
                if (done)
                    ++m_saved;
            } else {
                const auto kind = MoneyBooking::Kind(m_random.bounded(4));
                const Doc d = random(kind);
                m_last = QStringLiteral("new %1").arg(MoneyBooking::table(kind));
                const StoreResult r = MoneyBooking::save(kind, MoneyBooking::storeOf(kind), d.save(0));
                done = r.ok();
                if (done) {
                    m_live.append({kind, r.id});
                    ++m_saved;
                }
            }
        }
        if (inject) {
            // Failing must stop before anything else is written, whether or not the step got
            // through.
            failingwrites::stopFailing(tables());
            // A credit refusal in such a step lands here too and is counted as failed; it must
            // leave the tables unchanged just the same.
            if (!done) {
                ++m_failed;
                QCOMPARE(dbcheck::snapshot(tables()), before);
            }
        }
    }

    QString lastStep() const { return m_last; }
    int saved() const { return m_saved; }
    int failed() const { return m_failed; }
    int deleted() const { return m_deleted; }

private:
    Doc random(MoneyBooking::Kind kind)
    {
        // Includes the cash account, so money also moves to and from an account that figures()
        // does not show.
        const int accounts[] = {AccountA, AccountB, Prepaid, Cash};
        const auto account = [&] { return accounts[m_random.bounded(4)]; };
        // 1 to 50000 cents, so 0.01 to 500.00. Together with the prepayment account's limited
        // credit this makes some payments refusable.
        const MoneyAmount::Cents amount = 1 + m_random.bounded(50000);
        // Four documents in five are in a state that books. Since edits redraw the state, they
        // also switch bookings on and off.
        const bool booked = m_random.bounded(100) < 80;
        const int bill = m_random.bounded(2) ? Bill1 : Bill2;
        switch (kind) {
        case MoneyBooking::Receipt:
            return Doc::receipt(bill, account(), amount,
                                booked ? MoneyModules::receiptArrived() : MoneyModules::receiptPending());
        case MoneyBooking::Invoice:
            return Doc::invoice(bill, amount, booked ? MoneyModules::invoiceIssued() : MoneyModules::invoicePending());
        case MoneyBooking::Slip: {
            const bool income = m_random.bounded(2);
            const QString state = !booked ? MoneyModules::slipPending()
                                  : income ? MoneyModules::receiptArrived()
                                           : MoneyModules::slipPaid();
            return Doc::slip(account(), income ? amount : 0, income ? 0 : amount, state);
        }
        case MoneyBooking::Transfer: {
            const int source = account();
            int target = account();
            // Drawn again until it differs, so a transfer never has the same account on both ends.
            while (target == source)
                target = account();
            return Doc::transfer(source, target, amount,
                                 booked ? MoneyModules::transferDone() : MoneyModules::transferPending());
        }
        }
        return {};
    }

    QRandomGenerator m_random;
    // Kind and id of each document that should be stored now; deletions and edits choose from it.
    QList<QPair<MoneyBooking::Kind, int>> m_live;
    QString m_last;
    int m_saved = 0;
    int m_failed = 0;
    int m_deleted = 0;
};

} // namespace moneyfixture

// Lets a Doc travel through the data columns of a test, which hold their values as QVariant. The
// macro has to stand outside the namespace.
Q_DECLARE_METATYPE(moneyfixture::Doc)
