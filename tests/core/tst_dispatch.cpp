/*
 * Sends module numbers through ModuleDispatcher::open and checks which window, editor or message
 * comes of it. Each test gets a fresh DispatchWorld from init(), registers test windows and
 * editors, adds catalogue rows with addModule and then calls openModule. A view number such as
 * 6104 is resolved to its base module, here 6061, and the request ends in a list window, a modal
 * editor, a single window, a message or nothing. Outcomes are read from the host's tabs, the
 * session's OpenWindowList, formsSeen() and the recorded dialogs, because the return value is -1
 * for everything but certain editors.
 */
#include "dispatchfixture.h"

#include <formlauncher.h>

#include <QCheckBox>
#include <QSqlQuery>
#include <knownmodules.h>
#include <logwatch.h>
#include <moduledispatcher.h>
#include <moduleviews.h>
#include <saleswindows.h>
#include <testenv.h>
#include <windowhandles.h>
#include <recordopener.h>

namespace {
// Both texts are compared character by character, including their mix of full-width and ASCII
// punctuation, so a change of wording in the dispatcher has to be repeated here.
const QString kRefused = QStringLiteral("不能打开：请升级到最新，并打补丁！");
const QString kLineView = QStringLiteral("此处只能察看相关产品明细，不能直接新增或编辑;请在其主单据中编写");

// The defaults describe the plain request for a module's window, through the catalogue and with a
// tab. RecordId -1 asks for that window, 0 for a new record and a positive number for an existing
// one. With useCatalog 0 the number is not looked up as a module and may be a window handle.
int openModule(int moduleNo, int recordId = -1, int parentId = -1, int parentModuleNo = 0, int useCatalog = 1,
               int showMode = 1, const QString &preset = QString())
{
    return ModuleDispatcher().open({.ParentId = parentId,
                                    .UserId = 2,
                                    .UserName = QStringLiteral("admin"),
                                    .ModuleNo = moduleNo,
                                    .RecordId = recordId,
                                    .PresetCategory = preset,
                                    .RightsShort = QStringLiteral("r"),
                                    .ParentModuleNo = parentModuleNo,
                                    .UseCatalog = useCatalog,
                                    .ShowMode = showMode});
}

// Lists the modal forms in the order they opened. List windows and other windows in tabs do not
// appear here, so an empty list means that no editor ran.
QStringList kinds()
{
    QStringList k;
    for (const FormSeen &s : formsSeen())
        k << s.kind;
    return k;
}

// Customers (6061) and the rows a personal-view condition is tried on.
void addCustomers()
{
    // The second list holds the numbers that lead to this catalogue row: the base module itself
    // and its personal view 6104.
    addModule({.serNo = 6061, .table = "tlcustomercom", .caption = "客户单位", .kind = 2, .listFlag = 1,
               .sortType = 6511, .icon = 7, .filter = "iID>0", .topic = "sName"},
              {6061, 6104});
    // Created anew so that it starts empty and has just the columns that the owner condition of
    // 6104 and the result query read.
    QVERIFY(SqlQuery::run("DROP TABLE IF EXISTS tlcustomercom"));
    QVERIFY(SqlQuery::run("CREATE TABLE tlcustomercom (iID INTEGER PRIMARY KEY, sName TEXT, sResponPeople TEXT, "
                             "sWritePeople TEXT)"));
}
} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void knownModulesCompareWholeNumbers_data();
    void knownModulesCompareWholeNumbers();
    void gateAndUnknownNumbers_data();
    void gateAndUnknownNumbers();
    void personalViewOpensOneListWindow();
    void ownerConditionMatchesExactlyTheUser_data();
    void ownerConditionMatchesExactlyTheUser();
    void viewConditionsAndFilterModes_data();
    void viewConditionsAndFilterModes();
    void editorResults_data();
    void editorResults();
    void editorRolesAndParentSlots_data();
    void editorRolesAndParentSlots();
    void openEditorMayOpenModulesAgain();
    void lineViewsAreReadOnly_data();
    void lineViewsAreReadOnly();
    void builtInWindows();
    void specialListWindows_data();
    void specialListWindows();
    void ownWindows_data();
    void ownWindows();
    void withoutRegisteredWindowsFollowTheGenericPath();
    void windowHandleRoute();
    void catalogueFailureOpensNothing();
    void navigationPageWithoutCatalogueHasNoTab();
    void shippedCustomersOpenTheirListAndEditor();
    void routingHasOneRowPerModule();
    void everyRoutedModuleOpensItsEditor_data();
    void everyRoutedModuleOpensItsEditor();
    void missingEditorRegistrationIsLogged();
    void routesComeFromTheirFolder();

private:
    // Has to stay above the two references, since members are initialised in the order of
    // declaration and these bind to parts of m_world. They refer to the unique_ptr objects
    // themselves, so they follow whatever start() and stop() put into them.
    DispatchWorld m_world;
    std::unique_ptr<TestEnv> &m_env = m_world.env;
    std::unique_ptr<FakeHost> &m_host = m_world.host;
};

// QtTest calls this before every test function and again before every data row, so no registered
// editor, tab or catalogue row carries over from the row before.
void TestDispatch::init()
{
    m_world.start();
}

void TestDispatch::cleanup()
{
    m_world.stop();
}

// The false rows are numbers that a plain text search would find inside a longer one, such as 601
// in 6019 or -100 in -1001, together with numbers just outside a range, such as 7021 after 7020.
void TestDispatch::knownModulesCompareWholeNumbers_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<bool>("known");
    QTest::newRow("6019") << 6019 << true;
    QTest::newRow("601 inside 6019") << 601 << false;
    QTest::newRow("60 inside 6019") << 60 << false;
    QTest::newRow("6107 between ranges") << 6107 << false;
    QTest::newRow("7020 end of range") << 7020 << true;
    QTest::newRow("7021") << 7021 << false;
    QTest::newRow("navigation page") << -1 << true;
    QTest::newRow("-100 inside -1001") << -100 << false;
    QTest::newRow("-1006") << -1006 << true;
    QTest::newRow("-1007") << -1007 << false;
    QTest::newRow("4980") << 4980 << false;
    QTest::newRow("0") << 0 << false;
}

void TestDispatch::knownModulesCompareWholeNumbers()
{
    QFETCH(int, moduleNo);
    QFETCH(bool, known);
    QCOMPARE(KnownModules::contains(moduleNo), known);
    // Split at the commas and compared as whole entries: the text "qv601" is part of "qv6019" but
    // does not equal it. The list text and contains() have to agree for every number.
    const QStringList list = KnownModules::listText().split(',');
    QCOMPARE(list.contains("qv" + QString::number(moduleNo)), known);
}

// One row opens a window and each of the others changes one condition of it. The message and
// window columns tell a refusal that is explained from one that is silent.
void TestDispatch::gateAndUnknownNumbers_data()
{
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<bool>("treeEnabled");
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("useCatalog");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("granted");   // the group holds a rights row for 6013
    QTest::newRow("open") << 1 << true << 6013 << 1 << QString() << 1 << true;
    QTest::newRow("not logged in") << 0 << true << 6013 << 1 << QString() << 0 << true;
    QTest::newRow("module tree disabled") << 1 << false << 6013 << 1 << QString() << 0 << true;
    // Neither an empty list nor an editor without rights: the group is told.
    QTest::newRow("module the group may not use") << 1 << true << 6013 << 1 << ModuleDispatcher::NoRightsText << 0 << false;
    QTest::newRow("unknown number") << 1 << true << 601 << 1 << kRefused << 0 << true;
    QTest::newRow("unknown negative number: silent") << 1 << true << -7 << 1 << QString() << 0 << true;
    // With useCatalog 0 the number 601 is not refused as unknown. It is tried as a window handle,
    // matches no window, and the request ends without a message.
    QTest::newRow("unknown without catalogue goes on") << 1 << true << 601 << 0 << QString() << 0 << true;
}

void TestDispatch::gateAndUnknownNumbers()
{
    QFETCH(int, loggedIn);
    QFETCH(bool, treeEnabled);
    QFETCH(int, moduleNo);
    QFETCH(int, useCatalog);
    QFETCH(QString, message);
    QFETCH(int, windows);
    QFETCH(bool, granted);
    // Both the list window and the generic edit window are registered, so a row that expects no
    // window cannot pass merely because there was nothing to open.
    registerListWindow();
    registerDialog(ModuleDispatcher::GenericEditWindow);
    addModule({.serNo = 6013, .table = "tlhumaninfo", .caption = "员工档案"});
    // Removes the module's rights rows but leaves its catalogue entry, so the module is known and
    // still not permitted.
    if (!granted)
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=6013")));
    QTreeWidget tree;
    // The request is gated by the enabled state of the tree that the host points to.
    tree.setEnabled(treeEnabled);
    m_host->tree = &tree;
    session().LoggedIn = loggedIn;

    // -1 comes back whether or not the list window opened, so the counts below have to tell the
    // two apart.
    QCOMPARE(openModule(moduleNo, -1, -1, 0, useCatalog), -1);
    // A record of it is refused alike.
    if (!granted)
        QCOMPARE(openModule(moduleNo, 5, -1, 0, useCatalog), -1);
    QVERIFY(granted || formsSeen().isEmpty());
    // The tree lives on this function's stack, so the host must not keep its address once the
    // function returns.
    m_host->tree = nullptr;
    QCOMPARE(m_host->tabs.size(), windows);
    QCOMPARE(session().OpenWindowList.size(), windows);
    // Without rights the module was asked for twice, once for its list and once for record 5, so
    // the same message is expected twice.
    QCOMPARE(m_env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList(granted ? 1 : 2, message));
    if (message == kRefused)
        QCOMPARE(m_env->dialogs.calls().first().title, QStringLiteral("错误"));
}

void TestDispatch::personalViewOpensOneListWindow()
{
    registerListWindow();
    addCustomers();
    // Given a value unlike "admin" so that the checks below can tell the two names apart: the
    // operator shown in the setup is this one, while the owner condition is bound to "admin".
    session().CurrentUserName = "admin-login";

    QCOMPARE(openModule(6104), -1);
    QCOMPARE(session().OpenWindowList, QStringList{"6104"});
    QCOMPARE(m_host->tabs.size(), 1);
    QCOMPARE(m_host->captions, QStringList{"我的客户单位"});
    QCOMPARE(m_host->showModes, QList<int>{1});
    auto *list = dynamic_cast<TestListWindow *>(m_host->tabs.first().data());
    QVERIFY(list);
    QCOMPARE(list->objectName(), QStringLiteral("My_Fm6104ex"));
    // The window works on the base module 6061 and remembers 6104 as the number asked for. The
    // tab, the object name and OpenWindowList use the requested number, and the "ex" suffix marks
    // a view.
    QCOMPARE(list->ModuleNo, 6061);
    QCOMPARE(list->RequestedModuleNo, 6104);
    QCOMPARE(list->SortTypeNo, 6511);
    // Counts how often the window was handed its roles; one request has to do it exactly once.
    QCOMPARE(list->rolesAppliedCount, 1);
    const ModuleListSetup &s = list->setup;
    QCOMPARE(s.TableName, QStringLiteral("tlcustomercom"));
    QCOMPARE(s.DeleteTable, QStringLiteral("tlcustomercom"));
    QCOMPARE(s.SortNoField, QStringLiteral("sSortNo"));
    QCOMPARE(s.IdColumn, QStringLiteral("iID"));
    QCOMPARE(s.KeyColumn, QStringLiteral("iID"));
    QCOMPARE(s.ModuleCaption, QStringLiteral("我的客户单位"));
    QCOMPARE(s.OperatorName, QStringLiteral("admin-login"));
    QCOMPARE(s.TopicField, QStringLiteral("sName"));
    QCOMPARE(s.ModuleIcon, 7);
    QCOMPARE(s.ColumnList, QStringLiteral("*"));
    QVERIFY(s.OrderSuffix.isEmpty());
    QVERIFY(s.ModuleFilter.contains("sResponPeople") && s.ModuleFilter.contains("sWritePeople"));
    // The user name must not be part of the SQL text. It travels as the parameter vwOwner, so a
    // quote in a name cannot break the condition.
    QVERIFY(!s.ModuleFilter.contains("admin"));
    QCOMPARE(s.FilterParams.value("vwOwner").toString(), QStringLiteral("admin"));

    // The second request brings the same window forward.
    QCOMPARE(openModule(6104), -1);
    QCOMPARE(m_host->tabs.size(), 1);
    QCOMPARE(session().OpenWindowList, QStringList{"6104"});
    // Bringing a window forward takes two steps at the host: its tab, index 0, is activated and
    // the window is shown.
    QCOMPARE(m_host->activated, QList<int>{0});
    QCOMPARE(m_host->shown, QList<QWidget *>{list});

    // The base module is a module of its own, with its own window.
    QCOMPARE(openModule(6061, -1, -1, 0, 1, 0), -1);
    // The last argument of openModule reaches the host unchanged, 1 for the view and 0 for the
    // base module.
    QCOMPARE(m_host->showModes, (QList<int>{1, 0}));
    QCOMPARE(session().OpenWindowList, (QStringList{"6104", "6061"}));
    auto *base = dynamic_cast<TestListWindow *>(m_host->tabs.at(1).data());
    QCOMPARE(base->objectName(), QStringLiteral("My_Fm6061"));
    // The base module keeps the catalogue condition as it stands and binds nothing; only the view
    // replaces it by the owner test.
    QCOMPARE(base->setup.ModuleFilter, QStringLiteral("iID>0"));
    QVERIFY(base->setup.FilterParams.isEmpty());
    QCOMPARE(m_host->captions.at(1), QStringLiteral("客户单位"));

    // Once closed, the view opens anew.
    m_host->closeTab(0);
    QCOMPARE(openModule(6104), -1);
    // Closing the tab took 6104 off the list, so the reopened view is appended after 6061 instead
    // of regaining its first place.
    QCOMPARE(session().OpenWindowList, (QStringList{"6061", "6104"}));
    QCOMPARE(m_host->tabs.size(), 2);
}

// The expected names stand in the order of insertion, because the result query sorts by iID.
// "longer name" and "suffix" are missing for zhang since zhangsan and xzhang only contain that
// name.
void TestDispatch::ownerConditionMatchesExactlyTheUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain name") << "zhang" << QStringList{"alone", "first", "last", "inside", "writer"};
    QTest::newRow("apostrophe") << "O'Brien" << QStringList{"apostrophe"};
    // Without escaping, % and _ would act as LIKE wildcards, and the row "not percent" with its
    // 500x and 50a_x could be found as well.
    QTest::newRow("percent and underscore") << "50%_x" << QStringList{"percent"};
    QTest::newRow("backslash") << "a\\b" << QStringList{"backslash"};
    QTest::newRow("nobody") << "wang" << QStringList{};
}

void TestDispatch::ownerConditionMatchesExactlyTheUser()
{
    QFETCH(QString, user);
    QFETCH(QStringList, expected);
    registerListWindow();
    addCustomers();
    // Each row holds a name, then sResponPeople and sWritePeople. Both are lists separated by
    // commas, so a user may stand alone, first, last or in between, and a match in either column
    // is enough.
    const QList<QStringList> rows = {
        {"alone", "zhang", ""},        {"first", "zhang,li", ""},      {"last", "li,zhang", ""},
        {"inside", "li,zhang,wu", ""}, {"writer", "", "wu,zhang"},     {"longer name", "zhangsan", ""},
        {"suffix", "xzhang,li", ""},   {"apostrophe", "O'Brien", ""},  {"percent", "li,50%_x", ""},
        {"not percent", "500x,5012x", "50a_x"}, {"backslash", "a\\b,li", ""}, {"not backslash", "ab", "a\\\\b"},
    };
    for (const QStringList &r : rows)
        QVERIFY(SqlQuery::run("INSERT INTO tlcustomercom (sName, sResponPeople, sWritePeople) VALUES (:n, :r, :w)",
                                 {{"n", r[0]}, {"r", r[1]}, {"w", r[2]}}));
    // The owner is taken from the session's CurrentUserDbName. openModule goes on passing "admin"
    // as UserName, and that does not affect the condition.
    session().CurrentUserDbName = user;
    QCOMPARE(openModule(6104), -1);
    auto *list = dynamic_cast<TestListWindow *>(m_host->tabs.value(0).data());
    QVERIFY(list);
    // Runs the generated condition on real rows instead of comparing its text, as the escaping
    // only shows its effect inside the database.
    SqlQuery q("SELECT sName FROM tlcustomercom WHERE " + list->setup.ModuleFilter + " ORDER BY iID");
    // Every parameter in FilterParams is bound under its own key; the condition uses several
    // spellings of the owner, such as vwOwnerFirst and vwOwnerInside, besides vwOwner.
    for (auto it = list->setup.FilterParams.cbegin(); it != list->setup.FilterParams.cend(); ++it)
        q.bind(it.key(), it.value());
    QVERIFY2(q.open(), qPrintable(q.lastError()));
    QStringList found;
    while (q.next())
        found << q.str("sName");
    QCOMPARE(found, expected);
}

// A view with owner tests replaces the catalogue condition "base", a view without them keeps it,
// and filter mode 1 uses the catalogue's SQL text with no owner condition added.
void TestDispatch::viewConditionsAndFilterModes_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("filterMode");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("caption");
    QTest::newRow("equality view") << 6102 << 6025 << 0 << "((sEmSale=:vwOwner))" << "我的销售单";
    // sReserve1 is a list column and needs four tests, for the owner first, last, inside or alone;
    // the two equality columns need one each. All are joined by OR, so one match is enough.
    QTest::newRow("equality and list tests")
        << 6060 << 6040 << 0
        << "((sEmdowk=:vwOwner) OR (sEmarrwk=:vwOwner) OR (sReserve1 LIKE :vwOwnerFirst ESCAPE '\\') OR "
           "(sReserve1 LIKE :vwOwnerLast ESCAPE '\\') OR (sReserve1 LIKE :vwOwnerInside ESCAPE '\\') OR "
           "(sReserve1=:vwOwner))"
        << "分配我的工作";
    // The caption still comes from the view although its condition does not: 销售单 in the catalogue
    // becomes 统计报表分析.
    QTest::newRow("view without owner tests keeps the base condition") << 6053 << 6088 << 0 << "base" << "统计报表分析";
    QTest::newRow("SQL text used unchanged") << 6102 << 6025 << 1 << "SELECT * FROM x" << "我的销售单";
    QTest::newRow("no view") << 6025 << 6025 << 0 << "base" << "销售单";
}

void TestDispatch::viewConditionsAndFilterModes()
{
    QFETCH(int, view);
    QFETCH(int, base);
    QFETCH(int, filterMode);
    QFETCH(QString, filter);
    QFETCH(QString, caption);
    registerListWindow();
    // The catalogue row carries a condition and an SQL text in every case, so the filter mode
    // alone decides which of them reaches the window.
    addModule({.serNo = base, .table = "t" + QString::number(base), .caption = "销售单", .filterMode = filterMode,
               .filter = "base", .sqlText = "SELECT * FROM x"},
              {view});
    QCOMPARE(openModule(view), -1);
    auto *list = dynamic_cast<TestListWindow *>(m_host->tabs.value(0).data());
    QVERIFY(list);
    QCOMPARE(list->setup.ModuleFilter, filter);
    QCOMPARE(list->setup.FilterMode, filterMode);
    QCOMPARE(list->setup.ModuleCaption, caption);
    QCOMPARE(list->setup.TableName, "t" + QString::number(base));
    // Even a view that keeps the base condition gets the "ex" suffix; it depends only on the
    // requested number differing from the base.
    QCOMPARE(list->objectName(), "My_Fm" + QString::number(view) + (view != base ? "ex" : ""));
}

// The modules in the loop report 10 after a save and 0 after closing without one. For 6013 and
// 6075 the caller gets -1 either way and cannot learn from it whether anything was saved.
void TestDispatch::editorResults_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("result");
    for (int m : {6015, 6017, 6019, 6025, 6061, 6066, 7002, 6071, 6072, 7001, 7015, 6073, 6079}) {
        QTest::addRow("%d saved", m) << m << true << 10;
        QTest::addRow("%d closed", m) << m << false << 0;
    }
    QTest::newRow("6013 without result, saved") << 6013 << true << -1;
    QTest::newRow("6075 without result") << 6075 << false << -1;
}

void TestDispatch::editorResults()
{
    QFETCH(int, moduleNo);
    QFETCH(bool, save);
    QFETCH(int, result);
    // The generic edit window is available too, so if the dispatcher ran it after or instead of
    // the module's own editor, the list of kinds would show it.
    registerDialog("TFmMyEditFormModal_f");
    WindowRegistry::instance().registerEditor(moduleNo, [](QWidget *p) { return new TestDialog("editor", p); });
    addModule({.serNo = moduleNo, .table = "t", .caption = "c", .kind = 2});
    // Decides how the test dialog ends when it is run modally: by saving or by being closed.
    modalPlan().save = save;
    QCOMPARE(openModule(moduleNo, 0), result);
    // Only the module's own editor ran, once; no list window was opened.
    QCOMPARE(kinds(), QStringList{"editor"});
    QVERIFY(session().OpenWindowList.isEmpty());
}

// Every row passes parent id 77 and a new record, so the expected columns show what each editor
// really receives. The table name and caption reach only an editor that takes them, here the
// customer editor.
void TestDispatch::editorRolesAndParentSlots_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("parentModuleNo");
    QTest::addColumn<int>("startSlot");     // the editor's own start value
    QTest::addColumn<int>("parentId");      // expected
    QTest::addColumn<int>("requested");     // expected
    QTest::addColumn<QString>("table");     // expected
    QTest::addColumn<int>("sortType");      // expected
    QTest::newRow("view asks the customer editor") << 6061 << 6104 << 0 << -1 << -1 << 6104 << "tlcustomercom" << 6511;
    QTest::newRow("contact from its customer") << 6019 << 6019 << 6061 << -1 << 77 << 6019 << "" << 6511;
    // 6063 is no parent that the contact editor knows, so 77 is dropped. The editor's start value
    // 5 is also replaced by -1 and does not survive as a false parent.
    QTest::newRow("parent that has no slot") << 6019 << 6019 << 6063 << 5 << -1 << 6019 << "" << 6511;
    QTest::newRow("no requested role") << 6013 << 6013 << 0 << -1 << -1 << 0 << "" << 6511;
    // In contrast to the contact editor, this one keeps its start value 0 when no parent applies,
    // and only a known parent such as 6032 overwrites it.
    QTest::newRow("own slot start kept") << 6033 << 6033 << 0 << 0 << 0 << 0 << "" << 6511;
    QTest::newRow("own slot filled") << 6033 << 6033 << 6032 << 0 << 77 << 0 << "" << 6511;
    // The account entry tells paying a stock-in bill and topping up a
    // prepayment from the parent module it is handed.
    QTest::newRow("account entry from stock-in bill") << 6031 << 6031 << 6071 << -1 << 77 << 0 << "" << 6511;
    QTest::newRow("account entry from prepayments") << 6031 << 6031 << 6113 << -1 << 77 << 0 << "" << 6511;
    QTest::newRow("note takes no category type") << 6075 << 6075 << 0 << -1 << -1 << 0 << "" << 0;
}

void TestDispatch::editorRolesAndParentSlots()
{
    QFETCH(int, moduleNo);
    QFETCH(int, asked);
    QFETCH(int, parentModuleNo);
    QFETCH(int, startSlot);
    QFETCH(int, parentId);
    QFETCH(int, requested);
    QFETCH(QString, table);
    QFETCH(int, sortType);
    // startSlot is captured by value because the registry stores the factory and calls it later,
    // when the dispatcher opens the editor.
    WindowRegistry::instance().registerEditor(moduleNo, [startSlot](QWidget *p) {
        auto *d = new TestDialog("editor", p);
        d->ParentId = startSlot;
        return d;
    });
    // The number asked for is tied to this catalogue row, so 6104 finds the row of 6061. The last
    // argument is the rights text expected in the form below.
    addModule({.serNo = moduleNo, .table = "tlcustomercom", .caption = "客户单位", .kind = 2, .sortType = 6511},
              {asked}, "1111");
    // Of the modules in the data rows, only these two pass a result on. No save is planned, so
    // theirs is 0 and the others give -1.
    const bool leavesResult = moduleNo == 6061 || moduleNo == 6019;
    QCOMPARE(openModule(asked, 0, 77, parentModuleNo, 1, 1, "0102|北京"), leavesResult ? 0 : -1);
    QCOMPARE(formsSeen().size(), 1);
    const FormSeen &s = formsSeen().first();
    QCOMPARE(s.ModuleNo, moduleNo);
    QCOMPARE(s.RecordId, 0);
    QCOMPARE(s.PresetCategory, QStringLiteral("0102|北京"));
    QCOMPARE(s.RightsText, QStringLiteral("1111"));
    QCOMPARE(s.ParentId, parentId);
    // The parent module is handed over only together with a parent id that was accepted, so an
    // editor does not see a parent module with no record to go with it.
    QCOMPARE(s.ParentModuleNo, parentId == 77 ? parentModuleNo : 0);
    QCOMPARE(s.RequestedModuleNo, requested);
    QCOMPARE(s.TableName, table);
    // Caption and table name come as a pair. The caption is that of the view asked for, not the
    // 客户单位 of the base row.
    QCOMPARE(s.Caption, table.isEmpty() ? QString() : QStringLiteral("我的客户单位"));
    QCOMPARE(s.SortTypeNo, sortType);
}

void TestDispatch::openEditorMayOpenModulesAgain()
{
    // A customer editor that, while open, opens the staff list and a staff
    // record; its own result still comes back.
    registerListWindow();
    WindowRegistry::instance().registerEditor(6061, [](QWidget *p) { return new TestDialog("customer", p); });
    WindowRegistry::instance().registerEditor(6013, [](QWidget *p) { return new TestDialog("staff", p); });
    addModule({.serNo = 6061, .table = "tlcustomercom", .caption = "客户单位", .kind = 2, .sortType = 6511});
    addModule({.serNo = 6013, .table = "tlhumaninfo", .caption = "员工档案", .kind = 2, .sortType = 6513});
    int inner = 0;
    modalPlan().save = true;
    // The check on the kind limits the inner request to the customer editor. If the hook ran it
    // for the staff dialog too, each staff dialog would open another one.
    modalPlan().whileOpen = [&inner](QDialog *d) {
        if (static_cast<TestDialog *>(d)->kind == "customer")
            inner = openModule(6013, 4, 9, 6061);
    };
    // The outer call returns 10 although an inner request ended with -1 while it was open, so each
    // request has to keep its result to itself.
    QCOMPARE(openModule(6061, 0, -1, 0, 1, 1, "01|甲"), 10);
    QCOMPARE(inner, -1);
    QCOMPARE(kinds(), (QStringList{"customer", "staff"}));
    const FormSeen &staff = formsSeen().at(1);
    QCOMPARE(staff.ModuleNo, 6013);
    QCOMPARE(staff.RecordId, 4);
    QCOMPARE(staff.SortTypeNo, 6513);
    // The staff editor has no slot for a parent, so the 9 passed with parent module 6061 does not
    // arrive.
    QCOMPARE(staff.ParentId, -1);
    const FormSeen &customer = formsSeen().at(0);
    // Recorded for the outer form: the inner request had no preset and another category type, and
    // neither of them replaced the customer's values.
    QCOMPARE(customer.PresetCategory, QStringLiteral("01|甲"));
    QCOMPARE(customer.SortTypeNo, 6511);
}

// The loop covers records of catalogue kind 0. The last row adds a new record with kind 2, so
// neither the kind nor the record id gets round the refusal.
void TestDispatch::lineViewsAreReadOnly_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("recordId");
    for (int m : {6018, 6024, 6026, 6101, 7010, 7011, 7012, 7016})
        QTest::addRow("%d record", m) << m << 0 << 5;
    QTest::newRow("6026 new, own kind") << 6026 << 2 << 0;
}

void TestDispatch::lineViewsAreReadOnly()
{
    QFETCH(int, moduleNo);
    QFETCH(int, kind);
    QFETCH(int, recordId);
    registerDialog("TFmMyEditFormModal_f");
    // An editor is registered for the module on purpose. That it does not run shows that being a
    // line view outweighs a registered editor.
    WindowRegistry::instance().registerEditor(moduleNo, [](QWidget *p) { return new TestDialog("editor", p); });
    addModule({.serNo = moduleNo, .table = "lines", .caption = "明细", .kind = kind});
    QCOMPARE(openModule(moduleNo, recordId), -1);
    QVERIFY(formsSeen().isEmpty());
    QCOMPARE(m_env->dialogs.texts(), QStringList{kLineView});
    QCOMPARE(m_env->dialogs.calls().first().title, QStringLiteral("提示:此处只能察看"));
    // Shown as information and not as an error, since the user is only told to edit the lines in
    // their main document.
    QCOMPARE(m_env->dialogs.calls().first().kind, DialogCall::Info);
}

// Negative numbers lead to built-in windows without a catalogue row being added. Three are kept as
// one instance that is shown again, and the modal ones are created anew for each request.
void TestDispatch::builtInWindows()
{
    for (const char *n : {"TFmQuendaexplore", "TFmBaseInfoSet", "TFmMysupperasis_f"})
        registerWindow(n);
    for (const char *n : {"TFmMySysUserLicense", "TFmMyDataIni"})
        registerDialog(n);

    // The navigation page: one window with the tab "应用导航".
    QCOMPARE(openModule(-1), -1);
    QCOMPARE(session().OpenWindowList, QStringList{"-1"});
    QCOMPARE(m_host->captions, QStringList{"应用导航"});
    QWidget *page = m_host->tabs.first();
    QCOMPARE(dynamic_cast<TestWindow *>(page)->kind, QStringLiteral("TFmQuendaexplore"));
    QCOMPARE(openModule(-1), -1);
    QCOMPARE(m_host->tabs.size(), 1);
    QCOMPARE(m_host->shown, QList<QWidget *>{page});

    // Lookup-list settings: one plain window in management mode, no tab.
    QCOMPARE(openModule(-1001), -1);
    auto *settings = dynamic_cast<TestWindow *>(SingleWindows::find("TFmBaseInfoSet"));
    QVERIFY(settings);
    // -1 is the management mode; the window has to be told, as the dispatcher hands it no other
    // sign of how it was opened.
    QCOMPARE(settings->OpenMode, -1);
    QVERIFY(settings->isVisible());
    QVERIFY(settings->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(openModule(-1001), -1);
    QCOMPARE(SingleWindows::find("TFmBaseInfoSet"), settings);
    // The second request only shows the existing window. Applying the roles again would raise this
    // to 2.
    QCOMPARE(settings->rolesAppliedCount, 1);
    settings->close();
    // With WA_DeleteOnClose, close() only schedules the deletion. No event loop runs here, so the
    // pending delete is delivered by hand before the window is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!SingleWindows::find("TFmBaseInfoSet"));

    // The assistant: one instance, no tab.
    QCOMPARE(openModule(-1800), -1);
    QWidget *assistant = SingleWindows::find("TFmMysupperasis_f");
    QVERIFY(assistant && assistant->isVisible());
    QCOMPARE(openModule(-1800), -1);
    QCOMPARE(SingleWindows::find("TFmMysupperasis_f"), assistant);

    // Users and rights, data initialisation: modal, one per request.
    QCOMPARE(openModule(-1005), -1);
    QCOMPARE(openModule(-1004), -1);
    QCOMPARE(openModule(-1006), -1);
    QCOMPARE(kinds(), (QStringList{"TFmMySysUserLicense", "TFmMySysUserLicense", "TFmMyDataIni"}));
    // -1005 and -1004 open the same form, which can tell them apart only by the module number it
    // is given.
    QCOMPARE(formsSeen().at(0).ModuleNo, -1005);
    QCOMPARE(formsSeen().at(1).ModuleNo, -1004);
    // Only the navigation page was given a tab, so it is the single entry even though the settings
    // window and the assistant were opened as well.
    QCOMPARE(session().OpenWindowList, QStringList{"-1"});
}

void TestDispatch::specialListWindows_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<QString>("caption");
    QTest::newRow("business calendar") << 6019 << 6019 << "TFmBusinessCalendar" << 6019 << "商务联系";
    // The calendar receives the base number 6019 as its module. That the personal view was asked
    // for shows in RequestedModuleNo, in the caption and in OpenWindowList.
    QTest::newRow("my business calendar") << 6108 << 6019 << "TFmBusinessCalendar" << 6019 << "我的商务联系";
    QTest::newRow("note list") << 6075 << 6075 << "TFmMyNoteList" << 6075 << "商务联系";
}

void TestDispatch::specialListWindows()
{
    QFETCH(int, asked);
    QFETCH(int, base);
    QFETCH(QString, window);
    QFETCH(int, moduleNo);
    QFETCH(QString, caption);
    // The generic list window is registered next to the special one, so the check on the kind
    // proves that the special window was preferred.
    registerListWindow();
    registerWindow(window);
    addModule({.serNo = base, .table = "t", .caption = "商务联系", .kind = 2, .listFlag = 1, .sortType = 6261}, {asked});
    QCOMPARE(openModule(asked), -1);
    QCOMPARE(m_host->tabs.size(), 1);
    auto *w = dynamic_cast<TestWindow *>(m_host->tabs.first().data());
    QCOMPARE(w->kind, window);
    QCOMPARE(w->ModuleNo, moduleNo);
    QCOMPARE(w->RequestedModuleNo, asked);
    QCOMPARE(w->SortTypeNo, 6261);
    QCOMPARE(m_host->captions, QStringList{caption});
    QCOMPARE(session().OpenWindowList, QStringList{QString::number(asked)});
    // A repeated request has to find the special window by the number asked for, in the same way
    // as a generic list.
    QCOMPARE(openModule(asked), -1);
    QCOMPARE(m_host->tabs.size(), 1);
}

// The columns record what each window is handed. Blank object name, filter or rights, or module
// number 0, mean that this window does not receive the value although the catalogue row holds one.
void TestDispatch::ownWindows_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("rights");
    QTest::newRow("receivables") << 6083 << 6083 << "TFmsaleacoremag" << "My_FmSale6083" << 6083 << "f" << "";
    QTest::newRow("reports through their view") << 6053 << 6088 << "TFmUtlmaktrept" << "My_tlmaktrept6053" << 6053 << "f" << "";
    // The view's owner condition goes to the window in place of the catalogue's "f", and the
    // module number becomes that of the base, 6089.
    QTest::newRow("my journal") << 6090 << 6089 << "TFmUtlSalejournal" << "My_tlSalejournal6090" << 6089
                                << "((sEmAgent=:vwOwner) OR (sConfLm=:vwOwner))" << "111";
    QTest::newRow("card folder") << 5001 << 5001 << "TfrmCusMain" << "" << 0 << "" << "";
    QTest::newRow("announcements") << 6076 << 6076 << "TFmannounce" << "" << 6076 << "" << "111";
    QTest::newRow("file folder") << 4990 << 4990 << "TFmmyextrafile" << "" << 4990 << "" << "111";
    QTest::newRow("work desk") << 4970 << 4970 << "TFmRemindCRMWork" << "" << 4970 << "" << "111";
}

void TestDispatch::ownWindows()
{
    QFETCH(int, asked);
    QFETCH(int, base);
    QFETCH(QString, window);
    QFETCH(QString, objectName);
    QFETCH(int, moduleNo);
    QFETCH(QString, filter);
    QFETCH(QString, rights);
    registerListWindow();
    registerWindow(window);
    registerDialog("TFmEditannounce");   // the board's own editor, for the record asked below
    registerDialog("TFmMyEditFormModal_f");   // the others' records
    // The same condition "f" and rights "111" are given in every row, so differences in the
    // expected values stem from the window and not from the catalogue.
    addModule({.serNo = base, .table = "t", .caption = "窗口", .kind = 2, .sortType = 12, .filter = "f"}, {asked}, "111");
    QCOMPARE(openModule(asked), -1);
    QCOMPARE(m_host->tabs.size(), 1);
    auto *w = dynamic_cast<TestWindow *>(m_host->tabs.first().data());
    QCOMPARE(w->kind, window);
    QCOMPARE(w->objectName(), objectName);
    QCOMPARE(w->ModuleNo, moduleNo);
    QCOMPARE(w->ModuleFilter, filter);
    QCOMPARE(w->RightsText, rights);
    QCOMPARE(session().OpenWindowList, QStringList{QString::number(asked)});
    // Asked again, also after one of its records was edited: one window.
    QCOMPARE(openModule(asked), -1);
    // A new record of the same module: its editor must neither add a second tab nor make the
    // dispatcher lose track of the open window.
    QCOMPARE(openModule(asked, 0), -1);
    QCOMPARE(m_host->tabs.size(), 1);
    // Two requests followed the first one, and the host recorded two activations of tab 0.
    QCOMPARE(m_host->activated, (QList<int>{0, 0}));
}

void TestDispatch::withoutRegisteredWindowsFollowTheGenericPath()
{
    // Own-kind modules whose windows are not registered yet.
    addModule({.serNo = 6083, .table = "fmoneyrec", .caption = "应收款", .kind = 2});
    addModule({.serNo = 6013, .table = "tlhumaninfo", .caption = "员工档案", .kind = 2});
    addModule({.serNo = 6012, .table = "tlserforcust", .caption = "服务单", .kind = 0});
    // Nothing registered at all: nothing opens and nothing breaks, and each
    // request tells the user that it is not available; the missing editor
    // is logged as an error.
    {
        // MayAppear because the pairs below need not all write this line; the message to the user
        // is what each of them has to produce.
        LogWatch::Expect told(QStringLiteral("not available, nothing is registered for"), LogWatch::MayAppear);
        for (const auto &[module, record] :
             {std::pair{6083, -1}, {6012, 3}, {-1, -1}, {-1001, -1}, {-1005, -1}, {6122, -1}}) {
            // Cleared in each round, so the comparison sees the message of this request alone and
            // would notice a second one.
            m_env->dialogs.clear();
            QCOMPARE(openModule(module, record), -1);
            QVERIFY2(m_env->dialogs.texts() == QStringList{FormLauncher::NotAvailableText},
                     qPrintable(QString::number(module) + ": " + m_env->dialogs.texts().join(" / ")));
        }
        m_env->dialogs.clear();
        // A routed module differs from the pairs above: its route names an editor, so the log can
        // say exactly which registration is absent.
        LogWatch::Expect missing(QStringLiteral("module 6013 routes to the editor TFmEditHuMan which is not registered"));
        QCOMPARE(openModule(6013, 0), -1);
        QCOMPARE(m_env->dialogs.texts(), QStringList{FormLauncher::NotAvailableText});
    }
    QVERIFY(formsSeen().isEmpty());
    QVERIFY(session().OpenWindowList.isEmpty());
    m_env->dialogs.clear();

    // With the generic windows: the list window and the generic edit window.
    registerListWindow();
    registerDialog("TFmMyEditFormModal_f");
    modalPlan().save = true;
    QCOMPARE(openModule(6083), -1);
    QCOMPARE(session().OpenWindowList, QStringList{"6083"});
    QCOMPARE(dynamic_cast<TestListWindow *>(m_host->tabs.first().data())->objectName(), QStringLiteral("My_Fm6083"));
    {
        LogWatch::Expect missing(QStringLiteral("module 6013 routes to the editor TFmEditHuMan which is not registered"));
        // Called directly because openModule has no argument for WorkFlowActId. UseCatalog and
        // ShowMode are left at the defaults of the request.
        QCOMPARE(ModuleDispatcher().open({.ParentId = 4,
                                          .UserId = 2,
                                          .UserName = "admin",
                                          .ModuleNo = 6013,
                                          .RecordId = 0,
                                          .PresetCategory = "",
                                          .RightsShort = "",
                                          .ParentModuleNo = 6063,
                                          .WorkFlowActId = 9}),
                 -1);
    }
    QCOMPARE(ModuleDispatcher().open({.ParentId = 4,
                                      .UserId = 2,
                                      .UserName = "admin",
                                      .ModuleNo = 6012,
                                      .RecordId = 3,
                                      .PresetCategory = "",
                                      .RightsShort = "",
                                      .ParentModuleNo = 6061,
                                      .WorkFlowActId = 9}),
             -1);
    // Both records opened in the generic edit window: 6013 because its routed editor is absent,
    // 6012 because its catalogue kind 0 leaves it there.
    QCOMPARE(kinds(), (QStringList{"TFmMyEditFormModal_f", "TFmMyEditFormModal_f"}));
    const FormSeen &e = formsSeen().at(1);
    QCOMPARE(e.RecordId, 3);
    QCOMPARE(e.ModuleNo, 6012);
    QCOMPARE(e.TableName, QStringLiteral("tlserforcust"));
    QCOMPARE(e.KeyColumn, QStringLiteral("iID"));
    QCOMPARE(e.SortNoField, QStringLiteral("sSortNo"));
    // The generic edit window takes whatever parent module it is given, unlike the editors with
    // fixed parent slots.
    QCOMPARE(e.ParentModuleNo, 6061);
    QCOMPARE(e.WorkFlowActId, 9);
    // The caption is built around the catalogue's name, so 服务单 becomes 编辑录入[服务单], and it is used
    // as the window title as well.
    QCOMPARE(e.Caption, QStringLiteral("编辑录入[服务单]"));
    QCOMPARE(e.title, QStringLiteral("编辑录入[服务单]"));
    // The request carried an empty RightsShort, so this text comes from the rights stored for the
    // module and not from the caller.
    QCOMPARE(e.RightsText, QStringLiteral("000000000111111000000"));
    // A module with its own editor does not open the generic one as well.
    WindowRegistry::instance().registerEditor(6013, [](QWidget *p) { return new TestDialog("editor", p); });
    QCOMPARE(openModule(6013, 0), -1);
    QCOMPARE(kinds().last(), QStringLiteral("editor"));
    // Two generic forms before and one editor now make three. A fourth entry would mean that the
    // generic window had opened as well.
    QCOMPARE(formsSeen().size(), 3);
    // Own-kind modules without an editor: the generic edit window, unless
    // their records live in their own list.
    QCOMPARE(openModule(6083, 0), -1);
    QCOMPARE(kinds().last(), QStringLiteral("TFmMyEditFormModal_f"));
    // The list flag is what differs from 6083 above: with it, a record request without an editor
    // opens neither an edit window nor a list, so the form count stays at 4.
    addModule({.serNo = 6086, .table = "fmoneyrec", .caption = "应收款", .kind = 2, .listFlag = 1});
    QCOMPARE(openModule(6086, 4), -1);
    QCOMPARE(formsSeen().size(), 4);
    QCOMPARE(session().OpenWindowList, QStringList{"6083"});
}

void TestDispatch::windowHandleRoute()
{
    registerListWindow();
    addModule({.serNo = 6013, .table = "tlhumaninfo", .caption = "员工档案"});
    QCOMPARE(openModule(6013), -1);
    QWidget *w = m_host->tabs.first();
    const int handle = WindowHandles::handle(w);
    QVERIFY(handle > 0);
    // Asking again for the same window gives the same number, so a handle can be stored and used
    // later.
    QCOMPARE(WindowHandles::handle(w), handle);
    // useCatalog 0 makes the dispatcher read the number as a window handle instead of a module.
    QCOMPARE(openModule(handle, -1, -1, 0, 0), -1);
    QCOMPARE(m_host->shown, QList<QWidget *>{w});
    // A window reached by its handle is shown directly, without the tab activation that a repeated
    // module request causes.
    QVERIFY(m_host->activated.isEmpty());
    QCOMPARE(m_host->tabs.size(), 1);
    // A stale handle shows nothing.
    m_host->closeTab(0);
    // The handle is worth nothing once its window is gone, and looking it up gives null rather
    // than the address of a deleted widget.
    QVERIFY(!WindowHandles::window(handle));
    QCOMPARE(openModule(handle, -1, -1, 0, 0), -1);
    // Still the one entry from before the tab was closed, so the second request showed nothing.
    QCOMPARE(m_host->shown.size(), 1);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestDispatch::catalogueFailureOpensNothing()
{
    registerListWindow();
    addModule({.serNo = 6013, .table = "tlhumaninfo", .caption = "员工档案"});
    // Without the rights table the catalogue query fails, which must not be mistaken for a group
    // that has no rights: no message is expected here, only the log line.
    QVERIFY(SqlQuery::run("DROP TABLE tllSysUserLicense"));
    {
        LogWatch::Expect gone(QStringLiteral("statement failed: no such table: tllSysUserLicense"));
        QCOMPARE(openModule(6013), -1);
    }
    QVERIFY(m_host->tabs.isEmpty());
    QVERIFY(m_env->dialogs.calls().isEmpty());
    // Without the catalogue the request goes on (as a window handle).
    QCOMPARE(openModule(6013, -1, -1, 0, 0), -1);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// Catalogue use and show mode are both 0 here. The same page number that otherwise gets a tab then
// opens as a window of its own, not maximised, and stays a single instance on the second request.
void TestDispatch::navigationPageWithoutCatalogueHasNoTab()
{
    registerWindow("TFmQuendaexplore");
    QCOMPARE(openModule(-1, -1, -1, 0, 0, 0), -1);
    QWidget *page = SingleWindows::find("TFmQuendaexplore");
    QVERIFY(page && page->isVisible());
    QVERIFY(!page->isMaximized());
    // Only windows with a tab are listed.
    QVERIFY(session().OpenWindowList.isEmpty());
    QVERIFY(m_host->tabs.isEmpty());
    QCOMPARE(openModule(-1, -1, -1, 0, 0, 0), -1);
    QCOMPARE(SingleWindows::find("TFmQuendaexplore"), page);
}

void TestDispatch::shippedCustomersOpenTheirListAndEditor()
{
    // The shipped catalogue: my customers list in the generic window, and a
    // new customer goes to the customer editor, not the generic one.
    registerListWindow();
    registerDialog("TFmMyEditFormModal_f");
    WindowRegistry::instance().registerEditor(6061, [](QWidget *p) { return new TestDialog("customer", p); });
    modalPlan().save = true;
    // No addModule precedes this call, so the names, rights and category type below come from the
    // catalogue that the test world starts with.
    QCOMPARE(openModule(6104), -1);
    QCOMPARE(session().OpenWindowList, QStringList{"6104"});
    QCOMPARE(m_host->tabs.first()->objectName(), QStringLiteral("My_Fm6104ex"));
    QVERIFY(formsSeen().isEmpty());

    // The record is asked for through the view number, yet the editor registered for 6061 has to
    // be found, and its result 10 must reach the caller.
    QCOMPARE(openModule(6104, 0, -1, 6104, 1, 1, "0101|重点客户"), 10);
    QCOMPARE(kinds(), QStringList{"customer"});
    const FormSeen &s = formsSeen().first();
    QCOMPARE(s.ModuleNo, 6061);
    QCOMPARE(s.RequestedModuleNo, 6104);
    QCOMPARE(s.TableName, QStringLiteral("tlcustomercom"));
    QCOMPARE(s.Caption, QStringLiteral("我的客户单位"));
    QCOMPARE(s.SortTypeNo, 6511);
    QCOMPARE(s.PresetCategory, QStringLiteral("0101|重点客户"));
    // Only the length is checked because the text belongs to the shipped rights and is not set by
    // this test.
    QVERIFY(s.RightsText.size() >= 15);
    // Unchanged by the editor: modal forms are not entered in the list of open windows.
    QCOMPARE(session().OpenWindowList, QStringList{"6104"});
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestDispatch::routingHasOneRowPerModule()
{
    // The folders together route every editor module once, each to a
    // module the dispatcher knows.
    const QList<EditorRoute> rows = WindowRegistry::instance().routes();
    QSet<int> seen;
    for (const EditorRoute &row : rows) {
        // Names the duplicate module in the failure text; a plain comparison of counts would not
        // tell which number was routed twice.
        QVERIFY2(!seen.contains(row.ModuleNo), qPrintable(QString::number(row.ModuleNo)));
        seen.insert(row.ModuleNo);
        QVERIFY(KnownModules::contains(row.ModuleNo));
        QVERIFY(!row.Editor.isEmpty());
    }
    // A fixed total, so that a lost route is noticed. Adding or removing a route in one of the
    // folders means changing this number too.
    QCOMPARE(rows.size(), 63);
    QCOMPARE(WindowRegistry::instance().route(6031)->Editor, QStringLiteral("TFmEditlledmielit"));
    // 6083 has a window of its own for its list but no editor route, so its records go to the
    // generic edit window.
    QVERIFY(!WindowRegistry::instance().route(6083));
}

// QtTest calls a data function before init(), so the world has to be reset here or there would be
// no routes to build the rows from.
void TestDispatch::everyRoutedModuleOpensItsEditor_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<QString>("editor");
    // The test world registers the shipped routes.
    resetDispatchWorld();
    for (const EditorRoute &row : WindowRegistry::instance().routes())
        QTest::addRow("%d %s", row.ModuleNo, qPrintable(row.Editor)) << row.ModuleNo << row.Editor;
}

// Every routed module, opened for a new record through the dispatcher and
// for a record through the record opener, gets the editor of its row;
// stand-ins take the place of editors under their form names.
void TestDispatch::everyRoutedModuleOpensItsEditor()
{
    QFETCH(int, moduleNo);
    QFETCH(QString, editor);
    // Taken from the registry filled for this data row. The reference stays usable only as long as
    // the routes are not cleared.
    const EditorRoute &row = *WindowRegistry::instance().route(moduleNo);
    // Registered under the form name that the route gives, so the dispatcher has to go by the
    // route to reach it.
    registerDialog(editor);
    registerDialog("TFmMyEditFormModal_f");
    addModule({.serNo = moduleNo, .table = "t", .caption = "c", .kind = 2, .sortType = 4321});
    // The result is ignored because it differs between modules; this test is about which editor
    // opens and what it receives.
    openModule(moduleNo, 0);
    QCOMPARE(kinds(), QStringList{editor});
    QCOMPARE(formsSeen().first().ModuleNo, moduleNo);
    QCOMPARE(formsSeen().first().RecordId, 0);
    // A route may rule out a category type, in which case the editor gets 0. Otherwise the 4321
    // from the catalogue row has to arrive.
    QCOMPARE(formsSeen().first().SortTypeNo, row.NoSortType ? 0 : 4321);
    RecordOpener::open(-1, moduleNo, moduleNo, 5, QString(), "r", 0);
    // Exactly one more form, of the same kind, so both ways into a record lead to the same editor.
    QCOMPARE(kinds(), (QStringList{editor, editor}));
    QCOMPARE(formsSeen().last().RecordId, 5);
    // The record opener's own rows fix the category type; the others open
    // as from the module's own list, with the catalogue's.
    QCOMPARE(formsSeen().last().SortTypeNo, row.NoSortType ? 0 : row.ViaRecordOpener ? row.FixedSortType : 4321);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestDispatch::missingEditorRegistrationIsLogged()
{
    // No editor and no stand-in: the record opens in the generic edit
    // window, and the gap is logged as an error.
    registerDialog("TFmMyEditFormModal_f");
    addModule({.serNo = 6013, .table = "tlhumaninfo", .caption = "员工档案", .kind = 2});
    {
        LogWatch::Expect missing(QStringLiteral("module 6013 routes to the editor TFmEditHuMan which is not registered"));
        QCOMPARE(openModule(6013, 0), -1);
        // The gap is logged once per request, not once for each attempt to find an editor.
        QCOMPARE(missing.seen(), 1);
    }
    QCOMPARE(kinds(), QStringList{"TFmMyEditFormModal_f"});
    {
        LogWatch::Expect missing(QStringLiteral("module 6013 routes to the editor TFmEditHuMan which is not registered"));
        // The record opener does not fall back here: it tells the user that the form is not
        // available, and the form count stays at the one from the dispatcher.
        RecordOpener::open(-1, 6013, 6013, 5, QString(), "r", 0);
    }
    QCOMPARE(formsSeen().size(), 1);
    QCOMPARE(m_env->dialogs.texts(), QStringList{FormLauncher::NotAvailableText});
}

// Only the sales folder registered: its routes are found, another folder's
// modules are not routed, and a routed editor that is not built is logged.
void TestDispatch::routesComeFromTheirFolder()
{
    // The order matters. The shipped routes go first, then the sales folder adds its own, and
    // clearFactories() last removes the editors that came with them while leaving the routes in
    // place.
    WindowRegistry::instance().clear();
    SalesWindows::registerWindows();
    WindowRegistry::instance().clearFactories();
    QVERIFY(WindowRegistry::instance().route(6017));
    QVERIFY(!WindowRegistry::instance().route(6061));
    // Line views are declared by the folders too, so 6018 is not known as one while only the sales
    // folder is registered.
    QVERIFY(!WindowRegistry::instance().isLineView(6018));

    // Only one of the two routed editors used below is given a test dialog; 6019 is left without
    // one to reach the logged case.
    registerDialog("TFmEditSaleChance");
    registerDialog("TFmMyEditFormModal_f");
    addModule({.serNo = 6017, .table = "tlsalechance", .caption = "报价单", .kind = 2, .sortType = 6410});
    addModule({.serNo = 6019, .table = "tlsalebusin", .caption = "商务联系", .kind = 2});
    addModule({.serNo = 6061, .table = "tlcustomercom", .caption = "客户单位", .kind = 2});
    modalPlan().save = true;
    // 6061 is a parent that the quote editor accepts, so 77 arrives, and its result 10 is passed
    // on.
    QCOMPARE(openModule(6017, 0, 77, 6061), 10);
    QCOMPARE(formsSeen().last().ParentId, 77);
    QCOMPARE(formsSeen().last().RequestedModuleNo, 6017);
    {
        LogWatch::Expect missing(QStringLiteral("module 6019 routes to the editor TFmEdittlsalebusin which is not registered"));
        // Saved as planned, yet -1: the generic edit window took the place of the routed editor
        // and its save is not reported.
        QCOMPARE(openModule(6019, 0), -1);
        QCOMPARE(missing.seen(), 1);
    }
    // Without a route the record goes to the generic edit window, from the
    // record opener as from the module's own list.
    QCOMPARE(openModule(6061, 0), -1);
    RecordOpener::open(-1, 6061, 6061, 5, QString(), "r", 0);
    QVERIFY(m_env->dialogs.calls().isEmpty());
    // The quote editor, then 6019 without its editor, then 6061 twice, once from each entry point.
    // Having no route is no gap, so nothing was logged or shown for 6061.
    QCOMPARE(kinds(), (QStringList{"TFmEditSaleChance", "TFmMyEditFormModal_f", "TFmMyEditFormModal_f",
                                   "TFmMyEditFormModal_f"}));
    QCOMPARE(formsSeen().last().RecordId, 5);
    QCOMPARE(formsSeen().last().TableName, QStringLiteral("tlcustomercom"));
    // A module that the catalogue leaves to the generic edit window, with an
    // editor registered for it, opens its records in that editor.
    addModule({.serNo = 6019, .table = "tlsalebusin", .caption = "商务联系", .kind = 0});
    registerDialog("TFmEdittlsalebusin");
    // The catalogue kind is now 0, which alone would lead to the generic edit window. The
    // registered editor wins and brings its own behaviour along, the result 10 and the parent
    // slot.
    QCOMPARE(openModule(6019, 3, 77, 6061), 10);
    QCOMPARE(kinds().last(), QStringLiteral("TFmEdittlsalebusin"));
    QCOMPARE(formsSeen().last().ParentId, 77);
    QCOMPARE(formsSeen().size(), 5);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
