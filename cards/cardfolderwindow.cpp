/*
 * Runs the card folder window: navigation on the left, a grid of cards, and the details of the
 * current card below. A click, a date or a search becomes a CardView; fillGrid() loads it, goes
 * back to the former cell and calls makeCurrent(), which sets CurrentCardId and reloads the
 * details. Card commands work on that id through currentCard(), where 0 means no card. ViewMode
 * selects the list that refresh() reads, DetailPage the one that loadCardDetails() fills. Changes
 * are written through CardStore first and the display is then loaded again.
 */
#include "cardfolderwindow.h"

#include "cardcodes.h"
#include "cardcontactdialog.h"
#include "carddelegate.h"
#include "cardeditor.h"
#include "cardfeeeditor.h"
#include "cardgridmodel.h"
#include "cardlogeditor.h"
#include "cardquery.h"
#include "cardstore.h"

#include <QApplication>
#include <memory>
#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <filechooser.h>
#include <modalrunner.h>
#include <session.h>
#include <shellopener.h>
#include <smallimages.h>
#include <waitcursor.h>
#include <attachments.h>
#include <moduletreeview.h>

namespace {
// The trees use these roles differently. In tvCustom CodeRole holds the category code; in tvTime
// it holds the days to go back, with LevelRole telling whether just that day counts; in tvArea
// LevelRole is the depth, from 0 for the root to 3 for a city.
constexpr int CodeRole = Qt::UserRole + 7;
constexpr int LevelRole = Qt::UserRole + 8;
// The least row height. A font height of 14 gives 8 * (14 + 2) + 17 = 145, the same value; a font
// height of 20 gives 193, so the larger font wins.
constexpr int RowHeight = 145;

QString appTitle()
{
    return session().ProductTitle;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Empty pieces are skipped because splitting empty data still yields one empty piece, which would
// become card id 0. "12,,7" gives 12 and 7, and data without this format gives an empty list.
QList<int> idsOf(const QMimeData *m)
{
    QList<int> ids;
    for (const QByteArray &id : m->data(QString::fromLatin1(CardGridModel::MimeType)).split(','))
        if (!id.isEmpty())
            ids << id.toInt();
    return ids;
}

// The detail list's columns by page.
struct PageColumns { int page; QList<std::pair<const char *, int>> columns; };
// The page numbers are the tags of the page buttons. Row texts are put in by position, so the
// captions must stand in the order in which CardQuery::rows() delivers them. The widths are
// minimums that loadCardDetails() may exceed.
const PageColumns DetailColumns[] = {
    {1, {{"姓名", 100}, {"部门", 80}, {"职务", 80}, {"电话", 80}, {"手机", 100}, {"邮件", 100}, {"MSN/ICQ", 100}, {"备注", 140}}},
    {3, {{"日期", 120}, {"方式", 80}, {"事项", 160}, {"费用类型", 80}, {"费用", 80}, {"评论", 140}}},
    {4, {{"标题", 120}, {"日期", 130}, {"类别", 120}, {"金额", 80}, {"备注", 140}}},
};
} // namespace

CardFolderWindow::CardFolderWindow(QWidget *parent)
    : QWidget(parent), m_model(new CardGridModel(this))
{
    setObjectName(QStringLiteral("TfrmCusMain"));
    setWindowTitle(QStringLiteral("我的名片夹"));
    // Closing deletes the window, so a pointer to it is invalid after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    auto *toolbar = new QHBoxLayout;
    Sbtn_Close = toolButton(this, "Sbtn_Close", QStringLiteral("退出"));
    btnRefresh = toolButton(this, "btnRefresh", QStringLiteral("刷新"));
    btnNew = toolButton(this, "btnNew", QStringLiteral("新建名片"));
    btnFind = toolButton(this, "btnFind", QStringLiteral("查找"));
    btnFind->setCheckable(true);
    SpeedButton3 = toolButton(this, "SpeedButton3", QStringLiteral("+"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("-"));
    for (QToolButton *b : {Sbtn_Close, btnRefresh, btnNew, btnFind})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    toolbar->addWidget(SpeedButton3);
    toolbar->addWidget(SpeedButton2);
    outer->addLayout(toolbar);

    pnlSearch = new QWidget(this);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    auto *sl = new QHBoxLayout(pnlSearch);
    sl->setContentsMargins(4, 0, 4, 0);
    auto *searchLabel = new QLabel(QStringLiteral("搜索内容："), pnlSearch);
    edtSearch = new QLineEdit(pnlSearch);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    searchLabel->setBuddy(edtSearch);
    cbScope = new QComboBox(pnlSearch);
    cbScope->setObjectName(QStringLiteral("cbScope"));
    cbScope->addItems({QStringLiteral("搜索单位和相关联系人"), QStringLiteral("仅在单位信息中查找"),
                       QStringLiteral("仅在联系人资料中查找")});
    btnSerch = toolButton(pnlSearch, "btnSerch", QStringLiteral("搜索"));
    sl->addWidget(searchLabel);
    sl->addWidget(edtSearch, 1);
    sl->addWidget(cbScope);
    sl->addWidget(btnSerch);
    pnlSearch->hide();
    outer->addWidget(pnlSearch);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    auto *left = new QWidget(split);
    auto *ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(2);
    Image1 = new QTabBar(left);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->addTab(QStringLiteral("类型"));
    Image1->addTab(QStringLiteral("字母"));
    Image1->addTab(QStringLiteral("地区"));
    Image1->setExpanding(true);
    ll->addWidget(Image1);
    pnlViews = new QStackedWidget(left);
    tvCustom = new QTreeWidget(pnlViews);
    tvCustom->setObjectName(QStringLiteral("tvCustom"));
    tvCustom->setHeaderHidden(true);
    tvCustom->setAcceptDrops(true);
    tvCustom->viewport()->setAcceptDrops(true);
    // Drag events of an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there. The pointer is kept for eventFilter() and the destructor.
    m_treeViewport = tvCustom->viewport();
    m_treeViewport->installEventFilter(this);
    lbLetter = new QListWidget(pnlViews);
    lbLetter->setObjectName(QStringLiteral("lbLetter"));
    // Each entry reads like "A a"; refresh() takes the first character as the letter, so the
    // capital has to stay in front.
    for (char c = 'A'; c <= 'Z'; ++c)
        lbLetter->addItem(QStringLiteral("%1 %2").arg(QChar(c)).arg(QChar(c).toLower()));
    lbLetter->setAlternatingRowColors(true);
    tvArea = new QTreeWidget(pnlViews);
    tvArea->setObjectName(QStringLiteral("tvArea"));
    tvArea->setHeaderHidden(true);
    pnlViews->addWidget(tvCustom);
    pnlViews->addWidget(lbLetter);
    pnlViews->addWidget(tvArea);
    ll->addWidget(pnlViews, 3);
    tvTime = new QTreeWidget(left);
    tvTime->setObjectName(QStringLiteral("tvTime"));
    tvTime->setHeaderHidden(true);
    // "days" is how far to go back from today. With "only" set the view covers that single day,
    // otherwise everything since then.
    const struct { const char *caption; int days; bool only; } dates[] = {
        {"今天创建的名片", 0, true}, {"昨天创建的名片", 1, true}, {"近3天创建的名片", 3, false},
        {"近10天创建的名片", 10, false}, {"近30天创建的名片", 30, false}};
    for (const auto &d : dates) {
        auto *node = new QTreeWidgetItem(tvTime, {QString::fromUtf8(d.caption)});
        node->setData(0, CodeRole, d.days);
        node->setData(0, LevelRole, d.only);
    }
    ll->addWidget(tvTime);

    auto *right = new QSplitter(Qt::Vertical, split);
    right->setObjectName(QStringLiteral("Splitter2"));
    sgCus = new QTableView(right);
    sgCus->setObjectName(QStringLiteral("sgCus"));
    sgCus->setModel(m_model);
    sgCus->setItemDelegate(new CardDelegate(sgCus));
    sgCus->horizontalHeader()->hide();
    sgCus->horizontalHeader()->setMinimumSectionSize(1);
    m_gridViewport = sgCus->viewport();
    m_gridViewport->installEventFilter(this);
    sgCus->verticalHeader()->hide();
    sgCus->setShowGrid(false);
    sgCus->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgCus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgCus->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Room for the name and seven lines, more with a larger font.
    sgCus->verticalHeader()->setDefaultSectionSize(qMax(RowHeight, 8 * (fontMetrics().height() + 2) + 17));
    sgCus->setDragEnabled(true);
    sgCus->setDragDropMode(QAbstractItemView::DragOnly);
    sgCus->setContextMenuPolicy(Qt::CustomContextMenu);
    pmCard = new QMenu(sgCus);
    pmCard->setObjectName(QStringLiteral("pmCard"));
    pmCard->addAction(QStringLiteral("修改(&M)..."), this, [this] { editCurrentCard(); });
    pmCard->addAction(QStringLiteral("删除"), this, [this] { deleteCurrentCard(); })->setObjectName(QStringLiteral("N9"));
    pmCard->addSeparator();
    pmCard->addAction(QStringLiteral("只能创建者自己看见"), this, [this] { setShared(false); });
    pmCard->addAction(QStringLiteral("让所有人都能看见"), this, [this] { setShared(true); });

    auto *details = new QWidget(right);
    details->setObjectName(QStringLiteral("pnlDetails"));
    auto *dl = new QVBoxLayout(details);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(2);
    auto *detailBar = new QHBoxLayout;
    btnSubNew = toolButton(details, "btnSubNew", QStringLiteral("新建"));
    auto *newMenu = new QMenu(btnSubNew);
    newMenu->addAction(QStringLiteral("新建联系人"), this, [this] { detailNew(1); });
    newMenu->addAction(QStringLiteral("新建联系"), this, [this] { detailNew(3); });
    newMenu->addAction(QStringLiteral("新建相关费用"), this, [this] { detailNew(4); });
    btnSubNew->setMenu(newMenu);
    btnSubNew->setPopupMode(QToolButton::MenuButtonPopup);
    btnDelWork = toolButton(details, "btnDelWork", QStringLiteral("删除"));
    btnModify = toolButton(details, "btnModify", QStringLiteral("修改"));
    btnDelWork->setEnabled(false);
    btnModify->setEnabled(false);
    detailBar->addWidget(btnSubNew);
    detailBar->addWidget(btnDelWork);
    detailBar->addWidget(btnModify);
    detailBar->addStretch(1);
    // The button ids are the page numbers used throughout the window: 0, 1, 3 and 4, without a 2.
    // setDetailPage(), DetailColumns and runDetailDialog() must agree on them.
    pageButtons = new QButtonGroup(details);
    for (const auto &[caption, tag] : {std::pair{"常规", 0}, std::pair{"联系人", 1}, std::pair{"联系", 3}, std::pair{"费用", 4}}) {
        auto *b = toolButton(details, "RzBmpButton", QString::fromUtf8(caption));
        b->setObjectName(QStringLiteral("RzBmpButton%1").arg(tag));
        b->setCheckable(true);
        b->setChecked(tag == 0);
        pageButtons->addButton(b, tag);
        detailBar->addWidget(b);
    }
    dl->addLayout(detailBar);
    pgDetails = new QStackedWidget(details);
    auto *page0 = new QWidget(pgDetails);
    auto *p0 = new QHBoxLayout(page0);
    p0->setContentsMargins(0, 0, 0, 0);
    lbSummary = new QListWidget(page0);
    lbSummary->setObjectName(QStringLiteral("lbSummary"));
    auto *attBox = new QWidget(page0);
    auto *al = new QVBoxLayout(attBox);
    al->setContentsMargins(0, 0, 0, 0);
    lvAtt = new QTreeWidget(attBox);
    lvAtt->setObjectName(QStringLiteral("lvAtt"));
    lvAtt->setHeaderLabels({QStringLiteral("附件")});
    lvAtt->setContextMenuPolicy(Qt::CustomContextMenu);
    lblAttHint = new QLabel(QStringLiteral("双击此处添加附件"), attBox);
    lblAttHint->setObjectName(QStringLiteral("lblAttHint"));
    // The hint is visible only while the file list is empty, so there is no current item and
    // command 2 ends in addAttachment().
    ClickWatcher::onDoubleClick(lblAttHint, [this](const QPoint &) { openAttachment(2); });
    al->addWidget(lvAtt, 1);
    al->addWidget(lblAttHint);
    p0->addWidget(lbSummary, 1);
    p0->addWidget(attBox, 1);

    // One list serves contacts, log and fees; loadCardDetails() gives it new columns on each load,
    // so nothing may rely on a fixed column.
    lvWork = new QTreeWidget(pgDetails);
    lvWork->setObjectName(QStringLiteral("lvWork"));
    lvWork->setRootIsDecorated(false);
    pgDetails->addWidget(page0);
    pgDetails->addWidget(lvWork);
    dl->addWidget(pgDetails, 1);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The left side is kept wide enough for a date caption in the current font, and the date list
    // below high enough for its five entries.
    const int treeWidth = fontMetrics().horizontalAdvance(QStringLiteral("近30天创建的名片")) + 60;
    left->setMinimumWidth(treeWidth);
    tvTime->setMinimumHeight(5 * (fontMetrics().height() + 4) + 6);
    split->setSizes({treeWidth, 700});
    outer->addWidget(split, 1);

    auto *status = new QHBoxLayout;
    lblUser = new QLabel(session().CurrentUserName, this);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    status->addWidget(lblUser);
    status->addStretch(1);
    outer->addLayout(status);

    buildCategoryTree();
    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(btnRefresh, &QToolButton::clicked, this, [this] { refresh(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { newCard(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { setColumnsPerRow(columnsPerRow() + 1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { setColumnsPerRow(columnsPerRow() - 1); });
    connect(btnFind, &QToolButton::toggled, pnlSearch, &QWidget::setVisible);
    connect(btnSerch, &QToolButton::clicked, this, [this] { search(); });
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { search(); });
    // A mouse click reloads, beside the nodes too, for the node that stays
    // current; moving through the tree with the keys does not.
    ClickWatcher::onClick(tvCustom, ClickWatcher::Beside::KeepCurrent,
                          [this](QTreeWidgetItem *n) { treeClicked(n ? n : tvCustom->currentItem()); });
    ClickWatcher::onClick(tvArea, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *) { refresh(); });
    // Anywhere in the letter list, below the letters too: the current letter.
    ClickWatcher::onClick(lbLetter, ClickWatcher::Beside::KeepCurrent, [this](QListWidgetItem *) { refresh(); });
    // Every change of the chosen date, by the mouse or the keys.
    connect(tvTime, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *n) {
        if (!n)
            return;
        WaitCursor wait;
        // Today is read at the moment of the choice, so a window left open past midnight still
        // counts correctly. The entry with 1 and "only" shows yesterday; the one with 3 shows
        // everything since today minus 3 days.
        const QDate day = Clock::today().addDays(-n->data(0, CodeRole).toInt());
        fillGrid(n->data(0, LevelRole).toBool() ? CardView::createdOn(day) : CardView::createdSince(day));
    });
    connect(Image1, &QTabBar::currentChanged, this, [this](int i) { setViewMode(i); });
    // Anywhere in the grid, below the cards too: the current card.
    ClickWatcher::onDoubleClick(sgCus, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) { editCurrentCard(); });
    connect(sgCus, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmCard->popup(sgCus->viewport()->mapToGlobal(p)); });
    // This has to come after setModel(), which gives the view a new selection model; an earlier
    // connection would hang on the old one.
    connect(sgCus->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cell) { makeCurrent(cell); });
    // idClicked reports clicks by the user only, so the setChecked() inside setDetailPage() does
    // not lead back here.
    connect(pageButtons, &QButtonGroup::idClicked, this, [this](int tag) { setDetailPage(tag); });
    // The button creates an entry for the page shown. On page 0 runDetailDialog() has no dialog,
    // so nothing happens.
    connect(btnSubNew, &QToolButton::clicked, this, [this] { detailNew(DetailPage); });
    connect(btnModify, &QToolButton::clicked, this, [this] { detailModify(); });
    connect(btnDelWork, &QToolButton::clicked, this, [this] { detailDelete(); });
    connect(lvWork, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool any = !lvWork->selectedItems().isEmpty();
        btnModify->setEnabled(any);
        btnDelWork->setEnabled(any);
    });
    auto *pmAtt = new QMenu(lvAtt);
    pmAtt->setObjectName(QStringLiteral("pmAtt"));
    QAction *open = pmAtt->addAction(QStringLiteral("打开(&O)"), this, [this] { openAttachment(2); });
    QAction *del = pmAtt->addAction(QStringLiteral("删除(&D)"), this, [this] { openAttachment(4); });
    QAction *saveAs = pmAtt->addAction(QStringLiteral("附件另存为(&A)..."), this, [this] { openAttachment(3); });
    pmAtt->addAction(QStringLiteral("添加新附件(&N)..."), this, [this] { addAttachment(); });
    connect(lvAtt, &QWidget::customContextMenuRequested, this, [=, this](const QPoint &p) {
        const bool any = lvAtt->currentItem() != nullptr;
        for (QAction *a : {open, del, saveAs})
            a->setEnabled(any);
        pmAtt->popup(lvAtt->viewport()->mapToGlobal(p));
    });
    // On a file it opens; beside the files it adds one.
    ClickWatcher::onDoubleClick(lvAtt, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { openAttachment(2); });

    // The model is set directly, because the window's own setColumnsPerRow() would also run
    // refresh(). No cards are loaded by the constructor; that takes a refresh, a click or a
    // search.
    m_model->setColumnsPerRow(3);
    layoutColumns();
    setDetailPage(0);
    resize(980, 640);
}

CardFolderWindow::~CardFolderWindow()
{
    // The children go after this body; they must not reach the window then.
    for (QObject *o : {m_gridViewport, m_treeViewport})
        o->removeEventFilter(this);
}

void CardFolderWindow::buildCategoryTree()
{
    tvCustom->clear();
    // clear() has deleted the search node with the others, so the pointer must not outlive it.
    m_searchNode = nullptr;
    QStringList codes;
    ModuleTreeView::fillFromTable(tvCustom, 0, QStringLiteral("TllMyBaseInfo"), QStringLiteral("sSortNo"),
                                  QStringLiteral("sName"), codes, Module::CardFolder);
    int i = 0;
    // Codes and nodes are matched by position: the iterator visits a parent before its children,
    // and the codes have to be in that order. The recycle bin is appended afterwards so that it
    // does not take part in the count. A node beyond the end of the list gets an empty code.
    for (QTreeWidgetItemIterator it(tvCustom); *it; ++it, ++i)
        (*it)->setData(0, CodeRole, codes.value(i));
    if (tvCustom->topLevelItemCount() > 0)
        tvCustom->topLevelItem(0)->setExpanded(true);
    auto *bin = new QTreeWidgetItem(tvCustom, {QStringLiteral("回收站")});
    bin->setIcon(0, SmallImages::icon(20));
    bin->setData(0, CodeRole, QString::fromLatin1(CardCodes::RecycleBin));
}

// Builds country, province and city levels from a flat list by opening a new node whenever the
// name changes. This needs the rows grouped by country and then province: with 浙江, 上海, 浙江 in a
// row, 浙江 would appear twice. A failed query leaves just the root.
void CardFolderWindow::buildAreaTree()
{
    tvArea->clear();
    auto *root = new QTreeWidgetItem(tvArea, {QStringLiteral("已有区域")});
    root->setIcon(0, SmallImages::icon(14));
    root->setData(0, LevelRole, 0);
    const auto rows = CardQuery::areas(session().CurrentUserName);
    QTreeWidgetItem *country = nullptr, *province = nullptr;
    for (const CardQuery::AreaRow &r : rows.value_or(QList<CardQuery::AreaRow>{})) {
        if (!country || country->text(0) != r.country) {
            country = new QTreeWidgetItem(root, {r.country});
            country->setData(0, LevelRole, 1);
            // A new country starts without a province; otherwise an equal province name would be
            // put under the country before.
            province = nullptr;
        }
        if (!province || province->text(0) != r.province) {
            province = new QTreeWidgetItem(country, {r.province});
            province->setData(0, LevelRole, 2);
        }
        auto *city = new QTreeWidgetItem(province, {r.city});
        city->setData(0, LevelRole, 3);
    }
    root->setExpanded(true);
    tvArea->setCurrentItem(root);
}

int CardFolderWindow::columnsPerRow() const
{
    return m_model->columnsPerRow();
}

void CardFolderWindow::setColumnsPerRow(int columns)
{
    if (columns < 1 || columns > 10)
        return;
    m_model->setColumnsPerRow(columns);
    refresh();
    // fillGrid() lays the columns out too, but refresh() can return before it, for example when no
    // letter is chosen, and the new columns would then have no width.
    layoutColumns();
}

void CardFolderWindow::layoutColumns()
{
    const int c = m_model->columnsPerRow();
    // With a viewport 803 wide and three cards per row each column gets (803 - 25 + 22) / 3 = 266
    // pixels, beside the 3 pixels of the spacer. Below 40 the cards no longer shrink.
    const int width = qMax(40, (sgCus->viewport()->width() - 25 + 22) / c);
    sgCus->setColumnWidth(0, 3);
    for (int i = 1; i <= c; ++i)
        sgCus->setColumnWidth(i, width);
}

void CardFolderWindow::setViewMode(int mode)
{
    // Setting the tab further down emits currentChanged, which calls this method again. That inner
    // call ends here because ViewMode already has the new value, so ViewMode must be set before
    // the tab. The grid is not reloaded by the change.
    if (mode == ViewMode)
        return;
    ViewMode = mode;
    pnlViews->setCurrentIndex(mode);
    if (Image1->currentIndex() != mode)
        Image1->setCurrentIndex(mode);
    if (mode == 2)
        buildAreaTree();
}

void CardFolderWindow::removeSearchNode()
{
    if (!m_searchNode)
        return;
    delete m_searchNode;
    m_searchNode = nullptr;
}

void CardFolderWindow::treeClicked(QTreeWidgetItem *node)
{
    // Choosing another node ends the search and takes its result node away. This comes before
    // refresh(), which reads the tree's current item.
    if (node != m_searchNode)
        removeSearchNode();
    refresh();
}

// Rebuilds the view from the current letter, area or category, depending on ViewMode, and loads
// it. Without a current letter or area the grid keeps what it shows. While search() rearranges the
// tree, m_searching keeps this from loading a view in between.
void CardFolderWindow::refresh()
{
    if (m_searching)
        return;
    CardView view;
    switch (ViewMode) {
    case 1: {
        QListWidgetItem *letter = lbLetter->currentItem();
        if (!letter)
            return;
        view = CardView::byLetter(letter->text().left(1));
        break;
    }
    case 2: {
        QTreeWidgetItem *n = tvArea->currentItem();
        if (!n)
            return;
        const int level = n->data(0, LevelRole).toInt();
        QStringList path;
        // The walk stops at the root, which has no parent and is left out. A province node gives
        // level 2 and the path country, province; the missing city is passed as an empty string by
        // value().
        for (QTreeWidgetItem *p = n; p && p->parent(); p = p->parent())
            path.prepend(p->text(0));
        view = CardView::byArea(level, path.value(0), path.value(1), path.value(2));
        break;
    }
    default: {
        // With nothing chosen yet the first node is taken, so a refresh always has a category
        // unless the tree is empty.
        if (!tvCustom->currentItem()) {
            if (tvCustom->topLevelItemCount() == 0)
                return;
            tvCustom->setCurrentItem(tvCustom->topLevelItem(0));
        }
        view = CardView::category(tvCustom->currentItem()->data(0, CodeRole).toString());
        break;
    }
    }
    WaitCursor wait;
    fillGrid(view);
}

// The common end of refresh(), the date list and search(). After a failed load it reports the
// error and still goes on, so that grid, current cell and details match what the model then holds.
void CardFolderWindow::fillGrid(const CardView &view)
{
    const QModelIndex was = sgCus->currentIndex();
    // Read before the load replaces the cards. Without a current cell the first card is meant:
    // column 1, because column 0 is the spacer.
    const int row = was.isValid() ? was.row() : 0, column = was.isValid() ? was.column() : 1;
    m_lastView = view;
    if (!m_model->load(view, session().CurrentUserName))
        Dialogs::dbError();
    layoutColumns();
    // The current cell stays where it was; an empty one leaves no card.
    const QModelIndex cell = m_model->index(row, column);
    if (m_model->flags(cell) & Qt::ItemIsSelectable)
        sgCus->setCurrentIndex(cell);
    else
        sgCus->selectionModel()->clear();
    // Called directly because currentChanged is not emitted when the current cell stays the same,
    // although another card may now be in it. Without this call the details could still belong to
    // the card before.
    makeCurrent(m_model->flags(cell) & Qt::ItemIsSelectable ? cell : QModelIndex());
}

void CardFolderWindow::makeCurrent(const QModelIndex &cell)
{
    const CardQuery::Card *c = m_model->cardAt(cell);
    // A cell without a card gives an empty string, which currentCard() turns into 0; callers test
    // for that.
    const QString id = c ? QString::number(c->id) : QString();
    CurrentCardId = id;
    loadCardDetails();
}

int CardFolderWindow::currentCard() const
{
    return CurrentCardId.toInt();
}

void CardFolderWindow::newCard()
{
    // RecordId has to be set before the dialog runs, as 0 starts a new card. Only an accepted
    // dialog reloads the grid, since CardDialog accepts after a successful save. The window is the
    // parent, but the editor is deleted here so that closed editors do not pile up.
    auto *editor = new CardEditor(this);
    editor->RecordId = 0;
    if (ModalRunner::run(editor) == QDialog::Accepted)
        refresh();
    delete editor;
}

void CardFolderWindow::editCurrentCard()
{
    if (currentCard() <= 0)
        return;
    auto *editor = new CardEditor(this);
    editor->RecordId = currentCard();
    if (ModalRunner::run(editor) == QDialog::Accepted)
        refresh();
    delete editor;
}

void CardFolderWindow::deleteCurrentCard()
{
    if (currentCard() <= 0) {
        Dialogs::info(QStringLiteral("请先选择需要删除的记录！"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您真的要删除此记录，删除后不能恢复?[Yes]删除,[No]不删除")))
        return;
    if (!CardStore::remove(currentCard()).ok()) {
        Dialogs::dbError();
        return;
    }
    // The grid is reloaded before the message, so the card is gone while the message is open.
    refresh();
    Dialogs::info(QStringLiteral("已经删除！"));
}

void CardFolderWindow::moveCardsTo(const QList<int> &ids, QTreeWidgetItem *node)
{
    if (!node)
        return;
    // A drop beside the nodes has no node and is ignored above without a word. A node without a
    // code and the search result are not categories, so they are refused with a message. The
    // recycle bin has no special case here: its code goes to CardStore::move() like that of a
    // category.
    const QString code = node->data(0, CodeRole).toString();
    if (code.isEmpty() || node == m_searchNode) {
        Dialogs::warning(QStringLiteral("若要改变联系人所属类别，请拖到相应的类别中"), appTitle());
        return;
    }
    if (!CardStore::move(ids, code).ok()) {
        Dialogs::dbError();
        return;
    }
    refresh();
}

bool CardFolderWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_treeViewport) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto *e = static_cast<QDropEvent *>(event);
            // Only cards from the grid are taken.
            if (e->source() == sgCus && e->mimeData()->hasFormat(QString::fromLatin1(CardGridModel::MimeType)))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            // A drop from elsewhere is consumed without effect; returning true keeps the tree's
            // own drop handling from seeing it.
            if (e->source() != sgCus)
                return true;
            e->acceptProposedAction();
            moveCardsTo(idsOf(e->mimeData()), tvCustom->itemAt(e->position().toPoint()));
            return true;
        }
        default:
            break;
        }
    }
    // The event is not consumed: the column widths are adjusted and the view still handles its own
    // resize.
    if (watched == m_gridViewport && event->type() == QEvent::Resize)
        layoutColumns();
    return QWidget::eventFilter(watched, event);
}

void CardFolderWindow::search()
{
    const QString text = edtSearch->text();
    if (text.isEmpty()) {
        Dialogs::warning(QStringLiteral("请输入搜索内容"), appTitle());
        return;
    }
    // The entries of cbScope must stand in the order of the SearchScope values, because the index
    // is cast directly. No selection (-1) counts as the first entry.
    const CardView view = CardView::search(text, CardView::SearchScope(qMax(0, cbScope->currentIndex())));
    // Covers the switch to the category tree and the move to the result node, so that a refresh()
    // set off by them returns at once. It must be reset before the method ends, or later refreshes
    // would do nothing.
    m_searching = true;
    setViewMode(0);
    // A second search uses the same node again, so the tree shows one result entry at most.
    if (!m_searchNode) {
        m_searchNode = new QTreeWidgetItem(tvCustom, {QStringLiteral("搜索结果")});
        m_searchNode->setIcon(0, SmallImages::icon(22));
        m_searchNode->setData(0, CodeRole, QString::fromLatin1(CardCodes::SearchResult));
    }
    tvCustom->setCurrentItem(m_searchNode);
    m_searching = false;
    {
        WaitCursor wait;
        // The view is loaded directly because the result node holds only a code; refresh() could
        // not recover the search text or scope from it.
        fillGrid(view);
    }
    if (m_model->cardCount() == 0)
        Dialogs::info(QStringLiteral("没有找到合乎条件的联系人"), appTitle());
}

void CardFolderWindow::setShared(bool shared)
{
    if (currentCard() <= 0)
        return;
    const CardStore::Result r = CardStore::setShared(currentCard(), shared, session().CurrentUserName);
    // Being refused as a non-owner is told apart from a database error, so it has to be tested
    // before ok().
    if (r.outcome == CardStore::Outcome::NotOwner) {
        Dialogs::warning(QStringLiteral("不能对非自己创建的客户设置共享属性"), appTitle());
        return;
    }
    if (!r.ok()) {
        Dialogs::dbError();
        return;
    }
    refresh();
}

void CardFolderWindow::setDetailPage(int page)
{
    DetailPage = page;
    if (QAbstractButton *b = pageButtons->button(page))
        b->setChecked(true);
    // The stack has two pages for four tags: tag 0 shows the summary, while 1, 3 and 4 share the
    // list at index 1.
    pgDetails->setCurrentIndex(page == 0 ? 0 : 1);
    loadCardDetails();
}

// Fills only the page in DetailPage, so a change of page or card has to call it again. The list
// and its buttons are reset first, which leaves them empty and disabled when there is no card. A
// query that fails is shown as an empty list.
void CardFolderWindow::loadCardDetails()
{
    lvWork->clear();
    btnModify->setEnabled(false);
    btnDelWork->setEnabled(false);
    const int card = currentCard();
    WaitCursor wait;
    if (DetailPage == 0) {
        // Hidden before the check for a card, so that without one there is no invitation to add a
        // file.
        lblAttHint->hide();
        lbSummary->clear();
        lvAtt->clear();
        if (card <= 0)
            return;
        if (const auto s = CardQuery::summary(card)) {
            lbSummary->addItem(QStringLiteral("统计信息"));
            lbSummary->addItems(s->lines());
            // The summary's lines stay whole, whatever the font, with room
            // for a scroll bar under a line too long.
            lbSummary->setMinimumHeight(lbSummary->count() * lbSummary->sizeHintForRow(0) + 2 * lbSummary->frameWidth()
                                        + lbSummary->horizontalScrollBar()->sizeHint().height());
        }
        for (const CardQuery::Row &r : CardQuery::rows(CardQuery::List::Attachments, card).value_or(QList<CardQuery::Row>{})) {
            auto *item = new QTreeWidgetItem(lvAtt, {r.texts.value(0)});
            // Column 0 shows the file's own name; the name it is stored under is kept in the item,
            // and openAttachment() needs both.
            item->setData(0, Qt::UserRole, r.texts.value(1));
        }
        lblAttHint->setVisible(lvAtt->topLevelItemCount() == 0);
        return;
    }
    const CardQuery::List list = DetailPage == 1 ? CardQuery::List::Contacts
                                 : DetailPage == 3 ? CardQuery::List::Log : CardQuery::List::Fees;
    QList<int> widths;
    for (const PageColumns &pc : DetailColumns) {
        if (pc.page != DetailPage)
            continue;
        QStringList headers;
        for (const auto &[caption, width] : pc.columns) {
            headers << QString::fromUtf8(caption);
            widths << width;
        }
        // Each page has its own columns: none of the page before stays.
        lvWork->setColumnCount(int(headers.size()));
        lvWork->setHeaderLabels(headers);
    }
    for (const CardQuery::Row &r : CardQuery::rows(list, card).value_or(QList<CardQuery::Row>{})) {
        auto *item = new QTreeWidgetItem(lvWork, r.texts);
        // The id ties the line to its database row. Lines without one, such as a total, get no
        // icon in the log and fee lists, and cannot be changed or deleted.
        item->setData(0, Qt::UserRole, r.id);
        if (list == CardQuery::List::Contacts)
            item->setIcon(0, SmallImages::icon(r.male ? 7 : 8));
        else if (r.id > 0)
            item->setIcon(0, SmallImages::icon(4));
    }
    // The designed widths, wider where a larger font needs it to show a
    // title, date or amount whole.
    for (int i = 0; i < widths.size(); ++i) {
        lvWork->resizeColumnToContents(i);
        lvWork->setColumnWidth(i, qMax(widths.at(i), lvWork->columnWidth(i)));
    }
}

void CardFolderWindow::detailNew(int page)
{
    if (currentCard() > 0)
        runDetailDialog(page, 0);
}

void CardFolderWindow::detailModify()
{
    if (currentCard() <= 0) {
        Dialogs::info(QStringLiteral("请先在上面选择名片！"));
        return;
    }
    QTreeWidgetItem *row = lvWork->currentItem();
    // No current line and a line without a row both give 0, and then no dialog opens; running with
    // 0 would create a new entry.
    const int id = row ? row->data(0, Qt::UserRole).toInt() : 0;
    if (id > 0)
        runDetailDialog(DetailPage, id);
}

// Runs the dialog for a contact (1), a log entry (3) or a fee (4); id 0 creates one, another id
// changes that row. The page can differ from DetailPage, because the menu of the new button offers
// all three kinds on any page. The reload shows DetailPage, so a fee added from the contact page
// does not appear until its page is opened.
void CardFolderWindow::runDetailDialog(int page, int id)
{
    const int card = currentCard();
    std::unique_ptr<CardDialog> dialog;
    if (page == 1)
        dialog = std::make_unique<CardContactDialog>(card, this);
    else if (page == 3)
        dialog = std::make_unique<CardLogEditor>(card, this);
    else if (page == 4)
        dialog = std::make_unique<CardFeeEditor>(card, this);
    if (!dialog)
        return;
    dialog->RecordId = id;
    if (ModalRunner::run(dialog.get()) == QDialog::Accepted)
        loadCardDetails();
}

void CardFolderWindow::detailDelete()
{
    QTreeWidgetItem *row = lvWork->currentItem();
    const int id = row ? row->data(0, Qt::UserRole).toInt() : 0;
    // The total row has no id: nothing to delete there.
    if (id <= 0)
        return;
    const struct { int page; const char *question; CardQuery::List list; } kinds[] = {
        {1, "真要删除选中的联系人吗？", CardQuery::List::Contacts},
        {3, "真要删除选中的联系情况吗？", CardQuery::List::Log},
        {4, "真要删除选中的费用吗？", CardQuery::List::Fees},
    };
    // The page decides which question is asked and which table the id belongs to, as ids of
    // different lists can be equal. The list is loaded again even after an error, so it shows what
    // is really stored.
    for (const auto &k : kinds) {
        if (k.page != DetailPage)
            continue;
        if (!Dialogs::confirm(QString::fromUtf8(k.question), appTitle()))
            return;
        if (!CardStore::removeDetailRow(k.list, id))
            Dialogs::dbError();
        loadCardDetails();
        return;
    }
}

void CardFolderWindow::addAttachment()
{
    const int card = currentCard();
    if (card <= 0) {
        Dialogs::info(QStringLiteral("请先选择一个人再添加附件"), appTitle());
        return;
    }
    const QString path = FileChooser::choose(this, QStringLiteral("OpenDialog1"),
                                             QStringLiteral("所有文件(*.*)|*.*|文档文件(*.doc)|*.doc|文本文件(*.txt)|*.txt|"
                                                            "图片(*.jpg;*.gif;*.bmp;*.ttf)|*.jpg;*.gif;*.bmp;*.ttf"),
                                             QString(), false);
    if (path.isEmpty())
        return;
    QString stored;
    // The file is stored first and yields the name it is kept under; an empty name means there is
    // nothing to link, so no row is written. The row keeps the original file name for display
    // beside the stored one.
    Attachments::storeClientFile(path, stored);
    if (stored.isEmpty())
        return;
    if (!CardStore::addAttachment(stored, card, QFileInfo(path).fileName(), Clock::now()))
        Dialogs::dbError();
    loadCardDetails();
}

// Carries out a command on the current attachment: 2 opens it, 3 saves a copy, 4 deletes it.
// Without a current item command 2 adds a file instead, which is how a double click beside the
// files works, and the others do nothing.
void CardFolderWindow::openAttachment(int command)
{
    QTreeWidgetItem *item = lvAtt->currentItem();
    if (!item) {
        if (command == 2)
            addAttachment();
        return;
    }
    const QString stored = item->data(0, Qt::UserRole).toString();
    if (command == 4) {
        if (!Dialogs::confirm(QStringLiteral("是否要删除选中的附件？"), appTitle()))
            return;
        // The line goes only after the store has removed the attachment; deleting a
        // QTreeWidgetItem also takes it out of the list.
        if (CardStore::removeAttachment(stored))
            delete item;
        else
            Dialogs::dbError();
        return;
    }
    QString dest;
    if (command == 2) {
        if (Attachments::fetchClientFile(stored, item->text(0), false, true, dest))
            ShellOpener::openPath(dest);
        return;
    }
    const QString folder = FileChooser::chooseFolder(this, QStringLiteral("SelectDirectory"));
    if (folder.isEmpty())
        return;
    // The copy keeps the displayed name inside the chosen folder: "a.txt" saved to "/tmp" becomes
    // "/tmp/a.txt". The message appears only when the fetch succeeded.
    if (Attachments::fetchClientFile(stored, QDir(folder).filePath(item->text(0)), true, true, dest))
        Dialogs::info(QStringLiteral("附件已经保存到") + folder, appTitle());
}
