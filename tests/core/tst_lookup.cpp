/*
 * Checks how combo boxes and trees are filled from lookup lists, and how the rights of a user
 * group narrow those fills to one branch of categories. Each test starts from a new database with
 * customer categories, sets or deletes a rights row, runs a fill and compares the items. The codes
 * are hierarchical, four digits for a top node and two more for a child, so a granted node covers
 * the codes that begin with its own. Fills that ask the user go through a fake settings window,
 * which records the question and gives a prepared answer.
 */
#include <QComboBox>
#include <QDialog>
#include <QTreeWidget>
#include <QTest>
#include <coremodules.h>
#include <QVariantMap>

#include <categorycombobox.h>
#include <categoryrestriction.h>
#include <itemroles.h>
#include <logwatch.h>
#include <lookupfixture.h>
#include <lookuppickerform.h>
#include <modalrunner.h>
#include <session.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <windowregistry.h>
#include <lookupcombofill.h>
#include <moduletreeview.h>

using namespace LookupFixture;

namespace {
QStringList itemsOf(const QComboBox &c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i)
        l << c.itemText(i);
    return l;
}

// What the lookup-list window was asked and answers, standing in for the
// real window of the administration subsystem.
struct FakeSettingsWindow
{
    // Adds nothing of its own: the dialog can be run modally, and the fields the fill writes and
    // reads come from LookupPickerForm.
    class Picker : public QDialog, public LookupPickerForm
    {
    };
    // Holds what the last modal run was asked; it stays empty if the window was not opened.
    QVariantMap asked;
    QString code = "000102";
    QString name = "华东区";
    int id = 0;
    bool accept = true;

    // The runner reads the answer members when the dialog runs, so a test may still change them
    // after this call. It captures this, so the object has to live until the fill has returned.
    void install()
    {
        WindowRegistry::instance().registerNamed("TFmBaseInfoSet", [](QWidget *) { return new Picker; });
        ModalRunner::setRunner([this](QDialog *d) {
            auto *p = static_cast<Picker *>(d);
            asked = {{"ListType", p->ListType}, {"PickMode", p->PickMode}, {"AllowedPrefix", p->AllowedPrefix},
                     {"AllowedCaption", p->AllowedCaption}};
            // The answer is written even when the dialog is about to be rejected. A cancelled pick
            // thus shows that the fill ignores these fields unless the dialog was accepted.
            p->PickedCode = code;
            p->PickedName = name;
            p->PickedId = id;
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // Takes the runner away together with the object it points to, also when a failed check leaves
    // the test early.
    ~FakeSettingsWindow()
    {
        ModalRunner::setRunner({});
        WindowRegistry::instance().clear();
    }
};
} // namespace

// initTestCase() runs once before all tests, while init() and cleanup() surround every test and
// every data row.
class TestLookup : public QObject
{
    Q_OBJECT
private slots:
    // Numbering, picker kinds and personal views are declared by the
    // feature folders.
    void initTestCase() { registerShippedRoutes(); }
    void init();
    void cleanup();

    void fixedLists_data();
    void fixedLists();
    void categoryFill_data();
    void categoryFill();
    void nameOrderedFills_data();
    void nameOrderedFills();
    void restrictionCaptions_data();
    void restrictionCaptions();
    void rightsQueryFailureIsReported();
    void pickModesUseTheSettingsWindow_data();
    void pickModesUseTheSettingsWindow();
    void pickModeWithoutWindowStillFills();
    void groupCategoriesFillTheSameTwice();
    void comboFromBaseInfo();
    void treeFromTable();
    void treeFromTableRefusesBadNames();

private:
    // Lives from init() to cleanup(), so the database and the recorded dialogs start afresh each
    // time.
    TestEnv *m_env = nullptr;
};

// The categories are added each time because the environment, and its database with it, is new for
// every run.
void TestLookup::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    customerCategories();
}

void TestLookup::cleanup()
{
    WindowRegistry::instance().clear();
    ModalRunner::setRunner({});
    delete m_env;
    m_env = nullptr;
}

// Negative types name fixed lists. An unknown one such as -3009 still clears the box when keep is
// false, and keep puts the old items in front of the new ones.
void TestLookup::fixedLists_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("-3001") << -3001 << false << QStringList{"进行中", "已完成", "已取消"};
    QTest::newRow("-3002") << -3002 << false << QStringList{"一般", "重要"};
    QTest::newRow("-3003") << -3003 << false << QStringList{"一般", "紧急"};
    QTest::newRow("-3004") << -3004 << false << QStringList{"未审核", "已审核"};
    QTest::newRow("-3005") << -3005 << false << QStringList{"未生效", "已生效", "已失效"};
    QTest::newRow("-3005 kept items") << -3005 << true << QStringList{"旧", "未生效", "已生效", "已失效"};
    QTest::newRow("unknown type clears") << -3009 << false << QStringList{};
    QTest::newRow("zero") << 0 << true << QStringList{"旧"};
}

void TestLookup::fixedLists()
{
    QFETCH(int, type);
    QFETCH(bool, keep);
    QFETCH(QStringList, items);
    QComboBox c;
    c.addItem("旧");
    QString prefix = "x";
    LookupComboFill::fill(&c, 6061, type, LookupFill::Fill, keep, prefix);
    QCOMPARE(itemsOf(c), items);
}

// Category fills by code under every kind of rights row.
void TestLookup::categoryFill_data()
{
    // The two group modes differ in one case only: without a rights row GroupCategories gives
    // nothing and GroupCategoriesOrAll gives everything. A rights row that points to a deleted
    // category gives nothing in both.
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("grant"); // none, all, node code, deleted
    QTest::addColumn<QStringList>("items");
    const QStringList all{"0001|重点客户", "000101|华北区", "000102|华东区", "000103|华南区",
                          "0002|普通客户", "0003|潜在客户", "0004|流失客户"};
    // The first four entries are 0001 and its three children, which is exactly what a grant of
    // 0001 should leave.
    const QStringList key = all.mid(0, 4);
    QTest::newRow("group's categories, without rights row: none") << 6061 << LookupFill::GroupCategories << "none" << QStringList{};
    QTest::newRow("group's or all, without rights row: all") << 6061 << LookupFill::GroupCategoriesOrAll << "none" << all;
    QTest::newRow("group's categories, all categories (iReserve2 0)") << 6061 << LookupFill::GroupCategories << "all" << all;
    QTest::newRow("group's or all, all categories") << 6061 << LookupFill::GroupCategoriesOrAll << "all" << all;
    QTest::newRow("group's categories, allowed node") << 6061 << LookupFill::GroupCategories << "0001" << key;
    QTest::newRow("group's or all, allowed leaf") << 6061 << LookupFill::GroupCategoriesOrAll << "000102" << QStringList{"000102|华东区"};
    QTest::newRow("group's categories, deleted node: none") << 6061 << LookupFill::GroupCategories << "deleted" << QStringList{};
    QTest::newRow("group's or all, deleted node: none") << 6061 << LookupFill::GroupCategoriesOrAll << "deleted" << QStringList{};
    // Modules 6104 and 6109 show the whole list under GroupCategories, even with a grant of 0001
    // or with no rights row at all.
    QTest::newRow("personal view 6104 is never limited") << 6104 << LookupFill::GroupCategories << "0001" << all;
    QTest::newRow("personal view 6109 without row") << 6109 << LookupFill::GroupCategories << "none" << all;
}

void TestLookup::categoryFill()
{
    QFETCH(int, module);
    QFETCH(int, mode);
    QFETCH(QString, grant);
    QFETCH(QStringList, items);
    // The rights row stores the id of a category, not its code, so infoId() translates it. 0
    // stands for all categories, and 4999 is used as an id that no category has.
    if (grant == "all")
        setRights(1, module, 0);
    else if (grant == "deleted")
        setRights(1, module, 4999);
    else if (grant != "none")
        setRights(1, module, infoId(6511, grant));
    else
        exec("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=1 AND iSerNo=:m", {{"m", module}});
    CategoryComboBox c;
    c.addItem("旧");
    // Starts with a value on purpose: the check for an empty prefix then shows that the fill
    // resets it.
    QString prefix = "x";
    LookupComboFill::fill(&c, module, 6511, mode, false, prefix);
    QCOMPARE(itemsOf(c), items);
    QVERIFY(prefix.isEmpty());
    // An empty result is no error, so the user must not be shown a message even when nothing is
    // granted.
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// Modes that list names (and the plain lists) are ordered by name and
// never limited.
void TestLookup::nameOrderedFills_data()
{
    // The names decide the order, also where the code is printed in front of them, so a list with
    // codes can look unsorted by code.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("codes");
    QTest::newRow("tree, all names") << 6511 << LookupFill::AllNames << 7 << false;
    QTest::newRow("tree, fill: code|name") << 6511 << LookupFill::Fill << 7 << true;
    QTest::newRow("plain list, fill") << 6053 << LookupFill::Fill << 5 << false;
    QTest::newRow("plain list, group's categories (no rights row)") << 6053 << LookupFill::GroupCategories << 0 << false;
    QTest::newRow("empty type") << 4321 << 0 << 0 << false;
}

void TestLookup::nameOrderedFills()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(bool, codes);
    // Limits the group to 0002, a node without children. If the AllNames and Fill modes applied
    // that limit they would list one category instead of the 7 expected.
    setRights(1, 6061, infoId(6511, "0002"));
    QComboBox c;
    QString prefix;
    LookupComboFill::fill(&c, 6061, type, mode, false, prefix);
    const QStringList items = itemsOf(c);
    QCOMPARE(items.size(), count);
    QStringList names;
    for (const QString &i : items) {
        QCOMPARE(i.contains('|'), codes);
        // Takes the part after the last bar: "0002|普通客户" becomes "普通客户", and a text without a bar
        // stays whole.
        names << i.section('|', -1);
    }
    // Compares by character code, not by the rules of a language, so the fill has to sort the same
    // way.
    QVERIFY(std::is_sorted(names.begin(), names.end()));
}

// An empty prefix means no limit. The cases without access therefore need the separate value
// NoCategory; an empty string there would open every category.
void TestLookup::restrictionCaptions_data()
{
    QTest::addColumn<QString>("grant");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::newRow("no row") << "none" << int(CategoryRestriction::Grant::NoRightsRow) << CategoryRestriction::NoCategory << "";
    QTest::newRow("all") << "all" << int(CategoryRestriction::Grant::AllCategories) << "" << "";
    QTest::newRow("node") << "0003" << int(CategoryRestriction::Grant::Granted) << "0003" << "潜在客户";
    QTest::newRow("deleted") << "deleted" << int(CategoryRestriction::Grant::Deleted) << CategoryRestriction::NoCategory << "";
}

// Here -1 is stored for all categories, where categoryFill() stores 0; both have to be understood.
void TestLookup::restrictionCaptions()
{
    QFETCH(QString, grant);
    QFETCH(int, expected);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    if (grant == "all")
        setRights(1, 6061, -1);
    else if (grant == "deleted")
        setRights(1, 6061, 4999);
    else if (grant != "none")
        setRights(1, 6061, infoId(6511, grant));
    else
        exec("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=1 AND iSerNo=6061");
    CategoryRestriction r;
    // read() succeeds even if there is no rights row or the category is deleted. Those outcomes
    // are told by the grant, not by the return value.
    QVERIFY(r.read(1, 6061));
    QCOMPARE(int(r.grant), expected);
    QCOMPARE(r.prefix, prefix);
    QCOMPARE(r.categoryName, name);
}

void TestLookup::rightsQueryFailureIsReported()
{
    // Renaming the table makes the rights query itself fail, which is a different case from a
    // query that finds no row.
    exec("ALTER TABLE tllSysUserLicense RENAME TO tllSysUserLicense_gone");
    LogWatch::Expect gone(QStringLiteral("statement failed: no such table: tllSysUserLicense"));
    QComboBox c;
    c.addItem("旧");
    QString prefix;
    LookupComboFill::fill(&c, 6061, 6511, LookupFill::GroupCategories, false, prefix);
    QCOMPARE(m_env->dialogs.lastText(), QString("访问数据库出现错误！"));
    QCOMPARE(m_env->dialogs.calls().last().title, QString("错误"));
    // The old item is still there although keep is false, so the fill has to stop before it clears
    // the box.
    QCOMPARE(itemsOf(c), QStringList{"旧"});
}

// PickOnly asks the window in the same way as PickCategory but leaves the items and the prefix out
// of it. PickName fills all 7 names without the group's limit, and a cancelled category pick still
// fills the 4 allowed ones but shows no text.
void TestLookup::pickModesUseTheSettingsWindow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("askedMode");
    QTest::addColumn<QString>("sortPrefix");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("picks a category") << LookupFill::PickCategory << true << LookupFill::PickCategory << "000102" << 4 << "000102|华东区";
    QTest::newRow("only picks") << LookupFill::PickOnly << true << LookupFill::PickCategory << "" << 1 << "旧";
    QTest::newRow("picks a name") << LookupFill::PickName << true << LookupFill::PickName << "" << 7 << "华东区";
    QTest::newRow("category pick cancelled") << LookupFill::PickCategory << false << LookupFill::PickCategory << "" << 4 << "";
}

void TestLookup::pickModesUseTheSettingsWindow()
{
    QFETCH(int, mode);
    QFETCH(bool, accept);
    QFETCH(int, askedMode);
    QFETCH(QString, sortPrefix);
    QFETCH(int, count);
    QFETCH(QString, shown);
    setRights(1, 6061, infoId(6511, "0001"));
    FakeSettingsWindow w;
    // Uses the real id of 000102, so that the id, code and name in the answer belong to the same
    // category.
    w.id = infoId(6511, "000102");
    w.accept = accept;
    w.install();
    QComboBox plain;
    CategoryComboBox category;
    // Both boxes exist for the whole test, and the reference only selects one. No widget is
    // copied, and the category box keeps its own behaviour behind the base type.
    QComboBox &c = mode == LookupFill::PickName ? plain : category;
    c.addItem("旧");
    QString prefix = "x";
    const std::optional<int> picked = LookupComboFill::fill(&c, 6061, 6511, mode, false, prefix);
    QCOMPARE(w.asked.value("ListType").toInt(), 6511);
    QCOMPARE(w.asked.value("PickMode").toInt(), askedMode);
    // The allowed branch is checked only for the category modes, because picking a name is not
    // limited by the group's rights.
    if (mode != LookupFill::PickName) {
        QCOMPARE(w.asked.value("AllowedPrefix").toString(), QString("0001"));
        QCOMPARE(w.asked.value("AllowedCaption").toString(), QString("重点客户"));
    }
    QCOMPARE(prefix, sortPrefix);
    QCOMPARE(c.count(), count);
    QCOMPARE(c.currentText(), shown);
    // A cancel is an empty optional, not 0, so a caller can tell it from a picked id.
    QCOMPARE(picked.has_value(), accept);
    QCOMPARE(picked.value_or(0), accept ? w.id : 0);
}

// No window is registered, so there is nobody to ask; the list must be filled all the same and the
// prefix emptied.
void TestLookup::pickModeWithoutWindowStillFills()
{
    QComboBox c;
    QString prefix = "x";
    LookupComboFill::fill(&c, 6061, 6053, LookupFill::PickName, false, prefix);
    QCOMPARE(c.count(), 5);
    QVERIFY(prefix.isEmpty());
}

// 7003 serves as module and as list type at once. The second fill has to match the first, so no
// state left by one may narrow or extend the next.
void TestLookup::groupCategoriesFillTheSameTwice()
{
    setRights(1, 7003, infoId(7003, "0001"));
    QComboBox a, b;
    QString pa, pb;
    LookupComboFill::fill(&a, 7003, 7003, LookupFill::GroupCategories, false, pa);
    LookupComboFill::fill(&b, 7003, 7003, LookupFill::GroupCategories, false, pb);
    QCOMPARE(itemsOf(a), (QStringList{"0001|总仓", "000101|成品区", "000102|原料区"}));
    QCOMPARE(itemsOf(b), itemsOf(a));
}

void TestLookup::comboFromBaseInfo()
{
    QComboBox c;
    c.addItem("旧");
    // The type is passed as text here, and the old item goes without a keep argument.
    LookupComboFill::fillFromBaseInfo(&c, "7011");
    QCOMPARE(itemsOf(c).size(), 4);
    QVERIFY(itemsOf(c).contains("人民币"));
    // A type text that is not a number finds nothing (and is never SQL).
    LookupComboFill::fillFromBaseInfo(&c, "7011 OR 1=1");
    QCOMPARE(c.count(), 0);
}

void TestLookup::treeFromTable()
{
    // An orphan code (its parent node 0009 does not exist) stays at the top
    // and does not hang under the previous branch.
    exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo,iSatIcon,iSelIcon) VALUES (4990,6511,'孤立节点','000901',7,8)");
    QTreeWidget tree;
    QStringList codes;
    ModuleTreeView::fillFromTable(&tree, 0, "TllMyBaseInfo", "sSortNo", "sName", codes, 6511);
    // The codes come back in sorted order with children right after their parent, the same order
    // in which the nodes are added.
    QCOMPARE(codes, (QStringList{"0001", "000101", "000102", "000103", "0002", "0003", "0004", "000901"}));
    QCOMPARE(tree.topLevelItemCount(), 5);
    QTreeWidgetItem *key = tree.topLevelItem(0);
    QCOMPARE(key->text(0), QString("重点客户"));
    QCOMPARE(key->childCount(), 3);
    QCOMPARE(key->child(1)->text(0), QString("华东区"));
    // 000901 sorts directly after 0004, so that is the node it would wrongly end up under if the
    // parent were not checked.
    QCOMPARE(tree.topLevelItem(3)->childCount(), 0);
    QTreeWidgetItem *orphan = tree.topLevelItem(4);
    QCOMPARE(orphan->text(0), QString("孤立节点"));
    QCOMPARE(orphan->data(0, ItemRoles::Image).toInt(), 7);
    QCOMPARE(orphan->data(0, ItemRoles::SelectedImage).toInt(), 8);
    // The code of a node is at its absolute index, also when the tree is
    // filled again with the same list (a refresh).
    for (int fill = 0; fill < 2; ++fill) {
        if (fill == 1)
            ModuleTreeView::fillFromTable(&tree, 0, "TllMyBaseInfo", "sSortNo", "sName", codes, 6511);
        // Still 8 after the second fill: the list is replaced, not extended, otherwise the
        // positions would no longer match the nodes.
        QCOMPARE(codes.size(), 8);
        int index = 0;
        bool seen = false;
        // The iterator visits a parent before its children, which is the order of the sorted
        // codes. 华南区 is the fourth node visited, so index 3 must hold 000103.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++index) {
            if ((*it)->text(0) == "华南区") {
                QCOMPARE(codes.at(index), QString("000103"));
                seen = true;
            }
        }
        // Without this check the loop would pass quietly if the node were missing from the tree.
        QVERIFY(seen);
    }
}

// Table and column names cannot be bound as values like data can, so a name that is not a plain
// one must be refused before it becomes part of a statement. The user gets a message, and tree and
// codes stay empty.
void TestLookup::treeFromTableRefusesBadNames()
{
    QTreeWidget tree;
    QStringList codes;
    ModuleTreeView::fillFromTable(&tree, 0, "TllMyBaseInfo; DROP TABLE x", "sSortNo", "sName", codes, 6511);
    QCOMPARE(m_env->dialogs.lastText(), QString("打开数据库出现错误！"));
    QCOMPARE(tree.topLevelItemCount(), 0);
    QVERIFY(codes.isEmpty());
}

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
