/*
 * Drives a product line frame through its two grids, classic and extended, inside a small host
 * dialog, and checks what the user sees against what reaches the database. A test usually seeds
 * saved lines, opens the host for a document number, works the grid, the in-place editor or the
 * quick search popup, and may save and read the tables back. The session's ExtendedLineMode picks
 * the grid and the load and save calls, so it must be set before the document is opened and stay
 * unchanged until it is saved. Dialog answers, the modal runner, the window registry and the popup
 * are shared between tests, which is why they are reset around them.
 */
#include "linefixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <amountbox.h>
#include <formbits.h>
#include <linenumber.h>
#include <moneyamount.h>
#include <listgestures.h>
#include <modalrunner.h>
#include <productlinemodel.h>
#include <productpickerform.h>
#include <productlineframe.h>
#include <productsearch.h>
#include <productsearchpopup.h>
#include <logwatch.h>
#include <testenv.h>
#include <shownquestion.h>
#include <transactionguard.h>
#include <windowregistry.h>

// A small document that hosts the line frame as the real documents will:
// its header row and its lines are saved together or not at all.
class TestDocument : public QDialog
{
public:
    // The module number is fixed for the document's life; open() and save() both pass it to the
    // frame, so lines are stored under the module they were loaded for.
    explicit TestDocument(int moduleNo, QWidget *parent = nullptr) : QDialog(parent), module(moduleNo)
    {
        setWindowTitle(QStringLiteral("测试单据"));
        auto *v = new QVBoxLayout(this);
        number = new QLineEdit(QStringLiteral("XS-261212-000001"), this);
        partner = new QLineEdit(QStringLiteral("上海恒信科技有限公司"), this);
        total = new QLabel(this);
        v->addWidget(number);
        v->addWidget(partner);
        frame = new ProductLineFrame(this);
        v->addWidget(frame, 1);
        v->addWidget(total);
        resize(820, 360);
    }
    // Opens the document in the run's line mode.
    void open(int id)
    {
        // An id of 0 stands for a document not yet saved; it stays 0 until save() hands out a
        // number.
        docId = id;
        // The frame gets its module and its cost setting before either grid is built;
        // classicGrid() then expects the cost column, 15, to be visible.
        frame->ModuleNo = module;
        frame->ShowCost = 1;
        // The two modes differ for a new document: the extended grid is set up and nothing is
        // loaded, while the classic one is bound even with id 0.
        if (session().ExtendedLineMode == 1) {
            frame->InitExtendedGrid(QStringLiteral("tlsaleprolit"), 6026, 0);
            if (id > 0)
                frame->LoadLinesExtended(id, module, 0, QStringLiteral("tlsaleprolit"));
        } else {
            frame->InitClassicGrid(0, 0);
            frame->BindDocument(id, module, QStringLiteral("tlsaleprolit"));
        }
    }
    bool save()
    {
        // Opened before the first write, so that the header row and the lines fall under one
        // guard. Each early return below leaves without reaching commit(), and
        // failedSaveStopsTheHost() expects both tables to be empty after that.
        TransactionGuard guard;
        QString amount;
        frame->GetTotal(3, amount);
        // A new document takes the highest stored id plus one. COALESCE turns the NULL that MAX
        // gives on an empty table into 0, so the first document gets 1. The lines are saved under
        // this id, so it has to be settled before them.
        if (docId <= 0)
            docId = 1 + SqlQuery::scalar(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM testdoc")).toInt();
        // Replacing lets the same statement serve a first save and a later save of the same
        // document, whose iID already exists.
        if (!SqlQuery::run(QStringLiteral("INSERT OR REPLACE INTO testdoc (iID, sNo, fRealTotalMoney) VALUES (:i,:n,:m)"),
                              {{QStringLiteral("i"), docId}, {QStringLiteral("n"), number->text()},
                               {QStringLiteral("m"), amount.toDouble()}}))
            return false;
        // The mode is read from the session again here instead of being remembered from open().
        // Switching it in between would send the lines of one grid through the save of the other.
        const bool ok = session().ExtendedLineMode == 1
                            ? frame->SaveLinesExtended(docId, module, partner->text(), 0, QDateTime::currentDateTime(),
                                                       QStringLiteral("普通"), QStringLiteral("0001"), number->text(),
                                                       QStringLiteral("tlsaleprolit"), 6026)
                            : frame->SaveLines(docId, module, partner->text(), QDateTime::currentDateTime(),
                                               QStringLiteral("普通"), QStringLiteral("0001"), number->text(),
                                               QStringLiteral("tlsaleprolit"), 6026);
        if (!ok)
            return false;
        // The label changes after the lines have been written, so a refused save leaves the total
        // that was shown before.
        total->setText(amount);
        return guard.commit();
    }

    int module;
    int docId = 0;
    QLineEdit *number;
    QLineEdit *partner;
    QLabel *total;
    ProductLineFrame *frame;
};

// Holds one test environment for the whole run and static helpers that look the frame's child
// widgets up by object name. Renaming a child in the frame makes these lookups return null. Qt
// Test calls the private slots in the order they are declared, with init() before each test
// function and again before each of its data rows.
class TestLineFrame : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Both line modes use a grid of this one name, so the same helper serves them; row and column
    // numbers, however, differ between the modes.
    static QTableWidget *grid(TestDocument &d) { return d.frame->findChild<QTableWidget *>("SG_Main"); }
    static QLineEdit *edit(TestDocument &d, const char *name) { return d.frame->findChild<QLineEdit *>(name); }
    // A cell without an item reads as empty text, so a test can compare a blank cell without first
    // checking that the item exists.
    static QString cell(TestDocument &d, int r, int c)
    {
        const QTableWidgetItem *it = grid(d)->item(r, c);
        return it ? it->text() : QString();
    }
    // Reads the titles from row 0, where the extended grid keeps them. The classic grid has its
    // titles in row 3 and hides row 0, so this helper is of use for the extended mode.
    static QStringList shownTitles(TestDocument &d)
    {
        QStringList t;
        for (int c = 0; c < grid(d)->columnCount(); ++c) {
            if (!grid(d)->isColumnHidden(c))
                t << cell(d, 0, c);
        }
        return t;
    }
    // A new document of module in the extended line mode, shown, with the
    // quick search dropped down from its grid and product no found in it.
    static std::unique_ptr<TestDocument> quickSearchFor(int module, const QString &rights, const QString &no)
    {
        // init() puts the mode back to classic before the next test or data row, so it need not be
        // restored here.
        session().ExtendedLineMode = 1;
        auto d = std::make_unique<TestDocument>(module);
        d->show();
        // A function that returns a value cannot use QVERIFY, so a failed step is reported as a
        // null pointer. Callers have to check the result before they use it.
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        d->open(0);
        // The rights are in place before the search opens. They are a string with one character
        // per right, '1' for granted; quickSearchRules() switches the third one.
        d->frame->RightsText = rights;
        d->frame->OpenQuickSearch();
        ProductSearchPopup *popup = ProductSearchPopup::instance();
        // Exactly one hit is demanded, so a product number used by a test must not match another
        // product that an earlier test left in the table.
        if (!popup->isVisible() || popup->SearchProducts(ProductSearch::Quick, no) != 1)
            return nullptr;
        // Row 1 is the first result. Making it current is what lets PickIntoFrame() or a double
        // click below the results know which product to take.
        popup->resultGrid()->setCurrentCell(1, 7);
        return d;
    }

    // Three saved lines of document 1 in module 6025. The values after the product number are
    // quantity, price, discount price, cost and the quantity once more. The full amounts are 3160
    // + 1600 + 1680 = 6440, the discounted ones 2960 + 1490 + 1580 = 6030, and the quantities add
    // up to 17; several tests rely on these sums. A QVERIFY failing in here leaves just this
    // helper, and the calling test goes on.
    void seedDocument()
    {
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {301, 1, 1, "CP261101-000001", 2, 1580, 1480, 1180, 2}));
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {302, 1, 2, "CP261101-000006", 5, 320, 298, 185, 5}));
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {303, 1, 3, "CP261101-000009", 10, 168, 158, 128, 10}));
    }

private slots:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        // Stands in for a real document's header table; it is created once, and init() empties it.
        QVERIFY(SqlQuery::run("CREATE TABLE testdoc (iID INTEGER PRIMARY KEY, sNo TEXT, fRealTotalMoney REAL)"));
    }
    void cleanupTestCase()
    {
        // The registry and the modal runner are reached globally and can hold factories and
        // lambdas set by a test, so they are emptied before the environment goes.
        WindowRegistry::instance().clear();
        ModalRunner::setRunner({});
        env.reset();
    }
    void init()
    {
        // Clearing the recorded dialogs lets a test read lastText() or the number of calls as its
        // own, without a message from the test before.
        env->dialogs.clear();
        // Each test starts from the classic grid with discount columns and stock bill prices shown
        // and every column switch on; a test that needs something else sets it before opening its
        // document.
        session().ExtendedLineMode = 0;
        session().ShowDiscount = 1;
        session().ShowStockBillPrices = 1;
        LineFixture::allSwitches(true);
        // Lines and headers are emptied, but the product table is not. Tests that add products
        // therefore use ids of their own and, where they run once per data row, delete or replace
        // the row they insert.
        QVERIFY(SqlQuery::run("DELETE FROM tlsaleprolit"));
        QVERIFY(SqlQuery::run("DELETE FROM testdoc"));
    }

    void classicGrid()
    {
        seedDocument();
        TestDocument d(6025);
        d.show();
        d.open(1);
        // The classic grid has four rows above the lines, numbered 0 to 3 with the titles in row
        // 3. Three lines therefore make 4 + 3 = 7 rows, and the first line is in row 4.
        QCOMPARE(grid(d)->rowCount(), 7);
        QCOMPARE(cell(d, 3, 4), QString("产品编号"));
        QCOMPARE(cell(d, 3, 13), QString("未出库"));
        QCOMPARE(cell(d, 3, 15), QString("成本单价"));
        QVERIFY(grid(d)->isRowHidden(0) && grid(d)->isColumnHidden(0) && !grid(d)->isColumnHidden(15));
        QCOMPARE(cell(d, 4, 3), QString("1"));
        QCOMPARE(cell(d, 5, 4), QString("CP261101-000006"));
        QCOMPARE(cell(d, 5, 8), QString("5"));
        // The boxes show the full total 6440, the discounted total 6030 and the quantity 17 of the
        // seeded lines.
        QCOMPARE(edit(d, "Edt_fTotalMoney")->text(), QString("6440.00"));
        QCOMPARE(edit(d, "Edt_fRealTotalMoney")->text(), QString("6030.00"));
        QCOMPARE(edit(d, "Edt_fTotalNumber")->text(), QString("17"));
        // LastRow is the grid row of the last line, here 4 + 3 - 1 = 6, and not the number of
        // lines.
        QCOMPARE(d.frame->LastRow, 6);
        QVERIFY(TestEnv::lookAt(&d, "line-frame-classic"));
        // Without discount columns the unit price and amount widen.
        session().ShowDiscount = 0;
        // With ShowDiscount off, argument 0 hides the discount price (10) and the discounted
        // amount (12). The space must go to column 9, which has to be wide enough for the widest
        // amount in the grid's own font.
        d.frame->SetPriceColumns(0);
        QVERIFY(grid(d)->isColumnHidden(10) && grid(d)->isColumnHidden(12));
        QVERIFY(grid(d)->columnWidth(9) >= 52);
        QVERIFY(grid(d)->columnWidth(9) >= QFontMetrics(grid(d)->font()).horizontalAdvance(AmountBox::widest()));
        // Argument 2 works the other way round: the plain price (9) and amount (11) disappear, and
        // the box with the undiscounted total goes with them.
        d.frame->SetPriceColumns(2);
        QVERIFY(grid(d)->isColumnHidden(9) && grid(d)->isColumnHidden(11));
        QVERIFY(!edit(d, "Edt_fTotalMoney")->isVisible());
    }

    // Quantities and prices typed in place: only number keys pass, what
    // does not read as a number is refused with a message, Enter moves on.
    void typingInTheGrid()
    {
        seedDocument();
        TestDocument d(6025);
        d.show();
        // Key presses need a window that is really on screen, so the test waits for it before it
        // opens the editor.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.open(1);
        // Making a quantity cell current is enough to open the editor over it, filled with the
        // cell's value; no key or double click is needed.
        grid(d)->setCurrentCell(5, 8);
        QLineEdit *in = edit(d, "Edt_Input");
        QVERIFY(in->isVisible());
        QCOMPARE(in->text(), QString("5"));
        in->selectAll();
        // Of the three keys, the letter and the comma are swallowed and the 7 replaces the
        // selected 5. The cell and the totals follow at once, before Enter: the quantity goes from
        // 17 to 19 and the amount of the line to 7 * 320 = 2240.
        QTest::keyClicks(in, "a7,");
        QCOMPARE(in->text(), QString("7"));
        QCOMPARE(cell(d, 5, 8), QString("7"));
        QCOMPARE(edit(d, "Edt_fTotalNumber")->text(), QString("19"));
        QCOMPARE(cell(d, 5, 11), QString("2240.00"));
        QTest::keyClick(in, Qt::Key_Return);
        // Enter in the quantity column moves on to the price column, and the editor moves along
        // and stays open.
        QCOMPARE(grid(d)->currentColumn(), 9);
        QVERIFY(in->isVisible());
        // A second decimal point is refused at the keyboard, so the text can hold one at most.
        QTest::keyClicks(in, "..");
        QCOMPARE(in->text().count('.'), 1);

        // Pasted text is checked when the editor is left.
        grid(d)->setCurrentCell(4, 8);
        // setText() bypasses the key filter as a paste would, so the check made on leaving the
        // cell has to catch this text. The old quantity stays, and the arrow key still moves down
        // a row.
        in->setText("1-2");
        QTest::keyClick(in, Qt::Key_Down);
        QCOMPARE(env->dialogs.lastText(), ProductLineModel::badNumberText());
        QCOMPARE(cell(d, 4, 8), QString("2"));
        QCOMPARE(grid(d)->currentRow(), 5);

        grid(d)->setCurrentCell(4, 8);
        // An empty quantity has a message of its own and also leaves the stored 2 in place. A
        // blank price, by contrast, is put back without a message, as blankPriceKeepsItsValue()
        // shows.
        in->clear();
        QTest::keyClick(in, Qt::Key_Return);
        QCOMPARE(env->dialogs.lastText(), ProductLineModel::emptyQuantityText());
        QCOMPARE(cell(d, 4, 8), QString("2"));
        QVERIFY(!edit(d, "Edt_fTotalMoney")->text().contains("nan"));
    }

    // Deleting: nothing selected is refused; a deleted saved line leaves
    // the table when the document is saved, with the header's total.
    void deletingThenSaving()
    {
        seedDocument();
        TestDocument d(6025);
        d.show();
        d.open(1);
        d.frame->SBtn_DelClick();
        QCOMPARE(env->dialogs.lastText(), QString("请选择要删除的行!"));
        grid(d)->setCurrentCell(5, 4);
        // The answer is queued before the click because the question is answered while
        // SBtn_DelClick() is still running. Cancel must leave all seven rows.
        env->dialogs.answerNext(DialogCall::Cancel);
        d.frame->SBtn_DelClick();
        QCOMPARE(env->dialogs.calls().last().kind, DialogCall::OkCancel);
        QVERIFY(env->dialogs.calls().last().warningIcon);
        QCOMPARE(grid(d)->rowCount(), 7);
        // No answer is queued this time and the line goes, so an unqueued question counts as
        // agreed to.
        d.frame->SBtn_DelClick();
        QCOMPARE(grid(d)->rowCount(), 6);
        // The third line moves up into row 5 and is renumbered from 3 to 2. The discounted total
        // drops by 5 * 298 = 1490, from 6030 to 4540.
        QCOMPARE(cell(d, 5, 4), QString("CP261101-000009"));
        QCOMPARE(cell(d, 5, 3), QString("2"));
        QCOMPARE(edit(d, "Edt_fRealTotalMoney")->text(), QString("4540.00"));
        // Deleting takes the line out of the grid alone; the database still has three rows until
        // the document is saved, so a document closed without saving loses nothing.
        QCOMPARE(LineFixture::count("tlsaleprolit"), 3);
        QVERIFY(d.save());
        QCOMPARE(LineFixture::count("tlsaleprolit"), 2);
        QCOMPARE(LineFixture::count("tlsaleprolit", "iID=302"), 0);
        QCOMPARE(LineFixture::value("SELECT fRealTotalMoney FROM testdoc WHERE iID=1").toDouble(), 4540.0);
    }

    // A failed line save tells the host, which writes nothing either.
    void failedSaveStopsTheHost()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        TestDocument d(6025);
        d.show();
        d.open(0);
        ProductLine l;
        // Id 0 marks a line that has no database row yet, so the save has to insert it and thereby
        // fires the trigger below.
        l.id = "0";
        l.setValue("sNo", "BAD");
        l.setValue("iNumber", "1");
        d.frame->lines()->setLines({l});
        // The trigger makes the database itself refuse the insert for this one product number, so
        // the error comes up through the real save path. It is dropped again below because init()
        // empties the tables but leaves triggers alone.
        QVERIFY(SqlQuery::run("CREATE TRIGGER refuse_bad BEFORE INSERT ON tlsaleprolit WHEN NEW.sNo='BAD' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The expected warning has to be announced before the save that causes it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*refused.*"));
        QVERIFY(!d.save());
        QVERIFY(SqlQuery::run("DROP TRIGGER refuse_bad"));
        QCOMPARE(env->dialogs.lastText(), QString("保存数据库出错!"));
        // save() writes the header before the lines, so an empty testdoc shows that the header row
        // was undone and not merely skipped.
        QCOMPARE(LineFixture::count("testdoc"), 0);
        QCOMPARE(LineFixture::count("tlsaleprolit"), 0);
    }

    // Picking: a cancelled picker leaves the lines; a confirmed one hands
    // its grid back and the lines follow it.
    void picking()
    {
        struct Picker : QDialog, ProductPickerForm
        {
            // The grid carries the name SG_Main because the modal runner below looks it up by that
            // name, as does lineGrid().
            Picker() { (new QTableWidget(this))->setObjectName("SG_Main"); }
            QTableWidget *lineGrid() override { return findChild<QTableWidget *>("SG_Main"); }
        };
        // The frame gets its picker from the registry under this name, so registering a factory
        // puts the small dialog in place of the real one.
        WindowRegistry::instance().registerNamed("TFmCurrency", [](QWidget *) -> QWidget * { return new Picker; });
        bool accept = false;
        // Plays the user in place of a modal loop. It reads accept by reference, so the same
        // runner cancels the first picker and confirms the second.
        ModalRunner::setRunner([&accept](QDialog *dlg) {
            if (!accept)
                return int(QDialog::Rejected);
            auto *g = dlg->findChild<QTableWidget *>("SG_Main");
            const int r = g->rowCount();
            g->setRowCount(r + 1);
            // The picker's grid already holds the document's lines in the classic layout, so the
            // new row follows them: with 7 rows r is 7, and the line number is 7 - 3 = 4. The
            // sixteen texts fill columns 0 to 15 in order, with quantity 1 in column 8 and the
            // discount price 4999.00 in column 10.
            const QStringList cells = {"", "", "", QString::number(r - 3), "CP261101-000011", "笔记本电脑",
                                       "14寸", "台", "1", "5299.00", "4999.00", "5299.00", "4999.00", "0", "", "4350.00"};
            for (int c = 0; c < cells.size(); ++c)
                g->setItem(r, c, new QTableWidgetItem(cells[c]));
            return int(QDialog::Accepted);
        });
        seedDocument();
        TestDocument d(6025);
        d.show();
        d.open(1);
        d.frame->SBtn_AddProClick();
        // Cancelling changes neither the number of lines nor LastRow.
        QCOMPARE(d.frame->lines()->lineCount(), 3);
        QCOMPARE(d.frame->LastRow, 6);
        accept = true;
        d.frame->SBtn_AddProClick();
        QCOMPARE(d.frame->lines()->lineCount(), 4);
        QCOMPARE(d.frame->LastRow, 7);
        QCOMPARE(d.frame->lines()->line(3).id, QString("0"));
        QCOMPARE(d.frame->lines()->line(0).id, QString("301"));
        // The seeded 6030 plus 1 * 4999 makes 11029.
        QCOMPARE(edit(d, "Edt_fRealTotalMoney")->text(), QString("11029.00"));
        QVERIFY(d.save());
        QCOMPARE(LineFixture::count("tlsaleprolit", "iFK6025=1"), 4);
        // The picker wrote 0 into column 13, yet funProCout is stored as 1, the quantity of the
        // new line.
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE sNo='CP261101-000011'").toDouble(), 1.0);
        // The factory and the runner are taken back so that later tests don't meet this picker;
        // the runner also refers to a local variable of this function.
        WindowRegistry::instance().clear();
        ModalRunner::setRunner({});
    }

    // A double-click on the grid, on a line or beside the lines, is a click
    // of "选择产品" itself, so that whatever the document made of the button
    // runs; with the lines closed to changes it does nothing.
    void gridDoubleClickIsTheButton_data()
    {
        // The columns tell where the double click lands, whether the lines may be changed, and how
        // many button clicks must result.
        QTest::addColumn<bool>("onLine");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("clicks");
        QTest::newRow("on a line") << true << true << 1;
        QTest::newRow("beside the lines") << false << true << 1;
        QTest::newRow("on a line, lines closed") << true << false << 0;
    }
    void gridDoubleClickIsTheButton()
    {
        QFETCH(bool, onLine);
        QFETCH(bool, open);
        QFETCH(int, clicks);
        seedDocument();
        TestDocument d(6025);
        d.show();
        d.open(1);
        auto *add = d.frame->findChild<QToolButton *>("SBtn_AddPro");
        // The document's own command in place of the frame's picker.
        add->disconnect(d.frame);
        int taken = 0;
        connect(add, &QToolButton::clicked, &d, [&taken] { ++taken; });
        // Disabling this panel is how the lines are closed to changes; the double click must then
        // have no effect even on a line.
        d.frame->findChild<QWidget *>("Pnl_BotEdit")->setEnabled(open);
        QStringList asked;
        // Notes the name of each modal dialog that is started and cancels it, so a picker opened
        // by mistake neither blocks the test nor adds lines.
        ModalRunner::setRunner([&asked](QDialog *dlg) {
            asked << dlg->objectName();
            return int(QDialog::Rejected);
        });
        QTableWidget *g = grid(d);
        const QRect line = g->visualItemRect(g->item(5, 4));   // a product number
        // An invalid rectangle would mean that the line is not laid out, and the click would land
        // somewhere else.
        QVERIFY(line.isValid());
        if (onLine)
            ListGestures::doubleClickAt(g->viewport(), line.center());
        else
            QVERIFY(ListGestures::doubleClickEmpty(g));
        // Taken back before the comparisons, since a failing one returns from the function while
        // the runner still refers to the local list.
        ModalRunner::setRunner({});
        QCOMPARE(taken, clicks);
        QCOMPARE(asked, QStringList());
        QCOMPARE(d.frame->lines()->lineCount(), 3);
    }

    // The extended grid's columns follow the product-field switches and
    // the price visibility of stock bills.
    void extendedColumns_data()
    {
        // Each row gives the module, the column switches, the discount switch, the visibility of
        // stock bill prices, and then the exact titles and total label to expect.
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("switches");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<int>("stockPrices");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("totalLabel");
        // The label depends on more than the module: a sales bill shows 应收总额, the stock-in bill
        // 应付总额, and with the discount on the label becomes 折后总额.
        QTest::newRow("every switch off")
            << 6025 << false << false << 1 << QStringList{"No.", "名称", "单位", "数量", "单价", "总额"} << "应收总额：";
        QTest::newRow("discount on")
            << 6025 << false << true << 1
            << QStringList{"No.", "名称", "单位", "数量", "单价", "折扣价", "总额", "折后总额"} << "折后总额：";
        // With stock bill prices off, the price and amount columns vanish, and the box with the
        // total must be hidden too.
        QTest::newRow("stock-in without prices")
            << 6071 << false << false << 0 << QStringList{"No.", "名称", "单位", "数量"} << "应付总额：";
        QTest::newRow("every switch on")
            << 6025 << true << true << 1
            << QStringList{"No.", "编号", "条码", "产品分类", "名称", "产地", "厂商品牌", "规格", "型号", "颜色", "尺码",
                           "单位", "数量", "单价", "折扣价", "总额", "折后总额", "批号", "有效期", "所属仓库", "备注"}
            << "折后总额：";
    }
    void extendedColumns()
    {
        QFETCH(int, module);
        QFETCH(bool, switches);
        QFETCH(bool, discount);
        QFETCH(int, stockPrices);
        QFETCH(QStringList, titles);
        QFETCH(QString, totalLabel);
        session().ExtendedLineMode = 1;
        session().ShowStockBillPrices = stockPrices;
        // The discount switch is set after this call because allSwitches() would overwrite it.
        LineFixture::allSwitches(switches);
        session().ProductLineColumns.Switches[1] = discount ? 1 : 0;
        TestDocument d(module);
        d.show();
        d.open(0);
        // The whole list is compared, so a column that is missing, extra or out of order fails.
        QCOMPARE(shownTitles(d), titles);
        QCOMPARE(d.frame->findChild<QLabel *>("Lbl_DisTotal")->text(), totalLabel);
        QCOMPARE(edit(d, "Edt_fTotalMoney")->isVisible(), stockPrices == 1);
        // A new document has no lines yet; its first row shows a hint in column 10 that invites
        // the user to pick a product.
        QCOMPARE(cell(d, 1, 10), QString("点击选产品>>>"));
        const int batch = 24;
        // The batch column gets editor kind 3 on the stock-in module 6071 and none on the sales
        // bill.
        QCOMPARE(d.frame->lines()->columns().at(batch).editorKind, QString(module == 6071 ? "3" : ""));
    }

    // The quick search drops down from the extended grid and adds the
    // product picked to the frame's lines; a frame closed while it is open
    // is left alone when it hides.
    void quickSearchPicksIntoTheLines()
    {
        // No stock is given for this product, and all 21 rights are granted to the document, so
        // the pick is not held up by the zero stock rule.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO qvhproductinfo (iID,sSortNo,sNo,sName,specif,sSpelling,sunit,swarehouse) "
            "VALUES (990001,'0001','KS-1','快搜墨盒','K1','KSMH','个','总仓')")));
        // Zero stock may be picked.
        std::unique_ptr<TestDocument> d = quickSearchFor(6025, QString(21, QLatin1Char('1')), QStringLiteral("KS-1"));
        QVERIFY(d);
        const int before = d->frame->lines()->lineCount();
        ProductSearchPopup *popup = ProductSearchPopup::instance();
        popup->PickIntoFrame();
        QCOMPARE(d->frame->lines()->lineCount(), before + 1);
        QCOMPARE(d->frame->lines()->lines().last().value(QStringLiteral("sNo")), QStringLiteral("KS-1"));
        // The document is destroyed while the popup it opened is still showing. Hiding the popup
        // afterwards must not reach for the frame that is gone.
        d.reset();
        popup->hidePopup();
        QVERIFY(!popup->isVisible());
    }

    // A double click anywhere in the quick search's results takes its
    // current product: the one under the pointer, or below the results the
    // one that stays current.
    void quickSearchDoubleClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the result") << "row";
        QTest::newRow("below the results") << "beside";
    }
    void quickSearchDoubleClicks()
    {
        QFETCH(QString, where);
        // The function runs once per data row and the product table is not emptied in between, so
        // a plain insert would meet the row left by the first run.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM qvhproductinfo WHERE iID=990002")));
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO qvhproductinfo (iID,sSortNo,sNo,sName,specif,sSpelling,sunit,swarehouse) "
            "VALUES (990002,'0001','KS-2','快搜硒鼓','K2','KSXG','个','总仓')")));
        std::unique_ptr<TestDocument> d = quickSearchFor(6025, QString(21, QLatin1Char('1')), QStringLiteral("KS-2"));
        QVERIFY(d);
        const int before = d->frame->lines()->lineCount();
        ProductSearchPopup *popup = ProductSearchPopup::instance();
        QTableWidget *results = popup->resultGrid();
        if (where == QLatin1String("row"))
            ListGestures::doubleClickRow(results, 1);
        else
            QVERIFY(ListGestures::doubleClickEmpty(results));
        QCOMPARE(d->frame->lines()->lineCount(), before + 1);
        QCOMPARE(d->frame->lines()->lines().last().value(QStringLiteral("sNo")), QStringLiteral("KS-2"));
        d.reset();
        popup->hidePopup();
    }

    // Picking from the quick search: the rules of zero stock (the shipping
    // documents need right 3), and what a line takes as price and cost
    // (stock-in bills and purchase contracts are priced at cost and keep
    // no cost of their own).
    void quickSearchRules_data()
    {
        // For a refused pick the price and cost columns stay empty, since no line is added and
        // they are not compared.
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("zeroRight");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("price");    // fEachPrice, fdisprice of the line
        QTest::addColumn<QString>("cost");     // fReserve1 of the line
        // The refusal names the document (it used to name the product twice).
        const auto zero = [](const char *document) {
            // The marker %1 occurs twice, and a single arg() call fills both places with the name
            // of the document.
            return QStringLiteral("您没有管理[%1]零库存产品权限,请到[系统用户授权]模块授权[%1]可零库存！")
                .arg(QString::fromUtf8(document));
        };
        // The product costs 18.50 and sells at 25. The sales bill takes 25.00 as its price and
        // keeps 18.50 as cost; stock-in and purchase contract take 18.50 as their price and store
        // 0 as cost.
        QTest::newRow("sales bill, in stock") << 6025 << false << 5.0 << "" << "25.00" << "18.50";
        QTest::newRow("sales bill, none left, no right") << 6025 << false << 0.0 << zero("所有销售单") << "" << "";
        QTest::newRow("sales bill, none left, right 3") << 6025 << true << 0.0 << "" << "25.00" << "18.50";
        // A negative stock is refused just as zero is.
        QTest::newRow("own sales bills, none left") << 6102 << false << -2.0 << zero("我的销售单") << "" << "";
        QTest::newRow("stock-out, none left") << 6072 << false << 0.0 << zero("出库单") << "" << "";
        // The stock-in bill takes a product with no stock although right 3 is missing, because the
        // rule covers the shipping documents.
        QTest::newRow("stock-in, none left: at cost") << 6071 << false << 0.0 << "" << "18.50" << "0";
        QTest::newRow("purchase contract: at cost") << 7015 << false << 5.0 << "" << "18.50" << "0";
    }
    void quickSearchRules()
    {
        QFETCH(int, module);
        QFETCH(bool, zeroRight);
        QFETCH(double, stock);
        QFETCH(QString, refusal);
        QFETCH(QString, price);
        QFETCH(QString, cost);
        // Replacing the product on each run gives it the stock of the current data row under the
        // same id and number.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT OR REPLACE INTO qvhproductinfo (iID,sSortNo,sNo,sName,specif,sSpelling,sunit,swarehouse,"
            "fEachPrice,fdisprice,fReserve1,fwhnow) VALUES (990011,'0001','SC-11','速查打印纸','A4','SCDYZ','包','总仓',"
            "25,25,18.5,:s)"), {{QStringLiteral("s"), stock}}));
        QString rights(21, QLatin1Char('1'));
        // Right 3 is the third character, at index 2; the others stay granted so that none of them
        // can cause the refusal.
        rights[2] = zeroRight ? QLatin1Char('1') : QLatin1Char('0');
        std::unique_ptr<TestDocument> d = quickSearchFor(module, rights, QStringLiteral("SC-11"));
        QVERIFY(d);
        const int before = d->frame->lines()->lineCount();
        ProductSearchPopup *popup = ProductSearchPopup::instance();
        popup->PickIntoFrame();
        if (!refusal.isEmpty()) {
            // The full list of messages is compared, so a second message after the refusal would
            // fail as well.
            QCOMPARE(env->dialogs.texts(), QStringList{refusal});
            QCOMPARE(d->frame->lines()->lineCount(), before);
        } else {
            QVERIFY2(env->dialogs.calls().isEmpty(), qPrintable(env->dialogs.texts().join(" / ")));
            QCOMPARE(d->frame->lines()->lineCount(), before + 1);
            const ProductLine l = d->frame->lines()->lines().last();
            QCOMPARE(l.value(QStringLiteral("sNo")), QStringLiteral("SC-11"));
            // The prices are formatted to two decimals first, so that 25 and 25.00 compare equal;
            // the cost below is compared as the text the line holds.
            QCOMPARE(LineNumber::format(LineNumber::valueOf(l.value(QStringLiteral("fEachPrice"))), "0.00"), price);
            QCOMPARE(LineNumber::format(LineNumber::valueOf(l.value(QStringLiteral("fdisprice"))), "0.00"), price);
            QCOMPARE(l.value(QStringLiteral("fReserve1")), cost);
        }
        popup->hidePopup();
    }

    // The quick search takes a product once unless "产品可复选" is ticked.
    void quickSearchRefusesAProductTwice()
    {
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT OR REPLACE INTO qvhproductinfo (iID,sSortNo,sNo,sName,sunit,swarehouse,fwhnow) "
            "VALUES (990012,'0001','SC-12','速查订书机','个','总仓',8)")));
        std::unique_ptr<TestDocument> d = quickSearchFor(6025, QString(21, QLatin1Char('1')), QStringLiteral("SC-12"));
        QVERIFY(d);
        const int before = d->frame->lines()->lineCount();
        ProductSearchPopup *popup = ProductSearchPopup::instance();
        auto *repeat = popup->findChild<QCheckBox *>(QStringLiteral("CHb_CanSname"));
        QVERIFY(repeat);
        // Set explicitly, because the popup is a single shared object and keeps whatever state it
        // was left in.
        repeat->setChecked(false);
        popup->PickIntoFrame();
        popup->PickIntoFrame();
        // The second pick adds nothing and gives one warning. Once the box is ticked, the same
        // product is added again and the number of messages stays at one.
        QCOMPARE(d->frame->lines()->lineCount(), before + 1);
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您已经选择了该商品")});
        QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Warning);
        repeat->setChecked(true);
        popup->PickIntoFrame();
        QCOMPARE(d->frame->lines()->lineCount(), before + 2);
        QCOMPARE(env->dialogs.calls().size(), 1);
        QVERIFY(TestEnv::lookAt(popup, "quick-product-popup"));
        // Unticked again for the tests that follow, which use the same popup.
        repeat->setChecked(false);
        popup->hidePopup();
    }

    // A shown column grows to the widest text it holds, measured as drawn,
    // but a long text takes it no further than 220 (or its laid-out width
    // when that is wider); hidden columns keep their width.
    void columnsGrowToTheirWidestText_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("short numbers stay as laid out") << 4 << "sNo" << QStringList{"A1", "B2"};
        QTest::newRow("a long number grows its column") << 4 << "sNo" << QStringList{"CP261101-000006-ABCDEFGHIJ", "A1"};
        QTest::newRow("the widest of several lines") << 9 << "fEachPrice" << QStringList{"1234", "123456789.125", "99"};
        QTest::newRow("names mixing scripts") << 6 << "specif" << QStringList{"激光打印机超长型号ABC-123", "激光"};
        QTest::newRow("a very long name stops at 220")
            << 6 << "specif" << QStringList{QString("激光打印机").repeated(12), "A"};
        QTest::newRow("a hidden column keeps its width") << 14 << "sNo" << QStringList{QString("X").repeated(60)};
    }
    void columnsGrowToTheirWidestText()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QStringList, texts);
        TestDocument d(6025);
        d.show();
        d.open(0);
        QTableWidget *g = grid(d);
        // The laid-out width and the hidden state are noted before any line exists, as the
        // starting point the growth is measured against.
        const int laid = g->columnWidth(column);
        const bool hidden = g->isColumnHidden(column);
        QList<ProductLine> lines;
        for (const QString &t : std::as_const(texts)) {
            ProductLine l;
            l.id = "0";
            l.setValue("sNo", "CP1");
            l.setValue("iNumber", "1");
            // Set last so that a row testing sNo replaces the default number given above; the
            // other rows keep CP1 and vary their own field.
            l.setValue(field, t);
            lines << l;
        }
        d.frame->lines()->setLines(lines);
        QCOMPARE(g->isColumnHidden(column), hidden);
        if (hidden) {
            QCOMPARE(g->columnWidth(column), laid);
            return;
        }
        const QFontMetrics fm(g->font());
        // The title in row 3 counts as a text too, and each text needs 10 pixels beyond its drawn
        // width.
        int need = fm.horizontalAdvance(cell(d, 3, column)) + 10;
        for (const QString &t : std::as_const(texts))
            need = qMax(need, fm.horizontalAdvance(t) + 10);
        // With a laid-out width of 60, texts needing 50 leave 60, texts needing 100 give 100, and
        // texts needing 300 stop at 220. A column laid out at 250 stays at 250 for the same 300,
        // because growing must not make it narrower.
        const int expected = need > laid ? qMin(need, qMax(220, laid)) : laid;
        QCOMPARE(g->columnWidth(column), expected);
    }

    // The extended grid shown again for another document holds nothing of
    // the one before: no line, hint or text of a longer document stays.
    void extendedGridShowsOnlyTheDocumentOpened()
    {
        session().ExtendedLineMode = 1;
        seedDocument();
        // A second document with a single line, shorter than document 1, so that rows or texts
        // left over from the longer one would be seen.
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {304, 2, 1, "CP261101-000004", 3, 99, 90, 80, 3}));
        TestDocument d(6025);
        d.show();
        // Compares each cell below the titles with the text the model gives for it: grid row r
        // shows line r - 1, and rows past the last line must be blank. The picking hint is
        // accepted where the document has no lines.
        const auto shows = [&](int rows) {
            QCOMPARE(grid(d)->rowCount(), rows);
            for (int r = 1; r < rows; ++r) {
                for (int c = 0; c < grid(d)->columnCount(); ++c) {
                    const QString expected = d.frame->lines()->lineCount() >= r
                                                 ? d.frame->lines()->cellText(r - 1, c) : QString();
                    if (d.frame->lines()->lineCount() > 0 || cell(d, r, c) != QString("点击选产品>>>"))
                        QCOMPARE(cell(d, r, c), expected);
                }
            }
        };
        d.open(1);
        // Three lines and the title row make 4 rows; an empty new document shows 6, and the
        // document with one line shows 2.
        shows(4);
        QCOMPARE(cell(d, 3, 7), QString("CP261101-000009"));
        d.open(0);
        shows(6);
        d.open(2);
        shows(2);
        QCOMPARE(cell(d, 1, 7), QString("CP261101-000004"));
        d.open(1);
        shows(4);
        // Lines a picker wrote back with its own colours show plainly.
        auto *picked = new QTableWidgetItem(QStringLiteral("CP261101-000007"));
        picked->setBackground(QColor(0xEE, 0xEE, 0xEE));
        // The table takes ownership of the item here, so the checks below ask the grid for the
        // item again instead of using this pointer.
        grid(d)->setItem(2, 7, picked);
        // Reads the changed grid back into the lines: the model must now agree with the new
        // product number, while the foreign background is gone and the cell can't be edited in
        // place.
        d.frame->RecalcTotalsExtended(grid(d), nullptr, 1);
        shows(4);
        QCOMPARE(cell(d, 2, 7), QString("CP261101-000007"));
        QVERIFY(!grid(d)->item(2, 7)->data(Qt::BackgroundRole).isValid());
        QCOMPARE(grid(d)->item(2, 7)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    // Deleting a saved line in the extended grid asks twice: the delete
    // itself, then whether the saved line may go, with the warning icon
    // and No preselected; No keeps the line.
    void extendedSavedLineDeleteWarns()
    {
        session().ExtendedLineMode = 1;
        seedDocument();
        TestDocument d(6025);
        d.show();
        d.open(1);
        QCOMPARE(grid(d)->rowCount(), 4);
        grid(d)->setCurrentCell(2, 7);
        // The answers are used in the order they are queued: Ok for the first question, No for the
        // second.
        env->dialogs.answerNext(DialogCall::Ok);
        env->dialogs.answerNext(DialogCall::No);
        d.frame->SBtn_DelClick();
        // Both questions must have come up; a single one would mean that a saved line can go
        // without the second warning.
        QCOMPARE(env->dialogs.calls().size(), 2);
        QCOMPARE(shownQuestion(env->dialogs.calls().first()),
                 QString("提示 | OK/Cancel | first preselected | warning icon | 你确定要删除吗?删除后不可恢复!"));
        QCOMPARE(shownQuestion(env->dialogs.calls().last()),
                 QString("警告！ | Yes/No | No preselected | warning icon | "
                         "您已经保存过当前明细记录\n您确定要删除，可能影响相关单据？确认"));
        QCOMPARE(grid(d)->rowCount(), 4);
        QCOMPARE(cell(d, 2, 7), QString("CP261101-000006"));
    }

    // A figure typed in place is held to the one limit of stored amounts
    // at the keystroke that takes the line beyond it, in both line modes:
    // the user is told, the cell keeps the value it had before the typing
    // (not the part typed so far) and the save writes that value.
    void typedFigureBeyondTheLimit_data()
    {
        // The limit is 9999999999999.99 for the discounted amount of a line, which is quantity
        // times discount price.
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("quantity");   // the line as stored
        QTest::addColumn<double>("disPrice");
        QTest::addColumn<bool>("typingQuantity");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("amount");    // the discounted amount shown afterwards
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            // 999999.999999999 * 10000000 gives exactly 9999999999999.99 and passes, while 1000000
            // * 10000000 is one cent more. In that row the first six digits are accepted and the
            // last zero crosses the limit, after which the cell must show 2 again and not 100000.
            QTest::newRow(m + "quantity at the limit")
                << mode << 2.0 << 10000000.0 << true << "999999.999999999" << true << "9999999999999.99";
            QTest::newRow(m + "quantity a cent above")
                << mode << 2.0 << 10000000.0 << true << "1000000" << false << "20000000.00";
            // Here the price is typed: 99999 * 100001000.01 is 9999999999999.99 as well, and
            // 1000000 * 10000000 goes one cent beyond it, so the amount stays at 1000000 * 1.
            QTest::newRow(m + "discount price at the limit")
                << mode << 99999.0 << 1.0 << false << "100001000.01" << true << "9999999999999.99";
            QTest::newRow(m + "discount price a cent above")
                << mode << 1000000.0 << 1.0 << false << "10000000" << false << "1000000.00";
        }
    }
    void typedFigureBeyondTheLimit()
    {
        QFETCH(int, mode);
        QFETCH(double, quantity);
        QFETCH(double, disPrice);
        QFETCH(bool, typingQuantity);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, amount);
        session().ExtendedLineMode = mode;
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {301, 1, 1, "CP1", quantity, 1, disPrice, 0, quantity}));
        TestDocument d(6025);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.open(1);
        // The first line is in row 4 of the classic grid and in row 1 of the extended one;
        // quantity, discount price and amount have their own column numbers in each.
        const int row = mode == 0 ? 4 : 1;
        const int column = mode == 0 ? (typingQuantity ? 8 : 10) : (typingQuantity ? 19 : 21);
        const int amountColumn = mode == 0 ? 12 : 23;
        const QString before = cell(d, row, column);
        grid(d)->setCurrentCell(row, column);
        QLineEdit *in = edit(d, mode == 0 ? "Edt_Input" : "SpEdt_SZIn");
        QVERIFY(in->isVisible());
        // The first key replaces the old value without selectAll(), since the editor must hold
        // just the typed text afterwards.
        QTest::keyClicks(in, typed);
        QCOMPARE(env->dialogs.lastText(), accepted ? QString() : MoneyAmount::tooLargeText());
        QCOMPARE(cell(d, row, column), accepted ? typed : before);
        QCOMPARE(in->text(), accepted ? typed : before);
        QCOMPARE(cell(d, row, amountColumn), amount);
        QCOMPARE(edit(d, "Edt_fRealTotalMoney")->text(), amount);
        QTest::keyClick(in, Qt::Key_Return);
        QCOMPARE(cell(d, row, column), accepted ? typed : before);
        if (!accepted) {
            // The whole text put in at once (pasted) and Enter: told too,
            // also on the last line of the extended grid.
            env->dialogs.clear();
            // Enter has moved the current cell on, so the test goes back before it puts the text
            // in.
            grid(d)->setCurrentCell(row, column);
            in->setText(typed);
            QTest::keyClick(in, Qt::Key_Return);
            QCOMPARE(env->dialogs.lastText(), MoneyAmount::tooLargeText());
            QCOMPARE(cell(d, row, column), before);
        }
        QVERIFY(d.save());
        const QString field = typingQuantity ? "iNumber" : "fdisprice";
        // The stored quantity or price and the stored amount must match what the screen showed, so
        // a refused figure must not reach the table by way of the save.
        QCOMPARE(LineFixture::value(QString("SELECT %1 FROM tlsaleprolit WHERE iID=301").arg(field)).toDouble(),
                 accepted ? typed.toDouble() : before.toDouble());
        QCOMPARE(LineFixture::value("SELECT fRealTotalPrice FROM tlsaleprolit WHERE iID=301").toDouble(), amount.toDouble());
    }

    // A price or discount price typed over with nothing keeps the value it
    // had, silently, in both line modes; the amounts and the save too.
    void blankPriceKeepsItsValue_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<int>("leaveKey");
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            // Enter and the arrow key are both tried because each leaves the cell in its own way,
            // and both have to put the old value back.
            QTest::newRow(m + "price, Enter") << mode << false << int(Qt::Key_Return);
            QTest::newRow(m + "discount price, Enter") << mode << true << int(Qt::Key_Return);
            QTest::newRow(m + "price, arrow up") << mode << false << int(Qt::Key_Up);
        }
    }
    void blankPriceKeepsItsValue()
    {
        QFETCH(int, mode);
        QFETCH(bool, discount);
        QFETCH(int, leaveKey);
        session().ExtendedLineMode = mode;
        seedDocument();
        TestDocument d(6025);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.open(1);
        const int row = mode == 0 ? 5 : 2;
        const int column = mode == 0 ? (discount ? 10 : 9) : (discount ? 21 : 20);
        const QString before = cell(d, row, column);
        // Both totals are noted before the typing, since the 7 typed below may change them for a
        // moment.
        const QString total = edit(d, "Edt_fTotalMoney")->text(), realTotal = edit(d, "Edt_fRealTotalMoney")->text();
        grid(d)->setCurrentCell(row, column);
        QLineEdit *in = edit(d, mode == 0 ? "Edt_Input" : "SpEdt_SZIn");
        QVERIFY(in->isVisible());
        // The 7 replaces the whole old price, so one Backspace leaves the editor empty; that is
        // the state the cell is then left in.
        QTest::keyClicks(in, "7");
        QTest::keyClick(in, Qt::Key_Backspace);
        QCOMPARE(in->text(), QString());
        QTest::keyClick(in, Qt::Key(leaveKey));
        QCOMPARE(cell(d, row, column), before);
        QVERIFY(env->dialogs.calls().isEmpty());
        QCOMPARE(edit(d, "Edt_fTotalMoney")->text(), total);
        QCOMPARE(edit(d, "Edt_fRealTotalMoney")->text(), realTotal);
        QVERIFY(d.save());
        // The four values come straight from the seed: 320 and 298 as prices, 5 * 320 = 1600 and 5
        // * 298 = 1490 as amounts. The .0 appears because SQLite writes real numbers that way when
        // it joins them to text.
        QCOMPARE(LineFixture::value("SELECT fEachPrice || '|' || fdisprice || '|' || fTotalPrice || '|' || fRealTotalPrice "
                                    "FROM tlsaleprolit WHERE iID=302").toString(),
                 QString("320.0|298.0|1600.0|1490.0"));
    }

    // The money boxes and cells show every digit of the widest amount they
    // can hold, in both line modes.
    void largeAmountsFitTheirBoxes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("classic") << 0;
        QTest::newRow("extended") << 1;
    }
    void largeAmountsFitTheirBoxes()
    {
        QFETCH(int, mode);
        session().ExtendedLineMode = mode;
        // The line gives 1000 * 999999999.99 = 999999999990.00, a large amount that has gone
        // through loading and adding up before the widest text is tried.
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {301, 1, 1, "CP1", 1000, 999999999.99, 999999999.99, 0, 1000}));
        TestDocument d(6025);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.open(1);
        QLineEdit *total = edit(d, "Edt_fTotalMoney"), *realTotal = edit(d, "Edt_fRealTotalMoney");
        QCOMPARE(total->text(), QString("999999999990.00"));
        QVERIFY(TestEnv::lookAt(&d, mode == 0 ? "large-amounts-classic" : "large-amounts-extended"));
        for (QLineEdit *box : {total, realTotal}) {
            // The widest text is put straight into the boxes and cells, without a line to match,
            // because just the room for drawing it is measured here.
            box->setText(AmountBox::widest());
            // What the box draws its text in: inside its frame and margins.
            const int room = box->contentsRect().width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room, qPrintable(box->objectName()));
        }
        const int row = mode == 0 ? 4 : 1;
        // Price, discount price, amount and discounted amount, in the column numbers of each grid.
        const QList<int> money = mode == 0 ? QList<int>{9, 10, 11, 12} : QList<int>{20, 21, 22, 23};
        const QFontMetrics fm(grid(d)->font());
        for (int c : money) {
            QTableWidgetItem *it = grid(d)->item(row, c);
            QVERIFY(it);
            it->setText(AmountBox::widest());
            QVERIFY2(fm.horizontalAdvance(it->text()) + 4 <= grid(d)->visualItemRect(it).width(), qPrintable(QString::number(c)));
        }
        QVERIFY(TestEnv::lookAt(&d, mode == 0 ? "widest-amounts-classic" : "widest-amounts-extended"));
    }

    // The extended grid after a save still shows every saved line; the
    // in-place number editor keeps to numbers.
    void extendedSaveKeepsRows()
    {
        session().ExtendedLineMode = 1;
        seedDocument();
        TestDocument d(6025);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.open(1);
        QCOMPARE(grid(d)->rowCount(), 4);
        QCOMPARE(cell(d, 2, 7), QString("CP261101-000006"));
        const int qty = 19;
        grid(d)->setCurrentCell(2, qty);
        QLineEdit *in = edit(d, "SpEdt_SZIn");
        QVERIFY(in->isVisible());
        in->selectAll();
        // The 8 replaces the selected 5 and the x is refused, so the quantity becomes 8.
        QTest::keyClicks(in, "8x");
        QCOMPARE(cell(d, 2, qty), QString("8"));
        QTest::keyClick(in, Qt::Key_Return);
        // As in the classic grid, Enter goes from the quantity to the price column beside it.
        QCOMPARE(grid(d)->currentColumn(), qty + 1);
        QVERIFY(TestEnv::lookAt(&d, "line-frame-extended"));
        QVERIFY(d.save());
        QCOMPARE(grid(d)->rowCount(), 4);
        // Column 0 holds the database id of a line, so this shows that the last line came through
        // the save with its own id.
        QCOMPARE(cell(d, 3, 0), QString("303"));
        // Both fields were seeded with 5. The typed 8 must arrive in iNumber, and funProCout has
        // to follow it.
        QCOMPARE(LineFixture::value("SELECT iNumber || '|' || funProCout FROM tlsaleprolit WHERE iID=302").toString(),
                 QString("8.0|8.0"));
    }
};

// Supplies main() with the application object that widgets need and runs the slots of the class.
// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestLineFrame)
#include "tst_lineframe.moc"
