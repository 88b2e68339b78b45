/*
 * Works the windows for users and rights, the lookup lists with their picker, the data
 * initialisation wizard and the main window as a user would, and compares controls, messages and
 * database rows. init gives each test its own TestEnv with the administrator logged in, and
 * cleanup takes it down. Messages are recorded in env->dialogs, which takes its next reply from
 * answerNext, while windows run modally are driven by a ModalScript or LoginDriver. Both the reply
 * and the script must be in place before the click, because the dialog runs inside that click.
 */
#include "shellfixture.h"

#include <coremodules.h>
#include <dbsnapshot.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <categoryrestriction.h>
#include <customerswindows.h>
#include <shippedwindows.h>
#include <listrowsmodel.h>
#include <listgestures.h>
#include <modalscript.h>
#include <rightsstore.h>
#include <rightsstring.h>
#include <saleswindows.h>
#include <session.h>
#include <shellwindows.h>
#include <sysuserstore.h>
#include <logwatch.h>
#include <testenv.h>
#include <shownquestion.h>
#include <lookuplistwindow.h>
#include <datainitwizard.h>
#include <modulelistwindow.h>
#include <useradminwindow.h>
#include <mainwindow.h>
#include <systeminfodialog.h>
#include <windowregistry.h>
#include <lookupcombofill.h>
#include <grouprights.h>
#include <rights.h>
#include <moduledispatcher.h>

using namespace fixture;

using dbcheck::number;
using dbcheck::snapshot;

namespace {


// Visits the nodes from top to bottom, those under collapsed parents included, and returns the
// first whose column 0 has the caption, or nullptr. In lists whose column 0 is a running number,
// that number is the caption to look for.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &caption)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == caption)
            return *it;
    return nullptr;
}

// The whole tree flattened, each parent before its children and collapsed branches included.
// Comparing two such lists shows whether a failed action changed what is on screen.
QStringList captions(QTreeWidget *tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out << (*it)->text(0);
    return out;
}

// Chinese text cannot be typed key by key here; it is entered as a whole.
void typeText(QLineEdit *edit, const QString &text)
{
    edit->insert(text);
}

// A plain list type "测试选项" with two entries.
void addTestOptions()
{
    run("INSERT INTO TllMyBaseInfoSet (iTypeID,sBaseInfo,sSerNo,iFieldType) VALUES (9902,'测试选项','测试',2)");
    run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName) VALUES (99001,9902,'电话'),(99002,9902,'传真')");
}

// Finds the control as QAbstractButton, so push buttons, tool buttons and check boxes share one
// helper; a clickable label has to be found as a QWidget instead. If the button opens a modal
// window, the call returns only after that window has ended.
void click(QWidget *w, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
}

// The scroll comes first because a node out of view, or under a collapsed parent, has no usable
// rectangle. The click goes to the viewport, which receives an item view's mouse events. A failed
// QVERIFY leaves this helper only: the test is marked as failed but runs on.
void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    QVERIFY(node);
    tree->scrollToItem(node);
    tree->setCurrentItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// setCurrentIndex changes the index but does not send activated, which Qt keeps for a choice made
// by the user, so the signal is sent by hand. A missing text stops before the index changes.
void chooseInCombo(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The picker's step: choose the node (or entry) with this caption and press
// its OK button.
ModalScript::Step pick(const QString &caption)
{
    // The caption is captured by value, since the step runs later, when the modal window opens.
    return [caption](QDialog *d) {
        d->show();
        auto *tree = child<QTreeWidget>(d, "TV_main");
        auto *list = child<QTreeWidget>(d, "LV_Main");
        // The picker shows either a tree or a flat list, and an empty tree means the list is in
        // use. The list has the name in column 1, the tree in column 0.
        QTreeWidget *view = tree->topLevelItemCount() > 0 ? tree : list;
        const int column = view == tree ? 0 : 1;
        // The loop does not stop at a hit, so the last node with the caption wins. Without a hit
        // nothing is selected and OK is pressed all the same.
        for (QTreeWidgetItemIterator it(view); *it; ++it)
            if ((*it)->text(column) == caption)
                view->setCurrentItem(*it);
        QTest::mouseClick(child<QPushButton>(d, "TBtn_Close"), Qt::LeftButton);
        return d->result();
    };
}

// ModuleNo is set before rolesApplied, which works from it: -1005 gives the full window, -1004 the
// read-only user list. The holder owns the window, so the returned pointer is good only as long as
// the caller keeps the holder. The fixed size gives the trees room for clicks at real positions.
UserAdminWindow *openRights(std::unique_ptr<UserAdminWindow> &holder)
{
    holder = std::make_unique<UserAdminWindow>();
    holder->ModuleNo = -1005;
    holder->rolesApplied();
    holder->resize(1100, 660);
    holder->show();
    return holder.get();
}

// The rights window on the group rights page with a group chosen.
UserAdminWindow *openGroupRights(std::unique_ptr<UserAdminWindow> &holder, const QString &group)
{
    // The page is changed before the group is chosen, in the order a user would have to follow.
    UserAdminWindow *w = openRights(holder);
    click(w, "Lnk_GroupRights");
    chooseInCombo(child<QComboBox>(w, "CBB_JSSQ_UserGroup"), group);
    return w;
}

// Returns the name, which the picker and the drop-downs show, and writes the node's id to *id,
// which is what iReserve2 stores. Codes grow by two characters a level, so the fixed length keeps
// the choice on one level, and the sorting makes it the same node each time.
QString firstCustomerCategory(int *id)
{
    SqlQuery q("SELECT IDinfo,sName FROM TllMyBaseInfo WHERE iTypeID=6511 AND LENGTH(sSortNo)=4 ORDER BY sSortNo");
    q.open();
    q.next();
    *id = q.integer("IDinfo");
    return q.str("sName");
}

} // namespace

// The windows are locals of the tests and go when a test function returns, also after a failed
// comparison. The environment is a member and outlives them until cleanup.
class TestAdminWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void grantAndRevoke();
    void failedGrantSaysSoAndChangesNothing();
    void rightsGridAndCategory();
    void usersAndGroups();
    void userList();
    void batchCategories();
    void lookupListWindow();
    void lookupListDoubleClicks_data();
    void lookupListDoubleClicks();
    void lookupTypeClicks();
    void userListClicks_data();
    void userListClicks();
    void enteringATreeHidesTheResult_data();
    void enteringATreeHidesTheResult();
    void rightsTreesKeepTheirNode_data();
    void rightsTreesKeepTheirNode();
    void dataInitialisationWizard();
    void wizardAddsTheOwnCompany_data();
    void wizardAddsTheOwnCompany();
    void openedByTheBarAndTheDispatcher();
    void triedAsANewUser();
    void pictures();

private:
    // Held by pointer, so that init can build a new environment and cleanup can end it at a fixed
    // moment.
    std::unique_ptr<TestEnv> env;
};

void TestAdminWindows::init()
{
    // The environment comes first, and the registry is emptied because it is one object for the
    // whole process: windows registered by an earlier test would otherwise still be there.
    env = std::make_unique<TestEnv>();
    WindowRegistry::instance().clear();
    ShellWindows::registerWindows();
    // What the rights window offers for partners and sales is declared by
    // their folders.
    CustomersWindows::registerTraits();
    SalesWindows::registerTraits();
    // The login needs the running program's database, so the start must have succeeded before it.
    QVERIFY(env->startProgram());
    env->loginAdmin();
}

void TestAdminWindows::cleanup()
{
    // The runner is emptied before the environment goes, so that no step of a finished test can be
    // called any more.
    ModalRunner::setRunner({});
    env.reset();
}

void TestAdminWindows::grantAndRevoke()
{
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openRights(holder);
    auto *pages = child<QStackedWidget>(w, "PC_Main");
    // The window opens on the user list, so each test of another page has to change to it first.
    QCOMPARE(pages->currentIndex(), int(UserAdminWindow::UserList));
    click(w, "Lnk_GroupRights");
    QCOMPARE(pages->currentIndex(), int(UserAdminWindow::GroupRights));

    // Refusals before a group or a node is chosen.
    click(w, "SpeedButton1");
    QCOMPARE(env->dialogs.lastText(), QString("请先选择需要授权的用户组"));
    // Revoking asks for a granted node, granting for a group; each refusal has its own text, so
    // the two checks cannot stand in for each other.
    click(w, "SBtn_DeletLicense");
    QCOMPARE(env->dialogs.lastText(), QString("请先选中要取消的已授权的导航树！"));

    chooseInCombo(child<QComboBox>(w, "CBB_JSSQ_UserGroup"), "销售部");
    // The number is checked because the SQL below names the group as 3.
    QCOMPARE(w->selectedGroup(), 3);
    click(w, "SpeedButton1");
    QCOMPARE(env->dialogs.lastText(), QString("请先选中可供授权模块树！"));

    // Granting a heading grants everything below it; rights given before stay.
    QVERIFY(RightsStore::saveRights(3, 6061, "00000000011110000", {{"iExport", 0}}));
    auto *catalogue = child<QTreeWidget>(w, "TV_StandByList");
    auto *granted = child<QTreeWidget>(w, "TV_ChooseList");
    // Absent before the grant, so that finding it afterwards proves the heading brought its
    // children along.
    QVERIFY(!findNode(granted, "用户授权"));
    clickNode(catalogue, findNode(catalogue, "辅助系统"));
    click(w, "SpeedButton1");
    QCOMPARE(child<QLabel>(w, "Lbl_sq_hit")->text(), QString("授权模块-操作成功"));
    QVERIFY(findNode(granted, "用户授权"));
    // Every catalogue row whose code begins with 99 must have its rights row. The join counts each
    // pair, so a module granted twice would make the left side larger, and a module left out would
    // make it smaller.
    QCOMPARE(number("SELECT COUNT(*) FROM tllSysUserLicense a JOIN TllMyTable_f b ON a.iSerNo=b.iSerNo "
                    "WHERE a.iUserGroupNo=3 AND b.sOwnerSortNo LIKE '99%'"),
             number("SELECT COUNT(*) FROM TllMyTable_f WHERE sOwnerSortNo LIKE '99%'"));
    // "客户单位" lies below this heading and already has the rights text saved above. Reading that
    // text back unchanged shows that a grant does not overwrite a module the group holds.
    clickNode(catalogue, findNode(catalogue, "客户与经销商"));
    click(w, "SpeedButton1");
    QCOMPARE(RightsStore::rightsOf(3, 6061), QString("00000000011110000"));

    // Revoking asks first; No keeps everything.
    env->dialogs.clear();
    // The record of dialogs was emptied just before, so that the single call counted below is the
    // question itself.
    const QStringList before = snapshot({"tllSysUserLicense"});
    clickNode(granted, findNode(granted, "辅助系统"));
    env->dialogs.answerNext(DialogCall::No);
    click(w, "SBtn_DeletLicense");
    QCOMPARE(env->dialogs.calls().size(), 1);
    QCOMPARE(env->dialogs.calls().first().kind, DialogCall::YesNo);
    // No is the preselected answer, so pressing Return by habit does not revoke anything.
    QVERIFY(env->dialogs.calls().first().defaultNo);
    QCOMPARE(snapshot({"tllSysUserLicense"}), before);
    clickNode(granted, findNode(granted, "辅助系统"));
    env->dialogs.answerNext(DialogCall::Yes);
    click(w, "SBtn_DeletLicense");
    QCOMPARE(child<QLabel>(w, "Lbl_sq_hit")->text(), QString("取消授权-操作成功"));
    QVERIFY(!findNode(granted, "用户授权"));
    // The other branch granted above must survive: revoking works on the chosen heading and what
    // lies below it, not on the whole group.
    QVERIFY(findNode(granted, "客户单位"));
    QCOMPARE(number("SELECT COUNT(*) FROM tllSysUserLicense a JOIN TllMyTable_f b ON a.iSerNo=b.iSerNo "
                    "WHERE a.iUserGroupNo=3 AND b.sOwnerSortNo LIKE '99%'"),
             0);

    // Coming back to the page keeps the group on screen; "刷新" lets it go.
    click(w, "Lnk_UserList");
    click(w, "Lnk_GroupRights");
    QCOMPARE(child<QComboBox>(w, "CBB_JSSQ_UserGroup")->currentText(), QString("销售部"));
    QCOMPARE(w->selectedGroup(), 3);
    click(w, "SBtn_Refresh");
    QCOMPARE(child<QComboBox>(w, "CBB_JSSQ_UserGroup")->currentIndex(), -1);
    // -100 is what selectedGroup gives when no group is chosen. The label falls back to its
    // general text and the granted tree is emptied with it.
    QCOMPARE(w->selectedGroup(), -100);
    QCOMPARE(child<QLabel>(w, "Lbl_UserGroup")->text(), QString("用户组"));
    QCOMPARE(granted->topLevelItemCount(), 0);
}

void TestAdminWindows::failedGrantSaysSoAndChangesNothing()
{
    // This test makes writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openGroupRights(holder, "客服部");
    auto *catalogue = child<QTreeWidget>(w, "TV_StandByList");
    auto *granted = child<QTreeWidget>(w, "TV_ChooseList");
    const QStringList shown = captions(granted);
    // The catalogue table is in the snapshot as well, so that a counter used up by the failed
    // grant would show.
    const QStringList before = snapshot({"tllSysUserLicense", "TllMyTable_f"});
    // Only the insert for module -1001 is refused. The other modules below the heading could be
    // written, so equal snapshots show that those were taken back.
    run(dbcheck::refusing("INSERT ON tllSysUserLicense", "NEW.iSerNo=-1001"));
    clickNode(catalogue, findNode(catalogue, "辅助系统"));
    click(w, "SpeedButton1");
    QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Error);
    QVERIFY(env->dialogs.lastText().startsWith("授权失败"));
    QCOMPARE(snapshot({"tllSysUserLicense", "TllMyTable_f"}), before);
    QCOMPARE(captions(granted), shown);
    QVERIFY(!child<QLabel>(w, "Lbl_sq_hit")->isVisible());

    // A refused revoke says so too and keeps the rights.
    run("DROP TRIGGER qv_fail");
    // These triggers share the name qv_fail, so the one before had to be dropped first. This one
    // has no condition and refuses the delete of any row.
    run(dbcheck::refusing("DELETE ON tllSysUserLicense"));
    // No reply is queued for the question here; the test relies on the recorder's own answer
    // letting the revoke go ahead to the refused delete.
    clickNode(granted, granted->topLevelItem(0));
    click(w, "SBtn_DeletLicense");
    QVERIFY(env->dialogs.lastText().startsWith("取消授权失败"));
    QCOMPARE(snapshot({"tllSysUserLicense", "TllMyTable_f"}), before);
    QCOMPARE(captions(granted), shown);
}

void TestAdminWindows::rightsGridAndCategory()
{
    // This test makes writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openGroupRights(holder, "销售部");
    auto *granted = child<QTreeWidget>(w, "TV_ChooseList");
    auto *grid = child<QTreeWidget>(w, "LV_ModalPower");
    auto *save = child<QPushButton>(w, "SBtn_SaveModalPowerSet");

    // The panel with the grid and the one for the category both appear for this module, since it
    // offers rows and a category.
    clickNode(granted, findNode(granted, "客户单位"));
    QVERIFY(child<QWidget>(w, "Pnl_ModalPower")->isVisible());
    QVERIFY(child<QWidget>(w, "Pnl_LeftOC9")->isVisible());
    QCOMPARE(captions(grid), (QStringList{"新增", "编辑", "删除", "打印", "导出", "导入", "按我是业务员或客服过滤",
                                          "是否可设置审核状态"}));
    // The check marks are set on the items directly. They are changes on screen only, and nothing
    // reaches the database before the save button.
    findNode(grid, "导出")->setCheckState(0, Qt::Unchecked);
    findNode(grid, "导入")->setCheckState(0, Qt::Checked);
    findNode(grid, "按我是业务员或客服过滤")->setCheckState(0, Qt::Checked);

    // Pick a category, then save rights and category together.
    int node = 0;
    // Both halves are needed: the name to find the node in the picker, the id to compare with the
    // saved column.
    const QString category = firstCustomerCategory(&node);
    {
        // The block ends the script before the next one is created, so that each modal window
        // meets its own steps.
        ModalScript script;
        script.then(pick(category));
        click(w, "SBtn_sSortName");
    }
    QCOMPARE(child<QComboBox>(w, "Edt_sMySortNo")->currentText(), category);
    click(w, "SBtn_SaveModalPowerSet");
    QCOMPARE(env->dialogs.lastText(), QString("保存当前模块【指定管理分类(树型)】授权完毕！"));
    // After a successful save the button is switched off; choosing the module again switches it
    // back on, which the steps below do before each further save.
    QVERIFY(!save->isEnabled());
    QVERIFY(child<QLabel>(w, "Lbl_SaveDone")->isVisible());
    QCOMPARE(RightsStore::rightsOf(3, 6061), QString("00001000111111000"));
    // 1 means iExport 0 and iReserve1 1. An export right left on would add 10.
    QCOMPARE(number("SELECT iExport*10+iReserve1 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), 1);
    QCOMPARE(number("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), node);

    // A cancelled pick changes nothing, and the next save keeps the category.
    clickNode(granted, findNode(granted, "客户单位"));
    QVERIFY(save->isEnabled());
    QCOMPARE(child<QComboBox>(w, "Edt_sMySortNo")->currentText(), category);
    {
        ModalScript script;
        script.answer(QDialog::Rejected);
        click(w, "SBtn_sSortName");
        // The recorded window name proves that the picker did open, so the unchanged category is
        // the result of cancelling and not of a click without effect.
        QCOMPARE(script.seen, QStringList{"FmBaseInfoSet"});
    }
    QCOMPARE(child<QComboBox>(w, "Edt_sMySortNo")->currentText(), category);
    click(w, "SBtn_SaveModalPowerSet");
    QCOMPARE(number("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), node);

    // OK without a choice means all categories, and says so.
    clickNode(granted, findNode(granted, "客户单位"));
    {
        ModalScript script;
        // The step presses OK with no node selected. That counts as a choice, unlike a cancel: the
        // stored category goes from the node's id to 0, which stands for all categories.
        script.then([](QDialog *d) {
            d->show();
            QTest::mouseClick(child<QPushButton>(d, "TBtn_Close"), Qt::LeftButton);
            return d->result();
        });
        click(w, "SBtn_sSortName");
    }
    QVERIFY(env->dialogs.lastText().startsWith("您未授权该用户组管理【客户单位】的特定类别"));
    click(w, "SBtn_SaveModalPowerSet");
    QCOMPARE(number("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), 0);

    // A failed save says so and leaves the row as it was.
    clickNode(granted, findNode(granted, "客户单位"));
    const QStringList before = snapshot({"tllSysUserLicense"});
    // Only the category column is refused, although a right is changed in the grid too. The
    // unchanged row shows that the rights are not kept when the category cannot be saved.
    run(dbcheck::refusing("UPDATE OF iReserve2 ON tllSysUserLicense"));
    findNode(grid, "新增")->setCheckState(0, Qt::Unchecked);
    click(w, "SBtn_SaveModalPowerSet");
    QCOMPARE(env->dialogs.lastText(), QString("更新数据出现错误！"));
    // Unlike after a success, the button stays enabled, so the same input can be saved again.
    QVERIFY(save->isEnabled());
    QCOMPARE(snapshot({"tllSysUserLicense"}), before);

    // A heading has no grid.
    clickNode(granted, findNode(granted, "客户与经销商"));
    QVERIFY(!child<QWidget>(w, "Pnl_ModalPower")->isVisible());
}

void TestAdminWindows::usersAndGroups()
{
    // Some steps make writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed"), LogWatch::MayAppear);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openRights(holder);
    click(w, "Lnk_UserAdmin");
    auto *tree = child<QTreeWidget>(w, "TV_User");
    QVERIFY(findNode(tree, "销售部") && findNode(tree, "张明"));

    // The two steps are an instruction drawn like the note above them, no
    // link: clicked, they open no panel and say nothing.
    auto *steps = child<QLabel>(w, "Lbl_UserSteps");
    auto *note = child<QLabel>(w, "Lbl_UserNote");
    QCOMPARE(steps->text(), QString("第一步:添加[用户组]\r\n\r\n第二步:添加[用户]"));
    QVERIFY(steps->isVisible());
    QCOMPARE(steps->styleSheet(), QString());
    QCOMPARE(steps->palette().color(QPalette::WindowText), note->palette().color(QPalette::WindowText));
    QCOMPARE(steps->cursor().shape(), Qt::ArrowCursor);
    // AutoText turns into rich text when the text looks like markup. The next check shows that
    // this one does not, so it is drawn plain and can hold no link.
    QCOMPARE(steps->textFormat(), Qt::AutoText);
    QVERIFY(!Qt::mightBeRichText(steps->text()));
    QTest::mouseClick(steps, Qt::LeftButton, {}, steps->rect().center());
    QVERIFY(!child<QWidget>(w, "Pnl_LeftTopUG")->isVisible() && !child<QWidget>(w, "Pnl_LeftTopUser")->isVisible());
    QVERIFY(env->dialogs.calls().isEmpty());

    // Add a group and a user in it.
    click(w, "Lnk_GroupAdd");
    // The spaces around the name are typed on purpose: the tree and the row in the database must
    // both have it without them.
    typeText(child<QLineEdit>(w, "Edt_UserGroup"), " 市场部 ");
    click(w, "SBtn_OkUserGroup");
    QTreeWidgetItem *group = findNode(tree, "市场部");
    QVERIFY(group);
    QCOMPARE(number("SELECT COUNT(*) FROM tllSysUserGroup WHERE sUGroupName='市场部'"), 1);
    // Tab 1 holds the commands for users, tab 0 those for groups; the group chosen in the tree
    // decides where the new user goes.
    child<QTabBar>(w, "PCtr_UseAdd")->setCurrentIndex(1);
    clickNode(tree, group);
    click(w, "Lnk_UserAdd");
    typeText(child<QLineEdit>(w, "Edt_User"), "陈晨");
    // Return in the field must do the same as the OK button, which the next user is added with.
    QTest::keyClick(child<QLineEdit>(w, "Edt_User"), Qt::Key_Return);
    QTreeWidgetItem *user = findNode(tree, "陈晨");
    // group was fetched before the user was added. Comparing with it works because the tree takes
    // the new node in place and keeps its old ones.
    QVERIFY(user && user->parent() == group);
    const int userId = number("SELECT iUserID FROM tllSysUser WHERE sUserName='陈晨'");
    QVERIFY(userId > 0);

    // With a user selected, a new user joins that user's group.
    clickNode(tree, findNode(tree, "张明"));
    click(w, "Lnk_UserAdd");
    typeText(child<QLineEdit>(w, "Edt_User"), "周洋");
    click(w, "SBtn_OkUser");
    QCOMPARE(findNode(tree, "周洋")->parent(), findNode(tree, "销售部"));
    QCOMPARE(number("SELECT iUserGroupNo FROM tllSysUser WHERE sUserName='周洋'"), 3);

    // Names are unique across users and groups.
    click(w, "Lnk_UserAdd");
    typeText(child<QLineEdit>(w, "Edt_User"), "销售部");
    click(w, "SBtn_OkUser");
    // "销售部" is the name of a group, not of a user, so the refusal shows that both kinds share one
    // set of names.
    QCOMPARE(env->dialogs.lastText(), QString("已经有此用户，请用其他名称"));

    // A refused rename says so and leaves tree and database as they were.
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=:i", {{"i", userId}}));
    // The user was disabled directly in the database, to see later that a rename leaves iAllow
    // alone. The customers are in the snapshot too, so that a failed rename which had changed rows
    // there would be noticed.
    const QStringList before = snapshot({"tllSysUser", "tlcustomercom"});
    run(dbcheck::refusing("UPDATE OF sUserName ON tllSysUser"));
    clickNode(tree, user);
    click(w, "Lnk_UserEdit");
    // The strip is filled with the current name, so a rename starts from it.
    QCOMPARE(child<QLineEdit>(w, "Edt_User")->text(), QString("陈晨"));
    child<QLineEdit>(w, "Edt_User")->setText("陈小晨");
    click(w, "SBtn_OkUser");
    QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Error);
    QCOMPARE(env->dialogs.lastText(), QString("更新数据出现错误！"));
    QCOMPARE(user->text(0), QString("陈晨"));
    QCOMPARE(snapshot({"tllSysUser", "tlcustomercom"}), before);
    // The strip still holds the new name after the failure, so with the trigger gone a second OK
    // is enough and nothing is typed again.
    run("DROP TRIGGER qv_fail");
    // The rename itself keeps him disabled.
    click(w, "SBtn_OkUser");
    QCOMPARE(user->text(0), QString("陈小晨"));
    QCOMPARE(SysUserStore::user(userId)->iAllow, 0);

    // The administrator cannot be renamed; a group with users cannot go.
    clickNode(tree, findNode(tree, "admin"));
    click(w, "Lnk_UserEdit");
    child<QLineEdit>(w, "Edt_User")->setText("boss");
    click(w, "SBtn_OkUser");
    // The refusal comes on saving, not on opening the strip: the name can be typed but does not
    // get through.
    QCOMPARE(env->dialogs.lastText(), QString("admin不能修改,必须保留,但可以禁用"));
    child<QTabBar>(w, "PCtr_UseAdd")->setCurrentIndex(0);
    clickNode(tree, group);
    click(w, "Lnk_GroupDelete");
    // The renamed user is still in the group, so the delete is refused before any question is
    // asked.
    QCOMPARE(env->dialogs.lastText(), QString("您要删除用户组下包含有用户，请先删除该组用户"));

    // Deleting asks first.
    child<QTabBar>(w, "PCtr_UseAdd")->setCurrentIndex(1);
    clickNode(tree, user);
    env->dialogs.answerNext(DialogCall::No);
    click(w, "Lnk_UserDelete");
    QVERIFY(findNode(tree, "陈小晨"));
    // The node is looked up again after the first answer, so that the second attempt does not
    // depend on the earlier pointer.
    clickNode(tree, findNode(tree, "陈小晨"));
    env->dialogs.answerNext(DialogCall::Yes);
    click(w, "Lnk_UserDelete");
    QVERIFY(!findNode(tree, "陈小晨"));
    QVERIFY(!SysUserStore::user(userId));

    // A refused insert says so; no node appears and no number is spent.
    const QStringList beforeInsert = snapshot({"tllSysUserGroup", "TllMyTable_f"});
    run(dbcheck::refusing("INSERT ON tllSysUserGroup"));
    click(w, "Lnk_GroupAdd");
    typeText(child<QLineEdit>(w, "Edt_UserGroup"), "失败组");
    click(w, "SBtn_OkUserGroup");
    QCOMPARE(env->dialogs.lastText(), QString("更新数据出现错误！"));
    QVERIFY(!findNode(tree, "失败组"));
    QCOMPARE(snapshot({"tllSysUserGroup", "TllMyTable_f"}), beforeInsert);
    run("DROP TRIGGER qv_fail");

    // A refused delete leaves the node.
    run(dbcheck::refusing("DELETE ON tllSysUserGroup"));
    child<QTabBar>(w, "PCtr_UseAdd")->setCurrentIndex(0);
    // The group has lost its only user above. The delete therefore passes the check for members
    // and reaches the trigger, which is the failure wanted here.
    clickNode(tree, findNode(tree, "市场部"));
    env->dialogs.clear();
    env->dialogs.answerNext(DialogCall::Yes);
    click(w, "Lnk_GroupDelete");
    // Two calls since the record was cleared: the question, then the error. The question is
    // compared as one line with title, buttons, default, icon and text, so a change in any of them
    // shows.
    QCOMPARE(env->dialogs.calls().size(), 2);
    QCOMPARE(shownQuestion(env->dialogs.calls().first()),
             QString("警告！ | Yes/No | No preselected | warning icon | 您真的要删除该用户组，删除后不可恢复?确定"));
    QCOMPARE(env->dialogs.lastText(), QString("删除数据出现错误！"));
    QVERIFY(findNode(tree, "市场部"));
}

void TestAdminWindows::userList()
{
    // User 4 is "张明"; with a password he differs from admin, who has none here.
    QCOMPARE(SysUserStore::setPassword(4, "pw"), SysUserStore::Ok);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openRights(holder);
    auto *list = child<QTreeWidget>(w, "LV_UserList");
    QTreeWidgetItem *admin = findNode(list, "admin");
    QTreeWidgetItem *zhang = findNode(list, "张明");
    QVERIFY(admin && zhang);
    // Eight asterisks for a password of two characters: the column tells that there is one, not
    // how long it is.
    QCOMPARE(zhang->text(5), QString("********"));
    QCOMPARE(admin->background(0).color(), QColor(255, 209, 132));

    clickNode(list, admin);
    QVERIFY(child<QLabel>(w, "Lbl_NoPassword")->isVisible());
    // The button is enabled for admin as for others; it is the click that is refused, with a
    // message, and the state in column 4 stays.
    QVERIFY(child<QPushButton>(w, "SBtn_Disable")->isEnabled());
    click(w, "SBtn_Disable");
    QCOMPARE(env->dialogs.lastText(), QString("【admin】为系统保留用户，不能禁用"));
    QCOMPARE(admin->text(4), QString("有效"));

    clickNode(list, zhang);
    QVERIFY(!child<QLabel>(w, "Lbl_NoPassword")->isVisible());
    click(w, "SBtn_Disable");
    // Checked in the list and in the database, since the row on screen is updated without the list
    // being opened again.
    QCOMPARE(zhang->text(4), QString("禁用"));
    QCOMPARE(SysUserStore::user(4)->iAllow, 0);
    QVERIFY(child<QPushButton>(w, "SBtn_Enable")->isEnabled());

    // Moving: the drop-down appears, a choice moves him.
    click(w, "SBtn_Move");
    // The drop-down is hidden until a move is asked for. Choosing a group carries the move out at
    // once, with no further button, and hides it again.
    auto *groups = child<QComboBox>(w, "CBB_ChangeGroup");
    QVERIFY(groups->isVisible());
    chooseInCombo(groups, "客服部");
    QCOMPARE(zhang->text(1), QString("客服部"));
    QCOMPARE(SysUserStore::user(4)->iUserGroupNo, 6);
    QVERIFY(!groups->isVisible());

    // Opened as the read-only user list, no command is offered.
    UserAdminWindow readOnly;
    // Set before rolesApplied, as in openRights. The window must also be shown before the loop:
    // until then isVisible is false for every control and the checks would prove nothing.
    readOnly.ModuleNo = -1004;
    readOnly.rolesApplied();
    readOnly.show();
    for (const char *name : {"SBtn_RefreshUser", "SBtn_Disable", "SBtn_Enable", "SBtn_Move", "Pnl_Left"})
        QVERIFY2(!child<QWidget>(&readOnly, name)->isVisible(), name);
    // The list itself is still filled; only the commands are gone.
    QVERIFY(findNode(child<QTreeWidget>(&readOnly, "LV_UserList"), "admin"));
}

void TestAdminWindows::batchCategories()
{
    int node = 0;
    const QString category = firstCustomerCategory(&node);
    QVERIFY(RightsStore::setAllowedCategory(3, 4990, 999999)); // its node is gone
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openRights(holder);
    click(w, "Lnk_BatchCategories");
    chooseInCombo(child<QComboBox>(w, "CBB_PLFLSQ_UserGroup"), "销售部");
    auto *list = child<QTreeWidget>(w, "LV_JTSQ_list");
    auto *modules = child<QTreeWidget>(w, "TV_JTSQ_Mod");
    QCOMPARE(child<QLabel>(w, "Lbl_JTSQ_Caption")->text(), QString("销售部已授权的分类授权一览表"));
    // The one row is the category whose node does not exist. It stays in the list with a text of
    // its own, so that it can be seen and granted anew.
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(2), QString("授权的类别已被删除(请重新授权)"));
    QVERIFY(!findNode(modules, "我的客户单位")); // personal views never appear

    // A cancelled pick changes nothing.
    {
        // On this page the click on a module opens the picker itself, so the script has to be
        // there before clickNode.
        ModalScript script;
        script.answer(QDialog::Rejected);
        clickNode(modules, findNode(modules, "客户单位"));
    }
    QCOMPARE(list->topLevelItemCount(), 1);
    // Cancelling leaves the column at 0, the value for no category.
    QCOMPARE(number("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), 0);
    {
        ModalScript script;
        script.then(pick(category));
        clickNode(modules, findNode(modules, "客户单位"));
    }
    // The new row joins the one with the missing node, which a grant for another module does not
    // remove.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(number("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), node);
    // A valid category must be removed before another is picked.
    {
        // The script has no steps. A picker that opened in spite of the existing category would be
        // recorded in seen.
        ModalScript script;
        clickNode(modules, findNode(modules, "客户单位"));
        QVERIFY(script.seen.isEmpty());
    }
    // The second row is the one just granted, as the 0 read for module 6061 after the clearing
    // confirms.
    list->setCurrentItem(list->topLevelItem(1));
    click(w, "SBtn_JTSQ_Clear");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(number("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), 0);
}

void TestAdminWindows::lookupListWindow()
{
    // The same type and entries that addTestOptions makes; the ids 99001 and 99002 are fixed so
    // that a pick can be compared with them.
    run("INSERT INTO TllMyBaseInfoSet (iTypeID,sBaseInfo,sSerNo,iFieldType) VALUES (9902,'测试选项','测试',2)");
    run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName) VALUES (99001,9902,'电话'),(99002,9902,'传真')");

    // Only OK hands a choice back; the close box and Esc do not.
    QComboBox combo;
    QString code;
    {
        ModalScript script;
        // An entry is selected before the window is closed, so the missing result comes from the
        // way of closing and not from a missing choice. "1" is the running number in column 0.
        script.then([](QDialog *d) {
            d->show();
            child<QTreeWidget>(d, "LV_Main")->setCurrentItem(findNode(child<QTreeWidget>(d, "LV_Main"), "1"));
            d->close();
            return d->result();
        });
        QVERIFY(!LookupComboFill::fill(&combo, -1001, 9902, LookupFill::PickName, false, code));
    }
    {
        ModalScript script;
        script.then(pick("传真"));
        // fill returns the id of the chosen entry and puts its name into the combo box; after a
        // cancel the optional is empty.
        QCOMPARE(LookupComboFill::fill(&combo, -1001, 9902, LookupFill::PickName, false, code),
                 std::optional<int>(99002));
    }
    QCOMPARE(combo.currentText(), QString("传真"));

    // A group limited to one category picks only inside it, and is told so.
    int node = 0;
    const QString category = firstCustomerCategory(&node);
    // Group 1 has to be the group of the user logged in by init, or the limit would not reach the
    // picker opened below.
    QVERIFY(RightsStore::setAllowedCategory(1, 6061, node));
    {
        ModalScript script;
        QStringList shown;
        int roots = 0;
        QString title;
        // The step may capture locals by reference, because it runs inside the fill call while
        // they still exist. It only copies what is shown and compares later, outside the lambda.
        script.then([&](QDialog *d) {
            d->show();
            auto *tree = child<QTreeWidget>(d, "TV_main");
            shown = captions(tree);
            roots = tree->topLevelItemCount();
            title = d->windowTitle();
            return int(QDialog::Rejected);
        });
        LookupComboFill::fill(&combo, 6061, 6511, LookupFill::PickCategory, false, code);
        // A single root, the allowed category, shows that its siblings are not offered, and the
        // title names the limit.
        QCOMPARE(roots, 1);
        QCOMPARE(shown.value(0), category);
        QCOMPARE(title, "被授权管理类别[" + category + "]");
        QCOMPARE(script.seen.size(), 1);
    }

    // Managing a plain list needs the rights of module -1001 as a tree does.
    LookupListWindow w;
    // -1 opens the window for managing the lists and not for picking; it is set before
    // rolesApplied, which prepares the window.
    w.OpenMode = -1;
    w.rolesApplied();
    w.show();
    auto *tabs = child<QTabBar>(&w, "TabCtr_Left");
    QCOMPARE(tabs->count(), 2);
    clickNode(child<QTreeWidget>(&w, "LV_Left"), findNode(child<QTreeWidget>(&w, "LV_Left"), "测试选项"));
    QCOMPARE(child<QTreeWidget>(&w, "LV_Main")->topLevelItemCount(), 2);
    // This text does not include the right to add. The refusal must come before the edit strip
    // opens, so the strip is checked as well as the message.
    w.RightsText = "000000000100000";
    click(&w, "TBtn_New");
    QCOMPARE(env->dialogs.lastText(), QString("您没有[基本信息]的新增权限，请到[辅助系统]之[用户授权]模块授权后使用！"));
    QVERIFY(!child<QWidget>(&w, "Pnl_Edit")->isVisible());
    w.RightsText = RightsString::NewRow;
    click(&w, "TBtn_New");
    typeText(child<QLineEdit>(&w, "Edt_BaseInfo"), "电话");
    // The name exists already, which leads to a question and not to a refusal. With Yes queued the
    // second entry is written, hence the count of 2.
    env->dialogs.answerNext(DialogCall::Yes);
    click(&w, "BitBtn_Save");
    QVERIFY(env->dialogs.lastText().startsWith("已经有此信息[电话]"));
    QCOMPARE(number("SELECT COUNT(*) FROM TllMyBaseInfo WHERE iTypeID=9902 AND sName='电话'"), 2);

    // A tree: a new node below the selected one.
    tabs->setCurrentIndex(1);
    clickNode(child<QTreeWidget>(&w, "LV_Left"), findNode(child<QTreeWidget>(&w, "LV_Left"), "客户分类"));
    auto *tree = child<QTreeWidget>(&w, "TV_main");
    QVERIFY(tree->topLevelItemCount() > 0);
    QTreeWidgetItem *top = tree->topLevelItem(0);
    // Counted before the insert, so that the check does not depend on how many children the seed
    // has.
    const int children = top->childCount();
    const QString parentCode = SqlQuery::scalar("SELECT sSortNo FROM TllMyBaseInfo WHERE iTypeID=6511 AND sName=:n",
                                                   {{"n", top->text(0)}})
                                   .toString();
    tree->setCurrentItem(top);
    click(&w, "TBtn_New");
    typeText(child<QLineEdit>(&w, "Edt_BaseInfo"), "新分支");
    click(&w, "BitBtn_Save");
    // The root is fetched from the tree again, so the count is right even if saving has filled the
    // tree anew.
    QCOMPARE(tree->topLevelItem(0)->childCount(), children + 1);
    const QString added = SqlQuery::scalar("SELECT sSortNo FROM TllMyBaseInfo WHERE sName='新分支'").toString();
    // A node's code is its parent's code plus two characters, so a parent code of four gives a
    // child code of six that begins with it. Searches by prefix find a whole branch because of
    // this.
    QCOMPARE(added.left(parentCode.size()), parentCode);
    QCOMPARE(added.size(), parentCode.size() + 2);
}

// A double click on an entry or node modifies it (management) or picks it
// (picker); on empty space it starts a new one, in either mode.
void TestAdminWindows::lookupListDoubleClicks_data()
{
    QTest::addColumn<bool>("picker");
    QTest::addColumn<bool>("tree");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("outcome");   // "picked", or the caption of the edit strip's button
    // Two modes, two pages and two places give eight cases. A row is picked in the picker and
    // modified in management, while empty space leads to "新增" in both.
    for (const bool picker : {false, true})
        for (const bool tree : {false, true}) {
            const char *mode = picker ? "picker" : "management";
            const char *page = tree ? "tree" : "list";
            QTest::addRow("%s, %s, on a row", mode, page) << picker << tree << "row" << (picker ? "picked" : "修改");
            QTest::addRow("%s, %s, empty space", mode, page) << picker << tree << "beside" << "新增";
        }
}

void TestAdminWindows::lookupListDoubleClicks()
{
    QFETCH(bool, picker);
    QFETCH(bool, tree);
    QFETCH(QString, where);
    QFETCH(QString, outcome);
    addTestOptions();
    QString seen;
    // Shared by both modes. Inside the lambda a failed QVERIFY returns from the lambda only; seen
    // then stays empty and the last comparison fails as well.
    const auto gesture = [&](QDialog *d) {
        auto *w = static_cast<LookupListWindow *>(d);
        // The rights are set on the open window, so that adding and modifying are both allowed and
        // the outcome depends on the gesture alone.
        w->RightsText = "00000000011111100";
        auto *view = child<QTreeWidget>(d, tree ? "TV_main" : "LV_Main");
        QVERIFY(view->topLevelItemCount() > 0);
        if (where == "row") {
            ListGestures::doubleClickRow(view, view->topLevelItem(0));
        } else {
            // A row is clicked first. The double click beside the rows then has a selected entry
            // that it must not modify.
            ListGestures::clickRow(view, view->topLevelItem(0));
            QVERIFY(ListGestures::doubleClickEmpty(view));
        }
        const auto *save = child<QPushButton>(d, "BitBtn_Save");
        // An accepted dialog means picked. Otherwise the caption of the save button tells whether
        // the open strip adds or modifies, and a closed strip gives an empty text that matches no
        // expected outcome.
        seen = d->result() == QDialog::Accepted ? QString("picked")
                                                 : child<QWidget>(d, "Pnl_Edit")->isVisible() ? save->text() : QString();
    };
    if (picker) {
        ModalScript script;
        script.then([&](QDialog *d) {
            d->show();
            gesture(d);
            return d->result();
        });
        QComboBox combo;
        QString code;
        // The tree case picks a category of module 6061, the list case a name from the test type;
        // both open the same window with a different page in use.
        LookupComboFill::fill(&combo, tree ? 6061 : -1001, tree ? 6511 : 9902,
                              tree ? LookupFill::PickCategory : LookupFill::PickName, false, code);
        // Makes sure the window really ran once; without it the gesture would not have been tried.
        QCOMPARE(script.seen.size(), 1);
    } else {
        LookupListWindow w;
        w.OpenMode = -1;
        w.rolesApplied();
        w.show();
        // The gestures use real positions in the view, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *types = child<QTreeWidget>(&w, "LV_Left");
        if (tree)
            child<QTabBar>(&w, "TabCtr_Left")->setCurrentIndex(1);
        clickNode(types, findNode(types, tree ? "客户分类" : "测试选项"));
        gesture(&w);
    }
    QCOMPARE(seen, outcome);
}

// A click on a type lists its entries; beside the types none is marked and
// the entries shown stay those of the type chosen last.
void TestAdminWindows::lookupTypeClicks()
{
    addTestOptions();
    LookupListWindow w;
    w.OpenMode = -1;
    w.rolesApplied();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *types = child<QTreeWidget>(&w, "LV_Left");
    auto *entries = child<QTreeWidget>(&w, "LV_Main");
    // The search leaves one type, and room below it.
    auto *search = child<QLineEdit>(&w, "Edt_Search");
    // Return starts the search; typing alone is not relied on.
    search->setText("测试选项");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(types->topLevelItemCount(), 1);
    ListGestures::clickRow(types, types->topLevelItem(0));
    QCOMPARE(entries->topLevelItemCount(), 2);
    // Clearing the mark must not clear the entries: the two listed for the type stay, and no
    // message is shown.
    QVERIFY(ListGestures::clickEmpty(types));
    QVERIFY(types->selectedItems().isEmpty());
    QCOMPARE(entries->topLevelItemCount(), 2);
    QVERIFY(env->dialogs.calls().isEmpty());
}

// A click on a user shows who he is; beside the rows the list marks none
// and shows none, and neither "禁用" nor "启用" has a user to work on.
void TestAdminWindows::userListClicks_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("commands");
    QTest::newRow("on a user") << "row" << "admin" << true;
    // An empty name stands for no user shown, no row selected and no current item.
    QTest::newRow("beside the users") << "beside" << QString() << false;
    // No click, but the list marks the user pressed, as Qt's lists do, and
    // the window shows him too.
    QTest::newRow("from a user to beside the users") << "drag" << "admin" << true;
}

void TestAdminWindows::userListClicks()
{
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, commands);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openRights(holder);
    click(w, "Lnk_UserList");
    auto *list = child<QTreeWidget>(w, "LV_UserList");
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(list->isVisible());
    // Each case starts with another user shown, so that admin or an empty name afterwards can only
    // come from the gesture under test.
    ListGestures::clickRow(list, findNode(list, "张明"));
    QCOMPARE(child<QLabel>(w, "Lbl_UserName")->text(), QString("张明"));
    if (where == "row") {
        ListGestures::clickRow(list, findNode(list, "admin"));
    } else if (where == "drag") {
        // A list that fills its whole viewport has no empty point to drag to, so this is settled
        // before the point is asked for.
        QVERIFY(ListGestures::hasEmptyPoint(list));
        ListGestures::dragAt(list->viewport(), list->visualItemRect(findNode(list, "admin")).center(),
                             ListGestures::emptyPoint(list));
    } else {
        QVERIFY(ListGestures::clickEmpty(list));
    }
    QCOMPARE(child<QLabel>(w, "Lbl_UserName")->text(), name);
    // With no user shown, no row may stay marked, and with one shown a row must be marked.
    QCOMPARE(list->selectedItems().isEmpty(), name.isEmpty());
    // The list and the window agree on the user.
    QCOMPARE(list->currentItem() ? list->currentItem()->text(0) : QString(), name);
    // One flag serves both checks, because the user in the positive cases is admin: he can be
    // worked on and he has no password. With no user both are off.
    QCOMPARE(child<QPushButton>(w, "SBtn_Disable")->isEnabled(), commands);
    QCOMPARE(child<QLabel>(w, "Lbl_NoPassword")->isVisible(), commands);
}

// The result of a grant stays in sight until either tree is entered, by a
// click on a node, a click beside the nodes or the keys, or the page changes.
void TestAdminWindows::enteringATreeHidesTheResult_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("how");
    // Two trees with three ways of entering give six cases. The seventh changes the page and names
    // no tree, since none is looked up there.
    for (const char *tree : {"TV_StandByList", "TV_ChooseList"}) {
        for (const char *how : {"node", "beside", "keys"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tree, how))) << tree << how;
    }
    QTest::newRow("another page") << QString() << "page";
}

void TestAdminWindows::enteringATreeHidesTheResult()
{
    QFETCH(QString, tree);
    QFETCH(QString, how);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openGroupRights(holder, "销售部");
    // QApplication::focusWidget gives nothing while no window is active, so the test waits for the
    // activation before it relies on the focus.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *catalogue = child<QTreeWidget>(w, "TV_StandByList");
    clickNode(catalogue, findNode(catalogue, "辅助系统"));
    auto *grant = child<QPushButton>(w, "SpeedButton1");
    // The click on the catalogue node can leave the focus in that tree. Giving it to the button
    // makes each later step a real entry into a tree, which is checked again before the tree is
    // used.
    grant->setFocus(Qt::MouseFocusReason);
    click(w, "SpeedButton1");
    auto *result = child<QLabel>(w, "Lbl_sq_hit");
    QCOMPARE(result->text(), QString("授权模块-操作成功"));
    QVERIFY(result->isVisible());

    // Leaving the page hides the result by itself, so this case ends without touching a tree.
    if (how == "page") {
        click(w, "Lnk_UserList");
        QVERIFY(!result->isVisible());
        return;
    }
    auto *view = child<QTreeWidget>(w, qPrintable(tree));
    QVERIFY(QApplication::focusWidget() != view);
    if (how == "node") {
        ListGestures::clickRow(view, view->topLevelItem(0));
    } else if (how == "beside") {
        // Collapsed branches leave free room below the nodes for the click.
        view->collapseAll();
        QVERIFY(ListGestures::clickEmpty(view));
    } else {
        // Tab from the button until the tree has the focus.
        for (int i = 0; i < 40 && QApplication::focusWidget() != view; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The loop gives up after 40 steps, so a tree that Tab cannot reach fails here and does
        // not hang the test.
        QCOMPARE(QApplication::focusWidget(), view);
    }
    QVERIFY(!result->isVisible());
    QVERIFY(env->dialogs.calls().isEmpty());
}

// A node's click works on that node; beside the nodes the trees keep their
// node marked and what it shows: the granted module's grid, the user's name
// in the rename strip.
void TestAdminWindows::rightsTreesKeepTheirNode_data()
{
    QTest::addColumn<QString>("tree");
    QTest::newRow("granted modules") << "TV_ChooseList";
    QTest::newRow("users and groups") << "TV_User";
}

void TestAdminWindows::rightsTreesKeepTheirNode()
{
    QFETCH(QString, tree);
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = nullptr;
    QString node;
    // The control that must stay visible after the click beside the nodes: the grid's panel for
    // one tree, the name field for the other.
    QWidget *shows = nullptr;
    if (tree == "TV_ChooseList") {
        w = openGroupRights(holder, "销售部");
        node = "客户单位";
        shows = child<QWidget>(w, "Pnl_ModalPower");
    } else {
        w = openRights(holder);
        click(w, "Lnk_UserAdmin");
        // The rename strip is opened before a node is clicked, so the click itself has to bring
        // the user's name into it.
        child<QTabBar>(w, "PCtr_UseAdd")->setCurrentIndex(1);
        click(w, "Lnk_UserEdit");
        node = "张明";
        shows = child<QLineEdit>(w, "Edt_User");
    }
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *view = child<QTreeWidget>(w, qPrintable(tree));
    QTreeWidgetItem *item = findNode(view, node);
    QVERIFY(item);
    view->scrollToItem(item);
    ListGestures::clickRow(view, item);
    QVERIFY(shows->isVisible());
    // Only the user tree has a name to compare. For the other tree both sides are empty and the
    // comparison passes without saying anything.
    const QString shown = tree == "TV_User" ? child<QLineEdit>(w, "Edt_User")->text() : QString();
    QCOMPARE(shown, tree == "TV_User" ? node : QString());
    QVERIFY(ListGestures::clickEmpty(view));
    // Current and selected are separate states in Qt's item views, and a click on empty space can
    // drop one and keep the other, so both are checked.
    QCOMPARE(view->currentItem(), item);
    QVERIFY(item->isSelected());
    QVERIFY(shows->isVisible());
    if (tree == "TV_User")
        QCOMPARE(child<QLineEdit>(w, "Edt_User")->text(), node);
    QVERIFY(env->dialogs.calls().isEmpty());
}

void TestAdminWindows::dataInitialisationWizard()
{
    // User 2 is the administrator. He needs a password here, because the wizard does not go on
    // with an empty one.
    QCOMPARE(SysUserStore::setPassword(2, "管理123"), SysUserStore::Ok);
    const QString file = env->dataDir() + "/qvmyfile/qv6061/2024/01/6061202401000801";
    QDir().mkpath(QFileInfo(file).path());
    // Opening for writing creates the file, and the temporary closes it at the end of the
    // statement. An empty file is enough, as only its existence is checked later.
    QFile(file).open(QIODevice::WriteOnly);
    run("INSERT INTO inisys (iID,iPara2,sPara1,sPara4,iflag) VALUES (801,1,'a.txt','202401',6061)");
    DataInitWizard w;
    w.show();
    QCOMPARE(w.page(), 0);
    // The way on is closed until the box is ticked, and on the next page until the password has
    // been accepted.
    QVERIFY(!child<QPushButton>(&w, "BitBtn_Next0")->isEnabled());
    child<QCheckBox>(&w, "ChB_Agree")->setChecked(true);
    click(&w, "BitBtn_Next0");
    QCOMPARE(w.page(), 1);

    auto *password = child<QLineEdit>(&w, "Edt_PassWord");
    click(&w, "BitBtn_Check");
    // An empty field has its own message and is not treated as a wrong password.
    QCOMPARE(env->dialogs.lastText(), QString("请输入密码，如果密码为空，请先重新登陆并修改密码！"));
    typeText(password, "wrong");
    click(&w, "BitBtn_Check");
    QCOMPARE(env->dialogs.lastText(), QString("密码错误"));
    // The field is emptied after a wrong entry. The next input relies on that, since typeText
    // inserts and does not replace.
    QVERIFY(password->text().isEmpty());
    QVERIFY(!child<QPushButton>(&w, "BitBtn_Next1")->isEnabled());
    typeText(password, "管理123");
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(child<QLabel>(&w, "Lbl_PassState")->text(), QString("密码正确，可以进入下一步操作！"));
    // Return confirms the password; it must not also close the dialog, as it can do in a QDialog
    // with a default button.
    QVERIFY(w.isVisible());
    click(&w, "BitBtn_Next1");
    QCOMPARE(w.page(), 2);
    auto *modules = child<QTreeWidget>(&w, "LV_Modules");
    QVERIFY(modules->topLevelItemCount() > 0);
    click(&w, "BitBtn_Invert");
    // One inversion leaves the first module unchecked, so the list starts with it checked.
    QCOMPARE(modules->topLevelItem(0)->checkState(0), Qt::Unchecked);
    click(&w, "BitBtn_All");
    QCOMPARE(modules->topLevelItem(0)->checkState(0), Qt::Checked);
    click(&w, "BitBtn_Run");
    // Running moves on to the page with the report by itself.
    QCOMPARE(w.page(), 3);
    QVERIFY(child<QPlainTextEdit>(&w, "Mem_main")->toPlainText().contains("删除[客户单位]数据成功"));
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 0);
    // This is the marker that the data tests compare with DataInitialiser::Initialised; here it is
    // set by way of the wizard.
    QCOMPARE(number("SELECT iPara7 FROM Tllistp WHERE iID=-1"), 20);
    QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=6061"), 0);
    QVERIFY(!QFile::exists(file));
    click(&w, "BitBtn_Next3");
    // The button on page 3 leads straight to page 7.
    QCOMPARE(w.page(), 7);
}

void TestAdminWindows::wizardAddsTheOwnCompany_data()
{
    QTest::addColumn<QString>("name");   // typed and saved; empty: closed without saving
    QTest::newRow("saved") << "蓝溪贸易有限公司";
    QTest::newRow("closed without saving") << "";
}

// "添加本单位信息" enters the own company in its editor, without its "新增";
// a saved company hides the button and says so.
void TestAdminWindows::wizardAddsTheOwnCompany()
{
    QFETCH(QString, name);
    // init registers the shell's own windows and some traits; the editor opened below has to be
    // registered as well.
    registerShippedWindows();
    const int before = number("SELECT COUNT(*) FROM tlselfcompany");
    DataInitWizard w;
    w.show();
    // The page is set directly, without running a clearing, so the count of companies stays what
    // it was before.
    child<QStackedWidget>(&w, "PCtrl_main")->setCurrentIndex(3);
    auto *button = child<QPushButton>(&w, "SBtn_SetMyCom");
    QCOMPARE(button->text(), QString("添加本单位信息"));
    QVERIFY(button->isVisible());
    bool newHidden = false;
    ModalScript script;
    script.then([&](QDialog *d) {
        d->show();
        // isHidden tells that the button itself was hidden, whatever the state of its parents. The
        // value is stored and checked after the dialog has ended.
        newHidden = d->findChild<QWidget *>("SBtn_New")->isHidden();
        // An empty name plays the user who closes the editor: nothing is typed and the step
        // answers with Rejected.
        if (name.isEmpty())
            return int(QDialog::Rejected);
        typeText(child<QLineEdit>(d, "Edt_sName"), name);
        click(d, "SBtn_Save");
        return int(QDialog::Accepted);
    });
    env->dialogs.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(script.seen, QStringList{"FmEditlselfcompany"});
    QVERIFY(newHidden);
    const bool saved = !name.isEmpty();
    // One company more after a save, none after closing. The button and the message follow the
    // same flag, so that the offer goes away only once there is a company.
    QCOMPARE(number("SELECT COUNT(*) FROM tlselfcompany"), before + (saved ? 1 : 0));
    QCOMPARE(button->isVisible(), !saved);
    QCOMPARE(env->dialogs.texts().contains("增加本单位信息成功"), saved);
    // The way on is open in both cases; entering the company is optional.
    QVERIFY(child<QPushButton>(&w, "BitBtn_Next3")->isEnabled());
    // The highest id belongs to the row added last.
    if (saved)
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tlselfcompany ORDER BY iID DESC").toString(), name);
}

void TestAdminWindows::openedByTheBarAndTheDispatcher()
{
    // init has logged the administrator in already; with the flag back at 0 the main window asks
    // for a login, which the driver answers.
    session().LoggedIn = 0;
    std::unique_ptr<MainWindow> main;
    {
        // The driver must live through the creation and first display of the main window, so the
        // block ends only when FirstShow is false. The wait gives up after five seconds.
        LoginDriver driver([](QDialog *d) { typeLogin(d, "admin", ""); });
        main.reset(static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr)));
        main->show();
        QVERIFY(QTest::qWaitFor([&] { return !main->FirstShow; }, 5000));
    }
    // "系统功能" keeps one instance; closing it only puts it out of sight.
    auto *mdi = child<QMdiArea>(main.get(), "MDIClient");
    // A label takes the place of a button here, so it is found as a QWidget and clicked without
    // the helper.
    QTest::mouseClick(child<QWidget>(main.get(), "Lbl_BaseSet"), Qt::LeftButton);
    auto *rights = main->findChild<UserAdminWindow *>();
    QVERIFY(rights);
    QCOMPARE(rights->ModuleNo, -1005);
    QVERIFY(rights->isVisible());
    QVERIFY(child<QWidget>(rights, "Pnl_Left")->isVisible());
    QMdiSubWindow *frame = mdi->subWindowList().constLast();
    frame->close();
    // Lets what the closing has posted run before the window is looked for again.
    QCoreApplication::processEvents();
    QCOMPARE(main->findChild<UserAdminWindow *>(), rights);
    // Closing turned into minimising: the same object is still there, and the next click must
    // bring it back and not create a second one.
    QVERIFY(frame->isMinimized());
    QTest::mouseClick(child<QWidget>(main.get(), "Lbl_BaseSet"), Qt::LeftButton);
    QCOMPARE(main->findChildren<UserAdminWindow *>().size(), 1);

    // The dispatcher runs its own modal instances: the user list, the rights
    // window, the wizard; the lookup-list settings open once, without a tab.
    ModalScript script;
    script.then([](QDialog *d) {
        auto *w = static_cast<UserAdminWindow *>(d);
        d->show();
        return w->ModuleNo == -1004 && !child<QWidget>(d, "Pnl_Left")->isVisible() ? int(QDialog::Accepted)
                                                                                  : int(QDialog::Rejected);
    });
    QCOMPARE(ModuleDispatcher().open({.UserId = 2, .UserName = "admin", .ModuleNo = -1004, .ShowMode = 0}), -1);
    QCOMPARE(ModuleDispatcher().open({.UserId = 2, .UserName = "admin", .ModuleNo = -1006, .ShowMode = 0}), -1);
    // The names show that both modal windows ran, in the order of the calls. The wizard has no
    // step of its own and is still recorded.
    QCOMPARE(script.seen, (QStringList{"FmMySysUserLicense", "FmMyDataIni"}));
    ModuleDispatcher().open({.UserId = 2, .UserName = "admin", .ModuleNo = -1001, .ShowMode = 0});
    ModuleDispatcher().open({.UserId = 2, .UserName = "admin", .ModuleNo = -1001, .ShowMode = 0});
    // The settings are not modal and were opened twice, so the visible top-level windows are
    // counted: one means the second call found the first window.
    int settings = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<LookupListWindow *>(top) && top->isVisible())
            ++settings;
    QCOMPARE(settings, 1);
    // The dispatcher's own rights windows have not been added to the main window, which still has
    // its single one.
    QCOMPARE(main->findChildren<UserAdminWindow *>().size(), 1);
    main->close();
}

void TestAdminWindows::triedAsANewUser()
{
    // The administrator sets up a group limited to one customer category,
    // without the export right, and a user in it.
    registerGenericWindows();
    // Set by the picker's category and used again below for what the user may see.
    int node = 0;
    const QString category = firstCustomerCategory(&node);
    {
        // The block closes the rights window before the new user logs in.
        std::unique_ptr<UserAdminWindow> holder;
        UserAdminWindow *w = openRights(holder);
        click(w, "Lnk_UserAdmin");
        click(w, "Lnk_GroupAdd");
        typeText(child<QLineEdit>(w, "Edt_UserGroup"), "华东组");
        click(w, "SBtn_OkUserGroup");
        child<QTabBar>(w, "PCtr_UseAdd")->setCurrentIndex(1);
        // No node is clicked in between: the user joins the group just added, which the comparison
        // of CurrentUserGroupNo after the login confirms.
        click(w, "Lnk_UserAdd");
        typeText(child<QLineEdit>(w, "Edt_User"), "小周");
        click(w, "SBtn_OkUser");

        click(w, "Lnk_GroupRights");
        chooseInCombo(child<QComboBox>(w, "CBB_JSSQ_UserGroup"), "华东组");
        auto *catalogue = child<QTreeWidget>(w, "TV_StandByList");
        // The whole heading is granted first; the export right and the category are then narrowed
        // for one module below it.
        clickNode(catalogue, findNode(catalogue, "客户与经销商"));
        click(w, "SpeedButton1");
        auto *granted = child<QTreeWidget>(w, "TV_ChooseList");
        clickNode(granted, findNode(granted, "客户单位"));
        findNode(child<QTreeWidget>(w, "LV_ModalPower"), "导出")->setCheckState(0, Qt::Unchecked);
        ModalScript script;
        script.then(pick(category));
        click(w, "SBtn_sSortName");
        click(w, "SBtn_SaveModalPowerSet");
    }
    const int group = number("SELECT iUserGroupNo FROM tllSysUserGroup WHERE sUGroupName='华东组'");
    const int userId = number("SELECT iUserID FROM tllSysUser WHERE sUserName='小周'");
    QVERIFY(group > 0 && userId > 0);

    // He logs in through the login window.
    session().LoggedIn = 0;
    // Emptied before the login, so that the one message counted below is the refusal of "系统功能" and
    // nothing from the steps before.
    env->dialogs.clear();
    std::unique_ptr<MainWindow> main;
    {
        // A user added in the window has no password yet, so he logs in with an empty one.
        LoginDriver driver([](QDialog *d) { typeLogin(d, "小周", ""); });
        main.reset(static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr)));
        main->show();
        QVERIFY(QTest::qWaitFor([&] { return !main->FirstShow; }, 5000));
    }
    QCOMPARE(session().CurrentUserDbName, QString("小周"));
    QCOMPARE(session().CurrentUserGroupNo, group);

    // What he may use: the customers' branch, not the administration.
    QVERIFY(Rights::inTree(6061, 0));
    QVERIFY(!Rights::inTree(-1005, 0));
    QVERIFY(!Rights::inTree(6025, 0));
    QTest::mouseClick(child<QWidget>(main.get(), "Lbl_BaseSet"), Qt::LeftButton);
    QCOMPARE(env->dialogs.calls().size(), 1); // "系统功能" is refused
    const QString rights = GroupRights::ofModule(6061);
    // With true as the last argument the check is silent; further down false is passed and the
    // refusal is shown as a message.
    QVERIFY(Rights::check(rights, RightsString::New, true));
    QVERIFY(!Rights::check(rights, RightsString::Export, true));

    // His customers are those of his category only.
    CategoryRestriction r;
    // The prefix read here is the category's code. It is the measure for the drop-down, the SQL
    // count and the list below.
    QVERIFY(r.read(group, 6061));
    QCOMPARE(r.grant, CategoryRestriction::Grant::Granted);
    QCOMPARE(r.categoryName, category);
    QComboBox categories;
    QString none;
    LookupComboFill::fill(&categories, 6061, 6511, LookupFill::GroupCategories, false, none);
    // An empty drop-down would pass the loop without a check, so it must have entries.
    QVERIFY(categories.count() > 0);
    for (int i = 0; i < categories.count(); ++i)
        QVERIFY2(categories.itemText(i).startsWith(r.prefix), qPrintable(categories.itemText(i)));

    main->setWindowState(Qt::WindowNoState);
    main->resize(1100, 700);
    main->TBtn_ComKHClick();
    auto *mdi = child<QMdiArea>(main.get(), "MDIClient");
    QVERIFY(mdi->currentSubWindow());
    auto *list = qobject_cast<ModuleListWindow *>(mdi->currentSubWindow()->widget());
    QVERIFY(list);
    QCoreApplication::processEvents();
    const int his = number("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE :p", {{"p", r.prefix + "%"}});
    // His customers have to be some but not all; otherwise the limit could not be told from no
    // limit or from an empty list.
    QVERIFY(his > 0 && his < number("SELECT COUNT(*) FROM tlcustomercom"));
    QVERIFY(list->rowsModel()->rowCount() > 0);
    // An upper bound is enough here: any row beyond it would have to come from outside his
    // category.
    QVERIFY(list->rowsModel()->rowCount() <= his);
    env->dialogs.clear();
    QVERIFY(!Rights::check(rights, RightsString::Export, false));
    QCOMPARE(env->dialogs.lastText(), RightsString::refusalMessage(RightsString::Export));
    QVERIFY(TestEnv::lookAt(main.get(), "new-user-customers"));
    main->close();
}

void TestAdminWindows::pictures()
{
    std::unique_ptr<UserAdminWindow> holder;
    UserAdminWindow *w = openGroupRights(holder, "销售部");
    // The page is set on the stack directly, while the group chosen before stays.
    child<QStackedWidget>(w, "PC_Main")->setCurrentIndex(UserAdminWindow::UserList);
    QVERIFY(TestEnv::lookAt(w, "rights-users"));
    click(w, "Lnk_GroupRights");
    auto *granted = child<QTreeWidget>(w, "TV_ChooseList");
    clickNode(granted, findNode(granted, "客户单位"));
    QVERIFY(TestEnv::lookAt(w, "rights-grid"));
    click(w, "Lnk_BatchCategories");
    chooseInCombo(child<QComboBox>(w, "CBB_PLFLSQ_UserGroup"), "销售部");
    QVERIFY(TestEnv::lookAt(w, "rights-batch"));
    click(w, "Lnk_UserAdmin");
    click(w, "Lnk_GroupAdd");
    QVERIFY(TestEnv::lookAt(w, "rights-tree"));

    LookupListWindow settings;
    settings.OpenMode = -1;
    settings.rolesApplied();
    settings.show();
    child<QTabBar>(&settings, "TabCtr_Left")->setCurrentIndex(1);
    clickNode(child<QTreeWidget>(&settings, "LV_Left"), findNode(child<QTreeWidget>(&settings, "LV_Left"), "客户分类"));
    QVERIFY(TestEnv::lookAt(&settings, "lookup-settings"));
    {
        ModalScript script;
        script.then([](QDialog *d) {
            // The picture is taken inside the step, while the picker is open; Rejected then ends
            // it without a choice.
            d->show();
            TestEnv::lookAt(d, "lookup-picker");
            return int(QDialog::Rejected);
        });
        QComboBox combo;
        QString code;
        LookupComboFill::fill(&combo, 6061, 6511, LookupFill::PickCategory, false, code);
        QCOMPARE(script.seen.size(), 1);
    }

    DataInitWizard wizard;
    wizard.show();
    QVERIFY(TestEnv::lookAt(&wizard, "data-init-0"));
    child<QCheckBox>(&wizard, "ChB_Agree")->setChecked(true);
    click(&wizard, "BitBtn_Next0");
    QVERIFY(TestEnv::lookAt(&wizard, "data-init-1"));
    typeText(child<QLineEdit>(&wizard, "Edt_PassWord"), "x");
    // The password is not checked here. The modules are listed by a direct call and the page is
    // set by hand, so the picture does not depend on the login data.
    wizard.ListModules();
    child<QStackedWidget>(&wizard, "PCtrl_main")->setCurrentIndex(2);
    QVERIFY(TestEnv::lookAt(&wizard, "data-init-2"));
    // This really clears the listed modules in the test's database. Unlike pages 2 and 7, page 3
    // is not set by hand before its picture.
    wizard.ClearModules();
    QVERIFY(TestEnv::lookAt(&wizard, "data-init-3"));
    child<QStackedWidget>(&wizard, "PCtrl_main")->setCurrentIndex(7);
    QVERIFY(TestEnv::lookAt(&wizard, "data-init-7"));

    SystemInfoDialog info;
    info.show();
    QVERIFY(TestEnv::lookAt(&info, "system-info"));
    QCOMPARE(SystemInfoDialog::facts().size(), 8);
    // The size was compared first, so the index exists. The third fact names the database file at
    // the end of its text.
    QVERIFY(SystemInfoDialog::facts().at(2).second.endsWith("UXDB.db"));
}

// The test class is defined in this source file, so the moc output with its slots is included
// after it.
QTEST_MAIN(TestAdminWindows)
#include "tst_adminwindows.moc"
