/*
 * Tests how stock-in and stock-out bills are edited, posted, put into templates and printed,
 * against a demonstration database. The saving tests open an editor, new from a sales bill or
 * contract or empty, change fields or lines, save, and then read the tables with plain SQL. Stock,
 * the unshipped counts of the sales lines and the shipped count of the sales bill are compared
 * together, because one posting has to move them in step. Answers to the editor's questions are
 * queued before the save that asks them. The environment is rebuilt around every test row, so the
 * expected numbers start from the same data.
 */
#include "../documents/linefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <dbsnapshot.h>
#include <logwatch.h>
#include <modalscript.h>
#include <pdftext.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <reportrenderer.h>
#include <session.h>
#include <stockbilltemplate.h>
#include <sqlquery.h>
#include <testenv.h>
#include <productswindows.h>
#include <productpicker.h>
#include <productgridgestures.h>
#include <windowregistry.h>
#include <stockbilleditor.h>
#include <productlineframe.h>

using namespace ProductModules;

namespace {
// Queries the database anew on each call, so a test sees what was stored and not what a window
// holds. Row 6 starts at 26, so after shipping 6 pieces this returns 20.
double stock(qint64 id)
{
    return LineFixture::value(QStringLiteral("SELECT fwhnow FROM qvhproductinfo WHERE iID=:i"), {{QStringLiteral("i"), id}})
        .toDouble();
}
double unshipped(qint64 id)
{
    return LineFixture::value(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=:i"), {{QStringLiteral("i"), id}})
        .toDouble();
}
} // namespace

// Qt Test runs the private slots as tests, once for each row that a matching _data slot adds. init
// and cleanup enclose every such row, so nothing a row stores in env reaches the next one.
class TestStockBill : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Opens an editor the way an opener would. Record 0 stands for a new bill, and a parent module
    // with its id makes the new bill take over the parent's lines. The default rights text is
    // twenty times '1'; the caller owns the window, which closes when the pointer goes out of
    // scope.
    std::unique_ptr<StockBillEditor> editor(int module, int recordId, int parentModule = 0, int parentId = -1,
                                                 const QString &rights = QString(20, QLatin1Char('1')))
    {
        auto e = std::make_unique<StockBillEditor>(module);
        e->ModuleNo = module;
        e->SortTypeNo = module == StockIn ? 6540 : 6541;
        e->RecordId = recordId;
        e->RightsText = rights;
        e->ParentModuleNo = parentModule;
        e->ParentId = parentId;
        // The record, rights and parent are set before this call, so that whatever it and show()
        // load already sees them. Setting them later would leave the window filled for another
        // bill.
        e->rolesApplied();
        e->show();
        return e;
    }
    // Looks the control up by its object name at run time. Renaming a control in the window
    // therefore breaks no build here, but makes this return null.
    static QLineEdit *edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QLatin1String(name)); }

private slots:
    // The prefixes of the numbers the editors propose.
    void initTestCase() { ProductsWindows::registerTraits(); }
    void init()
    {
        // The program has to be started before the login, and both before the SQL below, which
        // needs the open database.
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        LineFixture::plainFormats();
        // The supplier table belongs to the partners; a test stand-in when absent.
        SqlQuery::run(QStringLiteral("CREATE TABLE IF NOT EXISTS tjsupplcust (iID INTEGER PRIMARY KEY, sName TEXT, "
                                        "sMainlm TEXT, sPhone TEXT, sAddress TEXT, sNo TEXT)"));
        // OR IGNORE keeps a supplier that already has id 1. Tests must therefore read the name
        // from the table instead of expecting the one written here.
        SqlQuery::run(QStringLiteral("INSERT OR IGNORE INTO tjsupplcust (iID, sName, sMainlm, sPhone, sAddress) VALUES "
                                        "(1, '东莞惠达办公设备有限公司', '何经理', '0769-22881234', '东莞市南城区宏图路8号')"));
    }
    void cleanup()
    {
        // The registry is emptied while the environment still exists, since windows it knows of
        // may still need the database when they go.
        WindowRegistry::instance().clear();
        env.reset();
    }

    // Shipping the demonstration sales bill, whole or in part: the stock of
    // the first warehouse, the sales lines, the sales bill's shipped count
    // move once, the bill is locked afterwards.
    void shipSalesBill_data()
    {
        // tonerLeft is what remains of the 10 ordered: 10 shipped leave 0, 6 shipped leave 4. The
        // mode goes into the session's ExtendedLineMode, so the partial shipment runs through both
        // kinds of line grid with the same expected result.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("tonerQty");
        QTest::addColumn<double>("tonerLeft");
        QTest::newRow("classic, all") << 0 << "10" << 0.0;
        QTest::newRow("classic, part") << 0 << "6" << 4.0;
        QTest::newRow("extended, part") << 1 << "6" << 4.0;
    }
    void shipSalesBill()
    {
        QFETCH(int, mode);
        QFETCH(QString, tonerQty);
        QFETCH(double, tonerLeft);
        // Set before the editor is created, because the editor builds its line grid for the mode
        // the session has then.
        session().ExtendedLineMode = mode;
        auto e = editor(StockOut, 0, SalesBill, 1);
        ProductLineModel *m = e->frame()->lines();
        QCOMPARE(m->lineCount(), 2);
        QCOMPARE(edit(e.get(), "Edt_sName")->text().left(3), QStringLiteral("XS-"));
        // Only the second line is changed; the first keeps its proposed quantity of 4. With 6
        // entered, row 6 must go from 26 to 20 and row 1 from 18 to 14.
        QVERIFY(m->setText(1, QStringLiteral("iNumber"), tonerQty));
        QVERIFY(e->saveClicked());
        QCOMPARE(stock(1), 14.0);
        QCOMPARE(stock(25), 6.0);
        QCOMPARE(stock(6), 26.0 - tonerQty.toDouble());
        QCOMPARE(unshipped(1), 0.0);
        QCOMPARE(unshipped(2), tonerLeft);
        // The bill's shipped count is the sum over both lines: 4 of the first and the toner
        // quantity, so 14 for a full and 10 for a partial shipment.
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=1")).toDouble(),
                 4 + tonerQty.toDouble());
        QVERIFY(!e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        QCOMPARE(e->SavedResult, 10);
        // Opened again and saved unchanged: nothing moves.
        auto again = editor(StockOut, e->RecordId);
        QVERIFY(!again->findChild<QComboBox *>(QStringLiteral("Cbb_shabitus"))->isEnabled());
        // Saving a posted bill succeeds but must post only the difference to what was posted
        // before, here zero. Counting the lines again would take row 6 from 20 down to 14 in the
        // partial case.
        QVERIFY(again->saveClicked());
        QCOMPARE(stock(6), 26.0 - tonerQty.toDouble());
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=1")).toDouble(),
                 4 + tonerQty.toDouble());
        QVERIFY(TestEnv::lookAt(again.get(), QStringLiteral("stockout_posted")));
    }

    // "选择产品" and a double-click on the lines (on a line or beside them)
    // are one command: after the picker the header takes the lines' totals.
    void productsOnEveryPath_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("button") << "button";
        QTest::newRow("on a line") << "on a line";
        QTest::newRow("beside the lines") << "beside the lines";
    }
    void productsOnEveryPath()
    {
        QFETCH(QString, gesture);
        // The probe has to be registered before the gesture opens the picker, or the script below
        // would meet a different window.
        ProductGridGestures::registerPickerProbe();
        session().ExtendedLineMode = 0;
        auto e = editor(StockOut, 0, SalesBill, 1);
        // Taken before the gesture and compared after it, so the test relies on the pick leaving
        // this total as it was. A cost above zero rules out that an empty field passes by chance.
        const QString cost = e->frame()->lines()->GetTotal(5);
        QVERIFY(cost.toDouble() > 0);
        // A wrong value is put in on purpose. Without it the field could already hold the cost
        // from opening, and a gesture that never updates the header would go unnoticed.
        edit(e.get(), "Edt_fReserve1")->setText(QStringLiteral("7"));
        ModalScript script;
        QVERIFY(ProductGridGestures::addProducts(e->frame(), gesture));
        QCOMPARE(script.seen.size(), 1);
        QCOMPARE(edit(e.get(), "Edt_fReserve1")->text(), cost);
    }

    // A bill saved unposted moves nothing; opened again it counts in full
    // at its first posting.
    void unpostedThenPosted()
    {
        session().ExtendedLineMode = 0;
        auto e = editor(StockOut, 0, SalesBill, 1);
        // The state box decides whether a save posts. With the state for "not shipped" the bill is
        // stored, but row 1 stays at 18 and its sales line keeps all 4 pieces open.
        e->findChild<QComboBox *>(QStringLiteral("Cbb_shabitus"))->setCurrentText(QStringLiteral("未出库"));
        QVERIFY(e->saveClicked());
        QCOMPARE(stock(1), 18.0);
        QCOMPARE(unshipped(1), 4.0);
        auto again = editor(StockOut, e->RecordId);
        again->findChild<QComboBox *>(QStringLiteral("Cbb_shabitus"))->setCurrentText(QStringLiteral("已出库"));
        QVERIFY(again->saveClicked());
        // The first posting counts the whole quantity although the lines were stored earlier: 18 -
        // 4 = 14. The difference must be taken from what was posted, not from what was saved,
        // which would give zero here.
        QCOMPARE(stock(1), 14.0);
        QCOMPARE(unshipped(1), 0.0);
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=1")).toDouble(), 14.0);
    }

    // A stock-in bill from a purchase contract takes its lines at cost and
    // its supplier; fReserve1 stays 0.
    void receiveFromContract()
    {
        session().ExtendedLineMode = 0;
        auto e = editor(StockIn, 0, PurchaseContract, 1);
        ProductLineModel *m = e->frame()->lines();
        QCOMPARE(m->lineCount(), 2);
        QCOMPARE(edit(e.get(), "Edt_sInProCom")->text(),
                 LineFixture::value(QStringLiteral("SELECT sName FROM tjsupplcust WHERE iID=1")).toString());
        // sExpoProCom holds the own company in both kinds of bill, and sInProCom the partner. On a
        // stock-in bill the partner is the supplier, which came from the contract, so only the own
        // company is left to fill in.
        edit(e.get(), "Edt_sExpoProCom")->setText(QStringLiteral("上海瑞丰科技有限公司"));
        QVERIFY(e->saveClicked());
        // Row 6 rises from 26 by the 20 pieces of the contract line. The same 46 is expected from
        // the product picker further down, so table and list must agree.
        QCOMPARE(stock(6), 46.0);
        QCOMPARE(stock(9), 160.0);
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT fReserve1 FROM tlInpoProMang WHERE iID=:i"),
                                    {{QStringLiteral("i"), e->RecordId}})
                     .toDouble(),
                 0.0);
        // The bill keeps the id of its contract in iFK7015; without this link the receipt could
        // not be traced back to contract 1.
        QCOMPARE(LineFixture::value(QStringLiteral("SELECT iFK7015 FROM tlInpoProMang WHERE iID=:i"),
                                    {{QStringLiteral("i"), e->RecordId}})
                     .toInt(),
                 1);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("stockin_contract")));
        // The product list shows the new stock.
        ProductPicker browse;
        browse.ModuleNo = Products;
        browse.show();
        QVERIFY(browse.SearchRecords(QStringLiteral("CP251231-000006"), QString(), ProductSearch::ByText) > 0);
        QCOMPARE(browse.listValue(0, QStringLiteral("fwhnow")).toDouble(), 46.0);
        QVERIFY(TestEnv::lookAt(&browse, QStringLiteral("stock_after_receive")));
    }

    // A stock-in bill without the own company: No writes nothing.
    void ownCompanyRefused()
    {
        session().ExtendedLineMode = 0;
        auto e = editor(StockIn, 0, PurchaseContract, 1);
        // Both the bills and the product figures are captured, so a save that stored no bill but
        // had already moved stock would also be caught.
        const QStringList before = dbcheck::snapshot({QStringLiteral("tlInpoProMang"), QStringLiteral("qvhproductinfo")});
        // The answer is queued first because saveClicked returns only after the question has been
        // answered.
        env->dialogs.answerNext(DialogCall::No);
        QVERIFY(!e->saveClicked());
        QVERIFY(env->dialogs.texts().contains(QStringLiteral("保存失败")));
        QCOMPARE(dbcheck::snapshot({QStringLiteral("tlInpoProMang"), QStringLiteral("qvhproductinfo")}), before);
    }

    // A cancelled own-company pick changes nothing; a name with a comma is
    // kept whole, the address is the last part.
    void ownCompanyPick()
    {
        auto e = editor(StockOut, 0);
        edit(e.get(), "Edt_sExpoProCom")->setText(QStringLiteral("原公司"));
        // Two empty strings are what a cancelled pick hands over. They must not be taken as a
        // company without a name, which would clear the field.
        e->takeOwnCompany(QString(), QString());
        QCOMPARE(edit(e.get(), "Edt_sExpoProCom")->text(), QStringLiteral("原公司"));
        // The text is split at its last comma: with two commas, the first two parts together are
        // the name and the third is the address. Splitting at the first comma would move the
        // branch into the address.
        e->takeOwnCompany(QStringLiteral("上海瑞丰科技有限公司,浦东分公司,上海市浦东新区张江路88号"), QStringLiteral("3"));
        QCOMPARE(edit(e.get(), "Edt_sExpoProCom")->text(), QStringLiteral("上海瑞丰科技有限公司,浦东分公司"));
        QCOMPARE(edit(e.get(), "Edt_sExproProAdd")->text(), QStringLiteral("上海市浦东新区张江路88号"));
        QCOMPARE(e->OwnCompanyId, 3);
        // Remembered for the next bill.
        auto next = editor(StockOut, 0);
        QCOMPARE(edit(next.get(), "Edt_sExpoProCom")->text(), QStringLiteral("上海瑞丰科技有限公司,浦东分公司"));
    }

    // A line whose product has no stock row stops the save and names it.
    void unknownProduct()
    {
        session().ExtendedLineMode = 0;
        auto e = editor(StockIn, 0);
        // With the own company filled in, an empty one cannot be what stops the save, so the
        // refusal comes from the product.
        edit(e.get(), "Edt_sExpoProCom")->setText(QStringLiteral("上海瑞丰科技有限公司"));
        ProductLine l;
        // Id 0 marks a line that has no row in the database yet.
        l.id = QStringLiteral("0");
        l.setValue(QStringLiteral("sNo"), QStringLiteral("NOPE-1"));
        l.setValue(QStringLiteral("sName"), QStringLiteral("不存在"));
        l.setValue(QStringLiteral("iNumber"), QStringLiteral("3"));
        e->frame()->lines()->appendLine(l);
        const int bills = LineFixture::count(QStringLiteral("tlInpoProMang"));
        {
            // The block limits the expected log text to this one save; the same text logged later
            // in the test would not be covered.
            LogWatch::Expect x(QStringLiteral("stopped by a further write"));
            QVERIFY(!e->saveClicked());
        }
        QVERIFY2(env->dialogs.lastText().startsWith(QStringLiteral("产品[NOPE-1 不存在]没有库存记录")),
                 qPrintable(env->dialogs.lastText()));
        QCOMPARE(LineFixture::count(QStringLiteral("tlInpoProMang")), bills);
        // After the refusal the line must not remember any quantity as posted. If it kept the 3, a
        // corrected second save would see no difference and move no stock.
        QCOMPARE(e->frame()->lines()->line(0).posted.isEmpty() || e->frame()->lines()->line(0).posted == "0", true);
        QVERIFY(e->isNewRecord());
    }

    // A new bill whose number exists already: Cancel saves nothing, Yes
    // takes a fresh number.
    void duplicateNumber()
    {
        session().ExtendedLineMode = 0;
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, shabitus) VALUES (900, 'CK-DUP', '未出库')")));
        auto e = editor(StockOut, 0);
        // The number typed here replaces the proposed one and collides with row 900, which was
        // inserted by SQL and not by an editor.
        edit(e.get(), "Edt_sNo")->setText(QStringLiteral("CK-DUP"));
        edit(e.get(), "Edt_sExpoProCom")->setText(QStringLiteral("上海瑞丰科技有限公司"));
        const int bills = LineFixture::count(QStringLiteral("tlExpoProMang"));
        env->dialogs.answerNext(DialogCall::Cancel);
        QVERIFY(!e->saveClicked());
        QCOMPARE(LineFixture::count(QStringLiteral("tlExpoProMang")), bills);
        env->dialogs.answerNext(DialogCall::Yes);
        QVERIFY(e->saveClicked());
        // Two checks are needed: the taken number begins with the prefix as well, so the first
        // alone would pass if nothing had changed.
        QVERIFY(edit(e.get(), "Edt_sNo")->text().startsWith(QStringLiteral("CK-")));
        QVERIFY(edit(e.get(), "Edt_sNo")->text() != QStringLiteral("CK-DUP"));
    }

    // The sales bill's unshipped quantities, edited and stored: the saved
    // lines are written, a new line is not, and the column locks again.
    void editUnshippedQuantities()
    {
        session().ExtendedLineMode = 0;
        ProductLineFrame frame;
        frame.ModuleNo = SalesBill;
        frame.InitClassicGrid(0, 0);
        frame.BindDocument(1, SalesBill, QStringLiteral("tlsaleprolit"));
        ProductLineModel *m = frame.lines();
        QCOMPARE(m->lineCount(), 2);
        // The second argument selects the step: 1 unlocks the column for typing, 2 stores the
        // values and locks it again. UnshippedEditable shows this as 1 and -1.
        frame.EditUnshippedQuantities(SalesBill, 1);
        QCOMPARE(frame.UnshippedEditable, 1);
        // Both values differ from the stored 4 and 10, so reading 1 and 7 back proves that each
        // line was written.
        QVERIFY(m->setText(0, QStringLiteral("funProCout"), QStringLiteral("1")));
        QVERIFY(m->setText(1, QStringLiteral("funProCout"), QStringLiteral("7")));
        frame.EditUnshippedQuantities(SalesBill, 2);
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("修改未出库数量成功!"));
        QCOMPARE(frame.UnshippedEditable, -1);
        QCOMPARE(unshipped(1), 1.0);
        QCOMPARE(unshipped(2), 7.0);
    }

    // The template texts: every placeholder of the bill, twice where written
    // twice, and the prices only for a user who may see them.
    void templateTexts_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // The partner's name is escaped, so A<b> cannot act as markup. Dates lose their time, the
        // freight 12.5 gets two decimals, and each memo line ends in a break tag, with the lines
        // joined by CR LF.
        QTest::newRow("stock-out, all fields")
            << int(StockOut) << true
            << "[出库单号]|[收货单位]|[供货单位]|[销售单号]|[出库日期]|[交货限期]|[运输费用]|[总数]|[总额]|[折后总额]|[金额大写]|[备注说明]"
            << "CK-1|A&lt;b&gt;|我方|XS-9|2026-12-01|2026-12-08|12.50|5|100.00|90.00|玖拾元整|一 <br /> \r\n二 <br /> ";
        // The two company placeholders read the opposite columns here: the supplier is sInProCom
        // on a stock-in bill but sExpoProCom on a stock-out bill.
        QTest::newRow("stock-in, placeholder twice") << int(StockIn) << true << "[入库单号][入库单号]|[供货单位]|[收货单位]"
                                                     << "CK-1CK-1|A&lt;b&gt;|我方";
        // The quantity is no price and stays 5. Both amounts turn into the refusal text, while the
        // amount in words becomes empty.
        QTest::newRow("no price right") << int(StockOut) << false << "[总数]|[总额]|[折后总额]|[金额大写]"
                                        << "5|未授权察看价格|未授权察看价格|";
        // The transport mode itself contains placeholder text. It must come out as typed while the
        // real total becomes 100.00, so inserted values may not be searched again, as one
        // replacement after another would do.
        QTest::newRow("typed placeholder stays literal") << int(StockOut) << true << "[运输方式]|[备注说明]|[总额]"
                                                         << "[总额][产品明细]|一 <br /> \r\n二 <br /> |100.00";
    }
    void templateTexts()
    {
        QFETCH(int, module);
        QFETCH(bool, prices);
        QFETCH(QString, html);
        QFETCH(QString, expected);
        const QVariantMap row = {{QStringLiteral("sNo"), QStringLiteral("CK-1")},
                                 {QStringLiteral("sInProCom"), QStringLiteral("A<b>")},
                                 {QStringLiteral("sExpoProCom"), QStringLiteral("我方")},
                                 {QStringLiteral("sTransMode"), QStringLiteral("[总额][产品明细]")},
                                 {QStringLiteral("sName"), QStringLiteral("XS-9")},
                                 {QStringLiteral("dDate"), QStringLiteral("2026-12-01 00:00:00")},
                                 {QStringLiteral("dInPro"), QStringLiteral("2026-12-08 00:00:00")},
                                 {QStringLiteral("fTransmon"), 12.5},
                                 {QStringLiteral("sMemo"), QStringLiteral("一\n二")}};
        // The values are matched by position: quantity, total, discounted total, amount in words,
        // the price right and the table of lines.
        StockBillTemplate::Totals t{QStringLiteral("5"), QStringLiteral("100.00"), QStringLiteral("90.00"),
                                    QStringLiteral("玖拾元整"), prices, QStringLiteral("<table></table>")};
        QCOMPARE(StockBillTemplate::fill(module, html, row, t), expected);
    }

    // A bill never saved: the bill's placeholders stay, the totals and the
    // lines come from the grid.
    void templateOfUnsavedBill()
    {
        session().ExtendedLineMode = 0;
        auto e = editor(StockOut, 0, SalesBill, 1);
        QVERIFY(StockBillTemplate::installPlainTemplates());
        const QString out = e->FillTemplate(StockBillTemplate::print(StockOut).templatePath());
        QVERIFY(out.contains(QStringLiteral("[出库单号]")));
        QVERIFY(out.contains(QStringLiteral("激光打印机")));
        // The total is 4 + 10 from the unsaved lines, which shows that it does not come from the
        // database.
        QVERIFY(out.contains(QStringLiteral("总数：14")));
    }

    // A template that is there but cannot be read (a folder under its
    // name, which refuses root too) is told, and no page is written or
    // previewed after the message.
    void unreadableTemplateStopsThePrint()
    {
        auto e = editor(StockOut, 0, SalesBill, 1);
        QVERIFY(StockBillTemplate::installPlainTemplates());
        const TemplatePrint print = StockBillTemplate::print(StockOut);
        const QString path = print.templatePath();
        // The file has to go first, since a folder cannot be made under a name that is in use.
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        // An older page is removed, so that the check below can only find one written by this
        // click.
        QFile::remove(print.outputPath());
        ModalScript modal;
        env->dialogs.clear();
        e->PMN_P_ZDY_Html01Click();
        QVERIFY2(!env->dialogs.lastText().isEmpty(), "the unreadable template was not told");
        QCOMPARE(modal.seen, QStringList{});
        QVERIFY(!QFile::exists(print.outputPath()));
        QVERIFY(QDir(path).removeRecursively());
    }

    // Printing the saved bill: with prices, without, and through the
    // template, each to a PDF; the template's file and its preview keep the
    // text, a name outside the Basic Multilingual Plane included.
    void printing()
    {
        session().ExtendedLineMode = 0;
        auto e = editor(StockOut, 0, SalesBill, 1);
        const QString name = QStringLiteral("上海𠮷野家😀科技有限公司");
        edit(e.get(), "Edt_sExpoProCom")->setText(name);
        QVERIFY(e->saveClicked());
        // A set variable sends the PDFs to a folder that outlives the test; otherwise they go with
        // the environment.
        const QString dir = qEnvironmentVariable("QUENDA_LOOK_DIR", env->root());
        for (bool prices : {true, false}) {
            const QString pdf = dir + (prices ? QStringLiteral("/stockout_prices.pdf") : QStringLiteral("/stockout_noprices.pdf"));
            QVERIFY(e->printToPdf(pdf, prices));
            QVERIFY(QFile(pdf).size() > 1000);
        }
        const QString html = dir + QStringLiteral("/stockout_template.pdf");
        QVERIFY(e->templateToPdf(html));
        const QString filled = e->FillTemplate(StockBillTemplate::print(StockOut).templatePath());
        QVERIFY(filled.contains(edit(e.get(), "Edt_sNo")->text()));
        // The discounted total is spelled in capital numerals; the part looked for reads eight
        // thousand nine hundred.
        QVERIFY2(filled.contains(QStringLiteral("捌仟玖佰")), qPrintable(filled));
        QVERIFY(!filled.contains(QStringLiteral("[产品明细]")));
        const QString preview = dir + QStringLiteral("/stockout_template_preview.pdf");
        QVERIFY(ReportRenderer::writePdf(StockBillEditor::templateReport(filled), preview));
        QFile previewFile(preview);
        QVERIFY(previewFile.open(QIODevice::ReadOnly));
        // Image objects carry this entry in plain bytes even if their data is compressed. Its
        // absence shows that the page was drawn as text, which the extraction below needs.
        QVERIFY(!previewFile.readAll().contains("/Subtype /Image"));
        for (const QString &pdf : {html, preview}) {
            // Extraction may put spaces or line breaks within a name, so all white space is
            // dropped before searching.
            const QString text = PdfText::read(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
            // The preview's drawing sets a glyph of a fallback face a little
            // low, so a reader may take it into the next line.
            const QString whole = pdf == html ? name : name.mid(4);
            for (const QString &t : {whole, edit(e.get(), "Edt_sNo")->text(), QStringLiteral("激光打印机")})
                QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing in ") + pdf + QStringLiteral(":\n") + text));
            // mid(4) above cuts off three characters, not four, as the third takes two UTF-16
            // units. This check therefore still looks at the full name in both files.
            const QString wrong = PdfText::wrongCharacters(name, text);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        }
    }
};

// The generated .moc file has to be included after the class, because the class with Q_OBJECT is
// defined in this source and not in a header.
QTEST_MAIN(TestStockBill)
#include "tst_stockbill.moc"
