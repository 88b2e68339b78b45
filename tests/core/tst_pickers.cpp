/*
 * Drives the record, login-user and category pickers as a user would and compares the lists,
 * messages and results they produce. Before a test or data row, init builds a fresh environment
 * with its records, categories and users; cleanup takes it down again. Pickers are either shown
 * directly and inspected, or opened modally, in which case the function given to ModalRunner plays
 * the user and returns the dialog's result. Messages the pickers raise collect in the dialogs
 * member of m_env, so tests clear it before the step whose message they check. Controls are found
 * by object name, and list rows by the text of their first column.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>
#include <listgestures.h>

#include <QMenu>

#include <itemroles.h>
#include <moduleform.h>
#include <namedrecordform.h>
#include <windowregistry.h>
#include <lookupfixture.h>
#include <modalrunner.h>
#include <session.h>
#include <formlauncher.h>
#include <logwatch.h>
#include <shippedwindows.h>
#include <substringsearch.h>
#include <testenv.h>
#include <loginuserpicker.h>
#include <recordpicker.h>
#include <categorypicker.h>
#include <usersettings.h>

using namespace LookupFixture;

namespace {
// Saves a picture of a dialog when QUENDA_SHOTS names a folder.
void shoot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("QUENDA_SHOTS");
    if (dir.isEmpty())
        return;
    // Lets pending layout and paint events run first, so that the picture shows the dialog's
    // current state.
    QApplication::processEvents();
    w->grab().save(dir + "/" + name + ".png");
}

// Compares the whole caption of top-level rows and returns the first match. Null means the user or
// record is not listed, which several tests check for directly.
QTreeWidgetItem *findItem(QTreeWidget *list, const QString &caption)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == caption)
            return list->topLevelItem(i);
    return nullptr;
}

// Gives the first-column texts in display order, so a comparison covers the sorting as well as the
// content.
QStringList captions(QTreeWidget *list)
{
    QStringList l;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        l << list->topLevelItem(i)->text(0);
    return l;
}

// Searches all descendants by type and object name. When nothing matches, the name goes to the log
// and null is returned, which tells a renamed control apart from a wrong value.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// A partner editor that the user fills with a name and saves.
class StubPartnerEditor : public QDialog, public ModuleForm, public NamedRecordForm
{
public:
    // The dialog owns the line edit through its parent. The object name matters, because
    // recordName() and the test that fills the editor both find the field by it.
    explicit StubPartnerEditor(QWidget *parent)
        : QDialog(parent)
    {
        (new QLineEdit(this))->setObjectName("Edt_sName");
    }
    QString recordName() const override { return findChild<QLineEdit *>("Edt_sName")->text(); }
};

// Fields and titles pair up by position, and the position is also the list column: 0 is the name,
// 1 the number, 2 the city. Tests that read text(1) or pass column numbers depend on this order.
const QString kFields = "sName,sNo,sCity";
const QString kTitles = "名称,编号,城市";

// Points a record picker at a module over the test's name, number and city columns.
void showsCustomers(RecordPicker &p, int module)
{
    p.PickModuleNo = module;
    p.FieldList = kFields;
    p.ColumnTitles = kTitles;
}
} // namespace

// Qt Test calls the private slots in declaration order: initTestCase once, then init and cleanup
// around each test and each of its data rows. A slot ending in _data supplies the rows for the
// test of the same name, so the two names must stay in step.
class TestPickers : public QObject
{
    Q_OBJECT
private slots:
    // Numbering, picker kinds and personal views are declared by the
    // feature folders.
    void initTestCase() { registerShippedRoutes(); }
    void init();
    void cleanup();

    void recordPickerOkAndCancel_data();
    void recordPickerOkAndCancel();
    void recordPickerRefusals_data();
    void recordPickerRefusals();
    void recordPickerNameColumns_data();
    void recordPickerNameColumns();
    void recordPickerSearchIsBoundAndLimited_data();
    void recordPickerSearchIsBoundAndLimited();
    void recordPickerSearchKeepsTheCallersCondition();
    void recordPickerRefusesTextItCannotSearch();
    void recordPickerCategories_data();
    void recordPickerCategories();
    void recordPickerLayoutBelow();
    void recordPickerColumnSortAndTips();
    void recordPickerPartnerKinds_data();
    void recordPickerPartnerKinds();
    void recordPickerNewRecordNeedsTheRight();
    void recordPickerNewPartnerIsSearched();

    void loginPickerOkAndCancel_data();
    void loginPickerOkAndCancel();
    void loginPickerLimits();
    void loginPickerSingleChoice();
    void loginPickerDisabledUsers();
    void loginPickerNameWithComma();
    void loginPickerSearch();

    void categoryPicker();
    void categoryPickerEmptyTree();
    void categoryPickerDoubleClicks_data();
    void categoryPickerDoubleClicks();
    void recordPickerDoubleClicks_data();
    void recordPickerDoubleClicks();

private:
    // Owned here: created in init(), deleted and reset in cleanup(), so no state passes from one
    // data row to the next through it.
    TestEnv *m_env = nullptr;
};

// The order counts: the program must be started and the administrator logged in before records,
// categories and users are added. The counts and names set up here are expected literally by the
// tests below, so a change here needs a look at them.
void TestPickers::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    createPickModule(120);
    // Puts the list separator inside one name, which the row about a name with a comma needs to
    // see that names and ids still match.
    exec("UPDATE tstpickrec SET sName='华联商贸,北京分部' WHERE iID=7");
    customerCategories();
    onlyAdministrator();
    // 王五 is added as disabled. Together with admin, the three enabled users make the four that the
    // login picker is expected to list and count as "4 人".
    addUser(10, "张三", 2, "销售部", 1, 1);
    addUser(11, "李四", 2, "销售部");
    addUser(12, "王五", 3, "财务部", 0);
    addUser(13, "赵六", 3, "财务部");
}

void TestPickers::cleanup()
{
    // Runners capture locals of the test by reference. Dropping the runner here keeps a later
    // dialog from calling one whose locals are gone, also when a failed check left the test early.
    ModalRunner::setRunner({});
    delete m_env;
    m_env = nullptr;
}

// Picks by double click after choosing the category, then OK or Cancel.
void TestPickers::recordPickerOkAndCancel_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("pick");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("ok two") << true << QStringList{"客户3", "客户6"} << "客户3,客户6" << QList<int>{3, 6};
    // The comma inside the name comes back as a full-width one, so splitting the result at plain
    // commas still gives two names for the ids 7 and 9.
    QTest::newRow("ok name with a comma keeps the pairing") << true << QStringList{"华联商贸,北京分部", "客户9"}
                                                           << "华联商贸，北京分部,客户9" << QList<int>{7, 9};
    // Cancel must give empty names and ids although a record was preselected and another one
    // picked.
    QTest::newRow("cancel") << false << QStringList{"客户3"} << "" << QList<int>{};
}

void TestPickers::recordPickerOkAndCancel()
{
    QFETCH(bool, ok);
    QFETCH(QStringList, pick);
    QFETCH(QString, names);
    QFETCH(QList<int>, ids);
    // Takes the place of the modal loop and must return an int. The check macros leave their
    // function with a plain return, which does not fit here, so they sit in small lambdas called
    // on the spot; after a failed check the failure is recorded and the runner carries on.
    ModalRunner::setRunner([&](QDialog *d) {
        d->show();
        auto *candidates = child<QTreeWidget>(d, "lvSomeOne");
        auto *chosen = child<QTreeWidget>(d, "lvSeled");
        // Preselection shows first.
        [&] { QCOMPARE(captions(chosen), QStringList{"客户1"}); }();
        // Takes the preselected record out, so that the result holds just the records picked
        // below.
        chosen->clear();
        for (const QString &p : pick) {
            // The first four characters are enough to search for and leave out the comma:
            // "华联商贸,北京分部" is searched as "华联商贸". A shorter name such as "客户3" is used whole and
            // may match longer names too, which is why the row is then found by its exact caption.
            d->findChild<QLineEdit *>("edtFind")->setText(p.left(4));
            QTest::keyClick(d->findChild<QLineEdit *>("edtFind"), Qt::Key_Return);
            QTreeWidgetItem *item = findItem(candidates, p);
            if (!item)
                return int(QDialog::Rejected);
            ListGestures::doubleClickRow(candidates, item);
        }
        shoot(d, "record_picker");
        QTest::mouseClick(child<QPushButton>(d, ok ? "btnOK" : "btnCancel"), Qt::LeftButton);
        // The button click has closed the dialog by now, so result() already tells OK from Cancel.
        return d->result();
    });
    // The condition ends in AND, so a further condition has to follow it in the statement; the
    // other WhereText values here have the same form. A maxCount of 0 sets no upper limit. The
    // last argument is the preselected record.
    const RecordPick::Picked p = RecordPicker::choose(
        {.moduleNo = PickModule, .titles = kTitles, .fields = kFields, .caption = "客户", .where = " (sName<>'') AND ",
         .maxCount = 0},
        6025, {"客户1", 1});
    QCOMPARE(p.moduleNo, PickModule);
    QCOMPARE(p.names, names);
    QCOMPARE(p.ids, ids);
    // value(0) gives 0 for an empty list, so a cancelled choice is expected to report the id 0.
    QCOMPARE(p.id, ids.value(0));
}

void TestPickers::recordPickerRefusals_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing chosen") << 0 << 0 << "您一条记录也没有选择";
    // The message names the limit and the surplus: 5 chosen less 3 allowed leaves 2 to remove.
    QTest::newRow("three allowed, five chosen") << 3 << 5 << "当前情况仅允许选择[3]条记录，请将多的[2]条已选记录去掉";
}

void TestPickers::recordPickerRefusals()
{
    QFETCH(int, max);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.MaxCount = max;
    p.WhereText = " (sName<>'') AND ";
    p.show();
    auto *candidates = child<QTreeWidget>(&p, "lvSomeOne");
    for (int i = 0; i < chosen; ++i)
        candidates->topLevelItem(i)->setSelected(true);
    // The transfer button is found by its caption. With no row selected the click moves nothing,
    // which is the "nothing chosen" case.
    for (QPushButton *b : p.findChildren<QPushButton *>()) {
        if (b->text() == "->选中")
            QTest::mouseClick(b, Qt::LeftButton);
    }
    // The chosen list takes all five records even when three are allowed; the limit is enforced
    // only when OK is pressed.
    QCOMPARE(child<QTreeWidget>(&p, "lvSeled")->topLevelItemCount(), chosen);
    m_env->dialogs.clear();
    child<QPushButton>(&p, "btnOK")->click();
    QCOMPARE(m_env->dialogs.lastText(), message);
    QCOMPARE(m_env->dialogs.calls().last().title, QString("提示"));
    // A refused OK must leave the dialog open. The result alone would not show this, since 0 is
    // also the value of a rejected dialog.
    QVERIFY(p.isVisible());
    QCOMPARE(p.result(), 0);
}

void TestPickers::recordPickerNameColumns_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("names");
    // NameColumns decides which columns make up the returned name: "0,1,2" joins all three texts
    // of the record, "1" gives the number alone. The id stays "4" in each case.
    QTest::newRow("single choice, all columns") << 1 << "0,1,2" << "客户4,KU-0004,上海";
    QTest::newRow("single choice, number column") << 1 << "1" << "KU-0004";
    QTest::newRow("several, caption") << 0 << "0" << "客户4";
}

void TestPickers::recordPickerNameColumns()
{
    QFETCH(int, max);
    QFETCH(QString, columns);
    QFETCH(QString, names);
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.MaxCount = max;
    p.NameColumns = columns;
    p.WhereText = " (sName<>'') AND ";
    p.show();
    p.listSearch("KU-0004");
    auto *candidates = child<QTreeWidget>(&p, "lvSomeOne");
    // The full number matches a single record, so row 0 is certain to be record 4.
    QCOMPARE(candidates->topLevelItemCount(), 1);
    ListGestures::doubleClickRow(candidates, candidates->topLevelItem(0));
    // Called directly instead of pressing OK, so the result can be read from the fields of the
    // picker while it is still open.
    QVERIFY(p.collectResult());
    QCOMPARE(p.PickNames, names);
    QCOMPARE(p.PickIds, QString("4"));
}

void TestPickers::recordPickerSearchIsBoundAndLimited_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("count");
    // The list stops at 100 rows, and the label then shows two numbers instead of one.
    QTest::newRow("more than 100 matches") << "客户" << 100 << "[100/100]条记录";
    // KU-001 is the beginning of KU-0010 to KU-0019, which makes ten rows.
    QTest::newRow("number prefix") << "KU-001" << 10 << "[10]条记录";
    QTest::newRow("contains in any column") << "广州" << 40 << "[40]条记录";
    // Pasted into the statement as it stands, this text would close the string and make the
    // condition true for every record. As a bound value it is merely a name that nobody has, hence
    // no rows.
    QTest::newRow("apostrophe is a value") << "客户' OR '1'='1" << 0 << "[0]条记录";
    // As a wildcard the percent sign would match every record; taken literally it matches none.
    QTest::newRow("percent is literal") << "%" << 0 << "[0]条记录";
    QTest::newRow("0x01 is literal") << QString(QChar(1)) << 0 << "[0]条记录";
}

// A text no statement can look for as it stands is refused with a message,
// and the list stays as it was.
void TestPickers::recordPickerRefusesTextItCannotSearch()
{
    // The four texts are a NUL between characters, a NUL alone, a lone high surrogate, and a lone
    // low surrogate between two characters. The NUL is added as a QChar, so the string keeps it
    // together with what follows.
    for (const QString &text : {QStringLiteral("客户") + QChar(0) + QStringLiteral("1"), QString(QChar(0)),
                                QString(QChar(0xD800)), QStringLiteral("客") + QChar(0xDC00) + QStringLiteral("户")}) {
        // The environment is shared by all four texts, and the check below expects exactly one
        // message for each.
        m_env->dialogs.clear();
        RecordPicker p;
        showsCustomers(p, PickModule);
        p.show();
        auto *list = child<QTreeWidget>(&p, "lvSomeOne");
        // Row count and label are noted before the search, because a refusal must leave both
        // untouched.
        const int before = list->topLevelItemCount();
        const QString label = child<QLabel>(&p, "Lbl_Count")->text();
        p.findChild<QLineEdit *>("edtFind")->setText(text);
        QTest::mouseClick(child<QPushButton>(&p, "btnFind"), Qt::LeftButton);
        QCOMPARE(m_env->dialogs.calls().size(), 1);
        QCOMPARE(m_env->dialogs.lastText(), SubstringSearch::UnsearchableMessage);
        QCOMPARE(list->topLevelItemCount(), before);
        QCOMPARE(child<QLabel>(&p, "Lbl_Count")->text(), label);
    }
}

void TestPickers::recordPickerSearchIsBoundAndLimited()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(QString, count);
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.PickCaption = "客户";
    p.show();
    p.findChild<QLineEdit *>("edtFind")->setText(text);
    QTest::mouseClick(child<QPushButton>(&p, "btnFind"), Qt::LeftButton);
    QCOMPARE(child<QTreeWidget>(&p, "lvSomeOne")->topLevelItemCount(), rows);
    QCOMPARE(child<QLabel>(&p, "Lbl_Count")->text(), count);
    // Without WhereText the title stays "选择" even though PickCaption is set;
    // recordPickerCategories sets a condition and expects the category and the caption in the
    // title.
    QCOMPARE(p.windowTitle(), QString("选择"));
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// The category box and the caption follow the group's allowed category.
void TestPickers::recordPickerCategories_data()
{
    // The grant is "none" for no rights row, "all" for no restriction, "deleted" for a category id
    // that does not exist, or else the code of the one category the group may use.
    QTest::addColumn<QString>("grant");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("firstList");
    // Entries have the form code, bar, name, and a child's code begins with its parent's. The
    // first five are the entry for everything, 0001 and its three children, which is exactly what
    // a grant on 0001 leaves in the box.
    const QStringList all{"|所有内容", "0001|重点客户", "000101|华北区", "000102|华东区", "000103|华南区",
                          "0002|普通客户", "0003|潜在客户", "0004|流失客户"};
    QTest::newRow("no rights row") << "none" << all << "可选择[全部类别] 选择: 客户" << 100;
    QTest::newRow("all categories") << "all" << all << "授权管理[全部类别] 选择: 客户" << 100;
    QTest::newRow("one node") << "0001" << all.mid(0, 5) << " 您被授权管理[重点客户] 选择: 客户" << 80;
    // A grant on a category that is gone must not fall back to all records: just the first entry
    // remains, and the list is empty.
    QTest::newRow("deleted node") << "deleted" << QStringList{"|所有内容"}
                                  << "没有任何授权：授权您管理的类别已被删除，请重新授权！" << 0;
}

void TestPickers::recordPickerCategories()
{
    QFETCH(QString, grant);
    QFETCH(QStringList, items);
    QFETCH(QString, caption);
    QFETCH(int, firstList);
    if (grant == "all")
        setRights(1, PickModule, 0);
    else if (grant == "deleted")
        setRights(1, PickModule, 4999);
    else if (grant != "none")
        setRights(1, PickModule, infoId(6511, grant));
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.PickCaption = "客户";
    p.WhereText = " (sName<>'') AND ";
    p.resize(760, 520);
    p.show();
    auto *box = child<QComboBox>(&p, "cbTree");
    QStringList got;
    for (int i = 0; i < box->count(); ++i)
        got << box->itemText(i);
    QCOMPARE(got, items);
    QCOMPARE(p.windowTitle(), caption);
    QCOMPARE(child<QTreeWidget>(&p, "lvSomeOne")->topLevelItemCount(), firstList);
    shoot(&p, "record_picker_" + grant);
    // Opens the popup for a picture only, so this part is skipped in a normal run.
    if (!qEnvironmentVariableIsEmpty("QUENDA_SHOTS")) {
        box->setCurrentIndex(2);
        box->showPopup();
        shoot(box->view()->window(), "category_box_popup_" + grant);
        box->hidePopup();
        shoot(box, "category_box_" + grant);
    }
    // Choosing a category lists its subtree only.
    if (box->count() > 3) {
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand. Index 3 is 000102 both in the full box and in the
        // one limited to 0001, hence 40 rows either way.
        box->setCurrentIndex(3);
        emit box->activated(3);
        QCOMPARE(child<QTreeWidget>(&p, "lvSomeOne")->topLevelItemCount(), 40);
    }
}

// What the caller keeps out of the list is not offered by a search either.
void TestPickers::recordPickerSearchKeepsTheCallersCondition()
{
    // Gives records 2, 4 and 6 the city that the caller's condition shuts out.
    exec("UPDATE tstpickrec SET sCity=CASE WHEN iID IN (2, 4, 6) THEN '上海' ELSE '北京' END");
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.WhereText = " (sCity<>'上海') AND ";
    p.show();
    // The text matches the nine numbers KU-0001 to KU-0009; without the three excluded records six
    // must remain.
    p.listSearch("KU-000");
    auto *candidates = child<QTreeWidget>(&p, "lvSomeOne");
    QStringList numbers;
    for (int i = 0; i < candidates->topLevelItemCount(); ++i)
        numbers << candidates->topLevelItem(i)->text(1);
    // Only the set of records matters here, so the order of the list is taken out of the
    // comparison.
    numbers.sort();
    QCOMPARE(numbers, (QStringList{"KU-0001", "KU-0003", "KU-0005", "KU-0007", "KU-0008", "KU-0009"}));
}

void TestPickers::recordPickerLayoutBelow()
{
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.ColumnWidths = "160,90,60";
    p.MaxCount = 1;
    p.LayoutMode = 1;
    p.WhereText = " (sName<>'') AND ";
    p.show();
    auto *candidates = child<QTreeWidget>(&p, "lvSomeOne");
    auto *chosen = child<QTreeWidget>(&p, "lvSeled");
    // Both positions are mapped to the picker, since the lists may have different parents. Five
    // pixels of overlap are allowed.
    QVERIFY(chosen->mapTo(&p, QPoint(0, 0)).y() > candidates->mapTo(&p, QPoint(0, 0)).y() + candidates->height() - 5);
    QCOMPARE(candidates->columnWidth(0), 160);
    QCOMPARE(candidates->selectionMode(), QAbstractItemView::SingleSelection);
    for (QPushButton *b : p.findChildren<QPushButton *>()) {
        if (b->text() == ">>全选" || b->text() == "<<全除")
            QVERIFY(!b->isVisible());
    }
    // A single choice replaces the chosen record.
    for (int i : {0, 1}) {
        // The first double click chooses row 0 and the second must replace it with row 1. The
        // candidates keep their rows after a transfer, so row 1 can still be compared with the
        // chosen record afterwards.
        ListGestures::doubleClickRow(candidates, candidates->topLevelItem(i));
    }
    QCOMPARE(chosen->topLevelItemCount(), 1);
    QCOMPARE(chosen->topLevelItem(0)->text(0), candidates->topLevelItem(1)->text(0));
    shoot(&p, "record_picker_below");
}

// A header click sorts case-insensitively, the other way on the next click;
// every item tells its whole record as its tip.
void TestPickers::recordPickerColumnSortAndTips()
{
    // The mixed case is deliberate: by character code "Banana" would come before "apple", so only
    // a sort that ignores case gives the expected order.
    exec("UPDATE tstpickrec SET sName='apple' WHERE iID=1");
    exec("UPDATE tstpickrec SET sName='Banana' WHERE iID=2");
    exec("UPDATE tstpickrec SET sName='cherry' WHERE iID=3");
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.PickNames = "apple";
    p.PickIds = "1";
    p.show();
    auto *candidates = child<QTreeWidget>(&p, "lvSomeOne");
    p.listSearch("KU-000");
    QCOMPARE(candidates->topLevelItemCount(), 9);
    // Asked for on the city column, yet the tip holds the whole record.
    QCOMPARE(candidates->topLevelItem(1)->toolTip(2), QString("【名称】：Banana\n【编号】：KU-0002\n【城市】：广州"));
    // A preselected record is known only by its name and id, so its tip shows the id 1 as the
    // number and has no city line.
    QCOMPARE(child<QTreeWidget>(&p, "lvSeled")->topLevelItem(0)->toolTip(0),
             QString("【名称】：apple\n【编号】：1"));
    emit candidates->header()->sectionClicked(0);
    // The first click sorts ascending. The other six names are Chinese and come after the Latin
    // ones, so the three are at the front.
    QCOMPARE(captions(candidates).mid(0, 3), (QStringList{"apple", "Banana", "cherry"}));
    emit candidates->header()->sectionClicked(0);
    // Descending, the same three are the last of nine rows, at positions 6 to 8.
    QCOMPARE(captions(candidates).mid(6, 3), (QStringList{"cherry", "Banana", "apple"}));
}

void TestPickers::recordPickerPartnerKinds_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("caller");
    QTest::addColumn<QString>("visible"); // customer, dealer, supplier as 1/0
    QTest::addColumn<QString>("checked");
    // The same module offers different kinds depending on the caller: from 6025 customers and
    // dealers can both be picked, from the customer module itself customers only.
    QTest::newRow("customers from a sales bill") << 6061 << 6025 << "110" << "Rbtn_Customer";
    QTest::newRow("customers from customers") << 6061 << 6061 << "100" << "Rbtn_Customer";
    QTest::newRow("dealers from dealers") << 6066 << 6066 << "010" << "Rbtn_SaleCustom";
    QTest::newRow("suppliers") << 7002 << 0 << "001" << "Rbtn_supplier";
    QTest::newRow("contacts of dealers") << 6068 << 0 << "111" << "Rbtn_SaleCustom";
}

void TestPickers::recordPickerPartnerKinds()
{
    QFETCH(int, module);
    QFETCH(int, caller);
    QFETCH(QString, visible);
    QFETCH(QString, checked);
    // The group may use suppliers.
    setRights(1, 7002, 0, "000000000111111000000");
    RecordPicker p;
    p.PickModuleNo = module;
    p.CallerModuleNo = caller;
    p.FieldList = kFields;
    p.ColumnTitles = kTitles;
    p.show();
    QVERIFY(child<QWidget>(&p, "Pal_Company")->isVisible());
    const char *names[] = {"Rbtn_Customer", "Rbtn_SaleCustom", "Rbtn_supplier"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(child<QRadioButton>(&p, names[i])->isVisible(), visible.at(i) == '1');
    QVERIFY(child<QRadioButton>(&p, qPrintable(checked))->isChecked());
    // Among these rows the button for a new record shows for 6061, 6066 and 7002 and is hidden for
    // the contacts module 6068.
    QCOMPARE(child<QToolButton>(&p, "SBtn_New")->isVisible(), module < 6067 || module == 7002);
    // Another kind switches the module and empties the lists.
    if (module == 6068) {
        // Starting from contacts, another kind leads to the contacts module of that kind, 6069,
        // and not to the supplier module 7002.
        child<QRadioButton>(&p, "Rbtn_supplier")->click();
        QCOMPARE(p.PickModuleNo, 6069);
    } else if (module == 6061 && caller == 6025) {
        child<QRadioButton>(&p, "Rbtn_SaleCustom")->click();
        QCOMPARE(p.PickModuleNo, 6066);
        QCOMPARE(child<QTreeWidget>(&p, "lvSeled")->topLevelItemCount(), 0);
    }
}

void TestPickers::recordPickerNewRecordNeedsTheRight()
{
    // Failures provoked here on purpose are logged; they are expected.
    LogWatch::Expect deliberate(QStringLiteral("module 6063 routes to the editor TFmEditlselfcompany which is not registered|"
                                               "not available, nothing is registered for"),
                                LogWatch::MayAppear);
    // The group may use the own-company records but not add one.
    setRights(1, 6063, 0, "000000000100000000000");
    RecordPicker p;
    showsCustomers(p, 6063);
    p.show();
    auto *add = child<QToolButton>(&p, "SBtn_New");
    // The button is offered even without the right to add; the refusal comes when it is clicked.
    QVERIFY(add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_env->dialogs.lastText(),
             QString("您没有被授予新增此记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"));
    m_env->dialogs.clear();
    // The picker stays open while the rights change, so the second click passes only if the rights
    // are read at the click and not when the window opened.
    setRights(1, 6063, 0, "000000000111111000000");
    QTest::mouseClick(add, Qt::LeftButton);
    // Granted, it goes on to the editor, which this test has not built.
    QCOMPARE(m_env->dialogs.texts(), QStringList{FormLauncher::NotAvailableText});
}

// A customer entered from the picker is searched for at once, under the
// rights of the module that allowed it.
void TestPickers::recordPickerNewPartnerIsSearched()
{
    // Module 6061 gets the lesser rights and 6104 the fuller ones. The editor must then receive
    // the number and the rights text of 6104, which the checks at the end tell apart.
    setRights(1, 6061, 0, "000000000100000000000");
    setRights(1, 6104, 0, "000000000111111000000");
    QString rights;
    int requested = 0;
    // The factory passes on the parent it is given, so the editor belongs to the window that
    // opened it.
    WindowRegistry::instance().registerNamed("TFmCustomer_Edit", [](QWidget *p) { return new StubPartnerEditor(p); });
    ModalRunner::setRunner([&](QDialog *d) {
        auto *editor = dynamic_cast<StubPartnerEditor *>(d);
        if (!editor)
            return int(QDialog::Rejected);
        // Copied out while the editor is open, because it need not exist any more once the action
        // has returned.
        rights = editor->RightsText;
        requested = editor->RequestedModuleNo;
        // The blanks around the name must be gone when it arrives in the search box.
        d->findChild<QLineEdit *>("Edt_sName")->setText(" 新华公司 ");
        return int(QDialog::Accepted);
    });
    RecordPicker p;
    showsCustomers(p, 6061);
    p.show();
    QAction *add = nullptr;
    for (QAction *a : child<QMenu>(&p, "PMN_New")->actions())
        if (a->text() == "新增_客户单位")
            add = a;
    QVERIFY(add);
    add->trigger();
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QCOMPARE(requested, 6104);
    QCOMPARE(rights, QString("000000000111111000000"));
    QCOMPARE(child<QLineEdit>(&p, "edtFind")->text(), QString("新华公司"));
    // The registry is one shared instance that outlives this test, so the stub editor is taken out
    // again.
    WindowRegistry::instance().clear();
}

void TestPickers::loginPickerOkAndCancel_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("ok") << true << "张三,赵六";
    QTest::newRow("cancel keeps the preselection") << false << "张三,李四";
}

void TestPickers::loginPickerOkAndCancel()
{
    QFETCH(bool, ok);
    QFETCH(QString, chosen);
    QString userIds;
    ModalRunner::setRunner([&](QDialog *d) {
        d->show();
        auto *users = child<QTreeWidget>(d, "lvUsers");
        [&] {
            QCOMPARE(findItem(users, "张三")->checkState(0), Qt::Checked);
            QCOMPARE(findItem(users, "李四")->checkState(0), Qt::Checked);
            QCOMPARE(findItem(users, "admin")->checkState(0), Qt::Unchecked);
            QVERIFY(!findItem(users, "王五")); // disabled
            QCOMPARE(child<QLabel>(d, "Lbl_info")->text(), QString("4 人"));
            QCOMPARE(d->windowTitle(), QString("可选多个用户"));
        }();
        findItem(users, "李四")->setCheckState(0, Qt::Unchecked);
        findItem(users, "赵六")->setCheckState(0, Qt::Checked);
        shoot(d, "login_picker");
        QTest::mouseClick(child<QPushButton>(d, ok ? "BitBtn_Ok" : "BitBtn_UnSel"), Qt::LeftButton);
        // Read inside the runner, while the picker still exists. The cast relies on choose()
        // opening a LoginUserPicker and no other dialog.
        userIds = static_cast<LoginUserPicker *>(d)->UserIds;
        return d->result();
    });
    // The old text must be replaced in both cases: by the new choice on OK, by the names passed in
    // on Cancel.
    QString out = "old";
    LoginUserPicker::choose("张三,李四", 0, out);
    QCOMPARE(out, chosen);
    if (ok) {
        // Ids follow the list order (groups descending), each with its separator.
        QCOMPARE(userIds.split(',', Qt::SkipEmptyParts).size(), 2);
        QVERIFY(userIds.endsWith(','));
    }
}

void TestPickers::loginPickerLimits()
{
    LoginUserPicker p;
    p.MaxCount = 2;
    p.show();
    QCOMPARE(p.windowTitle(), QString("可选2个用户"));
    auto *users = child<QTreeWidget>(&p, "lvUsers");
    // Nothing checked: the question; No stays.
    m_env->dialogs.answerNext(DialogCall::No);
    // takeChoice() returning false means the picker is not to close, here because the question was
    // answered with No.
    QVERIFY(!p.takeChoice());
    QCOMPARE(m_env->dialogs.lastText(), QString("您一个也没有选择，确定？[Yes]是,[No]否"));
    QCOMPARE(m_env->dialogs.calls().last().title, QString("提示："));
    // Checks all four listed users, two more than MaxCount allows.
    for (int i = 0; i < users->topLevelItemCount(); ++i)
        users->topLevelItem(i)->setCheckState(0, Qt::Checked);
    QVERIFY(!p.takeChoice());
    QCOMPARE(m_env->dialogs.lastText(), QString("提示：只能选择[2]人,您选择了[4]人"));
    // Invert leaves none; select-all checks all.
    child<QWidget>(&p, "SBtn_UnSelectAllTitle");
    // Inverting four checked rows leaves none. The two checked next are exactly the limit, which
    // must be accepted.
    QTest::mouseClick(child<QToolButton>(&p, "SBtn_UnSelectAllTitle"), Qt::LeftButton);
    findItem(users, "admin")->setCheckState(0, Qt::Checked);
    findItem(users, "李四")->setCheckState(0, Qt::Checked);
    QVERIFY(p.takeChoice());
    QCOMPARE(p.UserNames.split(',').size(), 2);
    // Names come without a closing separator while UserIds ends with one, so the ids have to be
    // split without empty parts before the two are compared.
    QVERIFY(!p.UserNames.endsWith(','));
}

void TestPickers::loginPickerSingleChoice()
{
    for (bool ok : {true, false}) {
        ModalRunner::setRunner([&](QDialog *d) {
            d->show();
            auto *users = child<QTreeWidget>(d, "lvUsers");
            [&] {
                QCOMPARE(d->windowTitle(), QString("可选一个用户"));
                QCOMPARE(users->currentItem()->text(0), QString("李四"));
                QVERIFY(!child<QToolButton>(d, "SBtn_SelectAllTitle")->isVisible());
                // A row without check state data draws no check box, so a single choice can be
                // made only by selecting.
                QVERIFY(!users->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
            }();
            // Selecting a row this way does not move the current item, which stays on 李四. Getting
            // 赵六 back shows that the selection is what counts.
            users->clearSelection();
            findItem(users, "赵六")->setSelected(true);
            shoot(d, "login_picker_single");
            if (ok) {
                users->setFocus();
                QTest::keyClick(users, Qt::Key_Return);
            } else {
                QTest::mouseClick(child<QPushButton>(d, "BitBtn_UnSel"), Qt::LeftButton);
            }
            return d->result();
        });
        QString out;
        LoginUserPicker::choose("李四", 1, out);
        QCOMPARE(out, ok ? QString("赵六") : QString("李四"));
    }
}

void TestPickers::loginPickerDisabledUsers()
{
    for (const bool showAll : {false, true}) {
        // The stored setting must be written before the picker is built, as its box and its first
        // list follow it.
        UserSettings::write("qvloguallow", showAll ? "1" : "0");
        LoginUserPicker p;
        p.UserNames = "王五,赵六";
        p.show();
        auto *users = child<QTreeWidget>(&p, "lvUsers");
        // A disabled user is listed only when the setting is on, even if he is preselected.
        QCOMPARE(bool(findItem(users, "王五")), showAll);
        if (showAll)
            QCOMPARE(findItem(users, "王五")->checkState(0), Qt::Checked);
        QCOMPARE(findItem(users, "赵六")->checkState(0), Qt::Checked);
        QCOMPARE(child<QCheckBox>(&p, "CHB_ShowUnAll")->isChecked(), showAll);
        // The user changes the checks, then toggles the box: the choice is
        // stored, the list is read again and the user's checks stay.
        findItem(users, "赵六")->setCheckState(0, Qt::Unchecked);
        findItem(users, "admin")->setCheckState(0, Qt::Checked);
        // One click flips the box, so the value stored afterwards is the opposite of the one the
        // loop wrote.
        child<QCheckBox>(&p, "CHB_ShowUnAll")->click();
        QCOMPARE(UserSettings::read("qvloguallow"), showAll ? QString("0") : QString("1"));
        // The list has been read again, so the rows are looked up anew; item pointers from before
        // the click must not be used.
        QCOMPARE(bool(findItem(users, "王五")), !showAll);
        // 赵六 was preselected but unchecked by hand, and the later action of the user wins over the
        // preselection.
        QCOMPARE(findItem(users, "赵六")->checkState(0), Qt::Unchecked);
        QCOMPARE(findItem(users, "admin")->checkState(0), Qt::Checked);
        // A preselected user who only now appears is checked.
        if (!showAll)
            QCOMPARE(findItem(users, "王五")->checkState(0), Qt::Checked);
    }
}

void TestPickers::loginPickerNameWithComma()
{
    // A user name holding the separator must not shift names against ids.
    exec("UPDATE tllSysUser SET sUserName='赵,六' WHERE sUserName='赵六'");
    LoginUserPicker p;
    p.show();
    auto *users = child<QTreeWidget>(&p, "lvUsers");
    findItem(users, "赵,六")->setCheckState(0, Qt::Checked);
    findItem(users, "admin")->setCheckState(0, Qt::Checked);
    QVERIFY(p.takeChoice());
    const QStringList names = p.UserNames.split(',');
    const QStringList ids = p.UserIds.split(',', Qt::SkipEmptyParts);
    // With the comma left in the name there would be three names for two ids, and each name after
    // it would belong to the wrong id.
    QCOMPARE(names.size(), ids.size());
    const int at = names.indexOf("赵，六");
    QVERIFY(at >= 0);
    // The list still shows the name with its plain comma; only the returned text has the
    // full-width one. The same index must lead to this user's id.
    QCOMPARE(ids.at(at).toInt(), findItem(users, "赵,六")->data(0, ItemRoles::Data).toInt());
}

void TestPickers::loginPickerSearch()
{
    LoginUserPicker p;
    p.show();
    auto *spy = child<QLineEdit>(&p, "Edt_Spy");
    QCOMPARE(spy->text(), QString("搜索(回车)"));
    // Entering the box empties it, so the focus has to come before the text; the other way round
    // the search text would be lost.
    spy->setFocus();
    QApplication::processEvents();
    spy->setText(" 三 ");
    QTest::keyClick(spy, Qt::Key_Return);
    auto *users = child<QTreeWidget>(&p, "lvUsers");
    // The blanks are trimmed, and a part of the name is enough: "三" finds 张三 only.
    QCOMPARE(users->selectedItems().size(), 1);
    QCOMPARE(users->selectedItems().first()->text(0), QString("张三"));
    QCOMPARE(users->selectedItems().first()->data(0, ItemRoles::Image).toInt(), 43);
    QCOMPARE(findItem(users, "李四")->data(0, ItemRoles::Image).toInt(), 61);
    // The search hands the focus to the list; the box shows its hint again.
    QVERIFY(users->hasFocus());
    QCOMPARE(spy->text(), QString("搜索"));
    // Entering empties the box; leaving it puts the hint back over what was typed.
    spy->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QCOMPARE(spy->text(), QString());
    QTest::keyClicks(spy, "li");
    QTest::keyClick(spy, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(!spy->hasFocus());
    QCOMPARE(spy->text(), QString("搜索"));
    // Enter in a multiple-choice list checks the selected user.
    QTest::keyClick(users, Qt::Key_Return);
    QCOMPARE(findItem(users, "张三")->checkState(0), Qt::Checked);
    p.DoNothing();
}

void TestPickers::categoryPicker()
{
    for (bool ok : {true, false}) {
        CategoryPicker p;
        p.ListType = 7003;
        ModalRunner::setRunner([&](QDialog *d) {
            d->show();
            auto *tree = child<QTreeWidget>(d, "TV_Main");
            [&] {
                QCOMPARE(tree->topLevelItemCount(), 4);
                QVERIFY(tree->topLevelItem(0)->isExpanded());
            }();
            // OK without a node is refused.
            child<QPushButton>(d, "BitBtn_Ok")->click();
            [&] { QCOMPARE(m_env->dialogs.lastText(), QString("请选中树！")); }();
            // Second child of the first top node, expected below as 原料区 with the code 000102.
            QTreeWidgetItem *node = tree->topLevelItem(0)->child(1);
            tree->setCurrentItem(node);
            shoot(d, "category_picker");
            child<QPushButton>(d, ok ? "BitBtn_Ok" : "BitBtn_Cancel")->click();
            return d->result();
        });
        QCOMPARE(ModalRunner::run(&p), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Name and code are expected after Cancel as well, since they follow the node chosen in
        // the tree. A caller must therefore go by the dialog's result and not by an empty name.
        QCOMPARE(p.categoryName(), QString("原料区"));
        QCOMPARE(p.categoryCode(), QString("000102"));
    }
}

void TestPickers::categoryPickerEmptyTree()
{
    CategoryPicker p;
    // No categories exist for this type, so the message comes up as soon as the picker is shown.
    p.ListType = 4321;
    p.show();
    QCOMPARE(m_env->dialogs.lastText(), QString("您还没有建立此类别树!\r请到【基本信息】中设置"));
}

// A double click anywhere in the tree is "确定": on a node, beside the nodes
// with one chosen, and beside them with none chosen (refused).
void TestPickers::categoryPickerDoubleClicks_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("chosen");   // a node is chosen before
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("name");
    QTest::newRow("on a node") << "node" << false << true << QString() << QString("原料区");
    QTest::newRow("beside, a node chosen") << "beside" << true << true << QString() << QString("原料区");
    QTest::newRow("beside, none chosen") << "beside" << false << false << QString("请选中树！") << QString();
}

void TestPickers::categoryPickerDoubleClicks()
{
    QFETCH(QString, where);
    QFETCH(bool, chosen);
    QFETCH(bool, accepted);
    QFETCH(QString, said);
    QFETCH(QString, name);
    CategoryPicker p;
    p.ListType = 7003;
    p.show();
    // The clicks below go to positions on the screen, so the window has to be exposed and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto *tree = child<QTreeWidget>(&p, "TV_Main");
    QTreeWidgetItem *node = tree->topLevelItem(0)->child(1);
    if (chosen)
        ListGestures::clickRow(tree, node);
    m_env->dialogs.clear();
    if (where == "node")
        ListGestures::doubleClickRow(tree, node);
    else
        QVERIFY(ListGestures::doubleClickEmpty(tree));
    QCOMPARE(p.result() == QDialog::Accepted, accepted);
    // An accepted double click closes the picker; a refused one leaves it open for another try.
    QCOMPARE(p.isVisible(), !accepted);
    QCOMPARE(m_env->dialogs.lastText(), said);
    if (accepted)
        QCOMPARE(p.categoryName(), name);
}

// A double click in a list moves what it has selected: the row under the
// pointer; beside the rows nothing is selected and nothing moves.
void TestPickers::recordPickerDoubleClicks_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("chosen");   // rows of the chosen list afterwards
    QTest::addColumn<int>("selected");   // selected rows of the clicked list
    // The test begins with one chosen record: a double click on another candidate makes two, one
    // on the chosen row takes it out and leaves none, and one beside the rows leaves the single
    // record.
    QTest::newRow("candidate row") << "lvSomeOne" << "row" << 2 << 1;
    QTest::newRow("beside the candidates") << "lvSomeOne" << "beside" << 1 << 0;
    QTest::newRow("chosen row") << "lvSeled" << "row" << 0 << 0;
    QTest::newRow("beside the chosen") << "lvSeled" << "beside" << 1 << 0;
}

void TestPickers::recordPickerDoubleClicks()
{
    QFETCH(QString, list);
    QFETCH(QString, where);
    QFETCH(int, chosen);
    QFETCH(int, selected);
    RecordPicker p;
    showsCustomers(p, PickModule);
    p.MaxCount = 0;
    // The window is tall and the search below cuts the list to a few rows, which leaves empty
    // space under them to click on.
    p.resize(900, 800);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.listSearch("KU-000");
    auto *candidates = child<QTreeWidget>(&p, "lvSomeOne");
    auto *chosenList = child<QTreeWidget>(&p, "lvSeled");
    QVERIFY(candidates->topLevelItemCount() >= 2);
    // One record is chosen and another candidate is selected.
    ListGestures::doubleClickRow(candidates, candidates->topLevelItem(0));
    QCOMPARE(chosenList->topLevelItemCount(), 1);
    // Both lists get a selected row first. If a double click beside the rows still moved the
    // earlier selection, the count of chosen records would change.
    ListGestures::clickRow(candidates, candidates->topLevelItem(1));
    ListGestures::clickRow(chosenList, chosenList->topLevelItem(0));
    QTreeWidget *clicked = list == "lvSomeOne" ? candidates : chosenList;
    if (where == "row")
        ListGestures::doubleClickRow(clicked, clicked->topLevelItem(list == "lvSomeOne" ? 1 : 0));
    else
        QVERIFY(ListGestures::doubleClickEmpty(clicked));
    QCOMPARE(chosenList->topLevelItemCount(), chosen);
    QCOMPARE(int(clicked->selectedItems().size()), selected);
    QVERIFY(m_env->dialogs.texts().isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
