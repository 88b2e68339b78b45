// The selling road as a new user walks it, through the dispatcher and the
// real windows: quote a customer with two products from the picker, turn
// the quote into a sales bill, ship it with the bill, print it in each of
// its five forms to PDF, and find the stock lowered and the quote won;
// receive goods with a stock-in bill and print it and a quote.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>
#include <modalscript.h>
#include <productlinemodel.h>
#include <productswindows.h>
#include <customerswindows.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <pdftext.h>
#include <testenv.h>
#include <productpicker.h>
#include <quoteeditor.h>
#include <salesbilleditor.h>
#include <salesbillprints.h>
#include <stockbilleditor.h>
#include <productlineframe.h>
#include <recordpicker.h>
#include <recordopener.h>
#include <grouprights.h>
#include <rights.h>
#include <moduledispatcher.h>

namespace {
// These numbers are passed to ModuleDispatcher as ModuleNo or ParentModuleNo. The tables' foreign
// key columns carry the same numbers, as in iFk6017 (a bill's quote) and iFK6025 (a shipment's
// bill).
constexpr int Quote = 6017;
constexpr int SalesBill = 6025;
constexpr int Customer = 6061;

// Reads a single value for a check. The map's keys leave out the colon that the SQL writes, so "q"
// binds :q.
QVariant one(const QString &sql, const QVariantMap &p = {})
{
    return SqlQuery::scalar(sql, p);
}

// A product's stock over all its warehouses.
double stock(const QString &productNo)
{
    // The tests compare this sum before and after a bill and never expect a fixed stock, so they
    // do not depend on the quantity the database starts with.
    return one(QStringLiteral("SELECT SUM(fwhnow) FROM qvhproductinfo WHERE sNo=:n"), {{QStringLiteral("n"), productNo}})
        .toDouble();
}

// The text of a printed file; a copy is kept for looking at when asked for.
QString pdfText(const QString &path)
{
    // The copy has no bearing on the result. QFile::copy does not replace an existing file, so a
    // second run into the same directory leaves the first run's copy there.
    if (!qEnvironmentVariableIsEmpty("QUENDA_LOOK_DIR"))
        QFile::copy(path, qEnvironmentVariable("QUENDA_LOOK_DIR") + QLatin1Char('/') + QFileInfo(path).fileName());
    // NFKC folds compatibility characters, such as full-width letters and brackets, into their
    // plain forms, and the spaces go because a PDF's text layer may set gaps between glyphs. A
    // text looked for in the result must itself be free of spaces and of characters that NFKC
    // would change.
    return PdfText::read(path).normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
}

// The record picker of the bank account and the tax number: the first row.
ModalScript::Step pickFirst(const QString &names)
{
    // The names are captured by value because the step runs only when the picker opens, long after
    // pickFirst() has returned.
    return [names](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        // The choice is written straight into the picker's result fields and no row is clicked, so
        // the text handed in is what the caller of the picker gets, whatever its rows hold.
        p->PickNames = names;
        p->PickIds = QStringLiteral("1");
        return int(QDialog::Accepted);
    };
}
} // namespace

// Qt Test runs init() and cleanup() around each data row, so no two rows share a TestEnv. The
// windows are modal: a test queues steps in a ModalScript, then makes the call that opens the
// first window, and checks the outcome once that call has returned.
class TestSalesNewUser : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // When this check fails in init(), Qt Test skips the test function, so no window is opened
        // on a program that did not start.
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CanCreateOutboundBill = 1;
        ProductsWindows::registerWindows();
        SalesWindows::registerWindows();
        // A party picked or handed is read from its partner family's table.
        CustomersWindows::registerTraits();
    }
    // Qt Test calls this after a failed test too, so the environment is torn down before the next
    // row builds its own.
    void cleanup() { env.reset(); }

    // Each way to a new sales bill or quote offers the document's own
    // categories, never the other's; the salesman's own bills are a module
    // of the tree and open the sales bill.
    void ownCategoriesOnEveryRoad_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("recordOpener");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("categories");
        // The lists are compared whole and in order, so a category added, renamed or moved in the
        // test data has to be changed here as well.
        const QStringList bill{QStringLiteral("0001|普通销售"), QStringLiteral("0002|工程销售")};
        const QStringList quote{QStringLiteral("0001|产品报价"), QStringLiteral("0002|项目报价")};
        QTest::newRow("sales bill, dispatcher") << SalesBill << false << "FmEdittlsalebill" << bill;
        QTest::newRow("sales bill, record opener") << SalesBill << true << "FmEdittlsalebill" << bill;
        QTest::newRow("own sales bills") << 6102 << false << "FmEdittlsalebill" << bill;
        QTest::newRow("quote, dispatcher") << Quote << false << "FmEditSaleChance" << quote;
        QTest::newRow("quote, record opener") << Quote << true << "FmEditSaleChance" << quote;
    }
    void ownCategoriesOnEveryRoad()
    {
        QFETCH(int, module);
        QFETCH(bool, recordOpener);
        QFETCH(QString, editor);
        QFETCH(QStringList, categories);
        QVERIFY(Rights::inTree(module, 0));
        ModalScript script;
        QStringList offered;
        // The step may fill the local list by reference because it runs inside the open call
        // below, while this function is still on the stack.
        script.then([&](QDialog *d) {
            d->show();
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("Cbb_sSortName"));
            // If the combo box is not found, the loop does not run and the list stays empty. The
            // comparison of the categories then fails, and nothing is read through a null pointer.
            for (int i = 0; combo && i < combo->count(); ++i)
                offered << combo->itemText(i);
            TestEnv::lookAt(d, QStringLiteral("categories_%1").arg(module));
            return int(QDialog::Rejected);
        });
        const Session &s = session();
        // Both roads pass record id 0 for a new document. The record opener is given the module's
        // group rights by the caller, while the dispatcher gets only the user and the module.
        if (recordOpener)
            RecordOpener::open(0, module, module, 0, QString(), GroupRights::ofModule(module), 0);
        else
            ModuleDispatcher().open({.ParentId = 0,
                                     .UserId = s.LoginUserId,
                                     .UserName = s.CurrentUserName,
                                     .ModuleNo = module,
                                     .RecordId = 0,
                                     .ShowMode = 0});
        // Comparing with a list of one also shows that no second dialog was opened on the way.
        QCOMPARE(script.seen, QStringList{editor});
        QCOMPARE(offered, categories);
        QVERIFY2(env->dialogs.calls().isEmpty(), qPrintable(env->dialogs.texts().join(" / ")));
    }

    void quoteConvertShipAndPrint_data()
    {
        QTest::addColumn<int>("lineMode");
        QTest::newRow("classic lines") << 0;
        QTest::newRow("extended lines") << 1;
    }
    void quoteConvertShipAndPrint()
    {
        QFETCH(int, lineMode);
        // The mode is set before the quote opens, so the quote, the bill made from it and the
        // reopened bill all run under the same mode.
        session().ExtendedLineMode = lineMode;
        const QString printer = QStringLiteral("CP251116-000001"), toner = QStringLiteral("CP251231-000006");
        // Both stocks are read before anything is saved, as the checks at the end are differences:
        // 3 less for the printer and 1 less for the toner.
        const double printersBefore = stock(printer), tonerBefore = stock(toner);
        const QString customer = one(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=1")).toString();
        // The suffix, "_0" or "_1", keeps the pictures and PDF files of the two rows apart.
        const QString look = QStringLiteral("_%1").arg(lineMode);

        // A new quote, opened from the customer: two products from the
        // picker, then three printers.
        ModalScript script;
        // This stays 0 when the step gives up before the quote is saved, and the check after the
        // dispatcher returns catches that.
        int quoteId = 0;
        // The steps nest as the windows do. Each is queued just before the action that opens its
        // dialog: first the quote, from within it the picker, and then the sales bill.
        script.then([&](QDialog *d) {
            auto *q = qobject_cast<QuoteEditor *>(d);
            if (!q)
                return int(QDialog::Rejected);
            q->show();
            // QCOMPARE and QVERIFY leave by a plain return, which does not compile in a step that
            // returns int, hence the inner lambda. A failure is recorded but leaves only that
            // lambda, so the step itself goes on.
            [&] { QCOMPARE(q->Edt_sCustom->text(), customer); }();
            script.then([&](QDialog *p) {
                auto *picker = qobject_cast<ProductPicker *>(p);
                if (!picker)
                    return int(QDialog::Rejected);
                picker->show();
                for (const QString &no : {printer, toner}) {
                    picker->SearchRecords(no, QString(), ProductSearch::ByText);
                    picker->selectListRow(0);
                    picker->AddSelectedRecord();
                }
                TestEnv::lookAt(picker, QStringLiteral("newuser_picker") + look);
                return int(QDialog::Accepted);
            });
            // The click returns only after the picker has closed, so the lines can be read
            // straight after it.
            QTest::mouseClick(q->frame()->findChild<QToolButton *>(QStringLiteral("SBtn_AddPro")), Qt::LeftButton);
            ProductLineModel *m = q->frame()->lines();
            [&] {
                QCOMPARE(m->lineCount(), 2);
                QCOMPARE(m->line(0).value(QStringLiteral("sNo")), printer);
                // Only the printer's quantity is set. The toner keeps the 1 it came with, which
                // makes the 3 + 1 = 4 pieces checked on the bill later.
                QVERIFY(m->setText(0, QStringLiteral("iNumber"), QStringLiteral("3")));
            }();
            m->recalc();
            q->Cbb_sMemo->setPlainText(QStringLiteral("含送货上门。"));
            if (!q->saveClicked())
                return int(QDialog::Rejected);
            // A new quote has its id only once it is saved, so this must come after saveClicked().
            quoteId = q->RecordId;
            TestEnv::lookAt(q, QStringLiteral("newuser_quote") + look);

            // "转销售单": the bill comes with the quote's lines; shipped at once.
            env->dialogs.answerNext(DialogCall::Yes);
            script.then([&](QDialog *b) {
                auto *bill = qobject_cast<SalesBillEditor *>(b);
                if (!bill)
                    return int(QDialog::Rejected);
                bill->show();
                [&] {
                    QCOMPARE(bill->frame()->lines()->lineCount(), 2);
                    QCOMPARE(bill->findChild<QLineEdit *>(QStringLiteral("Edt_sCustom"))->text(), customer);
                }();
                bill->findChild<QLineEdit *>(QStringLiteral("Edt_sSaleCompany"))->setText(QStringLiteral("上海瑞丰科技有限公司"));
                bill->findChild<QCheckBox *>(QStringLiteral("chk_AndOutPro"))->setChecked(true);
                auto *sort = bill->findChild<QComboBox *>(QStringLiteral("cbb_OutProSort"));
                // findText() gives -1 for a category that is not there, and setCurrentIndex(-1)
                // then leaves the box with no choice.
                sort->setCurrentIndex(sort->findText(QStringLiteral("0001|销售出库")));
                const bool saved = bill->saveClicked();
                TestEnv::lookAt(bill, QStringLiteral("newuser_bill") + look);
                return saved ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            // The Yes and the bill's step are both queued before this call, because the bill is
            // opened, saved and closed before it returns. The step then hands back the result the
            // quote's dialog has been left with.
            q->SBtn_ToSaleBillClick();
            return q->result();
        });
        // ParentId 1 under the customer module is the record whose name was read above, so the
        // quote must open with that customer filled in.
        ModuleDispatcher().open({.ParentId = 1,
                                 .UserId = session().CurrentUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = Quote,
                                 .RecordId = 0,
                                 .ParentModuleNo = Customer});
        // An empty queue shows that the quote, the picker and the bill have all been opened.
        QVERIFY(script.steps.isEmpty());
        QVERIFY(quoteId > 0);
        QVERIFY2(env->dialogs.texts().contains(QStringLiteral("已经完成出库单")), qPrintable(env->dialogs.texts().join('\n')));

        // The quote is won, the bill is shipped and the stock is lower.
        const QVariantMap q{{QStringLiteral("q"), quoteId}};
        // Joining the two columns checks both at once. If either were NULL the joined value would
        // be NULL too, and the comparison would fail.
        QCOMPARE(one(QStringLiteral("SELECT shabitus || '|' || sChancerate FROM tlsalechance WHERE iID=:q"), q).toString(),
                 QStringLiteral("已完成|成交"));
        // The bill is found through its link to the quote. Without such a bill the id becomes 0
        // and the next check stops the test.
        const int billId = one(QStringLiteral("SELECT iID FROM tlsalebill WHERE iFk6017=:q"), q).toInt();
        QVERIFY(billId > 0);
        const QVariantMap b{{QStringLiteral("b"), billId}};
        QCOMPARE(one(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=:b"), b).toDouble(), 4.0);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlExpoProMang WHERE iFK6025=:b AND shabitus='已出库'"), b).toInt(), 1);
        QCOMPARE(stock(printer), printersBefore - 3);
        QCOMPARE(stock(toner), tonerBefore - 1);

        // Reopened from its list, the bill prints in its five forms.
        ModalScript again;
        QStringList texts;
        again.then([&](QDialog *d) {
            auto *bill = qobject_cast<SalesBillEditor *>(d);
            if (!bill)
                return int(QDialog::Rejected);
            bill->show();
            TestEnv::lookAt(bill, QStringLiteral("newuser_bill_reopened") + look);
            for (int variant = 0; variant < 5; ++variant) {
                // The pickers' steps must be queued in the order the form asks: form 1 wants the
                // bank account, form 2 the account and then the tax number, and the other three
                // open no picker.
                if (variant == 1 || variant == 2)
                    again.then(pickFirst(QStringLiteral("基本存款账户,31001550400050012345,中国建设银行上海浦东支行")));
                if (variant == 2)
                    again.then(pickFirst(QStringLiteral("91310115MA1K3XXX00")));
                // Form 1 of the classic row gives newuser_bill1_0.pdf.
                const QString pdf = env->root() + QStringLiteral("/newuser_bill%1%2.pdf").arg(variant).arg(look);
                if (!bill->prints()->printToPdf(variant, pdf))
                    return int(QDialog::Rejected);
                texts << pdfText(pdf);
            }
            return int(QDialog::Rejected);
        });
        ModuleDispatcher().open({.UserId = session().CurrentUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = SalesBill,
                                 .RecordId = billId});
        // A print that fails ends the step early and leaves fewer texts. This check stops the test
        // before at() would be called beyond the end of the list.
        QCOMPARE(texts.size(), 5);
        const QString billNo = one(QStringLiteral("SELECT sNo FROM tlsalebill WHERE iID=:b"), b).toString();
        for (int variant = 0; variant < 5; ++variant) {
            const QString &t = texts.at(variant);
            // The HTML form's serif font keeps digits after letters apart in
            // the text layer, so its number is read from the panel forms only.
            for (const QString &p : {QStringLiteral("销售单"), variant < 4 ? billNo : QStringLiteral("销售单号"),
                                     QStringLiteral("激光打印机"), QStringLiteral("硒鼓"),
                                     customer.normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '))})
                QVERIFY2(t.contains(p), qPrintable(QStringLiteral("form %1 lacks %2:\n%3").arg(variant).arg(p, t)));
        }
        QVERIFY(texts.at(1).contains(QStringLiteral("31001550400050012345")));
        QVERIFY(texts.at(2).contains(QStringLiteral("91310115MA1K3XXX00")));
        // An empty text would pass this check as well, but the loop above has already shown that
        // form 3 holds its title, number and products.
        QVERIFY(!texts.at(3).contains(QStringLiteral("1480")));
    }

    // Goods received: a new stock-in bill with a product from the picker,
    // saved as received, raises the stock; its print and the print of a
    // quote are read back from their PDF files.
    void receiveStockAndPrint()
    {
        session().ExtendedLineMode = 0;
        const QString printer = QStringLiteral("CP251116-000001");
        const double before = stock(printer);
        ModalScript script;
        QString billText, billNo;
        script.then([&](QDialog *d) {
            auto *bill = qobject_cast<StockBillEditor *>(d);
            if (!bill)
                return int(QDialog::Rejected);
            bill->show();
            script.then([&](QDialog *p) {
                auto *picker = qobject_cast<ProductPicker *>(p);
                if (!picker)
                    return int(QDialog::Rejected);
                picker->SearchRecords(printer, QString(), ProductSearch::ByText);
                picker->selectListRow(0);
                picker->AddSelectedRecord();
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(bill->frame()->findChild<QToolButton *>(QStringLiteral("SBtn_AddPro")), Qt::LeftButton);
            // Plain conditions serve here in place of the test macros, so a wrong line count or a
            // refused quantity ends the step before the bill is saved.
            if (bill->frame()->lines()->lineCount() != 1
                || !bill->frame()->lines()->setText(0, QStringLiteral("iNumber"), QStringLiteral("5")))
                return int(QDialog::Rejected);
            bill->findChild<QLineEdit *>(QStringLiteral("Edt_sExpoProCom"))->setText(QStringLiteral("上海瑞丰科技有限公司"));
            if (!bill->saveClicked())
                return int(QDialog::Rejected);
            // The number is read after saving and while the editor is still open, to be looked for
            // in the print later.
            billNo = bill->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"))->text();
            TestEnv::lookAt(bill, QStringLiteral("newuser_stockin"));
            const QString pdf = env->root() + QStringLiteral("/newuser_stockin.pdf");
            if (!bill->printToPdf(pdf, true))
                return int(QDialog::Rejected);
            billText = pdfText(pdf);
            return int(QDialog::Accepted);
        });
        ModuleDispatcher().open({.UserId = session().CurrentUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = 6071,
                                 .RecordId = 0});
        QVERIFY(script.steps.isEmpty());
        // The one line of 5 pieces must raise the stock by exactly that much.
        QCOMPARE(stock(printer), before + 5);
        for (const QString &t : {QStringLiteral("入库单"), billNo, QStringLiteral("激光打印机"), QStringLiteral("上海瑞丰科技有限公司")})
            QVERIFY2(billText.contains(t), qPrintable(t + QStringLiteral(" not printed:\n") + billText));

        ModalScript quote;
        QString quoteText;
        quote.then([&](QDialog *d) {
            auto *q = qobject_cast<QuoteEditor *>(d);
            if (!q)
                return int(QDialog::Rejected);
            q->show();
            TestEnv::lookAt(q, QStringLiteral("newuser_quote_reopened"));
            const QString pdf = env->root() + QStringLiteral("/newuser_quote.pdf");
            // If the print fails the text stays empty, and the search for the title below reports
            // it.
            if (q->variantToPdf(OwnCompanyBlock::Plain, pdf))
                quoteText = pdfText(pdf);
            return int(QDialog::Rejected);
        });
        // This opens stored quote 1, not one made by this test, so the laser printer looked for
        // below has to be among that record's lines.
        ModuleDispatcher().open({.UserId = session().CurrentUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = Quote,
                                 .RecordId = 1});
        const QString quoteNo = one(QStringLiteral("SELECT sNo FROM tlsalechance WHERE iID=1")).toString();
        // The square brackets are the plain ones, since pdfText() folds full-width brackets into
        // these.
        for (const QString &t : {QStringLiteral("报价单"), quoteNo, QStringLiteral("激光打印机"), QStringLiteral("[合计信息]")})
            QVERIFY2(quoteText.contains(t), qPrintable(t + QStringLiteral(" not printed:\n") + quoteText));
    }
};

// The macro supplies main() with an application object for the widgets. The class with Q_OBJECT
// stands in this .cpp file, so moc's output is included after it.
QTEST_MAIN(TestSalesNewUser)
#include "tst_salesnewuser.moc"
