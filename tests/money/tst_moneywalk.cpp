// A new user's afternoon with the money windows, on the demonstration
// data: a bank account opened, a customer's prepayment account made and
// topped up, the customer's bill paid partly out of the prepayment and
// partly by a receipt, invoiced and completed; a transfer and a cash
// withdrawal; every balance read back. Each window is grabbed (saved as a
// picture when QUENDA_LOOK_DIR names a folder).
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <accounteditor.h>
#include <accountslipeditor.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <invoiceeditor.h>
#include <moneyamount.h>
#include <moneymodules.h>
#include <moneywindows.h>
#include <recordpicker.h>
#include <QDateEdit>
#include <rowset.h>
#include <salesbilleditor.h>
#include <stockbilleditor.h>
#include <salesreceipteditor.h>
#include <accounttransfereditor.h>
#include <usersettings.h>

#include "moneyfixture.h"

using namespace MoneyModules;
using EditorTest::pick;

namespace {


// Reads one money column of one record in cents. The statement must name its placeholder :i, which
// takes the id. The stored number is turned into whole cents before anything is compared, so
// 1000.00 becomes 100000 and no check depends on the tail of a double.
MoneyAmount::Cents figure(const char *sql, int id)
{
    return MoneyAmount::fromStored(SqlQuery::scalar(QString::fromUtf8(sql), {{QStringLiteral("i"), id}}).toDouble());
}

// Asks the database again at each call, so the same line can be used before and after a save to
// see what the save booked.
MoneyAmount::Cents balance(int account)
{
    return figure("SELECT fremain FROM tlledgermanage WHERE iID=:i", account);
}

// The amounts of the walk rest on these rows of the demonstration data. The bill begins with
// 3000.00 - 1000.00 = 2000.00 unpaid, which the two receipts below split into 800.00 and 1200.00;
// other demonstration figures would need other numbers throughout the test.
constexpr int DemoBill = 3;       // in progress: 3000.00, 1000.00 received
constexpr int DemoCustomer = 3;
constexpr int DemoBank = 1;
constexpr int DemoOtherBank = 2;
constexpr int DemoCash = 3;

} // namespace

class TestMoneyWalk : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    // The demonstration data a first start writes includes what the money
    // folder seeds.
    void initTestCase() { MoneyWindows::registerWindows(); }
    // Qt Test calls this before each test function. The user setting xssk_id is written here as
    // well, so that what one test leaves in it does not reach the next.
    void init()
    {
        QVERIFY(run.start());
        MoneyWindows::registerWindows();
        UserSettings::write(QStringLiteral("xssk_id"), QString());
    }
    void cleanup() { run.stop(); }

    // One chain of saves in which each step builds on what the steps before it stored, so their
    // order cannot be changed. The new bank account goes 5000 + 1200 - 1000 - 300 = 4900, the
    // prepayment 1000 - 800 = 200, and the bill's received sum 1000 + 800 + 1200 = 3000. A failed
    // check leaves the function at once, so no later step runs on a wrong balance.
    void afternoonWithTheMoneyWindows()
    {
        const QString customer = dbcheck::text(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=:i"),
                                               {{QStringLiteral("i"), DemoCustomer}});
        // Read before anything is saved, because the accounts of the demonstration data are
        // checked at the end by their difference and not by a fixed amount.
        const MoneyAmount::Cents bank = balance(DemoBank), other = balance(DemoOtherBank), cash = balance(DemoCash);
        QCOMPARE(figure("SELECT fgetmoney FROM tlsalebill WHERE iID=:i", DemoBill), MoneyAmount::Cents(100000));

        // A bank account with an opening balance.
        auto account = EditorTest::open<AccountEditor>(Account, AccountCategories, 0);
        account->newOfKind(QStringLiteral("银行账户"));
        moneyfixture::control<QLineEdit>(account.get(), "Edt_sNo")->setText(QStringLiteral("6228-4800-0001"));
        account->Edt_sName->setText(QStringLiteral("农行结算户"));
        account->Edt_sbankreg->setText(QStringLiteral("中国农业银行上海分行"));
        account->Edt_fremain->setText(QStringLiteral("5000"));
        QVERIFY(account->saveClicked());
        // The editor was opened with record 0; after the save RecordId holds the id of the new
        // row. The pickers and balance checks below need it.
        const int newBank = account->RecordId;
        QVERIFY(TestEnv::lookAt(account.get(), QStringLiteral("money_account")));

        // The customer's prepayment account, with a credit line.
        auto prepaid = EditorTest::open<AccountEditor>(Account, AccountCategories, 0);
        // The answer has to be queued first: choosing the prepayment kind opens the customer
        // picker inside newOfKind, which does not return until the picker is closed. The picked
        // customer then gives the account its name.
        run.modal->then(pick(customer + QStringLiteral(",KU-3"), DemoCustomer));
        prepaid->newOfKind(prepaymentType());
        QCOMPARE(prepaid->Edt_sName->text(), customer);
        prepaid->Edt_fcremoney->setText(QStringLiteral("500"));
        QVERIFY(prepaid->saveClicked());
        const int prepayment = prepaid->RecordId;
        QVERIFY(TestEnv::lookAt(prepaid.get(), QStringLiteral("money_prepayment_account")));

        // Topped up by a slip from the prepayment warnings.
        auto topUp = EditorTest::openFrom<AccountSlipEditor>(AccountSlip, AccountCategories, 0, PrepaymentWarning, prepayment);
        // Opened from the prepayment warning, the slip already knows its account: the prepayment
        // box is ticked and the customer is filled in without a picker.
        QVERIFY(topUp->CHB_ByMyMonNo->isChecked());
        QCOMPARE(topUp->Edt_sCompay->text(), customer);
        topUp->Edt_finmoney->setText(QStringLiteral("1000"));
        QVERIFY(TestEnv::lookAt(topUp.get(), QStringLiteral("money_topup")));
        QVERIFY(topUp->saveClicked());
        // No opening balance was typed for this account, so the top-up of 1000.00 is its whole
        // balance. The credit line of 500.00 is not part of it.
        QCOMPARE(balance(prepayment), MoneyAmount::Cents(100000));

        // The bill: 800.00 out of the prepayment, the rest by a receipt.
        auto fromPrepayment = EditorTest::openFrom<SalesReceiptEditor>(SalesReceipt, SalesCategories, 0, SalesBill, DemoBill);
        QCOMPARE(fromPrepayment->Edt_fMoneyNow->text(), QStringLiteral("2000.00"));
        // click() sends the same signal as a user's click. It brings up the prepayment's figures:
        // the balance of 1000.00, and 1000.00 + 500.00 credit = 1500.00 that may be drawn.
        fromPrepayment->CHB_ByMyMonNo->click();
        QCOMPARE(fromPrepayment->Edt_CusMyMoney->text(), QStringLiteral("1000.00"));
        QCOMPARE(fromPrepayment->Edt_ReMyCredit->text(), QStringLiteral("1500.00"));
        fromPrepayment->Edt_fmoney->setText(QStringLiteral("800"));
        QVERIFY(TestEnv::lookAt(fromPrepayment.get(), QStringLiteral("money_receipt_prepayment")));
        // The texts of the dialogs shown so far become the failure message, so a refused save
        // tells its reason.
        QVERIFY2(fromPrepayment->saveClicked(), qPrintable(run.env->dialogs.texts().join(QLatin1Char('|'))));
        QCOMPARE(balance(prepayment), MoneyAmount::Cents(20000));

        // A new receipt from the same bill proposes what the first one left: 3000.00 - 1000.00 -
        // 800.00 = 1200.00. This shows that the prepayment receipt was booked on the bill and not
        // only on the account.
        auto rest = EditorTest::openFrom<SalesReceiptEditor>(SalesReceipt, SalesCategories, 0, SalesBill, DemoBill);
        QCOMPARE(rest->Edt_fmoney->text(), QStringLiteral("1200.00"));
        run.modal->then(pick(QStringLiteral("6228-4800-0001,农行结算户"), newBank));
        rest->SBtn_sBnkName->click();
        QVERIFY(TestEnv::lookAt(rest.get(), QStringLiteral("money_receipt")));
        QVERIFY(rest->saveClicked());
        // 5000.00 opening balance + 1200.00 received = 6200.00.
        QCOMPARE(balance(newBank), MoneyAmount::Cents(620000));
        QCOMPARE(figure("SELECT fungetmoney FROM tlsalebill WHERE iID=:i", DemoBill), MoneyAmount::Cents(0));

        // Invoiced for what was received.
        auto invoice = EditorTest::openFrom<InvoiceEditor>(Invoice, SalesCategories, 0, SalesBill, DemoBill);
        QCOMPARE(invoice->Edt_fmoneycou->text(), QStringLiteral("3000.00"));
        invoice->Edt_sWriCom->setText(QStringLiteral("上海瑞丰科技有限公司"));
        QVERIFY(TestEnv::lookAt(invoice.get(), QStringLiteral("money_invoice")));
        QVERIFY(invoice->saveClicked());

        // Completed: nothing is left to write off.
        auto bill = std::make_unique<SalesBillEditor>();
        // What EditorTest::open does for the other windows is spelled out here. Module,
        // categories, record and rights are set before rolesApplied, so that they are in place
        // when the editor takes up its rights and is shown.
        bill->ModuleNo = SalesBill;
        bill->SortTypeNo = SalesCategories;
        bill->RecordId = DemoBill;
        bill->RightsText = EditorTest::AllRights;
        bill->rolesApplied();
        bill->show();
        // Neither figure was typed into this editor: they come from the receipts and the invoice
        // saved by the other windows.
        QCOMPARE(moneyfixture::control<QLineEdit>(bill.get(), "Edt_fgetmoney")->text(), QStringLiteral("3000.00"));
        QCOMPARE(moneyfixture::control<QLineEdit>(bill.get(), "Edt_fwritinvo")->text(), QStringLiteral("3000.00"));
        moneyfixture::control<QComboBox>(bill.get(), "Cbb_sHabitus")->setCurrentText(QStringLiteral("已完成"));
        QVERIFY2(bill->saveClicked(), qPrintable(run.env->dialogs.texts().join(QLatin1Char('|'))));
        QVERIFY(TestEnv::lookAt(bill.get(), QStringLiteral("money_bill_completed")));
        // Completing a bill writes the part not received into fMoneyloss. Here that is 3000.00 -
        // 3000.00 = 0, and the received and invoiced sums must come through the save unchanged.
        QCOMPARE(figure("SELECT fMoneyloss FROM tlsalebill WHERE iID=:i", DemoBill), MoneyAmount::Cents(0));
        QCOMPARE(figure("SELECT fgetmoney FROM tlsalebill WHERE iID=:i", DemoBill), MoneyAmount::Cents(300000));
        QCOMPARE(figure("SELECT fwritinvo FROM tlsalebill WHERE iID=:i", DemoBill), MoneyAmount::Cents(300000));

        // A transfer to the other bank, then a cash withdrawal.
        auto transfer = EditorTest::open<AccountTransferEditor>(Transfer, AccountCategories, 0);
        // The two answers are used in the order of the clicks below: first the account the money
        // leaves, then the one it reaches.
        run.modal->then(pick(QString(), newBank)).then(pick(QString(), DemoOtherBank));
        transfer->SBtn_sLegSour->click();
        transfer->SBtn_sLegNow->click();
        transfer->Edt_fMoney->setText(QStringLiteral("1000"));
        QVERIFY(transfer->saveClicked());
        QVERIFY(TestEnv::lookAt(transfer.get(), QStringLiteral("money_transfer")));
        // The same window now makes a second document. The withdrawal button itself asks for the
        // cash account, so the cash answer stands first and the source account second, the reverse
        // of the transfer above.
        run.modal->then(pick(QString(), DemoCash)).then(pick(QString(), newBank));
        transfer->SBtn_OutCash->click();
        QCOMPARE(transfer->Cbb_sName->currentText(), QStringLiteral("提现金"));
        transfer->SBtn_sLegSour->click();
        transfer->Edt_fMoney->setText(QStringLiteral("300"));
        QVERIFY(transfer->saveClicked());
        QVERIFY(TestEnv::lookAt(transfer.get(), QStringLiteral("money_withdrawal")));

        // The balances read back.
        QCOMPARE(balance(newBank), MoneyAmount::Cents(500000 + 120000 - 100000 - 30000));
        QCOMPARE(balance(DemoOtherBank), other + 100000);
        QCOMPARE(balance(DemoCash), cash + 30000);
        QCOMPARE(balance(prepayment), MoneyAmount::Cents(20000));
        // This account took part in no step, so a change here would mean that something was booked
        // on the wrong account.
        QCOMPARE(balance(DemoBank), bank);
        auto reread = EditorTest::open<AccountEditor>(Account, AccountCategories, newBank);
        QCOMPARE(reread->Edt_fremain->text(), QStringLiteral("4900.00"));
        QVERIFY(TestEnv::lookAt(reread.get(), QStringLiteral("money_account_after")));
    }

    // Every demonstration document holds what its editor shows and would
    // store: a bill's totals, margin, capitals, payment limit and what its
    // receipts, invoices and stock-out bills booked; each money document's
    // amounts and capitals; each stock bill's totals.
    void demonstrationDocumentsHoldWhatTheirEditorsStore()
    {
        int bills = 0;
        // The rows are copied into maps and the query is closed before the first editor opens, so
        // no read is left open while the editors work on the same database.
        SqlQuery q(QStringLiteral("SELECT * FROM tlsalebill ORDER BY iID"));
        QVERIFY(q.open());
        QList<QVariantMap> rows;
        while (q.next()) {
            QVariantMap row;
            for (const char *c : {"iID", "sNo", "fProMoney", "fRealTotalMoney", "fprocount", "fReserve1", "fReserve2",
                                  "fgetmoney", "fungetmoney", "fwritinvo", "fExpoprocou", "sBigMoney", "dGetmonylim"})
                row.insert(QLatin1String(c), q.value(QLatin1String(c)));
            rows << row;
        }
        q.close();
        for (const QVariantMap &row : rows) {
            auto bill = std::make_unique<SalesBillEditor>();
            bill->ModuleNo = SalesBill;
            bill->SortTypeNo = SalesCategories;
            bill->RecordId = row.value(QStringLiteral("iID")).toInt();
            bill->RightsText = EditorTest::AllRights;
            bill->rolesApplied();
            bill->show();
            // What the bill's "重新计算" makes of its lines and documents.
            bill->Sbtn_CountMlrClick();
            const QString no = row.value(QStringLiteral("sNo")).toString();
            const auto shown = [&bill](const char *name) { return moneyfixture::control<QLineEdit>(bill.get(), name)->text(); };
            // Control and column are paired by hand because the control names follow no single
            // rule: fungetmoney sits in a control beginning with Edit_, the others begin with
            // Edt_.
            const std::pair<const char *, const char *> figures[] = {
                {"Edt_fProMoney", "fProMoney"},       {"Edt_fRealTotalMoney", "fRealTotalMoney"},
                {"Edt_fprocount", "fprocount"},       {"Edt_fReserve1", "fReserve1"},
                {"Edt_fReserve2", "fReserve2"},       {"Edt_fgetmoney", "fgetmoney"},
                {"Edit_fungetmoney", "fungetmoney"},  {"Edt_fwritinvo", "fwritinvo"},
                {"Edt_fExpoprocou", "fExpoprocou"}};
            for (const auto &[control, column] : figures) {
                const QVariant stored = row.value(QLatin1String(column));
                // Both sides are compared in cents, so the text "3000.00" equals a stored 3000.
                // The message names the bill, the column and both values, since one loop checks
                // them all.
                QVERIFY2(MoneyAmount::fromValue(shown(control)) == MoneyAmount::fromStored(stored.toDouble()),
                         qPrintable(no + QLatin1Char(' ') + QLatin1String(column) + QLatin1String(": ") + shown(control)
                                    + QLatin1String(" shown, stored ") + stored.toString()));
            }
            QCOMPARE(shown("Edt_sBigMoney"), row.value(QStringLiteral("sBigMoney")).toString());
            const QDate limit = SqlQuery::parseDate(row.value(QStringLiteral("dGetmonylim"))).date();
            QVERIFY2(limit.isValid(), qPrintable(no));
            QCOMPARE(moneyfixture::control<QDateEdit>(bill.get(), "DTP_dGetmonylim")->date(), limit);
            ++bills;
        }
        // Without a minimum, an empty table would pass with nothing compared.
        QVERIFY(bills >= 4);

        // The money and stock documents: what each editor would write of
        // its figures is what the row holds.
        const struct
        {
            // The column names serve twice: as columns of the stored row and as keys of the
            // editor's currentValues, so they must be spelled as both know them.
            int module, categories;
            const char *table;
            QStringList columns;
        } documents[] = {
            {AccountSlip, AccountCategories, "tlledmielit", {"finmoney", "fexmoney", "sBigMoney"}},
            {Invoice, SalesCategories, "tlExinvoice", {"fmoneycou", "sbigmoney"}},
            {SalesReceipt, SalesCategories, "tlsalgmoney", {"fmoney"}},
            {Transfer, AccountCategories, "tlledgerzz", {"fMoney"}},
            {Module::StockOut, 6541, "tlExpoProMang", {"fprocount", "fMoney"}},
            {Module::StockIn, 6540, "tlInpoProMang", {"fprocount", "fMoney"}},
        };
        for (const auto &d : documents) {
            // A table name cannot be bound as a value, so it is put into the text; the names come
            // from the list above.
            const auto stored = RowSet::read(QStringLiteral("SELECT * FROM %1 ORDER BY iID").arg(QLatin1String(d.table)));
            QVERIFY(stored);
            for (int i = 0; i < stored->size(); ++i) {
                const int id = stored->integer(i, QStringLiteral("iID"));
                std::unique_ptr<RecordEditor> e;
                switch (d.module) {
                case AccountSlip: e = std::make_unique<AccountSlipEditor>(); break;
                case Invoice: e = std::make_unique<InvoiceEditor>(); break;
                case SalesReceipt: e = std::make_unique<SalesReceiptEditor>(); break;
                case Transfer: e = std::make_unique<AccountTransferEditor>(); break;
                // Both stock modules share one editor class, which is told by its argument which
                // of the two it serves.
                default: e = std::make_unique<StockBillEditor>(d.module); break;
                }
                e->ModuleNo = d.module;
                e->SortTypeNo = d.categories;
                e->RecordId = id;
                e->RightsText = EditorTest::AllRights;
                e->rolesApplied();
                e->show();
                // Asks the editor for what it would write without saving, so the comparison is
                // with the row as it was stored.
                const QVariantMap values = e->currentValues();
                for (const QString &c : d.columns) {
                    const QString what = QStringLiteral("%1 %2 %3").arg(QLatin1String(d.table)).arg(id).arg(c);
                    // The first letter of the column decides the comparison: names with f hold
                    // numbers and are compared in hundredths, the capitals (sBigMoney, sbigmoney)
                    // must match as text.
                    if (c.startsWith(QLatin1Char('f')))
                        QVERIFY2(MoneyAmount::fromValue(values.value(c)) == MoneyAmount::fromStored(stored->value(i, c).toDouble()),
                                 qPrintable(what + QStringLiteral(": ") + values.value(c).toString()));
                    else
                        QVERIFY2(values.value(c).toString() == stored->text(i, c), qPrintable(what + QStringLiteral(": ") + values.value(c).toString()));
                }
            }
        }
    }
};

QTEST_MAIN(TestMoneyWalk)
#include "tst_moneywalk.moc"
