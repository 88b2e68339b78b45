// The bookings of money documents without windows: what each document does
// to balances and bill sums, edits booking only the difference, prepayment
// accounts and their credit line, a failure at each write, and conservation
// over thousands of random saves, edits, deletions and failures.
#include <QRandomGenerator>
#include <QtTest>
#include <accountrules.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <failingwrites.h>
#include <listrecordops.h>
#include <logwatch.h>
#include <moneyamount.h>
#include <moneybooking.h>
#include <moneymodules.h>
#include <moneywindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <windowregistry.h>

#include "moneyfixture.h"

using namespace MoneyModules;
using Kind = MoneyBooking::Kind;

// Runs each test, and each row of its data, on freshly inserted accounts and bills, so the rows do
// not depend on each other. Most tests save through MoneyBooking and compare the movement of the
// fixture's figures with an expected list, or a snapshot of the tables with an earlier one. The
// data-driven tests pass the kind as an int and turn it back before saving. The random test at the
// end leans on the conservation check instead of on expected numbers.
class TestMoneyBooking : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    // Called by QTest before each test function and each data row. The accounts need the database
    // that run.start() provides, and they also reset the opening figures, which outlive a single
    // test.
    void init()
    {
        QVERIFY(run.start());
        MoneyWindows::registerWindows();
        moneyfixture::addAccountsAndBills();
    }
    void cleanup() { run.stop(); }

    // For an invalid text only the valid column counts; cents and shown are fillers there.
    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<MoneyAmount::Cents>("cents");
        QTest::addColumn<QString>("shown");
        // An empty field is a valid zero, unlike a lone minus, which is rejected.
        QTest::newRow("blank") << "" << true << MoneyAmount::Cents(0) << "0.00";
        QTest::newRow("whole") << "1200" << true << MoneyAmount::Cents(120000) << "1200.00";
        QTest::newRow("one decimal") << "0.1" << true << MoneyAmount::Cents(10) << "0.10";
        QTest::newRow("two decimals") << "19.99" << true << MoneyAmount::Cents(1999) << "19.99";
        // The sign has to survive although the whole part is 0: -5 cents must be shown as -0.05.
        QTest::newRow("negative") << "-0.05" << true << MoneyAmount::Cents(-5) << "-0.05";
        QTest::newRow("leading dot") << ".5" << true << MoneyAmount::Cents(50) << "0.50";
        QTest::newRow("minus inside") << "1-2" << false << MoneyAmount::Cents(0) << "";
        QTest::newRow("three decimals") << "1.234" << false << MoneyAmount::Cents(0) << "";
        QTest::newRow("letters") << "abc" << false << MoneyAmount::Cents(0) << "";
        QTest::newRow("lone minus") << "-" << false << MoneyAmount::Cents(0) << "";
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(MoneyAmount::Cents, cents);
        QFETCH(QString, shown);
        const std::optional<MoneyAmount::Cents> a = MoneyAmount::parse(typed);
        QCOMPARE(a.has_value(), valid);
        // Guards the dereference: a rejected text has no value to compare.
        if (valid) {
            QCOMPARE(*a, cents);
            QCOMPARE(MoneyAmount::text(*a), shown);
        }
        // 0.1 + 0.2 read back from REAL is exactly 30 cents.
        QCOMPARE(MoneyAmount::fromStored(0.1 + 0.2), MoneyAmount::Cents(30));
    }

    // Each document kind: saved new, then edited; each step's change of
    // the accounts and bills, in cents, in the order A, B, P (prepayment),
    // bill received, bill unpaid, bill invoiced.
    void bookings_data()
    {
        using moneyfixture::Doc;
        QTest::addColumn<int>("kind");
        QTest::addColumn<Doc>("first");
        QTest::addColumn<Doc>("second");
        QTest::addColumn<QList<MoneyAmount::Cents>>("afterFirst");
        // The change made by the edit alone, not the total since the start.
        QTest::addColumn<QList<MoneyAmount::Cents>>("afterSecond");
        const int A = moneyfixture::AccountA, B = moneyfixture::AccountB, P = moneyfixture::Prepaid;
        const int bill = moneyfixture::Bill1;
        // Going from 200.00 to 150.00 must book -5000 on the account and on the received sum, and
        // +5000 on the unpaid sum. Booking the new amount in full would show 15000 instead.
        QTest::newRow("receipt 200 then 150") << int(MoneyBooking::Receipt) << Doc::receipt(bill, A, 20000)
                                              << Doc::receipt(bill, A, 15000) << QList<MoneyAmount::Cents>{20000, 0, 0, 20000, -20000, 0}
                                              << QList<MoneyAmount::Cents>{-5000, 0, 0, -5000, 5000, 0};
        // The old account gives back the 20000 and the new one gets them. The bill does not move,
        // since its receipt is still worth the same.
        QTest::newRow("receipt moved to another account") << int(MoneyBooking::Receipt) << Doc::receipt(bill, A, 20000)
                                                          << Doc::receipt(bill, B, 20000)
                                                          << QList<MoneyAmount::Cents>{20000, 0, 0, 20000, -20000, 0}
                                                          << QList<MoneyAmount::Cents>{-20000, 20000, 0, 0, 0, 0};
        QTest::newRow("receipt pending, then arrived") << int(MoneyBooking::Receipt)
                                                       << Doc::receipt(bill, A, 30000, receiptPending())
                                                       << Doc::receipt(bill, A, 30000)
                                                       << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 0}
                                                       << QList<MoneyAmount::Cents>{30000, 0, 0, 30000, -30000, 0};
        // The signs of the account are turned round compared with a bank account: the receipt
        // takes 20000 out, and lowering it to 15000 puts 5000 back.
        QTest::newRow("receipt out of a prepayment") << int(MoneyBooking::Receipt) << Doc::receipt(bill, P, 20000)
                                                     << Doc::receipt(bill, P, 15000)
                                                     << QList<MoneyAmount::Cents>{0, 0, -20000, 20000, -20000, 0}
                                                     << QList<MoneyAmount::Cents>{0, 0, 5000, -5000, 5000, 0};
        // An invoice touches only the last slot; no money has moved yet.
        QTest::newRow("invoice 500 then 450") << int(MoneyBooking::Invoice) << Doc::invoice(bill, 50000)
                                              << Doc::invoice(bill, 45000) << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 50000}
                                              << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, -5000};
        QTest::newRow("invoice not issued books nothing")
            << int(MoneyBooking::Invoice) << Doc::invoice(bill, 50000, invoicePending()) << Doc::invoice(bill, 50000)
            << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 0} << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 50000};
        QTest::newRow("income slip 100 then 120") << int(MoneyBooking::Slip) << Doc::slip(A, 10000, 0)
                                                  << Doc::slip(A, 12000, 0) << QList<MoneyAmount::Cents>{10000, 0, 0, 0, 0, 0}
                                                  << QList<MoneyAmount::Cents>{2000, 0, 0, 0, 0, 0};
        QTest::newRow("expense slip pending then paid") << int(MoneyBooking::Slip) << Doc::slip(B, 0, 5000, slipPending())
                                                        << Doc::slip(B, 0, 5000) << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 0}
                                                        << QList<MoneyAmount::Cents>{0, -5000, 0, 0, 0, 0};
        // A slip raises the prepayment account like any other account; only receipts are booked on
        // it in reverse. The second save is identical and must book nothing.
        QTest::newRow("prepayment top-up slip") << int(MoneyBooking::Slip) << Doc::slip(P, 40000, 0)
                                                << Doc::slip(P, 40000, 0) << QList<MoneyAmount::Cents>{0, 0, 40000, 0, 0, 0}
                                                << QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 0};
        QTest::newRow("transfer 300 then 250") << int(MoneyBooking::Transfer) << Doc::transfer(A, B, 30000)
                                               << Doc::transfer(A, B, 25000) << QList<MoneyAmount::Cents>{-30000, 30000, 0, 0, 0, 0}
                                               << QList<MoneyAmount::Cents>{5000, -5000, 0, 0, 0, 0};
        // The edit moves the document back to a pending state, so both sides must return in full,
        // although the amount is unchanged.
        QTest::newRow("transfer into a prepayment") << int(MoneyBooking::Transfer) << Doc::transfer(A, P, 10000)
                                                    << Doc::transfer(A, P, 10000, transferPending())
                                                    << QList<MoneyAmount::Cents>{-10000, 0, 10000, 0, 0, 0}
                                                    << QList<MoneyAmount::Cents>{10000, 0, -10000, 0, 0, 0};
    }
    void bookings()
    {
        using moneyfixture::Doc;
        QFETCH(int, kind);
        QFETCH(Doc, first);
        QFETCH(Doc, second);
        QFETCH(QList<MoneyAmount::Cents>, afterFirst);
        QFETCH(QList<MoneyAmount::Cents>, afterSecond);
        const Kind k = Kind(kind);
        QList<MoneyAmount::Cents> before = moneyfixture::figures();
        const StoreResult r = MoneyBooking::save(k, MoneyBooking::storeOf(k), first.save(0));
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(moneyfixture::changes(before), afterFirst);
        // Taken anew before each step, so each comparison sees only the last save.
        before = moneyfixture::figures();
        const StoreResult again = MoneyBooking::save(k, MoneyBooking::storeOf(k), second.save(r.id));
        QVERIFY2(again.ok(), qPrintable(again.message()));
        // An edit has to keep the row. A second row under a new id would book the document twice.
        QCOMPARE(again.id, r.id);
        QCOMPARE(moneyfixture::changes(before), afterSecond);
        // Saving unchanged books nothing more.
        before = moneyfixture::figures();
        // Catches a save that books the full amount again instead of the difference to the stored
        // document.
        QVERIFY(MoneyBooking::save(k, MoneyBooking::storeOf(k), second.save(r.id)).ok());
        QCOMPARE(moneyfixture::changes(before), (QList<MoneyAmount::Cents>{0, 0, 0, 0, 0, 0}));
        // Deleting it from its list takes back what it booked.
        const QList<MoneyAmount::Cents> total = moneyfixture::changes(moneyfixture::start());
        before = moneyfixture::figures();
        QVERIFY(ListRecordOps::deleteRecords(MoneyBooking::table(k), QStringLiteral("iID"), moneyfixture::moduleOf(k), {r.id}));
        // The deletion must move each figure by the opposite of that total, which brings all six
        // back to their opening values.
        QList<MoneyAmount::Cents> back;
        for (MoneyAmount::Cents c : total)
            back << -c;
        QCOMPARE(moneyfixture::changes(before), back);
    }

    // Paying out of a prepayment account: the credit line decides.
    void creditLine_data()
    {
        QTest::addColumn<MoneyAmount::Cents>("balance");
        QTest::addColumn<MoneyAmount::Cents>("credit");
        // The additional amount to be taken out of the account; a negative one gives money back.
        QTest::addColumn<MoneyAmount::Cents>("delta");
        QTest::addColumn<int>("outcome");
        QTest::newRow("within the balance") << MoneyAmount::Cents(10000) << MoneyAmount::Cents(0) << MoneyAmount::Cents(10000) << int(AccountRules::Credit::Fits);
        // Giving money back fits even at a balance of 0 without credit.
        QTest::newRow("lowering the amount") << MoneyAmount::Cents(0) << MoneyAmount::Cents(0) << MoneyAmount::Cents(-5000) << int(AccountRules::Credit::Fits);
        QTest::newRow("short, no credit") << MoneyAmount::Cents(10000) << MoneyAmount::Cents(0) << MoneyAmount::Cents(15000) << int(AccountRules::Credit::NoCredit);
        // 10000 - 15000 leaves -5000, which lies within the credit of 10000.
        QTest::newRow("short, credit covers") << MoneyAmount::Cents(10000) << MoneyAmount::Cents(10000) << MoneyAmount::Cents(15000)
                                              << int(AccountRules::Credit::UsesCredit);
        // 10000 - 20000 gives -10000, exactly the credit line; the limit itself is still allowed.
        QTest::newRow("exactly to the limit") << MoneyAmount::Cents(10000) << MoneyAmount::Cents(10000) << MoneyAmount::Cents(20000)
                                              << int(AccountRules::Credit::UsesCredit);
        // 10000 - 30000 gives -20000, past the line of 10000. With no credit at all the outcome
        // would be NoCredit, a separate case.
        QTest::newRow("beyond the limit") << MoneyAmount::Cents(10000) << MoneyAmount::Cents(10000) << MoneyAmount::Cents(30000)
                                          << int(AccountRules::Credit::OverLimit);
    }
    void creditLine()
    {
        QFETCH(MoneyAmount::Cents, balance);
        QFETCH(MoneyAmount::Cents, credit);
        QFETCH(MoneyAmount::Cents, delta);
        QFETCH(int, outcome);
        QCOMPARE(int(AccountRules::checkCredit(balance, credit, delta)), outcome);
        // The booking itself refuses whatever goes beyond the limit, so no
        // path can overdraw a prepayment account.
        dbcheck::exec(QStringLiteral("UPDATE tlledgermanage SET fremain=:b, fcremoney=:c WHERE iID=:p"),
                      {{QStringLiteral("b"), MoneyAmount::toStored(balance)},
                       {QStringLiteral("c"), MoneyAmount::toStored(credit)},
                       {QStringLiteral("p"), moneyfixture::Prepaid}});
        // A receipt is saved below with delta as its amount, so a row that gives money back ends
        // after the pure rule check.
        if (delta <= 0)
            return;
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        // The rule tells two kinds of refusal apart, but the booking refuses both in the same way.
        const bool refused = outcome == int(AccountRules::Credit::OverLimit) || outcome == int(AccountRules::Credit::NoCredit);
        // Declared outside the block because the result is checked after the log expectation has
        // ended.
        StoreResult r;
        {
            // A refusal has to be logged, not only returned. For an accepted payment the entry is
            // merely tolerated here, while r.ok() below decides.
            LogWatch::Expect logged(moneyfixture::creditRefusal(), refused ? LogWatch::MustAppear : LogWatch::MayAppear);
            r = MoneyBooking::save(Kind::Receipt, MoneyBooking::storeOf(Kind::Receipt),
                                   moneyfixture::Doc::receipt(moneyfixture::Bill1, moneyfixture::Prepaid, delta).save(0));
        }
        QCOMPARE(r.ok(), !refused);
        if (!r.ok()) {
            QCOMPARE(r.outcome, StoreResult::Refused);
            QVERIFY(r.text.startsWith(QStringLiteral("不能保存：透支超额[")));
            // The check happens during the save, so a refusal must also take back whatever the
            // save had written by then, the receipt's row included.
            QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
        }
    }

    // One prepayment account per customer or dealer, whatever writes it.
    void onePrepaymentAccountPerUnit()
    {
        const std::optional<AccountRules::Found> f = AccountRules::prepaymentAccount(Customer, moneyfixture::Buyer);
        QVERIFY(f.has_value());
        QCOMPARE(f->id, moneyfixture::Prepaid);
        // The third argument leaves out one account, here the one just found. An id of 0 means
        // that no other prepayment account exists, as when that same account is saved again.
        QCOMPARE(AccountRules::prepaymentAccount(Customer, moneyfixture::Buyer, moneyfixture::Prepaid)->id, 0);
        // A dealer with the same number as the buyer is a different unit, so the customer's
        // account must not be found for him.
        QCOMPARE(AccountRules::prepaymentAccount(Dealer, moneyfixture::Buyer)->id, 0);
        QVERIFY(AccountRules::secondAccountMessage(*f).contains(QStringLiteral("同一单位仅能建立一个预存货款账户")));
        {
            LogWatch::Expect refused(QStringLiteral("UNIQUE constraint failed"));
            // Goes past the program's own rules straight to the database, so the index itself has
            // to reject a second prepayment account for the buyer.
            QVERIFY(!SqlQuery::run(QStringLiteral("INSERT INTO tlledgermanage (iID, sType, iFk6061) VALUES (990, :t, :c)"),
                                   {{QStringLiteral("t"), prepaymentType()}, {QStringLiteral("c"), moneyfixture::Buyer}}));
        }
        // Other kinds of account, and prepayment accounts of other units, may be many.
        dbcheck::exec(QStringLiteral("INSERT INTO tlledgermanage (iID, sType, iFk6061) VALUES (991, '基本户', :c), "
                                     "(992, '基本户', :c), (993, :t, 77), (994, :t, -1), (995, :t, -1)"),
                      {{QStringLiteral("t"), prepaymentType()}, {QStringLiteral("c"), moneyfixture::Buyer}});
    }

    // A failure at each write of a save leaves every table as it was; the
    // retry then books exactly once.
    void failureAtEachWrite_data()
    {
        using moneyfixture::Doc;
        QTest::addColumn<int>("kind");
        QTest::addColumn<Doc>("doc");
        QTest::addColumn<bool>("edit");
        const int A = moneyfixture::AccountA, B = moneyfixture::AccountB, P = moneyfixture::Prepaid;
        // Each kind appears at least once, and receipts twice, since the prepayment account takes
        // the opposite sign.
        const struct
        {
            const char *name;
            Kind kind;
            Doc doc;
        } cases[] = {
            {"receipt", Kind::Receipt, Doc::receipt(moneyfixture::Bill1, A, 12345)},
            {"prepaid receipt", Kind::Receipt, Doc::receipt(moneyfixture::Bill1, P, 2500)},
            {"invoice", Kind::Invoice, Doc::invoice(moneyfixture::Bill1, 40000)},
            {"slip", Kind::Slip, Doc::slip(B, 0, 7000)},
            {"transfer", Kind::Transfer, Doc::transfer(A, P, 9900)},
        };
        for (const auto &c : cases) {
            // Each case runs both as a new document and as an edit of a stored one, which makes
            // ten rows.
            for (bool edit : {false, true})
                QTest::addRow("%s, %s", c.name, edit ? "edited" : "new") << int(c.kind) << c.doc << edit;
        }
    }
    void failureAtEachWrite()
    {
        using moneyfixture::Doc;
        QFETCH(int, kind);
        QFETCH(Doc, doc);
        QFETCH(bool, edit);
        const Kind k = Kind(kind);
        int id = 0;
        Doc changed = doc;
        // The document to be edited is stored first, with no failure set, and only the later save
        // is put to the test.
        if (edit) {
            const StoreResult r = MoneyBooking::save(k, MoneyBooking::storeOf(k), doc.save(0));
            QVERIFY(r.ok());
            id = r.id;
            // Raises the amount by 10.01 so that the edit has something to book. For the slip this
            // adds an income of 1001 beside the expense of 7000: its effect goes from -7000 to
            // -5999, and the edit must book +1001.
            changed.amount += 1001;
        }
        // Taken after the preparing save, so figures and snapshot describe the state each failed
        // attempt has to restore.
        const QList<MoneyAmount::Cents> start = moneyfixture::figures();
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        int writes = 0;
        // The failure moves one write further each round. The first round whose number lies beyond
        // the last write lets the save through and ends the loop.
        for (int nth = 1;; ++nth) {
            // Bounds a loop that would otherwise run forever if the save failed for a reason other
            // than the injected one.
            QVERIFY2(nth < 20, "the save never got through");
            failingwrites::failOnWrite(moneyfixture::tables(), nth);
            StoreResult r;
            {
                // May, not must: the last round logs nothing, because no write is stopped any
                // more.
                LogWatch::Expect x(moneyfixture::failureWarnings(), LogWatch::MayAppear);
                r = MoneyBooking::save(k, MoneyBooking::storeOf(k), changed.save(id));
            }
            failingwrites::stopFailing(moneyfixture::tables());
            if (r.ok()) {
                // If the save passes with the fourth write set to fail, it makes three writes.
                writes = nth - 1;
                id = r.id;
                break;
            }
            QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
        }
        // At least the document and one booked figure must be written. Fewer would mean that the
        // loop has tested next to nothing.
        QVERIFY(writes >= 2);
        // Booked once: the change is the document's effect, whatever failed before.
        QList<MoneyAmount::Cents> expected = changed.effect();
        // effect() gives the full effect of a version, while an edit books only the difference.
        // For the invoice 41001 - 40000 leaves 1001 in the last slot.
        if (edit) {
            const QList<MoneyAmount::Cents> old = doc.effect();
            for (int i = 0; i < expected.size(); ++i)
                expected[i] -= old[i];
        }
        QCOMPARE(moneyfixture::changes(start), expected);
        moneyfixture::verifyConservation();
    }

    // Amounts handed to the store with more than two decimals, as numbers
    // or as text: the row is rounded to cents half away from zero once,
    // and the booking moves exactly what the row holds.
    void amountsBeyondCents_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<MoneyAmount::Cents>("cents");
        const auto row = [](const char *name, Kind k, const char *column, const QVariant &v, MoneyAmount::Cents c) {
            QTest::newRow(name) << int(k) << QString::fromLatin1(column) << v << c;
        };
        row("receipt 1.005 as text", Kind::Receipt, "fmoney", QStringLiteral("1.005"), 101);
        // As a binary number 1.005 lies slightly below the half cent, so rounding must go by its
        // decimal digits to reach 101.
        row("receipt 1.005 as number", Kind::Receipt, "fmoney", 1.005, 101);
        row("receipt 0.005", Kind::Receipt, "fmoney", QStringLiteral("0.005"), 1);
        row("receipt 2.675", Kind::Receipt, "fmoney", 2.675, 268);
        // Guards against rounding twice: going through 2.675 first would end at 268.
        row("receipt 2.674999", Kind::Receipt, "fmoney", QStringLiteral("2.674999"), 267);
        // Rounds down to nothing; the save must still succeed, with a row of 0 and no movement.
        row("invoice 0.004", Kind::Invoice, "fmoneycou", QStringLiteral("0.004"), 0);
        // 10.125 has an exact binary form and is a true half, which goes up to 1013; rounding
        // halves to even would give 1012.
        row("invoice 10.125", Kind::Invoice, "fmoneycou", 10.125, 1013);
        row("slip income 1.005", Kind::Slip, "finmoney", QStringLiteral("1.005"), 101);
        // Rounds to 2 cents; the minus is the direction in which an expense moves the account, not
        // the sign of the stored amount.
        row("slip expense 0.015", Kind::Slip, "fexmoney", 0.015, -2);
        row("transfer 2.675", Kind::Transfer, "fMoney", QStringLiteral("2.675"), 268);
    }
    void amountsBeyondCents()
    {
        using moneyfixture::Doc;
        QFETCH(int, kind);
        QFETCH(QString, column);
        QFETCH(QVariant, amount);
        QFETCH(MoneyAmount::Cents, cents);
        const Kind k = Kind(kind);
        // The amounts are placeholders. A slip gets 1 cent on the side under test, because
        // Doc::slip() derives its state from the income: arrived for finmoney, paid for fexmoney.
        const Doc doc = k == Kind::Receipt ? Doc::receipt(moneyfixture::Bill1, moneyfixture::AccountA, 0)
                        : k == Kind::Invoice ? Doc::invoice(moneyfixture::Bill1, 0)
                        : k == Kind::Slip    ? Doc::slip(moneyfixture::AccountA, column == QLatin1String("finmoney") ? 1 : 0,
                                                         column == QLatin1String("fexmoney") ? 1 : 0)
                                             : Doc::transfer(moneyfixture::AccountA, moneyfixture::AccountB, 0);
        RecordSave save = doc.save(0);
        // Replaces the placeholder with the raw value, text or number, which a Doc could not hold
        // because it counts in whole cents.
        save.values.insert(column, amount);
        const QList<MoneyAmount::Cents> before = moneyfixture::figures();
        const StoreResult r = MoneyBooking::save(k, MoneyBooking::storeOf(k), save);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        // The row holds whole cents, read back as its decimal.
        const QString stored = SqlQuery::scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE iID=:i")
                                                    .arg(column, MoneyBooking::table(k)),
                                                {{QStringLiteral("i"), r.id}})
                                   .toString();
        // The row stores an expense as a positive amount, so the sign of the expected movement is
        // dropped for it.
        const MoneyAmount::Cents magnitude = cents < 0 ? -cents : cents;
        QCOMPARE(MoneyAmount::fromStored(stored.toDouble()), magnitude);
        // Compared without going through fromStored(), which would round a leftover away: 1.005
        // kept in the row would fail here.
        QCOMPARE(stored.toDouble(), MoneyAmount::toStored(magnitude));
        const QList<MoneyAmount::Cents> moved = moneyfixture::changes(before);
        // Picks the figure that shows the booking: the invoiced sum for an invoice, the received
        // sum for a receipt, the first account otherwise. A transfer leaves that account, so its
        // -268 is turned into 268.
        const MoneyAmount::Cents booked = k == Kind::Invoice ? moved[5] : k == Kind::Receipt ? moved[3] : moved[0] * (k == Kind::Transfer ? -1 : 1);
        QCOMPARE(booked, cents);
        // Counts the rows again after rounding; a row of 101 with a booking of 100 cents would be
        // noticed here as well.
        moneyfixture::verifyConservation();
    }

    // A retyped account would take back what its receipts booked with the
    // wrong sign: an account carrying bookings keeps its kind, whatever
    // saves it, and the refused save changes nothing.
    void bookedAccountKeepsItsKind()
    {
        using moneyfixture::Doc;
        QVERIFY(MoneyBooking::save(Kind::Receipt, MoneyBooking::storeOf(Kind::Receipt),
                                   Doc::receipt(moneyfixture::Bill1, moneyfixture::AccountA, 10000).save(0))
                    .ok());
        // The fallback is the wrong answer in both lines, so a result without a value fails the
        // test whichever way it is asked.
        QVERIFY(AccountRules::carriesBookings(moneyfixture::AccountA).value_or(false));
        QVERIFY(!AccountRules::carriesBookings(moneyfixture::AccountB).value_or(true));
        // Asks the rule directly with the intended new type; nothing is stored by this call.
        const StoreResult refused = AccountRules::keepsItsKind(moneyfixture::AccountA, prepaymentType());
        QCOMPARE(refused.outcome, StoreResult::Refused);
        QVERIFY(refused.message().contains(QStringLiteral("不能改变账户类型")));
        // Out of the prepayment kind as well; a bank type for another is
        // harmless, and so is a retype of an account nothing booked on.
        QVERIFY(MoneyBooking::save(Kind::Slip, MoneyBooking::storeOf(Kind::Slip), Doc::slip(moneyfixture::Prepaid, 500, 0).save(0))
                    .ok());
        QCOMPARE(AccountRules::keepsItsKind(moneyfixture::Prepaid, QStringLiteral("基本户")).outcome, StoreResult::Refused);
        QVERIFY(AccountRules::keepsItsKind(moneyfixture::AccountA, QStringLiteral("一般户")).ok());
        QVERIFY(AccountRules::keepsItsKind(moneyfixture::AccountB, prepaymentType()).ok());
        // An account not stored yet has id 0 and cannot carry bookings, so any type is allowed.
        QVERIFY(AccountRules::keepsItsKind(0, prepaymentType()).ok());
    }

    // Thousands of random saves, edits, state changes, deletions and
    // injected failures: balances and bill sums always equal what the
    // stored documents book.
    void conservation()
    {
        // The fixed seed makes each run draw the same sequence, so a reported step can be reached
        // again.
        moneyfixture::Conservation c(20261213);
        for (int step = 0; step < 3000; ++step) {
            c.step();
            // A failed comparison inside step() or verifyConservation() returns only from that
            // helper. Without these checks the loop would go on, and the message would not name
            // the step that broke the books.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after step %1: %2").arg(step).arg(c.lastStep())));
            // The full recount is done only at each tenth step, so an error found here may stem
            // from any of the last ten.
            if (step % 10 == 0)
                moneyfixture::verifyConservation();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after step %1: %2").arg(step).arg(c.lastStep())));
        }
        // The last recount in the loop is at step 2990; this one covers the nine steps after it.
        moneyfixture::verifyConservation();
        // Keeps the test from passing on steps that did nothing. Of 3000 steps about 2550 are
        // drawn as saves and 450 each as deletions and as injected failures, so these limits leave
        // ample room for refusals and for failures that never strike.
        QVERIFY(c.saved() > 1000);
        QVERIFY(c.failed() > 100);
        QVERIFY(c.deleted() > 100);
    }
};

// Supplies main() with the application object and runs the private slots. The moc output is
// included below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestMoneyBooking)
#include "tst_moneybooking.moc"
