// The money editors as a user drives them: the receipt with its account,
// its prepayment deduction and credit line, the batch page, the invoice
// and its numbers, the account, the slip and the transfer; each save's
// refusals and what it books.
#include <QCheckBox>
#include <shownquestion.h>
#include <QRadioButton>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <accounteditor.h>
#include <accountrules.h>
#include <listrecordops.h>
#include <accountslipeditor.h>
#include <batchreceipt.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <failingwrites.h>
#include <invoiceeditor.h>
#include <invoicenumber.h>
#include <logwatch.h>
#include <moneyamount.h>
#include <moneyfields.h>
#include <moneymodules.h>
#include <moneywindows.h>
#include <pdftext.h>
#include <session.h>
#include <recordpicker.h>
#include <salesreceipteditor.h>
#include <accounttransfereditor.h>
#include <usersettings.h>

#include "../listwindow/listwindowfixture.h"
#include "moneyfixture.h"

using namespace MoneyModules;
using EditorTest::pick;

namespace {


// Runs a one-value query with id bound to :i, so the statement passed in must name its parameter
// exactly that. The stored decimal is turned into whole cents (1200.00 becomes 120000), which lets
// the tests compare money exactly instead of comparing doubles.
MoneyAmount::Cents cents(const QString &sql, int id)
{
    return MoneyAmount::fromStored(SqlQuery::scalar(sql, {{QStringLiteral("i"), id}}).toDouble());
}

// Reads the balance from the table, not from an open window, so it shows what a save really
// booked. Signed: an account that uses its credit line gives a negative figure.
MoneyAmount::Cents balance(int account)
{
    return cents(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=:i"), account);
}

// The bill's received sum as stored. A booking has to move it together with the unpaid sum in
// fungetmoney, which receiptFromItsBill checks side by side.
MoneyAmount::Cents received(int bill)
{
    return cents(QStringLiteral("SELECT fgetmoney FROM tlsalebill WHERE iID=:i"), bill);
}

} // namespace

// Dialogs and pickers open inside the call under test, so a test queues its answers first, with
// dialogs().answerNext() for questions and run.modal->then() for modal windows, and then clicks
// save. Afterwards it reads the recorded dialogs and looks at the tables directly.
class TestMoneyEditors : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

    // Reaches through run.env, so it is meant for use between init() and cleanup(), while the run
    // is up.
    DialogRecorder &dialogs() { return run.env->dialogs; }

    // Record id 0 opens a new receipt, any other id a saved one. The parent defaults open it
    // without a bill; SalesBill with a bill's id opens it as if from that bill.
    std::unique_ptr<SalesReceiptEditor> receipt(int recordId, int parentModule = 0, int parentId = -1)
    {
        return EditorTest::openFrom<SalesReceiptEditor>(SalesReceipt, SalesCategories, recordId, parentModule, parentId);
    }

private slots:
    void init()
    {
        // QtTest calls init() before every test function and every data row. A failed check here
        // ends init(), and the test function is then not run on a half-prepared environment.
        QVERIFY(run.start());
        MoneyWindows::registerWindows();
        // The expected figures below count on these starting rows: account A and the prepayment
        // account hold 1000.00 each, Bill1 has 3000.00 unpaid and Bill2 800.00. Changing the
        // fixture's amounts means reworking the sums in nearly every test.
        moneyfixture::addAccountsAndBills();
        // No remembered default account unless a test chooses one.
        UserSettings::write(QStringLiteral("xssk_id"), QString());
    }
    // Ends the run that init() started, so the next test or data row begins with a run of its own.
    void cleanup() { run.stop(); }

    // A receipt opened from its bill takes the bill over and proposes the
    // unpaid amount; saved, it books on the bill and the account at once.
    void receiptFromItsBill()
    {
        auto e = receipt(0, SalesBill, moneyfixture::Bill1);
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("XS-T-901"));
        QCOMPARE(e->Edt_sPayCom->text(), QStringLiteral("预存客户"));
        QCOMPARE(e->Edt_fmoney->text(), QStringLiteral("3000.00"));
        QCOMPARE(e->CustomerId, moneyfixture::Buyer);
        // A part payment below the 3000.00 proposed, so the question about an amount above the
        // unpaid one does not come up.
        e->Edt_fmoney->setText(QStringLiteral("200"));
        // Queued before the save because the account picker opens inside saveClicked(), once the
        // question queued below is answered with Yes.
        run.modal->then(pick(QStringLiteral("A-901,甲账户"), moneyfixture::AccountA));
        dialogs().answerNext(DialogCall::Yes);   // choose the account now
        QVERIFY(e->saveClicked());
        // The account question has to be the first dialog; further ones may follow it in the
        // record.
        QCOMPARE(dialogs().texts().first(), QStringLiteral("请您先在下面选择【收款账户】,现在就选择?确定"));
        // 1000.00 to begin with plus the 200.00 received is 120000 cents.
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(120000));
        QCOMPARE(received(moneyfixture::Bill1), MoneyAmount::Cents(20000));
        // Received and unpaid move by the same amount in opposite directions: 3000.00 - 200.00 =
        // 2800.00.
        QCOMPARE(cents(QStringLiteral("SELECT fungetmoney FROM tlsalebill WHERE iID=:i"), moneyfixture::Bill1), MoneyAmount::Cents(280000));
        // The editor's member and the module's constant share one name, so the constant is
        // qualified. A refused save leaves the member at 0, as invoiceBillFailureIsReported
        // checks.
        QCOMPARE(e->SavedResult, MoneyModules::SavedResult);
        // The save has put the new row's id into RecordId, which is how the same receipt can be
        // reopened further down.
        const int id = e->RecordId;
        QVERIFY(dbcheck::text(QStringLiteral("SELECT sNo FROM tlsalgmoney WHERE iID=:i"), {{QStringLiteral("i"), id}})
                    .startsWith(QStringLiteral("SK-")));

        // Another receipt is booked on the bill while this one is edited:
        // the edit books only its own difference.
        QVERIFY(MoneyBooking::save(MoneyBooking::Receipt, MoneyBooking::storeOf(MoneyBooking::Receipt),
                                   moneyfixture::Doc::receipt(moneyfixture::Bill1, moneyfixture::AccountB, 5000).save(0))
                    .ok());
        auto again = receipt(id);
        // OldAmount is what this receipt has booked so far, and the next save measures its
        // difference from it.
        QCOMPARE(again->OldAmount, MoneyAmount::Cents(20000));
        // The account of a saved receipt is locked: its money already lies there, and the edit
        // below adjusts that same account.
        QVERIFY(!again->Edt_sBnKName->isEnabled());
        again->Edt_fmoney->setText(QStringLiteral("150"));
        dialogs().clear();
        QVERIFY(again->saveClicked());
        // The bill stood at 200 + 50 = 250.00 received; the edit from 200 to 150 takes 50 off and
        // leaves 200.00. Writing the window's own idea of the total instead would lose the 50.00
        // booked in between.
        QCOMPARE(received(moneyfixture::Bill1), MoneyAmount::Cents(15000 + 5000));
        // 1200.00 less the same 50.00. The receipt booked in between went to account B and does
        // not show here.
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(115000));
        moneyfixture::verifyConservation();
    }

    // The single receipt's refusals, in order; nothing is written.
    void receiptRefusals_data()
    {
        // A tag, not a number: empty opens a receipt without a bill, "bill" opens it from Bill1,
        // and "bill+account" also has the account filled in.
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("amount");
        // Replies queued for the questions the save asks, in the order they are asked. An empty
        // list stands for a refusal that comes without a question.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("message");
        const int No = DialogCall::No;
        QTest::newRow("no bill") << "" << "100" << QList<int>{} << "请您先选择销售单";
        QTest::newRow("amount not a number") << "bill" << "1-2" << QList<int>{} << "请输入正确的金额";
        // 10000000000000 is a well-formed number, 10^15 in cents, so it has to be refused with the
        // limit's own text and not as a wrong amount.
        QTest::newRow("a cent beyond the limit") << "bill" << "10000000000000" << QList<int>{} << MoneyAmount::tooLargeText();
        // Declining to choose an account ends the save with the plain failure text, as there is
        // nothing to book on.
        QTest::newRow("account not chosen") << "bill" << "100" << QList<int>{No} << "保存失败";
        // 3500 is above the 3000.00 unpaid on Bill1. The account is set beforehand so that the one
        // question asked is the one about the amount.
        QTest::newRow("above the unpaid, declined") << "bill+account" << "3500" << QList<int>{No} << "保存失败";
    }
    void receiptRefusals()
    {
        QFETCH(QString, bill);
        QFETCH(QString, amount);
        QFETCH(QList<int>, answers);
        QFETCH(QString, message);
        auto e = bill.isEmpty() ? receipt(0) : receipt(0, SalesBill, moneyfixture::Bill1);
        // Fills the account in directly, id and shown name together, without going through the
        // picker, so the save does not ask for it.
        if (bill.contains(QStringLiteral("account"))) {
            e->AccountId = moneyfixture::AccountA;
            e->Edt_sBnKName->setText(QStringLiteral("甲账户"));
        }
        e->Edt_fmoney->setText(amount);
        // Drops whatever opening the window has recorded, so that the last text below comes from
        // the save.
        dialogs().clear();
        for (int a : answers)
            dialogs().answerNext(DialogCall::Answer(a));
        // Taken right before the save and compared right after it: a refusal must leave no trace
        // in any of the fixture's tables, not just in the receipts.
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        QVERIFY(!e->saveClicked());
        QCOMPARE(dialogs().lastText(), message);
        QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
        // An amount above the unpaid one is a warning, No preselected.
        bool warned = false;
        // Looks for the over-amount question among the recorded dialogs. It is not the last one,
        // since the failure text follows it.
        for (const DialogCall &c : dialogs().calls()) {
            if (!c.text.startsWith(QStringLiteral("本次收款额[")))
                continue;
            warned = true;
            // shownQuestion() puts title, buttons, preselected button and icon into one line, so a
            // single comparison covers how the question looks. With No preselected, a careless
            // Enter does not book too much.
            QVERIFY2(shownQuestion(c).startsWith(QStringLiteral("警告！ | Yes/No | No preselected | warning icon | ")),
                     qPrintable(shownQuestion(c)));
        }
        // Checks both ways: the 3500 row must have been warned, and the other rows must not have
        // been.
        QCOMPARE(warned, amount == QLatin1String("3500"));
    }

    // Paying out of the buyer's prepayment account: balance 1000.00 and a
    // credit line of 500.00; an edit is limited by its difference.
    void prepaymentDeduction_data()
    {
        // The credit line granted to the prepayment account, which starts with a balance of
        // 1000.00.
        QTest::addColumn<QString>("credit");
        // An amount booked before the window opens; when empty, the row tests a new receipt
        // instead of an edit.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("saved");
        // A text that has to turn up somewhere among the dialogs; empty means the row makes no
        // such demand.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<MoneyAmount::Cents>("balanceAfter");
        const int Yes = DialogCall::Yes, No = DialogCall::No;
        // 1000.00 - 800.00 = 200.00 left. The balance covers it, so no question is expected.
        QTest::newRow("within the balance") << "500" << "" << "800" << QList<int>{} << true << "" << MoneyAmount::Cents(20000);
        // 1200 takes the account to -200.00, inside the credit of 500.00, but the user has to
        // agree before credit is used.
        QTest::newRow("uses the credit line") << "500" << "" << "1200" << QList<int>{Yes} << true
                                              << "[预存客户]的预存货款余额[1000.00]不足，将使用授信额度(账户透支)?是[Yes]"
                                              << MoneyAmount::Cents(-20000);
        QTest::newRow("credit declined") << "500" << "" << "1200" << QList<int>{No} << false << "放弃操作，未保存！"
                                         << MoneyAmount::Cents(100000);
        // Without a credit line there is nothing to offer: the save is refused with no question,
        // and its text is checked at the end of the test.
        QTest::newRow("no credit line") << "0" << "" << "1200" << QList<int>{} << false << "" << MoneyAmount::Cents(100000);
        // 1000.00 balance plus 500.00 credit is 1500.00 at most. Both questions answered with Yes,
        // 1500.00 is booked instead of the 1800.00 typed, and the account ends at -500.00.
        QTest::newRow("beyond: the most is offered") << "500" << "" << "1800" << QList<int>{Yes, Yes} << true
                                                     << "[预存客户]的收款[1800.00]大于可用透支[1500.00]\n本次最多收款[1500.00]?是[Yes]"
                                                     << MoneyAmount::Cents(-50000);
        // 300 already booked: 1000 - 300 left, + 500 credit = 1200 more,
        // so the receipt may grow to 1500, not to 1200.
        QTest::newRow("edit: the most counts what is booked") << "500" << "300" << "2000" << QList<int>{Yes, Yes} << true
                                                              << "[预存客户]的收款[1700.00]大于可用透支[1200.00]\n本次最多收款[1500.00]?是[Yes]"
                                                              << MoneyAmount::Cents(-50000);
    }
    void prepaymentDeduction()
    {
        QFETCH(QString, credit);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QList<int>, answers);
        QFETCH(bool, saved);
        QFETCH(QString, shown);
        QFETCH(MoneyAmount::Cents, balanceAfter);
        // Set before any booking or window, so that both the first receipt and the editor see this
        // row's credit line.
        dbcheck::exec(QStringLiteral("UPDATE tlledgermanage SET fcremoney=:c WHERE iID=:p"),
                      {{QStringLiteral("c"), credit.toDouble()}, {QStringLiteral("p"), moneyfixture::Prepaid}});
        int id = 0;
        // Books the earlier receipt through MoneyBooking without a window. Its account is the
        // prepayment account, so the receipt draws the balance down: 1000.00 - 300.00 = 700.00.
        if (!first.isEmpty()) {
            const StoreResult r = MoneyBooking::save(
                MoneyBooking::Receipt, MoneyBooking::storeOf(MoneyBooking::Receipt),
                moneyfixture::Doc::receipt(moneyfixture::Bill1, moneyfixture::Prepaid, MoneyAmount::parse(first).value()).save(0));
            QVERIFY(r.ok());
            id = r.id;
        }
        // With an earlier receipt its saved row is reopened; otherwise a new one starts from
        // Bill1.
        auto e = id ? receipt(id) : receipt(0, SalesBill, moneyfixture::Bill1);
        if (!id) {
            // click() acts as the user does and also emits clicked(), which setChecked() would
            // not. Ticking the box brings in the buyer's prepayment account and the matching
            // payment method, and locks the account button so that the two cannot part.
            e->CHB_ByMyMonNo->click();
            QVERIFY(e->CHB_ByMyMonNo->isChecked());
            QCOMPARE(e->AccountId, moneyfixture::Prepaid);
            QCOMPARE(e->Cbb_sType->currentText(), prepaymentMethod());
            QVERIFY(!e->SBtn_sBnkName->isEnabled());
        } else {
            // For a saved receipt the tick comes from the account it was booked on; nobody clicks
            // it here.
            QVERIFY(e->CHB_ByMyMonNo->isChecked());
        }
        e->Edt_fmoney->setText(second);
        // Opening the window and ticking the box may have recorded dialogs; the texts checked
        // below should be the save's.
        dialogs().clear();
        if (!id && MoneyAmount::parse(second).value() > 300000)
            dialogs().answerNext(DialogCall::Yes);   // above the unpaid amount: save anyway
        for (int a : answers)
            dialogs().answerNext(DialogCall::Answer(a));
        QCOMPARE(e->saveClicked(), saved);
        // Searched among all the texts, as other dialogs may come before or after it. On failure
        // the whole list is printed.
        if (!shown.isEmpty())
            QVERIFY2(dialogs().texts().contains(shown), qPrintable(dialogs().texts().join(QLatin1Char('|'))));
        if (credit == QStringLiteral("0"))
            QVERIFY(dialogs().lastText().startsWith(QStringLiteral("不能保存：不能用对方预存货款账户支付[1200.00]")));
        // Checked for refused rows too, where it has to be the untouched 1000.00.
        QCOMPARE(balance(moneyfixture::Prepaid), balanceAfter);
        moneyfixture::verifyConservation();
    }

    // The prepayment box for a unit without a prepayment account, and for
    // a receipt without a bill.
    void prepaymentBoxWithoutAccount()
    {
        // Points the bill at unit 77, for which no prepayment account has been set up.
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET iFk6061=77 WHERE iID=:b"), {{QStringLiteral("b"), moneyfixture::Bill2}});
        auto e = receipt(0, SalesBill, moneyfixture::Bill2);
        // The click ticks the box and its handler has to take the tick back, or the receipt would
        // claim a deduction with no account to deduct from.
        e->CHB_ByMyMonNo->click();
        QVERIFY(!e->CHB_ByMyMonNo->isChecked());
        QCOMPARE(dialogs().calls().last().title, QStringLiteral("提示：还没有建立相关[预存货款账户]"));
        // Without a bill there is no buyer to look up, so a different message is due: choose the
        // bill first.
        auto none = receipt(0);
        none->CHB_ByMyMonNo->click();
        QVERIFY(!none->CHB_ByMyMonNo->isChecked());
        QCOMPARE(dialogs().lastText(), QStringLiteral("请先选择要收款的销售单！"));
    }

    // A receipt that cannot be read leaves the window as it was without a
    // word; an invoice says so as a database error.
    void loadErrors_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        // Title and text of each dialog follow one another in one flat list, so a single dialog
        // makes two entries.
        QTest::addColumn<QStringList>("told");   // title, text; empty: nothing
        QTest::newRow("receipt") << int(SalesReceipt) << "tlsalgmoney" << QStringList{};
        QTest::newRow("invoice") << int(Invoice) << "tlExinvoice" << QStringList{"错误", "访问数据库出现错误！"};
    }
    void loadErrors()
    {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(QStringList, told);
        // Renaming the table makes the editor's read fail in the database itself. The name is
        // joined into the statement because a table name cannot be bound as a value.
        dbcheck::exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO gone"));
        // The failed read is expected to log a warning that names the table. The object lives to
        // the end of the test, so it covers the opening below.
        LogWatch::Expect failed(table);
        dialogs().clear();
        // Held as the common base because the two rows open different editors.
        std::unique_ptr<RecordEditor> e;
        if (module == SalesReceipt)
            e = receipt(1);
        else
            e = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 1, 0, -1);
        // The window keeps the id it was asked to open even though no row could be read.
        QCOMPARE(e->RecordId, 1);
        // Collects every dialog, titles included, so the receipt's empty list proves that nothing
        // was shown at all.
        QStringList shown;
        for (const DialogCall &c : dialogs().calls())
            shown << c.title << c.text;
        QCOMPARE(shown, told);
    }

    // A receipt that cannot be written books nothing; a retry books once.
    void receiptFailureBooksNothing()
    {
        auto e = receipt(0, SalesBill, moneyfixture::Bill1);
        // Account and amount are filled in directly, so none of the saves in the loop stops to ask
        // something.
        e->AccountId = moneyfixture::AccountA;
        e->Edt_sBnKName->setText(QStringLiteral("甲账户"));
        e->Edt_fmoney->setText(QStringLiteral("250"));
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        // Round nth lets the nth write to the fixture's tables fail. A round passes just when the
        // save fails, so the loop also shows that saving a receipt takes at least four writes.
        for (int nth = 1; nth <= 4; ++nth) {
            failingwrites::failOnWrite(moneyfixture::tables(), nth);
            {
                // The warnings are allowed, not demanded, because it depends on the write that
                // fails whether one is logged.
                LogWatch::Expect x(moneyfixture::failureWarnings(), LogWatch::MayAppear);
                QVERIFY(!e->saveClicked());
            }
            // Ended before the next round, so that round sets up its own failing write, and so
            // that the last save can go through.
            failingwrites::stopFailing(moneyfixture::tables());
            QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
            // The failed save must not leave the id of a row that was taken back: with it the
            // retry would count as an edit of a receipt that does not exist.
            QVERIFY(e->isNewRecord());
            // The button has to be usable again, or the user could not retry.
            QVERIFY(moneyfixture::control<QToolButton>(e.get(), "SBtn_Save")->isEnabled());
        }
        // Same window, same input, no failure. The figures below hold 250.00 once: 1000.00 +
        // 250.00 on the account, whatever the four failed attempts did on their way.
        QVERIFY(e->saveClicked());
        QCOMPARE(received(moneyfixture::Bill1), MoneyAmount::Cents(25000));
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(125000));
    }

    // The batch page: the buyer's open bills smallest first; the money
    // pays them in that order, each with a receipt of its own, all under the
    // one number the window held when the batch began (emptied: the first
    // receipt's, proposed once its save took its id).
    void batchReceipts_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("untickMiddle");
        QTest::addColumn<bool>("emptied");
        // The expected receipts in cents, in the order they are written.
        QTest::addColumn<QList<MoneyAmount::Cents>>("parts");
        QTest::addColumn<MoneyAmount::Cents>("left");
        // 1000.00 pays 300.00 and 500.00 in full, and the remaining 200.00 goes towards the bill
        // of 800.00.
        QTest::newRow("runs short on the last") << "1000" << false << false << QList<MoneyAmount::Cents>{30000, 50000, 20000} << MoneyAmount::Cents(0);
        // The three bills take 1600.00 of the 2000.00; the other 400.00 has no bill and gets no
        // receipt.
        QTest::newRow("money left over") << "2000" << false << false << QList<MoneyAmount::Cents>{30000, 50000, 80000} << MoneyAmount::Cents(40000);
        // Without the bill of 500.00 the money passes on to the next: 300.00, then 700.00 towards
        // the 800.00.
        QTest::newRow("a bill unticked") << "1000" << true << false << QList<MoneyAmount::Cents>{30000, 70000} << MoneyAmount::Cents(0);
        QTest::newRow("number emptied") << "1000" << false << true << QList<MoneyAmount::Cents>{30000, 50000, 20000} << MoneyAmount::Cents(0);
        // A total of 0 is not an error: saveBatch() still reports success and no receipt is
        // written.
        QTest::newRow("nothing to pay") << "0" << false << false << QList<MoneyAmount::Cents>{} << MoneyAmount::Cents(0);
    }
    void batchReceipts()
    {
        QFETCH(QString, total);
        QFETCH(bool, untickMiddle);
        QFETCH(bool, emptied);
        QFETCH(QList<MoneyAmount::Cents>, parts);
        QFETCH(MoneyAmount::Cents, left);
        // Three open bills of one customer: 800, 300 and 500 unpaid.
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET iFk6061=55, fungetmoney=800 WHERE iID=902"));
        // Bill 905 belongs to the same customer and has 100.00 unpaid but is marked finished, so
        // it must stay out of the batch. The amounts are inserted out of order (300, 500, with 800
        // on the lower id) to let the sorting show.
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, fRealTotalMoney, "
                                     "fgetmoney, fungetmoney, iFk6061, iFK6066) VALUES "
                                     "(903, '0001', '普通销售', 'XS-T-903', '进行中', '批量客户', 300, 0, 300, 55, -1), "
                                     "(904, '0001', '普通销售', 'XS-T-904', '进行中', '批量客户', 500, 0, 500, 55, -1), "
                                     "(905, '0001', '普通销售', 'XS-T-905', '已完成', '批量客户', 100, 0, 100, 55, -1)"));
        // Opened from one of the three bills; the batch page still has to list the customer's
        // other open ones.
        auto e = receipt(0, SalesBill, 903);
        e->AccountId = moneyfixture::AccountB;
        e->Edt_sBnKName->setText(QStringLiteral("乙账户"));
        e->PCtl_Left->setCurrentIndex(1);
        // Three, not four: the finished bill 905 is left out.
        QCOMPARE(e->LV_Left->topLevelItemCount(), 3);
        QCOMPARE(e->LV_Left->topLevelItem(0)->text(1), QStringLiteral("300.00"));
        QCOMPARE(e->LV_Left->topLevelItem(1)->text(1), QStringLiteral("500.00"));
        QCOMPARE(e->LV_Left->topLevelItem(2)->text(1), QStringLiteral("800.00"));
        // Switching to the batch page replaces the single bill's amount with the sum of the listed
        // ones: 300 + 500 + 800 = 1600.00.
        QCOMPARE(e->Edt_fmoney->text(), QStringLiteral("1600.00"));
        // The single receipt's save button is hidden on this page, so the batch is saved through
        // saveBatch().
        QVERIFY(!moneyfixture::control<QToolButton>(e.get(), "SBtn_Save")->isVisible());
        if (untickMiddle)
            e->LV_Left->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        // Typed after the unticking, so the total under test is this one whatever the tick has
        // done to the field.
        e->Edt_fmoney->setText(total);
        const MoneyAmount::Cents before = balance(moneyfixture::AccountB);
        const int receiptsBefore = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney"));
        // The highest id before the batch. Reading the ids above it picks out exactly the receipts
        // the batch wrote, apart from any the fixture already holds.
        const int lastBefore = dbcheck::number(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM tlsalgmoney"));
        auto *numberEdit = moneyfixture::control<QLineEdit>(e.get(), "Edt_sNo");
        if (emptied)
            numberEdit->clear();
        // Read after the possible clearing: it is the number the batch starts with, and it is not
        // used for comparison when the field was emptied.
        const QString windowNumber = numberEdit->text();
        QVERIFY(e->saveBatch());
        QCOMPARE(e->SavedResult, MoneyModules::SavedResult);
        // Ordered by id, which is the order of writing, so the list can be compared with the
        // expected parts one by one.
        SqlQuery q(QStringLiteral("SELECT iID, fmoney, sNo, shabitus, iFK6028 FROM tlsalgmoney WHERE iID>:n ORDER BY iID"));
        q.bind(QStringLiteral("n"), lastBefore);
        QVERIFY(q.open());
        QList<MoneyAmount::Cents> written;
        QSet<QString> numbers;
        MoneyAmount::Cents sum = 0;
        int firstId = 0;
        while (q.next()) {
            if (!firstId)
                firstId = q.integer(QStringLiteral("iID"));
            written << MoneyAmount::fromStored(q.real(QStringLiteral("fmoney")));
            // A set, so that receipts sharing one number fall together into a single entry.
            numbers << q.str(QStringLiteral("sNo"));
            QCOMPARE(q.str(QStringLiteral("shabitus")), receiptArrived());
            sum += written.last();
        }
        QCOMPARE(written, parts);
        // With nothing to pay there is no receipt and thus no number to compare.
        if (!parts.isEmpty()) {
            // For an emptied number the first receipt's id plus one is filled up to six digits: id
            // 41 gives a number ending in 000042. The later receipts must carry the same number,
            // not one from their own ids.
            const QString one = emptied ? QStringLiteral("SK-%1-%2").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")))
                                              .arg(firstId + 1, 6, 10, QLatin1Char('0'))
                                        : windowNumber;
            QVERIFY(!one.isEmpty());
            QCOMPARE(numbers, QSet<QString>{one});
        }
        // The account gains what the receipts add up to, not the total typed: of 2000.00 just
        // 1600.00 is booked.
        QCOMPARE(balance(moneyfixture::AccountB) - before, sum);
        // Money without a bill must not vanish silently; the user is told how much of the total
        // was not recorded.
        if (left > 0)
            QCOMPARE(dialogs().lastText(), QStringLiteral("收款合计中有[") + MoneyAmount::text(left)
                                               + QStringLiteral("]元没有对应的销售单，未作收款记录"));
        if (parts.isEmpty())
            QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney")), receiptsBefore);
        moneyfixture::verifyConservation();
    }

    // A bill from an older file with 9.3 x 10^16 unpaid shows that figure
    // whole in the receipt and the batch list (it once wrapped past 64
    // bits to a negative sum) and is paid in its turn; a receipt that
    // would leave its unpaid sum beyond the money limit is refused, and
    // nothing is written.
    void olderBillBeyondTheLimit()
    {
        // In cents the sum would be 9.3 x 10^18, above the 9.22 x 10^18 or so that a signed 64-bit
        // integer can hold.
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET iFk6061=55, fRealTotalMoney=93000000000000000.0, "
                                     "fungetmoney=93000000000000000.0 WHERE iID=902"));
        auto single = receipt(0, SalesBill, 902);
        QCOMPARE(single->Edt_fmoney->text(), QStringLiteral("93000000000000000.00"));
        // A second window, so that the batch page is looked at without the single page's state.
        auto e = receipt(0, SalesBill, 902);
        e->PCtl_Left->setCurrentIndex(1);
        QCOMPARE(e->LV_Left->topLevelItemCount(), 1);
        QCOMPARE(e->LV_Left->topLevelItem(0)->text(1), QStringLiteral("93000000000000000.00"));
        QCOMPARE(e->Edt_fmoney->text(), QStringLiteral("93000000000000000.00"));
        const std::optional<QList<BatchReceipt::OpenBill>> bills = BatchReceipt::openBills(55, 0, QString());
        // The result is checked for a value before it is dereferenced below; QVERIFY leaves the
        // test if the list could not be read.
        QVERIFY(bills && bills->size() == 1);
        // Planning alone, without a save: 1000.00 against the huge bill gives one part with the
        // full amount and nothing left, so the comparison with the unpaid sum comes out right.
        const BatchReceipt::Plan plan = BatchReceipt::distribute(*bills, 100000);
        QCOMPARE(plan.parts.size(), 1);
        QCOMPARE(plan.parts.first().amount, MoneyAmount::Cents(100000));
        QCOMPARE(plan.left, MoneyAmount::Cents(0));

        e->AccountId = moneyfixture::AccountB;
        e->Edt_sBnKName->setText(QStringLiteral("乙账户"));
        // Paying 1000.00 would still leave 92999999999999000.00 unpaid, far above the money limit,
        // so the refusal comes from the bill's remaining sum and not from the amount typed.
        e->Edt_fmoney->setText(QStringLiteral("1000"));
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        {
            // The refused save is expected to log this text; the inner scope ends the expectation
            // as soon as the save is over.
            LogWatch::Expect refused(QStringLiteral("stopped by a further write"));
            QVERIFY(!e->saveBatch());
        }
        // The message names the field at fault, the bill's unpaid amount, so the user does not go
        // looking for a mistake in the amount typed.
        QCOMPARE(dialogs().lastText(), MoneyAmount::tooLargeText(QStringLiteral("销售单的未收金额")));
        QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
    }

    // A number emptied by the user: a receipt takes the one proposed once
    // its save took its id (the new id plus one, with today's date); an
    // invoice, a slip and a transfer take their new id as text.
    void blankNumbers_data()
    {
        // Chooses the editor to open and decides the form of the expected number; the table is
        // where the saved row is read back.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("receipt") << "receipt" << "tlsalgmoney";
        QTest::newRow("invoice") << "invoice" << "tlExinvoice";
        QTest::newRow("slip") << "slip" << "tlledmielit";
        QTest::newRow("transfer") << "transfer" << "tlledgerzz";
    }
    void blankNumbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        // The branches build different editors, each filled in just far enough to be saved, and
        // hand them over as the common base.
        std::unique_ptr<RecordEditor> e;
        if (kind == QStringLiteral("receipt")) {
            auto r = receipt(0, SalesBill, moneyfixture::Bill1);
            r->Edt_fmoney->setText(QStringLiteral("200"));
            // The receipt has no account yet, so its save asks for one, and both replies have to
            // be waiting.
            run.modal->then(pick(QStringLiteral("A-901,甲账户"), moneyfixture::AccountA));
            dialogs().answerNext(DialogCall::Yes);   // choose the account now
            e = std::move(r);
        } else if (kind == QStringLiteral("invoice")) {
            auto i = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 0, SalesBill, moneyfixture::Bill1);
            i->Edt_sWriCom->setText(QStringLiteral("上海瑞丰科技有限公司"));
            e = std::move(i);
        } else if (kind == QStringLiteral("slip")) {
            auto s = EditorTest::openFrom<AccountSlipEditor>(AccountSlip, AccountCategories, 0, Account, moneyfixture::AccountA);
            s->Edt_finmoney->setText(QStringLiteral("100"));
            e = std::move(s);
        } else {
            auto t = EditorTest::open<AccountTransferEditor>(Transfer, AccountCategories, 0);
            // Source and target each open a picker, so the account is queued right before its own
            // click.
            run.modal->then(pick(QString(), moneyfixture::AccountA));
            t->SBtn_sLegSour->click();
            run.modal->then(pick(QString(), moneyfixture::AccountB));
            t->SBtn_sLegNow->click();
            t->Edt_fMoney->setText(QStringLiteral("300"));
            e = std::move(t);
        }
        // The number field has the same object name in the four editors. It is emptied last, after
        // the steps that fill in the window, so that the save really meets a blank.
        moneyfixture::control<QLineEdit>(e.get(), "Edt_sNo")->clear();
        QVERIFY2(e->saveClicked(), qPrintable(dialogs().texts().join(QLatin1Char('|'))));
        const int id = e->RecordId;
        // With a new id of 12 the receipt's number ends in 000013, while the other three are
        // numbered plainly 12.
        const QString expected = kind == QStringLiteral("receipt")
                                     ? QStringLiteral("SK-%1-%2").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")))
                                           .arg(id + 1, 6, 10, QLatin1Char('0'))
                                     : QString::number(id);
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sNo FROM ") + table + QStringLiteral(" WHERE iID=:i"),
                               {{QStringLiteral("i"), id}}),
                 expected);
    }

    // Bills of one customer in two currencies, the batch begun from the
    // first: each receipt is in its own bill's currency.
    void batchReceiptCurrencies()
    {
        // The two bills get different currencies, and the batch starts from the one in 人民币. A
        // batch that copied the window's currency would mark both receipts alike.
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET sMoneyType=:c WHERE iID=:i"),
                      {{QStringLiteral("c"), QStringLiteral("人民币")}, {QStringLiteral("i"), moneyfixture::Bill2}});
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET sMoneyType=:c WHERE iID=:i"),
                      {{QStringLiteral("c"), QStringLiteral("美元")}, {QStringLiteral("i"), moneyfixture::Bill1}});
        auto e = receipt(0, SalesBill, moneyfixture::Bill2);
        QCOMPARE(e->Cbb_sMoneyType->currentText(), QStringLiteral("人民币"));
        e->AccountId = moneyfixture::AccountB;
        e->Edt_sBnKName->setText(QStringLiteral("乙账户"));
        e->PCtl_Left->setCurrentIndex(1);
        QCOMPARE(e->LV_Left->topLevelItemCount(), 2);
        // Enough for both bills: 800.00 settles Bill2 and the other 200.00 goes to Bill1, so there
        // is a receipt in each currency to look at.
        e->Edt_fmoney->setText(QStringLiteral("1000"));
        QVERIFY(e->saveBatch());
        // Limited to the two bills by their ids, which leaves out receipts on other bills.
        SqlQuery q(QStringLiteral("SELECT iFK6025, sMoneyType FROM tlsalgmoney WHERE iFK6025 IN (901, 902) ORDER BY iID"));
        QVERIFY(q.open());
        // Keyed by bill, so the comparison does not depend on which receipt was written first.
        QMap<int, QString> currency;
        while (q.next())
            currency.insert(q.integer(QStringLiteral("iFK6025")), q.str(QStringLiteral("sMoneyType")));
        QCOMPARE(currency, (QMap<int, QString>{{moneyfixture::Bill1, QStringLiteral("美元")},
                                               {moneyfixture::Bill2, QStringLiteral("人民币")}}));
    }

    // A batch is all or nothing: a failure at any of its writes leaves
    // every receipt, bill and account as they were.
    void batchAllOrNothing()
    {
        // Works below the window, on BatchReceipt itself, so that no dialog gets between the
        // failing write and the result.
        const QList<BatchReceipt::OpenBill> bills = BatchReceipt::openBills(moneyfixture::Buyer, -1, QString()).value();
        QCOMPARE(bills.size(), 2);
        QCOMPARE(bills.first().id, moneyfixture::Bill2);   // 800 before 3000
        // What the receipts of the batch have in common: status, account and date. Bill and amount
        // are not set here, as they differ from receipt to receipt.
        RecordSave common;
        common.values.insert(QStringLiteral("shabitus"), receiptArrived());
        common.values.insert(QStringLiteral("iFK6028"), moneyfixture::AccountA);
        common.values.insert(QStringLiteral("dDate"), QDate(2026, 12, 13));
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        // The number of writes in a batch is not fixed in the test. The loop moves the failure one
        // write further each time until it lies behind the last one and the save succeeds.
        for (int nth = 1;; ++nth) {
            // A bound, so that a batch that keeps failing for some other reason ends the test
            // instead of looping for good.
            QVERIFY(nth < 20);
            failingwrites::failOnWrite(moneyfixture::tables(), nth);
            // Declared outside the inner scope because the result is examined after the log
            // expectation has ended.
            BatchReceipt::Result r;
            {
                LogWatch::Expect x(moneyfixture::failureWarnings(), LogWatch::MayAppear);
                // 1000.00 pays 800.00 on Bill2 and 200.00 on Bill1, so later rounds fail in the
                // second receipt, when the first has already been written and must be undone.
                r = BatchReceipt::save(bills, 100000, common);
            }
            failingwrites::stopFailing(moneyfixture::tables());
            if (r.result.ok()) {
                QCOMPARE(r.receiptIds.size(), 2);
                // Proves that the failures did strike: at least six different writes were made to
                // fail before the batch got through. Without it a failure that never fires would
                // pass in the first round.
                QVERIFY(nth > 6);
                break;
            }
            // A failed batch must not report ids of receipts that have been taken back.
            QVERIFY(r.receiptIds.isEmpty());
            QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
        }
        // Booked once despite the failed rounds: 1000.00 + 1000.00 = 2000.00.
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(200000));
        moneyfixture::verifyConservation();
    }

    // The proposed invoice number: the next after the latest invoice's,
    // carrying into the digits before instead of wrapping, and never one
    // already issued under the code.
    void invoiceNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << "04510017" << "04510018";
        // The carry runs out of the last four digits into those before: 0451|9999 becomes
        // 0452|0000, and the leading zero stays.
        QTest::newRow("all nines in the last four") << "04519999" << "04520000";
        // With no digit in front to take the carry, the number grows by one digit.
        QTest::newRow("all nines") << "9999" << "10000";
        // Just the digits at the end count up, at their old width; the letters stay as they are.
        QTest::newRow("letters before") << "AB0099" << "AB0100";
        // With no digits at the end there is nothing to count, and an empty text means no
        // proposal.
        QTest::newRow("ends in letters") << "0451AB" << "";
    }
    void invoiceNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, next);
        QCOMPARE(InvoiceNumber::next(number), next);
    }
    void invoiceNumberProposal()
    {
        // The latest invoice is the one dated last, whatever its id; the
        // number after it is taken already and is skipped.
        dbcheck::exec(QStringLiteral("INSERT INTO tlExinvoice (iID, sInvoCode, sInvoNo, dDate, shabitus) VALUES "
                                     "(950, '3100', '00009998', '2026-12-12 00:00:00', '已开票'), "
                                     "(951, '3100', '00009999', '2026-11-01 00:00:00', '已开票'), "
                                     "(940, '3100', '00010000', '2026-12-13 00:00:00', '已开票'), "
                                     "(941, '3100', '00010001', '2026-10-01 00:00:00', '已开票')"));
        // Invoice 940 has the latest date, so counting starts from its 00010000. The next,
        // 00010001, is held by 941 in spite of its older date, which leaves 00010002. Going by the
        // highest id would have started from 951.
        const std::optional<InvoiceNumber::Proposal> p = InvoiceNumber::suggest();
        QVERIFY(p.has_value());
        QCOMPARE(p->code, QStringLiteral("3100"));
        QCOMPARE(p->number, QStringLiteral("00010002"));
        // The same proposal has to reach a new invoice's window, code and number both.
        auto e = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 0, SalesBill, moneyfixture::Bill1);
        QCOMPARE(e->Edt_sInvoNo->text(), QStringLiteral("00010002"));
        QCOMPARE(e->Edt_sInvoCode->text(), QStringLiteral("3100"));
    }

    // An invoice books the bill's invoiced sum; edited, only the difference;
    // a recorded ("未开票") one keeps its stored amount when loaded: swapped
    // for the bill's open amount on opening, a stored amount would be
    // overwritten unseen by the next save.
    void invoiceBooking()
    {
        // 800.00 received and 300.00 already invoiced, so 500.00 is still open for an invoice,
        // although the bill as a whole is far larger.
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET fgetmoney=800, fungetmoney=2200, fwritinvo=300 WHERE iID=:b"),
                      {{QStringLiteral("b"), moneyfixture::Bill1}});
        auto e = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 0, SalesBill, moneyfixture::Bill1);
        QCOMPARE(e->Edt_fmoneycou->text(), QStringLiteral("500.00"));
        e->Edt_sWriCom->setText(QStringLiteral("上海瑞丰科技有限公司"));
        QVERIFY(e->saveClicked());
        // 300.00 + 500.00 = 800.00 invoiced.
        QCOMPARE(cents(QStringLiteral("SELECT fwritinvo FROM tlsalebill WHERE iID=:i"), moneyfixture::Bill1), MoneyAmount::Cents(80000));
        const int id = e->RecordId;
        auto edit = EditorTest::open<InvoiceEditor>(Invoice, SalesCategories, id);
        edit->Edt_fmoneycou->setText(QStringLiteral("450"));
        QVERIFY(edit->saveClicked());
        // The edit changes the sum by 450 - 500 = -50.00, from 800.00 to 750.00. Adding the whole
        // new amount would give 1250.00.
        QCOMPARE(cents(QStringLiteral("SELECT fwritinvo FROM tlsalebill WHERE iID=:i"), moneyfixture::Bill1), MoneyAmount::Cents(75000));
        // A capital text follows the amount.
        QVERIFY(!dbcheck::text(QStringLiteral("SELECT sbigmoney FROM tlExinvoice WHERE iID=:i"), {{QStringLiteral("i"), id}}).isEmpty());

        // Inserted directly with an amount that differs from what the bill has open, so that a
        // swapped amount could not go unnoticed.
        dbcheck::exec(QStringLiteral("INSERT INTO tlExinvoice (iID, fmoneycou, shabitus, iFK6025, sSortNo, sSortName) "
                                     "VALUES (960, 123.45, '未开票', :b, '0001', '测试')"),
                      {{QStringLiteral("b"), moneyfixture::Bill1}});
        auto pending = EditorTest::open<InvoiceEditor>(Invoice, SalesCategories, 960);
        QCOMPARE(pending->Edt_fmoneycou->text(), QStringLiteral("123.45"));
        // Nothing counts as booked for an invoice not yet issued, so a later save has to measure
        // its difference from 0 and not from the 123.45 shown.
        QCOMPARE(pending->OldAmount, MoneyAmount::Cents(0));
    }

    // An issued invoice asks about the message whenever recipients are
    // filled in, whether "发消息" is ticked or not; the answer decides
    // whether the note is filed.
    void invoiceMessage_data()
    {
        // The state of the box. The rows pair both states with both answers, which shows that the
        // box has no say in the outcome.
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("sent");
        QTest::newRow("ticked, yes") << true << "admin" << true << true << true;
        QTest::newRow("ticked, no") << true << "admin" << false << true << false;
        QTest::newRow("unticked, yes") << false << "admin" << true << true << true;
        QTest::newRow("unticked, no") << false << "admin" << false << true << false;
        // Yes is queued here as well, but without recipients there is no question to take it and
        // no note is filed.
        QTest::newRow("no recipients") << true << "" << true << false << false;
    }
    void invoiceMessage()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, recipients);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(bool, sent);
        // 800.00 received becomes the invoice's proposed amount, and that figure appears in the
        // note searched for below.
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET fgetmoney=800 WHERE iID=:b"), {{QStringLiteral("b"), moneyfixture::Bill1}});
        auto e = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 0, SalesBill, moneyfixture::Bill1);
        e->Edt_sCustCom->setText(QStringLiteral("预存客户"));
        e->Edt_sWriCom->setText(QStringLiteral("上海瑞丰科技有限公司"));
        moneyfixture::control<QCheckBox>(e.get(), "CHB_AutoMsgRmd")->setChecked(ticked);
        moneyfixture::control<QLineEdit>(e.get(), "Edt_RemdSenPro")->setText(recipients);
        // The pattern is open at the front and closed at the end, so a note has to end with
        // status, customer and amount in just this form.
        const QString notes = QStringLiteral("SELECT COUNT(*) FROM tMemos WHERE sMemo LIKE '%[已开票]预存客户 800.00元'");
        // Counted before the save and compared after it, so notes already there do not matter.
        const int before = dbcheck::number(notes);
        dialogs().clear();
        dialogs().answerNext(yes ? DialogCall::Yes : DialogCall::No);
        QVERIFY(e->saveClicked());
        // The complete list of dialogs: a successful save shows the question and nothing else, or
        // nothing whatsoever.
        QCOMPARE(dialogs().texts(), asked ? QStringList{QStringLiteral("需要向[admin]发送[已开票]提示消息?确定")} : QStringList());
        QCOMPARE(dbcheck::number(notes) > before, sent);
    }

    // An invoice whose bill cannot be updated is not saved and says so.
    void invoiceBillFailureIsReported()
    {
        dbcheck::exec(QStringLiteral("UPDATE tlsalebill SET fgetmoney=800 WHERE iID=:b"), {{QStringLiteral("b"), moneyfixture::Bill1}});
        auto e = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 0, SalesBill, moneyfixture::Bill1);
        e->Edt_sWriCom->setText(QStringLiteral("本公司"));
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        // Makes the database refuse updates of the bill. Writing the invoice itself is still
        // possible, so the test reaches the point where half of the booking would be done.
        dbcheck::exec(dbcheck::refusing(QStringLiteral("UPDATE ON tlsalebill")));
        {
            LogWatch::Expect x(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        // Removes the refusal again under the trigger's name, before the tables are compared.
        dbcheck::exec(QStringLiteral("DROP TRIGGER qv_fail"));
        QCOMPARE(dialogs().calls().last().kind, DialogCall::Error);
        // The invoice's own row has to be gone as well: an invoice without its sum on the bill
        // would leave the two apart.
        QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
        // The caller reads SavedResult to learn whether something was saved, so it has to stay 0
        // after a failure.
        QCOMPARE(e->SavedResult, 0);
    }

    // The account editor: a new account takes its opening balance; a save
    // of a saved account never writes the balance shown; one prepayment
    // account per unit.
    void accountBalanceAndPrepayment()
    {
        auto e = EditorTest::open<AccountEditor>(Account, AccountCategories, 0);
        e->Cbb_sType->setCurrentText(QStringLiteral("基本户"));
        moneyfixture::control<QLineEdit>(e.get(), "Edt_sNo")->setText(QStringLiteral("6222-0001"));
        e->Edt_sName->setText(QStringLiteral("新开户"));
        // An opening balance may be negative; -12.50 is stored as -1250 cents.
        e->Edt_fremain->setText(QStringLiteral("-12.50"));
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        QCOMPARE(balance(id), MoneyAmount::Cents(-1250));

        // Money moves while the account is open; its save keeps that.
        auto open = EditorTest::open<AccountEditor>(Account, AccountCategories, id);
        // A saved account's balance moves through bookings, so the window shows it without letting
        // the user type over it.
        QVERIFY(open->Edt_fremain->isReadOnly());
        // 100.00 comes in while the window still shows the old -12.50.
        QVERIFY(MoneyBooking::save(MoneyBooking::Slip, MoneyBooking::storeOf(MoneyBooking::Slip),
                                   moneyfixture::Doc::slip(id, 10000, 0).save(0))
                    .ok());
        // setText() works on a read-only field too, so this forces a wrong figure past the lock to
        // see whether the save would write it.
        open->Edt_fremain->setText(QStringLiteral("99999"));
        QVERIFY(open->saveClicked());
        // -12.50 + 100.00 = 87.50. Neither the figure forced into the window nor the one it was
        // opened with may come back.
        QCOMPARE(balance(id), MoneyAmount::Cents(8750));

        // A second prepayment account for the buyer is refused.
        auto second = EditorTest::open<AccountEditor>(Account, AccountCategories, 0);
        // newOfKind() opens the partner picker for a prepayment account, so the buyer has to be
        // queued first. Name and CustomerId of the new account are taken from that choice.
        run.modal->then(pick(QStringLiteral("预存客户,KU-901"), moneyfixture::Buyer));
        second->newOfKind(prepaymentType());
        QCOMPARE(second->Edt_sName->text(), QStringLiteral("预存客户"));
        QCOMPARE(second->CustomerId, moneyfixture::Buyer);
        dialogs().clear();
        QVERIFY(!second->saveClicked());
        // Two dialogs come up: first the reason, then the general failure text.
        QVERIFY(dialogs().texts().first().contains(QStringLiteral("同一单位仅能建立一个预存货款账户")));
        QCOMPARE(dialogs().lastText(), QStringLiteral("保存失败"));
        // Nor may a saved prepayment account be pointed at that buyer.
        dbcheck::exec(QStringLiteral("INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, iFk6061) "
                                     "VALUES (970, '0001', '总部', 'KU-77', '别的客户', :t, '使用中', 77)"),
                      {{QStringLiteral("t"), prepaymentType()}});
        // Unit 77's account is valid as it stands. Setting CustomerId behind the window's back
        // makes it the buyer's second one, so the rule has to hold for edits as well as for new
        // accounts.
        auto other = EditorTest::open<AccountEditor>(Account, AccountCategories, 970);
        other->CustomerId = moneyfixture::Buyer;
        QVERIFY(!other->saveClicked());
        QCOMPARE(dialogs().lastText(), QStringLiteral("保存失败"));
    }

    // The account a receipt booked on, opened in its editor: its type is
    // fixed, a retype forced past the window is refused by the save, and
    // deleting or correcting the receipt afterwards takes back exactly what
    // it booked. A prepayment account with no unit is refused.
    void bookedAccountIsNotRetyped()
    {
        using moneyfixture::Doc;
        // Booked on account A while it is a bank account, where a receipt adds to the balance. On
        // a prepayment account a receipt deducts, so a later change of type would turn the
        // reversal of this receipt the wrong way round.
        const StoreResult r = MoneyBooking::save(MoneyBooking::Receipt, MoneyBooking::storeOf(MoneyBooking::Receipt),
                                                 Doc::receipt(moneyfixture::Bill1, moneyfixture::AccountA, 10000).save(0));
        QVERIFY(r.ok());
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(110000));
        auto e = EditorTest::open<AccountEditor>(Account, AccountCategories, moneyfixture::AccountA);
        // Both ways to the type are shut, the list and the button beside it.
        QVERIFY(!e->Cbb_sType->isEnabled());
        QVERIFY(!e->Sbtn_sType->isEnabled());
        // An unbooked bank account may still become another kind.
        auto unbooked = EditorTest::open<AccountEditor>(Account, AccountCategories, moneyfixture::AccountB);
        QVERIFY(unbooked->Cbb_sType->isEnabled());

        // Code can still set a disabled list, which gets the new type past the window and leaves
        // the refusal to the save.
        e->Cbb_sType->setCurrentText(prepaymentType());
        // A unit is given as well, so that the save cannot be refused merely for a prepayment
        // account without one.
        e->CustomerId = 4242;
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        dialogs().clear();
        {
            LogWatch::Expect x(QStringLiteral("refused"), LogWatch::MayAppear);
            QVERIFY(!e->saveClicked());
        }
        // The message names the type the account has to keep, not the one asked for.
        QVERIFY(dialogs().lastText().contains(QStringLiteral("不能改变账户类型[基本户]")));
        QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);

        // Corrects the receipt from 100.00 to 150.00, which adds the difference: 1100.00 + 50.00 =
        // 1150.00.
        QVERIFY(MoneyBooking::save(MoneyBooking::Receipt, MoneyBooking::storeOf(MoneyBooking::Receipt),
                                   Doc::receipt(moneyfixture::Bill1, moneyfixture::AccountA, 15000).save(r.id))
                    .ok());
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(115000));
        // Deleting takes back the corrected 150.00, not the 100.00 first booked, and so ends at
        // the opening 1000.00.
        QVERIFY(ListRecordOps::deleteRecords(QStringLiteral("tlsalgmoney"), QStringLiteral("iID"), SalesReceipt, {r.id}));
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(100000));
        moneyfixture::verifyConservation();

        // The partner picker cancelled on a typed name: no unit, no save.
        run.modal->then(pick(QString(), 0));
        // The picker queued above answers with id 0, which stands for a cancelled choice when
        // applyAccountType() asks for the unit.
        unbooked->Cbb_sType->setCurrentText(prepaymentType());
        unbooked->applyAccountType();
        // Set once more, so that the save certainly meets the prepayment type, whatever applying
        // it did to the list.
        unbooked->Cbb_sType->setCurrentText(prepaymentType());
        QCOMPARE(unbooked->CustomerId, -1);
        QVERIFY(!unbooked->saveClicked());
        QCOMPARE(dialogs().lastText(), AccountRules::noPartnerMessage());
        // Read from the table: the refused save has left the account's former type in place.
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sType FROM tlledgermanage WHERE iID=902")), QStringLiteral("一般户"));
    }

    // A transfer into the prepayment account that a later slip spent: its
    // deletion from the list is refused by the credit line, which the user
    // is told, and nothing changes.
    void refusedDeleteTellsWhy()
    {
        using moneyfixture::Doc;
        dbcheck::exec(QStringLiteral("DELETE FROM tlledgerzz"));   // the list shows this transfer alone
        // The transfer lifts the prepayment account from 1000.00 to 1200.00.
        const StoreResult topUp = MoneyBooking::save(MoneyBooking::Transfer, MoneyBooking::storeOf(MoneyBooking::Transfer),
                                                     Doc::transfer(moneyfixture::AccountA, moneyfixture::Prepaid, 20000).save(0));
        QVERIFY(topUp.ok());
        // 1600.00 is paid out, which leaves 1200.00 - 1600.00 = -400.00. That is within the credit
        // of 500.00, but taking the transfer back would mean -600.00, 100.00 too far: the figure
        // in the message below.
        QVERIFY(MoneyBooking::save(MoneyBooking::Slip, MoneyBooking::storeOf(MoneyBooking::Slip),
                                   Doc::slip(moneyfixture::Prepaid, 0, 160000).save(0))
                    .ok());
        QCOMPARE(balance(moneyfixture::Prepaid), MoneyAmount::Cents(-40000));
        session().CurrentUserGroupNo = 1;
        // The user group gets its rights to the transfer list before the window opens, so that the
        // deletion is not stopped by missing rights.
        ListWindowFixture::grant(Transfer, QStringLiteral("111111111111111"));
        std::unique_ptr<ModuleListWindow> w(ListWindowFixture::openModule(Transfer, Transfer, 2));
        const QList<int> ids = ListWindowFixture::selectFirstRows(w.get(), 1);
        // Makes sure that the selected row is the transfer booked above, as deleting another one
        // would prove nothing.
        QCOMPARE(ids, QList<int>{topUp.id});
        const QStringList before = dbcheck::snapshot(moneyfixture::tables());
        dialogs().clear();
        {
            // The notice a single deletion shows first is the shell's, not here.
            LogWatch::Expect notice(QStringLiteral("nothing is registered for TFmshowdelete"), LogWatch::MayAppear);
            w->DeleteSelected(false);
        }
        // A refusal by the money rules must reach the user as such and not as a general database
        // error.
        QVERIFY(!dialogs().texts().contains(QStringLiteral("访问数据库出现错误！")));
        QVERIFY2(dialogs().lastText().startsWith(QStringLiteral("不能保存：透支超额[100.00]"))
                     || dialogs().texts().filter(QStringLiteral("不能保存：透支超额[100.00]")).size() == 1,
                 qPrintable(dialogs().texts().join(QLatin1Char('|'))));
        // Covers the transfer's row and both of its accounts: none of them may change.
        QCOMPARE(dbcheck::snapshot(moneyfixture::tables()), before);
        moneyfixture::verifyConservation();
    }

    // The account and the slip print from their "打印" menu with or without
    // the account's balance (and an account's credit line), without page
    // footer; the window goes on showing what the print left blank.
    void balancePrint_data()
    {
        QTest::addColumn<bool>("slip");
        QTest::addColumn<bool>("withBalance");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The expected texts contain no spaces, and their colons are plain ones, because the text
        // read from the PDF is brought into that form before the comparison.
        const QStringList account{QStringLiteral("预存客户"), QStringLiteral("账户余额")};
        const QStringList figures{QStringLiteral("1000.00"), QStringLiteral("500.00")};
        // What must stay off the paper: a hint from the window, and the page footer's text that
        // the test sets itself.
        const QStringList screenOnly{QStringLiteral("建议从收支明细充值"), QStringLiteral("测试公司")};
        QTest::newRow("account, 直接打印") << false << true << account + figures << screenOnly;
        // Balance and credit figures change sides from present to absent. The caption 账户余额 stays
        // on the account's print, while the slip's print leaves the caption out too.
        QTest::newRow("account, 打印并不打印账户余额") << false << false << account << screenOnly + figures;
        const QStringList slip{QStringLiteral("甲账户"), QStringLiteral("收到金额:35"), QStringLiteral("叁拾伍")};
        // Account A's 1000.00 plus the slip's 35.00 makes the 1035.00 expected.
        QTest::newRow("slip, 直接打印") << true << true << slip + QStringList{QStringLiteral("账户余额"), QStringLiteral("1035.00")}
                                      << QStringList{QStringLiteral("测试公司"), QStringLiteral("相关入库单号")};
        QTest::newRow("slip, 打印并不打印账户余额") << true << false << slip
                                               << QStringList{QStringLiteral("账户余额"), QStringLiteral("1035.00"), QStringLiteral("测试公司")};
    }
    void balancePrint()
    {
        QFETCH(bool, slip);
        QFETCH(bool, withBalance);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Gives the footer a text to print; were it empty, its absence from the page would show
        // nothing.
        session().ReportFooterText = QStringLiteral("测试公司");
        std::unique_ptr<RecordEditor> e;
        // Points at the balance field of whichever editor is opened. The editor owns the field,
        // and moving the unique_ptr into e does not move the editor, so the pointer stays good.
        QLineEdit *balanceEdit = nullptr;
        QString shown;
        if (slip) {
            auto s = EditorTest::openFrom<AccountSlipEditor>(AccountSlip, AccountCategories, 0, Account, moneyfixture::AccountA);
            s->Edt_finmoney->setText(QStringLiteral("35"));
            // Saved first, because the balance shown has to include the slip's own 35.00.
            QVERIFY(s->saveClicked());
            balanceEdit = s->Edt_fremain;
            shown = QStringLiteral("1035.00");
            e = std::move(s);
        } else {
            auto a = EditorTest::open<AccountEditor>(Account, AccountCategories, moneyfixture::Prepaid);
            QVERIFY(a->LBl_fremain->isVisible());
            balanceEdit = a->Edt_fremain;
            shown = QStringLiteral("1000.00");
            e = std::move(a);
        }
        e->resize(680, 440);
        QCOMPARE(balanceEdit->text(), shown);
        // The two editors each bring their own printBalance(), so the base pointer is cast back to
        // the type that was opened. The slip flag decides both, and the two choices have to agree.
        const auto print = [&](const QString &pdf) {
            return slip ? static_cast<AccountSlipEditor *>(e.get())->printBalance(withBalance, pdf)
                        : static_cast<AccountEditor *>(e.get())->printBalance(withBalance, pdf);
        };
        const QString pdf = run.env->root() + QStringLiteral("/balance.pdf");
        QVERIFY(print(pdf));
        // With this variable set to a directory the PDF is kept there for looking at; a normal run
        // skips the copy.
        if (!qEnvironmentVariableIsEmpty("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/balance_%1_%2.pdf").arg(slip).arg(withBalance));
        // Form KC folds full-width characters into their plain forms, such as the full-width
        // colon, and removing the spaces makes the search independent of how the text was laid
        // out.
        const QString text = PdfText::read(pdf, {QStringLiteral("-layout")}).normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
        for (const QString &p : present)
            QVERIFY2(text.contains(p), qPrintable(p + QStringLiteral(" missing in:\n") + text));
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" found in:\n") + text));
        // A print without the balance leaves the field out for the moment; afterwards it must be
        // visible again with its old text.
        QVERIFY(balanceEdit->isVisible());
        QCOMPARE(balanceEdit->text(), shown);

        // The menu's command shows the same print in the preview.
        auto *menu = moneyfixture::control<QMenu>(e.get(), "PMN_Print");
        QCOMPARE(menu->actions().size(), 2);
        // The menu's two commands correspond to the two values of withBalance, so each row
        // triggers the one that belongs to it.
        QAction *command = moneyfixture::control<QAction>(e.get(), withBalance ? "PMN_P_Print" : "PMN_P_NoReMoney");
        QCOMPARE(command->text(), withBalance ? QStringLiteral("直接打印") : QStringLiteral("打印并不打印账户余额"));
        command->trigger();
        // The command opens the preview as a modal window, which the run records by class name and
        // closes without a user.
        QCOMPARE(run.modal->seen.last(), QStringLiteral("ReportPreview"));
        QVERIFY(balanceEdit->isVisible());
    }

    // A slip prints what it holds under its kind's heading, not a picture
    // of its window: no buttons, arrows or caret, and the remark whole
    // however long it is.
    void slipPrintsItsData_data()
    {
        // Chooses the side of the slip, and with it the field that takes the amount.
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("amount");
        QTest::newRow("收款单") << true << "收款单" << "收到金额:35";
        QTest::newRow("付款单") << false << "付款单" << "支出金额:35";
    }
    void slipPrintsItsData()
    {
        QFETCH(bool, income);
        QFETCH(QString, heading);
        QFETCH(QString, amount);
        auto e = EditorTest::openFrom<AccountSlipEditor>(AccountSlip, AccountCategories, 0, Account, moneyfixture::AccountA);
        // A new slip starts on the receipt side; clicking the other button turns it into a payment
        // before the amount goes into its field.
        if (!income)
            e->Rbtn_Out->click();
        (income ? e->Edt_finmoney : e->Edt_fexmoney)->setText(QStringLiteral("35"));
        // Twelve numbered lines, each of which is looked for later, so a remark cut off at the
        // height of its field would be noticed.
        QStringList remark;
        for (int i = 1; i <= 12; ++i)
            remark << QStringLiteral("第%1行备注文字").arg(i);
        e->Cbb_sMemo->setPlainText(remark.join(QLatin1Char('\n')));
        e->show();
        e->Cbb_sName->setEditText(QStringLiteral("办公用品采购"));
        // Puts the caret into the summary field, where a picture of the window would catch it.
        e->Cbb_sName->setFocus();
        const QString pdf = run.env->root() + QStringLiteral("/slip.pdf");
        // Printed without a save, so the print has to take its data from what the window holds.
        QVERIFY(e->printBalance(true, pdf));
        const QString text = PdfText::read(pdf).normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
        // The heading has to start a line of the page. Merely occurring inside some other text is
        // not enough.
        QVERIFY2(text.startsWith(heading) || text.contains(QLatin1Char('\n') + heading), qPrintable(text));
        for (const QString &p : QStringList{amount, QStringLiteral("摘要:办公用品采购"), QStringLiteral("甲账户")} + remark)
            QVERIFY2(text.contains(p), qPrintable(p + QStringLiteral(" missing in:\n") + text));
        for (const QString &a : {QStringLiteral("..."), QStringLiteral("办公用品采购|"), QStringLiteral("收支单据")})
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" found in:\n") + text));
    }

    // Slips: a booked receipt slip corrected books the difference; the
    // capitals follow the amount but an amount of 0 leaves them, and a
    // reopened slip shows its amount's; a payment for a stock-in bill
    // proposes what is left to pay.
    void slips()
    {
        auto e = EditorTest::openFrom<AccountSlipEditor>(AccountSlip, AccountCategories, 0, Account, moneyfixture::AccountA);
        QCOMPARE(e->Edt_sBnkName->text(), QStringLiteral("甲账户"));
        // A new slip opened from an account starts as money received, already arrived, which is
        // why its save books at once.
        QCOMPARE(e->Cbb_shabitus->currentText(), receiptArrived());
        e->Edt_finmoney->setText(QStringLiteral("100"));
        QVERIFY(!e->Edt_sBigMoney->text().isEmpty());
        const QString hundred = e->Edt_sBigMoney->text();
        // An amount of 0 keeps the former capitals, so the text still belongs to 100 here.
        e->Edt_finmoney->setText(QStringLiteral("0"));
        QCOMPARE(e->Edt_sBigMoney->text(), hundred);
        // The amount goes back to 100 before the save, so that amount and capitals match again.
        e->Edt_finmoney->setText(QStringLiteral("100"));
        QVERIFY(e->saveClicked());
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(110000));
        // The slip's own row also stores the account's balance after its booking: 1000.00 +
        // 100.00.
        QCOMPARE(cents(QStringLiteral("SELECT fremain FROM tlledmielit WHERE iID=:i"), e->RecordId), MoneyAmount::Cents(110000));
        // Save is locked once the slip is booked; a correction goes through reopening it, as
        // below.
        QVERIFY(!moneyfixture::control<QToolButton>(e.get(), "SBtn_Save")->isEnabled());
        auto corrected = EditorTest::open<AccountSlipEditor>(AccountSlip, AccountCategories, e->RecordId);
        // The account is fixed for a saved slip, since a correction books its difference on that
        // same account.
        QVERIFY(!corrected->SBtn_sBnkName->isEnabled());
        QCOMPARE(corrected->Edt_sBigMoney->text(), hundred);
        corrected->Edt_finmoney->setText(QStringLiteral("80"));
        QVERIFY(corrected->saveClicked());
        // 80 - 100 = -20.00, so 1100.00 becomes 1080.00.
        QCOMPARE(balance(moneyfixture::AccountA), MoneyAmount::Cents(108000));

        dbcheck::exec(QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, sInProCom, fMoney, sAlPay) VALUES "
                                     "(980, 'RK-980', '供货商甲', 1000, '同意付款')"));
        // An earlier slip, linked through iFK6071, has already paid 600.00 of the 1000.00. It is
        // inserted directly and moves no account, as it matters just for the sum paid.
        dbcheck::exec(QStringLiteral("INSERT INTO tlledmielit (iID, fexmoney, shabitus, iFK6071) VALUES (981, 600, '已支出', 980)"));
        auto pay = EditorTest::openFrom<AccountSlipEditor>(AccountSlip, AccountCategories, 0, StockIn, 980);
        // Opened from a stock-in bill the slip starts as a payment, unlike one opened from an
        // account.
        QVERIFY(pay->Rbtn_Out->isChecked());
        // 1000.00 - 600.00 = 400.00 still to pay.
        QCOMPARE(pay->Edt_fexmoney->text(), QStringLiteral("400.00"));
        QCOMPARE(pay->Lbl_InProNo->text(), QStringLiteral("[产品总额]1000.00 [已支付]600.00 [未支付]400.00"));
        QCOMPARE(pay->Edt_sCompay->text(), QStringLiteral("供货商甲"));
    }

    // A reopened slip shows its amount's capitals, whatever its row holds.
    void reopenedSlipCapitals_data()
    {
        QTest::addColumn<MoneyAmount::Cents>("income");
        QTest::addColumn<MoneyAmount::Cents>("expense");
        // The capitals put into the row before the window opens; they contradict the amount or are
        // missing.
        QTest::addColumn<QString>("stored");
        QTest::newRow("receipt slip") << MoneyAmount::Cents(150000) << MoneyAmount::Cents(0) << QStringLiteral("零元零角零分");
        QTest::newRow("payment slip") << MoneyAmount::Cents(0) << MoneyAmount::Cents(30000) << QStringLiteral("零元零角零分");
        QTest::newRow("no capitals kept") << MoneyAmount::Cents(0) << MoneyAmount::Cents(30000) << QString();
    }
    void reopenedSlipCapitals()
    {
        QFETCH(MoneyAmount::Cents, income);
        QFETCH(MoneyAmount::Cents, expense);
        QFETCH(QString, stored);
        RecordSave save = moneyfixture::Doc::slip(moneyfixture::AccountA, income, expense).save(0);
        // Replaces the capitals after the slip's values are made up and before they are stored, so
        // the row is booked properly and just this text is off.
        save.values.insert(QStringLiteral("sBigMoney"), stored);
        const StoreResult r = MoneyBooking::save(MoneyBooking::Slip, MoneyBooking::storeOf(MoneyBooking::Slip), save);
        QVERIFY(r.ok());
        auto e = EditorTest::open<AccountSlipEditor>(AccountSlip, AccountCategories, r.id);
        // One of the two amounts is 0 in every row, so their sum is the slip's amount whichever
        // side it is on.
        QCOMPARE(e->Edt_sBigMoney->text(), MoneyFields::capitals(income + expense));
        // Also excludes that capitals() itself returned zero's text, in which case the comparison
        // above would pass for the wrong reason.
        QVERIFY(e->Edt_sBigMoney->text() != QStringLiteral("零元零角零分"));
    }

    // Transfers: refusals, then a transfer and a cash withdrawal.
    void transfers_data()
    {
        // An account id; 0 means that the user has not chosen one, for the source as for the
        // target.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("no source") << 0 << moneyfixture::AccountB << "10" << "请您选择要转出的账户";
        QTest::newRow("no target") << moneyfixture::AccountA << 0 << "10" << "请您选择要转入的账户";
        QTest::newRow("to itself") << moneyfixture::AccountA << moneyfixture::AccountA << "10" << "同一账户不能向自身账户转入款项";
        QTest::newRow("zero") << moneyfixture::AccountA << moneyfixture::AccountB << "0" << "转账金额必须大于零";
        QTest::newRow("negative") << moneyfixture::AccountA << moneyfixture::AccountB << "-5" << "转账金额必须大于零";
        QTest::newRow("a cent beyond the limit") << moneyfixture::AccountA << moneyfixture::AccountB << "10000000000000"
                                                 << MoneyAmount::tooLargeText();
        // One cent below 2^46. Doubles of this size lie less than a cent apart, so the amount
        // itself could be stored exactly to the cent, and the refusal has to come from the money
        // limit.
        QTest::newRow("storable yet beyond the limit")
            << moneyfixture::AccountA << moneyfixture::AccountB << "70368744177663.99" << MoneyAmount::tooLargeText();
        // The message also tells the test that this row is to succeed.
        QTest::newRow("a transfer") << moneyfixture::AccountA << moneyfixture::AccountB << "300" << "信息已经保存！";
        QTest::newRow("cash withdrawal") << moneyfixture::AccountA << moneyfixture::Cash << "300" << "信息已经保存！";
    }
    void transfers()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        auto e = EditorTest::open<AccountTransferEditor>(Transfer, AccountCategories, 0);
        // Without an account the picker is neither queued nor opened, so no reply is left over for
        // the next window.
        if (source) {
            run.modal->then(pick(QString(), source));
            e->SBtn_sLegSour->click();
        }
        if (target) {
            run.modal->then(pick(QString(), target));
            e->SBtn_sLegNow->click();
            // The captions name what the kind of transfer moves.
            QStringList captions;
            // Read right after the target is chosen, because choosing it settles the kind of
            // transfer.
            for (const char *name : {"Lbl_Tit", "Lbl_fMoney", "Lbl_sLegSour", "Lbl_sLegNoSour", "Lbl_sLegNow", "Lbl_sLegNoNow"})
                captions << moneyfixture::control<QLabel>(e.get(), name)->text();
            // A cash account as target turns the transfer into a withdrawal, and title, amount and
            // account captions change with it.
            const QStringList expected = target == moneyfixture::Cash
                                             ? QStringList{"提取现金", "提现金额", "银行账户:", "银行账号:", "现金账户:", "现金账号:"}
                                             : QStringList{"转账单据", "转账金额", "转出账户:", "转出账号:", "转入账户:", "转入账号:"};
            QCOMPARE(captions, expected);
        }
        e->Edt_fMoney->setText(amount);
        // Taken before the save, so the checks work with differences; without a target there is no
        // balance to read.
        const MoneyAmount::Cents a = balance(moneyfixture::AccountA), t = target ? balance(target) : 0;
        const bool ok = e->saveClicked();
        QCOMPARE(dialogs().lastText(), message);
        // The save's return value has to agree with what the user is told.
        QCOMPARE(ok, message == QStringLiteral("信息已经保存！"));
        // A refused row ends here, once the source's balance is seen to be unchanged. The checks
        // below are for a booked transfer.
        if (!ok) {
            QCOMPARE(balance(moneyfixture::AccountA), a);
            return;
        }
        // Fixed at 300.00, the amount typed in both rows that succeed. What leaves the source must
        // arrive at the target in full.
        QCOMPARE(balance(moneyfixture::AccountA), a - 30000);
        QCOMPARE(balance(target), t + 30000);
        QVERIFY(!moneyfixture::control<QToolButton>(e.get(), "SBtn_Save")->isEnabled());
        // The kind is stored with the row and has to match the captions the window showed.
        const QString kind = dbcheck::text(QStringLiteral("SELECT sReserve1 FROM tlledgerzz WHERE iID=:i"), {{QStringLiteral("i"), e->RecordId}});
        QCOMPARE(kind, target == moneyfixture::Cash ? QStringLiteral("提现") : QStringLiteral("转账"));
        auto reopened = EditorTest::open<AccountTransferEditor>(Transfer, AccountCategories, e->RecordId);
        // A booked transfer stays locked when reopened, whereas a slip can be corrected.
        QVERIFY(!moneyfixture::control<QToolButton>(reopened.get(), "SBtn_Save")->isEnabled());
        moneyfixture::verifyConservation();
    }

    // Opened from a prepayment account's list the transfer tops it up.
    void transferTopsUpAPrepayment()
    {
        auto e = EditorTest::openFrom<AccountTransferEditor>(Transfer, AccountCategories, 0, Account, moneyfixture::Prepaid);
        QCOMPARE(e->Edt_sLegNow->text(), QStringLiteral("预存客户"));
        // Locked, so a transfer begun as a top-up of this account cannot be turned to another one.
        QVERIFY(!e->SBtn_sLegNow->isEnabled());
        // An ordinary account gives no target: the window opens the same way but leaves the choice
        // to the user.
        auto plain = EditorTest::openFrom<AccountTransferEditor>(Transfer, AccountCategories, 0, Account, moneyfixture::AccountB);
        QVERIFY(plain->Edt_sLegNow->text().isEmpty());
    }
};

// Provides main() with the application object that the widgets need. The moc include below belongs
// to it: a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestMoneyEditors)
#include "tst_moneyeditors.moc"
