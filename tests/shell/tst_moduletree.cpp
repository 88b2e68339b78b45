/*
 * Tests the module tree and the window tabs against a small seeded catalogue in a fresh
 * environment for each test. The tree tests call ModuleTreeView::build and flatten the resulting
 * widget into a node list or a short text, which is compared together with the codes and table
 * names that build returns. The tab tests open windows through the session's MainHost and check
 * that the strip, the second tab bar, the tab buttons, the MDI area and session().OpenWindowList
 * keep the same order. The test appends each module number to that list itself, while closing a
 * window is expected to remove its entry.
 */
#include "shellfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QTest>
#include <QToolButton>
#include <moduletree.h>
#include <session.h>
#include <logwatch.h>
#include <optional>
#include <shippedwindows.h>
#include <testenv.h>
#include <mainwindow.h>
#include <windowtabstrip.h>
#include <moduletreeview.h>
#include <modulewindowtabs.h>

using namespace fixture;

namespace {
// Two business groups with modules, a group of third level with an
// eight-character module, and rows the group tree must leave out.
void seedCatalogue()
{
    // Must come first, as the rows below are the whole catalogue that the expected trees are
    // written against.
    bareDatabase();
    addModule(-10, "01", "客户管理");
    addModule(6061, "0101", "客户单位", "tlcustomercom", 1, 0, 40);
    addModule(6104, "0102", "我的客户", "tlcustomercom");
    addModule(6090, "0103", "我的日志", "tljournal", 0);      // not shown
    addModule(6089, "0104", "业务日志", "tljournal", 1, 1);   // not offered
    addModule(-11, "02", "销售管理");
    addModule(6025, "0201", "销售单", "tlsalebill");
    // The sort code alone places a row: 020101 lies below 0201, so this group hangs under the
    // module 6025, not directly under a group. That gives the tree four levels, down to 02010101.
    addModule(-12, "020101", "报价管理");
    addModule(6017, "02010101", "报价单", "tlquote");
    // Granted below like the rest, yet expected in none of the trees.
    addModule(-1100, "03", "内部窗口");
    addModule(-1001, "04", "scrambled text replaced");
    // The rows to be left out are granted too, so their absence from group 1's tree comes from
    // their own flags or number and not from a lacking right.
    grant(1, {-10, 6061, 6104, 6090, 6089, -11, 6025, -12, 6017, -1100, -1001});
    addGroup(7, "业务员");
    // Group 7 also gets the parent -10, so its one module 6104 has a group to stand under.
    grant(7, {-10, 6104});
}

// One tree item copied out of the widget, so that a test can address items by their position in
// the walk. The depth is 0 for a top-level item.
struct Node
{
    QString caption;
    int data;
    int image;
    int selectedImage;
    int depth;
};

// Walks the tree depth first, each parent before its children, which is the order the expected
// lists and the codes from build are compared in.
QList<Node> flatten(QTreeWidget *tree)
{
    QList<Node> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        // Counts the ancestors up to the top: 6017 under -12 under 6025 under -11 gives 3.
        for (auto *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out.append({(*it)->text(0), (*it)->data(0, ModuleTree::DataRole).toInt(),
                    (*it)->data(0, ModuleTree::ImageRole).toInt(),
                    (*it)->data(0, ModuleTree::SelectedImageRole).toInt(), depth});
    }
    return out;
}

// Writes a tree as one line of module numbers, each preceded by one mark per level below the top.
// Module 6017 at depth 3 becomes >>>6017, and an empty tree gives an empty text.
QString shape(QTreeWidget *tree)
{
    QStringList parts;
    for (const Node &n : flatten(tree))
        parts << QString(n.depth, QLatin1Char('>')) + QString::number(n.data);
    return parts.join(QLatin1Char(' '));
}

// A bare window with a caption. It does not ask to be deleted on close, so the close test's wait
// for its pointer to clear depends on the host's side.
class TestWindow : public QWidget
{
public:
    explicit TestWindow(const QString &title) { setWindowTitle(title); }
};
} // namespace

class TestModuleTree : public QObject
{
    Q_OBJECT
private slots:
    // Numbering, picker kinds and personal views are declared by the
    // feature folders.
    void initTestCase() { registerShippedRoutes(); }
    void init();
    void cleanup();
    void groupTreesFollowRightsRows_data();
    void groupTreesFollowRightsRows();
    void moduleImagesAndCaptions();
    void moduleIconsAndTableNames();
    void codesAndCaptionsMode();
    void categoryTreeWithPrefix();
    void badNamesAndErrorsShowMessage();
    void treeHasDataAndCountModules();
    void tabsOpenSwitchAndCloseInAnyOrder_data();
    void tabsOpenSwitchAndCloseInAnyOrder();
    void manageWindowTabRules();
    void manyWindowsKeepReadableTabs();

private:
    // Built in init and released in cleanup, so database changes and recorded dialogs do not carry
    // over from one test or data row to the next.
    std::unique_ptr<TestEnv> env;
};

void TestModuleTree::init()
{
    // The program has to be started before the catalogue is seeded. A failed start returns here
    // and leaves the rows unwritten.
    env = std::make_unique<TestEnv>();
    QVERIFY(env->startProgram());
    seedCatalogue();
}

void TestModuleTree::cleanup()
{
    // Releasing here ends the old environment before the next init builds one. The assignment in
    // init alone would construct the new one while the old still lived.
    env.reset();
}

void TestModuleTree::groupTreesFollowRightsRows_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("expected");
    // depth marks (">") before each node's module number, in node order
    QTest::newRow("admin group") << -2 << 1 << "-10 >6061 >6104 -11 >6025 >>-12 >>>6017 -1001";
    // Only the two granted rows appear, and the ungranted 6061 leaves no gap.
    QTest::newRow("sales group") << -2 << 7 << "-10 >6104";
    QTest::newRow("group without rows") << -2 << 99 << "";
    // Same rights as the admin row, but 6104 drops out of this view.
    QTest::newRow("analysis views") << -22 << 1 << "-10 >6061 -11 >6025 >>-12 >>>6017 -1001";
    // Read from the catalogue table without regard to a group, so the group 0 goes unused. Module
    // 6089, not offered in the admin tree, is listed here, while 6090 and -1100 still are not.
    QTest::newRow("whole catalogue") << -1 << 0 << "-10 >6061 >6104 >6089 -11 >6025 >>-12 >>>6017 -1001";
}

void TestModuleTree::groupTreesFollowRightsRows()
{
    QFETCH(int, typeId);
    QFETCH(int, group);
    QFETCH(QString, expected);
    QTreeWidget tree;
    QStringList codes;
    // The third argument is either a table name or a group number written as text. Here only type
    // -1 passes the table.
    ModuleTreeView::build(&tree, 0, typeId == -1 ? QStringLiteral("TllMyTable_f") : QString::number(group),
                          QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"), codes, typeId, nullptr,
                          QString(), 0);
    QCOMPARE(shape(&tree), expected);
    // one code per node, in node order, its length giving the node's level
    const QList<Node> nodes = flatten(&tree);
    QCOMPARE(codes.size(), nodes.size());
    // Each level takes two characters of the code: 02010101 has eight, so level 4, and its node
    // 6017 has depth 3.
    for (int i = 0; i < nodes.size(); ++i)
        QCOMPARE(ModuleTree::levelOf(codes[i]), nodes[i].depth + 1);
    QVERIFY(env->dialogs.calls().isEmpty());
}

void TestModuleTree::moduleImagesAndCaptions()
{
    QTreeWidget tree;
    QStringList codes;
    ModuleTreeView::build(&tree, 0, "1", "sOwnerSortNo", "sTableNameAli", codes, -2, nullptr, QString(), 0);
    const QList<Node> nodes = flatten(&tree);
    // The order is -10, 6061, 6104, -11, 6025, -12, 6017, -1001, which the indexes below rely on.
    QCOMPARE(nodes.size(), 8);
    QCOMPARE(nodes[0].caption, QString("客户管理"));
    QCOMPARE(nodes[0].image, 14);
    QCOMPARE(nodes[0].selectedImage, 182);
    QCOMPARE(nodes[1].caption, QString("客户单位"));
    QCOMPARE(nodes[1].image, 125);
    QCOMPARE(nodes[1].selectedImage, 127);
    // the parent of an eight-character code takes the open-group picture
    QCOMPARE(nodes[5].caption, QString("报价管理"));
    QCOMPARE(nodes[5].image, 126);
    QCOMPARE(nodes[5].selectedImage, 182);
    QCOMPARE(nodes[6].image, 125);
    // Node -1001 shows a fixed caption in place of the text stored in its row.
    QCOMPARE(nodes[7].caption, QString("常用信息设置"));
}

void TestModuleTree::moduleIconsAndTableNames()
{
    QTreeWidget tree;
    QStringList codes, tables;
    // The last argument 1 asks for the modules' own icons, and the sort column may carry a table
    // alias.
    ModuleTreeView::build(&tree, 0, "1", "b.sOwnerSortNo", "sTableNameAli", codes, -2, &tables, QString(), 1);
    const QList<Node> nodes = flatten(&tree);
    QCOMPARE(nodes[1].data, 6061);
    // 6061 was seeded with picture 40, and the selected picture is the one after it, 41.
    QCOMPARE(nodes[1].image, 40);
    QCOMPARE(nodes[1].selectedImage, 41);
    QCOMPARE(nodes[5].image, 0); // no parent rule with module icons
    // The table list runs parallel to the nodes. A group adds an empty entry, so index 1 is still
    // the table of node 1.
    QCOMPARE(tables.size(), 8);
    QCOMPARE(tables[1], QString("tlcustomercom"));
    QCOMPARE(tables[0], QString());
}

void TestModuleTree::codesAndCaptionsMode()
{
    // rows coded 01, 0101, 0102 and 02, and a blank code with no row of
    // length two before it
    run("CREATE TABLE tlcodes (sCode TEXT, sCap TEXT)");
    for (const auto &[c, n] : QList<QPair<QString, QString>>{{"", "无编码"}, {"01", "甲"}, {"0101", "甲一"},
                                                               {"0102", "甲二"}, {"02", "乙"}})
        run("INSERT INTO tlcodes VALUES (:c,:n)", {{"c", c}, {"n", ModuleCatalogue::scramble(n)}});
    QTreeWidget tree;
    QStringList codes;
    // With type 0 captions are stored scrambled and expected back in plain text, unlike the
    // category names in the next test.
    ModuleTreeView::build(&tree, 0, "tlcodes", "sCode", "sCap", codes, 0, nullptr, QString(), 0);
    // The blank code is replaced by 0001. It is four characters long, but no two-character row
    // precedes it, so its node stands at the top level beside 01 and 02.
    QCOMPARE(codes, QStringList({"0001", "01", "0101", "0102", "02"}));
    QCOMPARE(tree.topLevelItemCount(), 3);
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("无编码"));
    QCOMPARE(tree.topLevelItem(1)->childCount(), 2);
    QCOMPARE(tree.topLevelItem(1)->child(1)->text(0), QString("甲二"));
    QCOMPARE(tree.topLevelItem(2)->text(0), QString("乙"));
    QCOMPARE(tree.topLevelItem(1)->data(0, ModuleTree::ImageRole).toInt(), 31);
    QCOMPARE(tree.topLevelItem(1)->data(0, ModuleTree::SelectedImageRole).toInt(), 32);
}

void TestModuleTree::categoryTreeWithPrefix()
{
    for (const auto &[id, c, n] : QList<std::tuple<int, QString, QString>>{
             {901, "01", "华东"}, {902, "0101", "上海"}, {903, "02", "华北"}, {904, "0201", "北京"}})
        run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (:i,501,:n,:c)",
            {{"i", id}, {"n", n}, {"c", c}});
    // Same code 01 under another type: it must not show up in a tree built for type 501.
    run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (905,502,'别的','01')");

    QTreeWidget all;
    QStringList codes;
    // A prefix of blanks counts as no prefix, so all four rows of the type appear.
    ModuleTreeView::build(&all, 0, "TllMyBaseInfo", "sSortNo", "sName", codes, 501, nullptr, "  ", 0);
    QCOMPARE(shape(&all), QString("901 >902 903 >904"));
    QCOMPARE(all.topLevelItem(0)->text(0), QString("华东"));

    QTreeWidget part;
    codes.clear();
    ModuleTreeView::build(&part, 0, "TllMyBaseInfo", "sSortNo", "sName", codes, 501, nullptr, "02", 0);
    QCOMPARE(shape(&part), QString("903 >904"));

    // the prefix is a value, never SQL
    QTreeWidget none;
    // The whole text is compared with the codes as it stands. None begins with it, so the tree is
    // empty and no error message appears.
    ModuleTreeView::build(&none, 0, "TllMyBaseInfo", "sSortNo", "sName", codes, 501, nullptr, "%' OR '1'='1", 0);
    QCOMPARE(none.topLevelItemCount(), 0);
    QVERIFY(env->dialogs.calls().isEmpty());
}

void TestModuleTree::badNamesAndErrorsShowMessage()
{
    QTreeWidget tree;
    QStringList codes;
    for (const QString &table : {QString("TllMyTable_f; DROP TABLE tllSysUser"), QString("tlnosuchtable")}) {
        env->dialogs.clear();
        // Lives to the end of the loop pass and so covers the build call. Only the missing table
        // is announced as a failed statement in the log, while both names must give the same
        // message.
        std::optional<LogWatch::Expect> missing;
        if (table == "tlnosuchtable")
            missing.emplace(QStringLiteral("statement failed: no such table: tlnosuchtable"));
        ModuleTreeView::build(&tree, 0, table, "sOwnerSortNo", "sTableNameAli", codes, -3, nullptr, QString(), 0);
        QCOMPARE(env->dialogs.texts(), QStringList{"打开数据库出现错误940720！"});
        QCOMPARE(env->dialogs.calls().first().title, QString("错误"));
    }
    QCOMPARE(tree.topLevelItemCount(), 0);
    // The table named in the first text still exists and has rows.
    QVERIFY(SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser").toInt() > 0);
}

void TestModuleTree::treeHasDataAndCountModules()
{
    QCOMPARE(ModuleTreeView::countModules(), 0); // no main window
    env->loginAdmin();
    MainWindow main;
    auto *tree = child<QTreeWidget>(&main, "TV_Left");
    QCOMPARE(ModuleTreeView::mainTree(), tree);
    QStringList codes;
    // Fills the main window's own tree, because countModules takes no tree and looks at that one.
    ModuleTreeView::build(tree, 0, "1", "sOwnerSortNo", "sTableNameAli", codes, -2, nullptr, QString(), 0);
    // four groups (the built-in window -1001 counts as one) and four modules
    QCOMPARE(ModuleTreeView::countModules(), 4);
    QVERIFY(ModuleTreeView::hasData(tree, 6017));
    QVERIFY(ModuleTreeView::hasData(tree, -12));
    QVERIFY(!ModuleTreeView::hasData(tree, 6090));
    QVERIFY(!ModuleTreeView::hasData(nullptr, 6017));
}

void TestModuleTree::tabsOpenSwitchAndCloseInAnyOrder_data()
{
    // Holds windows by the order they were opened in, not by their tab position, which shifts as
    // others close.
    QTest::addColumn<QList<int>>("closeOrder");
    QTest::newRow("first to last") << QList<int>{0, 1, 2};
    QTest::newRow("last to first") << QList<int>{2, 1, 0};
    QTest::newRow("middle first") << QList<int>{1, 0, 2};
    QTest::newRow("middle then last") << QList<int>{1, 2, 0};
}

void TestModuleTree::tabsOpenSwitchAndCloseInAnyOrder()
{
    QFETCH(QList<int>, closeOrder);
    env->loginAdmin();
    MainWindow main;
    main.show();
    auto *strip = child<WindowTabStrip>(&main, "TabCtr_Main");
    auto *top2 = child<QTabBar>(&main, "TabCtr_MainTop2");
    auto *mdi = child<QMdiArea>(&main, "MDIClient");
    QStringList &list = session().OpenWindowList;

    // A QPointer turns null when its window is destroyed, so the test can see the deletion without
    // touching a dead object.
    QList<QPointer<QWidget>> windows;
    const QStringList modules{"6061", "6025", "6017"};
    for (const QString &m : modules) {
        auto *w = new TestWindow("窗口" + m);
        list.append(m);
        session().MainHost->addModuleWindow(w, "窗口" + m, 1);
        windows.append(w);
        // Each new tab goes to the end and becomes the current one.
        QCOMPARE(strip->currentIndex(), strip->count() - 1);
    }
    QCOMPARE(strip->count(), 3);
    QCOMPARE(top2->count(), 3);
    QCOMPARE(main.TabButtons.size(), 3);
    QCOMPARE(list, modules);
    QCOMPARE(strip->tabText(1), QString("窗口6025"));
    QVERIFY(qobject_cast<QMdiSubWindow *>(windows[2]->parentWidget())->isMaximized());

    // switching by the strip, the host and a tab button brings the window forward
    strip->setCurrentIndex(0);
    QCOMPARE(mdi->activeSubWindow()->widget(), windows[0].data());
    QCOMPARE(top2->currentIndex(), 0);
    session().MainHost->activateTab(1);
    QCOMPARE(mdi->activeSubWindow()->widget(), windows[1].data());
    QCOMPARE(strip->currentIndex(), 1);
    main.TabButtons[2]->click();
    QCOMPARE(mdi->activeSubWindow()->widget(), windows[2].data());
    top2->setCurrentIndex(0);
    QCOMPARE(mdi->activeSubWindow()->widget(), windows[0].data());
    QCOMPARE(strip->currentIndex(), 0);
    QVERIFY(!top2->tabIcon(0).isNull()); // only the chosen tab is marked
    QVERIFY(top2->tabIcon(1).isNull() && top2->tabIcon(2).isNull());
    QVERIFY(main.TabButtons[0]->isChecked());
    // a tab button brings its window forward also when its tab is current
    mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(windows[1]->parentWidget()));
    QCOMPARE(strip->currentIndex(), 1);
    // Tab 1 is already current, so the click changes no index and the tab bar emits no
    // currentChanged. The button has to restore the window itself.
    windows[1]->parentWidget()->showMinimized();
    main.TabButtons[1]->click();
    QCOMPARE(mdi->activeSubWindow()->widget(), windows[1].data());
    QVERIFY(mdi->activeSubWindow()->isMaximized());
    main.TabButtons[2]->click();
    QCOMPARE(session().MainHost->tabWindow(2), windows[2].data());

    // the closing window takes its own tab, whichever tab is current
    QStringList remaining = modules;
    // Maps tab positions to opening order. With the order 1, 2, 0, closing window 1 leaves {0, 2},
    // so window 2 is then found at position 1.
    QList<int> open{0, 1, 2};
    for (int k : closeOrder) {
        // Makes the last tab current first, so that closing an earlier window shows whether its
        // own tab goes rather than the current one.
        strip->setCurrentIndex(strip->count() - 1);
        windows[k]->close();
        // The window is destroyed through the event loop, not necessarily inside close, hence the
        // wait.
        QTRY_VERIFY(windows[k].isNull());
        const int pos = int(open.indexOf(k));
        open.removeAt(pos);
        remaining.removeAt(pos);
        QCOMPARE(list, remaining);
        QCOMPARE(strip->count(), int(remaining.size()));
        QCOMPARE(top2->count(), int(remaining.size()));
        QCOMPARE(main.TabButtons.size(), remaining.size());
        QTRY_COMPARE(mdi->subWindowList().size(), remaining.size()); // no empty frame stays behind
        for (int i = 0; i < open.size(); ++i) {
            QCOMPARE(strip->tabText(i), "窗口" + modules[open[i]]);
            QCOMPARE(strip->windowAt(i), windows[open[i]].data());
            // The buttons close up after a removal: they stand 104 pixels apart, so two remaining
            // ones lie at 0 and 104.
            QCOMPARE(main.TabButtons[i]->x(), i * 104);
        }
        // The last remaining tab is current. After the final close both sides are -1.
        QCOMPARE(strip->currentIndex(), strip->count() - 1);
    }
}

void TestModuleTree::manageWindowTabRules()
{
    env->loginAdmin();
    MainWindow main;
    auto *strip = child<WindowTabStrip>(&main, "TabCtr_Main");
    QWidget a, b, c;
    QStringList &list = session().OpenWindowList;
    // One entry per tab must be there beforehand, as manageTab removes the entry at the closed
    // tab's position.
    list = QStringList{"1", "2", "3"};
    for (QWidget *w : {&a, &b, &c})
        QCOMPARE(ModuleWindowTabs::manageTab(strip, "t", w, 1), 0);
    // without a window the current tab is the closing one
    strip->setCurrentIndex(1);
    // Action 0 with no window closes tab 1, so entry 2 goes and c moves from position 2 to 1.
    ModuleWindowTabs::manageTab(strip, QString(), nullptr, 0);
    QCOMPARE(list, QStringList({"1", "3"}));
    QCOMPARE(strip->windowAt(1), &c);
    QCOMPARE(strip->currentIndex(), 1);
    // a window without a tab, an unknown action, a disabled strip: nothing
    QWidget stranger;
    ModuleWindowTabs::manageTab(strip, QString(), &stranger, 0);
    ModuleWindowTabs::manageTab(strip, "t", &stranger, 7);
    strip->setEnabled(false);
    ModuleWindowTabs::manageTab(strip, QString(), &a, 0);
    ModuleWindowTabs::manageTab(strip, "t", &stranger, 1);
    QCOMPARE(list, QStringList({"1", "3"}));
    QCOMPARE(strip->count(), 2);
    QCOMPARE(main.TabButtons.size(), 2);
}

// With more windows open than the strip can show, each tab keeps the
// start of its caption and the strip scrolls; the first tab (the home
// page) comes back into view when chosen.
void TestModuleTree::manyWindowsKeepReadableTabs()
{
    env->loginAdmin();
    MainWindow main;
    main.resize(1366, 768);
    // Needed for the scroll button check below, since children of a window that is not shown never
    // count as visible.
    main.show();
    auto *strip = child<WindowTabStrip>(&main, "TabCtr_Main");
    QStringList &list = session().OpenWindowList;
    const QStringList captions{"应用导航", "客户单位", "销售单", "我的客户单位列表", "商务联系", "产品库存"};
    QList<QWidget *> windows;
    for (int i = 0; i < 24; ++i) {
        // The six captions repeat, and from the seventh window on the index is added: window 6 is
        // the first caption followed by 6.
        const QString caption = captions.at(i % captions.size()) + (i < captions.size() ? QString() : QString::number(i));
        auto *w = new TestWindow(caption);
        list.append(QString::number(7000 + i));
        session().MainHost->addModuleWindow(w, caption, 1);
        windows << w;
    }
    QCOMPARE(strip->count(), 24);
    const QFontMetrics fm = strip->fontMetrics();
    for (int i = 0; i < strip->count(); ++i) {
        const QString kept = strip->tabText(i).left(WindowTabStrip::KeptCharacters);
        QVERIFY2(strip->tabRect(i).width() > fm.horizontalAdvance(kept), qPrintable(strip->tabText(i)));
    }
    bool scrolls = false;
    // QTabBar's scroll arrows are tool buttons among its children, shown only when the tabs
    // overflow. One visible button is enough.
    for (QToolButton *b : strip->findChildren<QToolButton *>())
        scrolls = scrolls || b->isVisible();
    QVERIFY(scrolls);
    strip->setCurrentIndex(0);
    // The rectangle is in the strip's coordinates, so a tab scrolled out to the left would have a
    // negative left edge.
    const QRect home = strip->tabRect(0);
    QVERIFY2(home.left() >= 0 && home.left() < strip->width() && home.width() > fm.horizontalAdvance(strip->tabText(0)),
             qPrintable(QStringLiteral("%1 %2 %3").arg(home.x()).arg(home.width()).arg(strip->width())));
    QVERIFY(TestEnv::lookAt(&main, "many-window-tabs"));
    // Done while the main window still lives. Its destruction would take the embedded windows with
    // it and leave these plain pointers dangling.
    qDeleteAll(windows);
}

QTEST_MAIN(TestModuleTree)
#include "tst_moduletree.moc"
