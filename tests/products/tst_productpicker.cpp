/*
 * Drives the product picker through Qt Test against a started test program and its database, and
 * checks picked lines, totals, searches, deletions and the dialogs shown. One TestEnv lives from
 * initTestCase to cleanupTestCase; init() runs before each data row and puts back the dialog log,
 * the line mode and the category grants, but not rows that tests add to tables. Most window tests
 * call picker(), search, pick a product, then read the line grid, LastRow and totalText(). Two go
 * through ProductLinePicker::pick instead, with a ModalScript step acting as the user. The line
 * mode is global session state, so tests of extended lines set it before they build a window.
 */
#include "../documents/linefixture.h"

#include <QScopeGuard>
#include <QTreeWidget>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <listgestures.h>
#include <substringsearch.h>
#include <QLineEdit>
#include <linenumber.h>
#include <moneyamount.h>
#include <logwatch.h>
#include <modalscript.h>
#include <pickrules.h>
#include <productmodules.h>
#include <productsearch.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <shownquestion.h>
#include <productpicker.h>
#include <windowregistry.h>
#include <productlinepicker.h>

using namespace ProductModules;

namespace {
// A missing item and a blank one both read as an empty string, so comparing with QString() accepts
// either.
QString cell(QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *it = g->item(r, c);
    return it ? it->text() : QString();
}

// Builds a string of twenty '1' flags and then sets two by zero-based index: 2 for zero stock, 16
// for prices. rights(false) is therefore "110" followed by seventeen '1's.
QString rights(bool zeroStock, bool prices = true)
{
    QString r(20, QLatin1Char('1'));
    r[2] = zeroStock ? QLatin1Char('1') : QLatin1Char('0');
    r[16] = prices ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

// Where a line's quantity, price, discount price and amount stand in the
// picker's grid: fixed columns of the classic grid, those of the column
// list in the extended one.
struct LineCells
{
    // The defaults are the classic layout. Row 4 is the first line because picker() starts with
    // four rows and LastRow 3.
    int row = 4, quantity = 8, price = 9, disPrice = 10, amount = 11;
};

// Lets one test body serve both grids: it asks for the cells by role and doesn't need to know
// which layout is showing.
LineCells lineCells(const ProductPicker &p, int mode)
{
    // An empty initialiser keeps the member defaults, which are the classic columns.
    if (mode == 0)
        return {};
    // The position of an entry in this tree is used as the column index in the extended grid, and
    // its sixth text is compared with the field name.
    auto *titles = p.findChild<QTreeWidget *>(QStringLiteral("LV_ListTitleSet"));
    // Gives -1 for an unknown field. The null test sits in the loop condition, so a missing tree
    // also ends in -1 instead of a crash.
    const auto column = [titles](const char *field) {
        for (int i = 0; titles && i < titles->topLevelItemCount(); ++i) {
            if (titles->topLevelItem(i)->text(5).compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    // The extended grid has its first line in row 1, not 4. A column that wasn't found is passed
    // on as -1, so a caller has to check before it asks for an item.
    return {1, column("iNumber"), column("fEachPrice"), column("fdisprice"), column("fTotalPrice")};
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name, which runs once per row. The slots share one database, so a test that alters a
// product or renames a table has to put it back itself.
class TestProductPicker : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A picker for a document with an empty classic line grid.
    std::unique_ptr<ProductPicker> picker(int module, const QString &lineTable = QStringLiteral("tjExpoProLit"))
    {
        // Module and tables are set before show(), and categoryGrant relies on the list being
        // filled by the time this returns. The caller owns the window, which closes when the
        // pointer goes out of scope.
        auto p = std::make_unique<ProductPicker>();
        p->ModuleNo = module;
        p->LineTable = lineTable;
        p->SourceTable = QStringLiteral("qvhproductinfo");
        QTableWidget *g = p->lineGrid();
        g->setColumnCount(16);
        g->setRowCount(4);
        // LastRow is the index of the last line in use. With 3 there are no lines yet, and the
        // first pick moves it to 4.
        p->LastRow = 3;
        p->show();
        return p;
    }
    // Picks the product of the list whose number is no.
    static bool pick(ProductPicker &p, const QString &no)
    {
        // Only searches the rows now listed, so SearchRecords has to bring the product up first.
        // True means that the product was found and the pick was tried, not that a line was made:
        // a refused duplicate and a price over the limit also return true.
        for (int r = 0; r < p.listRowCount(); ++r) {
            if (p.listValue(r, QStringLiteral("sNo")) == no) {
                // AddSelectedRecord takes no argument and works on the selected row, so the
                // selection has to come first.
                p.selectListRow(r);
                p.AddSelectedRecord();
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // The program has to be up before the login. A failed QVERIFY returns at once, so no login
        // is tried without it.
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    // Ends the environment as part of the test run, not later when the test object itself is
    // destroyed.
    void cleanupTestCase() { env.reset(); }
    void init()
    {
        // With the log emptied, lastText(), texts() and calls() speak of the current data row
        // alone.
        env->dialogs.clear();
        // Some tests switch to extended lines without a guard of their own, such as clausePick;
        // this reset keeps them from changing the next test.
        session().ExtendedLineMode = 0;
        LineFixture::plainFormats();
        // Zero in iReserve2 means no category limit. Resetting every row keeps a warehouse grant
        // from an earlier test from shortening the lists here.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=0")));
    }

    // The stock rules of the documents, in both line modes.
    void stockRules_data()
    {
        // The rows pair module, line mode, right and stock so that neighbours differ in little.
        // The maximum matters in the stock-in rows; -1 and 0 both stand for no maximum there, as
        // 500 in stock is still taken.
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zeroRight");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        // The verdicts are held as int so that the table needs only plain column types.
        const int take = int(PickRules::Verdict::Take), ask = int(PickRules::Verdict::Ask),
                  refuse = int(PickRules::Verdict::Refuse);
        QTest::newRow("sales bill, stock, no right") << int(SalesBill) << 0 << false << 5.0 << -1.0 << take << "";
        QTest::newRow("sales bill, zero, no right")
            << int(SalesBill) << 0 << false << 0.0 << -1.0 << refuse
            << "您没有直接选择零库存产品销售单权限,如果需要请到[系统用户授权]模块授权[销售单]使用！";
        // Stock below zero is refused just like zero, and each document names itself in its
        // message.
        QTest::newRow("stock-out, negative, no right, extended")
            << int(StockOut) << 1 << false << -2.0 << -1.0 << refuse
            << "您没有直接选择零库存产品出库单权限,如果需要请到[系统用户授权]模块授权[出库单]使用！";
        QTest::newRow("sales bill, zero, right, classic asks")
            << int(SalesBill) << 0 << true << 0.0 << -1.0 << ask << "[P1激光打印机]已经没有库存,您确定要选择吗?";
        // Same input as the row above except for the mode: with the right, extended sales bills
        // take an empty product silently where classic ones ask. Stock-out bills keep asking in
        // extended mode, as a row below shows.
        QTest::newRow("sales bill, zero, right, extended takes") << int(SalesBill) << 1 << true << 0.0 << -1.0 << take << "";
        QTest::newRow("my sales bills, zero, right, extended takes")
            << int(OwnSalesBills) << 1 << true << 0.0 << -1.0 << take << "";
        QTest::newRow("stock-out, zero, right, extended asks")
            << int(StockOut) << 1 << true << 0.0 << -1.0 << ask << "[P1激光打印机]已经没有库存,您确定要选择吗?";
        QTest::newRow("quote, zero: no rule") << int(Quote) << 0 << false << 0.0 << -1.0 << take << "";
        QTest::newRow("stock-in, no maximum") << int(StockIn) << 0 << false << 500.0 << -1.0 << take << "";
        QTest::newRow("stock-in, maximum 0 is none") << int(StockIn) << 0 << false << 500.0 << 0.0 << take << "";
        QTest::newRow("stock-in, below maximum") << int(StockIn) << 1 << false << 99.0 << 100.0 << take << "";
        // The limit itself already asks: 99 of 100 is taken, 100 of 100 is questioned, so the
        // comparison is "at least", not "more than".
        QTest::newRow("stock-in, at maximum")
            << int(StockIn) << 0 << false << 100.0 << 100.0 << ask << "[P1激光打印机]已经达到最大库存100,您确定要选择吗?";
        QTest::newRow("stock-in, zero stock is fine") << int(StockIn) << 0 << false << 0.0 << 100.0 << take << "";
    }
    void stockRules()
    {
        QFETCH(int, module);
        QFETCH(int, mode);
        QFETCH(bool, zeroRight);
        QFETCH(double, stock);
        QFETCH(double, maximum);
        QFETCH(int, verdict);
        QFETCH(QString, text);
        // The rule is called directly without a window. The product is given as number, name,
        // stock and maximum; the number and name run together in the message, as in "P1激光打印机".
        const PickRules::Outcome o = PickRules::stockRule(module, mode == 1, rights(zeroRight),
                                                          {QStringLiteral("P1"), QStringLiteral("激光打印机"), stock, maximum},
                                                          QStringLiteral("0"));
        QCOMPARE(int(o.verdict), verdict);
        QCOMPARE(o.text, text);
    }

    // Every search flips the direction; exact search compares with "=" but
    // a blank text with LIKE ''; typed ASCII goes upper-case.
    void searchStatements()
    {
        // One object is used for the whole test because the sort direction is state that it keeps
        // between builds. The order of the calls below therefore matters: the first gives desc,
        // the second asc.
        ProductSearch s;
        ProductSearch::Statement a = s.build(QStringLiteral("XSQ"), QStringLiteral("sNo"), ProductSearch::ByText);
        QVERIFY(a.sql.contains(QStringLiteral("Order By sNo desc")));
        // The text is bound with a percent sign on both sides, so a text search finds it anywhere
        // in the field.
        QCOMPARE(a.params.value(QStringLiteral("asName")).toString(), QStringLiteral("%XSQ%"));
        a = s.build(QStringLiteral("XSQ"), QStringLiteral("sNo"), ProductSearch::ByText);
        QVERIFY(a.sql.contains(QStringLiteral("Order By sNo asc")));
        // From here on the object compares exactly, which also holds for the last build with the
        // quote in it.
        s.Exact = true;
        a = s.build(QString(), QString(), ProductSearch::ByText);
        QVERIFY(a.sql.contains(QStringLiteral("(sNo LIKE :asNo)")));
        QCOMPARE(a.params.value(QStringLiteral("asNo")).toString(), QString());
        a = s.build(QStringLiteral("P1"), QString(), ProductSearch::ByText);
        QVERIFY(a.sql.contains(QStringLiteral("(sNo=:asNo)")));
        // Without a sort field the statement falls back to a fixed order with no direction word,
        // and it stops at 50 rows.
        QVERIFY(a.sql.endsWith(QStringLiteral(" ORDER BY sSortNo , iID LIMIT 50")));
        // Blanks at both ends are cut before the letters are raised; text without letter case
        // comes back unchanged.
        QCOMPARE(ProductSearch::searchText(QStringLiteral(" xsq ")), QStringLiteral("XSQ"));
        QCOMPARE(ProductSearch::searchText(QStringLiteral("显示器")), QStringLiteral("显示器"));
        // A typed quote or semicolon is a value, never SQL.
        a = s.build(QStringLiteral("x' OR 1=1; --"), QString(), ProductSearch::ByText);
        QVERIFY(!a.sql.contains(QStringLiteral("1=1")));
    }

    // Search while typing in the quick search takes plain letters and digits
    // of three or more only.
    void typingSearches_data()
    {
        // The last three rows are all long enough, with three, four and five characters. It is the
        // kind of character that stops them, so a length check alone would not pass.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searches");
        QTest::newRow("two letters") << "xs" << false;
        QTest::newRow("three letters") << "xsq" << true;
        QTest::newRow("digits") << "000012" << true;
        QTest::newRow("chinese") << "显示器" << false;
        QTest::newRow("space inside") << "xs q" << false;
        QTest::newRow("punctuation") << "cp-01" << false;
    }
    void typingSearches()
    {
        QFETCH(QString, text);
        QFETCH(bool, searches);
        QCOMPARE(ProductSearch::typingSearches(text), searches);
    }

    // The category grant: a granted warehouse limits the list, a deleted
    // one shows nothing, and a grant that could not be read is read again
    // at the next search instead of leaving the picker finding nothing.
    void categoryGrant()
    {
        // The grant is stored per user group, so the test changes the row of the group that is
        // logged in.
        const int group = session().CurrentUserGroupNo;
        const int branch = SqlQuery::scalar(QStringLiteral("SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=7003 AND "
                                                              "sName='上海分仓'"))
                               .toInt();
        // A failed lookup converts to 0, which would mean "no limit" in the update below and let
        // the test run without any grant.
        QVERIFY(branch > 0);
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=:b WHERE iUserGroupNo=:g AND iSerNo=7003"),
                                 {{QStringLiteral("b"), branch}, {QStringLiteral("g"), group}}));
        auto p = picker(StockOut);
        // Checked first because the loop below would pass on an empty list without comparing
        // anything.
        QVERIFY(p->listRowCount() > 0);
        for (int r = 0; r < p->listRowCount(); ++r)
            QCOMPARE(p->listValue(r, QStringLiteral("sSortName")), QStringLiteral("上海分仓"));

        // This id is meant to match no warehouse. The limit has to stay in force and give an empty
        // list, not fall away and show every product.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=999999 WHERE iUserGroupNo=:g AND "
                                                "iSerNo=7003"),
                                 {{QStringLiteral("g"), group}}));
        auto deleted = picker(StockOut);
        QCOMPARE(deleted->listRowCount(), 0);

        // The grant is cleared before the table goes away, so that the later search is not still
        // held to the missing warehouse.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=0")));
        // Renaming makes the read of the grant fail while its rows are kept for the second half of
        // the test.
        QVERIFY(SqlQuery::run(QStringLiteral("ALTER TABLE tllSysUserLicense RENAME TO tllSysUserLicense_x")));
        // Declared outside the block so that the same window outlives the log expectation and can
        // search again once the table is back.
        std::unique_ptr<ProductPicker> failing;
        {
            // The block limits the expected log entry to the opening of this picker, which is when
            // the missing table is read.
            LogWatch::Expect e(QStringLiteral("no such table"));
            failing = picker(StockOut);
        }
        QCOMPARE(failing->listRowCount(), 0);
        QVERIFY(env->dialogs.texts().contains(QStringLiteral("访问数据库出现错误！")));
        // The search without a grant says so with the question icon.
        const auto notice = std::find_if(env->dialogs.calls().cbegin(), env->dialogs.calls().cend(),
                                         [](const DialogCall &c) { return c.text == QStringLiteral("访问数据库错误"); });
        // The iterator has to be checked before it is used: an end iterator must not be
        // dereferenced in the next line.
        QVERIFY(notice != env->dialogs.calls().cend());
        QCOMPARE(notice->kind, DialogCall::Notice);
        QVERIFY(SqlQuery::run(QStringLiteral("ALTER TABLE tllSysUserLicense_x RENAME TO tllSysUserLicense")));
        // The same window now finds products, so the failed read was not kept as a grant that
        // matches nothing.
        QVERIFY(failing->SearchRecords(QStringLiteral("打印"), QString(), ProductSearch::ByText) > 0);
    }

    // Classic lines: the first product lands in row 4 as line 1 with
    // quantity 1 at the sales price (the cost on stock-in bills); a second
    // pick of the same number is refused; the totals follow.
    void classicPick_data()
    {
        // This table also feeds extendedPickTotals. Both prices belong to product CP251116-000001
        // in the test data: 1580 for sale and 1180 at cost.
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("price");
        QTest::newRow("stock-out at sales prices") << int(StockOut) << "1580";
        QTest::newRow("stock-in at cost") << int(StockIn) << "1180";
    }
    void classicPick()
    {
        QFETCH(int, module);
        QFETCH(QString, price);
        // The line table has to match the module, since stock-in and stock-out lines are kept in
        // different tables.
        auto p = picker(module, module == StockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"));
        p->SearchRecords(QStringLiteral("CP251116-000001"), QString(), ProductSearch::ByText);
        QVERIFY(pick(*p, QStringLiteral("CP251116-000001")));
        QTableWidget *g = p->lineGrid();
        QCOMPARE(p->LastRow, 4);
        // Classic columns used here: 3 is the line number, 4 the product number, 8 the quantity
        // and 9 the price.
        QCOMPARE(cell(g, 4, 3), QStringLiteral("1"));
        QCOMPARE(cell(g, 4, 4), QStringLiteral("CP251116-000001"));
        QCOMPARE(cell(g, 4, 8), QStringLiteral("1"));
        // Compared as numbers so that the way the cell writes its decimals doesn't matter.
        QCOMPARE(LineNumber::valueOf(cell(g, 4, 9)), price.toDouble());
        // Column 0 carries the database id of a saved line; blank marks a line that exists only in
        // the grid. The delete tests fill it to stand for saved lines.
        QCOMPARE(cell(g, 4, 0), QString());
        // Total 0 is the sum of quantities and total 1 the sum of amounts. With one line of
        // quantity 1, the amount is simply the price.
        QCOMPARE(p->totalText(0), QStringLiteral("1"));
        QCOMPARE(LineNumber::valueOf(p->totalText(1)), price.toDouble());
        // pick() is true here too because the product is listed. The refusal shows in the message
        // and in LastRow staying at 4.
        QVERIFY(pick(*p, QStringLiteral("CP251116-000001")));
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("您已经选择了[CP251116-000001激光打印机]"));
        QCOMPARE(p->LastRow, 4);
    }

    // The extended grid's totals are the lines' own amounts: the picked
    // line's price once, not 0 (the lines hold no prices the totals could
    // be worked out from again).
    void extendedPickTotals_data() { classicPick_data(); }
    void extendedPickTotals()
    {
        QFETCH(int, module);
        QFETCH(QString, price);
        session().ExtendedLineMode = 1;
        // The guard puts the classic mode back even when a failed check returns early.
        const auto classic = qScopeGuard([] { session().ExtendedLineMode = 0; });
        auto p = picker(module, module == StockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"));
        p->SearchRecords(QStringLiteral("CP251116-000001"), QString(), ProductSearch::ByText);
        QVERIFY(pick(*p, QStringLiteral("CP251116-000001")));
        QCOMPARE(p->totalText(0), QStringLiteral("1"));
        QCOMPARE(LineNumber::valueOf(p->totalText(1)), price.toDouble());
        QVERIFY(LineNumber::valueOf(p->totalText(2)) > 0);
    }

    // The picker's line amounts and totals are the exact product of the
    // quantity and price it shows, rounded once, in both grids: just below
    // a half-cent tie, at a trillion and beyond 64-bit cents.
    void pickedAmountsInExactCents_data()
    {
        // The first two rows catch rounding done twice. 879.903 × 109119.433 is 96014516.454999,
        // which gives .45; rounded to three decimals first it would be .455 and end as .46.
        // 57500.009 × 87307.22 is 5020165935.76498 and would end as .77 in the same way. The
        // largest amount is about 10^20 cents, more than a signed 64-bit integer holds (about 9.2
        // × 10^18).
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            QTest::newRow(m + "below a tie") << mode << "879.903" << "109119.433" << "96014516.45";
            QTest::newRow(m + "below a tie, billions") << mode << "57500.009" << "87307.22" << "5020165935.76";
            QTest::newRow(m + "a trillion") << mode << "1000" << "999999999.99" << "999999999990.00";
            QTest::newRow(m + "largest") << mode << "1000000000" << "999999999.99" << "999999999990000000.00";
        }
    }
    void pickedAmountsInExactCents()
    {
        QFETCH(int, mode);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        session().ExtendedLineMode = mode;
        const auto classic = qScopeGuard([] { session().ExtendedLineMode = 0; });
        auto p = picker(int(StockOut), QStringLiteral("tjExpoProLit"));
        p->SearchRecords(QStringLiteral("CP251116-000001"), QString(), ProductSearch::ByText);
        QVERIFY(pick(*p, QStringLiteral("CP251116-000001")));
        QTableWidget *g = p->lineGrid();
        const LineCells at = lineCells(*p, mode);
        const int row = at.row, cq = at.quantity, cp = at.price, cd = at.disPrice, ct = at.amount;
        // lineCells() gives -1 for a column it can't find. Stopping here keeps the item() calls
        // below from returning null.
        QVERIFY(cq >= 0 && cp >= 0 && cd >= 0 && ct >= 0);
        // Writing to the items goes round the input box and its limit on amounts, which the larger
        // rows exceed.
        g->item(row, cq)->setText(quantity);
        g->item(row, cp)->setText(price);
        // The discount price is set equal to the price, so both amount totals have to show the
        // same figure as the line.
        g->item(row, cd)->setText(price);
        if (mode == 0) {
            p->RecalcTotals(row);
        } else {
            // In the extended grid the line is made current before its totals are worked out; the
            // classic call is given the row instead.
            g->setCurrentCell(row, cq);
            p->RecalcTotalsExtended(0);
        }
        QCOMPARE(cell(g, row, ct), amount);
        QCOMPARE(p->totalText(1), amount);
        QCOMPARE(p->totalText(2), amount);
    }

    // A quantity typed into the picker's lines is held to the one limit of
    // stored amounts at the keystroke that takes the line beyond it, in
    // both grids: the user is told and the cell keeps its value.
    void typedFigureBeyondTheLimit_data()
    {
        // The rows meet at the limit for a price of 10000000: 999999.999999999 gives
        // 9999999999999.99 and is accepted, while 1000000 gives 10000000000000.00, one cent more,
        // and is refused.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            QTest::newRow(m + "the limit") << mode << "999999.999999999" << true;
            QTest::newRow(m + "a cent above") << mode << "1000000" << false;
        }
    }
    void typedFigureBeyondTheLimit()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        session().ExtendedLineMode = mode;
        const auto classic = qScopeGuard([] { session().ExtendedLineMode = 0; });
        auto p = picker(int(StockOut), QStringLiteral("tjExpoProLit"));
        p->SearchRecords(QStringLiteral("CP251116-000001"), QString(), ProductSearch::ByText);
        QVERIFY(pick(*p, QStringLiteral("CP251116-000001")));
        QTableWidget *g = p->lineGrid();
        const LineCells at = lineCells(*p, mode);
        const int row = at.row, cq = at.quantity, cp = at.price, cd = at.disPrice, ct = at.amount;
        g->item(row, cp)->setText(QStringLiteral("10000000"));
        g->item(row, cd)->setText(QStringLiteral("10000000"));
        // Brings the amount to 10000000.00 for the quantity of 1 before any typing. That is the
        // figure the refused row has to keep.
        mode == 0 ? p->RecalcTotals(row) : p->RecalcTotalsExtended(1);
        g->setFocus();
        // Moving to the quantity cell is expected to bring up the input box over the grid. Each
        // grid has its own box, hence the two names.
        g->setCurrentCell(row, cq);
        QLineEdit *in = p->findChild<QLineEdit *>(mode == 0 ? QStringLiteral("Edt_Input") : QStringLiteral("SpEdt_SZIn"));
        QVERIFY(in && in->isVisible());
        // Keys arrive one at a time, so "1000000" passes through 100000, which still fits, and is
        // refused at its last zero. The box then shows 1, the value of the cell, and not the
        // digits that had fitted.
        QTest::keyClicks(in, typed);
        QCOMPARE(env->dialogs.lastText(), accepted ? QString() : MoneyAmount::tooLargeText());
        QCOMPARE(in->text(), accepted ? typed : QStringLiteral("1"));
        // Return takes the box's text into the cell. After a refusal that text is 1 again, so
        // quantity and amount stay as they were.
        QTest::keyClick(in, Qt::Key_Return);
        const QString amount = accepted ? QStringLiteral("9999999999999.99") : QStringLiteral("10000000.00");
        QCOMPARE(cell(g, row, cq), accepted ? typed : QStringLiteral("1"));
        QCOMPARE(cell(g, row, ct), amount);
        QCOMPARE(p->totalText(1), amount);
    }

    // A product whose price is beyond the limit (a record older than it)
    // makes no line.
    void productPricedBeyondTheLimit()
    {
        const QString no = QStringLiteral("CP251116-000001");
        // Read before the update so that the guard can write the real price back; later tests use
        // the same product.
        const double price = LineFixture::value(QStringLiteral("SELECT fEachPrice FROM qvhproductinfo WHERE sNo='%1'").arg(no)).toDouble();
        // One cent above the largest amount the typing test accepts, so even a quantity of 1 goes
        // over the limit.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE qvhproductinfo SET fEachPrice=10000000000000 WHERE sNo='%1'").arg(no)));
        const auto restore = qScopeGuard([&] {
            SqlQuery::run(QStringLiteral("UPDATE qvhproductinfo SET fEachPrice=:p WHERE sNo='%1'").arg(no),
                          {{QStringLiteral("p"), price}});
        });
        // Opened after the update, so the list holds the raised price.
        auto p = picker(int(StockOut), QStringLiteral("tjExpoProLit"));
        p->SearchRecords(no, QString(), ProductSearch::ByText);
        QVERIFY(pick(*p, no));
        QCOMPARE(env->dialogs.lastText(), MoneyAmount::tooLargeText());
        // LastRow still at 3 and an empty row 4 show that no half-made line was left behind.
        QCOMPARE(p->LastRow, 3);
        QCOMPARE(cell(p->lineGrid(), 4, 4), QString());
    }

    // A wider or narrower window goes to the product names of the list and
    // of the lines: the other columns keep their widths.
    void nameColumnsStretch_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide window") << 1300;
        QTest::newRow("default size") << 952;
        QTest::newRow("narrowed") << 700;
    }
    void nameColumnsStretch()
    {
        QFETCH(int, width);
        auto p = picker(StockOut);
        p->SearchRecords(QString(), QString(), ProductSearch::ByText);
        p->resize(width, 538);
        // Lets the pending resize and layout events run; without them the widths could be measured
        // before the columns adjust.
        QApplication::processEvents();
        auto *list = p->findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
        QVERIFY(list);
        // The column is found by its title, so the test doesn't depend on where the list places
        // it.
        int name = -1;
        for (int c = 0; c < list->columnCount(); ++c) {
            if (list->horizontalHeaderItem(c) && list->horizontalHeaderItem(c)->text() == QStringLiteral("产品名称"))
                name = c;
        }
        QVERIFY(name >= 0);
        // Forty pixels are expected to stay free at the right once the list is at least 665 wide,
        // and none below that.
        const int margin = list->width() >= 665 ? 40 : 0;
        // Sums the visible columns; a hidden one takes no room and counts as 0.
        const auto used = [](QTableWidget *g) {
            int sum = 0;
            for (int c = 0; c < g->columnCount(); ++c)
                sum += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
            return sum;
        };
        // The name column gets what the others and the margin leave, but never less than 120. With
        // a viewport of 900, other columns of 600 and a margin of 40 it would be 260 wide; with a
        // viewport of 700 only 60 would be left, so it stays at 120 and the columns no longer fit.
        if (list->viewport()->width() - (used(list) - list->columnWidth(name)) - margin >= 120)
            QCOMPARE(used(list), list->viewport()->width() - margin);
        else
            QCOMPARE(list->columnWidth(name), 120);
        QTableWidget *lines = p->lineGrid();
        // In the line grid the name is column 5 and its minimum 110. The check is skipped when the
        // grid is hidden or there is less room than that.
        if (lines->isVisible() && lines->viewport()->width() - (used(lines) - lines->columnWidth(5)) - margin >= 110)
            QCOMPARE(used(lines), lines->viewport()->width() - margin);
    }

    // Deleting the middle one of three new lines keeps the numbers in
    // order; a saved line is only taken off the grid: the document deletes
    // it when it saves, not the picker.
    void deleteLines()
    {
        auto p = picker(StockOut);
        QTableWidget *g = p->lineGrid();
        p->SearchRecords(QStringLiteral("CP2"), QString(), ProductSearch::ByText);
        QVERIFY(p->listRowCount() >= 3);
        for (int r = 0; r < 3; ++r) {
            p->selectListRow(r);
            p->AddSelectedRecord();
        }
        // Three picks on top of the starting value of 3.
        QCOMPARE(p->LastRow, 6);
        const QString third = cell(g, 6, 4);
        // The delete button works on the current row, here the second of the three lines.
        g->setCurrentCell(5, 4);
        p->SBtn_DelClick();
        QCOMPARE(p->LastRow, 5);
        QCOMPARE(cell(g, 5, 3), QStringLiteral("2"));
        QCOMPARE(cell(g, 5, 4), third);

        // A real record with the id 880 is needed so that the count at the end can show whether
        // the picker touched the table.
        QVERIFY(LineFixture::insert(QStringLiteral("tjExpoProLit"), StockOut, {880, 88, 1, QStringLiteral("P1"), 2, 1, 1, 0, 0}));
        g->setRowCount(g->rowCount() + 1);
        const int r = g->rowCount() - 1;
        // The 880 in column 0 makes this a saved line, unlike the three picked above.
        for (int c = 0; c < 16; ++c)
            g->setItem(r, c, new QTableWidgetItem(c == 0 ? QStringLiteral("880") : c == 4 ? QStringLiteral("P1") : QStringLiteral("2")));
        p->LastRow = r;
        g->setCurrentCell(r, 4);
        p->SBtn_DelClick();
        QCOMPARE(p->LastRow, r - 1);
        // The line has left the grid, but its record is still there for the document to deal with.
        QCOMPARE(LineFixture::count(QStringLiteral("tjExpoProLit"), QStringLiteral("iID=880")), 1);
    }

    // A sales-bill line with shipments cannot be taken off.
    void deleteShippedSalesLine_data()
    {
        // Column 1 holds 5 and column 13 what is still unshipped. Equal figures mean nothing has
        // left yet, so the line may go; 3 against 5 means that two were shipped.
        QTest::addColumn<QString>("unshipped");
        QTest::addColumn<bool>("removed");
        QTest::newRow("3 of 5 unshipped") << "3" << false;
        QTest::newRow("5 of 5 unshipped") << "5" << true;
    }
    void deleteShippedSalesLine()
    {
        QFETCH(QString, unshipped);
        QFETCH(bool, removed);
        auto p = picker(SalesBill, QStringLiteral("tlsaleprolit"));
        QTableWidget *g = p->lineGrid();
        g->setRowCount(5);
        // Every cell gets an item first, because the setText calls below need existing ones. The
        // id 901 in column 0 makes the line a saved one.
        for (int c = 0; c < 16; ++c)
            g->setItem(4, c, new QTableWidgetItem(QStringLiteral("x")));
        g->item(4, 0)->setText(QStringLiteral("901"));
        g->item(4, 1)->setText(QStringLiteral("5"));
        g->item(4, 13)->setText(unshipped);
        p->LastRow = 4;
        g->setCurrentCell(4, 4);
        p->SBtn_DelClick();
        QCOMPARE(p->LastRow == 3, removed);
        if (!removed)
            QCOMPARE(env->dialogs.lastText(), QStringLiteral("该产品已有出库记录,不能删除!"));
    }

    // In the extended grid a saved line goes only after a question with
    // the warning icon and No preselected; No keeps it.
    void extendedSavedLineDeleteWarns()
    {
        session().ExtendedLineMode = 1;
        auto p = picker(StockOut);
        QTableWidget *g = p->lineGrid();
        // In the extended grid row 1 is the first line, and the 880 in column 0 marks it as saved,
        // which is what brings up the question.
        g->setRowCount(2);
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(1, c, new QTableWidgetItem(c == 0 ? QStringLiteral("880") : QStringLiteral("2")));
        g->setCurrentCell(1, 4);
        // The answer has to be queued first, since the question appears and is answered inside
        // SBtn_DelClick.
        env->dialogs.answerNext(DialogCall::No);
        p->SBtn_DelClick();
        QCOMPARE(env->dialogs.calls().size(), 1);
        // shownQuestion() puts title, buttons, preselected button, icon and text into one string,
        // so a single comparison covers the whole dialog.
        QCOMPARE(shownQuestion(env->dialogs.calls().first()),
                 QStringLiteral("警告！ | Yes/No | No preselected | warning icon | "
                                "您已经保存过当前明细记录\n您确定要删除，可能影响相关单据？确认"));
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(cell(g, 1, 0), QStringLiteral("880"));
    }

    // The price history lists the partner's last prices of the product,
    // with the product number bound (an apostrophe in it is just text).
    void priceHistory()
    {
        // The bill is tied to partner 77 through iFk6061, the partner and the number that
        // LoadPriceHistory is given below.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus, iFk6061) VALUES (500, 'XS-H', '进行中', 77)")));
        // Twelve lines with prices from 100 to 111, two more than the history shows. The first row
        // has to be 111.00, so the latest line comes first and the oldest ones drop out.
        for (int i = 0; i < 12; ++i)
            QVERIFY(LineFixture::insert(QStringLiteral("tlsaleprolit"), SalesBill,
                                        {qint64(5000 + i), 500, i + 1, QStringLiteral("O'NEIL-1"), 1, 100.0 + i, 90, 0, 1}));
        auto p = picker(SalesBill, QStringLiteral("tlsaleprolit"));
        QVERIFY(p->LoadPriceHistory(QStringLiteral("O'NEIL-1"), 77, SalesBill, 6061));
        auto *h = p->findChild<QTableWidget *>(QStringLiteral("DBG_prolitHis"));
        QCOMPARE(h->rowCount(), 10);
        QVERIFY(h->item(0, 6));
        QCOMPARE(h->item(0, 6)->text(), QStringLiteral("111.00"));
    }

    // "分析库余" counts what open sales bills still have to ship; a finished
    // bill's left-overs are not waiting for goods.
    void stockAnalysis()
    {
        // One open, one finished and one cancelled sales bill; only the open one may count as
        // waiting for goods.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus) VALUES (601, 'A', '进行中'), "
                                                "(602, 'B', '已完成'), (603, 'C', '已取消')")));
        // The same idea for goods coming in: the first bill is not yet in stock, the second
        // already is and must not be counted again.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, shabitus) VALUES (701, 'R', '未入库'), "
                                                "(702, 'S', '已入库')")));
        // Runs on through both loops, so that each line gets its own id.
        int id = 6000;
        // Each line has a quantity of 9 with 4 still to ship. The result of 4 shows that the open
        // part is counted, not the quantity, and for one bill, not three.
        for (int bill : {601, 602, 603})
            QVERIFY(LineFixture::insert(QStringLiteral("tlsaleprolit"), SalesBill, {id++, bill, 1, QStringLiteral("AN-1"), 9, 1, 1, 0, 4}));
        for (int bill : {701, 702})
            QVERIFY(LineFixture::insert(QStringLiteral("tjInpoProLit"), StockIn, {id++, bill, 1, QStringLiteral("AN-1"), 6, 1, 1, 0, 0}));
        ProductSearch::Analysis a;
        QString error;
        QVERIFY(ProductSearch::analyse(QStringLiteral("AN-1"), 10, &a, &error));
        QCOMPARE(a.incoming, 6.0);
        QCOMPARE(a.unshipped, 4.0);
        // The stock of 10 given by the caller, plus 6 coming in, less 4 still to ship, makes 12.
        QCOMPARE(a.remainder(), 12.0);
    }

    // A double click anywhere in the list picks its current product: the one
    // under the pointer, or below the rows the one that stays current; an
    // empty list and the browser pick nothing.
    void listDoubleClicks_data()
    {
        // A lastRow of 4 means that one line was made; 3 means that nothing was picked.
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("lastRow");
        const QString one = QStringLiteral("CP251116-000001");
        QTest::newRow("on a row") << int(StockOut) << one << "row" << 4;
        QTest::newRow("below the rows") << int(StockOut) << one << "beside" << 4;
        QTest::newRow("empty list") << int(StockOut) << QStringLiteral("没有这个产品") << "beside" << 3;
        QTest::newRow("browsing, on a row") << int(Products) << one << "row" << 3;
    }
    void listDoubleClicks()
    {
        QFETCH(int, module);
        QFETCH(QString, search);
        QFETCH(QString, where);
        QFETCH(int, lastRow);
        auto p = picker(module);
        // Mouse events need a window that is really on screen, so the test waits for it before
        // clicking.
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        p->SearchRecords(search, QString(), ProductSearch::ByText);
        auto *list = p->findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
        // Makes the first product current, which is what a double click below the rows has to
        // pick. An empty list has no row to click.
        if (list->rowCount() > 0)
            ListGestures::clickRow(list, 0);
        if (where == QLatin1String("row"))
            ListGestures::doubleClickRow(list, 0);
        else
            QVERIFY(ListGestures::doubleClickEmpty(list));
        QCOMPARE(p->LastRow, lastRow);
        // In the rows that pick something, the search text is itself the product number.
        if (lastRow == 4)
            QCOMPARE(cell(p->lineGrid(), 4, 4), search);
        // No message may appear, not even for the empty list or in the browser.
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // Browsing picks nothing and shows no lines.
    void browsing()
    {
        auto p = picker(Products);
        p->SearchRecords(QStringLiteral("打印"), QString(), ProductSearch::ByText);
        QVERIFY(p->listRowCount() > 0);
        // A product is selected on purpose, so it is the browsing module and not a missing
        // selection that stops the pick.
        p->selectListRow(0);
        p->AddSelectedRecord();
        QCOMPARE(p->LastRow, 3);
        QVERIFY(!p->findChild<QWidget *>(QStringLiteral("Pnl_Lines"))->isVisible());
        QVERIFY(TestEnv::lookAt(p.get(), QStringLiteral("picker_browse")));
    }

    // A NUL or a lone surrogate typed into the browser's search is refused,
    // as everywhere else, and the list stays; it used to be searched as
    // some other text.
    void browsingRefusesUnsearchableText_data()
    {
        // U+DC00 is the second half of a surrogate pair; with no first half before it, the text is
        // not valid UTF-16.
        QTest::addColumn<QString>("typed");
        QTest::newRow("NUL") << QStringLiteral("打印") + QChar(0) + QStringLiteral("机");
        QTest::newRow("lone surrogate") << QStringLiteral("打印") + QChar(0xDC00);
    }
    void browsingRefusesUnsearchableText()
    {
        QFETCH(QString, typed);
        auto p = picker(Products);
        p->SearchRecords(QStringLiteral("打印"), QString(), ProductSearch::ByText);
        const int listed = p->listRowCount();
        QVERIFY(listed > 0);
        p->findChild<QLineEdit *>(QStringLiteral("Edt_Search"))->setText(typed);
        // Emptied right before the click, so that the comparison below demands exactly one message
        // from this search.
        env->dialogs.clear();
        p->findChild<QToolButton *>(QStringLiteral("SBtn_Search"))->click();
        QCOMPARE(env->dialogs.texts(), QStringList{SubstringSearch::UnsearchableMessage});
        QCOMPARE(p->listRowCount(), listed);
    }

    // Through the core's opener: OK copies the picked lines back, 关闭 leaves
    // the document's grid as it was.
    void throughTheCore()
    {
        // The opener finds its window by this name, so the picker has to be registered under it
        // before pick() is called.
        WindowRegistry::instance().registerNamed(QStringLiteral("TFmCurrency"),
                                                 [](QWidget *parent) -> QWidget * { return new ProductPicker(parent); });
        // Four rows and no lines, the same starting point that picker() sets up.
        QTableWidget grid(4, 16);
        ModalScript script;
        // The step has to be queued before pick(), which returns only after the dialog is done.
        // The value it returns stands for the way the user left the dialog.
        script.then([](QDialog *d) {
            auto *p = static_cast<ProductPicker *>(d);
            p->show();
            p->SearchRecords(QStringLiteral("CP260127-000009"), QString(), ProductSearch::ByText);
            p->selectListRow(0);
            p->AddSelectedRecord();
            TestEnv::lookAt(p, QStringLiteral("picker_classic"));
            return int(QDialog::Accepted);
        });
        // A confirmed pick returns the index of the last line, here row 4 for the first one.
        QCOMPARE(ProductLinePicker::pick(0, 0, StockIn, 0, 0, QStringLiteral("qvhproductinfo"), QStringLiteral("tjInpoProLit"),
                                      &grid, 0),
                 4);
        QCOMPARE(grid.item(4, 4)->text(), QStringLiteral("CP260127-000009"));
        // This round starts with the line copied back before and picks another, but ends in a
        // rejection. The result is -1 and the grid keeps its five rows.
        script.then([](QDialog *d) {
            auto *p = static_cast<ProductPicker *>(d);
            p->show();
            p->selectListRow(1);
            p->AddSelectedRecord();
            return int(QDialog::Rejected);
        });
        QCOMPARE(ProductLinePicker::pick(0, 0, StockIn, 0, 0, QStringLiteral("qvhproductinfo"), QStringLiteral("tjInpoProLit"),
                                      &grid, 0),
                 -1);
        QCOMPARE(grid.rowCount(), 5);
    }

    // Esc, wherever the focus is, leaves the window and the lines picked
    // in place: only "关闭" or the close box leave without them.
    void escapeKeepsThePickedLines()
    {
        auto p = picker(StockOut);
        p->SearchRecords(QStringLiteral("CP251116-000001"), QString(), ProductSearch::ByText);
        QVERIFY(pick(*p, QStringLiteral("CP251116-000001")));
        const int rows = p->lineGrid()->rowCount();
        // The search box, the list and the line grid are tried in turn, because the widget with
        // the focus sees the key first.
        for (const char *name : {"Edt_Search", "DBGrid1", "SG_Main"}) {
            auto *w = p->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(w, name);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY2(p->isVisible(), name);
            // A rejected dialog has the result 0 as well, so it is the visibility check above that
            // shows the window stayed open.
            QCOMPARE(p->result(), 0);
        }
        QCOMPARE(p->lineGrid()->rowCount(), rows);
        QCOMPARE(cell(p->lineGrid(), 4, 4), QStringLiteral("CP251116-000001"));
    }

    // The clause mode, through the core's opener as a contract opens it:
    // the clauses under "0001" are listed first, a text is looked for in
    // the clause's texts, the same clause can be taken twice, and a saved
    // clause line taken off the grid is deleted only when the pick is
    // confirmed (after the question in the extended line mode).
    void clausePick_data()
    {
        // The saved record goes only if the line was taken off the grid and the pick was
        // confirmed. answerYes matters in the extended rows alone, as the classic grid asks
        // nothing.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("classic, confirmed") << 0 << true << true << true;
        QTest::newRow("classic, closed") << 0 << true << false << false;
        QTest::newRow("extended, confirmed") << 1 << true << true << true;
        QTest::newRow("extended, question refused") << 1 << false << true << false;
    }
    void clausePick()
    {
        QFETCH(int, mode);
        QFETCH(bool, answerYes);
        QFETCH(bool, confirmed);
        QFETCH(bool, deleted);
        session().ExtendedLineMode = mode;
        WindowRegistry::instance().registerNamed(QStringLiteral("TFmCurrency"),
                                                 [](QWidget *parent) -> QWidget * { return new ProductPicker(parent); });
        // The table is emptied so that the counts of listed clauses are exact.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tjConBaseItems")));
        // Sort numbers 0001 and 000101 both begin with 0001, so two clauses are listed at first
        // and 0002 is left out. The text searched for later stands only in the sMemo of TK-1,
        // which gives one hit.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "INSERT INTO tjConBaseItems (iID, sNo, sSortNo, sSortName, sName, sHabitus, sEmAgent, dDate, sKeywords, sItems, "
            "sMemo) VALUES (1, 'TK-1', '0001', '通用条款', '争议解决', '启用', 'admin', '2026-01-02 00:00:00', '仲裁', "
            "'所有合同', '争议提交上海仲裁委员会仲裁。'), (2, 'TK-2', '000101', '保密条款', '保密', '启用', 'admin', "
            "'2026-01-03 00:00:00', '保密', '', '双方对合同内容保密。'), (3, 'TK-3', '0002', '付款条款', '预付款', '启用', "
            "'admin', '2026-01-04 00:00:00', '付款', '', '签约后三日内预付30%货款。')")));
        // Replacing lets each data row start with record 901, whether the row before deleted it or
        // left it.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT OR REPLACE INTO tjConItemsLit (iID, iFK7001, iRowNo, sNo, sMemo) "
                                             "VALUES (901, 5, 1, 'TK-9', '原有条款')")));
        // The contract's clause grid: the header in row 3, one saved clause.
        QTableWidget grid(5, 14);
        grid.setItem(4, 0, new QTableWidgetItem(QStringLiteral("901")));
        grid.setItem(4, 3, new QTableWidgetItem(QStringLiteral("1")));
        grid.setItem(4, 4, new QTableWidgetItem(QStringLiteral("原有条款")));
        if (mode == 1)
            env->dialogs.answerNext(answerYes ? DialogCall::Yes : DialogCall::No);
        // The step records what it sees and the checks follow after pick(): a failed QCOMPARE
        // leaves with a plain return, which a lambda returning int can't do.
        int listedFirst = -1, found = -1;
        bool stillSaved = false;
        QString caption, tab, categoryShown;
        QStringList hidden;
        ModalScript script;
        script.then([&](QDialog *d) {
            auto *p = static_cast<ProductPicker *>(d);
            p->show();
            caption = p->windowTitle();
            tab = p->findChild<QTabWidget *>(QStringLiteral("PCtr_ProLit"))->tabText(0);
            // The clause mode's longer category caption has its whole room.
            const auto *category = p->findChild<QLabel *>(QStringLiteral("Lbl_Category"));
            // A label narrower than its size hint gets " cut" added, so the single comparison
            // below checks the caption and its room together.
            categoryShown = category->text() + (category->width() >= category->sizeHint().width() ? "" : " cut");
            for (const char *name : {"SBtn_AddPro", "SBtn_EditPro", "ChB_RelWareh", "PCtr_Set"}) {
                if (!p->findChild<QWidget *>(QLatin1String(name))->isVisible())
                    hidden << QLatin1String(name);
            }
            // Read before any search, so this is the list the window opens with.
            listedFirst = p->listRowCount();
            p->SearchRecords(QStringLiteral("仲裁委员会"), QString(), ProductSearch::ByText);
            found = p->listRowCount();
            p->selectListRow(0);
            p->AddSelectedRecord();
            // Enter in the list takes the clause again.
            QTest::keyClick(p->findChild<QTableWidget *>(QStringLiteral("DBGrid1")), Qt::Key_Return);
            // Row 4 is the clause the contract already had; the two just taken stand below it.
            p->lineGrid()->setCurrentCell(4, 4);
            p->SBtn_DelClick();
            // Counted while the dialog is still open: the line may have left the grid, but its
            // record must not be deleted yet.
            stillSaved = LineFixture::count(QStringLiteral("tjConItemsLit"), QStringLiteral("iID=901")) == 1;
            TestEnv::lookAt(p, QStringLiteral("picker_clauses"));
            if (!confirmed)
                return int(QDialog::Rejected);
            // The button is clicked instead of returning Accepted directly, because the pending
            // deletion runs behind it.
            p->findChild<QToolButton *>(QStringLiteral("sBtn_OK"))->click();
            return p->result();
        });
        const int last = ProductLinePicker::pick(0, 0, SalesContract, PickClauses, 0, QStringLiteral("tjConBaseItems"),
                                              QStringLiteral("tjConItemsLit"), &grid, 0);
        QCOMPARE(caption, QString("条款"));
        QCOMPARE(tab, QString("已选中的条款"));
        QCOMPARE(categoryShown, QString("条款类别:"));
        QCOMPARE(hidden, (QStringList{"SBtn_AddPro", "SBtn_EditPro", "ChB_RelWareh", "PCtr_Set"}));
        QCOMPARE(listedFirst, 2);
        QCOMPARE(found, 1);
        QVERIFY(stillSaved);
        QCOMPARE(LineFixture::count(QStringLiteral("tjConItemsLit"), QStringLiteral("iID=901")), deleted ? 0 : 1);
        // After closing, the contract's own grid still shows the saved clause, although the
        // picker's grid had lost it.
        if (!confirmed) {
            QCOMPARE(last, -1);
            QCOMPARE(cell(&grid, 4, 0), QStringLiteral("901"));
            return;
        }
        // Back in the contract: the clause twice, each cell in its column.
        const int first = deleted ? 4 : 5;
        QCOMPARE(last, first + 1);
        for (int r = first; r <= last; ++r) {
            QCOMPARE(cell(&grid, r, 0), QString());
            QCOMPARE(cell(&grid, r, 3), QString::number(r - 3));
            // The columns take the clause's text, number, category name, date, keywords and
            // category number, each with a different value in the test record so that a mix-up
            // would show.
            QCOMPARE(cell(&grid, r, 4), QStringLiteral("争议提交上海仲裁委员会仲裁。"));
            QCOMPARE(cell(&grid, r, 5), QStringLiteral("TK-1"));
            QCOMPARE(cell(&grid, r, 6), QStringLiteral("通用条款"));
            QCOMPARE(cell(&grid, r, 9), QStringLiteral("2026-01-02 00:00:00"));
            QCOMPARE(cell(&grid, r, 11), QStringLiteral("仲裁"));
            QCOMPARE(cell(&grid, r, 13), QStringLiteral("0001"));
        }
        if (!deleted)
            QCOMPARE(cell(&grid, 4, 0), QStringLiteral("901"));
    }

    // A confirmed pick whose clause deletion fails is told and stays open,
    // deleting nothing.
    void clauseDeleteFailure()
    {
        // Built by hand because picker() sets neither the clause mode nor its tables; both are in
        // place before show().
        auto p = std::make_unique<ProductPicker>();
        p->ModuleNo = SalesContract;
        p->PickMode = PickClauses;
        p->SourceTable = QStringLiteral("tjConBaseItems");
        p->LineTable = QStringLiteral("tjConItemsLit");
        QTableWidget *g = p->lineGrid();
        g->setColumnCount(14);
        g->setRowCount(6);
        p->LastRow = 5;
        // Gives rows 4 and 5 the ids 904 and 905, the same as the records inserted below.
        for (int r = 4; r < 6; ++r)
            g->setItem(r, 0, new QTableWidgetItem(QString::number(900 + r)));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT OR REPLACE INTO tjConItemsLit (iID, iFK7001, sMemo) VALUES "
                                             "(904, 5, 'a'), (905, 5, 'b')")));
        p->show();
        // The lower line goes first, so that row 4 is still in its place when its turn comes. The
        // row is set through SelectedRow here, not by moving the current cell.
        for (int r : {5, 4}) {
            p->SelectedRow = r;
            p->SBtn_DelClick();
        }
        QCOMPARE(g->rowCount(), 4);
        // The trigger refuses 904 only. Record 905 could be deleted, so finding both afterwards
        // shows that one refusal holds back the whole deletion.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER qv_fail BEFORE DELETE ON tjConItemsLit WHEN old.iID=904 "
                                             "BEGIN SELECT RAISE(ABORT,'refused'); END")));
        {
            LogWatch::Expect failed(QRegularExpression("refused"), LogWatch::MayAppear);
            p->findChild<QToolButton *>(QStringLiteral("sBtn_OK"))->click();
        }
        // Dropped before the checks, as a failed one would return early, and before the clean-up
        // at the end, which the trigger would refuse.
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TRIGGER qv_fail")));
        // The result is still that of an unconfirmed dialog and the window is visible, so the
        // click on OK did not close it.
        QCOMPARE(p->result(), int(QDialog::Rejected));
        QVERIFY(p->isVisible());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(LineFixture::count(QStringLiteral("tjConItemsLit"), QStringLiteral("iID IN (904,905)")), 2);
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tjConItemsLit WHERE iID IN (904,905)")));
    }
};

QTEST_MAIN(TestProductPicker)
#include "tst_productpicker.moc"
