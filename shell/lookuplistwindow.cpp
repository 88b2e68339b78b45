/*
 * Edits plain lists and category trees kept by BaseInfoStore, and doubles as a modal picker for
 * one of them. The first show runs setUpForMode, so a caller has to set PickMode, ListType and the
 * allowed category before that. In management a click in the type list sets m_currentType and
 * m_currentKind, and the kind decides between relist and rebuildTree; a picker derives both from
 * what its caller set. Changes go to the store first, and the page is then read again instead of
 * being patched.
 */
#include "lookuplistwindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <baseinfostore.h>
#include <categoryrestriction.h>
#include <clickwatcher.h>
#include <dialogs.h>
#include <moduletree.h>
#include <rightsstring.h>
#include <waitcursor.h>
#include <grouprights.h>
#include <moduletreeview.h>

namespace {

QPushButton *toolButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Keeps the button from becoming the dialog's default button, the one that Enter would press.
    b->setAutoDefault(false);
    b->setFlat(true);
    return b;
}

const QColor kStripe(225, 240, 255);

} // namespace

LookupListWindow::LookupListWindow(QWidget *parent)
    : QDialog(parent)
{
    // Only the starting value: a caller that wants a pick changes PickMode after construction and
    // before the first show, when setUpForMode lays the window out by it.
    PickMode = Management;
    setObjectName(QStringLiteral("FmBaseInfoSet"));
    setWindowTitle(QStringLiteral("常用信息设置"));
    buildWindow();
}

// Creates the widgets for both uses at once and connects them; setUpForMode later hides what a
// picker does not need and shows its find button. The edit and find panels start hidden and appear
// on their commands.
void LookupListWindow::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    TBtn_Close = toolButton(QStringLiteral("TBtn_Close"), QStringLiteral("关闭"), this);
    TBtn_Refresh = toolButton(QStringLiteral("TBtn_Refresh"), QStringLiteral("刷新"), this);
    auto *add = toolButton(QStringLiteral("TBtn_New"), QStringLiteral("新增"), this);
    auto *modify = toolButton(QStringLiteral("TBtn_Modify"), QStringLiteral("修改"), this);
    auto *remove = toolButton(QStringLiteral("TBtn_Delete"), QStringLiteral("删除"), this);
    TBtn_Find = toolButton(QStringLiteral("TBtn_Find"), QStringLiteral("查找"), this);
    TBtn_Find->hide();
    for (QPushButton *b : {TBtn_Close, TBtn_Refresh, add, modify, remove, TBtn_Find})
        bar->addWidget(b);
    Lbl_Caption = new QLabel(this);
    Lbl_Caption->setObjectName(QStringLiteral("Lbl_Caption"));
    bar->addWidget(Lbl_Caption, 1);
    outer->addLayout(bar);

    auto *body = new QHBoxLayout;
    Pnl_Left = new QWidget(this);
    Pnl_Left->setObjectName(QStringLiteral("Pnl_Left"));
    auto *left = new QVBoxLayout(Pnl_Left);
    left->setContentsMargins(0, 0, 0, 0);
    auto *search = new QHBoxLayout;
    // The hint is ordinary text in the box, not a placeholder, so eventFilter has to compare with
    // exactly this string to clear it.
    Edt_Search = new QLineEdit(QStringLiteral("名称查询"), Pnl_Left);
    Edt_Search->setObjectName(QStringLiteral("Edt_Search"));
    auto *searchButton = toolButton(QStringLiteral("SBtn_Search"), QStringLiteral("查询"), Pnl_Left);
    searchButton->setToolTip(QStringLiteral("查询设置名称"));
    search->addWidget(Edt_Search, 1);
    search->addWidget(searchButton);
    left->addLayout(search);
    TabCtr_Left = new QTabBar(Pnl_Left);
    TabCtr_Left->setObjectName(QStringLiteral("TabCtr_Left"));
    // The order of the tabs counts: listTypes turns tab 0 into kind 2 and the other one into kind
    // 3.
    TabCtr_Left->addTab(QStringLiteral("下拉选项"));
    TabCtr_Left->addTab(QStringLiteral("分类树"));
    left->addWidget(TabCtr_Left);
    LV_Left = new QTreeWidget(Pnl_Left);
    LV_Left->setObjectName(QStringLiteral("LV_Left"));
    LV_Left->setRootIsDecorated(false);
    LV_Left->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("归类")});
    LV_Left->header()->resizeSection(0, 150);
    left->addWidget(LV_Left, 1);
    Pnl_Left->setFixedWidth(280);
    body->addWidget(Pnl_Left);

    auto *right = new QVBoxLayout;
    Pnl_Edit = new QWidget(this);
    Pnl_Edit->setObjectName(QStringLiteral("Pnl_Edit"));
    auto *edit = new QHBoxLayout(Pnl_Edit);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->addWidget(new QLabel(QStringLiteral("内容："), Pnl_Edit));
    Edt_BaseInfo = new QLineEdit(Pnl_Edit);
    Edt_BaseInfo->setObjectName(QStringLiteral("Edt_BaseInfo"));
    BitBtn_Save = new QPushButton(QStringLiteral("新增"), Pnl_Edit);
    BitBtn_Save->setObjectName(QStringLiteral("BitBtn_Save"));
    BitBtn_Save->setAutoDefault(false);
    edit->addWidget(Edt_BaseInfo, 1);
    edit->addWidget(BitBtn_Save);
    Pnl_Edit->hide();
    right->addWidget(Pnl_Edit);
    Pnl_Find = new QWidget(this);
    Pnl_Find->setObjectName(QStringLiteral("Pnl_Find"));
    auto *find = new QHBoxLayout(Pnl_Find);
    find->setContentsMargins(0, 0, 0, 0);
    find->addWidget(new QLabel(QStringLiteral("查找："), Pnl_Find));
    Edt_Find = new QLineEdit(Pnl_Find);
    Edt_Find->setObjectName(QStringLiteral("Edt_Find"));
    auto *findButton = new QPushButton(QStringLiteral("查找"), Pnl_Find);
    findButton->setObjectName(QStringLiteral("SBtn_Find"));
    findButton->setAutoDefault(false);
    find->addWidget(Edt_Find, 1);
    find->addWidget(findButton);
    Pnl_Find->hide();
    right->addWidget(Pnl_Find);
    PC_Right = new QStackedWidget(this);
    PC_Right->setObjectName(QStringLiteral("PC_Right"));
    LV_Main = new QTreeWidget(PC_Right);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    // Column 0 holds a running number, so an entry's name is in column 1. The tree has its name in
    // column 0, which is why choose, startModify and findInPicker tell the two pages apart.
    LV_Main->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("内容")});
    LV_Main->header()->resizeSection(0, 50);
    TV_main = new QTreeWidget(PC_Right);
    TV_main->setObjectName(QStringLiteral("TV_main"));
    TV_main->setHeaderHidden(true);
    // The order has to follow the Page enum: LV_Main becomes index 0 and TV_main index 1, and
    // isTreePage compares nothing but this index.
    PC_Right->addWidget(LV_Main);
    PC_Right->addWidget(TV_main);
    right->addWidget(PC_Right, 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    // Both pages share one menu. The commands find out by themselves which page is in front, so
    // the menu only needs its widget for the position on the screen.
    for (QWidget *w : {static_cast<QWidget *>(LV_Main), static_cast<QWidget *>(TV_main)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &p) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("新增"), this, &LookupListWindow::startNew);
            menu.addAction(QStringLiteral("修改"), this, &LookupListWindow::startModify);
            menu.addAction(QStringLiteral("删除"), this, &LookupListWindow::deleteEntry);
            menu.exec(w->mapToGlobal(p));
        });
    }
    // In a pick this button is relabelled as OK and accepts the dialog. Esc still goes to QDialog
    // and ends it with Rejected, so the caller can tell the two apart.
    connect(TBtn_Close, &QPushButton::clicked, this, [this] {
        if (PickMode == Management)
            close();
        else
            acceptPick();
    });
    connect(TBtn_Refresh, &QPushButton::clicked, this, &LookupListWindow::listTypes);
    connect(add, &QPushButton::clicked, this, &LookupListWindow::startNew);
    connect(modify, &QPushButton::clicked, this, &LookupListWindow::startModify);
    connect(remove, &QPushButton::clicked, this, &LookupListWindow::deleteEntry);
    connect(TBtn_Find, &QPushButton::clicked, this, [this] { Pnl_Find->setVisible(!Pnl_Find->isVisible()); });
    connect(findButton, &QPushButton::clicked, this, &LookupListWindow::findInPicker);
    connect(Edt_Find, &QLineEdit::returnPressed, this, &LookupListWindow::findInPicker);
    connect(searchButton, &QPushButton::clicked, this, &LookupListWindow::searchTypes);
    connect(Edt_Search, &QLineEdit::returnPressed, this, &LookupListWindow::searchTypes);
    // Connected after the tabs were added: adding the first tab makes it current, and the signal
    // would already query the store while the window is being built.
    connect(TabCtr_Left, &QTabBar::currentChanged, this, &LookupListWindow::listTypes);
    Edt_Search->installEventFilter(this);
    // A click in the type list chooses its selected type, none beside the rows.
    ClickWatcher::onClick(LV_Left, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) {
        const QList<QTreeWidgetItem *> chosen = LV_Left->selectedItems();
        chooseType(chosen.isEmpty() ? nullptr : chosen.first());
    });
    connect(BitBtn_Save, &QPushButton::clicked, this, &LookupListWindow::saveEntry);
    connect(Edt_BaseInfo, &QLineEdit::returnPressed, BitBtn_Save, &QPushButton::click);
    // The signal's first argument is the row that has just become current; it can be null, which
    // choose ignores.
    connect(LV_Main, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) { choose(i, false); });
    connect(TV_main, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) { choose(i, true); });
    // A double click on an entry or node modifies it (management) or picks it;
    // on empty space it starts a new one.
    const auto doubleClicked = [this](bool onRow) {
        if (!onRow)
            startNew();
        else if (PickMode == Management)
            startModify();
        else
            acceptPick();
    };
    ClickWatcher::onDoubleClick(LV_Main, ClickWatcher::Beside::Deselect,
                                [doubleClicked](QTreeWidgetItem *item) { doubleClicked(item != nullptr); });
    // Unlike the list, the tree keeps its current node on a double click beside the nodes, because
    // a new category is added below that node. A new list entry needs no parent.
    ClickWatcher::onDoubleClick(TV_main, ClickWatcher::Beside::KeepCurrent,
                                [doubleClicked](QTreeWidgetItem *item) { doubleClicked(item != nullptr); });
}

// Forces the management layout only when the module was opened as such; with another OpenMode the
// PickMode set by the caller stays.
void LookupListWindow::rolesApplied()
{
    if (OpenMode == Management)
        PickMode = Management;
}

void LookupListWindow::setUpForMode()
{
    // Fetched for both uses, so adding, changing and deleting from a picker are checked against
    // the same rights as in management.
    RightsText = GroupRights::ofModule(-1001);
    if (PickMode == Management) {
        resize(760, 578);
        Pnl_Left->show();
        listTypes();
        return;
    }
    // A filler's pick: one list type, no type list.
    resize(370, 480);
    setWindowTitle(QStringLiteral("请选择"));
    Pnl_Left->hide();
    TBtn_Refresh->hide();
    TBtn_Close->setText(QStringLiteral("确定"));
    TBtn_Find->show();
    // Without a type list nobody can click a type, so ListType stands in for the click and the
    // kind follows from PickMode: 3 for a tree, 2 for anything else.
    m_currentType = ListType;
    m_currentKind = PickMode == PickFromTree ? 3 : 2;
    if (PickMode == PickFromTree) {
        // Has to run before the caption is chosen, because the second case below is told by the
        // number of nodes. No allowed caption means no restriction; a caption with an empty tree
        // is shown in red as no grant; a caption with nodes names the category granted.
        rebuildTree();
        if (AllowedCaption.trimmed().isEmpty()) {
            Lbl_Caption->setText(QStringLiteral("可管理[全部类别]"));
        } else if (TV_main->topLevelItemCount() == 0) {
            Lbl_Caption->setText(QStringLiteral("没有任何授权"));
            Lbl_Caption->setStyleSheet(QStringLiteral("color: red;"));
        } else {
            Lbl_Caption->setText(QStringLiteral("被授权管理类别[") + AllowedCaption + QLatin1Char(']'));
        }
        setWindowTitle(Lbl_Caption->text());
    } else {
        relist();
    }
}

void LookupListWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    // Only the first show prepares the window. After a hide and another show it keeps its size,
    // type and selection.
    m_shown = true;
    setUpForMode();
    // Parts were shown or hidden for the mode: lay out again before painting.
    layout()->activate();
}

void LookupListWindow::keyPressEvent(QKeyEvent *e)
{
    // A line edit passes Enter on to the dialog after its own returnPressed, so an Enter that has
    // just saved or searched arrives here as well and is swallowed further down.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && PickMode != Management && (TV_main->hasFocus() || LV_Main->hasFocus())) {
        // acceptPick reads no widget, so the pick is taken once more from the current node before
        // the dialog closes.
        if (TV_main->hasFocus())
            choose(TV_main->currentItem(), true);
        acceptPick();
        return;
    }
    if (enter)
        return; // Enter never closes the window by itself
    QDialog::keyPressEvent(e);
}

bool LookupListWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The search box shows its hint until it is entered.
    if (watched == Edt_Search && e->type() == QEvent::FocusIn && Edt_Search->text() == QStringLiteral("名称查询"))
        Edt_Search->clear();
    // The filter clears the hint but does not consume the event, so the box still receives its
    // focus in the usual way.
    return QDialog::eventFilter(watched, e);
}

// Copies nothing: choose has filled the Picked values while the current row moved, and the caller
// reads them once the dialog was accepted.
void LookupListWindow::acceptPick()
{
    accept();
}

void LookupListWindow::listTypes()
{
    LV_Left->clear();
    bool ok = false;
    // The kinds 2 and 3 are the same numbers as PickFromList and PickFromTree.
    const QList<BaseInfoType> types = BaseInfoStore::types(TabCtr_Left->currentIndex() == 0 ? 2 : 3, &ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    for (const BaseInfoType &t : types) {
        auto *item = new QTreeWidgetItem(LV_Left, {t.sBaseInfo, t.sSerNo});
        // The type number goes into UserRole and its kind into the role after it; chooseType reads
        // both back from the row.
        item->setData(0, Qt::UserRole, t.iTypeID);
        item->setData(0, Qt::UserRole + 1, t.iFieldType);
    }
}

void LookupListWindow::searchTypes()
{
    if (Edt_Search->text().trimmed().isEmpty())
        return;
    bool ok = false;
    // The chosen tab is not passed on, so what opens a hit as list or tree is the kind stored with
    // its own row.
    const QList<BaseInfoType> types = BaseInfoStore::searchTypes(Edt_Search->text(), &ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    // Cleared only after a successful search, so an error keeps the types shown before. listTypes
    // clears first and stays empty on an error.
    LV_Left->clear();
    for (const BaseInfoType &t : types) {
        auto *item = new QTreeWidgetItem(LV_Left, {t.sBaseInfo, t.sSerNo});
        item->setData(0, Qt::UserRole, t.iTypeID);
        item->setData(0, Qt::UserRole + 1, t.iFieldType);
    }
}

void LookupListWindow::chooseType(QTreeWidgetItem *item)
{
    // A click beside the rows arrives as null and keeps the former type and page.
    if (!item)
        return;
    m_currentType = item->data(0, Qt::UserRole).toInt();
    m_currentKind = item->data(0, Qt::UserRole + 1).toInt();
    // Text typed for the former type would otherwise be saved under the new one.
    Edt_BaseInfo->clear();
    if (m_currentKind == 3)
        rebuildTree();
    else
        relist();
}

bool LookupListWindow::isTreePage() const
{
    return PC_Right->currentIndex() == TreePage;
}

void LookupListWindow::relist()
{
    PC_Right->setCurrentIndex(ListPage);
    bool ok = false;
    const QList<BaseInfoEntry> entries = BaseInfoStore::entries(m_currentType, &ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    LV_Main->clear();
    int n = 0;
    for (const BaseInfoEntry &e : entries) {
        auto *item = new QTreeWidgetItem(LV_Main, {QString::number(++n), e.sName});
        // Rename and delete go by this id; the number shown in column 0 is only the position in
        // the current listing.
        item->setData(0, Qt::UserRole, e.IDinfo);
        // n has already counted this row, so the rows numbered 2, 4, 6 and so on get the stripe.
        if (n % 2 == 0)
            for (int c = 0; c < 2; ++c)
                item->setBackground(c, kStripe);
    }
}

void LookupListWindow::rebuildTree()
{
    PC_Right->setCurrentIndex(TreePage);
    WaitCursor wait;
    TV_main->clear();
    // The codes go together with the nodes: selectedCode pairs the two by position, and codes left
    // over from the former tree would shift every match.
    m_codes.clear();
    ModuleTreeView::build(TV_main, 0, QStringLiteral("TllMyBaseInfo"), QStringLiteral("sSortNo"),
                          QStringLiteral("sName"), m_codes, m_currentType, nullptr, AllowedPrefix, 0);
    if (TV_main->topLevelItemCount() == 0)
        return;
    int nodes = 0;
    for (QTreeWidgetItemIterator it(TV_main); *it; ++it)
        ++nodes;
    // 24 nodes are still expanded in full. With 25 only the first root opens, and the second node
    // in tree order, the root's first child if it has one, becomes current. Making it current runs
    // choose, so a picker already holds a pick.
    if (nodes > 24) {
        TV_main->setAutoExpandDelay(0);
        TV_main->topLevelItem(0)->setExpanded(true);
        QTreeWidgetItemIterator it(TV_main);
        ++it;
        if (*it)
            TV_main->setCurrentItem(*it);
    } else {
        TV_main->expandAll();
    }
}

// Walks the tree depth first, collapsed branches included, and counts the nodes before the current
// one; the third node visited gets m_codes[2]. Without a current node, or without a code at that
// position, the result is empty, which saveEntry takes as nothing selected.
QString LookupListWindow::selectedCode() const
{
    QTreeWidgetItem *node = TV_main->currentItem();
    if (!node)
        return {};
    int i = 0;
    for (QTreeWidgetItemIterator it(TV_main); *it; ++it, ++i)
        if (*it == node)
            return m_codes.value(i);
    return {};
}

void LookupListWindow::choose(QTreeWidgetItem *item, bool tree)
{
    if (!item)
        return;
    // While the panel is open for a change the box follows the selection, so the name in it
    // belongs to the row that saveEntry will rename.
    if (m_modify && Pnl_Edit->isVisible())
        Edt_BaseInfo->setText(tree ? item->text(0) : item->text(1));
    if (PickMode == Management)
        return;
    if (tree) {
        PickedName = item->text(0);
        // selectedCode goes by the current node and not by item. The two agree because choose is
        // called with the node that is current at that moment.
        PickedCode = selectedCode();
    } else {
        PickedName = item->text(1);
    }
    // The id sits under different roles: tree nodes have it under ModuleTree::DataRole, list rows
    // under UserRole, where relist put it.
    PickedId = item->data(0, tree ? ModuleTree::DataRole : Qt::UserRole).toInt();
}

// Reports a refusal to the user itself, so the callers just return. what is the word for the
// action that goes into the message.
bool LookupListWindow::hasRight(int position, const QString &what)
{
    // Plain lists and category trees alike: both classify every record.
    if (RightsString::granted(RightsText, position))
        return true;
    Dialogs::info(QStringLiteral("您没有[基本信息]的") + what + QStringLiteral("权限，请到[辅助系统]之[用户授权]模块授权后使用！"));
    return false;
}

void LookupListWindow::startNew()
{
    if (!hasRight(RightsString::New, QStringLiteral("新增")))
        return;
    // Nothing is stored yet. The flag is what saveEntry later goes by when it decides between
    // adding and renaming.
    m_modify = false;
    Pnl_Edit->show();
    BitBtn_Save->setText(QStringLiteral("新增"));
    Edt_BaseInfo->clear();
    Edt_BaseInfo->setFocus();
}

void LookupListWindow::startModify()
{
    if (!hasRight(RightsString::Edit, QStringLiteral("修改")))
        return;
    m_modify = true;
    Pnl_Edit->show();
    BitBtn_Save->setText(QStringLiteral("修改"));
    // With nothing selected the box stays empty; as m_modify is already set, choose fills it as
    // soon as a row becomes current.
    Edt_BaseInfo->clear();
    if (isTreePage() && TV_main->currentItem())
        Edt_BaseInfo->setText(TV_main->currentItem()->text(0));
    else if (!isTreePage() && LV_Main->currentItem())
        Edt_BaseInfo->setText(LV_Main->currentItem()->text(1));
    Edt_BaseInfo->setFocus();
}

// Saves in one of four ways, by page (list or tree) and by m_modify (rename or add). Before that
// it checks, in this order, the type, the right, a text that is not blank and a name that exists
// already; each failed check returns with the typed text still in the box.
void LookupListWindow::saveEntry()
{
    // In management the row current in the type list decides, even if m_currentType still holds
    // another type.
    if (PickMode == Management && LV_Left->currentItem())
        m_currentType = LV_Left->currentItem()->data(0, Qt::UserRole).toInt();
    if (m_currentType == 0) {
        Dialogs::info(QStringLiteral("请先在左边选择基本信息名称！"));
        return;
    }
    const bool tree = isTreePage();
    if (!hasRight(m_modify ? RightsString::Edit : RightsString::New, m_modify ? QStringLiteral("修改") : QStringLiteral("新增")))
        return;
    const QString name = Edt_BaseInfo->text().trimmed();
    if (name.isEmpty()) {
        Dialogs::info(m_modify ? QStringLiteral("请录入增修改的内容！") : QStringLiteral("请录入要增加的内容！"));
        Edt_BaseInfo->setFocus();
        return;
    }
    bool ok = false;
    // A duplicate name is allowed within a type, but only after the user has confirmed it.
    if (BaseInfoStore::nameExists(m_currentType, name, &ok)
        && !Dialogs::confirm(QStringLiteral("已经有此信息[") + name
                             + (m_modify ? QStringLiteral("],是否需要重复?确定") : QStringLiteral("],是否需要重复增加?确定"))))
        return;
    if (!tree) {
        if (m_modify) {
            QTreeWidgetItem *item = LV_Main->currentItem();
            if (!item) {
                Dialogs::info(QStringLiteral("请先在下面列表选择要修改信息内容！"));
                return;
            }
            if (BaseInfoStore::renameEntry(item->data(0, Qt::UserRole).toInt(), m_currentType, name) != BaseInfoStore::Ok)
                Dialogs::error(QStringLiteral("保存数据库出现错误！"));
        } else if (BaseInfoStore::addEntry(m_currentType, name) != BaseInfoStore::Ok) {
            Dialogs::error(QStringLiteral("保存数据库出现错误！"));
        }
        // Reached after a failed save too: the list is read again either way and shows what the
        // store holds.
        Edt_BaseInfo->clear();
        relist();
        return;
    }
    if (m_modify) {
        // A category is addressed by its code within the type, while a list entry is addressed by
        // its id.
        const QString code = selectedCode();
        if (code.isEmpty()) {
            Dialogs::info(QStringLiteral("请选择要修改的类别！"), QStringLiteral("修改类别"));
            return;
        }
        if (BaseInfoStore::renameCategory(m_currentType, code, name) != BaseInfoStore::Ok)
            Dialogs::error(QStringLiteral("保存数据出现错误！"));
        Edt_BaseInfo->clear();
        rebuildTree();
        return;
    }
    QString parent = selectedCode();
    // An empty tree has no node to select, so "00" serves as the parent of the first category.
    // Once there are nodes, one of them has to be selected as the parent.
    if (TV_main->topLevelItemCount() == 0) {
        // The tree is also empty for a user who was granted no category; without this test such a
        // user could add one under "00".
        if (AllowedPrefix == CategoryRestriction::NoCategory || AllowedCaption == CategoryRestriction::NoCategoryCaption) {
            Dialogs::info(QStringLiteral("您没有任何管理此信息类别的授权！"), QStringLiteral("增加类别无效"));
            return;
        }
        parent = QStringLiteral("00");
    } else if (parent.isEmpty()) {
        Dialogs::info(QStringLiteral("请选择要增加类别的上级类别！"), QStringLiteral("增加类别"));
        return;
    }
    // Both failures return before the box is cleared, so the typed name is still there for another
    // try.
    switch (BaseInfoStore::addCategory(m_currentType, parent, name)) {
    case BaseInfoStore::Ok:
        break;
    case BaseInfoStore::LevelFull:
        Dialogs::error(QStringLiteral("已经超出100个的限制！"));
        return;
    default:
        Dialogs::error(QStringLiteral("添加失败-保存数据出现错误！"));
        return;
    }
    Edt_BaseInfo->clear();
    rebuildTree();
}

void LookupListWindow::deleteEntry()
{
    if (!hasRight(RightsString::Delete, QStringLiteral("删除")))
        return;
    // A picker is not asked for a type, since its type came with ListType.
    if (PickMode == Management && m_currentType == 0) {
        Dialogs::info(QStringLiteral("请先在左边选择基本信息类别！"));
        return;
    }
    if (!isTreePage()) {
        QTreeWidgetItem *item = LV_Main->currentItem();
        if (!item) {
            Dialogs::info(QStringLiteral("请先在右下方列表选择要删除的基本信息！"));
            return;
        }
        if (!Dialogs::confirm(QStringLiteral("您确定要删除此信息[") + item->text(1) + QStringLiteral("],删除后无法恢复?确定")))
            return;
        // Only a database error is reported; after any other result the fresh listing below shows
        // the outcome.
        if (BaseInfoStore::deleteEntry(item->data(0, Qt::UserRole).toInt()) == BaseInfoStore::DatabaseError)
            Dialogs::error(QStringLiteral("删除数据出现错误！"));
        relist();
        return;
    }
    QTreeWidgetItem *node = TV_main->currentItem();
    if (!node) {
        Dialogs::info(QStringLiteral("请先在右下方选择要删除的类别！"), QStringLiteral("删除类别"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您确定要删除此类别[") + node->text(0)
                          + QStringLiteral("]及其下级类别,删除后无法恢复?确定\n"
                                           "如果已授权某些用户(角色)管理该类别，删除后该用户将不再能管理，而需要重新为其授权")))
        return;
    // The tree has not been rebuilt since the question, so selectedCode still gives the code of
    // the node named in it.
    if (BaseInfoStore::deleteCategory(m_currentType, selectedCode()) == BaseInfoStore::DatabaseError)
        Dialogs::error(QStringLiteral("删除数据出现错误！"));
    Edt_BaseInfo->clear();
    rebuildTree();
}

void LookupListWindow::findInPicker()
{
    const QString text = Edt_Find->text().trimmed();
    if (text.isEmpty())
        return;
    QTreeWidget *view = isTreePage() ? TV_main : LV_Main;
    const int column = isTreePage() ? 0 : 1;
    // Each search starts at the top and is case-sensitive, so repeating it leads to the same first
    // match.
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        if ((*it)->text(column).contains(text)) {
            // Making the row current also runs choose, which in a picker records it as the pick.
            view->setCurrentItem(*it);
            return;
        }
    }
}
