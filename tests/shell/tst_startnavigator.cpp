/*
 * Runs the start-here window against a test database and checks which buttons it offers, which
 * refusals it gives, and what its checklist and business check-up report. A typical test writes
 * modules, rights and records, logs a user in through loginWith(), then gets the window from
 * navigator(), clicks its buttons and reads labels, dialogs, settings or the session. The window
 * is a single shared instance and the login is global state, so a second login within a test has
 * to be paired with SingleWindows::clear() before the window is fetched again. The check-up
 * arithmetic and the module choice are also tested directly, without a window.
 */
#include "shellfixture.h"

#include <shippedwindows.h>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <businesscheckup.h>
#include <groupmoduletree.h>
#include <modalrunner.h>
#include <windowregistry.h>
#include <navigatorgroups.h>
#include <session.h>
#include <singlewindows.h>
#include <shellwindows.h>
#include <testenv.h>
#include <startnavigatorwindow.h>
#include <logwatch.h>
#include <usersettings.h>
#include <windowopeners.h>
#include <loginsession.h>

using namespace fixture;

namespace {

// The tables of the check-up with just the columns it reads.
void checkupTables()
{
    // The column is sEmSale here and sEmsale in the next table. SQLite compares column names
    // without regard to case, so either spelling works in a query. tlcustomercom is not created
    // here and must already exist, or the DELETE fails.
    run("CREATE TABLE IF NOT EXISTS tlsalebill (iID INTEGER PRIMARY KEY, dDate TEXT, sHabitus TEXT, sEmSale TEXT)");
    run("CREATE TABLE IF NOT EXISTS tlsalechance (iID INTEGER PRIMARY KEY, dDate TEXT, sHabitus TEXT, sEmsale TEXT)");
    run("CREATE TABLE IF NOT EXISTS tlsalebusin (iID INTEGER PRIMARY KEY, dDate TEXT, performer TEXT)");
    run("DELETE FROM tlcustomercom");
    run("DELETE FROM tlsalebill");
    run("DELETE FROM tlsalebusin");
}

QString day(int offset)
{
    // Midnight in the text form the date columns hold. Year, month and day come in that order with
    // fixed widths, so sorting the text sorts the dates, which the ORDER BY in ownCustomers()
    // depends on. Negative offsets lie in the past.
    return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd") + " 00:00:00";
}

// A group that uses exactly the given modules, its user logged in.
void loginWith(const QList<int> &modules, const QString &rights = "000000000111111")
{
    // The database is replaced first, so rows a test wrote earlier must not be counted on after
    // this call; tests add their records afterwards. In the rights text the tenth character is the
    // right to use a module. The default also sets the five after it, which is enough to create
    // new records.
    bareDatabase();
    QList<int> all;
    // Numbers the modules in list order below the code of the -10 entry: the first gets "0101",
    // the second "0102". The two-digit padding keeps the codes equally long up to 99 modules.
    int code = 1;
    for (int m : modules)
        addModule(m, QStringLiteral("01%1").arg(code++, 2, 10, QLatin1Char('0')), QStringLiteral("模块%1").arg(m));
    addModule(-10, "01", "业务");
    addGroup(7, "业务员");
    addUser(30, "李静", 7, QString());
    // The parent entry -10 is licensed along with the modules, and they all get the same rights
    // text.
    for (int m : QList<int>{-10} + modules)
        run("INSERT INTO tllSysUserLicense (iSerNo,iUserGroupNo,sPara1) VALUES (:m,7,:r)", {{"m", m}, {"r", rights}});
    // The session and the group's module tree are set up last, once the user, group and licence
    // rows they concern are in the database. Group 7 here must match the group used in the rows
    // above.
    Session &s = session();
    s.CurrentUserName = "李静";
    s.LoginUserId = 30;
    LoginSession::loadUser(30);
    GroupModuleTree::instance().reload(7);
}

// Stands in for a record editor and remembers what it was opened with.
class EditorProbe : public QDialog, public ModuleForm
{
public:
    // Static, because the probes are created by the registered factory and the test never holds a
    // pointer to one. The lists outlive the probes and must be cleared before use.
    static inline QList<std::pair<int, int>> opened; // ModuleNo, RequestedModuleNo
    static inline QStringList rights;
    // Records in this callback and not in the constructor: the factory returns a bare new
    // EditorProbe, so the module numbers and rights can only be filled in after construction.
    void rolesApplied() override
    {
        opened.append({ModuleNo, RequestedModuleNo});
        rights << RightsText;
    }
};

} // namespace

class TestStartNavigator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registration happens once per run, before the first init(), while the environment is
        // rebuilt for each test.
        registerShippedRoutes();
        ShellWindows::registerWindows();
    }
    void init();
    void cleanup();
    void groupRights_data();
    void groupRights();
    void personalCustomersOnly();
    void noCustomerModules();
    void newRecordsAndOutboundBills();
    void checklistCounts();
    void checkupRows_data();
    void checkupRows();
    void ownCustomers_data();
    void ownCustomers();
    void checkupScores();
    void lastCheckupAndToday();
    void sheetRemembered();

private:
    StartNavigatorWindow *navigator();
    // Qt Test calls init() and cleanup() around each data row too, so rows of a data-driven test
    // do not see each other's records or dialogs.
    std::unique_ptr<TestEnv> m_env;
};

void TestStartNavigator::init()
{
    // Tests that never call loginWith() run as the administrator logged in here. A failed start
    // leaves init() at the QVERIFY, before that login.
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
}

void TestStartNavigator::cleanup()
{
    // The windows go first, while the environment they were created in still exists.
    SingleWindows::clear();
    m_env.reset();
}

StartNavigatorWindow *TestStartNavigator::navigator()
{
    // Within one test, repeated calls hand back the same window unless SingleWindows::clear() came
    // in between.
    WindowOpeners::showNavigator(0, 0);
    auto *w = dynamic_cast<StartNavigatorWindow *>(SingleWindows::find("TFmUsenavigte"));
    // The cast gives null both for a missing window and for one of another type. QVERIFY cannot be
    // used here, since on failure it returns without a value and this function must return a
    // pointer; qFatal ends the program instead.
    if (!w)
        qFatal("no start-here window");
    return w;
}

void TestStartNavigator::groupRights_data()
{
    QTest::addColumn<QList<int>>("tree");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("personal");
    // 6061 wins when the group has both modules. 6104 alone gives the personal view, and a group
    // with neither resolves to module 0.
    QTest::newRow("base module first") << QList<int>{6061, 6104} << 6061 << false;
    QTest::newRow("personal view") << QList<int>{6104} << 6104 << true;
    QTest::newRow("neither") << QList<int>{6025} << 0 << false;
}

void TestStartNavigator::groupRights()
{
    QFETCH(QList<int>, tree);
    QFETCH(int, module);
    QFETCH(bool, personal);
    const NavigatorGroup *g = NavigatorGroups::find("customers");
    // Both lookups are passed in as functions, so the choice is tested without a login or licence
    // rows. The second one builds a text from the module number: "rights6061" shows that the
    // rights were asked for the chosen module and not for the other candidate.
    const NavigatorGroups::State s = NavigatorGroups::resolve(
        *g, [&](int m) { return tree.contains(m); }, [](int m) { return QString("rights%1").arg(m); });
    QCOMPARE(s.module, module);
    QCOMPARE(s.personal, personal);
    QCOMPARE(s.rights, module ? QString("rights%1").arg(module) : QString());
}

void TestStartNavigator::personalCustomersOnly()
{
    loginWith({6104, 6025});
    StartNavigatorWindow *w = navigator();
    // With 6104 in place of 6061 the list button changes both its caption and the module it opens.
    QCOMPARE(child<QPushButton>(w, "SBtn_Cust_ListCust")->text(), QString("我的客户单位列表"));
    QCOMPARE(w->listModule("SBtn_Cust_ListCust"), 6104);
    // The batch change and import buttons stay enabled although this user may not use them; the
    // refusal comes on the click, as checked below.
    for (const char *b : {"SBtn_Cust_NewCust", "SBtn_Cust_EmBiangeng", "SBtn_Cust_InportCust", "SBtn_JXC_NewXSD"})
        QVERIFY2(child<QPushButton>(w, b)->isEnabled(), b);
    for (const char *b : {"SBtn_JXC_NewPro", "SBtn_Cust_NewBJ", "SBtn_BaseSet_AllBase", "SBtn_JXC_Yifahuo"})
        QVERIFY2(!child<QPushButton>(w, b)->isEnabled(), b);
    // The all-customers tools refuse with their fixed texts and titles.
    const QString refusal = "您没有[所有客户单位]管理权限，请到[辅助系统]之[用户授权]模块授权后使用！";
    const QList<std::pair<const char *, QString>> refused{{"SBtn_Cust_EmBiangeng", "提示:未授权 业务员批量变更"},
                                                          {"SBtn_Cust_InportCust", "提示:未授权 客户批量导入"},
                                                          {"SBtn_Cust_SetCustSort", "提示"}};
    for (const auto &[name, title] : refused) {
        // Emptied before each click, so the count of 1 and first() refer to this button alone.
        m_env->dialogs.clear();
        child<QPushButton>(w, name)->click();
        QCOMPARE(m_env->dialogs.calls().size(), 1);
        QCOMPARE(m_env->dialogs.calls().first().text, refusal);
        QCOMPARE(m_env->dialogs.calls().first().title, title);
    }
    QVERIFY(TestEnv::lookAt(w, "start_here_daily"));
}

void TestStartNavigator::noCustomerModules()
{
    loginWith({6025}, "000000000100000");   // use only: no "new"
    StartNavigatorWindow *w = navigator();
    for (const QString &b : NavigatorGroups::find("customers")->buttons)
        QVERIFY2(!child<QPushButton>(w, b.toLatin1())->isEnabled(), qPrintable(b));
    // Without either customer module the caption falls back to the general one, not the "my
    // customers" wording.
    QCOMPARE(child<QPushButton>(w, "SBtn_Cust_ListCust")->text(), QString("客户单位列表"));
    // A right the group lacks is refused before anything opens.
    m_env->dialogs.clear();
    // click() does nothing on a disabled button, so the one dialog also shows that this button is
    // enabled: the module is there, and it is the right to create that is lacking.
    child<QPushButton>(w, "SBtn_JXC_NewXSD")->click();
    QCOMPARE(m_env->dialogs.calls().size(), 1);
    QVERIFY(SingleWindows::find("TFmUsenavigte"));
}

void TestStartNavigator::newRecordsAndOutboundBills()
{
    EditorProbe::opened.clear();
    EditorProbe::rights.clear();
    WindowRegistry::instance().registerEditor(6061, [](QWidget *) { return new EditorProbe; });
    WindowRegistry::instance().registerEditor(6072, [](QWidget *) { return new EditorProbe; });
    // Returns at once in place of a modal loop, which would otherwise wait for a user. Rejected
    // stands for an editor closed without saving.
    ModalRunner::setRunner([](QDialog *) { return int(QDialog::Rejected); });
    // Only the personal view: a new customer is still a 6061 record, asked
    // for through 6104.
    loginWith({6104, 6025, 6072}, "000000000111111");
    StartNavigatorWindow *w = navigator();
    child<QPushButton>(w, "SBtn_Cust_NewCust")->click();
    child<QPushButton>(w, "SBtn_BaseSet_NewCust")->click();
    child<QPushButton>(w, "SBtn_JXC_NewCKD")->click();
    // The runner is put back before the comparisons, because a failing QCOMPARE leaves the
    // function and would keep the stub in place for later tests.
    ModalRunner::setRunner({});
    QCOMPARE(EditorProbe::opened.size(), 3);
    // The first number is the editor's own module, the second the one the request came through.
    // Both new-customer buttons must give the same pair.
    QCOMPARE(EditorProbe::opened[0], (std::pair<int, int>{6061, 6104}));
    QCOMPARE(EditorProbe::opened[1], (std::pair<int, int>{6061, 6104}));
    QCOMPARE(EditorProbe::opened[2].first, 6072);
    QCOMPARE(EditorProbe::rights.first(), QString("000000000111111"));
    QCOMPARE(session().CanCreateOutboundBill, 1);
    // Stock-out bills without the right to make new ones.
    SingleWindows::clear();
    // The same module 6072, now with the use right alone. The session flag was 1 a moment ago, so
    // the 0 below shows that it is turned off again and not merely left at a default.
    loginWith({6025, 6072}, "000000000100000");
    navigator();
    QCOMPARE(session().CanCreateOutboundBill, 0);
}

void TestStartNavigator::checklistCounts()
{
    // Tables of subsystems not built yet are counted as none; each miss is logged.
    LogWatch::Expect missing(QStringLiteral("statement failed: no such table"), LogWatch::MayAppear);
    loginWith({6061, 7003, 7002, 6063, 6028});
    // These three exist but are empty, which is a different case from the table dropped further
    // down. tjsupplcust then gets one row, enough to be reported as entered.
    for (const char *table : {"tjsupplcust", "qvhproductinfo", "tlledgermanage"}) {
        run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (iID INTEGER PRIMARY KEY)").arg(table));
        run(QStringLiteral("DELETE FROM %1").arg(table));
    }
    run("INSERT INTO tjsupplcust (iID) VALUES (1)");
    run("DELETE FROM TllMyBaseInfo WHERE iTypeID=7003");
    // A table that cannot be read is reported, and counted as none.
    run("DROP TABLE IF EXISTS tlselfcompany");
    StartNavigatorWindow *w = navigator();
    child<QPushButton>(w, "SBtn_BaseSet_CheckAll")->click();
    const QList<std::pair<const char *, QString>> expected{
        {"lbl_Baseset_Zt_Cust", "已录入"},    {"lbl_Baseset_Zt_GYS", "已录入"},
        {"lbl_Baseset_Zt_Cangku", "未设置"},  {"lbl_Baseset_Zt_chanpin", "未录入"},
        {"lbl_Baseset_Zt_benDw", "未录入"},   {"lbl_Baseset_Zt_Zhanghu", "未录入"}};
    for (const auto &[label, text] : expected)
        QCOMPARE(child<QLabel>(w, label)->text(), text);
    // Blue marks an entry that is present, red one that is missing.
    QVERIFY(child<QLabel>(w, "lbl_Baseset_Zt_Cust")->styleSheet().contains("#0000FF"));
    QVERIFY(child<QLabel>(w, "lbl_Baseset_Zt_chanpin")->styleSheet().contains("#FF0000"));
    // Comparing the whole list shows that the unreadable table raised exactly one message and the
    // other checks raised none.
    QCOMPARE(m_env->dialogs.texts(), QStringList{"访问数据出现错误-100921-01！"});
    QCOMPARE(child<QStackedWidget>(w, "Pctrl_Main")->currentIndex(), 1);
    QCOMPARE(child<QTabWidget>(w, "PCtrl_baseSet")->currentIndex(), 0);
    // Without the right to the products, their check is not run.
    loginWith({6061});
    // The window from the first login is dropped so that the next navigator() call builds one for
    // the reduced set of modules.
    SingleWindows::clear();
    w = navigator();
    child<QPushButton>(w, "SBtn_BaseSet_CheckAll")->click();
    QCOMPARE(child<QLabel>(w, "lbl_Baseset_Zt_chanpin")->text(), QString("未检测"));
    QCOMPARE(child<QLabel>(w, "lbl_Baseset_Zt_Cust")->text(), QString("已录入"));
}

void TestStartNavigator::checkupRows_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("insert");   // one row; {d} the date
    QTest::addColumn<int>("offset");       // days from today
    QTest::addColumn<QString>("text");
    // The bar grows by 15 per day and stops at 450, the width for 30 days: 6 days give 90, 7 give
    // 105, 400 give 450. A record of today or later gets a width of 1, not 0.
    QTest::addColumn<int>("bar");
    // Three days are still without a warning and six days carry one.
    QTest::addColumn<bool>("warning");
    const QString bill = "INSERT INTO tlsalebill (dDate,sHabitus,sEmSale) VALUES ('{d}','已审核','李静')";
    QTest::newRow("yesterday") << 6025 << bill << -1 << "已经 1 天没有销售开单" << 15 << false;
    QTest::newRow("six days ago") << 6025 << bill << -6 << "已经 6 天没有销售开单" << 90 << true;
    QTest::newRow("long ago") << 6025 << bill << -400 << "已经 400 天没有销售开单" << 450 << true;
    QTest::newRow("today") << 6025 << bill << 0 << "今日有销售开单" << 1 << false;
    QTest::newRow("dated ahead") << 6025 << bill << 2 << "2 天内有销售开单" << 1 << false;
    // The {zero} mark is filled in when the row runs, since the number of days since the zero date
    // changes daily.
    QTest::newRow("empty table") << 6025 << "" << 0 << "已经 {zero} 天没有销售开单" << 450 << true;
    QTest::newRow("cancelled only") << 6025 << "INSERT INTO tlsalebill (dDate,sHabitus) VALUES ('{d}','已取消')" << 0
                                    << "已经 {zero} 天没有销售开单" << 450 << true;
    // A missing status counts as a valid bill. In SQL a plain "not equal to 已取消" is null for such
    // a row and would drop it, so a query that excludes cancelled bills has to allow for null.
    QTest::newRow("bill without status") << 6025 << "INSERT INTO tlsalebill (dDate) VALUES ('{d}')" << -2
                                         << "已经 2 天没有销售开单" << 30 << false;
    // 6102 looks at the user's own bills, 6025 at everybody's. The bill of 王芳 therefore leaves
    // this user with no record, though it is dated today.
    QTest::newRow("someone else's bill") << 6102 << "INSERT INTO tlsalebill (dDate,sEmSale) VALUES ('{d}','王芳')" << 0
                                         << "已经 {zero} 天没有销售开单" << 450 << true;
    QTest::newRow("own quote") << 6103 << "INSERT INTO tlsalechance (dDate,sEmsale) VALUES ('{d}','李静')" << -3
                               << "已经 3 天没有商机报价" << 45 << false;
    QTest::newRow("own contact") << 6108 << "INSERT INTO tlsalebusin (dDate,performer) VALUES ('{d}','李静')" << 0
                                 << "今日有联系客户" << 1 << false;
    // The owner field is a comma-separated list, and any name in it makes the customer that user's
    // own.
    QTest::newRow("shared customer") << 6104
                                     << "INSERT INTO tlcustomercom (iID,dDate,sResponPeople) VALUES (1,'{d}','张明,李静')"
                                     << -1 << "已经 1 天没有新增客户" << 15 << false;
    // 李静 is the beginning of 李静怡, so a search for part of the text would wrongly find this
    // customer.
    QTest::newRow("similar name is not the user") << 6104
                                                  << "INSERT INTO tlcustomercom (iID,dDate,sResponPeople) VALUES (1,'{d}','李静怡')"
                                                  << -1 << "已经 {zero} 天没有新增客户" << 450 << true;
    // Module 6061 counts customers regardless of owner, even one whose owner field is null.
    QTest::newRow("all customers") << 6061 << "INSERT INTO tlcustomercom (iID,dDate) VALUES (1,'{d}')" << -7
                                   << "已经 7 天没有新增客户" << 105 << true;
}

void TestStartNavigator::checkupRows()
{
    QFETCH(int, module);
    QFETCH(QString, insert);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(int, bar);
    QFETCH(bool, warning);
    checkupTables();
    if (!insert.isEmpty())
        run(QString(insert).replace("{d}", day(offset)));
    // The user name is passed in, so no login as 李静 is needed. lastRecord() finds the age of the
    // newest record, and display() turns it into text, bar width and warning.
    const BusinessCheckup::Result r = BusinessCheckup::lastRecord(module, QDate::currentDate(), "李静");
    const BusinessCheckup::Display d = BusinessCheckup::display(module, r);
    // A table without a record counts from the zero date of the day numbers.
    QCOMPARE(d.text, text.replace("{zero}", QString::number(BusinessCheckup::ZeroDate.daysTo(QDate::currentDate()))));
    QCOMPARE(d.barWidth, bar);
    QCOMPARE(d.warning, warning);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestStartNavigator::ownCustomers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QVariant>("days");   // null: no customer of the user
    // 李静 owns one customer alone at -5 and shares another at -2, and the newer one decides.
    QTest::newRow("single owner and co-owner") << "李静" << QVariant(-2);
    QTest::newRow("first of a list") << "张明" << QVariant(-2);
    QTest::newRow("middle of a list") << "赵磊" << QVariant(-4);
    QTest::newRow("owner of several lists") << "王芳" << QVariant(-4);
    QTest::newRow("longer name of another") << "李静怡" << QVariant(0);
    QTest::newRow("part of names") << "静" << QVariant();
    // The text 张明,李静 stands in one owner list in just that order, so asking for it as one name
    // finds that customer.
    QTest::newRow("two names as one") << "张明,李静" << QVariant(-2);
    QTest::newRow("wildcards are letters") << "李_静" << QVariant(-9);
    QTest::newRow("a percent sign") << "100%" << QVariant(-9);
    QTest::newRow("a wildcard is no match-all") << "李%" << QVariant();
    // A customer without a date has no age and is passed over, so this owner has no record at all.
    QTest::newRow("customer without a date") << "孙伟" << QVariant();
    QTest::newRow("no customers") << "周强" << QVariant();
    QTest::newRow("no name") << "" << QVariant(0);
}

// The user's newest customer, found through the owner index, against the
// plain reading of every customer's owner list.
void TestStartNavigator::ownCustomers()
{
    QFETCH(QString, user);
    QFETCH(QVariant, days);
    checkupTables();
    const QDate today = QDate::currentDate();
    // Asked once while the table is empty. The second lookup below then shows that customers added
    // after a first lookup are found as well.
    QCOMPARE(BusinessCheckup::lastRecord(6104, today, user).status, BusinessCheckup::Status::NoRecords);
    // Offset 99 is a marker for a customer without a date, not a number of days; the loop below
    // writes null for it.
    const QList<std::pair<QVariant, int>> customers{
        {"李静", -5}, {"张明,李静", -2}, {"王芳,张明,赵磊", -4}, {"李静怡", 0}, {"王芳", -6}, {QVariant(), 0},
        {"", 0}, {"100%,李_静", -9}, {"孙伟", 99}, {"张明", -3}};
    int id = 0;
    for (const auto &[owners, offset] : customers)
        run("INSERT INTO tlcustomercom (iID,dDate,sResponPeople) VALUES (:i,:d,:o)",
            {{"i", ++id}, {"d", offset == 99 ? QVariant() : QVariant(day(offset))}, {"o", owners}});
    const BusinessCheckup::Result r = BusinessCheckup::lastRecord(6104, today, user);
    QCOMPARE(r.status, days.isNull() ? BusinessCheckup::Status::NoRecords : BusinessCheckup::Status::Days);
    if (!days.isNull())
        QCOMPARE(r.days, days.toInt());
    QString pattern = user;
    // The backslash has to be escaped first. Done last, it would double the backslashes just put
    // before % and _. 李_静 becomes 李\_静 and matches that underscore alone, not any character.
    pattern.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    // Commas are put around both the list and the name, so a name matches at the start, middle or
    // end of a list but never as part of a longer one. A null owner list stays null and does not
    // match.
    const QVariant plain = SqlQuery::scalar(
        "SELECT dDate FROM tlcustomercom WHERE (','||sResponPeople||',') LIKE :p ESCAPE '\\' AND dDate IS NOT NULL "
        "ORDER BY dDate DESC LIMIT 1",
        {{"p", "%," + pattern + ",%"}});
    // day() turns the result back into the stored text, so -2 must give the very date the plain
    // query finds. Without a record, both sides are empty.
    QCOMPARE(r.status == BusinessCheckup::Status::Days ? day(r.days) : QString(), plain.toString());
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestStartNavigator::checkupScores()
{
    // Four personal modules and two for all users. 6017 and 6061 are left out on purpose for the
    // checks on modules without a licence.
    loginWith({6102, 6103, 6108, 6104, 6025, 6019});
    checkupTables();
    run("INSERT INTO tlsalebill (dDate,sHabitus,sEmSale) VALUES (:d,'已审核','李静')", {{"d", day(-1)}});
    run("INSERT INTO tlsalechance (dDate,sEmsale) VALUES (:d,'李静')", {{"d", day(-10)}});
    // The contact belongs to 王芳, so it counts for 6019 but not for the user's own 6108.
    run("INSERT INTO tlsalebusin (dDate,performer) VALUES (:d,'王芳')", {{"d", day(0)}});
    StartNavigatorWindow *w = navigator();
    // isVisibleTo() tells whether the tabs would appear if the window were shown; isVisible()
    // would be false here in either case, as the window is not shown yet.
    QVERIFY(!child<QTabWidget>(w, "Pctrl_YewuJiankan")->isVisibleTo(w));
    child<QPushButton>(w, "RzBitBtn_YWTJ")->click();
    QCOMPARE(child<QStackedWidget>(w, "Pctrl_Main")->currentIndex(), 3);
    QVERIFY(child<QTabWidget>(w, "Pctrl_YewuJiankan")->isVisibleTo(w));
    // Personal: quote 10 days old, no own contact, no customer: 100 - 75.
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_ScorePersonal")->text(), QString("25"));
    // The user has no contact of his own, so the days run from the zero date, 30 December 1899.
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_Info_6108")->text(),
             "已经 " + QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate())) + " 天没有联系客户");
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_Bar_6103")->text(), QString("警告！"));
    // All users: bills yesterday, contacts today, no customers; quotes and
    // customers of everybody are not the group's modules.
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_Info_6017")->text(), QString("没有管理此模块的授权,请授权后再检测"));
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_Info_6019")->text(), QString("今日有联系客户"));
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_Bar_6025")->width(), 15);
    // Modules outside the group's licence take nothing off. The two licensed ones, with records of
    // yesterday and today, keep the full 100.
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_ScoreAll")->text(), QString("100"));
    QCOMPARE(UserSettings::read("qvywtjlasiday"), QDate::currentDate().toString("yyyy-MM-dd"));
    // The personal score and the score for all users are stored under separate keys; the
    // last-score label shows the personal one.
    QCOMPARE(UserSettings::read("qvywtjlascout"), QString("25"));
    QCOMPARE(UserSettings::read("qvywtjlascoutall"), QString("100"));
    QCOMPARE(child<QLabel>(w, "Lbl_LastScore")->text(), QString("25"));
    w->show();
    QVERIFY(TestEnv::lookAt(w, "start_here_checkup"));
    // Nothing at all anywhere: the score goes down to 0 and no further.
    run("DELETE FROM tlsalebill");
    // With bills and quotes gone, the user's fourth item is overdue too, which takes the remaining
    // 25 points. The check-up is repeated in the same window through its other button.
    run("DELETE FROM tlsalechance");
    child<QPushButton>(w, "BitBtn_Ywtj_01")->click();
    QCOMPARE(child<QLabel>(w, "Lbl_Ywtj_ScorePersonal")->text(), QString("0"));
}

void TestStartNavigator::lastCheckupAndToday()
{
    // The settings are written before the window is fetched, so it finds a check-up of three days
    // ago and its score.
    UserSettings::write("qvywtjlasiday", QDate::currentDate().addDays(-3).toString("yyyy-MM-dd"));
    UserSettings::write("qvywtjlascout", "75");
    StartNavigatorWindow *w = navigator();
    QCOMPARE(child<QLabel>(w, "Lbl_LastDays")->text(), QString("3"));
    QCOMPARE(child<QLabel>(w, "Lbl_LastDays2")->text(), QString("3"));
    QCOMPARE(child<QLabel>(w, "Lbl_LastScore")->text(), QString("75"));
    QCOMPARE(child<QStackedWidget>(w, "Pctrl_Main")->currentIndex(), 4);
    // The window made on an earlier day counts from the day it is shown.
    w->DTP_Today = QDate::currentDate().addDays(-5);
    w->show();
    QCOMPARE(w->DTP_Today, QDate::currentDate());
    QVERIFY(TestEnv::lookAt(w, "start_here_welcome"));
    w->hide();
    // Text that is no date must not break the display. The days fall to 0 and so does the score,
    // although 75 is still stored under its own key.
    UserSettings::write("qvywtjlasiday", "gestern");
    w->show();
    QCOMPARE(child<QLabel>(w, "Lbl_LastDays")->text(), QString("0"));
    QCOMPARE(child<QLabel>(w, "Lbl_LastScore")->text(), QString("0"));
    // Closing only hides it.
    w->close();
    QVERIFY(!w->isVisible());
    // The same pointer is still registered, so closing did not destroy the window and w remains
    // usable.
    QCOMPARE(SingleWindows::find("TFmUsenavigte"), w);
}

void TestStartNavigator::sheetRemembered()
{
    StartNavigatorWindow *w = navigator();
    w->show();
    child<QPushButton>(w, "Lbl_Mywork")->click();
    child<QTabWidget>(w, "Pctrl_RCJY")->setCurrentIndex(1);
    // The setting is written as soon as the tab changes, without waiting for the window to be
    // hidden or closed.
    QCOMPARE(UserSettings::read("qvusenavifrt"), QString("1"));
    // Moves to another page first, so that the return to page 0 with tab 1 after the next show
    // comes from the remembered sheet and not from the page left open.
    child<QPushButton>(w, "Lbl_FisrtUse")->click();
    w->hide();
    w->show();
    QCOMPARE(child<QStackedWidget>(w, "Pctrl_Main")->currentIndex(), 0);
    QCOMPARE(child<QTabWidget>(w, "Pctrl_RCJY")->currentIndex(), 1);
    // "开始使用" goes to the daily work and forgets the sheet.
    child<QPushButton>(w, "SBtn_XSSL_Startdo")->click();
    QCOMPARE(UserSettings::read("qvusenavifrt"), QString("0"));
    // A request for the check-up holds at every show.
    WindowOpeners::showNavigator(11, 0);
    // The existing window is reused, so w stays valid. The argument 11 leads to page 3 with its
    // second tab, where navigator() passes 0.
    QCOMPARE(child<QStackedWidget>(w, "Pctrl_Main")->currentIndex(), 3);
    QCOMPARE(child<QTabWidget>(w, "Pctrl_YewuJiankan")->currentIndex(), 1);
    // Unlike the page change above, which the next show undid, the requested check-up page
    // survives hiding and showing.
    w->hide();
    w->show();
    QCOMPARE(child<QStackedWidget>(w, "Pctrl_Main")->currentIndex(), 3);
}

// Supplies the main() with the application object that widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestStartNavigator)
#include "tst_startnavigator.moc"
