// The sales bill: its save checks in order, the combined mode with its
// outbound bill and stock, a failure at each write of such a save, the
// summary, the quote it is made from, the imports and the prints.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>
#include <dbconnection.h>
#include <documentutils.h>
#include <moneyamount.h>
#include <categorycombobox.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <failingwrites.h>
#include <fulldisk.h>
#include <keptstatement.h>
#include <groupmoduletree.h>
#include <listgestures.h>
#include <logwatch.h>
#include <modalscript.h>
#include <productlinemodel.h>
#include <productlinesample.h>
#include <productgridgestures.h>
#include <salebilltemplate.h>
#include <customerswindows.h>
#include <productswindows.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <statementcounter.h>
#include <pdftext.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <salesbilleditor.h>
#include <salesbillparties.h>
#include <salesbillprints.h>
#include <salesbilltabs.h>
#include <linetickdialog.h>
#include <productlineframe.h>
#include <recordpicker.h>
#include <reportpreviewdialog.h>
#include <reporttext.h>
#include <windowregistry.h>
#include <moduledispatcher.h>
#include <modulecounter.h>

namespace {
// These numbers recur in the link columns queried below: iFK6025 points at a sales bill, iFK6017
// at a quote and iFK6061 at a customer. The same numbers are the keys of setParentId and parentId,
// so a wrong constant here breaks both the editor calls and the SQL that checks them.
constexpr int SalesBill = 6025;
constexpr int Quote = 6017;
constexpr int Customer = 6061;
constexpr int OwnCompany = 6063;

// One list serves two purposes: the tables whose writes are counted and made to fail, and the
// tables whose contents are compared before and after. Using the same list for both means each
// table where a failure is injected is also checked for being restored. Adding a table that a
// combined save writes changes the count of 16 expected further down.
const QStringList &billTables()
{
    static const QStringList t = {QStringLiteral("tlsalebill"), QStringLiteral("tlsaleprolit"),
                                  QStringLiteral("tlsalechance"), QStringLiteral("tlExpoProMang"),
                                  QStringLiteral("tjExpoProLit"), QStringLiteral("qvhproductinfo"),
                                  QStringLiteral("TllMyTable_f")};
    return t;
}

// Returns a double because quantities and money amounts may have decimals, while dbcheck::number
// is used here for whole counts. A NULL result becomes 0.0, so a comparison with zero does not by
// itself prove that a row was found.
double number(const QString &sql, const QVariantMap &p = {})
{
    return SqlQuery::scalar(sql, p).toDouble();
}

// Reads the stock by product id. combinedSave relies on ids 1 and 6 of the starting data being the
// printer and the toner that ready() puts on the bill, and it takes the figure before the save
// because the starting stock is not fixed in this test.
double stock(int productId)
{
    return number(QStringLiteral("SELECT fwhnow FROM qvhproductinfo WHERE iID=:i"), {{QStringLiteral("i"), productId}});
}

using EditorTest::pick;

// A business-contact editor that only records what it was opened with.
class ContactProbe : public QDialog, public ModuleForm
{
public:
    explicit ContactProbe(QWidget *parent) : QDialog(parent) {}
    // The assignment copies just the ModuleForm part of the dialog into the static member. The
    // dialog belongs to the code that opened it, so the test reads this copy and not the dialog
    // itself.
    void rolesApplied() override { seen = *this; }
    // Shared by all probes and kept after they are gone. A test must reset it before it opens a
    // probe, or it could read the values of an earlier row.
    static inline ModuleForm seen;
};
} // namespace

// Qt Test pairs each slot x with x_data and runs x once per row. init and cleanup run around each
// of these rows, so a row may insert records with fixed ids such as 50 or 900 without meeting
// those of another row.
class TestSalesBill : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Builds an editor the way a caller of the module would, but without a dispatcher or a modal
    // loop, so a test can go on working with it. Record id 0 means a new bill, a positive id opens
    // a stored one. A parent of module 0 and id -1 means that the bill is opened on its own, while
    // Quote with an id starts it from that quote.
    std::unique_ptr<SalesBillEditor> editor(int recordId, int parentModule = 0, int parentId = -1,
                                              const QString &rights = QString(20, QLatin1Char('1')),
                                              int requested = SalesBill)
    {
        auto e = std::make_unique<SalesBillEditor>();
        e->ModuleNo = SalesBill;
        e->RequestedModuleNo = requested;
        e->SortTypeNo = 6410;
        e->RecordId = recordId;
        e->RightsText = rights;
        e->ParentModuleNo = parentModule;
        e->ParentId = parentId;
        // The fields above have to be filled first, since rolesApplied is the point at which a
        // form can read what it was opened with, as ContactProbe does. The window is shown
        // afterwards because several tests check isVisible or click on its controls.
        e->rolesApplied();
        e->show();
        return e;
    }
    // Looks the control up by object name and type through the whole widget tree. A wrong name or
    // a type that does not match gives a null pointer, and the warning then names the control that
    // was asked for.
    template<class T = QLineEdit> static T *get(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }
    // A bill ready to save: customer 1, the own company, a printer and ten
    // toner cartridges.
    void ready(SalesBillEditor *e)
    {
        // The customer link is set and the partner record is loaded from the same id, so the link
        // and the party texts on the bill agree. Tests that need another buyer overwrite the text
        // or the link after this helper has run.
        e->setParentId(Customer, 1);
        e->parties()->LoadPartner(1, Customer);
        get(e, "Edt_sSaleCompany")->setText(QStringLiteral("上海瑞丰科技有限公司"));
        // The selling company needs its name as well as its link: the row "no selling company"
        // clears just the text and is then stopped by the question about it.
        e->setParentId(OwnCompany, 1);
        ProductLineModel *m = e->frame()->lines();
        // The numbers are quantity, list price, discounted price and cost price. The printers come
        // to 2 x 1480 = 2960 and the toner to 10 x 298 = 2980, together 5940 for 12 pieces. The
        // cost is 2 x 1180 + 10 x 185 = 4210. Many expected values below rest on these figures.
        m->appendLine(productLine(QStringLiteral("CP251116-000001"), QStringLiteral("激光打印机"), 2, 1580, 1480, 1180));
        m->appendLine(productLine(QStringLiteral("CP251231-000006"), QStringLiteral("硒鼓"), 10, 320, 298, 185));
        // Works the totals and the summary out from the lines just appended, so that the bill
        // stands at 5940.00 before a test changes or saves it.
        e->Sbtn_CountMlrClick();
    }
    void combined(SalesBillEditor *e)
    {
        // Turns the outbound mode on and chooses a category for the outbound bill, because a save
        // in this mode without a category is refused, as the row "combined without outbound
        // category" shows.
        get<QCheckBox>(e, "chk_AndOutPro")->setChecked(true);
        auto *sort = get<QComboBox>(e, "cbb_OutProSort");
        // findText gives -1 when the entry is missing, and setting index -1 clears the choice. The
        // check below turns that into a failure here and not into a refused save later on. QVERIFY
        // returns from this helper alone, so the calling test still runs on, already marked as
        // failed.
        sort->setCurrentIndex(sort->findText(QStringLiteral("0001|销售出库")));
        QVERIFY(sort->currentIndex() >= 0);
    }
    // Stores a quote with two lines that several tests open, import or win. The quote has no link
    // to a partner (-1), so its typed party texts are what a bill takes over unless a test sets
    // the link itself.
    void addQuote(int id, const QString &state = QStringLiteral("进行中"))
    {
        // The total of 3260 is the sum of the two discounted line totals below, 2960 and 300. The
        // stage '谈判' and the default state '进行中' are the values that have to change when a bill
        // made from the quote is saved, and have to stay when it is not.
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalechance (iID, sSortNo, sSortName, sNo, sName, sCustom, sCusLM, shabitus, "
                                     "sChancerate, sEmsale, iFK6061, iFK6066, sPhoneCust, sInProAdd, fRealTotalMoney) VALUES "
                                     "(:id, '0001', '产品报价', :no, '打印机报价', '报价客户', '钱先生', :st, '谈判', '李静', -1, -1, "
                                     "'010-1', '北京市', 3260)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("no"), QStringLiteral("BJ-TEST-%1").arg(id)},
                       {QStringLiteral("st"), state}});
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalchprolit (iID, iFK6017, iRowNo, sNo, sName, specif, sUnit, iNumber, "
                                     "fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, fReserve1, swarehouse) VALUES "
                                     "(:a, :q, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 2, 1580, 1480, 3160, 2960, 1180, '总仓'), "
                                     "(:b, :q, 2, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 1, 320, 300, 320, 300, 185, '总仓')"),
                      {{QStringLiteral("a"), id * 10 + 1}, {QStringLiteral("b"), id * 10 + 2}, {QStringLiteral("q"), id}});
    }

private slots:
    // The database each test starts on is the program's own first start's,
    // made with every folder's upgrade steps (text indexes, demonstration
    // records), as users have it.
    void initTestCase()
    {
        // The registration is done for what it adds to the database start described above. The
        // window registry is emptied again straight afterwards, so the windows a test can open are
        // those that init or the test itself registers.
        registerShippedWindows();
        WindowRegistry::instance().clear();
        // Put in place once for the whole run and left inactive. fullDiskIsTold switches it on
        // with setFull for the length of one save.
        FullDisk::install();
    }
    void init()
    {
        // The order matters: a new environment, then the program start that creates its database,
        // then the login that needs the user records in it. If the start fails, Qt Test does not
        // run the test of that row.
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        // The session is shared by the whole process, so the formats are set again for each row.
        // Expected texts such as "3260.00" and "640.00" depend on the two decimals chosen here.
        session().QuantityFormat = QStringLiteral("0");
        session().MoneyFormat = QStringLiteral("0.00");
        for (auto &s : session().ProductLineColumns.Switches)
            s = 1;
        session().CanCreateOutboundBill = 1;
        // Needed by the tests that open windows through the dispatcher, such as fromQuote, because
        // the registry was emptied before and after each row.
        SalesWindows::registerWindows();
        // A party picked or handed is read from its partner family's table.
        CustomersWindows::registerTraits();
        // The outbound bill a posting makes is numbered as products number it.
        ProductsWindows::registerTraits();
    }
    void cleanup()
    {
        // Ends the environment first and then empties the registry, so an editor that a test
        // registered, such as the contact probe, is not found by the next row.
        env.reset();
        WindowRegistry::instance().clear();
    }

    // The save's checks in their order: each case stops at its check with
    // its message and writes nothing, or goes through.
    void saveChecks_data()
    {
        // "setup" names the one thing that saveChecks spoils on an otherwise complete bill.
        // "answers" are the replies queued for the questions, in the order they come. "messages"
        // are the beginnings of the dialog texts in the same order, and "saved" tells whether a
        // bill is expected in the table.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        const int Y = DialogCall::Yes, N = DialogCall::No, C = DialogCall::Cancel;
        QTest::newRow("no category") << "category" << QList<int>{} << QStringList{"请您先选择类别"} << false;
        QTest::newRow("state not in the list") << "state" << QList<int>{} << QStringList{"请您先选择状态"} << false;
        // The same number is tried with both replies: cancel stops the save, yes lets it go on
        // with a number made for the new record. The message is compared up to the bracket because
        // the bill's number follows it.
        QTest::newRow("duplicate number, cancel") << "duplicate" << QList<int>{C} << QStringList{"编号["} << false;
        QTest::newRow("duplicate number, renumber") << "duplicate" << QList<int>{Y} << QStringList{"编号["} << true;
        // A reply of no to this question leads to a second dialog that reports the failed save, so
        // two messages are expected for one answer.
        QTest::newRow("no products, no") << "nolines" << QList<int>{N}
                                         << QStringList{"您还没有选择要销售的产品", "保存失败"} << false;
        QTest::newRow("invoice name taken from the buyer") << "noinvoice" << QList<int>{Y}
                                                           << QStringList{"您还没有填写发票名称"} << true;
        QTest::newRow("no selling company, no") << "nocompany" << QList<int>{N}
                                                << QStringList{"请您先在下面选择【销售单位】", "保存失败"} << false;
        QTest::newRow("finished with a balance, no") << "finished" << QList<int>{N}
                                                     << QStringList{"您真的要[已完成]此销售单。\n未收余额"} << false;
        // Finishing a bill with money outstanding asks twice, first about the open balance and
        // then about the bill being locked afterwards. This row agrees to the first and refuses
        // the second, which must undo what the first yes has prepared.
        QTest::newRow("finished with a balance, yes then no")
            << "finished" << QList<int>{Y, N}
            << QStringList{"您真的要[已完成]此销售单。\n未收余额", "您真的要[已完成]此销售单。之后不能修改"} << false;
        QTest::newRow("finished with a balance, yes yes")
            << "finished" << QList<int>{Y, Y}
            << QStringList{"您真的要[已完成]此销售单。\n未收余额", "您真的要[已完成]此销售单。之后不能修改"} << true;
        QTest::newRow("combined without outbound category") << "nooutsort" << QList<int>{}
                                                            << QStringList{"您选择了销售出库一体模式,所以需要选择出库单类别"}
                                                            << false;
        // The amount typed is "12a", so the check has to look at the whole text and not stop after
        // the digits at its start.
        QTest::newRow("amount not a number") << "badamount" << QList<int>{} << QStringList{"[已收金额]"} << false;
        QTest::newRow("all well") << "" << QList<int>{} << QStringList{} << true;
    }
    void saveChecks()
    {
        QFETCH(QString, setup);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        // Each row starts from a complete new bill with an invoice name. The branches below then
        // spoil one detail, so a message that appears can be put down to that detail.
        auto e = editor(0);
        ready(e.get());
        get(e.get(), "Edt_sComInvo")->setText(QStringLiteral("开票单位"));
        if (setup == QLatin1String("category"))
            get<QComboBox>(e.get(), "Cbb_sSortName")->setCurrentIndex(-1);
        else if (setup == QLatin1String("state"))
            get<QComboBox>(e.get(), "Cbb_sHabitus")->setCurrentIndex(-1);
        else if (setup == QLatin1String("duplicate"))
            get(e.get(), "Edt_sNo")->setText(dbcheck::text(QStringLiteral("SELECT sNo FROM tlsalebill WHERE iID=1")));
        else if (setup == QLatin1String("nolines"))
            e->frame()->lines()->setLines({});
        else if (setup == QLatin1String("noinvoice"))
            get(e.get(), "Edt_sComInvo")->clear();
        else if (setup == QLatin1String("nocompany"))
            get(e.get(), "Edt_sSaleCompany")->clear();
        else if (setup == QLatin1String("finished"))
            get<QComboBox>(e.get(), "Cbb_sHabitus")->setCurrentText(QStringLiteral("已完成"));
        else if (setup == QLatin1String("badamount"))
            get(e.get(), "Edt_fgetmoney")->setText(QStringLiteral("12a"));
        else if (setup == QLatin1String("nooutsort")) {
            // Does not use combined(), since that helper also chooses the category whose absence
            // is tested here.
            get<QCheckBox>(e.get(), "chk_AndOutPro")->setChecked(true);
            get<QComboBox>(e.get(), "cbb_OutProSort")->setCurrentIndex(-1);
        }
        const QString typedMemo = QStringLiteral("客户要求周五前送货");
        // Typed after the setup, as a mark for both outcomes: it must still stand in the window
        // after a refused save and must be found in the table after a successful one.
        get<QPlainTextEdit>(e.get(), "Cbb_sMemo")->setPlainText(typedMemo);
        const int before = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalebill"));
        // Drops the messages of opening and filling the bill, so the texts compared below come
        // from the save. The replies are queued after that, one for each expected question.
        env->dialogs.clear();
        for (int a : answers)
            env->dialogs.answerNext(DialogCall::Answer(a));
        const bool ok = e->saveClicked();
        QCOMPARE(ok, saved);
        const QStringList texts = env->dialogs.texts();
        // Further dialogs beyond the listed ones are accepted, as the save may ask or report
        // something after them. What is fixed is that the listed messages come first and in this
        // order, each compared by its beginning.
        QVERIFY2(texts.size() >= messages.size(), qPrintable(texts.join(QLatin1Char('|'))));
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(texts.at(i).startsWith(messages.at(i)), qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalebill")), before + (saved ? 1 : 0));
        // Lets events that are still queued run before the state of the window is looked at.
        QCoreApplication::processEvents();
        if (!saved) {
            // The window and the user's edits stay.
            QVERIFY(e->isVisible());
            QVERIFY(e->isNewRecord());
            QCOMPARE(get<QPlainTextEdit>(e.get(), "Cbb_sMemo")->toPlainText(), typedMemo);
            // The write-off must be back at zero after any refusal. This counts most for the row
            // that answers yes and then no, where the balance of 5940 had already been accepted as
            // a loss.
            QCOMPARE(get(e.get(), "Edit_fMoneyloss")->text().toDouble(), 0.0);
            return;
        }
        // The value the editor reports for a finished save. fromQuote meets the same 10 as the
        // result of the dispatcher.
        QCOMPARE(e->SavedResult, 10);
        QVERIFY(!get<QToolButton>(e.get(), "SBtn_Save")->isEnabled());
        const QVariantMap id{{QStringLiteral("i"), e->RecordId}};
        if (setup == QLatin1String("duplicate")) {
            QString expected;
            // The new number depends on the record id, which is known after the save and cannot
            // stand in the data table. It is therefore built here from the same prefix, module and
            // id and compared with what was stored.
            ModuleCounter::documentNo(QStringLiteral("XS-"), SalesBill, 0, e->RecordId, expected);
            QCOMPARE(dbcheck::text(QStringLiteral("SELECT sNo FROM tlsalebill WHERE iID=:i"), id), expected);
        }
        // The yes to the question puts the buyer's name in as the invoice name, so the stored
        // value is compared with the buyer shown on the bill.
        if (setup == QLatin1String("noinvoice"))
            QCOMPARE(dbcheck::text(QStringLiteral("SELECT sComInvo FROM tlsalebill WHERE iID=:i"), id),
                     get(e.get(), "Edt_sCustom")->text());
        if (setup == QLatin1String("finished")) {
            // The balance is written off and the window closes.
            QCOMPARE(number(QStringLiteral("SELECT fMoneyloss FROM tlsalebill WHERE iID=:i"), id), 5940.0);
            QCOMPARE(dbcheck::text(QStringLiteral("SELECT sHabitus FROM tlsalebill WHERE iID=:i"), id), QStringLiteral("已完成"));
            QVERIFY(!e->isVisible());
        }
        // Holds for each saved row, whatever it had spoiled before: the memo, the two approvals
        // and the lines have to be in the database together with the bill.
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sMemo FROM tlsalebill WHERE iID=:i"), id), typedMemo);
        // Joins both approval columns so that one comparison covers them. In SQL a NULL in either
        // makes the whole result NULL, so a missing approval fails the comparison too.
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sAlProd || sAlInvo FROM tlsalebill WHERE iID=:i"), id),
                 QStringLiteral("同意发货同意开票"));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tlsaleprolit WHERE iFK6025=:i"), id), 2.0);
    }

    // The combined mode: one posted outbound bill with one line per sales
    // line, nothing left to ship, the stock lowered and the bill's shipped
    // quantity set by that outbound bill, in both line modes.
    void combinedSave_data()
    {
        // The two line modes of the session: 0 is the classic one, 1 the extended one. The test of
        // the prepared statements uses the same rows.
        QTest::addColumn<int>("mode");
        QTest::newRow("classic") << 0;
        QTest::newRow("extended") << 1;
    }
    void combinedSave()
    {
        QFETCH(int, mode);
        // Set before the editor exists, so the bill is built, filled and saved in one and the same
        // line mode.
        session().ExtendedLineMode = mode;
        auto e = editor(0);
        ready(e.get());
        combined(e.get());
        const double printers = stock(1), toner = stock(6);
        QVERIFY(e->saveClicked());
        QVERIFY(env->dialogs.texts().contains(QStringLiteral("已经完成出库单")));
        const QVariantMap id{{QStringLiteral("i"), e->RecordId}};
        // The condition on the state makes this check two things at once: that a single outbound
        // bill belongs to the sales bill, and that it has been posted and not just created.
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tlExpoProMang WHERE iFK6025=:i AND shabitus='已出库'"), id), 1.0);
        // Two printers and ten cartridges give 12 pieces, at the discounted prices worth 2960 +
        // 2980 = 5940. The outbound bill's name carries the number of the sales bill, while its
        // own number starts with "CK-".
        QCOMPARE(number(QStringLiteral("SELECT fprocount FROM tlExpoProMang WHERE iFK6025=:i"), id), 12.0);
        QCOMPARE(number(QStringLiteral("SELECT fMoney FROM tlExpoProMang WHERE iFK6025=:i"), id), 5940.0);
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sName FROM tlExpoProMang WHERE iFK6025=:i"), id),
                 get(e.get(), "Edt_sNo")->text());
        QVERIFY(dbcheck::text(QStringLiteral("SELECT sNo FROM tlExpoProMang WHERE iFK6025=:i"), id).startsWith(QLatin1String("CK-")));
        // iFK6026 ties each outbound line to the sales line it ships. The join counts pairs that
        // also agree in quantity and product number, so a line tied to the wrong product would
        // lower the count below 2.
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit AS o JOIN tlsaleprolit AS s ON o.iFK6026=s.iID "
                                       "WHERE s.iFK6025=:i AND o.iNumber=s.iNumber AND o.sNo=s.sNo"),
                        id),
                 2.0);
        // The sum of a bill without lines would be NULL and read as 0 too. The join above has
        // already shown that both lines exist, so the zero here does mean that nothing is left to
        // ship.
        QCOMPARE(number(QStringLiteral("SELECT SUM(funProCout) FROM tlsaleprolit WHERE iFK6025=:i"), id), 0.0);
        QCOMPARE(number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=:i"), id), 12.0);
        // Each product falls by its own quantity, 2 and 10. A save that took the total of 12 from
        // one product, or booked twice, would be noticed here.
        QCOMPARE(stock(1), printers - 2);
        QCOMPARE(stock(6), toner - 10);
        // The editor has to show the new state without being reopened: the shipped quantity stands
        // in its field, the flag has moved to 1 from the -1 of a bill without an outbound bill,
        // and the tick box is gone.
        QCOMPARE(get(e.get(), "Edt_fExpoprocou")->text().toDouble(), 12.0);
        QCOMPARE(e->OutboundFlag, 1);
        QVERIFY(!get<QCheckBox>(e.get(), "chk_AndOutPro")->isVisible());
    }

    // After a combined save the lines on screen take what is left to ship
    // and what was posted all at once: the grid is told of a bill of twenty
    // lines as often as of a bill of two, not once more for every line.
    void combinedSaveTellsTheGridOnce()
    {
        // Saves a combined bill with the given number of lines and returns how often the grid
        // announced a change. The negative results cannot be mistaken for a count: -1 means that
        // the save was refused, -2 that the number of outbound lines is wrong.
        const auto changesOfSave = [this](int lines) {
            auto e = editor(0);
            ready(e.get());
            ProductLineModel *m = e->frame()->lines();
            // Starts at 2 because ready() has already added two lines, so a call with 20 appends
            // 18 more and a call with 2 appends none.
            for (int i = 2; i < lines; ++i)
                m->appendLine(productLine(QStringLiteral("CP251116-000001"), QStringLiteral("激光打印机"), 1, 1580, 1480, 1180));
            e->Sbtn_CountMlrClick();
            combined(e.get());
            // Created after the bill has been filled, so the changes made by appending the lines
            // and by the recount are not part of the figure.
            QSignalSpy changes(m, &ProductLineModel::changed);
            if (!e->saveClicked())
                return -1;
            if (number(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit AS o JOIN tlsaleprolit AS s ON o.iFK6026=s.iID "
                                      "WHERE s.iFK6025=:i"),
                       {{QStringLiteral("i"), e->RecordId}})
                != lines)
                return -2;
            return int(changes.count());
        };
        const int ofTwo = changesOfSave(2);
        // A positive count excludes both error results and also a grid that was told nothing, in
        // which case the comparison with twenty lines would prove little.
        QVERIFY(ofTwo > 0);
        QCOMPARE(changesOfSave(20), ofTwo);
    }

    // What a combined save runs for every line, its lines, the outbound
    // lines, the stock and the shipped quantities, is prepared once in the
    // program's life and stays prepared between saves: a second bill runs
    // the very statements the first prepared, each once a line, and
    // prepares none anew.
    void combinedSavePreparesItsLineStatementsOnce_data() { combinedSave_data(); }
    void combinedSavePreparesItsLineStatementsOnce()
    {
        QFETCH(int, mode);
        session().ExtendedLineMode = mode;
        // Each call builds, fills and saves a new bill and then destroys its editor. A statement
        // that is still prepared afterwards therefore does not depend on the life of a window.
        const auto save = [this] {
            auto e = editor(0);
            ready(e.get());
            combined(e.get());
            return e->saveClicked();
        };
        // The connection's prepared statements of a text.
        const auto preparedOf = [](const QByteArray &text) {
            // Passing a null statement to sqlite3_next_stmt gives the first prepared statement of
            // the connection, and each further call gives the next one until null ends the list.
            // The text is compared by its beginning, so the column lists need not be repeated
            // here.
            QList<sqlite3_stmt *> found;
            for (sqlite3_stmt *st = sqlite3_next_stmt(DbConnection::handle(), nullptr); st;
                 st = sqlite3_next_stmt(DbConnection::handle(), st)) {
                if (QByteArray(sqlite3_sql(st)).startsWith(text))
                    found << st;
            }
            return found;
        };
        // The beginnings of the statements with the runs expected in one save. The bill has two
        // lines, so the statements that work line by line run twice, while the stock of its
        // products is read with one query.
        const QList<std::pair<QByteArray, int>> runs = {{"INSERT INTO tlsaleprolit", 2},
                                                        {"INSERT INTO tjExpoProLit", 2},
                                                        {"UPDATE qvhproductinfo", 2},
                                                        {"UPDATE tlsaleprolit SET funProCout", 2},
                                                        {"SELECT iID,fwhnow,sNo,swarehouse FROM qvhproductinfo", 1}};
        // This first save prepares the statements. The loop below then expects exactly one
        // prepared statement for each text and remembers its address.
        QVERIFY(save());
        QHash<QByteArray, QList<sqlite3_stmt *>> kept;
        for (const auto &[text, times] : runs) {
            kept.insert(text, preparedOf(text));
            QVERIFY2(kept.value(text).size() == 1, text);
        }
        const qint64 prepared = KeptStatement::prepares();
        // One more save is made for each text, with a counter that watches just that text. The
        // test thus saves six bills in all, and the later five must manage with what the first has
        // prepared.
        for (const auto &[text, times] : runs) {
            StatementCounter ran(text);
            QVERIFY(save());
            QVERIFY2(ran.seen == times, text + " ran " + QByteArray::number(ran.seen) + " times");
        }
        // The same addresses show that the statements were kept. Since an address could be used
        // again after a statement was freed, the number of prepares is compared as well.
        for (const auto &[text, times] : runs)
            QVERIFY2(preparedOf(text) == kept.value(text), text);
        QCOMPARE(KeptStatement::prepares(), prepared);
    }

    // A failure at each write of a combined save leaves the bill, its lines,
    // the outbound bill, the stock and the quote as they were; afterwards
    // the same bill saves whole.
    void failureAtEachWrite_data()
    {
        // "nth" is the write that is made to fail, counted over all tables of billTables(). With
        // 16 writes and two line modes this gives 32 rows. writesOfACombinedSave confirms the 16,
        // so both places have to change together when a save writes more or less.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("nth");
        for (int mode : {0, 1}) {
            for (int n = 1; n <= 16; ++n)
                QTest::addRow("%s, write %d", mode ? "extended" : "classic", n) << mode << n;
        }
    }
    void failureAtEachWrite()
    {
        QFETCH(int, mode);
        QFETCH(int, nth);
        session().ExtendedLineMode = mode;
        addQuote(900);
        auto e = editor(0, Quote, 900);
        // The editor has taken over the two lines of the quote. They are dropped so that the bill
        // holds just the two of ready(), while the quote stays its parent and its state is written
        // by the save as well.
        e->frame()->lines()->setLines({});
        ready(e.get());
        combined(e.get());
        const QStringList before = dbcheck::snapshot(billTables());
        // Armed after the quote has been stored and the bill has been filled, so the count starts
        // with the first write of the save itself.
        failingwrites::failOnWrite(billTables(), nth);
        {
            // The expectation lives in its own block, so the log lines of a failed write are
            // accepted during this one save and nowhere else in the test.
            LogWatch::Expect x(QStringLiteral("refused|stopped by a further write|no record counter|statement failed"));
            QVERIFY(!e->saveClicked());
        }
        failingwrites::stopFailing(billTables());
        QCOMPARE(dbcheck::snapshot(billTables()), before);
        // Besides the tables, the editor has to be back where it was. A record id, an outbound
        // flag or a line id kept from the undone save would make the next attempt treat records as
        // stored that do not exist.
        QVERIFY(e->isNewRecord());
        QCOMPARE(e->OutboundFlag, -1);
        for (const ProductLine &l : e->frame()->lines()->lines())
            QCOMPARE(l.id, QStringLiteral("0"));
        env->dialogs.clear();
        // Nothing is filled in again before the second attempt, so it also proves that the first
        // one left the contents of the window usable.
        QVERIFY(e->saveClicked());
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT shabitus || sChancerate FROM tlsalechance WHERE iID=900")),
                 QStringLiteral("已完成成交"));
        // Exactly two lines under the outbound bill show that the refused attempt has left none
        // behind and that the second has written both.
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iFK6072=(SELECT iID FROM tlExpoProMang "
                                       "WHERE iFK6025=:i)"),
                        {{QStringLiteral("i"), e->RecordId}}),
                 2.0);
    }
    // A full disk stops the save and is told as what it is, where, and
    // nothing else ("保存数据操作失败！-保存销售单主单据！" used to be all the user
    // read); the bill, its lines and the stock stay as they were, and with
    // room again the same bill saves.
    void fullDiskIsTold_data()
    {
        QTest::addColumn<bool>("withOutbound");
        QTest::newRow("bill") << false;
        QTest::newRow("bill with its outbound bill") << true;
    }
    void fullDiskIsTold()
    {
        QFETCH(bool, withOutbound);
        // Makes sure that the database has the full-text index of the real program start. Without
        // it the save would be tried on a simpler database than the one meant here.
        QVERIFY(dbcheck::text(QStringLiteral("SELECT name FROM sqlite_master WHERE name='tlcustomercom_fts'")) != QString());
        auto e = editor(0);
        ready(e.get());
        if (withOutbound)
            combined(e.get());
        const QStringList before = dbcheck::snapshot(billTables());
        env->dialogs.clear();
        // The disk counts as full for this one save. The result is kept in a variable and checked
        // after the switch is off again, so a failed check cannot leave the disk full for the rows
        // that follow.
        FullDisk::setFull(true);
        bool saved = true;
        {
            LogWatch::Expect x(QStringLiteral("database or disk is full|stopped by a further write|could not be committed"));
            saved = e->saveClicked();
        }
        FullDisk::setFull(false);
        QVERIFY(!saved);
        // The save's own question came first (answered yes), then only this.
        QCOMPARE(env->dialogs.texts().size(), 2);
        // The message names the data folder of this run, so it is put together from dataDir() and
        // compared as a whole. A text that added the failed step or the database's own message
        // would not match.
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("磁盘已满：“") + env->dataDir()
                                              + QStringLiteral("”所在的磁盘没有剩余空间，数据没有保存。请腾出磁盘空间后再保存。"));
        QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Error);
        QCOMPARE(dbcheck::snapshot(billTables()), before);
        QVERIFY(e->isNewRecord());
        env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QVERIFY(!e->isNewRecord());
    }
    // The table above covers every write: a combined save writes no more.
    void writesOfACombinedSave()
    {
        addQuote(900);
        auto e = editor(0, Quote, 900);
        e->frame()->lines()->setLines({});
        ready(e.get());
        combined(e.get());
        // The limit of 1000 lies far beyond the writes of one save, so nothing fails and the
        // mechanism just counts. The count is read while it is still in place, before stopFailing
        // removes it.
        failingwrites::failOnWrite(billTables(), 1000);
        QVERIFY(e->saveClicked());
        QCOMPARE(failingwrites::writesSoFar(), 16);
        failingwrites::stopFailing(billTables());
    }

    // A bill made from a quote: the quote's party and lines come over, the
    // partner's record then replaces the party; the quote is won only when
    // the bill is saved, and a bill closed unsaved leaves it as it was.
    void fromQuote_data()
    {
        // "partner" is the customer that the quote is linked to. With -1 the typed party of the
        // quote has to appear on the bill, with 2 the name in that customer's record.
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("partner");
        QTest::newRow("saved, no partner") << true << -1;
        QTest::newRow("saved, customer 2") << true << 2;
        QTest::newRow("closed unsaved") << false << -1;
    }
    void fromQuote()
    {
        QFETCH(bool, save);
        QFETCH(int, partner);
        addQuote(901);
        if (partner > 0)
            dbcheck::exec(QStringLiteral("UPDATE tlsalechance SET iFK6061=:p WHERE iID=901"), {{QStringLiteral("p"), partner}});
        // Opened the way the quote's "转销售单" opens it: through the
        // dispatcher, with the quote as parent.
        ModalScript script;
        QVariantMap seen;
        // The dispatcher opens the editor as a modal dialog and returns after it has closed, so
        // the work is done in this function, which runs while it is open. The values are collected
        // in a map and compared later, because a QCOMPARE returns without a value and cannot stand
        // in a function that returns an int.
        script.then([&](QDialog *d) {
            // Any other dialog is rejected at once, so an unexpected window ends in a failed
            // comparison and does not hold the test up.
            auto *e = qobject_cast<SalesBillEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            ProductLineModel *m = e->frame()->lines();
            seen.insert(QStringLiteral("lines"), m->lineCount());
            seen.insert(QStringLiteral("buyer"), e->findChild<QLineEdit *>(QStringLiteral("Edt_sCustom"))->text());
            seen.insert(QStringLiteral("contact"), e->findChild<QLineEdit *>(QStringLiteral("Edt_sCusLM"))->text());
            seen.insert(QStringLiteral("total"), e->findChild<QLineEdit *>(QStringLiteral("Edt_fRealTotalMoney"))->text());
            seen.insert(QStringLiteral("quote"), e->parentId(Quote));
            if (!save)
                return int(QDialog::Rejected);
            // A quote brings no selling company with it. Left empty, the field would make the save
            // ask about it, as the row "no selling company" in saveChecks_data shows.
            e->findChild<QLineEdit *>(QStringLiteral("Edt_sSaleCompany"))->setText(QStringLiteral("上海瑞丰科技有限公司"));
            return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // The quote is handed over as parent module and parent id, and record id 0 asks for a new
        // bill. This is the call to keep in step with what the quote's own command passes.
        const int result = ModuleDispatcher().open({.ParentId = 901,
                                                    .UserId = session().CurrentUserId,
                                                    .UserName = session().CurrentUserName,
                                                    .ModuleNo = SalesBill,
                                                    .RecordId = 0,
                                                    .ParentModuleNo = Quote});
        QCOMPARE(seen.value(QStringLiteral("lines")).toInt(), 2);
        QCOMPARE(seen.value(QStringLiteral("quote")).toInt(), 901);
        QCOMPARE(seen.value(QStringLiteral("total")).toString(), QStringLiteral("3260.00"));
        if (partner > 0) {
            QCOMPARE(seen.value(QStringLiteral("buyer")).toString(),
                     dbcheck::text(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=2")));
        } else {
            QCOMPARE(seen.value(QStringLiteral("buyer")).toString(), QStringLiteral("报价客户"));
            QCOMPARE(seen.value(QStringLiteral("contact")).toString(), QStringLiteral("钱先生"));
        }
        // State and stage are read in one text, so "进行中谈判" is the untouched quote and "已完成成交" the
        // won one.
        const QString quoteState = dbcheck::text(QStringLiteral("SELECT shabitus || sChancerate FROM tlsalechance WHERE iID=901"));
        if (!save) {
            QCOMPARE(quoteState, QStringLiteral("进行中谈判"));
            QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalebill WHERE iFk6017=901")), 0);
            return;
        }
        // The dispatcher passes on the editor's own result for a saved bill, not
        // QDialog::Accepted, whose value is 1.
        QCOMPARE(result, 10);
        QCOMPARE(quoteState, QStringLiteral("已完成成交"));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalebill WHERE iFk6017=901")), 1);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsaleprolit WHERE iFK6025=(SELECT iID FROM tlsalebill "
                                                "WHERE iFk6017=901)")),
                 2);
    }

    // Imports append the source's lines as new lines with its quantities
    // and prices: a quote (twice: twice its lines), a price list, a sales
    // contract.
    void imports_data()
    {
        // The totals follow from the sources: a quote gives 2960 + 300 = 3260 and twice that when
        // imported again, the price list has one piece at 298. The contract's 7600 comes from the
        // demonstration records.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("total");
        for (int mode : {0, 1}) {
            const char *m = mode ? "extended" : "classic";
            QTest::addRow("%s, quote", m) << mode << "quote" << 2 << "3260.00";
            QTest::addRow("%s, quote twice", m) << mode << "quote twice" << 4 << "6520.00";
            QTest::addRow("%s, price list", m) << mode << "price list" << 1 << "298.00";
            QTest::addRow("%s, contract", m) << mode << "contract" << 2 << "7600.00";
        }
    }
    void imports()
    {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(int, lines);
        QFETCH(QString, total);
        session().ExtendedLineMode = mode;
        addQuote(902);
        // The price list's table may not exist yet in this database, so it is made if needed. Its
        // line, stored below, hangs on list 50 through iFK6100, and 50 is the id that the scripted
        // picker hands over later.
        SqlQuery::run(QStringLiteral("CREATE TABLE IF NOT EXISTS tlpriceform (iID INTEGER PRIMARY KEY, sSortNo TEXT, "
                                        "sSortName TEXT, sNo TEXT, sName TEXT, shabitus TEXT, dBegDate TEXT, dEndDate TEXT, "
                                        "sDept TEXT, sEmAgent TEXT)"));
        dbcheck::exec(QStringLiteral("INSERT INTO tlpriformprolit (iID, iFK6100, iRowNo, sNo, sName, specif, sUnit, iNumber, "
                                     "fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, swarehouse) VALUES "
                                     "(950, 50, 1, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 1, 320, 298, 320, 298, '总仓')"));
        auto e = editor(0);
        ModalScript script;
        if (source.startsWith(QLatin1String("quote"))) {
            // Queues the choice for the picker that the import opens on the next line. The second
            // import needs an entry of its own, since each one answers a single dialog.
            script.then(pick(QStringLiteral("BJ-TEST-902"), 902));
            e->PMN_Inport_BJDClick();
            if (source == QLatin1String("quote twice")) {
                script.then(pick(QStringLiteral("BJ-TEST-902"), 902));
                e->PMN_Inport_BJDClick();
            }
            // An import from a quote does more than add lines: it links the bill to the quote and
            // takes over its number and its buyer.
            QCOMPARE(e->parentId(Quote), 902);
            QCOMPARE(get(e.get(), "Edt_sSalechance")->text(), QStringLiteral("BJ-TEST-902"));
            QCOMPARE(get(e.get(), "Edt_sCustom")->text(), QStringLiteral("报价客户"));
        } else if (source == QLatin1String("price list")) {
            script.then(pick(QStringLiteral("价格表"), 50));
            e->PMN_Inport_JGBClick();
        } else {
            script.then(pick(QStringLiteral("HX-1"), 1));
            e->parties()->SBtn_sRelContClick();
            // The contract brings its customer with it, so next to the contract's own link the
            // customer link has moved to 3.
            QCOMPARE(e->parentId(7001), 1);
            QCOMPARE(e->parentId(Customer), 3);
        }
        QCOMPARE(e->frame()->lines()->lineCount(), lines);
        QCOMPARE(get(e.get(), "Edt_fRealTotalMoney")->text(), total);
        // The lines must not carry over the ids they have in the source. As unsaved lines they are
        // inserted for this bill when it is saved.
        for (const ProductLine &l : e->frame()->lines()->lines())
            QVERIFY(!l.isSaved());
    }

    // The tick list: lines unticked before OK are not taken over, the rest
    // are renumbered with their other cells as they were.
    void tickList_data()
    {
        // "rows" includes the title row: five kept lines give 6 and three give 4. With none kept
        // the result is 2, the title and one row more, so the grid is not reduced to its title.
        QTest::addColumn<QList<int>>("untick");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("rows");
        QTest::newRow("all kept") << QList<int>{} << QStringList{"A", "B", "C", "D", "E"} << 6;
        QTest::newRow("lines 2 and 4 out") << QList<int>{2, 4} << QStringList{"A", "C", "E"} << 4;
        QTest::newRow("all out") << QList<int>{1, 2, 3, 4, 5} << QStringList{} << 2;
    }
    void tickList()
    {
        QFETCH(QList<int>, untick);
        QFETCH(QStringList, kept);
        QFETCH(int, rows);
        QTableWidget source(6, 9);
        for (int c = 0; c < 9; ++c)
            source.setItem(0, c, new QTableWidgetItem(QStringLiteral("T%1").arg(c)));
        for (int r = 1; r <= 5; ++r) {
            source.setItem(r, 6, new QTableWidgetItem(QString::number(r)));
            source.setItem(r, 7, new QTableWidgetItem(QString(QLatin1Char(char('A' + r - 1)))));
            source.setItem(r, 8, new QTableWidgetItem(QStringLiteral("x%1").arg(r)));
        }
        LineTickDialog dialog;
        // With 0 as last argument the lines go into the dialog, which adds a tenth column. With 1,
        // further down, the ticked lines go back to the source, which must have its nine columns
        // again.
        QCOMPARE(LineTickDialog::CopyTickedLines(&source, dialog.grid(), 0), 6);
        QCOMPARE(dialog.grid()->columnCount(), 10);
        // Lines start out ticked, so selecting the number cell of a line once takes its tick away.
        for (int r : untick)
            dialog.SG_MainSelectCell(r, 6);
        // "反选" twice changes nothing.
        dialog.SBtn_UnSelectAllTitle_SFClick();
        dialog.SBtn_UnSelectAllTitle_SFClick();
        QCOMPARE(LineTickDialog::CopyTickedLines(dialog.grid(), &source, 1), rows);
        QCOMPARE(source.columnCount(), 9);
        QCOMPARE(source.item(0, 7)->text(), QStringLiteral("T7"));
        for (int i = 0; i < kept.size(); ++i) {
            QCOMPARE(source.item(i + 1, 6)->text(), QString::number(i + 1));
            QCOMPARE(source.item(i + 1, 7)->text(), kept.at(i));
            QCOMPARE(source.item(i + 1, 8)->text(), QStringLiteral("x%1").arg(kept.at(i).at(0).unicode() - 'A' + 1));
        }
    }
    // The line number cell of a line switches its tick whenever it is
    // selected: by a click, again by a click when it is already current, by
    // the keys, and by a drag that ends there; other columns and the title
    // row tick nothing.
    void tickByGestures_data()
    {
        QTest::addColumn<QString>("steps"); // "click R,C", "dclick R,C", "drag R,C R,C", key names
        QTest::addColumn<QString>("ticks"); // lines 1 to 5
        QTest::newRow("a click on a line number") << "click 2,6" << "10111";
        QTest::newRow("the same cell clicked again") << "click 2,6;click 2,6" << "11111";
        QTest::newRow("another line number clicked") << "click 2,6;click 3,6" << "10011";
        QTest::newRow("a click in another column") << "click 2,7" << "11111";
        QTest::newRow("a click on the title row") << "click 0,6" << "11111";
        // The two presses of a double-click count as one switch. Were both counted, the tick would
        // be back and the line would look untouched.
        QTest::newRow("a double-click") << "dclick 3,6" << "11011";
        QTest::newRow("keys into and down the line numbers") << "click 1,5;right;down" << "00111";
        QTest::newRow("keys down another column") << "click 1,7;down;down" << "11111";
        QTest::newRow("keys up into the title row") << "click 1,6;up" << "01111";
        QTest::newRow("a drag that ends on a line number") << "drag 4,5 4,6" << "11101";
    }
    void tickByGestures()
    {
        QFETCH(QString, steps);
        QFETCH(QString, ticks);
        QTableWidget source(6, 9);
        for (int c = 0; c < 9; ++c)
            source.setItem(0, c, new QTableWidgetItem(QStringLiteral("T%1").arg(c)));
        for (int r = 1; r <= 5; ++r)
            source.setItem(r, 6, new QTableWidgetItem(QString::number(r)));
        LineTickDialog dialog;
        LineTickDialog::CopyTickedLines(&source, dialog.grid(), 0);
        // The first five columns are made narrow so that columns 5 to 7 lie within the visible
        // part of the grid, where a mouse click can reach them.
        for (int c = 0; c < 5; ++c)
            dialog.grid()->setColumnWidth(c, 30);
        dialog.show();
        // The positions for the clicks come from the layout of the grid, which is settled once the
        // window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget *grid = dialog.grid();
        // Turns "row,column" into the centre of that cell in the coordinates of the viewport,
        // which is also the widget that receives the mouse events.
        const auto cell = [grid](const QString &at) {
            const QStringList rc = at.split(QLatin1Char(','));
            const QRect rect = grid->visualRect(grid->model()->index(rc.at(0).toInt(), rc.at(1).toInt()));
            return rect.center();
        };
        for (const QString &step : steps.split(QLatin1Char(';'))) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const QString &what = parts.at(0);
            if (what == QLatin1String("click")) {
                ListGestures::clickAt(grid->viewport(), cell(parts.at(1)));
            } else if (what == QLatin1String("dclick")) {
                ListGestures::doubleClickAt(grid->viewport(), cell(parts.at(1)));
            } else if (what == QLatin1String("drag")) {
                // The button goes down in one cell and up in another, with a move between them, so
                // the cell that counts is the one where the drag ends.
                QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell(parts.at(1)));
                QTest::mouseMove(grid->viewport(), cell(parts.at(2)));
                QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell(parts.at(2)));
            } else {
                const Qt::Key key = what == QLatin1String("right") ? Qt::Key_Right
                                    : what == QLatin1String("up")  ? Qt::Key_Up
                                                                   : Qt::Key_Down;
                QTest::keyClick(grid, key);
            }
        }
        QString now;
        for (int r = 1; r <= 5; ++r)
            now += dialog.ticked(r) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(now, ticks);
    }
    // Through the quote import: the tick list sees every line of the grid
    // and takes back only the ticked ones.
    void quoteImportWithTickList()
    {
        session().ExtendedLineMode = 1;
        addQuote(903);
        auto e = editor(0);
        // Turns on the tick list for imports. Without it the import would go straight from the
        // picker to the grid, as it does in imports().
        get<QCheckBox>(e.get(), "CHB_InportFrSC_SelPro")->setChecked(true);
        // A line that stands in the grid before the import, with quantity 1. The dialog therefore
        // shows three lines, this one and the two of the quote.
        e->frame()->lines()->appendLine(productLine(QStringLiteral("CP251116-000001"), QStringLiteral("激光打印机"), 1, 1580, 1580, 1180));
        ModalScript script;
        script.then(pick(QStringLiteral("BJ-TEST-903"), 903));
        int seenLines = 0;
        // The second dialog of the script, after the picker. The counter starts at 0, so it also
        // shows when the tick list did not appear.
        script.then([&seenLines](QDialog *d) {
            auto *t = qobject_cast<LineTickDialog *>(d);
            if (!t)
                return int(QDialog::Rejected);
            seenLines = t->grid()->rowCount() - 1;
            t->SG_MainSelectCell(1, 6);   // the line that was there before
            t->show();
            t->resize(820, 420);
            TestEnv::lookAt(t, QStringLiteral("salesbill_ticklist"));
            return int(QDialog::Accepted);
        });
        e->PMN_Inport_BJDClick();
        QCOMPARE(seenLines, 3);
        ProductLineModel *m = e->frame()->lines();
        QCOMPARE(m->lineCount(), 2);
        // The first line now has quantity 2 and is thus the printer of the quote, not the one from
        // before with quantity 1. The total agrees: with the earlier line it would be 3260 + 1580
        // = 4840.
        QCOMPARE(m->line(0).value(QStringLiteral("iNumber")), QStringLiteral("2"));
        QCOMPARE(get(e.get(), "Edt_fRealTotalMoney")->text(), QStringLiteral("3260.00"));
    }

    // "核算": receipts count only "已到账", invoices only "已开票", outbound
    // bills only "已出库".
    void summarySums_data()
    {
        // The rows work on bill 3 of the demonstration data, which has 1000 received, nothing
        // invoiced and 2 pieces shipped. Each adds or changes one record, so at most one of the
        // three figures moves.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("invoiced");
        QTest::addColumn<double>("shipped");
        QTest::newRow("as seeded") << "" << 1000.0 << 0.0 << 2.0;
        QTest::newRow("receipt not arrived") << "INSERT INTO tlsalgmoney (iID, fmoney, shabitus, iFK6025) VALUES (50, 500, '未到账', 3)"
                                             << 1000.0 << 0.0 << 2.0;
        QTest::newRow("receipt arrived") << "INSERT INTO tlsalgmoney (iID, fmoney, shabitus, iFK6025) VALUES (50, 500.5, '已到账', 3)"
                                         << 1500.5 << 0.0 << 2.0;
        QTest::newRow("invoice issued") << "INSERT INTO tlExinvoice (iID, fmoneycou, shabitus, iFK6025) VALUES (50, 800, '已开票', 3)"
                                        << 1000.0 << 800.0 << 2.0;
        QTest::newRow("invoice not issued") << "INSERT INTO tlExinvoice (iID, fmoneycou, shabitus, iFK6025) VALUES (50, 800, '未开票', 3)"
                                            << 1000.0 << 0.0 << 2.0;
        QTest::newRow("outbound not posted") << "UPDATE tlExpoProMang SET shabitus='未出库' WHERE iFK6025=3" << 1000.0 << 0.0 << 0.0;
        // The receipt has arrived but belongs to bill 1, so it shows that the sums are limited to
        // the bill that is open.
        QTest::newRow("other bill's receipt") << "INSERT INTO tlsalgmoney (iID, fmoney, shabitus, iFK6025) VALUES (50, 70, '已到账', 1)"
                                              << 1000.0 << 0.0 << 2.0;
    }
    void summarySums()
    {
        QFETCH(QString, extra);
        QFETCH(double, received);
        QFETCH(double, invoiced);
        QFETCH(double, shipped);
        if (!extra.isEmpty())
            dbcheck::exec(extra);
        auto e = editor(3);
        QCOMPARE(get(e.get(), "Edt_sCustom")->text(), dbcheck::text(QStringLiteral("SELECT sCustom FROM tlsalebill WHERE iID=3")));
        e->Sbtn_CountMlrClick();
        QCOMPARE(get(e.get(), "Edt_fgetmoney")->text().toDouble(), received);
        // The receivable of bill 3 is 3000. With the extra receipt of 500.50 the unpaid rest is
        // 3000 - 1500.50 = 1499.50. The margin, checked last, is not affected by receipts or
        // invoices.
        QCOMPARE(get(e.get(), "Edit_fungetmoney")->text().toDouble(), 3000 - received);
        QCOMPARE(get(e.get(), "Edt_fwritinvo")->text().toDouble(), invoiced);
        QCOMPARE(get(e.get(), "Edt_fExpoprocou")->text().toDouble(), shipped);
        QCOMPARE(get(e.get(), "Edt_fReserve2")->text(), QStringLiteral("640.00"));
    }

    // A recount whose read fails ("核算" on the summary tab) is told with the
    // standard message; the figures shown stay as they were and nothing is
    // written.
    void failedRecountIsTold_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("receipts") << "tlsalgmoney";
        QTest::newRow("invoices") << "tlExinvoice";
        QTest::newRow("outbound bills") << "tlExpoProMang";
    }
    void failedRecountIsTold()
    {
        QFETCH(QString, table);
        auto e = editor(3);
        // The tab has to be the current one, since a button on a hidden page is not visible and
        // would not take the click.
        get<QTabWidget>(e.get(), "PCtrl_Botm")->setCurrentWidget(get<QWidget>(e.get(), "Tab_Summary"));
        auto *recount = get<QToolButton>(e.get(), "Sbtn_CountMlr");
        QVERIFY(recount->isVisible() && recount->isEnabled());
        // A receipt booked since the bill was opened: a recount that read
        // anything would show it.
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalgmoney (iID, fmoney, shabitus, iFK6025) VALUES (50, 500, '已到账', 3)"));
        const QStringList names = {QStringLiteral("Edt_fgetmoney"), QStringLiteral("Edit_fungetmoney"),
                                   QStringLiteral("Edt_fwritinvo"), QStringLiteral("Edt_fExpoprocou")};
        QStringList shown;
        for (const QString &n : names)
            shown << e->findChild<QLineEdit *>(n)->text();
        env->dialogs.clear();
        // Renaming the table makes the next read of it fail while its records are kept, so the
        // recount can be tried again once the name is restored.
        dbcheck::exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO qv_gone"));
        // Both pictures of the database are taken while the table has its other name. Taken on
        // different sides of the renaming, they would differ even if the recount had written
        // nothing.
        const QStringList stored = dbcheck::wholeDatabase();
        {
            LogWatch::Expect failed(QStringLiteral("no such table: ") + table);
            QTest::mouseClick(recount, Qt::LeftButton);
        }
        const QStringList written = dbcheck::wholeDatabase();
        dbcheck::exec(QStringLiteral("ALTER TABLE qv_gone RENAME TO ") + table);
        // Compares the whole list, so a second message for the same failure would be an error as
        // well.
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("访问数据库出现错误！")});
        QStringList after;
        for (const QString &n : names)
            after << e->findChild<QLineEdit *>(n)->text();
        QCOMPARE(after, shown);
        QCOMPARE(written, stored);
        // Readable again, the recount shows the receipt.
        QTest::mouseClick(recount, Qt::LeftButton);
        // The receipt stored after the bill was opened comes in now: 1000 + 500 = 1500.
        QCOMPARE(get(e.get(), "Edt_fgetmoney")->text().toDouble(), 1500.0);
    }

    // The receivable, what is left unpaid, the margin and the capitals follow
    // the lines in exact cents in both line modes: near a half-cent tie, at
    // a trillion, and beyond 64-bit cents. A new bill has received nothing,
    // so what is unpaid is the receivable itself.
    void receivableInExactCents_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("line");     // quantity, price, cost price
        QTest::addColumn<QStringList>("figures");  // receivable, margin
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            // 879.903 x 109119.433 is 96014516.454999, just under the half cent, so it rounds down
            // to .45. The cost at a price higher by 0.001 is 96014517.33, which leaves a margin of
            // -0.88. A calculation in floating point could slip over the tie.
            QTest::newRow(m + "below a tie") << mode << QStringList{"879.903", "109119.433", "109119.434"}
                                             << QStringList{"96014516.45", "-0.88"};
            QTest::newRow(m + "a trillion") << mode << QStringList{"1000", "999999999.99", "0"}
                                            << QStringList{"999999999990.00", "999999999990.00"};
            // 100000000 x 930000000 is 9.3 x 10^16, or 9.3 x 10^18 cents. The largest signed
            // 64-bit number is about 9.22 x 10^18, so the amount does not fit into cents of that
            // size. At a cost of 1 each, the margin is lower by 100000000.
            QTest::newRow(m + "beyond 64-bit cents") << mode << QStringList{"100000000", "930000000", "1"}
                                                     << QStringList{"93000000000000000.00", "92999999900000000.00"};
        }
    }
    void receivableInExactCents()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, line);
        QFETCH(QStringList, figures);
        session().ExtendedLineMode = mode;
        auto e = editor(0);
        ProductLine l;
        l.id = QStringLiteral("0");
        l.setValue(QStringLiteral("sNo"), QStringLiteral("CP-1"));
        l.setValue(QStringLiteral("iNumber"), line.at(0));
        l.setValue(QStringLiteral("fEachPrice"), line.at(1));
        // The discounted price equals the list price, so the line total and the receivable come
        // from one product and the expected text is the same for both.
        l.setValue(QStringLiteral("fdisPrice"), line.at(1));
        l.setValue(QStringLiteral("fReserve1"), line.at(2));
        ProductLineModel *m = e->frame()->lines();
        m->setLines({l});
        m->recalc(0);
        e->Sbtn_CountMlrClick();
        QCOMPARE(m->line(0).value(QStringLiteral("fRealTotalPrice")), figures.at(0));
        QCOMPARE(get(e.get(), "Edt_fRealTotalMoney")->text(), figures.at(0));
        QCOMPARE(get(e.get(), "Edit_fungetmoney")->text(), figures.at(0));
        QCOMPARE(get(e.get(), "Edt_fReserve2")->text(), figures.at(1));
        QCOMPARE(get(e.get(), "Edt_sBigMoney")->text(),
                 DocumentUtils::centsToChinese(*MoneyAmount::fromText(figures.at(0))));
        // "负" is the sign of a negative amount in words. An amount that had overflowed could turn
        // up as negative here, although the receivable is positive in each row.
        QVERIFY(!get(e.get(), "Edt_sBigMoney")->text().startsWith(QStringLiteral("负")));
    }

    // A margin beyond the one limit of stored amounts (a receivable typed
    // far below the cost) is refused before anything is asked or written,
    // naming the margin; at the limit the bill is saved.
    void marginBeyondTheLimit_data()
    {
        // The margin is the receivable less the cost: -9999999995789.99 - 4210.00 =
        // -9999999999999.99, which can still be stored. One cent less gives -10000000000000.00 and
        // is refused.
        QTest::addColumn<QString>("receivable");
        QTest::addColumn<bool>("saved");
        // The lines cost 4210.00.
        QTest::newRow("the margin at the limit") << "-9999999995789.99" << true;
        QTest::newRow("a cent beyond") << "-9999999995790.00" << false;
    }
    void marginBeyondTheLimit()
    {
        QFETCH(QString, receivable);
        QFETCH(bool, saved);
        auto e = editor(0);
        ready(e.get());
        get(e.get(), "Edt_sComInvo")->setText(QStringLiteral("开票单位"));
        auto *tabs = get<QTabWidget>(e.get(), "PCtrl_Botm");
        tabs->setCurrentWidget(get<QWidget>(e.get(), "Tab_Summary"));
        auto *own = get<QCheckBox>(e.get(), "Chb_CanReMoney_BYEm");
        // The tick allows the receivable to be typed instead of being taken from the lines. The
        // click is placed near the left edge, on the box itself, since the widget may be wider
        // than its text.
        if (!own->isChecked())
            QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(4, own->height() / 2));
        QVERIFY(own->isChecked());
        QLineEdit *total = get(e.get(), "Edt_fRealTotalMoney");
        total->selectAll();
        // Typed key by key, so the field reacts as it does to a user. selectAll before it makes
        // the typed amount replace the old one.
        QTest::keyClicks(total, receivable);
        // The cost must still be that of the lines, as the expected margin in both rows is worked
        // out from it.
        QCOMPARE(get(e.get(), "Edt_fReserve1")->text(), QStringLiteral("4210.00"));
        const int before = dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalebill"));
        env->dialogs.clear();
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsalebill")), before + (saved ? 1 : 0));
        if (saved) {
            // printf in the query writes the amount with two decimals. Read as a plain text, a
            // number of this size could come back in another notation.
            QCOMPARE(dbcheck::text(QStringLiteral("SELECT printf('%.2f', fReserve2) FROM tlsalebill WHERE iID=%1").arg(e->RecordId)),
                     QStringLiteral("-9999999999999.99"));
        } else {
            // The refusal has to be the first dialog of the save, ahead of any question. value(0)
            // gives an empty text when there was no dialog, so that case fails the comparison and
            // does not read past the end.
            QCOMPARE(env->dialogs.texts().value(0), QStringLiteral("毛利：") + MoneyAmount::tooLargeText()
                                                        + QStringLiteral("，请改正应收总额或产品的成本单价!"));
        }
    }

    // "选择产品" and a double-click on the lines (on a line or beside them)
    // are one command: the picker is told the buyer, and the totals and the
    // summary are worked out again afterwards.
    void productsForTheBuyer_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("button") << "button";
        QTest::newRow("on a line") << "on a line";
        QTest::newRow("beside the lines") << "beside the lines";
    }
    void productsForTheBuyer()
    {
        QFETCH(QString, gesture);
        // Puts a simple picker in the place of the real one, so the test can look at the fields it
        // was opened with.
        ProductGridGestures::registerPickerProbe();
        auto e = editor(3);
        const int buyer = dbcheck::number(QStringLiteral("SELECT iFk6061 FROM tlsalebill WHERE iID=3"));
        QVERIFY(buyer > 0);
        // What stands in the summary is worked out again, not kept.
        get(e.get(), "Edt_fgetmoney")->setText(QStringLiteral("7"));
        get(e.get(), "Edt_fReserve2")->setText(QStringLiteral("7"));
        // Tells the failures apart: -1 stays when no picker was opened, and -2 means that a dialog
        // came which is not a product picker.
        int told = -1, toldModule = -1;
        ModalScript script;
        script.then([&](QDialog *d) {
            auto *p = dynamic_cast<ProductPickerForm *>(d);
            told = p ? p->CustomerId : -2;
            toldModule = p ? p->CustomerModuleNo : -2;
            // Nothing is chosen. The totals must be worked out again even so, which the two fields
            // set to 7 make visible.
            return int(QDialog::Rejected);
        });
        QVERIFY(ProductGridGestures::addProducts(e->frame(), gesture));
        // One gesture must open one picker. A double-click that is handled both by the grid and by
        // the frame around it would open two.
        QCOMPARE(script.seen.size(), 1);
        QCOMPARE(told, buyer);
        QCOMPARE(toldModule, int(Customer));
        QCOMPARE(get(e.get(), "Edt_fgetmoney")->text(), QStringLiteral("1000.00"));
        QCOMPARE(get(e.get(), "Edt_fReserve2")->text(), QStringLiteral("640.00"));
    }

    // The five prints: the panel forms as the preview shows them (and
    // written to PDF), the HTML form read back from its PDF file.
    void prints_data()
    {
        // The variant is the index into the handlers below and also the number that printToPdf
        // takes, so the order of both has to stay the same.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("直接打印") << 0 << QStringList{"销 售 单", "激光打印机", "2960.00", "硒鼓", "客户要求周五前送货"}
                              << QStringList{"账  户", "税  号"};
        QTest::newRow("带账户") << 1 << QStringList{"账  户：基本存款账户", "账  号：31001550400050012345",
                                                 "开户行：中国建设银行上海浦东支行", "2960.00"}
                              << QStringList{"税  号"};
        QTest::newRow("带账户和税号") << 2 << QStringList{"账  户：基本存款账户", "税  号：91310115MA1K3XXX00"} << QStringList{};
        // Checks the line totals of both products, the printer's unit price and the account, so a
        // price left in either place would be found.
        QTest::newRow("不带价格") << 3 << QStringList{"激光打印机", "硒鼓"} << QStringList{"2960.00", "2980.00", "1480", "账  户"};
        // The buyer is typed with HTML tags and must be read back with them as plain text, which
        // shows that the value was escaped. The placeholders must be gone, and the amount in words
        // stands for 5940.
        QTest::newRow("Htm格式") << 4 << QStringList{"销售单号：", "购买单位：<b>Acme</b>", "伍仟玖佰肆拾", "总数:12"}
                                  << QStringList{"[销售单号]", "[产品明细]", "[金额大写]"};
    }
    void prints()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        session().ExtendedLineMode = 1;
        auto e = editor(0);
        ready(e.get());
        get(e.get(), "Edt_sCustom")->setText(QStringLiteral("<b>Acme</b> 大客户"));
        // Characters outside the Basic Multilingual Plane print and extract.
        const QString rare = QStringLiteral("𠮷野家 表情😀 公司111");
        get<QPlainTextEdit>(e.get(), "Cbb_sMemo")->setPlainText(QStringLiteral("客户要求周五前送货 ") + rare);
        QVERIFY(e->saveClicked());
        // Queues the choices that a print asks for: an account for variants 1 and 2, then a tax
        // number for variant 2. It is used twice, as the preview and the PDF each ask again.
        const auto pickers = [variant](ModalScript &script) {
            if (variant == 1 || variant == 2)
                script.then(pick(QStringLiteral("基本存款账户,31001550400050012345,中国建设银行上海浦东支行"), 1));
            if (variant == 2)
                script.then(pick(QStringLiteral("91310115MA1K3XXX00"), 1));
        };
        const QString pdf = env->root() + QStringLiteral("/bill%1.pdf").arg(variant);
        QString text;
        if (variant < 4) {
            // What the preview prints: the document's report.
            ModalScript script;
            pickers(script);
            // Comes after the pickers in the queue, because the preview opens once they have been
            // answered. The text is taken while the preview is open.
            script.then([&text](QDialog *d) {
                if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
                    text = reportText(preview->document());
                return int(QDialog::Accepted);
            });
            const std::function<void()> handlers[] = {[&] { e->prints()->PMN_P_PrintClick(); }, [&] { e->prints()->PMN_P_BankInfoClick(); },
                                                      [&] { e->prints()->PMN_P_TaxInfoClick(); }, [&] { e->prints()->PMN_P_NoPriceClick(); }};
            handlers[variant]();
            QVERIFY(!text.isEmpty());
            ModalScript again;
            pickers(again);
            QVERIFY(e->prints()->printToPdf(variant, pdf));
            QVERIFY(QFile(pdf).size() > 1000);
            // The panel is drawn into the PDF, so its texts stay text.
            const QString drawn = PdfText::read(pdf, {QStringLiteral("-layout")}).normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
            QVERIFY2(drawn.contains(QStringLiteral("销售单")) && drawn.contains(QStringLiteral("激光打印机")),
                     qPrintable(drawn));
        } else {
            QVERIFY(e->prints()->printToPdf(variant, pdf));
            text = PdfText::read(pdf, {QStringLiteral("-layout")}).normalized(QString::NormalizationForm_KC);
            text.remove(QLatin1Char(' '));
        }
        if (!qEnvironmentVariableIsEmpty("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/salesbill_print%1.pdf").arg(variant));
        // Reads the file again without the layout option and compares just the unusual characters:
        // one ideograph and one emoji outside the basic plane, next to ordinary text and digits.
        const QString wrong = PdfText::wrongCharacters(rare, PdfText::read(pdf));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        for (QString p : present) {
            // The text of the HTML variant went through NFKC and lost its spaces, so the expected
            // texts have to take the same way. "销售单号：" for example has a full-width colon that
            // becomes an ordinary one. The other variants are compared with the untouched report
            // text.
            if (variant == 4)
                p = p.normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
            QVERIFY2(text.contains(p), qPrintable(p + QStringLiteral(" missing in:\n") + text));
        }
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" found in:\n") + text));
    }
    // Follow-up contacts open the contact editor as the quote does: module
    // 6019, or the personal view when only that is in the user's tree, with
    // the user's own rights of the module opened; "添加" a new contact, the
    // double-click the chosen one. Opened with every right, the editor
    // would let the user change or delete what his group may not.
    void businessContacts_data()
    {
        // "requested" is the module under which the contact must be opened, 6019 or the personal
        // view 6108. "contact" is the record id, where 0 stands for a new contact.
        QTest::addColumn<bool>("fullModule");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("contact");
        QTest::newRow("添加") << true << "button" << 6019 << 0;
        QTest::newRow("double-click on a contact") << true << "row" << 6019 << 90;
        QTest::newRow("double-click beside the contacts") << true << "beside" << 6019 << 0;
        QTest::newRow("personal view only") << false << "row" << 6108 << 90;
    }
    void businessContacts()
    {
        QFETCH(bool, fullModule);
        QFETCH(QString, gesture);
        QFETCH(int, requested);
        QFETCH(int, contact);
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalebusin (iID, sName, sType, performer, dBegDate, iFK6025) "
                                     "VALUES (90, '电话确认', '电话', '张明', '2026-01-05 00:00:00', 3)"));
        // Has gaps on purpose, unlike the row of ones that the bill's editor is opened with. If
        // the bill's own rights were handed on, the comparison below would fail.
        const QString rights = QStringLiteral("11011111111011000");
        dbcheck::exec(QStringLiteral("UPDATE tllSysUserLicense SET sPara1=:r WHERE iSerNo=:m AND iUserGroupNo=:g"),
                      {{QStringLiteral("r"), rights}, {QStringLiteral("m"), requested},
                       {QStringLiteral("g"), session().CurrentUserGroupNo}});
        // Takes module 6019 away from the user's group, so the personal view is the one that is
        // left to open the contact with.
        if (!fullModule)
            dbcheck::exec(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=6019 AND iUserGroupNo=:g"),
                          {{QStringLiteral("g"), session().CurrentUserGroupNo}});
        // The tree of the group is held in memory, so the changes to the licence table count after
        // this reload. It has to come before the bill is opened.
        GroupModuleTree::instance().reload(session().CurrentUserGroupNo);
        session().DataStructureVersion = 1012;
        // The probe is registered under 6019 alone, yet the row with the personal view must reach
        // it too: both views share one editor and differ in the requested module and its rights.
        WindowRegistry::instance().registerEditor(6019, [](QWidget *parent) { return new ContactProbe(parent); });
        // Clears what an earlier row has recorded. If no contact editor opens this time, the
        // comparisons meet default values and fail.
        ContactProbe::seen = ModuleForm();
        auto e = editor(3);
        QTabWidget *pages = get<QTabWidget>(e.get(), "PCtrl_Botm");
        QWidget *tab = get<QWidget>(e.get(), "Tab_Business");
        QVERIFY(pages->isTabVisible(pages->indexOf(tab)));
        pages->setCurrentWidget(tab);
        auto *list = get<QTreeWidget>(e.get(), "LV_Business");
        QCOMPARE(list->topLevelItemCount(), 1);
        // The contact stays chosen from an earlier click; beside the rows
        // the double-click still means a new one.
        list->setCurrentItem(list->topLevelItem(0));
        ModalScript script;
        // The three gestures for the same list: on the row of the contact, on the empty area below
        // it, and on the button. Just the first may pass the contact's id on.
        if (gesture == QLatin1String("row"))
            ListGestures::doubleClickRow(list, list->topLevelItem(0));
        else if (gesture == QLatin1String("beside"))
            QVERIFY(ListGestures::doubleClickEmpty(list));
        else
            QTest::mouseClick(get<QToolButton>(e.get(), "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(ContactProbe::seen.RequestedModuleNo, requested);
        QCOMPARE(ContactProbe::seen.RightsText, rights);
        QCOMPARE(ContactProbe::seen.RecordId, contact);
        // The new or opened contact has to know the bill it belongs to, through the parent id and
        // the parent's module number.
        QCOMPARE(ContactProbe::seen.ParentId, 3);
        QCOMPARE(ContactProbe::seen.ParentModuleNo, 6025);
        QCOMPARE(script.seen.size(), 1);
    }

    // The placeholders of the bill's HTML template, filled in one pass: a
    // typed value that looks like a placeholder stays as typed.
    void htmlTemplate_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("filled");
        // Several values look like placeholders themselves. If the template were filled in
        // repeated passes, "[总额]" in the buyer's name would turn into 100.00 and "[产品明细]" in the
        // contact into the table of lines.
        const QVariantMap bill{{"sNo", "XS-1"},        {"sCustom", "[总额] <b>"},      {"sCusLM", "[产品明细]"},
                               {"sMemo", "[金额大写]"}, {"dDate", "2026-03-04 10:30:00"}, {"fRealTotalMoney", 1200.5}};
        // Besides leaving the buyer's brackets alone, the filling escapes the tag, cuts the time
        // off the date and writes 1200.5 with two decimals.
        QTest::newRow("header") << bill << "[销售单号]|[购买单位]|[销售日期]|[应收总额]"
                                << "XS-1|[总额] &lt;b&gt;|2026-03-04|1200.50";
        QTest::newRow("typed placeholders stay literal") << bill << "[联系人]/[备注说明]/[总额]/[产品明细]"
                                                         << "[产品明细]/[金额大写] <br /> /100.00/<t>lines</t>";
        // With an empty row the bill's own placeholders stay as they are, while those that are fed
        // from the totals are still replaced.
        QTest::newRow("bill never saved") << QVariantMap() << "[销售单号]|[总数]|[折后总额]" << "[销售单号]|3|90.00";
    }
    void htmlTemplate()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QString, page);
        // The count, the two totals and the amount in words are handed over as finished texts. The
        // last member is the table of lines, which goes into the page as HTML and is not escaped
        // like the typed values.
        const SaleBillTemplate::Totals t{"3", "100.00", "90.00", "玖拾元整", true, "<t>lines</t>"};
        QTEST(SaleBillTemplate::fill(page, row, t), "filled");
    }

    // The HTML print needs the print right and a template.
    void htmlPrintRefusals()
    {
        // The rights are all set but for the fourteenth, so the refusal can be put down to that
        // one position. The check for the file makes sure that the refused print has not created
        // it.
        auto e = editor(1, 0, -1, QStringLiteral("11111111111110111111"));
        QVERIFY(!e->prints()->printToPdf(4, env->root() + QStringLiteral("/none.pdf")));
        QVERIFY(!QFile::exists(env->root() + QStringLiteral("/none.pdf")));
        auto allowed = editor(1);
        QString html;
        env->dialogs.clear();
        // With the right in place the missing template is the next obstacle. It gives a false
        // result and a message that begins with the reason and is followed by more detail.
        QVERIFY(!allowed->prints()->FillHtmlTemplate(env->dataDir() + QStringLiteral("/myreport2/ywdj/nothere.htm"), html));
        QVERIFY(env->dialogs.lastText().startsWith(QStringLiteral("未找到打印文件：")));
    }

    // The gift tab lists the buyer's gifts, by link or by the exact name,
    // which is bound (a name with a quote finds its gifts).
    void giftList_data()
    {
        // The gift stored by the test is found by its name. With the link to customer 3 a second
        // gift from the demonstration records joins it, hence 2 rows.
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("rows");
        QTest::newRow("by name") << "O'Brien 贸易" << -1 << 1;
        QTest::newRow("by link and name") << "O'Brien 贸易" << 3 << 2;
        QTest::newRow("other name") << "别的单位" << -1 << 0;
    }
    void giftList()
    {
        QFETCH(QString, buyer);
        QFETCH(int, customer);
        QFETCH(int, rows);
        // The doubled quote is the way to write O'Brien inside an SQL text. The link of -1 makes
        // sure that this gift can be found by its name and not by a customer.
        dbcheck::exec(QStringLiteral("INSERT INTO tlsprofferlit (iID, sName, icount, shabitus, fmoeny, sCustcom, iFK6061) VALUES "
                                     "(60, '茶叶', 1, '待处理', 200, 'O''Brien 贸易', -1)"));
        auto e = editor(0);
        e->setParentId(Customer, customer);
        get(e.get(), "Edt_sCustom")->setText(buyer);
        e->tabs()->LoadGiftList(buyer);
        QCOMPARE(get<QTreeWidget>(e.get(), "LV_profelit")->topLevelItemCount(), rows);
    }

    // Looked at as a picture: a bill opened from the demonstration data.
    void lookAtBill()
    {
        auto e = editor(3);
        e->resize(1000, 760);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("salesbill_open")));
    }

    // A picker closed without a choice: the buyer keeps its texts and
    // loses its link; the contract and the plan lose text and link.
    void cancelledPicks_data()
    {
        // "button" opens the picker, "text" is the control it fills and "link" is the module whose
        // parent id has to be gone afterwards. "textKept" separates the buyer from the other two.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");   // the edit or combo the pick fills
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("textKept");
        QTest::newRow("buyer") << "Sbtn_sCustCom" << "Edt_sCustom" << int(Customer) << true;
        QTest::newRow("contract") << "SBtn_sRelCont" << "Edt_sRelCont" << int(Module::SalesContract) << false;
        QTest::newRow("plan") << "Sbtn_stitle" << "Cbb_sName" << int(Module::MarketingPlan) << false;
    }
    void cancelledPicks()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(int, link);
        QFETCH(bool, textKept);
        auto e = editor(0);
        ready(e.get());
        // Gives the contract and the plan both a link and a text, so that their loss can be seen.
        // The buyer already has both from ready().
        e->setParentId(Module::SalesContract, 1);
        get(e.get(), "Edt_sRelCont")->setText(QStringLiteral("HX-T-001"));
        e->setParentId(Module::MarketingPlan, 1);
        get<QComboBox>(e.get(), "Cbb_sName")->setEditText(QStringLiteral("春季推广"));
        // Looked up as a plain widget, because the plan is a combo box and the other two are line
        // edits. The function below reads the text from whichever it is.
        QWidget *shown = e->findChild<QWidget *>(text);
        const auto shownText = [shown] {
            if (auto *c = qobject_cast<QComboBox *>(shown))
                return c->currentText();
            return static_cast<QLineEdit *>(shown)->text();
        };
        const QString before = shownText();
        // Without a text at the start, the rows that expect an empty field would pass without
        // proving anything.
        QVERIFY(!before.isEmpty());
        ModalScript script;
        script.answer(QDialog::Rejected);
        QTest::mouseClick(e->findChild<QToolButton *>(button), Qt::LeftButton);
        QCOMPARE(shownText(), textKept ? before : QString());
        QCOMPARE(e->parentId(link), -1);
        // A buyer may be linked as a customer or as a dealer. Giving up the choice must clear both
        // links, or the bill would still point at a partner through the second one.
        if (link == Customer)
            QCOMPARE(e->parentId(Module::Dealer), -1);
    }
};

// Creates the main function with a QApplication, which the widgets need. The moc include after it
// is required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestSalesBill)
#include "tst_salesbill.moc"
