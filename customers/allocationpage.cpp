/*
 * Reassigns customers in bulk to a salesman or the shared pool, or moves them to another stage. A
 * query fills the grid, rows are copied from there into the selection list LV_CustFP_DXZ, and
 * allocate() or convertStage() writes the highlighted ones and takes them out of the list once the
 * write has succeeded. A list row is tied to its customer by the id kept under Qt::UserRole in its
 * number column; its texts are for display. A drop on the target list is a second way into
 * allocate(), so it passes the same checks and the same question. Neither write reloads the grid.
 */
#include "allocationpage.h"

#include "customergrid.h"
#include "customermodules.h"
#include "namedbutton.h"
#include "customerownership.h"
#include "developmentlists.h"
#include "stageconversiondialog.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <coremodules.h>
#include <dialogs.h>
#include <waitcursor.h>
#include <rights.h>

namespace {
const QColor LightGrey(0xEE, 0xEE, 0xEE);      // 15658734
// The decimal number holds the bytes in the order blue, green, red: 3983359 is 0x3CC7FF, which
// gives red FF, green C7 and blue 3C here.
const QColor ChosenTarget(0xFF, 0xC7, 0x3C);   // 3983359 as the target's colour
// Stored with the pool's entry where a salesman's entry has his id. allocate() goes by the text of
// the entry and does not read it.
constexpr int PoolTargetId = -1;

// The order must match the header labels and the widths in the AllocationPage constructor. The
// number column also carries the customer's id as item data.
enum SelectionColumn { NumberColumn, StageColumn, SalesmanColumn, CompanyColumn, EnteredColumn };

} // namespace

AllocationTargetList::AllocationTargetList(QWidget *parent)
    : QListWidget(parent)
{
    // The chosen target is painted orange.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, ChosenTarget);
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
    setAcceptDrops(true);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(76, 60));
    setMovement(QListView::Static);
    // Set last, because the icon mode and the static movement adjust drag and drop as well; the
    // list has to end up taking drops and starting no drags.
    setDragDropMode(QAbstractItemView::DropOnly);
}

// A drag counts when it comes from the source list and at least two rows are selected there: one
// selected row is refused, two pass. A drag from another program has a null source object and
// fails the comparison, and so does any drag while source is not set.
bool AllocationTargetList::acceptsDragFrom(QObject *from) const
{
    return source && from == source && source->selectedItems().size() >= 2;
}

// Judges the drag by its origin alone, since it may enter over empty space and still reach an
// entry; dragMoveEvent() looks at the position. The base handlers are not called in these three
// events, so the view does not insert the dragged rows as entries of its own.
void AllocationTargetList::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AllocationTargetList::dragMoveEvent(QDragMoveEvent *event)
{
    // itemAt() gives null between and below the entries, so the pointer shows a refusal there.
    if (acceptsDragFrom(event->source()) && itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AllocationTargetList::dropEvent(QDropEvent *event)
{
    QListWidgetItem *item = itemAt(event->position().toPoint());
    if (!acceptsDragFrom(event->source()) || !item) {
        event->ignore();
        return;
    }
    // The event is answered before the signal, because emit runs dropOnTarget() with its dialogs
    // to the end before it returns.
    event->acceptProposedAction();
    emit droppedOn(item);
}

// Builds the filter row and, below it from left to right, the grid, the move buttons, the
// selection list and the targets, then connects them. The grid and the targets get their contents
// only from loadList().
AllocationPage::AllocationPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("客户综合查询："), this));
    Edit_seacrhFPKH = new QLineEdit(this);
    Edit_seacrhFPKH->setObjectName(QStringLiteral("Edit_seacrhFPKH"));
    top->addWidget(Edit_seacrhFPKH);
    SBtn_seacrhFPKH = NamedButton::make(this, "SBtn_seacrhFPKH", QStringLiteral("查询"));
    top->addWidget(SBtn_seacrhFPKH);
    CBB_CustFp_ZTJD = new QComboBox(this);
    CBB_CustFp_ZTJD->setObjectName(QStringLiteral("CBB_CustFp_ZTJD"));
    CBB_CustFp_ZTJD->addItems(DevelopmentLists::allocationStages());
    // Presets the fifth stage. loadList() passes the index and not the text to the query, so the
    // order of the entries matters.
    CBB_CustFp_ZTJD->setCurrentIndex(4);
    top->addWidget(CBB_CustFp_ZTJD);
    TabCtl_CustFp = new QTabBar(this);
    TabCtl_CustFp->setObjectName(QStringLiteral("TabCtl_CustFp"));
    // The order is fixed: loadList() casts the tab's index to DevelopmentLists::Allocation, so a
    // tab put in between would shift the meaning of those after it.
    for (const char *t : {"未分配的", "已分配的", "团队共享"})
        TabCtl_CustFp->addTab(QString::fromUtf8(t));
    top->addWidget(TabCtl_CustFp);
    Lbl_CustFP_tit01 = new QLabel(QStringLiteral("客户阶段："), this);
    Lbl_CustFP_tit01->setObjectName(QStringLiteral("Lbl_CustFP_tit01"));
    top->addWidget(Lbl_CustFP_tit01);
    SpeedButton20 = NamedButton::make(this, "SpeedButton20", QStringLiteral("刷新"));
    top->addWidget(SpeedButton20);
    top->addStretch();
    layout->addLayout(top);

    auto *body = new QHBoxLayout;
    DBGrid_CustFP = new CustomerGrid(CustomerGrid::SalesmanSecond, this);
    DBGrid_CustFP->setObjectName(QStringLiteral("DBGrid_CustFP"));
    body->addWidget(DBGrid_CustFP, 3);
    auto *moves = new QVBoxLayout;
    SBtn_CustFP_DGXZ = NamedButton::make(this, "SBtn_CustFP_DGXZ", QStringLiteral("选择>>"));
    SBtn_CustFP_QBXZ = NamedButton::make(this, "SBtn_CustFP_QBXZ", QStringLiteral("全选>>>"));
    SBtn_CustFP_DGQX = NamedButton::make(this, "SBtn_CustFP_DGQX", QStringLiteral("<<取消"));
    SBtn_CustFP_QBQX = NamedButton::make(this, "SBtn_CustFP_QBQX", QStringLiteral("<<全取消"));
    moves->addStretch();
    for (QToolButton *b : {SBtn_CustFP_DGXZ, SBtn_CustFP_QBXZ, SBtn_CustFP_DGQX, SBtn_CustFP_QBQX})
        moves->addWidget(b);
    moves->addStretch();
    body->addLayout(moves);
    auto *chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("已选待分配客户(按住Ctrl或Shift 配合鼠标可点选)"), this));
    LV_CustFP_DXZ = new QTreeWidget(this);
    LV_CustFP_DXZ->setObjectName(QStringLiteral("LV_CustFP_DXZ"));
    LV_CustFP_DXZ->setRootIsDecorated(false);
    LV_CustFP_DXZ->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("客户阶段"), QStringLiteral("业务员"),
                                    QStringLiteral("单位名称"), QStringLiteral("录入日期")});
    const int widths[] = {40, 68, 68, 160, 85};
    for (int i = 0; i < 5; ++i)
        LV_CustFP_DXZ->setColumnWidth(i, widths[i]);
    LV_CustFP_DXZ->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_CustFP_DXZ->setDragEnabled(true);
    LV_CustFP_DXZ->setDragDropMode(QAbstractItemView::DragOnly);
    chosen->addWidget(LV_CustFP_DXZ, 1);
    auto *listButtons = new QHBoxLayout;
    SpeedButton18 = NamedButton::make(this, "SpeedButton18", QStringLiteral("全选"));
    SpeedButton24 = NamedButton::make(this, "SpeedButton24", QStringLiteral("反选"));
    SpeedButton32 = NamedButton::make(this, "SpeedButton32", QStringLiteral("清空"));
    for (QToolButton *b : {SpeedButton18, SpeedButton24, SpeedButton32})
        listButtons->addWidget(b);
    listButtons->addStretch();
    SBtn_CustFP_ZXFP = NamedButton::make(this, "SBtn_CustFP_ZXFP", QStringLiteral("执行分配业务员"));
    SpeedButton6 = NamedButton::make(this, "SpeedButton6", QStringLiteral("转换客户阶段"));
    listButtons->addWidget(SBtn_CustFP_ZXFP);
    listButtons->addWidget(SpeedButton6);
    chosen->addLayout(listButtons);
    body->addLayout(chosen, 3);
    auto *hint = new QLabel(QStringLiteral(">>>>>>>>>\n\n在右面选择\n分配给对象\n然后点执行\n\n也可用鼠标\n从左托到右\n来实现分配"), this);
    body->addWidget(hint);
    auto *targets = new QVBoxLayout;
    LBl_SelDFPUSer = new QLabel(QStringLiteral("分配对象"), this);
    LBl_SelDFPUSer->setObjectName(QStringLiteral("LBl_SelDFPUSer"));
    targets->addWidget(LBl_SelDFPUSer);
    LV_CustFP_User = new AllocationTargetList(this);
    LV_CustFP_User->setObjectName(QStringLiteral("LV_CustFP_User"));
    // Without this the target list refuses every drag, as acceptsDragFrom() compares with it.
    LV_CustFP_User->source = LV_CustFP_DXZ;
    targets->addWidget(LV_CustFP_User, 1);
    body->addLayout(targets, 1);
    layout->addLayout(body, 1);

    // The stage combo and the tabs are not connected here; a change of either takes effect with
    // the next search or refresh.
    connect(SBtn_seacrhFPKH, &QToolButton::clicked, this, [this] { loadList(true); });
    connect(Edit_seacrhFPKH, &QLineEdit::returnPressed, this, [this] { loadList(true); });
    connect(SpeedButton20, &QToolButton::clicked, this, [this] { loadList(false); });
    connect(SBtn_CustFP_DGXZ, &QToolButton::clicked, this, &AllocationPage::addCurrent);
    // Anywhere in the grid, below its rows too, as "选择>>": the current row.
    ClickWatcher::onDoubleClick(DBGrid_CustFP, ClickWatcher::Beside::KeepCurrent,
                                [this](const QModelIndex &) { addCurrent(); });
    connect(SBtn_CustFP_QBXZ, &QToolButton::clicked, this, &AllocationPage::addAll);
    connect(SBtn_CustFP_DGQX, &QToolButton::clicked, this, &AllocationPage::removeSelected);
    // This button and "清空" empty the whole list, highlighted or not, while removeSelected() takes
    // only the highlighted rows.
    connect(SBtn_CustFP_QBQX, &QToolButton::clicked, LV_CustFP_DXZ, &QTreeWidget::clear);
    connect(SpeedButton32, &QToolButton::clicked, LV_CustFP_DXZ, &QTreeWidget::clear);
    connect(SpeedButton18, &QToolButton::clicked, LV_CustFP_DXZ, &QTreeWidget::selectAll);
    connect(SpeedButton24, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < LV_CustFP_DXZ->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LV_CustFP_DXZ->topLevelItem(i);
            item->setSelected(!item->isSelected());
        }
    });
    connect(LV_CustFP_User, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // The item is null when the list has lost its current entry; the label then keeps the last
        // name.
        if (item)
            LBl_SelDFPUSer->setText(QStringLiteral("分配给:") + item->text());
    });
    connect(LV_CustFP_User, &AllocationTargetList::droppedOn, this, &AllocationPage::dropOnTarget);
    connect(SBtn_CustFP_ZXFP, &QToolButton::clicked, this, &AllocationPage::allocate);
    connect(SpeedButton6, &QToolButton::clicked, this, &AllocationPage::convertStage);
}

// Queries the customers by stage, tab and search text. A refresh also rebuilds the targets, which
// drops the chosen one; a search keeps them and loads them only while that list is empty. Without
// the right to the customer module it returns before anything on the page has changed.
void AllocationPage::loadList(bool searching)
{
    WaitCursor wait;
    if (!Rights::inTree(Module::Customer, 0)) {
        Dialogs::info(QStringLiteral("您没有被授予客户管理模块权限,不能管理团队资源，请先到用户授权模块授权！"));
        return;
    }
    const auto allocation = DevelopmentLists::Allocation(TabCtl_CustFp->currentIndex());
    Lbl_CustFP_tit01->setText(DevelopmentLists::allocationTitle(allocation, CBB_CustFp_ZTJD->currentText()));
    const auto rows = DevelopmentLists::loadAllocation(CBB_CustFp_ZTJD->currentIndex(), allocation, searching,
                                                       Edit_seacrhFPKH->text());
    // The result goes to the grid whether the query worked or not; after a failure the message
    // follows and the targets are still seen to.
    DBGrid_CustFP->setRows(rows);
    if (!rows)
        Dialogs::dbError(QStringLiteral("访问数据出现错误091211-01！"));
    if (!searching || LV_CustFP_User->count() == 0)
        loadTargets();
}

// Lists the shared pool first and then the candidate salesmen. The old entries go before the
// query, so a failure leaves the list empty, and the count of 0 makes loadList() try again at the
// next search.
void AllocationPage::loadTargets()
{
    LV_CustFP_User->clear();
    const auto salesmen = DevelopmentLists::candidateSalesmen();
    if (!salesmen) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误2009121002！"));
        return;
    }
    // allocate() hands the entry's text to CustomerOwnership::assign(), so the pool takes the same
    // path as a salesman, with its caption in place of a name.
    auto *pool = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirHomeIcon), CustomerModules::SharedPool, LV_CustFP_User);
    pool->setData(Qt::UserRole, PoolTargetId);
    for (const auto &s : *salesmen) {
        auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogInfoView), s.name, LV_CustFP_User);
        item->setData(Qt::UserRole, s.id);
    }
}

// Copies one grid row to the end of the selection list. The row must exist in an open grid, which
// the callers see to. Duplicates are not looked for here: addCurrent() does that, and addAll()
// starts from an empty list.
void AllocationPage::appendRow(int r)
{
    const RowSet &rows = DBGrid_CustFP->rows();
    const QDateTime entered = rows.dateTime(r, QStringLiteral("dDate"));
    auto *item = new QTreeWidgetItem(LV_CustFP_DXZ);
    // The item joined the list when it was constructed, so the count includes it: added to two
    // rows, it gets number 3.
    item->setText(NumberColumn, QString::number(LV_CustFP_DXZ->topLevelItemCount()));
    item->setText(StageColumn, rows.text(r, QStringLiteral("sReserve1")));
    item->setText(SalesmanColumn, rows.text(r, QStringLiteral("sResponPeople")));
    item->setText(CompanyColumn, rows.text(r, QStringLiteral("sName")));
    item->setText(EnteredColumn, entered.isValid() ? entered.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    item->setData(NumberColumn, Qt::UserRole, rows.integer(r, QStringLiteral("iID")));
    // A new row starts out selected, so allocate() and convertStage() take it without another
    // click.
    item->setSelected(true);
}

// Adds the grid's current customer unless its id is already listed, then steps to the next grid
// row. The step is taken in both cases, so repeated clicks walk down the grid.
void AllocationPage::addCurrent()
{
    if (!DBGrid_CustFP->isOpen() || DBGrid_CustFP->currentRowIndex() < 0)
        return;
    const int id = DBGrid_CustFP->currentId();
    bool present = false;
    for (int i = 0; i < LV_CustFP_DXZ->topLevelItemCount() && !present; ++i)
        present = LV_CustFP_DXZ->topLevelItem(i)->data(NumberColumn, Qt::UserRole).toInt() == id;
    if (!present)
        appendRow(DBGrid_CustFP->currentRowIndex());
    paintRows();
    DBGrid_CustFP->moveNext();
}

// Replaces the selection by all rows of the grid; customers collected from earlier queries are
// dropped.
void AllocationPage::addAll()
{
    if (!DBGrid_CustFP->isOpen())
        return;
    LV_CustFP_DXZ->clear();
    for (int r = 0; r < DBGrid_CustFP->rowCount(); ++r)
        appendRow(r);
    paintRows();
}

// Shades by position: rows 1, 3 and 5 turn grey, while rows 0, 2 and 4 get an empty brush that
// wipes an earlier grey. It has to run again after rows are added or removed, because taking out
// row 1 moves row 2 to an odd place.
void AllocationPage::paintRows()
{
    for (int i = 0; i < LV_CustFP_DXZ->topLevelItemCount(); ++i)
        for (int c = 0; c < LV_CustFP_DXZ->columnCount(); ++c)
            LV_CustFP_DXZ->topLevelItem(i)->setBackground(c, i % 2 ? QBrush(LightGrey) : QBrush());
}

// Only shortens the list; nothing is written, and the customers keep their salesman and stage.
void AllocationPage::removeSelected()
{
    const QList<QTreeWidgetItem *> items = LV_CustFP_DXZ->selectedItems();
    if (items.isEmpty()) {
        Dialogs::info(QStringLiteral("请在右面选择需要取消的记录！"));
        return;
    }
    removeItems(items);
}

// Deleting a QTreeWidgetItem also takes it out of its tree. The selection shrinks meanwhile, so
// the items must come as a separate list, as selectedItems() returns it; its pointers are dead
// afterwards.
void AllocationPage::removeItems(const QList<QTreeWidgetItem *> &items)
{
    qDeleteAll(items);
    paintRows();
}

// Walks the list from top to bottom, so the ids come in the order shown.
QList<int> AllocationPage::selectedIds() const
{
    QList<int> ids;
    for (int i = 0; i < LV_CustFP_DXZ->topLevelItemCount(); ++i)
        if (LV_CustFP_DXZ->topLevelItem(i)->isSelected())
            ids << LV_CustFP_DXZ->topLevelItem(i)->data(NumberColumn, Qt::UserRole).toInt();
    return ids;
}

bool AllocationPage::writeOrTell(bool ok)
{
    // A failed write keeps the customers in the selection list, so that
    // what the list shows stays what the database holds.
    if (!ok)
        Dialogs::dbError(QStringLiteral("访问数据出现错误09121003！"));
    return ok;
}

// Needs a current target, then at least one highlighted customer, then a yes to the question;
// whatever is missing ends it before the write. The rows leave the list only when writeOrTell()
// returns true.
void AllocationPage::allocate()
{
    QListWidgetItem *target = LV_CustFP_User->currentItem();
    if (!target) {
        Dialogs::info(QStringLiteral("请在右面选择分配给谁！"));
        return;
    }
    LBl_SelDFPUSer->setText(QStringLiteral("分配给:") + target->text());
    const QList<int> ids = selectedIds();
    if (ids.isEmpty()) {
        Dialogs::info(QStringLiteral("请在左面选择待分配客户！"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您确定要将选中的客户分配给[") + target->text() + QStringLiteral("]？是[Yes],[No]否")))
        return;
    WaitCursor wait;
    if (writeOrTell(CustomerOwnership::assign(ids, target->text())))
        removeItems(LV_CustFP_DXZ->selectedItems());
}

// The target must become the current entry first, because allocate() reads it from there. It stays
// chosen when the user then says no.
void AllocationPage::dropOnTarget(QListWidgetItem *target)
{
    LV_CustFP_User->setCurrentItem(target);
    allocate();
}

// Runs like allocate(), with a stage from the dialog in place of a target. An empty answer from
// the dialog ends it without a message.
void AllocationPage::convertStage()
{
    const QList<int> ids = selectedIds();
    if (ids.isEmpty()) {
        Dialogs::info(QStringLiteral("请在左面选择待转换客户！"));
        return;
    }
    const auto stage = StageConversionDialog::ask();
    if (!stage)
        return;
    if (!Dialogs::confirm(QStringLiteral("您确定要将选中的客户阶段转为[") + *stage + QStringLiteral("]？是[Yes],[No]否")))
        return;
    WaitCursor wait;
    if (writeOrTell(CustomerOwnership::setStage(ids, *stage)))
        removeItems(LV_CustFP_DXZ->selectedItems());
}
