/*
 * Manages users, user groups and the module rights of groups in one window: a navigation panel
 * beside a stack of pages. A navigation entry switches the page and then loads it from the stores;
 * items keep database keys in their data roles, and a change goes to the store first and reaches
 * the widgets only when it succeeds. m_selectedGroup and m_batchGroup hold the group chosen on
 * their own page. m_catalogueCodes and m_granted are matched to tree nodes by position, so each
 * list and its tree must be rebuilt together.
 */
#include "useradminwindow.h"
#include "shellmodules.h"

#include "allowedcategories.h"
#include "rightsgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <dialogs.h>
#include <formlauncher.h>
#include <moduletree.h>
#include <rightsstring.h>
#include <session.h>
#include <sysuserstore.h>
#include <waitcursor.h>
#include <moduleroute.h>
#include <coremodules.h>
#include <lookupcombofill.h>
#include <moduledispatcher.h>
#include <windowopeners.h>
#include <moduletreeview.h>
#include <panelpainter.h>
#include <autobackup.h>

namespace {

// Stands for no group in m_selectedGroup and m_batchGroup. A real group with this number would be
// treated as not chosen.
constexpr int NoGroup = -100;
// Row background in the user list for accounts without a password.
const QColor kNoPassword(255, 209, 132);

QPushButton *link(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so without this the Enter key in a field could
    // press one of them.
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: #0645ad; text-decoration: underline; "
                                    "border: none; padding: 2px 8px; }"));
    return b;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QTreeWidget *listView(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *lv = new QTreeWidget(parent);
    lv->setObjectName(name);
    lv->setRootIsDecorated(false);
    lv->setHeaderLabels(headers);
    lv->setAlternatingRowColors(false);
    // Lets the view measure one row instead of each; it holds only while the rows are equally
    // high.
    lv->setUniformRowHeights(true);
    return lv;
}

QTreeWidget *treeView(const QString &name, QWidget *parent)
{
    auto *tv = new QTreeWidget(parent);
    tv->setObjectName(name);
    tv->setHeaderHidden(true);
    return tv;
}

// A labelled drop-down of the user groups.
QComboBox *groupPicker(QHBoxLayout *row, const QString &label, const QString &name, QWidget *parent)
{
    // Label and drop-down go to the end of the row in call order. The drop-down is returned empty,
    // for fillGroups() to load later.
    row->addWidget(new QLabel(label, parent));
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(160);
    row->addWidget(combo);
    return combo;
}

// A null node gives 0, the same as a node without data, so callers can treat 0 as no module.
int nodeData(const QTreeWidgetItem *node)
{
    return node ? node->data(0, ModuleTree::DataRole).toInt() : 0;
}

void fillGroups(QComboBox *combo)
{
    // Cleared before the read, so after a database error the drop-down is empty rather than out of
    // date.
    combo->clear();
    bool ok = false;
    const QList<SysGroupRow> groups = SysUserStore::groups(&ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    for (const SysGroupRow &g : groups)
        combo->addItem(g.sUGroupName, g.iUserGroupNo);
    // Qt selects the first item added to an empty drop-down. Taking that back keeps a group from
    // looking chosen before anybody chose it.
    combo->setCurrentIndex(-1);
}

// Places the granted modules by code length: each node goes below the last
// node placed one level up.
void fillGrantedTree(QTreeWidget *tree, const QList<GrantedModule> &rows, bool (*leaveOut)(int))
{
    tree->clear();
    // last[d] is the newest node at depth d, or null when the current branch has none there. The
    // rows must come in code order, parents before children.
    QList<QTreeWidgetItem *> last;
    for (const GrantedModule &m : rows) {
        if (leaveOut && leaveOut(m.moduleNo))
            continue;
        // Two characters make one level: "01" has depth 1, finds nothing at depth 0 and becomes a
        // top-level node, while "0103" has depth 2 and goes below last[1].
        const int depth = int(m.code.size()) / 2;
        // The size test comes before at(), which must not be called outside the list: if the first
        // row has depth 3, the list is still empty and the node goes to the top level.
        QTreeWidgetItem *parent = depth >= 1 && depth - 1 < last.size() ? last.at(depth - 1) : nullptr;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, m.caption);
        node->setData(0, ModuleTree::DataRole, m.moduleNo);
        node->setData(0, ModuleTree::ImageRole, m.moduleNo < 0 ? 14 : 125);
        // Eight characters are the fourth level, so a parent that turns out to hold such a row
        // gets another picture than it was given when placed.
        if (m.code.size() == 8 && parent)
            parent->setData(0, ModuleTree::ImageRole, 126);
        // Fills skipped levels with null, so that last[depth] exists: after only "01", a row of
        // depth 3 grows the list from 2 entries to 4.
        while (last.size() <= depth)
            last.append(nullptr);
        last[depth] = node;
        // A deeper level starts again below this node.
        for (int i = depth + 1; i < last.size(); ++i)
            last[i] = nullptr;
    }
    // Opens the first top-level branch with everything below it; further top-level branches stay
    // folded.
    if (tree->topLevelItemCount() > 0)
        tree->expandRecursively(tree->model()->index(0, 0));
}

// For the rights page, whose tree must hold one node for each row of m_granted: a row left out
// would shift the positions by which revokeSelected() finds a code.
bool noModuleLeftOut(int)
{
    return false;
}

} // namespace

// Builds all the widgets but reads nothing from the database; the first showEvent() does that.
UserAdminWindow::UserAdminWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmMySysUserLicense"));
    setWindowTitle(QStringLiteral("系统功能"));
    resize(1000, 640);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    Pnl_Left = buildNavigation();
    outer->addWidget(Pnl_Left);

    auto *main = new QWidget(this);
    main->setObjectName(QStringLiteral("Pnl_main"));
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(6, 6, 6, 6);
    auto *inner = new QWidget(main);
    inner->setObjectName(QStringLiteral("Pnl_righttb"));
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    PC_Main = new QStackedWidget(inner);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    // showPage() passes its Page value straight to setCurrentIndex(), so the pages must be added
    // in the order of that enumeration. The two empty widgets hold their places, which puts the
    // user list at index 4.
    PC_Main->addWidget(buildGroupRightsPage());
    PC_Main->addWidget(new QWidget(PC_Main)); // 权限一览: never shown
    PC_Main->addWidget(new QWidget(PC_Main)); // 其他相关设置: never shown
    PC_Main->addWidget(buildBatchPage());
    PC_Main->addWidget(buildUserListPage());
    PC_Main->addWidget(buildUserAdminPage());
    innerLayout->addWidget(PC_Main);
    mainLayout->addWidget(inner);
    outer->addWidget(main, 1);
    // Changing the page hides the last grant or revoke result. The label is made by
    // buildGroupRightsPage(), so it must exist before this can run.
    connect(PC_Main, &QStackedWidget::currentChanged, this, [this] { Lbl_sq_hit->hide(); });
    // Both panels are drawn as white rounded panels.
    Pnl_Left->installEventFilter(this);
    // eventFilter() paints any watched widget that is not one of the two rights trees as a panel,
    // so a filter installed on a further widget would give it that look too.
    main->installEventFilter(this);
    PC_Main->setCurrentIndex(UserList);
}

// Builds the panel from top to bottom. Both helpers below append to the same layout, so the order
// of the calls is the order on the screen.
QWidget *UserAdminWindow::buildNavigation()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Pnl_Left"));
    panel->setFixedWidth(190);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(10, 8, 6, 8);
    Lbl_YHXX_User = new QLabel(panel);
    Lbl_YHXX_User->setObjectName(QStringLiteral("Lbl_YHXX_User"));
    Lbl_YHXX_UserGroup = new QLabel(panel);
    Lbl_YHXX_UserGroup->setObjectName(QStringLiteral("Lbl_YHXX_UserGroup"));
    l->addWidget(Lbl_YHXX_User);
    l->addWidget(Lbl_YHXX_UserGroup);

    auto title = [&](const QString &name, const QString &text) {
        auto *t = new QLabel(QStringLiteral("<b>%1</b>").arg(text), panel);
        t->setObjectName(name);
        l->addSpacing(8);
        l->addWidget(t);
        return t;
    };
    // The slot parameter is generic so that entries can pass either a method of this window or a
    // lambda.
    auto add = [&](const QString &name, const QString &caption, auto slot) {
        QPushButton *b = link(name, caption, panel);
        connect(b, &QPushButton::clicked, this, slot);
        l->addWidget(b);
        return b;
    };
    title(QStringLiteral("Lbl_NavUsers"), QStringLiteral("用户管理"));
    add(QStringLiteral("Lnk_UserList"), QStringLiteral("用户信息一览"), &UserAdminWindow::showUserList);
    add(QStringLiteral("Lnk_UserAdmin"), QStringLiteral("添加用户（组）"), &UserAdminWindow::showUserAdmin);
    title(QStringLiteral("Lbl_NavRights"), QStringLiteral("授权管理"));
    Lnk_GroupRights = add(QStringLiteral("Lnk_GroupRights"), QStringLiteral("给[用户组]授权"),
                          &UserAdminWindow::showGroupRights);
    link(QStringLiteral("Lnk_OtherSettings"), QStringLiteral("其他相关设置"), panel)->hide();
    title(QStringLiteral("Lbl_NavGroup"), QStringLiteral("集团管理"));
    add(QStringLiteral("Lnk_BatchCategories"), QStringLiteral("批量分类授权"), &UserAdminWindow::showBatchCategories);
    title(QStringLiteral("Lbl_NavData"), QStringLiteral("数据管理"));
    add(QStringLiteral("Lnk_DataInit"), QStringLiteral("数据初始化"), [] {
        // Read at the click and not when the panel is built, so the request carries the user
        // logged in at that moment.
        const Session &s = session();
        ModuleDispatcher().open(OpenModuleRequest{.UserId = s.CurrentUserId,
                                                  .UserName = s.CurrentUserDbName,
                                                  .ModuleNo = ShellModules::DataInitialisation,
                                                  .ShowMode = 0});
    });
    add(QStringLiteral("Lnk_ImportCustomers"), QStringLiteral("我的客户数据Excel导入"), [] {
        WindowOpeners::importExcelData(QStringLiteral("tlcustomercom"), QStringLiteral("我的客户单位"), 6511, 6061);
    });
    add(QStringLiteral("Lnk_ImportBusiness"), QStringLiteral("我的商务日程Excel导入"), [] {
        WindowOpeners::importExcelData(QStringLiteral("tlsalebusin"), QStringLiteral("我的商务日程"), 6261, 6019);
    });
    add(QStringLiteral("Lnk_Backup"), QStringLiteral("数据备份与恢复"), [] { AutoBackup::step(0); });
    add(QStringLiteral("Lnk_SystemInfo"), QStringLiteral("本机信息"), [this] {
        // The system's own diagnostics page.
        if (QWidget *w = FormLauncher::create(QStringLiteral("TFmSystemInfo"), this)) {
            // No pointer to the window is kept, so it deletes itself on closing. Without the
            // window flag it would be embedded in this dialog, its parent.
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setWindowFlag(Qt::Window);
            w->show();
        }
    });
    l->addStretch(1);
    return panel;
}

// Lays out the granted tree, the grant and revoke buttons, the catalogue and the rights grid from
// left to right. The whole area stays hidden until chooseGroup() shows it, and the grid until
// loadRightsGrid() finds rights to edit.
QWidget *UserAdminWindow::buildGroupRightsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_GroupRights"));
    auto *l = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    CBB_JSSQ_UserGroup = groupPicker(top, QStringLiteral("第一步：选用户组："), QStringLiteral("CBB_JSSQ_UserGroup"), page);
    Lbl_UserGroup = new QLabel(QStringLiteral("用户组"), page);
    Lbl_UserGroup->setObjectName(QStringLiteral("Lbl_UserGroup"));
    top->addWidget(Lbl_UserGroup);
    auto *refresh = button(QStringLiteral("SBtn_Refresh"), QStringLiteral("刷新"), page);
    top->addWidget(refresh);
    Lbl_sq_hit = new QLabel(page);
    Lbl_sq_hit->setObjectName(QStringLiteral("Lbl_sq_hit"));
    Lbl_sq_hit->setStyleSheet(QStringLiteral("color: red;"));
    Lbl_sq_hit->hide();
    top->addWidget(Lbl_sq_hit);
    top->addStretch(1);
    l->addLayout(top);

    Pnl_Trees = new QWidget(page);
    Pnl_Trees->setObjectName(QStringLiteral("Pnl_Trees"));
    auto *trees = new QHBoxLayout(Pnl_Trees);
    trees->setContentsMargins(0, 0, 0, 0);

    auto *granted = new QVBoxLayout;
    Lbl_ChooseTitle = new QLabel(QStringLiteral("已授权："), Pnl_Trees);
    Lbl_ChooseTitle->setObjectName(QStringLiteral("Lbl_ChooseTitle"));
    granted->addWidget(Lbl_ChooseTitle);
    TV_ChooseList = treeView(QStringLiteral("TV_ChooseList"), Pnl_Trees);
    granted->addWidget(TV_ChooseList, 1);
    Pnl_LeftOC9 = new QWidget(Pnl_Trees);
    Pnl_LeftOC9->setObjectName(QStringLiteral("Pnl_LeftOC9"));
    auto *cat = new QHBoxLayout(Pnl_LeftOC9);
    cat->setContentsMargins(0, 0, 0, 0);
    cat->addWidget(new QLabel(QStringLiteral("指定管理分类："), Pnl_LeftOC9));
    Edt_sMySortNo = new QComboBox(Pnl_LeftOC9);
    Edt_sMySortNo->setObjectName(QStringLiteral("Edt_sMySortNo"));
    Edt_sMySortNo->setMinimumWidth(120);
    cat->addWidget(Edt_sMySortNo, 1);
    SBtn_sSortName = button(QStringLiteral("SBtn_sSortName"), QStringLiteral("选择"), Pnl_LeftOC9);
    cat->addWidget(SBtn_sSortName);
    QPushButton *toBatch = link(QStringLiteral("Lnk_ToBatch"), QStringLiteral("批量分类授权"), Pnl_LeftOC9);
    cat->addWidget(toBatch);
    // Shown by loadRightsGrid() only for modules that can be limited to a category.
    Pnl_LeftOC9->hide();
    granted->addWidget(Pnl_LeftOC9);
    trees->addLayout(granted, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("第二步：授权"), Pnl_Trees));
    auto *grant = button(QStringLiteral("SpeedButton1"), QStringLiteral("<< 授权"), Pnl_Trees);
    auto *revoke = button(QStringLiteral("SBtn_DeletLicense"), QStringLiteral("取消 >>"), Pnl_Trees);
    buttons->addWidget(grant);
    buttons->addWidget(revoke);
    buttons->addStretch(1);
    trees->addLayout(buttons);

    auto *standby = new QVBoxLayout;
    standby->addWidget(new QLabel(QStringLiteral("可供授权的模块"), Pnl_Trees));
    TV_StandByList = treeView(QStringLiteral("TV_StandByList"), Pnl_Trees);
    TV_StandByList->setMinimumWidth(220);
    standby->addWidget(TV_StandByList, 1);
    trees->addLayout(standby, 1);

    Pnl_ModalPower = new QWidget(Pnl_Trees);
    Pnl_ModalPower->setObjectName(QStringLiteral("Pnl_ModalPower"));
    auto *power = new QVBoxLayout(Pnl_ModalPower);
    power->setContentsMargins(0, 0, 0, 0);
    power->addWidget(new QLabel(QStringLiteral("模块权限"), Pnl_ModalPower));
    LV_ModalPower = listView(QStringLiteral("LV_ModalPower"), {QStringLiteral("功能")}, Pnl_ModalPower);
    power->addWidget(LV_ModalPower, 1);
    auto *save = new QHBoxLayout;
    SBtn_SaveModalPowerSet = button(QStringLiteral("SBtn_SaveModalPowerSet"), QStringLiteral("保存"), Pnl_ModalPower);
    SBtn_SaveModalPowerSet->setToolTip(QStringLiteral("保存设置"));
    Lbl_SaveDone = new QLabel(QStringLiteral("保存完毕"), Pnl_ModalPower);
    Lbl_SaveDone->setObjectName(QStringLiteral("Lbl_SaveDone"));
    Lbl_SaveDone->hide();
    save->addWidget(SBtn_SaveModalPowerSet);
    save->addWidget(Lbl_SaveDone);
    save->addStretch(1);
    power->addLayout(save);
    Pnl_ModalPower->setFixedWidth(260);
    Pnl_ModalPower->hide();
    trees->addWidget(Pnl_ModalPower);
    Pnl_Trees->hide();
    l->addWidget(Pnl_Trees, 1);

    // activated() comes only from a choice by the user. The clearing and reselecting in
    // fillGroupCombos() therefore does not start chooseGroup(), as currentIndexChanged() would.
    connect(CBB_JSSQ_UserGroup, &QComboBox::activated, this, &UserAdminWindow::chooseGroup);
    connect(grant, &QPushButton::clicked, this, &UserAdminWindow::grantSelected);
    connect(revoke, &QPushButton::clicked, this, &UserAdminWindow::revokeSelected);
    connect(refresh, &QPushButton::clicked, this, &UserAdminWindow::refreshRights);
    // A node's click loads its grid; beside the nodes the tree keeps its
    // node marked, so that the grid shown stays the marked node's.
    ClickWatcher::onClick(TV_ChooseList, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *n) {
        if (n)
            loadRightsGrid(n);
    });
    connect(SBtn_SaveModalPowerSet, &QPushButton::clicked, this, &UserAdminWindow::saveRightsGrid);
    connect(SBtn_sSortName, &QPushButton::clicked, this, &UserAdminWindow::pickCategory);
    // Only the page changes here: showGroupRights() has already filled the drop-downs of both
    // pages.
    connect(toBatch, &QPushButton::clicked, this, [this] { showPage(BatchCategories); });
    // Entering either tree, by the mouse (on a node or beside the nodes) or
    // by the keys, puts the last result out of sight; so does a press in a
    // tree that already had the focus.
    for (QTreeWidget *t : {TV_ChooseList, TV_StandByList}) {
        // The tree receives the focus but its viewport receives the mouse presses, so both need
        // the filter.
        t->installEventFilter(this);
        t->viewport()->installEventFilter(this);
    }
    return page;
}

// The tree on the left offers the group's modules and the list on the right shows the categories
// already assigned. A click in the tree adds an assignment; the button or the context menu removes
// one.
QWidget *UserAdminWindow::buildBatchPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_BatchCategories"));
    auto *l = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    CBB_PLFLSQ_UserGroup = groupPicker(top, QStringLiteral("选择角色："), QStringLiteral("CBB_PLFLSQ_UserGroup"), page);
    auto *refresh = button(QStringLiteral("SBtn_JTSQ_Refresh"), QStringLiteral("刷新"), page);
    top->addWidget(refresh);
    // Serves as the working field of the category picker in pickCategoryInto(), which empties it
    // and leaves only the picked name.
    Edt_sMySortNoJTSQ = new QComboBox(page);
    Edt_sMySortNoJTSQ->setObjectName(QStringLiteral("Edt_sMySortNoJTSQ"));
    Edt_sMySortNoJTSQ->setStyleSheet(QStringLiteral("color: red;"));
    Edt_sMySortNoJTSQ->setMinimumWidth(150);
    top->addWidget(Edt_sMySortNoJTSQ);
    auto *clear = button(QStringLiteral("SBtn_JTSQ_Clear"), QStringLiteral("取消分类授权"), page);
    top->addWidget(clear);
    top->addStretch(1);
    l->addLayout(top);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("已授权模块"), page));
    TV_JTSQ_Mod = treeView(QStringLiteral("TV_JTSQ_Mod"), page);
    left->addWidget(TV_JTSQ_Mod, 1);
    body->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    Lbl_JTSQ_Caption = new QLabel(QStringLiteral("用户组"), page);
    Lbl_JTSQ_Caption->setObjectName(QStringLiteral("Lbl_JTSQ_Caption"));
    right->addWidget(Lbl_JTSQ_Caption);
    LV_JTSQ_list = listView(QStringLiteral("LV_JTSQ_list"),
                            {QStringLiteral("序号"), QStringLiteral("功能模块"), QStringLiteral("授权分类")}, page);
    LV_JTSQ_list->setToolTip(QStringLiteral("请选择需要编辑授权的模块"));
    LV_JTSQ_list->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(LV_JTSQ_list, 1);
    body->addLayout(right, 2);
    l->addLayout(body, 1);

    connect(CBB_PLFLSQ_UserGroup, &QComboBox::activated, this, &UserAdminWindow::chooseBatchGroup);
    connect(refresh, &QPushButton::clicked, this, &UserAdminWindow::refreshBatch);
    connect(clear, &QPushButton::clicked, this, &UserAdminWindow::clearBatchCategory);
    ClickWatcher::onClick(TV_JTSQ_Mod, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *n) {
        if (n)
            batchModuleClicked(n);
    });
    connect(LV_JTSQ_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("取消选中的分类授权"), this, &UserAdminWindow::clearBatchCategory);
        // For a scrolling view the position is relative to the viewport, so the viewport must
        // convert it; the list itself would put the menu too high by the height of the header.
        menu.exec(LV_JTSQ_list->viewport()->mapToGlobal(p));
    });
    return page;
}

// Shows one row per user, with buttons that act on the marked row. The captions above the list
// repeat the marked user and warn when that user has no password.
QWidget *UserAdminWindow::buildUserListPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_UserList"));
    auto *l = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    Lbl_UserName = new QLabel(page);
    Lbl_UserName->setObjectName(QStringLiteral("Lbl_UserName"));
    QFont bold = Lbl_UserName->font();
    bold.setBold(true);
    Lbl_UserName->setFont(bold);
    Lbl_UserGroupName = new QLabel(page);
    Lbl_UserGroupName->setObjectName(QStringLiteral("Lbl_UserGroupName"));
    Lbl_NoPassword = new QLabel(QStringLiteral("警告：该用户没有设置登陆密码!!!"), page);
    Lbl_NoPassword->setObjectName(QStringLiteral("Lbl_NoPassword"));
    Lbl_NoPassword->setStyleSheet(QStringLiteral("color: red;"));
    Lbl_NoPassword->hide();
    top->addWidget(Lbl_UserName);
    top->addWidget(Lbl_UserGroupName);
    top->addWidget(Lbl_NoPassword);
    top->addStretch(1);
    l->addLayout(top);

    auto *bar = new QHBoxLayout;
    SBtn_RefreshUser = button(QStringLiteral("SBtn_RefreshUser"), QStringLiteral("刷新"), page);
    SBtn_Disable = button(QStringLiteral("SBtn_Disable"), QStringLiteral("禁用"), page);
    SBtn_Enable = button(QStringLiteral("SBtn_Enable"), QStringLiteral("启用"), page);
    SBtn_Move = button(QStringLiteral("SBtn_Move"), QStringLiteral("调动用户"), page);
    Lbl_ChangeGroup = new QLabel(QStringLiteral("要调去的用户组："), page);
    Lbl_ChangeGroup->setObjectName(QStringLiteral("Lbl_ChangeGroup"));
    CBB_ChangeGroup = new QComboBox(page);
    CBB_ChangeGroup->setObjectName(QStringLiteral("CBB_ChangeGroup"));
    CBB_ChangeGroup->setMinimumWidth(140);
    // The target group stays hidden until startMove() has filled it, and moveToGroup() hides it
    // again after a successful move.
    Lbl_ChangeGroup->hide();
    CBB_ChangeGroup->hide();
    // Neither action makes sense before a row is marked; userRowClicked() then enables the one
    // that fits the user's state.
    SBtn_Disable->setEnabled(false);
    SBtn_Enable->setEnabled(false);
    // The list names the base class because its elements are buttons, a label and a drop-down,
    // from which no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_RefreshUser, SBtn_Disable, SBtn_Enable, SBtn_Move,
                                                       Lbl_ChangeGroup, CBB_ChangeGroup})
        bar->addWidget(w);
    bar->addStretch(1);
    l->addLayout(bar);

    LV_UserList = listView(QStringLiteral("LV_UserList"),
                           {QStringLiteral("用户"), QStringLiteral("角色"), QStringLiteral("上次登陆"),
                            QStringLiteral("登陆IP"), QStringLiteral("状态"), QStringLiteral("密码设置")},
                           page);
    LV_UserList->header()->resizeSection(0, 140);
    LV_UserList->header()->resizeSection(1, 140);
    LV_UserList->header()->resizeSection(2, 140);
    l->addWidget(LV_UserList, 1);

    connect(SBtn_RefreshUser, &QPushButton::clicked, this, [this] {
        // Reloading replaces the rows and with them the marked one, so both buttons go back to
        // their starting state.
        SBtn_Disable->setEnabled(false);
        SBtn_Enable->setEnabled(false);
        loadUserList();
    });
    connect(SBtn_Disable, &QPushButton::clicked, this, [this] { setUserAllowed(false); });
    connect(SBtn_Enable, &QPushButton::clicked, this, [this] { setUserAllowed(true); });
    connect(SBtn_Move, &QPushButton::clicked, this, &UserAdminWindow::startMove);
    connect(CBB_ChangeGroup, &QComboBox::activated, this, &UserAdminWindow::moveToGroup);
    // A click beside the rows takes the mark away and arrives as a null row, which
    // userRowClicked() uses to clear the captions.
    ClickWatcher::onClick(LV_UserList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *r) { userRowClicked(r); });
    return page;
}

// A two-level tree of groups and their users, beside a tab bar that switches between the commands
// for groups and those for users. One entry panel per kind serves both adding and renaming.
QWidget *UserAdminWindow::buildUserAdminPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_UserAdmin"));
    auto *l = new QHBoxLayout(page);
    TV_User = treeView(QStringLiteral("TV_User"), page);
    TV_User->setRootIsDecorated(false);
    // Keeps users from folding the groups. Code can still unfold them, as loadUserTree() and
    // saveUser() do.
    TV_User->setItemsExpandable(false);
    TV_User->setContextMenuPolicy(Qt::CustomContextMenu);
    TV_User->setMinimumWidth(240);
    l->addWidget(TV_User, 1);

    auto *right = new QVBoxLayout;
    PCtr_UseAdd = new QTabBar(page);
    PCtr_UseAdd->setObjectName(QStringLiteral("PCtr_UseAdd"));
    PCtr_UseAdd->addTab(QStringLiteral("用户组管理"));
    PCtr_UseAdd->addTab(QStringLiteral("用户管理"));
    right->addWidget(PCtr_UseAdd);
    auto *links = new QHBoxLayout;
    const QStringList captions{QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("删除")};
    const QStringList keys{QStringLiteral("Add"), QStringLiteral("Edit"), QStringLiteral("Delete")};
    // The position in both link lists has a meaning used elsewhere: 0 adds, 1 renames, 2 deletes.
    for (int i = 0; i < 3; ++i) {
        m_groupLinks << link(QStringLiteral("Lnk_Group") + keys[i], captions[i], page);
        m_userLinks << link(QStringLiteral("Lnk_User") + keys[i], captions[i], page);
        links->addWidget(m_groupLinks.last());
        links->addWidget(m_userLinks.last());
        // The tab bar starts on the group tab, so the links for users begin hidden.
        m_userLinks.last()->hide();
    }
    links->addStretch(1);
    right->addLayout(links);

    // Builds one entry panel, hidden, and hands its field, button and caption back through the
    // reference parameters, so that the members are set without repeating the layout.
    auto panel = [&](const QString &name, const QString &edit, const QString &ok, const QString &okCaption,
                     QLineEdit *&editOut, QPushButton *&okOut, QLabel *&captionOut) {
        auto *p = new QGroupBox(page);
        p->setObjectName(name);
        auto *pl = new QVBoxLayout(p);
        captionOut = new QLabel(p);
        pl->addWidget(captionOut);
        auto *row = new QHBoxLayout;
        editOut = new QLineEdit(p);
        editOut->setObjectName(edit);
        okOut = button(ok, okCaption, p);
        row->addWidget(editOut, 1);
        row->addWidget(okOut);
        pl->addLayout(row);
        p->hide();
        right->addWidget(p);
        return p;
    };
    Pnl_LeftTopUG = panel(QStringLiteral("Pnl_LeftTopUG"), QStringLiteral("Edt_UserGroup"),
                          QStringLiteral("SBtn_OkUserGroup"), QStringLiteral("保存用户组"), Edt_UserGroup,
                          SBtn_OkUserGroup, Lbl_UserGroupPanel);
    Pnl_LeftTopUser = panel(QStringLiteral("Pnl_LeftTopUser"), QStringLiteral("Edt_User"), QStringLiteral("SBtn_OkUser"),
                            QStringLiteral("保存用户"), Edt_User, SBtn_OkUser, Lbl_UserPanel);

    auto *note = new QLabel(QStringLiteral("说明：\r\n    先增加[用户组](类似于[部门])，然后在该组下添加多个用户；\r\n\r\n"
                                           "    添加好用户后，再为[用户组]授权功能模块"),
                            page);
    note->setWordWrap(true);
    // An instruction like the note above it, not a link: it leads to no
    // command of its own (the links "添加" above do the adding).
    auto *steps = new QLabel(QStringLiteral("第一步:添加[用户组]\r\n\r\n第二步:添加[用户]"), page);
    steps->setObjectName(QStringLiteral("Lbl_UserSteps"));
    note->setObjectName(QStringLiteral("Lbl_UserNote"));
    right->addWidget(note);
    right->addWidget(steps);
    right->addStretch(1);
    l->addLayout(right, 1);

    // An open entry panel belongs to the tab being left, so both are hidden before the links are
    // exchanged.
    connect(PCtr_UseAdd, &QTabBar::currentChanged, this, [this](int tab) {
        Pnl_LeftTopUG->hide();
        Pnl_LeftTopUser->hide();
        for (QPushButton *b : m_groupLinks)
            b->setVisible(tab == 0);
        for (QPushButton *b : m_userLinks)
            b->setVisible(tab == 1);
    });
    connect(m_groupLinks[0], &QPushButton::clicked, this, [this] { showGroupPanel(false); });
    connect(m_groupLinks[1], &QPushButton::clicked, this, [this] { showGroupPanel(true); });
    connect(m_groupLinks[2], &QPushButton::clicked, this, &UserAdminWindow::deleteGroup);
    connect(m_userLinks[0], &QPushButton::clicked, this, [this] { showUserPanel(false); });
    connect(m_userLinks[1], &QPushButton::clicked, this, [this] { showUserPanel(true); });
    connect(m_userLinks[2], &QPushButton::clicked, this, &UserAdminWindow::deleteUser);
    connect(SBtn_OkUserGroup, &QPushButton::clicked, this, &UserAdminWindow::saveGroup);
    connect(SBtn_OkUser, &QPushButton::clicked, this, &UserAdminWindow::saveUser);
    // Enter in the field presses the save button. This must be connected by hand because button()
    // turns off the automatic default.
    connect(Edt_UserGroup, &QLineEdit::returnPressed, SBtn_OkUserGroup, &QPushButton::click);
    connect(Edt_User, &QLineEdit::returnPressed, SBtn_OkUser, &QPushButton::click);
    ClickWatcher::onClick(TV_User, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *n) {
        if (n)
            userNodeClicked(n);
    });
    connect(TV_User, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("刷新用户信息"), this, &UserAdminWindow::loadUserTree);
        menu.exec(TV_User->viewport()->mapToGlobal(p));
    });
    return page;
}

// Serves two kinds of watched widget: the rights trees, where focus or a press hides the last
// result, and the two panels, whose background it paints. It runs while the pages are still being
// built, so the tree pointers must start as null.
bool UserAdminWindow::eventFilter(QObject *watched, QEvent *e)
{
    for (QTreeWidget *t : {TV_ChooseList, TV_StandByList}) {
        if (!t)
            continue;   // not built yet
        if ((watched == t && e->type() == QEvent::FocusIn)
            || (watched == t->viewport() && e->type() == QEvent::MouseButtonPress))
            Lbl_sq_hit->hide();
        // The trees leave here, so that their own paint events do not reach the panel painting
        // below.
        if (watched == t || watched == t->viewport())
            return QDialog::eventFilter(watched, e);
    }
    // The painter ends with this block, before the panel's own paint handling starts; two painters
    // must not be active on one widget. The event then goes on through the base class.
    if (e->type() == QEvent::Paint) {
        auto *panel = static_cast<QWidget *>(watched);
        QPainter painter(panel);
        PanelPainter::paintRoundPanel(panel, painter);
    }
    return QDialog::eventFilter(watched, e);
}

// Opened as SystemUserList the window is only a list: navigation and action buttons disappear, and
// showPage() refuses the other pages. ModuleNo must be set before this is called.
void UserAdminWindow::rolesApplied()
{
    const bool listOnly = ModuleNo == ShellModules::SystemUserList;
    Pnl_Left->setVisible(!listOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_RefreshUser, SBtn_Disable, SBtn_Enable, SBtn_Move})
        w->setVisible(!listOnly);
    setWindowTitle(QStringLiteral("系统功能"));
}

// Loads the data on the first show only.
void UserAdminWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Showing the window again, for example after it was minimised, keeps the page and the rows
    // the user left.
    if (m_shown)
        return;
    m_shown = true;
    Lbl_YHXX_User->setText(session().CurrentUserDbName);
    Lbl_YHXX_UserGroup->setText(session().CurrentUserGroupName);
    loadUserList();
    showPage(UserList);
}

void UserAdminWindow::closeEvent(QCloseEvent *e)
{
    // The instance the main window keeps only goes out of sight.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Ignoring the event keeps the window and its loaded pages alive. Without an MDI frame the
        // dialog closes in the normal way.
        e->ignore();
        frame->showMinimized();
        return;
    }
    QDialog::closeEvent(e);
}

// The one place that enforces the list-only mode: a request for another page is dropped without a
// message.
void UserAdminWindow::showPage(Page page)
{
    if (ModuleNo == ShellModules::SystemUserList && page != UserList)
        return;
    PC_Main->setCurrentIndex(page);
}

// ---- navigation -------------------------------------------------------------

void UserAdminWindow::showUserList()
{
    showPage(UserList);
    loadUserList();
}

void UserAdminWindow::showUserAdmin()
{
    showPage(UserAdmin);
    loadUserTree();
}

// Each visit reads the groups and the catalogue anew. The granted tree is not touched and still
// shows the group chosen last.
void UserAdminWindow::showGroupRights()
{
    showPage(GroupRights);
    // The wait cursor lasts as long as this object, so it also ends on an early return.
    WaitCursor wait;
    fillGroupCombos();
    buildCatalogueTree();
}

// Refreshes only the drop-downs; the list and the tree are loaded by refreshBatch() once a group
// is chosen.
void UserAdminWindow::showBatchCategories()
{
    showPage(BatchCategories);
    fillGroupCombos();
}

void UserAdminWindow::fillGroupCombos()
{
    // The drop-downs keep showing the group whose rights are on screen.
    fillGroups(CBB_JSSQ_UserGroup);
    // fillGroups() leaves nothing selected. findData() gives -1 for NoGroup or for a group that no
    // longer exists, so the field then stays blank.
    CBB_JSSQ_UserGroup->setCurrentIndex(CBB_JSSQ_UserGroup->findData(m_selectedGroup));
    fillGroups(CBB_PLFLSQ_UserGroup);
    CBB_PLFLSQ_UserGroup->setCurrentIndex(CBB_PLFLSQ_UserGroup->findData(m_batchGroup));
}

// ---- group rights -------------------------------------------------------------

void UserAdminWindow::buildCatalogueTree()
{
    TV_StandByList->clear();
    // Emptied together with the tree, because grantSelected() takes the code at the position of
    // the marked node.
    m_catalogueCodes.clear();
    ModuleTreeView::build(TV_StandByList, 0, QStringLiteral("TllMyTable_f"), QStringLiteral("sOwnerSortNo"),
                          QStringLiteral("sTableNameAli"), m_catalogueCodes, ModuleTree::WholeCatalogue, nullptr,
                          QString(), 0);
    if (TV_StandByList->topLevelItemCount() > 0)
        TV_StandByList->expandRecursively(TV_StandByList->model()->index(0, 0));
}

// Reads the rights of m_selectedGroup and fills m_granted and its tree together. Both are emptied
// first, so on any early return they agree in being empty.
void UserAdminWindow::buildGrantedTree()
{
    WaitCursor wait;
    m_granted.clear();
    TV_ChooseList->clear();
    // refreshRights() relies on this: with no group set, the call only empties the page.
    if (m_selectedGroup == NoGroup)
        return;
    bool ok = false;
    m_granted = RightsStore::grantedModules(m_selectedGroup, &ok);
    if (!ok) {
        m_granted.clear();
        Dialogs::dbError();
        return;
    }
    fillGrantedTree(TV_ChooseList, m_granted, &noModuleLeftOut);
}

// Makes the chosen group current and shows its rights. What belonged to the previous group, the
// result message, the grid and the category field, is hidden first.
void UserAdminWindow::chooseGroup(int index)
{
    Pnl_Trees->show();
    Lbl_sq_hit->hide();
    Pnl_ModalPower->hide();
    Pnl_LeftOC9->hide();
    if (index < 0) {
        m_selectedGroup = NoGroup;
        Lbl_UserGroup->setText(QStringLiteral("用户组"));
        Lbl_ChooseTitle->setText(QStringLiteral("已授权："));
        TV_ChooseList->clear();
        m_granted.clear();
        return;
    }
    // Must be set before buildGrantedTree(), which takes the group from the member.
    m_selectedGroup = CBB_JSSQ_UserGroup->itemData(index).toInt();
    Lbl_UserGroup->setText(CBB_JSSQ_UserGroup->itemText(index));
    Lbl_ChooseTitle->setText(QStringLiteral("已授权：") + CBB_JSSQ_UserGroup->itemText(index) + QStringLiteral("的模块"));
    // The catalogue is built without regard to the group, so one already loaded is kept when
    // another group is chosen.
    if (TV_StandByList->topLevelItemCount() == 0)
        buildCatalogueTree();
    buildGrantedTree();
}

// Reports a grant or revoke. The rebuilt tree has lost its marked node, so the grid that belonged
// to it is hidden as well.
void UserAdminWindow::showResult(const QString &text)
{
    Lbl_sq_hit->setText(text);
    Lbl_sq_hit->show();
    Pnl_ModalPower->hide();
    Pnl_LeftOC9->hide();
}

// Grants the marked catalogue node with its branch to the chosen group. The node itself holds no
// code; its position leads to the code.
void UserAdminWindow::grantSelected()
{
    if (m_selectedGroup == NoGroup) {
        Dialogs::info(QStringLiteral("请先选择需要授权的用户组"));
        return;
    }
    QTreeWidgetItem *node = TV_StandByList->currentItem();
    if (!node) {
        Dialogs::info(QStringLiteral("请先选中可供授权模块树！"));
        return;
    }
    // Node order in the tree is the order of the codes.
    int index = 0;
    for (QTreeWidgetItemIterator it(TV_StandByList); *it && *it != node; ++it)
        ++index;
    // With the third node marked the index is 2 and the third code is taken. value() gives an
    // empty string outside the list, which is refused below instead of reaching the store.
    const QString code = m_catalogueCodes.value(index);
    WaitCursor wait;
    if (code.isEmpty() || RightsStore::grantBranch(m_selectedGroup, code) < 0) {
        Dialogs::dbError(QStringLiteral("授权失败：访问数据库出现错误！没有授权任何模块。"));
        return;
    }
    // Read again from the database, because one grant can add a whole branch.
    buildGrantedTree();
    showResult(QStringLiteral("授权模块-操作成功"));
}

// Takes the marked module and its branch away from the group, after a confirmation. No test for a
// group is needed: without one this tree is empty and has no current node.
void UserAdminWindow::revokeSelected()
{
    QTreeWidgetItem *node = TV_ChooseList->currentItem();
    if (!node) {
        Dialogs::info(QStringLiteral("请先选中要取消的已授权的导航树！"));
        return;
    }
    // Counts the nodes before the marked one in display order. That equals the row in m_granted,
    // because fillGrantedTree() makes one node per row in code order.
    int index = 0;
    for (QTreeWidgetItemIterator it(TV_ChooseList); *it && *it != node; ++it)
        ++index;
    if (index >= m_granted.size())
        return;
    const QString code = m_granted.at(index).code;
    // Asked first, a deliberate departure from revoking at once: one stray
    // click would take a group's own rights to a whole branch.
    if (!Dialogs::confirm(QStringLiteral("您真的要取消该用户组对[") + node->text(0)
                              + QStringLiteral("]及其下级模块的授权吗?确定"),
                          QStringLiteral("警告！"), true))
        return;
    WaitCursor wait;
    if (!RightsStore::revokeBranch(m_selectedGroup, code)) {
        Dialogs::dbError(QStringLiteral("取消授权失败：访问数据库出现错误！授权保持不变。"));
        return;
    }
    buildGrantedTree();
    showResult(QStringLiteral("取消授权-操作成功"));
}

// Puts the page back to no group and reads groups and catalogue anew. The group chosen on the
// batch page is kept.
void UserAdminWindow::refreshRights()
{
    Pnl_ModalPower->hide();
    Pnl_LeftOC9->hide();
    Lbl_sq_hit->hide();
    // Comes before fillGroupCombos(), which would otherwise select the old group again.
    m_selectedGroup = NoGroup;
    fillGroupCombos();
    Lbl_UserGroup->setText(QStringLiteral("用户组"));
    buildCatalogueTree();
    buildGrantedTree();
}

// Shows a category and remembers its id. m_categoryTag is what saveRightsGrid() stores, and the
// drop-down shows only the name; 0 leaves the field empty and means no limit.
void UserAdminWindow::setCategoryPanel(int categoryId)
{
    m_categoryTag = categoryId;
    Edt_sMySortNo->clear();
    // Resets the colours first, so that the warning colours of a missing category do not stay for
    // the next module.
    Edt_sMySortNo->setStyleSheet(QStringLiteral("QComboBox { color: black; background: rgb(235,235,235); }"));
    if (categoryId > 0) {
        bool exists = false;
        Edt_sMySortNo->addItem(AllowedCategories::categoryName(categoryId, &exists));
        if (!exists)
            Edt_sMySortNo->setStyleSheet(QStringLiteral("QComboBox { color: red; background: rgb(255,255,128); }"));
    }
}

// Fills the grid for the clicked module: one tickable row per right, and the category field where
// the module has one. Modules without rights to set leave the panel hidden.
void UserAdminWindow::loadRightsGrid(QTreeWidgetItem *node)
{
    Lbl_sq_hit->hide();
    if (!node)
        return;
    WaitCursor wait;
    // Remembered so that saveRightsGrid() can check that the marked node is still the one shown.
    m_gridModule = nodeData(node);
    LV_ModalPower->clear();
    Pnl_ModalPower->show();
    // Drops the category of the module shown before, so that it cannot be saved with this one.
    setCategoryPanel(0);
    Pnl_LeftOC9->hide();
    const RightsGrid::Kind kind = RightsGrid::kind(m_gridModule);
    if (kind == RightsGrid::Nothing) {
        Pnl_ModalPower->hide();
        return;
    }
    bool ok = false;
    const QHash<QString, int> columns = RightsStore::rightsColumns(m_selectedGroup, m_gridModule, &ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    QString rights;
    // The search does not stop at a match, so the last row of a module counts if it occurs twice;
    // saveRightsGrid() follows the same rule.
    for (const GrantedModule &m : m_granted)
        if (m.moduleNo == m_gridModule)
            rights = m.rights;
    for (const RightsGridRow &row : RightsGrid::rows(m_gridModule, rights, columns)) {
        auto *item = new QTreeWidgetItem(LV_ModalPower, {row.label});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        // The item carries where its tick belongs, a column name and a position, so that
        // saveRightsGrid() can rebuild the row without asking RightsGrid again.
        item->setData(0, Qt::UserRole, row.column);
        item->setData(0, Qt::UserRole + 1, row.position);
    }
    if (RightsGrid::hasCategory(m_gridModule)) {
        setCategoryPanel(AllowedCategories::ofModule(m_selectedGroup, m_gridModule));
        Pnl_LeftOC9->show();
        SBtn_sSortName->setEnabled(true);
    }
    // A successful save leaves the button off and its note showing; loading a grid undoes both.
    SBtn_SaveModalPowerSet->setEnabled(true);
    Lbl_SaveDone->hide();
}

// Turns the ticks back into grid rows, merges them into the stored rights and saves these together
// with the category.
void UserAdminWindow::saveRightsGrid()
{
    QTreeWidgetItem *node = TV_ChooseList->currentItem();
    // If the current node has changed since the grid was loaded, nothing is saved, so the ticks
    // cannot land on another module.
    if (!node || nodeData(node) != m_gridModule)
        return;
    QList<RightsGridRow> rows;
    for (int i = 0; i < LV_ModalPower->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LV_ModalPower->topLevelItem(i);
        rows << RightsGridRow{item->text(0), item->data(0, Qt::UserRole).toString(),
                              item->checkState(0) == Qt::Checked, item->data(0, Qt::UserRole + 1).toInt()};
    }
    QString stored;
    for (const GrantedModule &m : m_granted)
        if (m.moduleNo == m_gridModule)
            stored = m.rights;
    QList<QPair<QString, int>> columns;
    // Starts from the stored string, so apply() has the module's earlier rights to work from and
    // not only the rows on screen. Rights kept in columns come back separately through the last
    // argument.
    const QString rights = RightsGrid::apply(stored, rows, &columns);
    // A module without a category passes 0, whatever the tag still holds.
    const int category = RightsGrid::hasCategory(m_gridModule) ? m_categoryTag : 0;
    WaitCursor wait;
    // Both failures return before the button is turned off, so the user can try again with the
    // ticks still in place.
    switch (RightsStore::saveModule(m_selectedGroup, m_gridModule, !rows.isEmpty(), rights, columns, category)) {
    case RightsStore::RightsFailed:
        Dialogs::error(QStringLiteral("保存数据出现错误！"));
        return;
    case RightsStore::CategoryFailed:
        Dialogs::error(QStringLiteral("更新数据出现错误！"));
        return;
    case RightsStore::Saved:
        break;
    }
    // Stays off until a grid is loaded again.
    SBtn_SaveModalPowerSet->setEnabled(false);
    Lbl_SaveDone->show();
    Dialogs::info(QStringLiteral("保存当前模块【指定管理分类(树型)】授权完毕！"));
}

// Lets the user pick a category for a module and leaves its name in the drop-down. It returns the
// id, 0 when no particular category was picked, or -1 when the type could not be read or the user
// cancelled. It stores nothing; that is left to the caller.
int UserAdminWindow::pickCategoryInto(int moduleNo, QComboBox *combo)
{
    const int type = AllowedCategories::categoryType(moduleNo);
    if (type < 0) {
        Dialogs::dbError();
        return -1;
    }
    QString code;
    const std::optional<int> picked
        = LookupComboFill::fill(combo, ModuleNo, type, LookupFill::PickCategory, false, code);
    // The picker works in the same drop-down, so its entries are removed before the picked name
    // goes in.
    combo->clear();
    if (!picked)
        return -1; // cancelled: nothing changes
    const int id = *picked;
    if (id > 0)
        combo->addItem(AllowedCategories::categoryName(id));
    return id;
}

// Changes only the category on screen; it is stored when saveRightsGrid() runs.
void UserAdminWindow::pickCategory()
{
    if (!TV_ChooseList->currentItem() || m_gridModule == 0)
        return;
    // Kept because pickCategoryInto() empties the field even when the user cancels; on -1 the
    // former category is put back.
    const int previous = m_categoryTag;
    const int id = pickCategoryInto(m_gridModule, Edt_sMySortNo);
    if (id < 0) {
        setCategoryPanel(previous);
        return;
    }
    setCategoryPanel(id);
    // No category means the whole module, the opposite of what an empty field may suggest, so the
    // user is told.
    if (id == 0)
        Dialogs::info(QStringLiteral("您未授权该用户组管理【") + TV_ChooseList->currentItem()->text(0)
                      + QStringLiteral("】的特定类别，即可以管理该模块全部类别的信息！"));
}

// ---- batch categories -------------------------------------------------------

void UserAdminWindow::chooseBatchGroup(int index)
{
    // Any index below 0 becomes NoGroup, for which refreshBatch() only asks the user to choose a
    // group.
    m_batchGroup = index < 0 ? NoGroup : CBB_PLFLSQ_UserGroup->itemData(index).toInt();
    if (m_batchGroup == NoGroup) {
        Lbl_JTSQ_Caption->setText(QStringLiteral("用户组"));
        TV_JTSQ_Mod->clear();
    }
    refreshBatch();
}

// Loads the list of assignments and the module tree for the chosen group. The refresh button calls
// it too, so it checks for a group itself.
void UserAdminWindow::refreshBatch()
{
    if (m_batchGroup == NoGroup) {
        Dialogs::info(QStringLiteral("请先选择左面的用户(用户组)！"));
        return;
    }
    Lbl_JTSQ_Caption->setText(CBB_PLFLSQ_UserGroup->currentText() + QStringLiteral("已授权的分类授权一览表"));
    fillBatchList();
    buildBatchTree();
}

// Lists the group's assigned categories, numbered from 1 in the order the store returns them.
void UserAdminWindow::fillBatchList()
{
    LV_JTSQ_list->clear();
    bool ok = false;
    const QList<AllowedCategoryRow> rows = AllowedCategories::ofGroup(m_batchGroup, &ok);
    if (!ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return;
    }
    int n = 0;
    for (const AllowedCategoryRow &r : rows) {
        auto *item = new QTreeWidgetItem(LV_JTSQ_list, {QString::number(++n), r.moduleCaption, r.categoryName});
        // The row id is the key by which an assignment is cleared. The next role notes whether the
        // category was deleted, which batchModuleClicked() tests.
        item->setData(0, Qt::UserRole, r.rightsRowId);
        item->setData(0, Qt::UserRole + 1, r.deleted);
        if (r.deleted)
            item->setForeground(2, Qt::red);
    }
}

// Shows the granted modules without those that leftOutOfBatch() excludes.
void UserAdminWindow::buildBatchTree()
{
    bool ok = false;
    const QList<GrantedModule> rows = RightsStore::grantedModules(m_batchGroup, &ok);
    if (!ok) {
        Dialogs::dbError();
        TV_JTSQ_Mod->clear();
        return;
    }
    // Rows may be left out here because clicks on this tree use the module number in the node, not
    // its position in a list.
    fillGrantedTree(TV_JTSQ_Mod, rows, &AllowedCategories::leftOutOfBatch);
}

// Assigns a category to the clicked module. An assignment whose category was deleted is cleared
// first and can be replaced; a valid one ends the click without a message.
void UserAdminWindow::batchModuleClicked(QTreeWidgetItem *node)
{
    if (!node || CBB_PLFLSQ_UserGroup->currentIndex() < 0 || m_batchGroup == NoGroup)
        return;
    // Runs backwards because rows are deleted on the way: removing row 2 moves only the rows after
    // it, which are already done.
    for (int i = LV_JTSQ_list->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *row = LV_JTSQ_list->topLevelItem(i);
        // List rows hold no module number, so they are matched to the node by caption.
        if (row->text(1) != node->text(0))
            continue;
        if (!row->data(0, Qt::UserRole + 1).toBool())
            return; // a valid allowed category must be removed first
        if (RightsStore::clearAllowedCategory(row->data(0, Qt::UserRole).toInt()))
            delete row;
        else
            Dialogs::error(QStringLiteral("更新数据出现错误！"));
    }
    // Nodes without a positive number, such as branch headings, have no category to assign.
    const int module = nodeData(node);
    if (module <= 0)
        return;
    const int id = pickCategoryInto(module, Edt_sMySortNoJTSQ);
    // Covers cancelling, a failed lookup and picking no particular category alike.
    if (id <= 0)
        return; // nothing picked: nothing changes
    if (!RightsStore::setAllowedCategory(m_batchGroup, module, id)) {
        Dialogs::error(QStringLiteral("更新数据出现错误！"));
        return;
    }
    // Appended with the next number: after three rows it gets 4.
    auto *item = new QTreeWidgetItem(LV_JTSQ_list, {QString::number(LV_JTSQ_list->topLevelItemCount() + 1), node->text(0),
                                                    AllowedCategories::categoryName(id)});
    // Zero stands in until the real id is found below. The row was just stored with a valid
    // category, so the deleted mark is false.
    item->setData(0, Qt::UserRole, 0);
    item->setData(0, Qt::UserRole + 1, false);
    // The row id is needed to clear it later: read it back.
    for (const AllowedCategoryRow &r : AllowedCategories::ofGroup(m_batchGroup))
        if (r.moduleNo == module)
            item->setData(0, Qt::UserRole, r.rightsRowId);
}

// Used by both the button and the context menu. Clearing an assignment opens all categories of the
// module to the group again.
void UserAdminWindow::clearBatchCategory()
{
    QTreeWidgetItem *row = LV_JTSQ_list->currentItem();
    if (!row) {
        Dialogs::info(QStringLiteral("请先选择需要取消的分类授权，取消后即可管理该模块全部！"));
        return;
    }
    if (!RightsStore::clearAllowedCategory(row->data(0, Qt::UserRole).toInt())) {
        Dialogs::error(QStringLiteral("更新数据出现错误！"));
        return;
    }
    // Deleting the item also takes it out of the list widget.
    delete row;
}

// ---- user list ----------------------------------------------------------------

void UserAdminWindow::loadUserList()
{
    WaitCursor wait;
    bool ok = false;
    const QList<SysUserRow> users = SysUserStore::allUsers(&ok);
    // Checked before the list is cleared, so after a failed read the old rows stay visible.
    if (!ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return;
    }
    LV_UserList->clear();
    // Day zero of Delphi and OLE date values, which an empty date turns into when it is stored as
    // a number.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    for (const SysUserRow &u : users) {
        // A date up to two days after day zero counts as no login: 1900-01-01 is day 2 and shows
        // as blank.
        const bool noLogin = !u.dLastlogin.isValid() || epoch.daysTo(u.dLastlogin) <= 2;
        // Only whether a password exists is shown: a fixed row of asterisks, or nothing. A
        // password of spaces counts as none.
        const bool hasPassword = !u.sPassword.trimmed().isEmpty();
        auto *item = new QTreeWidgetItem(
            LV_UserList, {u.sUserName, u.sUGroupName,
                          noLogin ? QString() : u.dLastlogin.toString(QStringLiteral("yyyy-MM-dd hh:mm")), u.sLoginIP,
                          u.iAllow == 1 ? QStringLiteral("有效") : QStringLiteral("禁用"),
                          hasPassword ? QStringLiteral("********") : QString()});
        item->setData(0, Qt::UserRole, u.iUserID);
        // Only the value 1 counts as enabled; any other number shows the user as disabled.
        item->setForeground(4, u.iAllow == 1 ? Qt::darkGreen : Qt::red);
        if (!hasPassword)
            for (int c = 0; c < LV_UserList->columnCount(); ++c)
                item->setBackground(c, kNoPassword);
    }
}

// Copies the marked row into the captions and sets the buttons to match it. It reads the texts on
// screen and not the database.
void UserAdminWindow::userRowClicked(QTreeWidgetItem *row)
{
    // Beside the rows no user is marked: none is shown and none can be
    // enabled or disabled, as after "刷新".
    if (!row) {
        Lbl_UserName->clear();
        Lbl_UserGroupName->clear();
        SBtn_Disable->setEnabled(false);
        SBtn_Enable->setEnabled(false);
        Lbl_NoPassword->hide();
        return;
    }
    Lbl_UserName->setText(row->text(0));
    Lbl_UserGroupName->setText(row->text(1));
    // Compares the word shown in the status column, so the wording must stay the same here, in
    // loadUserList() and in setUserAllowed().
    const bool enabled = row->text(4) == QStringLiteral("有效");
    SBtn_Disable->setEnabled(enabled);
    SBtn_Enable->setEnabled(!enabled);
    // loadUserList() leaves this column blank exactly when there is no password.
    Lbl_NoPassword->setVisible(row->text(5).isEmpty());
}

// Enables or disables the marked user. The operation only selects the wording of the messages; the
// flag decides what is stored.
void UserAdminWindow::setUserAllowed(bool allowed)
{
    QTreeWidgetItem *row = LV_UserList->currentItem();
    const SysUserStore::Operation op = allowed ? SysUserStore::EnableUser : SysUserStore::DisableUser;
    if (!row) {
        Dialogs::info(SysUserStore::message(op, SysUserStore::NotFound));
        return;
    }
    const SysUserStore::Result r = SysUserStore::setAllowed(row->data(0, Qt::UserRole).toInt(), allowed);
    if (r != SysUserStore::Ok) {
        Dialogs::info(SysUserStore::message(op, r));
        return;
    }
    // The row and both buttons are set by hand to what a reload and a click would show, so the
    // list keeps its place and its mark.
    row->setText(4, allowed ? QStringLiteral("有效") : QStringLiteral("禁用"));
    row->setForeground(4, allowed ? Qt::darkGreen : Qt::red);
    SBtn_Disable->setEnabled(allowed);
    SBtn_Enable->setEnabled(!allowed);
}

// First half of a move: offers the target groups. The move itself happens in moveToGroup() as soon
// as one is chosen.
void UserAdminWindow::startMove()
{
    if (!LV_UserList->currentItem()) {
        Dialogs::info(QStringLiteral("请先选择要调动的用户！"));
        return;
    }
    fillGroups(CBB_ChangeGroup);
    Lbl_ChangeGroup->show();
    CBB_ChangeGroup->show();
}

// Second half of a move. It looks up the marked row again, since the mark may have changed or gone
// after startMove().
void UserAdminWindow::moveToGroup(int index)
{
    QTreeWidgetItem *row = LV_UserList->currentItem();
    if (!row) {
        Dialogs::info(QStringLiteral("请先选择要调动的用户！"));
        return;
    }
    if (index < 0)
        return;
    const SysUserStore::Result r =
        SysUserStore::moveUser(row->data(0, Qt::UserRole).toInt(), CBB_ChangeGroup->itemData(index).toInt());
    // A database failure is shown as an error, a refusal by the store as information. In both
    // cases the drop-down stays open for another choice.
    if (r == SysUserStore::DatabaseError) {
        Dialogs::error(QStringLiteral("更新数据出现错误！"));
        return;
    }
    if (r != SysUserStore::Ok) {
        Dialogs::info(SysUserStore::message(SysUserStore::MoveUser, r));
        return;
    }
    row->setText(1, CBB_ChangeGroup->itemText(index));
    Lbl_UserGroupName->setText(CBB_ChangeGroup->itemText(index));
    Lbl_ChangeGroup->hide();
    CBB_ChangeGroup->hide();
}

// ---- users and groups ---------------------------------------------------------

void UserAdminWindow::loadUserTree()
{
    WaitCursor wait;
    TV_User->clear();
    bool ok = false;
    const QList<SysGroupRow> groups = SysUserStore::groups(&ok);
    if (!ok)
        return;
    // Groups are top-level nodes and users their children, and the other methods tell them apart
    // by node->parent(). Both keep their key in the same role, so the level must be checked before
    // a number is used as a group or a user.
    for (const SysGroupRow &g : groups) {
        auto *node = new QTreeWidgetItem(TV_User, {g.sUGroupName});
        node->setData(0, ModuleTree::DataRole, g.iUserGroupNo);
        for (const SysUserRow &u : SysUserStore::usersOfGroup(g.iUserGroupNo, &ok)) {
            auto *child = new QTreeWidgetItem(node, {u.sUserName});
            child->setData(0, ModuleTree::DataRole, u.iUserID);
        }
        if (!ok)
            return;
    }
    // Needed because users cannot unfold the groups themselves in this tree.
    TV_User->expandAll();
}

// Position in display order from 0, counting groups and users alike: after a first group with two
// users, the second group is at 3. A null or unknown node gives -1.
int UserAdminWindow::treePosition(QTreeWidgetItem *node) const
{
    int i = 0;
    for (QTreeWidgetItemIterator it(TV_User); *it; ++it, ++i)
        if (*it == node)
            return i;
    return -1;
}

// Compares exactly, so names that differ only in upper and lower case count as different.
bool UserAdminWindow::treeHasCaption(const QString &name) const
{
    for (QTreeWidgetItemIterator it(TV_User); *it; ++it)
        if ((*it)->text(0) == name)
            return true;
    return false;
}

// Brings the entry fields and links in line with the clicked node. A field receives the node's
// name only while the panel of its kind is open for renaming; otherwise both stay empty.
void UserAdminWindow::userNodeClicked(QTreeWidgetItem *node)
{
    Edt_UserGroup->clear();
    Edt_User->clear();
    if (!node)
        return;
    const bool isGroup = !node->parent();
    if (isGroup && Pnl_LeftTopUG->isVisible() && m_groupMode == 1)
        Edt_UserGroup->setText(node->text(0));
    if (!isGroup && Pnl_LeftTopUser->isVisible() && m_userMode == 1)
        Edt_User->setText(node->text(0));
    // Rename and delete follow the kind of node. The links for adding stay enabled, since a user
    // can be added from a group or from one of its users.
    m_userLinks[1]->setEnabled(!isGroup);
    m_userLinks[2]->setEnabled(!isGroup);
    m_groupLinks[1]->setEnabled(isGroup);
    m_groupLinks[2]->setEnabled(isGroup);
}

// Opens the group panel for adding or renaming and closes the user panel, so that only one entry
// field is in use.
void UserAdminWindow::showGroupPanel(bool rename)
{
    Pnl_LeftTopUser->hide();
    Pnl_LeftTopUG->show();
    // 1 renames and -1 adds. saveGroup() tests only for 1, so any other value adds.
    m_groupMode = rename ? 1 : -1;
    Lbl_UserGroupPanel->setText(rename ? QStringLiteral("修改用户组") : QStringLiteral("增加用户组"));
    Edt_UserGroup->clear();
    QTreeWidgetItem *node = TV_User->currentItem();
    // The old name is offered only when a group is marked; with a user marked the field stays
    // empty.
    if (rename && node && !node->parent())
        Edt_UserGroup->setText(node->text(0));
    Edt_UserGroup->setFocus();
}

// The counterpart of showGroupPanel() for users, offering the old name only when the marked node
// has a parent.
void UserAdminWindow::showUserPanel(bool rename)
{
    Pnl_LeftTopUG->hide();
    Pnl_LeftTopUser->show();
    m_userMode = rename ? 1 : -1;
    Lbl_UserPanel->setText(rename ? QStringLiteral("修改用户") : QStringLiteral("增加用户"));
    Edt_User->clear();
    QTreeWidgetItem *node = TV_User->currentItem();
    if (rename && node && node->parent())
        Edt_User->setText(node->text(0));
    Edt_User->setFocus();
}

// Checks a trimmed name against the loaded tree before the store is asked, and tells the user why
// it is refused. The node being renamed counts too, so an unchanged name is refused as taken.
bool UserAdminWindow::nameAccepted(const QString &name, int operation) const
{
    const auto op = SysUserStore::Operation(operation);
    if (name.isEmpty()) {
        Dialogs::info(SysUserStore::message(op, SysUserStore::BlankName));
        return false;
    }
    // Taken by any node, group or user: the name must be new.
    if (treeHasCaption(name)) {
        Dialogs::info(SysUserStore::message(op, SysUserStore::NameTaken));
        return false;
    }
    return true;
}

// Adds a group or renames the marked one, depending on the mode set by showGroupPanel().
void UserAdminWindow::saveGroup()
{
    const QString name = Edt_UserGroup->text().trimmed();
    const SysUserStore::Operation op = m_groupMode == 1 ? SysUserStore::RenameGroup : SysUserStore::AddGroup;
    if (!nameAccepted(name, op))
        return;
    QTreeWidgetItem *node = TV_User->currentItem();
    if (m_groupMode != 1) {
        int order = 0;
        for (QTreeWidgetItemIterator it(TV_User); *it; ++it)
            ++order;
        // The new group's order is the node count plus one, so 6 in a tree of five nodes. With a
        // group marked it takes that group's position instead.
        order += 1;
        if (node && !node->parent())
            order = treePosition(node);
        int groupNo = 0;
        const SysUserStore::Result r = SysUserStore::addGroup(name, order, &groupNo);
        if (r != SysUserStore::Ok) {
            Dialogs::error(SysUserStore::message(op, r));
            return;
        }
        auto *added = new QTreeWidgetItem(TV_User, {name});
        // Without the number from the store the new node could not be renamed, deleted or given
        // users before the next load.
        added->setData(0, ModuleTree::DataRole, groupNo);
        // The new group becomes current, so a user added next goes into it.
        TV_User->setCurrentItem(added);
        Edt_UserGroup->clear();
        TV_User->setFocus();
        return;
    }
    if (!node) {
        Dialogs::error(QStringLiteral("请先选择要改名的[用户组]"));
        return;
    }
    if (node->parent()) {
        Dialogs::error(QStringLiteral("您选择的是用户，请先选择要改名的[用户组]"));
        return;
    }
    // The position goes along with the name, so a rename also passes on the group's present place
    // in the tree.
    const SysUserStore::Result r = SysUserStore::renameGroup(nodeData(node), name, treePosition(node));
    if (r != SysUserStore::Ok) {
        Dialogs::error(SysUserStore::message(op, r));
        return;
    }
    node->setText(0, name);
}

// Adds a user or renames the marked one, depending on the mode set by showUserPanel().
void UserAdminWindow::saveUser()
{
    const QString name = Edt_User->text().trimmed();
    const SysUserStore::Operation op = m_userMode == 1 ? SysUserStore::RenameUser : SysUserStore::AddUser;
    if (!nameAccepted(name, op))
        return;
    QTreeWidgetItem *node = TV_User->currentItem();
    if (m_userMode != 1) {
        if (!node) {
            Dialogs::info(QStringLiteral("请先选中要增加[用户]的[用户组]！"));
            return;
        }
        // With a user marked the new one joins the same group, so several can be added in a row
        // although each new user becomes current.
        QTreeWidgetItem *group = node->parent() ? node->parent() : node;
        int userId = 0;
        const SysUserStore::Result r = SysUserStore::addUser(nodeData(group), name, &userId);
        if (r != SysUserStore::Ok) {
            Dialogs::error(SysUserStore::message(op, r));
            return;
        }
        auto *added = new QTreeWidgetItem(group, {name});
        // Keeps the id from the store, so the new user can be renamed or deleted at once.
        added->setData(0, ModuleTree::DataRole, userId);
        group->setExpanded(true);
        TV_User->setCurrentItem(added);
        Edt_User->clear();
        return;
    }
    if (!node) {
        Dialogs::info(QStringLiteral("请先选中要修改的[用户]！"));
        return;
    }
    if (!node->parent()) {
        Dialogs::info(QStringLiteral("您选的是[用户组]，请先选中要修改的[用户]！"));
        return;
    }
    // The administrator is recognised by the present name and may not be renamed.
    if (SysUserStore::isAdministrator(node->text(0))) {
        Dialogs::info(SysUserStore::message(op, SysUserStore::Administrator));
        return;
    }
    // The store gets the number of the group as well as the user's id, hence the earlier check
    // that the node has a parent.
    const SysUserStore::Result r = SysUserStore::renameUser(nodeData(node), nodeData(node->parent()), name);
    if (r != SysUserStore::Ok) {
        Dialogs::error(SysUserStore::message(op, r));
        return;
    }
    node->setText(0, name);
}

// Deletes the marked group, which must be empty. The checks go from missing choice to wrong kind
// to content, so the user gets the message that fits and is asked to confirm only when the
// deletion can be tried.
void UserAdminWindow::deleteGroup()
{
    QTreeWidgetItem *node = TV_User->currentItem();
    if (!node) {
        Dialogs::error(QStringLiteral("请先选择要删除的用户组，并且确定该组下没有用户"));
        return;
    }
    if (node->parent()) {
        Dialogs::error(QStringLiteral("您选择的是用户，请先选择要删除的用户组"));
        return;
    }
    // Judged by the tree as it was loaded; the store's own result is still checked after the call.
    if (node->childCount() > 0) {
        Dialogs::error(QStringLiteral("您要删除用户组下包含有用户，请先删除该组用户"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您真的要删除该用户组，删除后不可恢复?确定"), QStringLiteral("警告！"), true, true))
        return;
    const SysUserStore::Result r = SysUserStore::deleteGroup(nodeData(node));
    if (r != SysUserStore::Ok) {
        Dialogs::error(SysUserStore::message(SysUserStore::DeleteGroup, r));
        return;
    }
    delete node;
}

// Deletes the marked user after a confirmation. Groups and the administrator are turned away
// before the question is asked.
void UserAdminWindow::deleteUser()
{
    QTreeWidgetItem *node = TV_User->currentItem();
    if (!node) {
        Dialogs::info(QStringLiteral("请先选择要删除的用户"));
        return;
    }
    if (!node->parent()) {
        Dialogs::error(QStringLiteral("您选择的是用户组，请先选择要删除的用户"));
        return;
    }
    if (SysUserStore::isAdministrator(node->text(0))) {
        Dialogs::info(SysUserStore::message(SysUserStore::DeleteUser, SysUserStore::Administrator));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您真的要删除该用户，删除后不可恢复?确定"), QStringLiteral("警告！"), true))
        return;
    const SysUserStore::Result r = SysUserStore::deleteUser(nodeData(node));
    if (r != SysUserStore::Ok) {
        Dialogs::error(SysUserStore::message(SysUserStore::DeleteUser, r));
        return;
    }
    // Reached only after the store has deleted the user. The tree widget drops the node by itself,
    // so no reload is needed.
    delete node;
}
