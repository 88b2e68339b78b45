/*
 * Shows what belongs to the list's current record, on one of three stacked pages: memo with
 * attachments, grid, or cards. A tab change or a refresh ends in ShowRelatedPanel(), which takes
 * the id from the window, stores it in m_id, picks the page and has the rows or cards read. For
 * the grid, loadColumns() must run before fill(), because fill() places values by the column names
 * it left behind. Commands check the tab's rights, open a record through RecordOpener and then
 * refresh the panel.
 */
#include "relatedrecordspanel.h"

#include "listcolumncatalogue.h"
#include "listprintexport.h"
#include "relatedcarddelegate.h"
#include "relatedcardlayout.h"
#include "relatedcards.h"
#include "listwindowhost.h"
#include "modulerightscache.h"
#include "relatedquery.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <partnerfamily.h>
#include <dialogs.h>
#include <moduleroute.h>
#include <session.h>
#include <waitcursor.h>
#include <windowregistry.h>
#include <recordopener.h>
#include <rights.h>
#include <attachments.h>

namespace {

QToolButton *panelButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

QAction *action(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

bool personTab(int m)
{
    return PartnerFamily::isContact(m);
}
} // namespace

RelatedRecordsPanel::RelatedRecordsPanel(ListWindowHost *window, QTreeWidget *listView, QLabel *statusPanel,
                                         QWidget *parent)
    : QWidget(parent)
    , w(window)
    , m_listView(listView)
    , m_statusPanel(statusPanel)
{
    setObjectName(QStringLiteral("Pnl_RelatedRecords"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Two tab bars work as a pair. This hidden one holds the current tab and the module numbers,
    // and its change fills the panel; the visible TabCtr_CenterBottom2 passes the user's choice on
    // to it. Both must have the same tabs in the same order.
    TabCtr_CenterBottom = new QTabBar(this);
    TabCtr_CenterBottom->setObjectName(QStringLiteral("TabCtr_CenterBottom"));
    TabCtr_CenterBottom->hide();
    auto *top = new QHBoxLayout;
    TabCtr_CenterBottom2 = new QTabBar(this);
    TabCtr_CenterBottom2->setObjectName(QStringLiteral("TabCtr_CenterBottom2"));
    TabCtr_CenterBottom2->setExpanding(false);
    TabCtr_CenterBottom2->setDrawBase(false);
    top->addWidget(TabCtr_CenterBottom2, 1);
    top->addWidget(buildToolbar());
    v->addLayout(top);

    Nb_CenterBottom = new QStackedWidget(this);
    Nb_CenterBottom->setObjectName(QStringLiteral("Nb_CenterBottom"));
    // The order of the pages matters: 0 is the memo, 1 the grid and 2 the cards, and
    // ShowRelatedPanel(), ToggleView() and EditRecord() use these numbers directly.
    Nb_CenterBottom->addWidget(buildMemoPage());
    Nb_CenterBottom->addWidget(buildGridPage());
    lbDays = new QListWidget(Nb_CenterBottom);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setViewMode(QListView::IconMode);
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    lbDays->setMovement(QListView::Static);
    lbDays->setUniformItemSizes(true);
    lbDays->setAcceptDrops(true);
    lbDays->viewport()->setAcceptDrops(true);
    // Two filters with different jobs: drags and drops arrive at the viewport, while changes of
    // size and font are taken from the list itself. eventFilter() tells them apart by the object.
    lbDays->viewport()->installEventFilter(this);
    lbDays->installEventFilter(this);
    m_cardDelegate = new RelatedCardDelegate(lbDays);
    lbDays->setItemDelegate(m_cardDelegate);
    Nb_CenterBottom->addWidget(lbDays);
    v->addWidget(Nb_CenterBottom, 1);

    PMN_Extra = new QMenu(this);
    PMN_Extra->setObjectName(QStringLiteral("PMN_Extra"));
    PMN_Extra_New = action(PMN_Extra, "PMN_Extra_New", QStringLiteral("新增"));
    PMN_Extra_Edit = action(PMN_Extra, "PMN_Extra_Edit", QStringLiteral("编辑"));
    PMN_Extra_Refresh = action(PMN_Extra, "PMN_Extra_Refresh", QStringLiteral("刷新"));
    PMN_Extra->addSeparator();
    PMN_Extra_ViewChange = action(PMN_Extra, "PMN_Extra_ViewChange", QStringLiteral("切换视图2(&V)"));
    PMN_Extra_ViewChange->setCheckable(true);
    PMN_Extra_Print = action(PMN_Extra, "PMN_Extra_Print", QStringLiteral("打印"));
    // The grid exists by now only because buildGridPage() has run above; the menu is shared by
    // grid and cards, so x says whose coordinates the point is in.
    for (QWidget *x : {static_cast<QWidget *>(DBGrid_CenterBottom), static_cast<QWidget *>(lbDays)}) {
        x->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(x, &QWidget::customContextMenuRequested, this,
                [this, x](const QPoint &p) { PMN_Extra->popup(x->mapToGlobal(p)); });
    }

    // The arrow icon is moved first and the index passed on second. The hidden bar then emits its
    // own change, which runs tabChanged() and reads the data.
    connect(TabCtr_CenterBottom2, &QTabBar::currentChanged, this, [this](int t) {
        for (int i = 0; i < TabCtr_CenterBottom2->count(); ++i)
            TabCtr_CenterBottom2->setTabIcon(i, i == t ? style()->standardIcon(QStyle::SP_ArrowRight) : QIcon());
        TabCtr_CenterBottom->setCurrentIndex(t);
    });
    connect(TabCtr_CenterBottom, &QTabBar::currentChanged, this, &RelatedRecordsPanel::tabChanged);
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &RelatedRecordsPanel::refresh);
    connect(PMN_Extra_Refresh, &QAction::triggered, this, &RelatedRecordsPanel::refresh);
    connect(Sbtn_New, &QToolButton::clicked, this, &RelatedRecordsPanel::AddRecord);
    connect(PMN_Extra_New, &QAction::triggered, this, &RelatedRecordsPanel::AddRecord);
    connect(Sbtn_Edit, &QToolButton::clicked, this, &RelatedRecordsPanel::EditRecord);
    connect(PMN_Extra_Edit, &QAction::triggered, this, &RelatedRecordsPanel::EditRecord);
    // A double click anywhere in the grid is "编辑" of its current row (a new
    // record without one); on the cards it opens the card under it.
    ClickWatcher::onDoubleClick(DBGrid_CenterBottom, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) {
        // A double click does not go through the button, so the button's state has to be asked
        // here. Otherwise a read-only tab or the product lines could still start an edit.
        if (Sbtn_Edit->isEnabled())
            EditRecord();
    });
    // fillCards() stored the record's id under Qt::UserRole. A double click beside the cards comes
    // with a null item and passes -1, not the 0 with which AddRecord() asks for a new record.
    ClickWatcher::onDoubleClick(lbDays, ClickWatcher::Beside::Deselect,
                                [this](QListWidgetItem *it) { OpenCard(it ? it->data(Qt::UserRole).toInt() : -1); });
    connect(PMN_Extra_ViewChange, &QAction::triggered, this, &RelatedRecordsPanel::ToggleView);
    // The menu item is checkable and hands over its new state by itself. The button is not, so it
    // sends the opposite of what the menu item shows now.
    connect(SBtn_PMN_Extra_ViewChange, &QToolButton::clicked, this,
            [this] { ToggleView(!PMN_Extra_ViewChange->isChecked()); });
    auto print = [this] {
        // Rights are stored one place after the tab's own index: tab 3 uses entry 4. Entry 0 is
        // the one LoadRelatedTabs() reads for the list.
        const ModuleRights &r = w->rightsCache().entry(currentTab() + 1);
        ListPrintExport::PrintRelatedGrid(DBGrid_CenterBottom, TabCtr_CenterBottom->tabText(currentTab()), r.iPrint,
                                          r.iExport, w->hostWidget());
    };
    connect(Sbtn_Print, &QToolButton::clicked, this, print);
    connect(PMN_Extra_Print, &QAction::triggered, this, print);
    connect(TabCtrl_BotForDBBtC, &QTabBar::currentChanged, this, [this](int t) {
        const int tab = currentTab();
        if (tab <= 0 || tab >= m_tabs.size())
            return;
        WaitCursor wait;
        // The columns are loaded before the rows in both branches, since the two views have
        // different ones. On the product lines refresh is switched off as well: refresh() goes
        // back to the first lower tab but keeps the columns, which would leave the line module's
        // columns over ordinary records.
        if (t == 1) {
            loadColumns(RelatedQuery::lineModule(tabModule()), tab);
            OpenPartnerProductLines(m_id, tabModule());
            setCommands(false, false, false);
        } else {
            loadColumns(m_tabs.at(tab).moduleNo, tab);
            const RelatedTab &rt = m_tabs.at(tab);
            OpenRelatedRecords(rt.table, rt.linkMode, m_id, rt.linkText, Edt_SearchExtra->text());
            setCommands(true, true, true);
        }
    });
}

QWidget *RelatedRecordsPanel::buildToolbar()
{
    auto *bar = new QWidget(this);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    Pnl_CenterBottomLeft = new QWidget(bar);
    Pnl_CenterBottomLeft->setObjectName(QStringLiteral("Pnl_CenterBottomLeft"));
    auto *sh = new QHBoxLayout(Pnl_CenterBottomLeft);
    sh->setContentsMargins(0, 0, 0, 0);
    CbB_ListTitleTextSetExtra = new QComboBox(Pnl_CenterBottomLeft);
    CbB_ListTitleTextSetExtra->setObjectName(QStringLiteral("CbB_ListTitleTextSetExtra"));
    CbB_ListTitleFieldSetExtra = new QComboBox(Pnl_CenterBottomLeft);
    CbB_ListTitleFieldSetExtra->setObjectName(QStringLiteral("CbB_ListTitleFieldSetExtra"));
    CbB_ListTitleFieldSetExtra->hide();
    Edt_SearchExtra = new QLineEdit(Pnl_CenterBottomLeft);
    Edt_SearchExtra->setObjectName(QStringLiteral("Edt_SearchExtra"));
    Edt_SearchExtra->setMaximumWidth(120);
    SBtn_SearchExtra = panelButton(Pnl_CenterBottomLeft, "SBtn_SearchExtra", QStringLiteral("查询"));
    sh->addWidget(CbB_ListTitleTextSetExtra);
    sh->addWidget(CbB_ListTitleFieldSetExtra);
    sh->addWidget(Edt_SearchExtra);
    sh->addWidget(SBtn_SearchExtra);
    Pnl_CenterBottomLeft->hide();
    // The two boxes are filled in parallel by loadColumns(), so the same index gives a column's
    // title in the visible box and its field name in the hidden one.
    connect(CbB_ListTitleTextSetExtra, &QComboBox::currentIndexChanged, CbB_ListTitleFieldSetExtra, &QComboBox::setCurrentIndex);
    connect(SBtn_SearchExtra, &QToolButton::clicked, this, [this] {
        const int t = currentTab();
        if (t <= 0 || t >= m_tabs.size())
            return;
        // A search reads the rows again with the text typed and leaves the columns as they are.
        // Tab 0, the memo, was turned away above because it has no rows to search.
        const RelatedTab &rt = m_tabs.at(t);
        OpenRelatedRecords(rt.table, rt.linkMode, m_id, rt.linkText, Edt_SearchExtra->text());
    });
    SBtn_PMN_Extra_ViewChange = panelButton(bar, "SBtn_PMN_Extra_ViewChange", QStringLiteral("视图2(还可右键切换)"));
    SBtn_PMN_Extra_ViewChange->hide();
    Sbtn_Refresh = panelButton(bar, "Sbtn_Refresh", QStringLiteral("刷新"));
    Sbtn_New = panelButton(bar, "Sbtn_New", QStringLiteral("添加记录"));
    Sbtn_Edit = panelButton(bar, "Sbtn_Edit", QStringLiteral("编辑"));
    Sbtn_Print = panelButton(bar, "Sbtn_Print", QStringLiteral("打印"));
    h->addWidget(Pnl_CenterBottomLeft);
    for (QToolButton *b : {SBtn_PMN_Extra_ViewChange, Sbtn_Refresh, Sbtn_New, Sbtn_Edit, Sbtn_Print})
        h->addWidget(b);
    return bar;
}

QWidget *RelatedRecordsPanel::buildMemoPage()
{
    PC_Memo = new QTabWidget(this);
    PC_Memo->setObjectName(QStringLiteral("PC_Memo"));
    PC_Memo->setTabPosition(QTabWidget::South);
    Memo_CenterBottom = new QPlainTextEdit(PC_Memo);
    Memo_CenterBottom->setObjectName(QStringLiteral("Memo_CenterBottom"));
    Memo_CenterBottom->setReadOnly(true);
    lvAtt = new QTreeWidget(PC_Memo);
    lvAtt->setObjectName(QStringLiteral("lvAtt"));
    lvAtt->setRootIsDecorated(false);
    PC_Memo->addTab(Memo_CenterBottom, QStringLiteral("备注内容"));
    PC_Memo->addTab(lvAtt, QStringLiteral("相关附件"));
    PC_Memo->setTabVisible(PC_Memo->indexOf(lvAtt), false);   // until a record with attachments is shown
    pmAtt = new QMenu(this);
    pmAtt->setObjectName(QStringLiteral("pmAtt"));
    pmAtt_Open = action(pmAtt, "pmAtt_Open", QStringLiteral("打开(&O)"));
    pmAtt_SaveAs = action(pmAtt, "pmAtt_SaveAs", QStringLiteral("附件另存为(&A)..."));
    pmAtt->addSeparator();
    // Attachments are added and removed in the record's own editor.
    for (const QString &t : {QStringLiteral("添加附件(&N)..."), QStringLiteral("删除(&D)"), QStringLiteral("仅删除附件关联记录(&D)")})
        pmAtt->addAction(t)->setEnabled(false);
    lvAtt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvAtt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmAtt->popup(lvAtt->viewport()->mapToGlobal(p)); });
    connect(pmAtt_Open, &QAction::triggered, this, &RelatedRecordsPanel::OpenAttachment);
    connect(pmAtt_SaveAs, &QAction::triggered, this, &RelatedRecordsPanel::SaveAttachmentAs);
    ClickWatcher::onDoubleClick(lvAtt, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { OpenAttachment(); });
    return PC_Memo;
}

QWidget *RelatedRecordsPanel::buildGridPage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *split = new QSplitter(Qt::Horizontal, page);
    DBGrid_CenterBottom = new QTableView(split);
    DBGrid_CenterBottom->setObjectName(QStringLiteral("DBGrid_CenterBottom"));
    m_rows = new QStandardItemModel(this);
    DBGrid_CenterBottom->setModel(m_rows);
    DBGrid_CenterBottom->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_CenterBottom->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_CenterBottom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_CenterBottom->verticalHeader()->setDefaultSectionSize(22);
    DBGrid_CenterBottom->verticalHeader()->hide();
    Pnl_Memo_DBG_CrB_Extra = new QWidget(split);
    Pnl_Memo_DBG_CrB_Extra->setObjectName(QStringLiteral("Pnl_Memo_DBG_CrB_Extra"));
    auto *mv = new QVBoxLayout(Pnl_Memo_DBG_CrB_Extra);
    mv->setContentsMargins(2, 2, 2, 2);
    LBl_Tit_Memo_DBG_CrB = new QLabel(Pnl_Memo_DBG_CrB_Extra);
    LBl_Tit_Memo_DBG_CrB->setObjectName(QStringLiteral("LBl_Tit_Memo_DBG_CrB"));
    LBl_Tit_Memo_DBG_CrB->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LBl_Tit_Memo_DBG_CrB2 = new QLabel(Pnl_Memo_DBG_CrB_Extra);
    LBl_Tit_Memo_DBG_CrB2->setObjectName(QStringLiteral("LBl_Tit_Memo_DBG_CrB2"));
    Memo_DBG_CrB_Extra = new QPlainTextEdit(Pnl_Memo_DBG_CrB_Extra);
    Memo_DBG_CrB_Extra->setObjectName(QStringLiteral("Memo_DBG_CrB_Extra"));
    mv->addWidget(LBl_Tit_Memo_DBG_CrB);
    mv->addWidget(LBl_Tit_Memo_DBG_CrB2);
    mv->addWidget(Memo_DBG_CrB_Extra, 1);
    Pnl_Memo_DBG_CrB_Extra->hide();
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);
    TabCtrl_BotForDBBtC = new QTabBar(page);
    TabCtrl_BotForDBBtC->setObjectName(QStringLiteral("TabCtrl_BotForDBBtC"));
    TabCtrl_BotForDBBtC->setShape(QTabBar::RoundedSouth);
    TabCtrl_BotForDBBtC->setExpanding(false);
    // Index 0 is the related records themselves and index 1 the product lines; the bar's change
    // handler and ShowRelatedPanel() test for 1.
    TabCtrl_BotForDBBtC->addTab(QStringLiteral("每笔记录"));
    TabCtrl_BotForDBBtC->addTab(QStringLiteral("全部产品明细"));
    TabCtrl_BotForDBBtC->hide();
    v->addWidget(TabCtrl_BotForDBBtC);

    PMN_Memo_DBG_CrB_Extra = new QMenu(this);
    PMN_Memo_DBG_CrB_Extra->setObjectName(QStringLiteral("PMN_Memo_DBG_CrB_Extra"));
    PMN_Memo_DBG_CrB_Extra_refreshBus = action(PMN_Memo_DBG_CrB_Extra, "PMN_Memo_DBG_CrB_Extra_refreshBus",
                                               QStringLiteral("刷新相关商务联系显示"));
    PMN_Memo_DBG_CrB_Extra_saveBus = action(PMN_Memo_DBG_CrB_Extra, "PMN_Memo_DBG_CrB_Extra_saveBus",
                                            QStringLiteral("保存商务联系内容"));
    Memo_DBG_CrB_Extra->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo_DBG_CrB_Extra, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PMN_Memo_DBG_CrB_Extra->popup(Memo_DBG_CrB_Extra->mapToGlobal(p));
    });
    connect(PMN_Memo_DBG_CrB_Extra_refreshBus, &QAction::triggered, this, &RelatedRecordsPanel::refresh);
    connect(PMN_Memo_DBG_CrB_Extra_saveBus, &QAction::triggered, this, &RelatedRecordsPanel::SaveContactMemo);
    // The row is taken from the grid's current index, not from the index handed in. Without a
    // current row it is -1, and showSideMemo() then hides the side panel.
    ClickWatcher::onClick(DBGrid_CenterBottom, ClickWatcher::Beside::KeepCurrent,
                          [this](const QModelIndex &) { showSideMemo(DBGrid_CenterBottom->currentIndex().row()); });
    return page;
}

// ---------------------------------------------------------------- tabs

void RelatedRecordsPanel::LoadRelatedTabs()
{
    // The cases are tried in this order: a requested module that is a view comes first, then a
    // list whose traits ask for product tabs, and the ordinary module last. The first two decide
    // by Rights::inTree which modules may appear, the last one is given the user's group.
    const int r = w->requestedModuleNo();
    if (RelatedTabs::isView(r)) {
        setTabs(RelatedTabs::forView(r, w->tableName(), [](int m) { return Rights::inTree(m, 0); }));
    } else if (ModuleTraitsRegistry::get(w->moduleNo()).List.RelatedProductTabs) {
        setTabs(RelatedTabs::forProduct(w->tableName(), w->rightsCache().entry(0).iExtraMol,
                                        [](int m) { return Rights::inTree(m, 0); }));
    } else {
        setTabs(RelatedTabs::forModule(w->moduleNo(), w->tableName(), session().CurrentUserGroupNo,
                                       w->rightsCache().entry(0).iExtraMol));
    }
}

// Replaces both bars' tabs and goes back to tab 0. It does not fill the panel, because the signals
// that would do so are held back; a caller that wants the contents shown has to ask for them.
void RelatedRecordsPanel::setTabs(const QList<RelatedTab> &tabs)
{
    m_tabs = tabs;
    // Without the blockers, removing and adding tabs would change the current index on the way and
    // run tabChanged(), with its database reads, while the bars and m_tabs do not match yet.
    const QSignalBlocker b1(TabCtr_CenterBottom), b2(TabCtr_CenterBottom2);
    while (TabCtr_CenterBottom->count() > 0)
        TabCtr_CenterBottom->removeTab(0);
    while (TabCtr_CenterBottom2->count() > 0)
        TabCtr_CenterBottom2->removeTab(0);
    for (const RelatedTab &t : m_tabs) {
        const int i = TabCtr_CenterBottom->addTab(t.caption);
        TabCtr_CenterBottom->setTabData(i, t.moduleNo);
        TabCtr_CenterBottom2->addTab(t.caption);
    }
    // The cached rights belong to the former tabs, so they are marked for reading again when
    // ensureRights() next needs them. With four tabs this clears entries 2, 3 and 4; entry 0 of
    // the list and entry 1 of the memo tab are left alone.
    for (int i = 1; i < m_tabs.size() && i + 1 < ModuleRightsCache::Size; ++i)
        w->rightsCache().entry(i + 1).loaded = false;
    TabCtr_CenterBottom->setCurrentIndex(0);
    TabCtr_CenterBottom2->setCurrentIndex(0);
    // Set by hand, since the handler that moves the arrow is blocked here.
    TabCtr_CenterBottom2->setTabIcon(0, style()->standardIcon(QStyle::SP_ArrowRight));
}

int RelatedRecordsPanel::currentTab() const
{
    return TabCtr_CenterBottom->currentIndex();
}

// Goes through the visible bar, so that the arrow, the hidden bar and the contents follow as they
// do for a click. Choosing the tab that is already current emits no signal and so reads nothing.
void RelatedRecordsPanel::setCurrentTab(int t)
{
    TabCtr_CenterBottom2->setCurrentIndex(t);
}

// Gives -1 when no tab is current or the index lies outside m_tabs, so callers look up the traits
// of module -1 in that case.
int RelatedRecordsPanel::tabModule() const
{
    const int t = currentTab();
    return t >= 0 && t < m_tabs.size() ? m_tabs.at(t).moduleNo : -1;
}

bool RelatedRecordsPanel::cardsTab() const
{
    const int m = tabModule();
    return ModuleTraitsRegistry::get(m).List.ContactCards || personTab(m);
}

// Another tab means other columns, hence the false. The lower bar is set back with its signals
// blocked, because its handler would otherwise read the records once before ShowRelatedPanel()
// reads them again.
void RelatedRecordsPanel::tabChanged(int)
{
    Pnl_Memo_DBG_CrB_Extra->hide();
    const QSignalBlocker b(TabCtrl_BotForDBBtC);
    TabCtrl_BotForDBBtC->setCurrentIndex(0);
    TabCtrl_BotForDBBtC->hide();
    ShowRelatedPanel(false);
}

// Does the same as tabChanged() but keeps the columns, and with them the widths the user has
// dragged. This holds as long as the columns on show are still those of the tab's own module.
void RelatedRecordsPanel::refresh()
{
    Pnl_Memo_DBG_CrB_Extra->hide();
    const QSignalBlocker b(TabCtrl_BotForDBBtC);
    TabCtrl_BotForDBBtC->setCurrentIndex(0);
    TabCtrl_BotForDBBtC->hide();
    ShowRelatedPanel(true);
}

void RelatedRecordsPanel::setCommands(bool refresh, bool add, bool edit)
{
    Sbtn_Refresh->setEnabled(refresh);
    PMN_Extra_Refresh->setEnabled(refresh);
    Sbtn_New->setEnabled(add);
    PMN_Extra_New->setEnabled(add);
    Sbtn_Edit->setEnabled(edit);
    PMN_Extra_Edit->setEnabled(edit);
}

void RelatedRecordsPanel::setNewCaption(int m)
{
    const QString &own = ModuleTraitsRegistry::get(m).List.RelatedNewCaption;
    Sbtn_New->setText(own.isEmpty() ? QStringLiteral("添加记录") : own);
}

void RelatedRecordsPanel::status(const QString &text)
{
    if (m_statusPanel)
        m_statusPanel->setText(text);
}

// Loads the tab's rights on first use; after that the cached entry serves until setTabs() clears
// its mark. False means the tab has no entry: tab 0, an index outside m_tabs, or one whose entry t
// + 1 would lie beyond the cache. The commands stop on false before they touch that entry.
bool RelatedRecordsPanel::ensureRights(int t)
{
    if (t <= 0 || t >= m_tabs.size() || t + 1 >= ModuleRightsCache::Size)
        return false;
    if (!w->rightsCache().entry(t + 1).loaded)
        w->LoadModuleRights(m_tabs.at(t).rightsModule, t);
    return true;
}

// Contact persons go by the rights text of the list itself, other tabs by their own entry. The
// index must be valid and the entry loaded, as OpenCard() makes sure through ensureRights().
QString RelatedRecordsPanel::rightsTextOf(int t) const
{
    return personTab(m_tabs.at(t).moduleNo) ? w->rightsText() : w->rightsCache().entry(t + 1).rightsText;
}

// Resets the grid's columns and both search boxes for a module. The old state is dropped first, so
// when the catalogue cannot be read the grid is left without columns and the boxes empty. The
// rights text comes from the tab's cache entry, which therefore has to be loaded before.
void RelatedRecordsPanel::loadColumns(int moduleNo, int rightsIndex)
{
    QList<ListColumn> cols;
    CbB_ListTitleTextSetExtra->clear();
    CbB_ListTitleFieldSetExtra->clear();
    m_columnNames.clear();
    m_rows->clear();
    if (!ListColumnCatalogue::load(moduleNo, w->rightsCache().entry(rightsIndex + 1).rightsText,
                                   session().DataStructureVersion, cols))
        return;
    QStringList titles;
    // The search boxes get hidden columns too, while the grid and m_columnNames take the shown
    // ones alone. With five columns, two of them hidden, the boxes have five entries and the grid
    // three.
    for (const ListColumn &c : cols) {
        CbB_ListTitleTextSetExtra->addItem(c.sFieldNameAli);
        CbB_ListTitleFieldSetExtra->addItem(c.sFieldName);
        if (!c.shown)
            continue;
        m_columnNames << c.sFieldName;
        titles << c.sFieldNameAli;
    }
    m_rows->setColumnCount(int(titles.size()));
    m_rows->setHorizontalHeaderLabels(titles);
    // i counts shown columns, not catalogue entries; otherwise the widths after a hidden column
    // would go to the wrong place.
    int i = 0;
    for (const ListColumn &c : cols)
        if (c.shown)
            DBGrid_CenterBottom->setColumnWidth(i++, c.iwidth);
}

// ---------------------------------------------------------------- filling

void RelatedRecordsPanel::ShowRelatedPanel(bool keepColumns)
{
    Pnl_Memo_DBG_CrB_Extra->hide();
    Memo_DBG_CrB_Extra->clear();
    // No record is turned into -1, whatever value at or below zero the window gives. The readers
    // below treat it as nothing to read.
    const int id = w->currentRecordId() > 0 ? w->currentRecordId() : -1;
    m_id = id;
    const int t = currentTab();
    const int tm = tabModule();
    SBtn_PMN_Extra_ViewChange->hide();
    const ListTraits &tab = ModuleTraitsRegistry::get(tm).List;
    const bool viewChoice = tab.RelatedViewChoice || personTab(tm);
    if (viewChoice) {
        // Cards are the default: a setting that is missing or holds something other than "1"
        // selects them.
        const bool cards = w->ReadSetting(QStringLiteral("qvfmbotview2")) != QStringLiteral("1");
        // setChecked() from code does not emit triggered, so this does not run ToggleView(), which
        // would call refresh() and come back here.
        PMN_Extra_ViewChange->setChecked(cards);
        SBtn_PMN_Extra_ViewChange->show();
    }
    PMN_Extra_ViewChange->setVisible(viewChoice);
    if (id > 0)
        w->overviewFollow(id);
    // Tab 0 is the record's own memo and attachments. It has no related rows, so the commands and
    // the search are switched off and the method ends here.
    if (t <= 0 || t >= m_tabs.size()) {
        WaitCursor wait;
        setCommands(false, false, false);
        Pnl_CenterBottomLeft->hide();
        // For a knowledge-base entry this call is also what counts a reading, so each pass through
        // here with such a record, a refresh included, counts one more.
        Memo_CenterBottom->setPlainText(Memo.load(w->tableName(), w->keyColumn(), id, QStringLiteral("sMemo")));
        // The attachments' tab shows only for a record that has some; with
        // no record it stays as it was.
        const int attIndex = PC_Memo->indexOf(lvAtt);
        if (id < 1) {
            lvAtt->clear();
        } else {
            Attachments::list(lvAtt, w->moduleNo(), id, AttachList::Plain);
            PC_Memo->setTabVisible(attIndex, lvAtt->topLevelItemCount() > 0);
        }
        PC_Memo->setTabText(attIndex, QStringLiteral("相关附件 ") + QString::number(lvAtt->topLevelItemCount()) + QStringLiteral("个"));
        // When the attachments' tab has gone, the memo is brought forward so that the current page
        // is one whose tab can be seen.
        if (!PC_Memo->isTabVisible(attIndex))
            PC_Memo->setCurrentIndex(0);
        status(QString());
        Nb_CenterBottom->setCurrentIndex(0);
        return;
    }
    // Must come before loadColumns(), which takes the rights text from this tab's entry.
    ensureRights(t);
    WaitCursor wait;
    // The menu item may still be checked from an earlier tab, so its state counts only where the
    // tab offers the choice.
    const bool cards = viewChoice && PMN_Extra_ViewChange->isChecked();
    Nb_CenterBottom->setCurrentIndex(cards ? 2 : 1);
    Pnl_CenterBottomLeft->setVisible(!cards);
    if (!keepColumns)
        loadColumns(tm, t);
    Sbtn_Print->setEnabled(true);
    PMN_Extra_Print->setEnabled(true);
    const RelatedTab &rt = m_tabs.at(t);
    const int m = w->moduleNo();
    // The first case that fits decides both what is read and which commands work, so the order
    // matters: contacts and persons are handled ahead of the list's own product or partner rules.
    // Printing works on the grid, so it is off while cards are shown.
    if (tab.ContactCards || personTab(tm)) {
        setCommands(true, true, true);
        Sbtn_Print->setEnabled(!cards);
        PMN_Extra_Print->setEnabled(!cards);
        if (cards)
            showCards(tab.ContactCards, id);
        else
            OpenRelatedRecords(rt.table, rt.linkMode, id, rt.linkText, Edt_SearchExtra->text());
    } else if (ModuleTraitsRegistry::get(m).List.RelatedProductTabs) {
        // Under a product the rows are found by the product's number and not by a link column, and
        // adding or editing is left on only for tabs whose traits allow it.
        OpenProductRelatedRecords(id, tm);
        const bool price = tab.EditableUnderProducts;
        setCommands(true, price, price);
    } else if (RelatedQuery::hasPartnerLines(m, tm)) {
        TabCtrl_BotForDBBtC->show();
        // tabChanged() and refresh() have set the lower bar to 0 before they come here. A call
        // that left it at 1 reads the product lines again instead of the records.
        if (TabCtrl_BotForDBBtC->currentIndex() == 1) {
            OpenPartnerProductLines(id, tm);
            setCommands(false, false, false);
        } else {
            OpenRelatedRecords(rt.table, rt.linkMode, id, rt.linkText, Edt_SearchExtra->text());
            setCommands(true, true, true);
        }
    } else {
        OpenRelatedRecords(rt.table, rt.linkMode, id, rt.linkText, Edt_SearchExtra->text());
        // The tab is read-only when the list's traits say so and the tab does not claim an
        // exception, or when its module is a line view, for which the exception does not help.
        const bool readOnly = (ModuleTraitsRegistry::get(w->requestedModuleNo()).List.RelatedReadOnly
                               && !tab.RelatedAlwaysEditable)
                              || WindowRegistry::instance().isLineView(tm);
        setCommands(true, !readOnly, !readOnly);
    }
    setNewCaption(tm);
}

// Rows and m_records are emptied together, since a row number is used as an index into both.
// setRowCount() keeps the headers and columns, where the model's clear() would drop them.
void RelatedRecordsPanel::closeRows()
{
    m_rows->setRowCount(0);
    m_records.clear();
}

// Replaces the rows with those of a statement. False means the read failed, and the grid is then
// already empty; a read that finds no rows is a success and reports 0 in the status text. A grid
// row n and m_records[n] are the same record.
bool RelatedRecordsPanel::fill(const BuiltQuery &bq)
{
    closeRows();
    const std::optional<RowSet> read = RelatedQuery::read(bq);
    if (!read)
        return false;
    // For each shown column the place of its field in the result, or -1 when the result has no
    // such field. Such a column gets blank cells, so that the ones after it stay under their own
    // headers.
    QList<int> shown;
    for (const QString &c : m_columnNames)
        shown << read->indexOf(c);
    for (const QVariantList &row : read->rows) {
        // The whole record is kept, hidden fields too, because the id and the side memo are read
        // from it later. The keys are in lower case, so lookups must use lower case as well:
        // "iid", "smemo".
        QVariantMap r;
        for (qsizetype i = 0; i < read->fields.size(); ++i)
            r.insert(read->fields.at(i).toLower(), row.at(i));
        QList<QStandardItem *> items;
        for (int i : shown) {
            QString text;
            if (i >= 0) {
                text = row.at(i).toString();
                // Fields whose name begins with d lose a midnight time: "2024-05-01 00:00:00" is
                // cut by nine characters to "2024-05-01". Another time of day stays, and so does
                // the value kept in m_records.
                if (read->fields.at(i).startsWith(QLatin1Char('d'), Qt::CaseInsensitive) && text.endsWith(QStringLiteral(" 00:00:00")))
                    text.chop(9);
            }
            items << new QStandardItem(text);
        }
        m_records << r;
        m_rows->appendRow(items);
    }
    // The first related record is current once any is listed: "编辑" and a
    // double click open it.
    if (m_rows->rowCount() > 0)
        DBGrid_CenterBottom->selectionModel()->setCurrentIndex(
            m_rows->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    status(QStringLiteral("相关记录") + QString::number(m_records.size()) + QStringLiteral("条"));
    return true;
}

// Gathers the window's state and the tab's link into one input and shows the result. It differs
// from the two readers below in that a failed read shows no message.
void RelatedRecordsPanel::OpenRelatedRecords(const QString &table, int mode, int id, const QString &linkText,
                                             const QString &searchText)
{
    RelatedQuery::Input in;
    in.table = table;
    in.moduleNo = w->moduleNo();
    in.requestedModuleNo = w->requestedModuleNo();
    in.tabModule = tabModule();
    in.id = id;
    in.linkMode = mode;
    in.linkText = linkText;
    in.searchText = searchText;
    in.dataStructureVersion = session().DataStructureVersion;
    const BuiltQuery q = RelatedQuery::related(in);
    // No record, or a table name that was refused: the old rows must go, or they would stand under
    // the wrong record.
    if (q.sql.isEmpty() || !q.ok()) {
        closeRows();
        return;
    }
    if (!fill(q))
        closeRows();   // the related grid stays empty
}

void RelatedRecordsPanel::OpenPartnerProductLines(int id, int tm)
{
    const BuiltQuery q = RelatedQuery::partnerLines(id, w->moduleNo(), tm);
    if (q.sql.isEmpty())
        return;
    // A failed read is reported here, while OpenRelatedRecords() just leaves the grid empty.
    if (!fill(q)) {
        closeRows();
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100111-03！"));
    }
}

// Works in two reads: the product's id gives its number and warehouse, and these select the lines.
// A product with a blank number has nothing to match, so the grid is emptied without a second
// read.
void RelatedRecordsPanel::OpenProductRelatedRecords(int id, int tm)
{
    const std::optional<RowSet> product = RelatedQuery::read(RelatedQuery::productNumber(id));
    if (!product) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-20100524提取产品编号！"));
        return;
    }
    const QString number = product->text(0, QStringLiteral("sNo"));
    const QString warehouse = product->text(0, QStringLiteral("swarehouse"));
    if (number.trimmed().isEmpty()) {
        closeRows();
        return;
    }
    const BuiltQuery lines = RelatedQuery::productLines(tm, number, warehouse);
    if (lines.sql.isEmpty())
        return;
    if (!fill(lines)) {
        closeRows();
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100524-01！"));
    }
}

void RelatedRecordsPanel::showCards(bool contacts, int id)
{
    if (contacts)
        LoadContactCards(id);
    else
        LoadPersonCards(id);
}

// With no record the loader is not called and false goes on, which makes fillCards() just empty
// the list. The cards are passed by reference and both arguments are worked out before the call,
// so fillCards() sees what the loader has read.
void RelatedRecordsPanel::LoadContactCards(int id)
{
    QList<RelatedCards::Card> cards;
    fillCards(id > 0 && RelatedCards::loadContactCards(id, w->moduleNo(), Clock::today(), cards), cards);
}

void RelatedRecordsPanel::LoadPersonCards(int id)
{
    QList<RelatedCards::Card> cards;
    fillCards(id > 0 && RelatedCards::loadPersonCards(id, w->moduleNo(), cards), cards);
}

// Empties the list first, so a failed read leaves no cards of the former record. The delegate gets
// the module before the items are made, and measuring comes before laying out, because
// layoutCards() works from the size that measureCards() finds.
void RelatedRecordsPanel::fillCards(bool read, const QList<RelatedCards::Card> &cards)
{
    lbDays->clear();
    if (!read)
        return;
    m_cardDelegate->tabModule = tabModule();
    for (const RelatedCards::Card &c : cards) {
        auto *it = new QListWidgetItem(c.text(), lbDays);
        it->setData(Qt::UserRole, c.id);
    }
    measureCards();
    layoutCards();
    status(QStringLiteral("相关记录") + QString::number(cards.size()) + QStringLiteral("条"));
}

void RelatedRecordsPanel::measureCards()
{
    // Every card is as large as the largest card's contents need, measured
    // with the list's font: only the cards and the font change it.
    m_leastCard = QSize(0, 0);
    // The item's text is the card's lines joined by "\r\n" and is split here again. A memo with
    // line breaks yields further pieces, which do no harm as minimumSize() looks at the first
    // three lines.
    for (int i = 0; i < lbDays->count(); ++i)
        m_leastCard = m_leastCard.expandedTo(RelatedCardLayout::minimumSize(
            lbDays->font(), lbDays->item(i)->text().split(QStringLiteral("\r\n")), lbDays));
}

void RelatedRecordsPanel::layoutCards()
{
    // Two cards to a row when two fit, otherwise one as wide as the list.
    // Worked out again whenever the list changes its width.
    constexpr int Spacing = 4;
    const QSize least = m_leastCard;
    // Without cards the measured size is 0 x 0, and there is nothing to arrange.
    if (least.isEmpty())
        return;
    // The scroll bar's room is kept free whether it shows or not, so that
    // its coming and going does not change the cards' width.
    const int room = lbDays->contentsRect().width() - lbDays->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lbDays);
    // With 500 pixels of room, half is 246. Cards that need 230 become 246 wide, and with the
    // spacing two fill the 500 exactly; cards that need 300 go one to a row at 496. The lower
    // limit of 120 keeps a card usable in a very narrow list.
    const int half = room / 2 - Spacing;
    const int width = least.width() <= half ? half : std::max(room - Spacing, 120);
    const QSize card(width, least.height());
    // Nothing has changed, so the list is spared a new layout. Both values are compared because
    // the delegate and the list's grid must agree.
    if (m_cardDelegate->cardSize == card && lbDays->gridSize() == card + QSize(Spacing, Spacing))
        return;
    m_cardDelegate->cardSize = card;
    lbDays->setGridSize(card + QSize(Spacing, Spacing));
    lbDays->doItemsLayout();
}

// Shows the clicked record's memo beside the grid. Which fields supply the date, the two texts and
// the memo comes from the tab's traits; a tab that names no memo field has no side panel.
void RelatedRecordsPanel::showSideMemo(int row)
{
    const int tm = tabModule();
    const ListTraits::SideMemo &columns = ModuleTraitsRegistry::get(tm).List.Memo;
    if (columns.Memo.isEmpty() || row < 0 || row >= m_records.size()) {
        Pnl_Memo_DBG_CrB_Extra->hide();
        return;
    }
    const QVariantMap &r = m_records.at(row);
    auto v = [&r](const QString &k) { return r.value(k.toLower()).toString(); };
    const QString date = v(columns.Date), a = v(columns.First), b = v(columns.Second), memo = v(columns.Memo);
    LBl_Tit_Memo_DBG_CrB->setText(v(QStringLiteral("sName")));
    const QString second = date.left(10) + QStringLiteral("  ") + a + QStringLiteral("  ") + b;
    // This compares text, not dates. "1899-12-30  ..." sorts below the limit and is blanked; a
    // line with no date begins with a space, sorts lower still and is blanked too; "2024-05-01
    // ..." is shown.
    LBl_Tit_Memo_DBG_CrB2->setText(second <= QStringLiteral("1899-12-31") ? QString() : second);
    Memo_DBG_CrB_Extra->setPlainText(memo);
    Pnl_Memo_DBG_CrB_Extra->show();
}

// Saves the side memo for the grid's current row. It returns false without a message when the tab
// does not allow saving or no row is current, and with one when the update fails.
bool RelatedRecordsPanel::SaveContactMemo()
{
    const int row = DBGrid_CenterBottom->currentIndex().row();
    if (!ModuleTraitsRegistry::get(tabModule()).List.SideMemoSaved || row < 0 || row >= m_records.size())
        return false;
    const int id = m_records.at(row).value(QStringLiteral("iid")).toInt();
    if (!RelatedMemo::saveContactMemo(id, Memo_DBG_CrB_Extra->toPlainText())) {
        Dialogs::error(QStringLiteral("保存商务联系内容出错2010608-01！"));
        return false;
    }
    // Keeps the record in memory equal to the one stored, trimmed the same way as in
    // RelatedMemo::saveContactMemo(). Without it, clicking the row again would bring back the old
    // text, since showSideMemo() reads m_records.
    m_records[row].insert(QStringLiteral("smemo"), Memo_DBG_CrB_Extra->toPlainText().trimmed());
    Dialogs::info(QStringLiteral("信息保存成功"));
    return true;
}

// ---------------------------------------------------------------- commands

int RelatedRecordsPanel::rowCount() const
{
    return int(m_records.size());
}

QString RelatedRecordsPanel::cell(int row, const QString &column) const
{
    // value() gives an empty record for a row out of range, so a wrong row or an unknown column
    // yields an empty text and needs no test here.
    return m_records.value(row).value(column.toLower()).toString();
}

// Gives 0 for a row that does not exist, including the -1 of a grid with no current row.
// EditRecord() relies on this to turn into adding a record.
int RelatedRecordsPanel::rowId(int row) const
{
    return m_records.value(row).value(QStringLiteral("iid")).toInt();
}

void RelatedRecordsPanel::ToggleView(bool cards)
{
    PMN_Extra_ViewChange->setChecked(cards);
    Nb_CenterBottom->setCurrentIndex(cards ? 2 : 1);
    // Has to be written before refresh(), because ShowRelatedPanel() reads the setting back and
    // sets the menu item and the page by it.
    w->WriteSetting(QStringLiteral("qvfmbotview2"), cards ? QStringLiteral("2") : QStringLiteral("1"));
    refresh();
}

// Decided by the requested module's traits. Where it holds, AddRecord() and EditRecord() skip
// their own test of the right, and OpenCard() passes another group check to RecordOpener.
bool RelatedRecordsPanel::opensDirectly() const
{
    return ModuleTraitsRegistry::get(w->requestedModuleNo()).List.RelatedOpensDirectly;
}

void RelatedRecordsPanel::refuseWithoutRight(int tab, const QString &what) const
{
    Dialogs::info(QStringLiteral("您没有被授予") + what + QLatin1Char('[') + m_tabs.at(tab).caption
                  + QStringLiteral("]记录的权限\n，请先到辅助系统之[系统用户授权]模块授权后再使用"));
}

// Opens a new related record, which is card id 0, under the record in m_id. It serves the button,
// the menu, a drop on the cards and an edit with nothing selected.
void RelatedRecordsPanel::AddRecord()
{
    const int t = currentTab();
    if (!ensureRights(t))
        return;
    if (!opensDirectly() && w->rightsCache().entry(t + 1).iNew != 1) {
        refuseWithoutRight(t, QStringLiteral("新增"));
        return;
    }
    OpenCard(0);
}

void RelatedRecordsPanel::EditRecord()
{
    const int t = currentTab();
    if (!ensureRights(t))
        return;
    int id = 0;
    // Page 2 is the cards, where the id is stored in the item; on the grid it is in the record of
    // the current row.
    if (Nb_CenterBottom->currentIndex() == 2) {
        QListWidgetItem *it = lbDays->currentItem();
        id = it ? it->data(Qt::UserRole).toInt() : 0;
    } else {
        id = rowId(DBGrid_CenterBottom->currentIndex().row());
    }
    // Nothing to edit means a new record. AddRecord() then tests the right to add, so the right to
    // edit is not asked for in that case.
    if (id <= 0) {
        AddRecord();
        return;
    }
    if (!opensDirectly() && w->rightsCache().entry(t + 1).iEdit != 1) {
        refuseWithoutRight(t, QStringLiteral("编辑"));
        return;
    }
    OpenCard(id);
}

// The common end of adding, editing and a double click on a card. It opens the record and, once
// the call has returned, has the window read its records again and the panel its rows.
void RelatedRecordsPanel::OpenCard(int cardId)
{
    const int t = currentTab();
    if (!ensureRights(t))
        return;
    const Session &s = session();
    const RelatedTab &rt = m_tabs.at(t);
    RecordOpener::open(m_id, rt.moduleNo, rt.rightsModule, cardId, w->presetCategory(), rightsTextOf(t), w->moduleNo(),
                       opensDirectly() ? RecordOpener::GroupCheck::ByCaller : RecordOpener::GroupCheck::Tree);
    // What the related record changed on its master shows at once; a record
    // that also belongs to a second row of the list (a transfer's other
    // account) may have changed any row shown.
    w->rereadRecords(ModuleTraitsRegistry::get(rt.moduleNo).List.SecondParent == w->moduleNo());
    // The columns are still right, so only the contents are read again. This also brings the lower
    // bar back to the first tab and hides the side memo.
    refresh();
}

void RelatedRecordsPanel::OpenAttachment()
{
    // Opening without a choice tells the user so; saving under another name just does nothing.
    if (!lvAtt->currentItem()) {
        Dialogs::info(QStringLiteral("请先选择要打开的附件"));
        return;
    }
    QString photo;
    Attachments::command(lvAtt, m_id, w->moduleNo(), AttachCommand::Open, photo);
}

void RelatedRecordsPanel::SaveAttachmentAs()
{
    if (!lvAtt->currentItem())
        return;
    QString photo;
    Attachments::command(lvAtt, m_id, w->moduleNo(), AttachCommand::SaveAs, photo);
}

bool RelatedRecordsPanel::eventFilter(QObject *o, QEvent *e)
{
    // A new font changes what the cards need, so they are measured before the layout below uses
    // the result. A new size changes the room alone, and the layout is enough.
    if (o == lbDays && e->type() == QEvent::FontChange)
        measureCards();
    if (o == lbDays && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange))
        layoutCards();
    if (o == lbDays->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // QDragMoveEvent derives from QDropEvent and QDragEnterEvent from it in turn, so one
            // cast fits both kinds.
            auto *d = static_cast<QDropEvent *>(e);
            // A drag is accepted when it comes from this window's main list with exactly one row
            // selected, as a related record belongs to one master. Drags from elsewhere, or with
            // two or more rows, are turned down.
            const bool ok = d->source() == m_listView && m_listView->selectedItems().size() == 1;
            ok ? d->acceptProposedAction() : d->ignore();
            // Ends the event here, accepted or not, so that the list widget's own drag handling
            // does not decide again.
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto *d = static_cast<QDropEvent *>(e);
            // The same test as for the drag. The new record goes under m_id, the record the panel
            // was last filled for, and nothing is read from the dropped data.
            if (d->source() == m_listView && m_listView->selectedItems().size() == 1) {
                d->acceptProposedAction();
                AddRecord();
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
