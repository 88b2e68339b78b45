// The list window's tools menu: which entries a module shows, envelopes of
// the list's partners and of a period's sales bills, the margin
// recomputation within the user's limits, encoded mail links, and the
// import entry's right.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <dbsnapshot.h>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <shippedwindows.h>
#include <listcommands.h>
#include <listtools.h>
#include <modalscript.h>
#include <session.h>
#include <shellopener.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <textprintform.h>
#include "listwindowfixture.h"

using namespace ListWindowFixture;

using dbcheck::exec;
using dbcheck::number;
using dbcheck::text;

namespace {
// The text in the print window, or an empty string when none is open, so a tool that printed
// nothing fails on its contents rather than on a null pointer.
QString printed()
{
    auto *p = dynamic_cast<TextPrintForm *>(SingleWindows::find(QStringLiteral("TFmLVDatePrint")));
    return p ? p->printText() : QString();
}

// Sets up three bills whose values decide the expected results of the sales tests. The table is
// created when absent and then emptied, so that it holds these three and no others.
void salesBills()
{
    exec("CREATE TABLE IF NOT EXISTS tlsalebill (iID INTEGER PRIMARY KEY, sSortNo TEXT, sEmSale TEXT, dDate TEXT, "
         "iFK6061 INTEGER, fprocount REAL, sCustom TEXT, sInProAdd TEXT, sCusLM TEXT, fRealTotalMoney REAL, "
         "fReserve1 REAL, fReserve2 REAL)");
    exec("DELETE FROM tlsalebill");
    // The dates lie at the end of March: bill 2 late on the 31st, bill 3 at midnight on 1 April.
    // The codes 01 and 0101 share a prefix that 02 lacks. Total less fReserve1 gives the margins
    // 40, 150 and 200, and fReserve2, where the margin is stored, starts at 0.
    exec("INSERT INTO tlsalebill (iID, sSortNo, sEmSale, dDate, iFK6061, fprocount, sCustom, sInProAdd, sCusLM, "
         "fRealTotalMoney, fReserve1, fReserve2) VALUES (1,'01','admin','2026-03-01 00:00:00',7001,3,'甲公司','北京路1号','王先生',100,60,0),"
         "(2,'0101','张明','2026-03-31 18:00:00',7002,5,'乙公司','南京路2号','李女士',200,50,0),"
         "(3,'02','admin','2026-04-01 00:00:00',7001,1,'甲公司','北京路1号','王先生',300,100,0)");
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo,sProvince,sCity,sPostCode) VALUES "
         "(7001,'甲公司','0001','北京','北京','100000'),(7002,'乙公司','0001','江苏','南京','210000')");
}
} // namespace

// A test gets a fresh environment from init and drives a real list window against its database.
// Links the program would open are caught in opened, and messages are read from the environment's
// dialogs.
class TestListTools : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // Links handed to the shell, in the order of the calls.
    QList<QUrl> opened;

private slots:
    void init()
    {
        env = new TestEnv;
        registerShippedWindows();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        // The test object outlives the single test, so links from the one before have to be
        // dropped here.
        opened.clear();
        // From here on a link goes into the list and no mail program starts. Returning true
        // reports it as opened.
        ShellOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
    }
    void cleanup()
    {
        // The handler refers to this object, so it is taken out again before the environment goes.
        ShellOpener::setHandler({});
        // Tests that print leave this window open. Deleting the null pointer that find gives
        // without one does nothing.
        delete SingleWindows::find(QStringLiteral("TFmLVDatePrint"));
        delete env;
    }

    void entriesPerModule_data();
    void entriesPerModule();
    void envelopeLines_data();
    void envelopeLines();
    void partnerEnvelopesFollowTheList();
    void salesEnvelopes_data();
    void salesEnvelopes();
    void marginRecomputation_data();
    void marginRecomputation();
    void mailLinks();
    void importNeedsItsRight();
    void featureCommandsRunWithTheListsModule_data();
    void featureCommandsRunWithTheListsModule();
    void featurePaneDocksInPlaceOfTheList_data();
    void featurePaneDocksInPlaceOfTheList();
    void customerReassignmentAndAllocationOpen();
    void myCustomersGoToThePoolWithTheirSelection();
};

// requested is the module asked for and base the one whose list it shows: 6104 is a personal view
// of 6061 and has entries of its own. The rights are the same in all rows, so the differences come
// from the module.
void TestListTools::entriesPerModule_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("shown");
    // The texts of the tools entry and the tree's pop-up for its categories.
    QTest::addColumn<QStringList>("sortTexts");
    const QStringList ownSorts{"自定义分类（左导航）", "设置自定义分类", "刷新自定义分类"};
    QTest::newRow("customers") << 6061 << 6061 << "111111111111111"
                               << QStringList{"MMN_T_BySlef", "PMN_MainList_ExtraTl1", "PMN_T_Cust_EmChange",
                                              "PMN_T_CustDevelop", "MMN_T_Inport"}
                               << ownSorts;
    QTest::newRow("my customers") << 6104 << 6061 << "111111111111111"
                                  << QStringList{"MMN_T_BySlef", "PMN_MainList_ExtraTl1", "PMN_T_CustDevelop",
                                                 "PMN_T_CustShare"}
                                  << ownSorts;
    // Even with all these rights granted, this module shows none of the entries checked.
    QTest::newRow("accounts") << 6028 << 6028 << "111111111111111" << QStringList{} << ownSorts;
    QTest::newRow("products") << 7003 << 7003 << "111111111111111"
                              << QStringList{"PMN_T_ProCostCalc", "PMN_T_Product_chanageprowarn", "MMN_T_Inport"}
                              << QStringList{"自定义仓库分类", "自定义仓库分类", "刷新仓库分类显示"};
}

// Opens the module with the rights of the row and compares the visible tools, in menu order, with
// those expected.
void TestListTools::entriesPerModule()
{
    QFETCH(int, requested);
    QFETCH(int, base);
    QFETCH(QString, rights);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sortTexts);
    grant(requested, rights);
    std::unique_ptr<ModuleListWindow> w(openModule(requested, base));
    // Called directly, so that the entries are set up without the window having to appear on the
    // screen.
    w->FormShow();
    // The visible names are gathered in this order and compared as a list, so the data rows have
    // to name their entries in the same order.
    const QStringList tools{"MMN_T_BySlef", "MMN_T_BySlef2", "PMN_T_PrintSalebillLetter", "PMN_MainList_ExtraTl1",
                            "PMN_T_Cust_EmChange", "PMN_T_CustDevelop", "PMN_T_CustShare", "PMN_T_ConBuy_ProSaleLit", "PMN_T_ConBuy_EmSalesOutStanding",
                            "PMN_T_SalesFunnel", "PMN_T_ProCostCalc", "PMN_T_Product_chanageprowarn",
                            "PMN_T_ConBuy_EmServiceBook", "MMN_T_Inport"};
    QStringList visible;
    for (const QString &name : tools) {
        QAction *a = w->findChild<QAction *>(name);
        // The actions exist in every module tested, and the unsuitable ones are merely invisible.
        // A missing action is therefore an error and not a hidden entry.
        QVERIFY2(a, qPrintable(name));
        if (a->isVisible())
            visible << name;
    }
    QCOMPARE(visible, shown);
    QCOMPARE(w->MMN_T_BySlef->text(), QStringLiteral("单位信封(文本)_批量"));
    // The list's pop-up "其他" shows only with an entry in it.
    auto *other = w->findChild<QMenu *>(QStringLiteral("PMN_MainList_Extra"));
    QVERIFY(other);
    // The one entry of this pop-up that the data rows tell about decides whether the pop-up itself
    // is offered.
    QCOMPARE(other->menuAction()->isVisible(), shown.contains(QStringLiteral("PMN_MainList_ExtraTl1")));
    QStringList sorts;
    // The same order as sortTexts: the tools entry first, then the two entries of the tree's
    // pop-up.
    for (const char *name : {"MMN_T_SetTV_Left_SetSort", "PMN_TV_Left_SetSort", "PMN_TV_Left_RefreshSort"})
        sorts << w->findChild<QAction *>(QLatin1String(name))->text();
    QCOMPARE(sorts, sortTexts);
    TestEnv::lookAt(w.get(), QStringLiteral("tools_%1").arg(requested));
}

// An envelope always takes eight lines in these rows. A column the list does not show leaves its
// line with the indent alone, or with a bare label for the address, so the layout does not shift.
void TestListTools::envelopeLines_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QStringList>("lines");
    const QString I = ListTools::Indent;
    QTest::newRow("all columns, province and city differ")
        << "*" << "江苏"
        << QStringList{I + "邮编：210000", I + "城市：南京", I + "地址：中山路1号", I + "单位：乙公司", I + "收信人：李女士", "", "------", ""};
    // Province and city are the same and both columns are shown, so a single line labelled "省市"
    // stands for the two.
    QTest::newRow("province equals city") << "IID,SNAME,SCITY,SPROVINCE" << "南京"
                                          << QStringList{I, I + "省市：南京", I + "地址：", I + "单位：乙公司", I, "", "------", ""};
    // The province has the same value as the city, but its column is not shown, so the line falls
    // back to the label "城市".
    QTest::newRow("city without province") << "SNAME,SCITY" << "南京"
                                           << QStringList{I, I + "城市：南京", I + "地址：", I + "单位：乙公司", I, "", "------", ""};
}

void TestListTools::envelopeLines()
{
    QFETCH(QString, columns);
    QFETCH(QString, province);
    QFETCH(QStringList, lines);
    // The record is complete in all cases. What is printed depends on the columns and on the
    // province, the only field that varies.
    const QVariantMap row{{"SPOSTCODE", "210000"}, {"SPROVINCE", province}, {"SCITY", "南京"}, {"SADDRESS", "中山路1号"},
                          {"SNAME", "乙公司"},     {"SMAINLM", "李女士"}};
    QCOMPARE(ListTools::partnerEnvelope(columns, row), lines);
    // Column names match without regard to case.
    QVERIFY(ListTools::shows("IID,SNAME", "sName"));
    // A name has to match as a whole: SSORTNAME does not stand for sName.
    QVERIFY(!ListTools::shows("IID,SSORTNAME", "sName"));
}

void TestListTools::partnerEnvelopesFollowTheList()
{
    grant(6061, "111101111111111");
    // Any customers already there are removed, so the envelopes can come just from the three
    // inserted next.
    exec("DELETE FROM tlcustomercom");
    // Two customers carry the code 000202 and one 000203. Choosing "华南区" must leave the first two.
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo,sCity,sProvince) VALUES (1,'北方','000203','北京','北京'),"
         "(2,'南方','000202','广州','广东'),(3,'南方二','000202','深圳','广东')");
    std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
    showAll(w.get());
    // Only the partners of the category node the list shows.
    QTreeWidgetItem *south = nullptr;
    // The node is found by its text, so the test does not depend on its place in the tree. The
    // check after the loop catches a tree without it.
    for (QTreeWidgetItemIterator it(w->TV_Left); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("华南区"))
            south = *it;
    QVERIFY(south);
    w->TV_Left->setCurrentItem(south);
    // Setting the current item is followed by an explicit filter, so the list is narrowed before
    // the tool reads it.
    w->FilterByCategory();
    w->RunOtherTool(1);
    const QString out = printed();
    QVERIFY2(out.contains(QStringLiteral("单位：南方")) && out.contains(QStringLiteral("单位：南方二")), qPrintable(out));
    QVERIFY(!out.contains(QStringLiteral("单位：北方")));
    // "单位：南方" is also the beginning of "单位：南方二". The city 广州 belongs to the first of the two alone
    // and so proves that its envelope was printed.
    QVERIFY(out.contains(QStringLiteral("城市：广州")));

    // Without the print right, or without the name column, nothing is printed.
    grant(6061, "111101111111111");
    exec("UPDATE tllSysUserLicense SET iPrint=0 WHERE iSerNo=6061");
    // A second window is opened after the change, so that it loads the rights as they now stand.
    std::unique_ptr<ModuleListWindow> w2(openModule(6061, 6061, 2));
    w2->FormShow();
    env->dialogs.clear();
    w2->RunOtherTool(1);
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("您没有被授予打印记录的权限\n，请先到辅助系统之[系统用户授权]模块授权后再使用"));
    // Back to the first window, which was opened while printing was still granted. It is refused
    // for the missing name column and not for the right.
    w->ColumnList = QStringLiteral("IID,SCITY");
    w->RunOtherTool(1);
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("打印单位信封信息,列头设置显示必须包含:单位名称"));
}

// prefix limits the bills to a category, owner to one salesman, and an empty value sets no limit.
// For admin just bill 1 remains, because his other bill is dated in April.
void TestListTools::salesEnvelopes_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("customers");
    QTest::newRow("everything of March") << "" << "" << QStringList{"甲公司", "乙公司"};
    QTest::newRow("within the granted category") << "0101" << "" << QStringList{"乙公司"};
    QTest::newRow("own bills") << "" << "admin" << QStringList{"甲公司"};
}

void TestListTools::salesEnvelopes()
{
    QFETCH(QString, prefix);
    QFETCH(QString, owner);
    QFETCH(QStringList, customers);
    salesBills();
    QList<QVariantMap> rows;
    // The last day counts in full: the bill of 31 March at 18:00 is found, and the one of 1 April
    // at 00:00 is not. A comparison with 31 March at midnight would lose the former.
    QVERIFY(ListTools::readRows(ListTools::salesEnvelopeQuery(QDate(2026, 3, 1), QDate(2026, 3, 31), prefix, owner), rows));
    QStringList got;
    // The row's keys are the column names in capitals.
    for (const QVariantMap &r : rows)
        got << r.value("SCUSTOM").toString();
    // Compared as lists, so the order of the bills matters too. It also makes sure that there is a
    // first row for the envelope below.
    QCOMPARE(got, customers);
    const QStringList head = ListTools::salesEnvelopeHead(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The heading names the day after the last one as the end: asked for up to 31 March, it prints
    // 2026-04-01.
    QCOMPARE(head.first(), ListTools::Indent + QStringLiteral("日期从 2026-03-01 至 2026-04-01"));
    QCOMPARE(head.at(1), QString(47, '-'));
    const QStringList one = ListTools::salesEnvelope("*", rows.first(), "祝生意兴隆");
    // The quantity comes from the bill itself, 3 for 甲公司 and 5 for 乙公司.
    QVERIFY(one.contains(ListTools::Indent + QStringLiteral("数量：") + (customers.first() == "甲公司" ? "3" : "5")));
    QVERIFY(one.contains(ListTools::Indent + QStringLiteral("祝生意兴隆")));
}

// margins lists fReserve2 of the three bills in the order of their keys. In the second row "own"
// is not a message but a switch the test reads. Bill 2 belongs to another salesman there and keeps
// its 0.
void TestListTools::marginRecomputation_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("granted");
    QTest::addColumn<QString>("margins");
    QTest::addColumn<QString>("message");
    QTest::newRow("all bills") << "111101111111111" << 1 << 0 << "40/150/200" << "";
    QTest::newRow("own records only") << "111101111111111" << 1 << 0 << "40/0/200" << "own";
    QTest::newRow("no edit right") << "111101111111111" << 0 << 0 << "0/0/0"
                                   << "您没有被授予编辑记录的权限\n，请先到辅助系统之[系统用户授权]模块授权后再使用";
}

void TestListTools::marginRecomputation()
{
    QFETCH(QString, rights);
    QFETCH(int, edit);
    QFETCH(int, granted);
    QFETCH(QString, margins);
    QFETCH(QString, message);
    salesBills();
    // The fifth right set to 1 limits the user to their own records.
    if (message == "own")
        rights[4] = '1';
    grant(6025, rights, 1, edit, 1, granted);
    // Own bills are recognised by this name, which stands in sEmSale of bills 1 and 3.
    session().CurrentUserDbName = QStringLiteral("admin");
    // The window is made directly here and not through openModule, so its module numbers and
    // rights have to be set by hand before a tool runs.
    ModuleListWindow w;
    w.ModuleNo = w.RequestedModuleNo = 6025;
    w.LoadModuleRights(6025, -1);
    env->dialogs.clear();
    // The tool's number is read by module: 1 recomputes the margins here, whereas for the
    // customers it prints envelopes.
    w.RunOtherTool(1);
    // The inner query puts the bills in order before they are joined, and the cast turns 40.0 into
    // 40.
    QCOMPARE(text("SELECT GROUP_CONCAT(fReserve2,'/') FROM (SELECT CAST(fReserve2 AS INTEGER) AS fReserve2 FROM tlsalebill "
                  "ORDER BY iID)"),
             margins);
    // The question is the first dialog, and others may follow it. No answer is scripted, and the
    // margins checked above show that the recomputation went ahead.
    if (edit)
        QCOMPARE(env->dialogs.calls().first().text, QStringLiteral("您确定要重新核算销售毛利?确定[Yes],放弃[No]"));
    else
        QCOMPARE(env->dialogs.lastText(), message);

    // The granted category limits the bills too.
    grant(6025, "111111111111111", 1, 1, 1, 0);
    // Set back to 0, so that values of the first run cannot pass for results of this one.
    exec("UPDATE tlsalebill SET fReserve2=0");
    // The prefix 01 covers the codes 01 and 0101, so two bills are recomputed and the call returns
    // 2. Bill 3 with code 02 keeps its 0, and the empty owner sets no limit.
    QCOMPARE(ListTools::recomputeMargins("01", QString()), 2);
    QCOMPARE(text("SELECT GROUP_CONCAT(CAST(fReserve2 AS INTEGER),'/') FROM tlsalebill"), QStringLiteral("40/150/0"));
}

void TestListTools::mailLinks()
{
    // The name holds an ampersand and a blank on purpose of the check: unencoded, the ampersand
    // would end the subject and begin another parameter of the link.
    const QUrl one = ListTools::mailUrl("a@b.cn", "甲&乙 公司", "admin");
    QCOMPARE(one.scheme(), QStringLiteral("mailto"));
    // The encoded form is compared, since a QUrl turned into readable text may show characters
    // decoded.
    const QByteArray enc = one.toEncoded();
    QVERIFY2(enc.startsWith("mailto:a@b.cn?Subject=%E7%94%B2%26%E4%B9%99%20"), enc.constData());
    // The body ends with a line break, %0D%0A, and the user's name.
    QVERIFY(enc.contains("&body=%E8%87%B4%E7%A4%BC%EF%BC%81%0D%0Aadmin"));

    grant(6061, "111101111111111");
    exec("DELETE FROM tlcustomercom");
    exec("INSERT INTO tlcustomercom (iID,sName,sSortNo,sEmail) VALUES (1,'甲','0001','jia@x.cn'),(2,'乙','0001',''),"
         "(3,'丙','0001','bing@x.cn')");
    std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
    const QList<int> keys = selectFirstRows(w.get(), 3);
    QCOMPARE(keys.size(), 3);
    w->MailSelected();
    // Three partners are selected, yet a single link is opened for all of them.
    QCOMPARE(opened.size(), 1);
    // Two addresses, no trailing comma for the partner without one.
    QVERIFY2(opened.first().toEncoded().startsWith("mailto:bing@x.cn,jia@x.cn?Subject=") ||
                 opened.first().toEncoded().startsWith("mailto:jia@x.cn,bing@x.cn?Subject="),
             opened.first().toEncoded().constData());
    // One record without an address says so.
    for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
        w->LV_Main->topLevelItem(i)->setSelected(w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2);
    // Just the partner with key 2, whose address is empty, is selected now. The key is kept in the
    // first column's user data.
    w->MailSelected();
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("您选中的记录，没有填写电子邮件信息"));
    // Still the one link from before: the refusal opened none.
    QCOMPARE(opened.size(), 1);
}

void TestListTools::importNeedsItsRight()
{
    grant(6061, "111101111111111");
    std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
    w->FormShow();
    // Called directly, so the refusal is shown to come from the command itself and not from a
    // disabled button.
    w->ImportFromExcel();
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("您没有被授予【导入】记录的权限\n，请先到辅助系统之[系统用户授权]模块授权后再使用"));
    exec("UPDATE tllSysUserLicense SET iReserve1=1 WHERE iSerNo=6061");
    // The right is switched on in the database, and a new window loads it.
    std::unique_ptr<ModuleListWindow> w2(openModule(6061, 6061, 2));
    w2->FormShow();
    // The script is ready before the click, because the click returns only once the import dialog
    // has closed. Rejecting it ends the test without importing.
    ModalScript script;
    script.answer(QDialog::Rejected);
    w2->TBtn_Inport->click();
    QCOMPARE(script.seen, QStringList{"TFmExlDataInport"});
}

// ran is the module number the command receives, or 0 when it must not run.
void TestListTools::featureCommandsRunWithTheListsModule_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ran");
    QTest::newRow("offered, may edit") << 6061 << 6061 << 1 << "分配甲" << 6061;
    QTest::newRow("personal view's own caption") << 6104 << 6061 << 1 << "我的分配" << 6104;
    QTest::newRow("offered, may not edit") << 6061 << 6061 << 0 << "分配甲" << 0;
}

// Registers a command for two modules and follows it from its menu entry to the module number its
// function is called with.
void TestListTools::featureCommandsRunWithTheListsModule()
{
    QFETCH(int, requested);
    QFETCH(int, base);
    QFETCH(int, edit);
    // Hides dbcheck::text within this function.
    QFETCH(QString, text);
    QFETCH(int, ran);
    int got = 0;
    // Registered before the window is opened, so that the window can build an entry for it.
    // TextFor gives the personal view its own caption.
    ListCommands::add({.Name = QStringLiteral("PMN_T_Made"), .Text = QStringLiteral("分配甲"), .Modules = {6061, 6104},
                       .NeedsEdit = true,
                       .TextFor = [](int m) { return m == 6104 ? QStringLiteral("我的分配") : QStringLiteral("分配甲"); },
                       .Run = [&got](int m) { got = m; }});
    grant(requested, "111111111111111", 1, edit);
    std::unique_ptr<ModuleListWindow> w(openModule(requested, base));
    w->FormShow();
    QAction *a = w->findChild<QAction *>(QStringLiteral("PMN_T_Made"));
    QVERIFY(a);
    // The entry shows without the edit right too. The refusal comes when it is chosen.
    QVERIFY(a->isVisible());
    QCOMPARE(a->text(), text);
    a->trigger();
    // For the personal view the command gets the number requested, 6104, and not the base 6061.
    QCOMPARE(got, ran);
    if (!ran)
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("您没有[%1]编辑权限，不能批量变更，\n请到辅助系统之[系统用户授权]模块授权后再使用")
                                              .arg(w->ModuleCaption));
    // Lists of other modules do not offer it.
    std::unique_ptr<ModuleListWindow> other(openModule(7003, 7003));
    other->FormShow();
    // The action exists in the other module's window as well but stays invisible.
    QVERIFY(!other->findChild<QAction *>(QStringLiteral("PMN_T_Made"))->isVisible());
    // Registered again under its name with no modules and no function, because the function above
    // refers to the local variable got.
    ListCommands::add({.Name = QStringLiteral("PMN_T_Made")});
}

void TestListTools::featurePaneDocksInPlaceOfTheList_data()
{
    QTest::addColumn<int>("edit");
    QTest::newRow("may edit") << 1;
    QTest::newRow("may not edit") << 0;
}

// A feature's pane is a switch of the list it is registered for: it docks
// the feature's window without its frame in place of the list's own
// panels, and the list comes back when it is switched off or when the
// window closes itself; a user who may not edit the list is refused.
void TestListTools::featurePaneDocksInPlaceOfTheList()
{
    QFETCH(int, edit);
    // Counts the calls of the factory, which shows whether a window was made at all and that
    // switching on again makes a new one.
    int made = 0;
    // Turns null when the dialog is destroyed, which is how the test sees that the pane is gone.
    QPointer<QDialog> pane;
    ListCommands::add({.Name = QStringLiteral("PMN_T_Pane"), .Text = QStringLiteral("看板甲"), .Modules = {6061},
                       .NeedsEdit = true, .Pane = [&](QWidget *parent) {
                           ++made;
                           pane = new QDialog(parent);
                           pane->setObjectName(QStringLiteral("PaneMade"));
                           return pane.data();
                       }});
    grant(6061, "111111111111111", 1, edit);
    std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061));
    // Really shown, unlike in the tests that call FormShow, because isVisible is false for the
    // children of a window that is not.
    w->show();
    QWidget *list = w->findChild<QWidget *>(QStringLiteral("Splitter_Main"));
    QWidget *spare = w->findChild<QWidget *>(QStringLiteral("Pnl_Form_MyOther"));
    QVERIFY(list && spare);
    QAction *a = w->findChild<QAction *>(QStringLiteral("PMN_T_Pane"));
    QVERIFY(a && a->isVisible() && a->isCheckable());
    // The switch also has a button on the main tool bar.
    QVERIFY(w->TBar_Main->widgetForAction(a));
    QVERIFY(!spare->isVisible());

    a->trigger();
    // A refused user gets no window and keeps the list. Triggering a checkable action ticks it by
    // itself, so the refusal has to take the tick away again.
    if (!edit) {
        QCOMPARE(made, 0);
        QVERIFY(!a->isChecked());
        QVERIFY(list->isVisible());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("您没有[%1]编辑权限，不能批量变更，\n请到辅助系统之[系统用户授权]模块授权后再使用")
                                              .arg(w->ModuleCaption));
        // This early return needs the same deregistration as the end, since the factory refers to
        // local variables.
        ListCommands::add({.Name = QStringLiteral("PMN_T_Pane")});
        return;
    }
    // Docked means a visible child of the spare panel and not a window of its own, with the list
    // hidden and the switch ticked.
    const auto docked = [&] {
        return pane && pane->isVisible() && !pane->isWindow() && pane->parentWidget() == spare && !list->isVisible()
               && a->isChecked();
    };
    QVERIFY(docked());
    QTest::qWait(50);
    // The main tool bar and the switch on it stay visible beside the pane, so that the user can go
    // back.
    QVERIFY(w->TBar_Main->widgetForAction(a)->isVisible());
    QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("list_pane_docked")));
    a->trigger();
    QVERIFY(list->isVisible() && !spare->isVisible() && !a->isChecked());
    // The list is back at once, but the dialog may be destroyed later from the event loop, so this
    // check waits.
    QTRY_VERIFY(pane.isNull());

    // The window's own close button.
    a->trigger();
    // A second window, as the first was not kept for reuse.
    QCOMPARE(made, 2);
    QVERIFY(docked());
    // Closed from inside this time, without the switch being triggered, and the switch must lose
    // its tick all the same.
    pane->reject();
    QVERIFY(list->isVisible() && !spare->isVisible() && !a->isChecked());

    // A list closed with its pane docked takes the pane with it.
    a->trigger();
    QVERIFY(docked());
    // Destroys the window and with it list, spare and the action. From here on pane alone may be
    // looked at, and it must be null without waiting.
    w.reset();
    QVERIFY(pane.isNull());
    ListCommands::add({.Name = QStringLiteral("PMN_T_Pane")});
}

// The customers' tools are named after the windows they open: the tool
// button "客户资源分配" and "业务员变更(客户资源分配)" the reassignment
// window, "前期客户开发" the development window at its allocation page.
void TestListTools::customerReassignmentAndAllocationOpen()
{
    grant(6061, "111111111111111");
    std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061));
    w->FormShow();
    QStringList seen;
    ModalScript script;
    // Notes a dialog's name and title while it is open and closes it again.
    const auto record = [&seen](QDialog *d) {
        seen << d->objectName() << d->windowTitle();
        return int(QDialog::Rejected);
    };
    // Two steps, one for the tool button and one for the menu entry. Both must open the same
    // window, hence the same pair of texts twice.
    script.then(record).then(record);
    QCOMPARE(w->TBtn_T_Cust_EmChange->text(), QStringLiteral("客户资源分配"));
    w->TBtn_T_Cust_EmChange->click();
    w->findChild<QAction *>(QStringLiteral("PMN_T_Cust_EmChange"))->trigger();
    QCOMPARE(seen, (QStringList{"TFMEmsalechange", "客户资源调度-业务或客服人员变更", "TFMEmsalechange",
                                "客户资源调度-业务或客服人员变更"}));
    QAction *development = w->findChild<QAction *>(QStringLiteral("PMN_T_CustDevelop"));
    QVERIFY(development && development->isVisible());
    QCOMPARE(development->text(), QStringLiteral("前期客户开发"));
    development->trigger();
    // This window does not go through the script: trigger returns with it open, and it is found by
    // its name.
    QWidget *window = SingleWindows::find(QStringLiteral("TFMcustdevelop"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), development->text());
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("PCtrl_Main"));
    // The page is checked by its caption, so the test holds if the pages change places.
    QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("客户资源分配"));
    delete window;
}

// The salesman's own customer list hands the customers picked in it to the
// shared pool window; with none picked the window shows the pool.
void TestListTools::myCustomersGoToThePoolWithTheirSelection()
{
    grant(6104, "111111111111111");
    // The responsible person is the user logged in, which is what puts the two customers into the
    // personal list.
    QVERIFY(SqlQuery::run("INSERT INTO tlcustomercom (iID,sName,sSortNo,sResponPeople) VALUES (9101,'池甲','0001',:me),"
                          "(9102,'池乙','0001',:me)",
                          {{"me", session().CurrentUserDbName}}));
    std::unique_ptr<ModuleListWindow> w(openModule(6104, 6061, ModuleListWindow::ListView));
    const QList<int> ids = selectFirstRows(w.get(), 2);
    // Makes sure of two rows before the next line reads the first two.
    QCOMPARE(ids.size(), 2);
    const QStringList names{w->LV_Main->topLevelItem(0)->text(0), w->LV_Main->topLevelItem(1)->text(0)};
    QAction *pool = w->findChild<QAction *>(QStringLiteral("PMN_T_CustShare"));
    QVERIFY(pool && pool->isVisible());
    // What one opening of the window showed. It is copied out, since the dialog cannot be asked
    // once it has closed.
    struct Shown { QString window, page; QStringList names; QList<int> ids; };
    QList<Shown> shown;
    const auto look = [&shown](QDialog *d) {
        Shown s{d->objectName(), {}, {}, {}};
        auto *pages = d->findChild<QTabWidget *>(QStringLiteral("PCtrl_Main"));
        s.page = pages->tabText(pages->currentIndex());
        auto *list = d->findChild<QTreeWidget *>(QStringLiteral("LV_KS_CustList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            s.names << list->topLevelItem(i)->text(0);
            s.ids << list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
        }
        shown << s;
        return int(QDialog::Rejected);
    };
    ModalScript script;
    // The window is opened twice, first with the two customers picked and then with none.
    script.then(look).then(look);
    pool->trigger();
    w->LV_Main->clearSelection();
    pool->trigger();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].window, QStringLiteral("TFmMyCustShare"));
    QCOMPARE(shown[0].page, QStringLiteral("我的客户联系警戒"));
    // Names and keys are both compared, in the order of the list, so a wrong customer under the
    // right name would be noticed.
    QCOMPARE(shown[0].names, names);
    QCOMPARE(shown[0].ids, ids);
    // Without a selection the window opens at the shared pool.
    QCOMPARE(shown[1].page, QStringLiteral("团队共享客户池"));
}

QTEST_MAIN(TestListTools)
#include "tst_listtools.moc"
