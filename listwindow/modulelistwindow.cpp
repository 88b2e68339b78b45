/*
 * Runs the window that lists a module's records as a grid, a grid with fixed columns or a list
 * view, with statistics on a fourth page. A command sets SearchMode and the pager and hands a
 * ListCondition to RunListQuery(), which adds the state of the filters and either fills the
 * display or starts work that goes on in slices. Timers of interval 0 carry key scans, counts,
 * ladders and statistics on between events, and MatchingRows is -1 while a total is still open.
 * Module numbers and list setup have to be in place before the first show, when FormShow() reads
 * them.
 */
#include "modulelistwindow.h"
#include "quickviewranges.h"

#include <QScopeGuard>
#include <clickwatcher.h>

#include <limits>

#include "combinedsearchswitch.h"
#include "dockedpane.h"
#include "frozencolumnsview.h"
#include "heatanalysisbar.h"
#include "listappearancepane.h"
#include "listiconview.h"
#include "listcalendarpane.h"
#include "listpagereader.h"
#include "listrecordops.h"
#include "listprintexport.h"
#include "listrowsmodel.h"
#include "listviewitem.h"
#include "liststatistics.h"
#include "relatedrecordspanel.h"
#include "salesbillmarkers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QShortcut>
#include "slicewatch.h"
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QVariantMap>
#include <QVector>
#include <baseinfostore.h>
#include <clock.h>
#include <coremodules.h>
#include <moduleroute.h>
#include <moduletraitsregistry.h>
#include <dialogs.h>
#include <rightsstring.h>
#include <windowregistry.h>
#include <session.h>
#include <substringsearch.h>
#include <filesaside.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <moduledispatcher.h>
#include <windowopeners.h>

namespace {
// Appended by rightsRefusal(). It starts with a line break, so the refusal itself stands on a line
// of its own.
const QString kNoRightsTail = QStringLiteral("\n，请先到辅助系统之[系统用户授权]模块授权后再使用");
// Data slots on column 0 of the items. What KeyRole holds depends on the widget: the record's key
// in the list displays, the catalogue's iID in the column settings and the topic list, and the
// index into CategoryCodes in the category tree. CodeRole holds a tree node's trimmed category
// code.
constexpr int KeyRole = Qt::UserRole;
constexpr int CodeRole = Qt::UserRole + 1;

bool isLineView(int m) { return WindowRegistry::instance().isLineView(m); }

// addWidget() wraps the button in an action of the bar, and that action decides whether the bar
// shows it. Code that hides a button of TBar_Main therefore has to hide the action, as FormShow()
// and applyModuleSwitch() do.
QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

QToolButton *flatButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

// The menu owns the action. The object name lets code without a pointer reach it through
// findChild(), as FormShow() does with the entries of PMN_TV_Left.
QAction *menuAction(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}
} // namespace

ModuleListWindow::ModuleListWindow(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before buildUi(), because buildCentre() already paints the stripes. The value is the one
    // FormShow() falls back to, so a user without a stored colour sees no change.
    StripeColor = ListRowsModel::fromBgr(0x00FFF0E1);
    buildUi();
    m_ladderTimer = new QTimer(this);
    m_ladderTimer->setSingleShot(true);
    m_ladderTimer->setInterval(0);
    connect(m_ladderTimer, &QTimer::timeout, this, [this] {
        // buildLadderSlice() returns true while there is more to read, and the timer is started
        // again for the next slice. When the ladder ends and a page was waiting for it, that page
        // is loaded with mayWait false, so loadPage() reads it now and does not start a second
        // wait.
        if (m_pages.buildLadderSlice(m_ladderInput, m_ladderTotal)) {
            m_ladderTimer->start();
            if (m_placeWaiting)
                showPlaceProgress();
        } else if (m_placeWaiting) {
            // Read (or not to be read at all): the page is found now.
            m_placeWaiting = false;
            m_cancelPlace->setEnabled(false);
            WaitCursor wait;
            if (!loadPage(m_ladderInput, m_ladderTotal, {}, false))
                Dialogs::dbError();
        }
    });
    m_statTimer = new QTimer(this);
    m_statTimer->setSingleShot(true);
    m_statTimer->setInterval(0);
    connect(m_statTimer, &QTimer::timeout, this, [this] {
        if (statisticsSlice())
            m_statTimer->start();
    });
    m_scanTimer = new QTimer(this);
    m_scanTimer->setSingleShot(true);
    m_scanTimer->setInterval(0);
    connect(m_scanTimer, &QTimer::timeout, this, &ModuleListWindow::scanStep);
    // Escape is bound to the window only while there is something to cancel: starting a scan or a
    // wait enables the shortcut, ending it disables it. At other times the key keeps its usual
    // meaning for the child widgets.
    m_cancelPlace = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &ModuleListWindow::CancelPlaceWait,
                                  Qt::WidgetWithChildrenShortcut);
    m_cancelPlace->setEnabled(false);
    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    m_countTimer->setInterval(0);
    // After the last slice settleCount() fetches the total. A last-page command given meanwhile
    // left m_lastWaiting set and is carried out now. Both flags are cleared before PageLast(),
    // since CancelPlaceWait(), which it calls, would otherwise take the wait as still open and
    // write the old page status back.
    connect(m_countTimer, &QTimer::timeout, this, [this] {
        if (m_pages.countSlice(m_countInput)) {
            m_countTimer->start();
            return;
        }
        settleCount();
        if (m_lastWaiting) {
            m_lastWaiting = m_placeWaiting = false;
            m_cancelPlace->setEnabled(false);
            PageLast();
        }
    });
}

ModuleListWindow::~ModuleListWindow() = default;

void ModuleListWindow::setListSetup(const ModuleListSetup &s)
{
    // Empty entries get defaults: rows are deleted from the table that is listed, the category
    // column is sSortNo, and KeyColumn falls back to IdColumn. IdColumn has to be settled first
    // for that: with both left empty, both become iID.
    TableName = s.TableName;
    DeleteTable = s.DeleteTable.isEmpty() ? s.TableName : s.DeleteTable;
    SortNoField = s.SortNoField.isEmpty() ? QStringLiteral("sSortNo") : s.SortNoField;
    ModuleFilter = s.ModuleFilter;
    FilterParams = s.FilterParams;
    Persons.setModuleCondition(ModuleFilter, FilterParams);
    FilterMode = s.FilterMode;
    IdColumn = s.IdColumn.isEmpty() ? QStringLiteral("iID") : s.IdColumn;
    KeyColumn = s.KeyColumn.isEmpty() ? IdColumn : s.KeyColumn;
    OrderSuffix = s.OrderSuffix;
    ModuleIcon = s.ModuleIcon;
    ModuleCaption = s.ModuleCaption;
    OperatorName = s.OperatorName.isEmpty() ? session().CurrentUserName : s.OperatorName;
    TopicField = s.TopicField;
    ColumnList = s.ColumnList.isEmpty() ? QStringLiteral("*") : s.ColumnList;
    setWindowTitle(ModuleCaption);
}

// ---------------------------------------------------------------- layout

void ModuleListWindow::buildUi()
{
    // The order of construction matters. The menus and the related panel are connected to widgets
    // made before them, and ListPrintExport comes after them all because it is handed pointers to
    // the panels, displays, buttons and the context menu.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    outer->setMenuBar(MainMenu);

    auto *top = new QHBoxLayout;
    TBar_Main = new QToolBar(this);
    TBar_Main->setObjectName(QStringLiteral("TBar_Main"));
    TBtn_Close = toolButton(TBar_Main, "TBtn_Close", QStringLiteral("退出"));
    TBtn_ReFresh = toolButton(TBar_Main, "TBtn_ReFresh", QStringLiteral("刷新"));
    TBar_Main->addSeparator();
    TBtn_New = toolButton(TBar_Main, "TBtn_New", QStringLiteral("新增"));
    TBtn_Edit = toolButton(TBar_Main, "TBtn_Edit", QStringLiteral("编辑"));
    TBtn_Delet = toolButton(TBar_Main, "TBtn_Delet", QStringLiteral("删除"));
    TBar_Main->addSeparator();
    TBtn_Search = toolButton(TBar_Main, "TBtn_Search", QStringLiteral("查找"));
    TBtn_Tools = toolButton(TBar_Main, "TBtn_Tools", QStringLiteral("工具"));
    TBtn_Print = toolButton(TBar_Main, "TBtn_Print", QStringLiteral("打印"));
    TBtn_Export = toolButton(TBar_Main, "TBtn_Export", QStringLiteral("导出"));
    TBtn_Inport = toolButton(TBar_Main, "TBtn_Inport", QStringLiteral("导入"));
    TBtn_T_Cust_EmChange = toolButton(TBar_Main, "TBtn_T_Cust_EmChange", QStringLiteral("客户资源分配"));
    // Each button or separator added one action to the bar, so the last two actions belong to the
    // last two buttons, TBtn_Inport and TBtn_T_Cust_EmChange. A button added behind them would
    // shift these positions. applyModuleSwitch() shows the import action again for modules that
    // can import.
    TBar_Main->actions().at(TBar_Main->actions().size() - 2)->setVisible(false);   // 导入
    TBar_Main->actions().last()->setVisible(false);                                // 客户资源分配
    top->addWidget(TBar_Main, 1);
    TabC_ListOrChart = new QTabWidget(this);
    TabC_ListOrChart->setObjectName(QStringLiteral("TabC_ListOrChart"));
    // Both pages are empty. The widget serves as a pair of tabs, cut to the height of its tab bar,
    // and what a tab shows is switched by SwitchListOrChart() on currentChanged.
    TabC_ListOrChart->addTab(new QWidget, QStringLiteral("记录"));
    TabC_ListOrChart->addTab(new QWidget, QStringLiteral("统计"));
    TabC_ListOrChart->setFixedHeight(TabC_ListOrChart->tabBar()->sizeHint().height());
    top->addWidget(TabC_ListOrChart);
    SBtn_Close = flatButton(this, "SBtn_Close", QStringLiteral("关闭窗口"));
    top->addWidget(SBtn_Close);
    outer->addLayout(top);

    outer->addWidget(buildSearchBar());

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter_Main"));
    split->addWidget(buildLeftPanel());
    auto *centreSplit = new QSplitter(Qt::Vertical, split);
    centreSplit->addWidget(buildCentre());
    // Related records of the current row (tabs, grid, memo and attachments).
    Pnl_CenterBottom = new QWidget(centreSplit);
    Pnl_CenterBottom->setObjectName(QStringLiteral("Pnl_CenterBottom"));
    Pnl_CenterBottom->hide();
    centreSplit->setObjectName(QStringLiteral("Splitter_Centre"));
    centreSplit->setStretchFactor(0, 3);
    centreSplit->setStretchFactor(1, 1);
    split->addWidget(centreSplit);
    split->addWidget(buildRightPanel());
    split->setStretchFactor(1, 1);
    split->setSizes({190, 900, 0});
    outer->addWidget(split, 1);
    Pnl_Form_MyOther = new DockedPane(split, this);
    outer->addWidget(Pnl_Form_MyOther, 1);

    SB_Main = new QStatusBar(this);
    SB_Main->setObjectName(QStringLiteral("SB_Main"));
    SB_Main->setSizeGripEnabled(false);
    // Panel 1 takes the spare width. Panel 2 shows the page's place in the list or the progress of
    // a wait, panel 3 the number of records or a note that it is still being taken.
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(SB_Main);
        l->setObjectName(QStringLiteral("SB_Main_Panel%1").arg(i));
        l->setMinimumWidth(i == 1 ? 260 : 90);
        SB_Main->addWidget(l, i == 1 ? 1 : 0);
        StatusPanels << l;
    }
    StatusPanels[0]->setText(QStringLiteral("提示信息"));
    outer->addWidget(SB_Main);

    buildMenus();
    buildRelatedPanel();
    Printing = new ListPrintExport(this, {.Pnl_Right = Pnl_Right,
                                          .Mm_PrSetCapt = Mm_PrSetCapt,
                                          .Pnl_CenterTop = Pnl_CenterTop,
                                          .TBtn_Print = TBtn_Print,
                                          .TBtn_Export = TBtn_Export,
                                          .PMN_MainList = PMN_MainList,
                                          .TabC_ListOrChart = TabC_ListOrChart,
                                          .Nb_Main = Nb_Main,
                                          .DB_Main = DB_Main,
                                          .SG_Main = SG_Main,
                                          .LV_Main = LV_Main,
                                          .TV_Left = TV_Left});

    connect(TBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(SBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    // The tree is kept (true), and with it the chosen node, which RefreshList(0) needs when the
    // list shown is one by category.
    connect(TBtn_ReFresh, &QToolButton::clicked, this, [this] {
        ReloadColumns(true);
        RefreshList(0);
    });
    connect(TBtn_New, &QToolButton::clicked, this, &ModuleListWindow::NewRecord);
    connect(TBtn_Edit, &QToolButton::clicked, this, &ModuleListWindow::OpenRecord);
    connect(TBtn_Search, &QToolButton::clicked, this, &ModuleListWindow::ToggleSearchBar);
    connectFilterPanes();
    connect(TabC_ListOrChart, &QTabWidget::currentChanged, this, &ModuleListWindow::SwitchListOrChart);
}

QWidget *ModuleListWindow::buildSearchBar()
{
    Pnl_SearchList = new QWidget(this);
    Pnl_SearchList->setObjectName(QStringLiteral("Pnl_SearchList"));
    auto *h = new QHBoxLayout(Pnl_SearchList);
    h->setContentsMargins(4, 2, 4, 2);
    CbB_ListTitleTextSet = new QComboBox(Pnl_SearchList);
    CbB_ListTitleTextSet->setObjectName(QStringLiteral("CbB_ListTitleTextSet"));
    CbB_ListTitleTextSet->setMinimumWidth(110);
    // Runs parallel to CbB_ListTitleTextSet: the entry at an index holds the column name behind
    // the title shown at that index, and its item data the lookup type, 0 for none.
    // currentCondition() takes the column name from here, so the two boxes must be filled in the
    // same order and keep the same index.
    CbB_ListTitleFieldSet = new QComboBox(Pnl_SearchList);
    CbB_ListTitleFieldSet->setObjectName(QStringLiteral("CbB_ListTitleFieldSet"));
    CbB_ListTitleFieldSet->hide();
    CbB_SearchTxt = new QComboBox(Pnl_SearchList);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setEditable(true);
    // The hint is shown while the box is empty, never held as its text: a
    // click into the box leaves it ready for typing.
    CbB_SearchTxt->lineEdit()->setPlaceholderText(QStringLiteral("查询内容"));
    CbB_SearchTxt->setMinimumWidth(180);
    // The two radio buttons exclude each other as children of one parent. currentCondition()
    // therefore asks RBtn_SearchJ alone: checked means an exact match, otherwise the text is
    // searched for within the values.
    RBtn_SearchM = new QRadioButton(QStringLiteral("模糊"), Pnl_SearchList);
    RBtn_SearchM->setObjectName(QStringLiteral("RBtn_SearchM"));
    RBtn_SearchM->setChecked(true);
    RBtn_SearchJ = new QRadioButton(QStringLiteral("精确"), Pnl_SearchList);
    RBtn_SearchJ->setObjectName(QStringLiteral("RBtn_SearchJ"));
    SBtn_ListSearch = flatButton(Pnl_SearchList, "SBtn_ListSearch", QStringLiteral("查询"));
    SBtn_ListSearch->setToolTip(QStringLiteral("点击查询"));
    SBtn_ListSearch_stat = flatButton(Pnl_SearchList, "SBtn_ListSearch_stat", QStringLiteral("点击统计"));
    SBtn_ListSearch_stat->hide();
    SBtn_ListSearch_Close = flatButton(Pnl_SearchList, "SBtn_ListSearch_Close", QStringLiteral("关闭查询"));
    ChB_RelSortNoSearch = new QCheckBox(QStringLiteral("关联[树型]类别查看记录"), Pnl_SearchList);
    ChB_RelSortNoSearch->setObjectName(QStringLiteral("ChB_RelSortNoSearch"));
    ChB_RelDateSearch = new QCheckBox(QStringLiteral("关联[日期]查询记录"), Pnl_SearchList);
    ChB_RelDateSearch->setObjectName(QStringLiteral("ChB_RelDateSearch"));
    Img_ChB_RelDateSearch = new QLabel(Pnl_SearchList);
    Img_ChB_RelDateSearch->setObjectName(QStringLiteral("Img_ChB_RelDateSearch"));
    Img_ChB_RelDateSearch->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    Img_ChB_RelDateSearch->hide();
    // The marker stays while the box is ticked, also when the box is hidden.
    connect(ChB_RelDateSearch, &QCheckBox::toggled, Img_ChB_RelDateSearch, &QWidget::setVisible);
    // The combined-search condition (its window comes with the combined search).
    Lbl_sMyMultiSql = new QLabel(Pnl_SearchList);
    Lbl_sMyMultiSql->setObjectName(QStringLiteral("Lbl_sMyMultiSql"));
    Lbl_sMyMultiSql->hide();
    CombinedSearch = new CombinedSearchSwitch(Lbl_sMyMultiSql, Pnl_SearchList);
    for (QWidget *w : {static_cast<QWidget *>(CbB_ListTitleTextSet), static_cast<QWidget *>(CbB_ListTitleFieldSet),
                       static_cast<QWidget *>(CbB_SearchTxt), static_cast<QWidget *>(RBtn_SearchM),
                       static_cast<QWidget *>(RBtn_SearchJ), static_cast<QWidget *>(SBtn_ListSearch),
                       static_cast<QWidget *>(SBtn_ListSearch_stat),
                       static_cast<QWidget *>(ChB_RelSortNoSearch), static_cast<QWidget *>(ChB_RelDateSearch),
                       static_cast<QWidget *>(Img_ChB_RelDateSearch)})
        h->addWidget(w);
    h->addWidget(CombinedSearch);
    h->addStretch(1);
    h->addWidget(SBtn_ListSearch_Close);
    Pnl_SearchList->hide();

    connect(SBtn_ListSearch, &QToolButton::clicked, this, &ModuleListWindow::QuickSearch);
    connect(SBtn_ListSearch_stat, &QToolButton::clicked, this, &ModuleListWindow::QuickSearch);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::returnPressed, this, &ModuleListWindow::QuickSearch);
    connect(SBtn_ListSearch_Close, &QToolButton::clicked, this, &ModuleListWindow::CloseSearchBar);
    // Another column brings other suggestions but must not cost the user the text already typed.
    // Clearing and refilling the box both change its edit text, so the text is taken beforehand
    // and put back at the end. Index 0 or -1 only moves the hidden box along.
    connect(CbB_ListTitleTextSet, &QComboBox::currentIndexChanged, this, [this](int i) {
        CbB_ListTitleFieldSet->setCurrentIndex(i);
        if (i <= 0)
            return;
        const int lookup = CbB_ListTitleFieldSet->itemData(i).toInt();
        const QString typed = CbB_SearchTxt->currentText();
        if (lookup > 0) {
            WaitCursor wait;
            FillLookupCombo(CbB_SearchTxt, lookup);
        } else {
            CbB_SearchTxt->clear();
        }
        CbB_SearchTxt->setEditText(typed);
    });
    return Pnl_SearchList;
}

QWidget *ModuleListWindow::buildLeftPanel()
{
    Pnl_Left = new QWidget(this);
    Pnl_Left->setObjectName(QStringLiteral("Pnl_Left"));
    auto *v = new QVBoxLayout(Pnl_Left);
    v->setContentsMargins(2, 2, 2, 2);
    Llb_MySQSortNo = new QLabel(QStringLiteral("我的授权树型类别"), Pnl_Left);
    Llb_MySQSortNo->setObjectName(QStringLiteral("Llb_MySQSortNo"));
    Llb_MySQSortNo->hide();
    v->addWidget(Llb_MySQSortNo);
    // Person filter (filled by the person-filter feature).
    Pnl_LeftTop2 = new QWidget(Pnl_Left);
    Pnl_LeftTop2->setObjectName(QStringLiteral("Pnl_LeftTop2"));
    auto *pv = new QVBoxLayout(Pnl_LeftTop2);
    pv->setContentsMargins(0, 0, 0, 0);
    Chb_ExtraGL = new QCheckBox(QStringLiteral("按业务员等过滤"), Pnl_LeftTop2);
    Chb_ExtraGL->setObjectName(QStringLiteral("Chb_ExtraGL"));
    Lbl_LeftTop_GL_Emsale = new QLabel(Pnl_LeftTop2);
    Lbl_LeftTop_GL_Emsale->setObjectName(QStringLiteral("Lbl_LeftTop_GL_Emsale"));
    Lbl_LeftTop_GL_Emsale->hide();
    Img_ExtraGL = new QLabel(Pnl_LeftTop2);
    Img_ExtraGL->setObjectName(QStringLiteral("Img_ExtraGL"));
    Img_ExtraGL->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    Img_ExtraGL->setAlignment(Qt::AlignTop);
    Img_ExtraGL->hide();
    auto *person = new QHBoxLayout;
    person->addWidget(Img_ExtraGL);
    person->addWidget(Lbl_LeftTop_GL_Emsale, 1);
    pv->addWidget(Chb_ExtraGL);
    pv->addLayout(person);
    Pnl_LeftTop2->hide();
    v->addWidget(Pnl_LeftTop2);

    PC_LeftTop = new QTabWidget(Pnl_Left);
    PC_LeftTop->setObjectName(QStringLiteral("PC_LeftTop"));
    auto *sortPage = new QWidget;
    auto *sv = new QVBoxLayout(sortPage);
    sv->setContentsMargins(0, 0, 0, 0);
    // Usual lists (quick views) above the category tree.
    TV_Left_Usally = new QTreeWidget(sortPage);
    TV_Left_Usally->setObjectName(QStringLiteral("TV_Left_Usally"));
    TV_Left_Usally->setHeaderHidden(true);
    TV_Left_Usally->hide();
    TV_Left = new QTreeWidget(sortPage);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);
    // Drag and drop events of an item view arrive at its viewport, so that is what eventFilter()
    // has to watch for records dropped on a category. Focus arrives at the tree itself, hence the
    // second filter.
    TV_Left->viewport()->setAcceptDrops(true);
    TV_Left->viewport()->installEventFilter(this);
    TV_Left->installEventFilter(this);   // entering it chooses a node
    sv->addWidget(TV_Left_Usally);
    sv->addWidget(TV_Left, 1);
    PC_LeftTop->addTab(sortPage, QStringLiteral("分类"));

    auto *topicPage = new QWidget;
    auto *tv = new QVBoxLayout(topicPage);
    tv->setContentsMargins(0, 0, 0, 0);
    LV_Left = new QTreeWidget(topicPage);
    LV_Left->setObjectName(QStringLiteral("LV_Left"));
    LV_Left->setHeaderLabels({QStringLiteral("主题")});
    LV_Left->setRootIsDecorated(false);
    LV_Left->header()->setSectionsClickable(true);
    connect(LV_Left->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortListView(LV_Left, c); });
    LV_TopicName = new QTreeWidget(topicPage);
    LV_TopicName->setObjectName(QStringLiteral("LV_TopicName"));
    LV_TopicName->setHeaderLabels({QStringLiteral("主题值")});
    LV_TopicName->setRootIsDecorated(false);
    tv->addWidget(LV_Left);
    tv->addWidget(LV_TopicName, 1);
    PC_LeftTop->addTab(topicPage, QStringLiteral("主题"));

    PC_LeftTop->addTab(buildCalendarPage(), QStringLiteral("日历"));
    v->addWidget(PC_LeftTop, 1);

    // m_treeTag follows the tree's start: at 1 the first change of node passes without a query and
    // moves it to 2, and the first click sets it to 0. On the statistics page a change of node
    // lists nothing either; there the click does it.
    connect(TV_Left, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *cur) {
        if (!cur || Nb_Main->currentIndex() == Statistics)
            return;
        if (m_treeTag == 1) {
            m_treeTag = 2;   // the first change after creation loads nothing
            return;
        }
        // A click that moves to another node also reaches CategoryTreeClicked(). The flag tells it
        // that the node has been listed already, so the same query does not run twice. The timer
        // clears it on the next pass of the event loop, before a later click.
        m_treeJustChanged = true;
        QTimer::singleShot(0, this, [this] { m_treeJustChanged = false; });
        FilterByCategory();
    });
    // Between the first change of node and the first click, opening a branch also chooses it. For
    // a node that is already the current one setCurrentItem() signals nothing, so nothing is
    // listed again.
    connect(TV_Left, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        if (m_treeTag == 2)
            TV_Left->setCurrentItem(node);   // which lists it
    });
    ClickWatcher::onClick(TV_Left, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *) { CategoryTreeClicked(); });
    return Pnl_Left;
}

QWidget *ModuleListWindow::buildCentre()
{
    auto *centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("Pnl_CenterMain"));
    auto *v = new QVBoxLayout(centre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Pnl_CenterTop = new QWidget(centre);
    Pnl_CenterTop->setObjectName(QStringLiteral("Pnl_CenterTop"));
    auto *h = new QHBoxLayout(Pnl_CenterTop);
    h->setContentsMargins(4, 1, 4, 1);
    SBtn_PageListFirst = flatButton(Pnl_CenterTop, "SBtn_PageListFirst", QStringLiteral("首页"));
    SBtn_PageListPre = flatButton(Pnl_CenterTop, "SBtn_PageListPre", QStringLiteral("上页"));
    SBtn_PageListNext = flatButton(Pnl_CenterTop, "SBtn_PageListNext", QStringLiteral("下页"));
    SBtn_PageListEnd = flatButton(Pnl_CenterTop, "SBtn_PageListEnd", QStringLiteral("末页"));
    SBtn_LV_Icon = flatButton(Pnl_CenterTop, "SBtn_LV_Icon", QStringLiteral("图标"));
    SBtn_LV_Icon->setCheckable(true);
    CHB_ShowLVHit = new QCheckBox(QStringLiteral("提示"), Pnl_CenterTop);
    CHB_ShowLVHit->setObjectName(QStringLiteral("CHB_ShowLVHit"));
    for (QWidget *w : {SBtn_PageListFirst, SBtn_PageListPre, SBtn_PageListNext, SBtn_PageListEnd})
        h->addWidget(w);
    h->addStretch(1);
    h->addWidget(SBtn_LV_Icon);
    h->addWidget(CHB_ShowLVHit);
    v->addWidget(Pnl_CenterTop);

    Nb_Main = new QStackedWidget(centre);
    Nb_Main->setObjectName(QStringLiteral("Nb_Main"));
    DB_Main = new QTableView(Nb_Main);
    DB_Main->setObjectName(QStringLiteral("DB_Main"));
    m_rowsModel = new ListRowsModel(this);
    DB_Main->setModel(m_rowsModel);
    DB_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    DB_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    DB_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DB_Main->verticalHeader()->setDefaultSectionSize(22);
    SG_Main = new QTableWidget(Nb_Main);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->verticalHeader()->hide();
    SG_Main->verticalHeader()->setDefaultSectionSize(22);
    SG_Main->setAlternatingRowColors(true);
    SG_MainFixed = new FrozenColumnsView(SG_Main);
    LV_Main = new QTreeWidget(Nb_Main);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_Main->setAlternatingRowColors(true);
    LV_Main->setDragEnabled(true);
    LV_Main->setDragDropMode(QAbstractItemView::DragOnly);
    LV_Main->header()->setSectionsClickable(true);
    QWidget *statPage = buildStatisticsPage(Nb_Main);
    // The order of these calls numbers the display modes: DB_Main gets index 0, SG_Main 1, the
    // list view's page 2 and the statistics 3. displayMode() returns this index, SetDisplayStyle()
    // sets it from a mode, and the number is what the user's settings store. A page inserted in
    // between would shift them all.
    Nb_Main->addWidget(DB_Main);
    Nb_Main->addWidget(SG_Main);
    // The list view's page holds its rows as report rows or as icons.
    Nb_ListView = new QStackedWidget(Nb_Main);
    Nb_ListView->setObjectName(QStringLiteral("Nb_ListView"));
    LV_Icons = new ListIconView(LV_Main, Nb_ListView);
    Nb_ListView->addWidget(LV_Main);
    Nb_ListView->addWidget(LV_Icons);
    Nb_Main->addWidget(Nb_ListView);
    Nb_Main->addWidget(statPage);
    Pnl_CustAnasi = new HeatAnalysisBar(centre);
    v->addWidget(Pnl_CustAnasi);
    v->addWidget(Nb_Main, 1);
    // Needs the rows model, both grids, the frozen view and the list view, which exist by now. The
    // column list is made later, in buildRightPanel(), and stripeColumnList() returns while it is
    // missing.
    stripeChanged();

    connect(SBtn_PageListFirst, &QToolButton::clicked, this, &ModuleListWindow::PageFirst);
    connect(SBtn_PageListPre, &QToolButton::clicked, this, &ModuleListWindow::PagePrevious);
    connect(SBtn_PageListNext, &QToolButton::clicked, this, &ModuleListWindow::PageNext);
    connect(SBtn_PageListEnd, &QToolButton::clicked, this, &ModuleListWindow::PageLast);
    // A double click anywhere in a display opens its current record: below
    // the rows a grid keeps its current one, a list view has none and so
    // starts a new record.
    for (QAbstractItemView *grid : {static_cast<QAbstractItemView *>(DB_Main), static_cast<QAbstractItemView *>(SG_Main),
                                    static_cast<QAbstractItemView *>(SG_MainFixed)})
        ClickWatcher::onDoubleClick(grid, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) { OpenRecord(); });
    for (QAbstractItemView *list : {static_cast<QAbstractItemView *>(LV_Main), static_cast<QAbstractItemView *>(LV_Icons)})
        ClickWatcher::onDoubleClick(list, ClickWatcher::Beside::Deselect, [this](const QModelIndex &) { OpenRecord(); });
    connect(DB_Main->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        SortByColumn(c);
    });
    connect(LV_Main->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortListView(LV_Main, c); });
    connect(CHB_ShowLVHit, &QCheckBox::toggled, this, [this] {
        showHints(LV_Main);
        showHints(LV_Report);
    });
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(DB_Main), static_cast<QAbstractItemView *>(SG_Main),
                                    static_cast<QAbstractItemView *>(LV_Main), static_cast<QAbstractItemView *>(LV_Icons)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scrolling view the signal gives the position within the viewport, not within the
        // widget with its headers. Mapping from the view itself would open the menu off the
        // pointer by the size of the headers.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &p) {
            PMN_MainList->popup(view->viewport()->mapToGlobal(p));
        });
    }
    return centre;
}

QWidget *ModuleListWindow::buildRightPanel()
{
    // Column and print settings; their commands come with the column settings.
    Pnl_Right = new QWidget(this);
    Pnl_Right->setObjectName(QStringLiteral("Pnl_Right"));
    auto *v = new QVBoxLayout(Pnl_Right);
    LV_ListTitleSet = new QTreeWidget(Pnl_Right);
    LV_ListTitleSet->setObjectName(QStringLiteral("LV_ListTitleSet"));
    // Texts of an entry by column: 1 the number, 2 the title, 4 the width, 5 the column name, 6
    // the field type, 7 the lookup type, 8 the colour; 0 carries the check mark and 3 stays empty.
    // checkedColumns() reads 2 and 4 back, and MoveColumnEntry() exchanges 0 to 5, so a change of
    // this order touches both.
    LV_ListTitleSet->setHeaderLabels({QString(), QStringLiteral("序"), QStringLiteral("列标题"), QString(),
                                      QStringLiteral("宽度"), QStringLiteral("列名"), QStringLiteral("类型"),
                                      QStringLiteral("查找"), QStringLiteral("颜色")});
    LV_ListTitleSet->setRootIsDecorated(false);
    // Any change of the column settings' list (a check, a title, a width,
    // the order) is a change of the columns a page shows.
    const auto forgetChecked = [this] { m_checkedColumns.reset(); };
    QAbstractItemModel *titles = LV_ListTitleSet->model();
    connect(titles, &QAbstractItemModel::dataChanged, this, forgetChecked);
    connect(titles, &QAbstractItemModel::rowsInserted, this, forgetChecked);
    connect(titles, &QAbstractItemModel::rowsRemoved, this, forgetChecked);
    connect(titles, &QAbstractItemModel::rowsMoved, this, forgetChecked);
    connect(titles, &QAbstractItemModel::modelReset, this, forgetChecked);
    connect(titles, &QAbstractItemModel::layoutChanged, this, forgetChecked);
    v->addWidget(LV_ListTitleSet, 1);
    auto *form = new QHBoxLayout;
    SEdt_PageListCount = new QSpinBox(Pnl_Right);
    SEdt_PageListCount->setObjectName(QStringLiteral("SEdt_PageListCount"));
    SEdt_PageListCount->setRange(1, 1000);
    SEdt_PageListCount->setValue(ListPager::DefaultPageSize);
    SEdt_ContCols = new QSpinBox(Pnl_Right);
    SEdt_ContCols->setObjectName(QStringLiteral("SEdt_ContCols"));
    SEdt_ContCols->setRange(1, 1000);
    SEdt_ContCols->setValue(1);
    form->addWidget(new QLabel(QStringLiteral("每页行数"), Pnl_Right));
    form->addWidget(SEdt_PageListCount);
    form->addWidget(new QLabel(QStringLiteral("固定列"), Pnl_Right));
    form->addWidget(SEdt_ContCols);
    v->addLayout(form);
    auto *cmds = new QHBoxLayout;
    // ColumnListButtons is addressed by position, below and in MoveColumnEntry(), where 2 is the
    // button for up and 3 the one for down. The order of this table has to stay in step with that.
    for (auto [name, text] : {std::pair{"SBtn_ListTitleAll", "全选"}, std::pair{"SBtn_ListTitleInvert", "反选"},
                              std::pair{"SBtn_ListTitleUp", "上移"}, std::pair{"SBtn_ListTitleDown", "下移"},
                              std::pair{"SBtn_ListTitleClose", "关闭设置"}}) {
        QToolButton *b = flatButton(Pnl_Right, name, QString::fromUtf8(text));
        cmds->addWidget(b);
        ColumnListButtons << b;
    }
    v->addLayout(cmds);
    AppearancePane = new ListAppearancePane(Pnl_Right);
    v->addWidget(AppearancePane);
    connect(ColumnListButtons[0], &QToolButton::clicked, this, [this] { CheckAllColumns(false); });
    connect(ColumnListButtons[1], &QToolButton::clicked, this, [this] { CheckAllColumns(true); });
    connect(ColumnListButtons[2], &QToolButton::clicked, this, [this] { MoveColumnEntry(-1); });
    connect(ColumnListButtons[3], &QToolButton::clicked, this, [this] { MoveColumnEntry(1); });
    connect(ColumnListButtons[4], &QToolButton::clicked, Pnl_Right, &QWidget::hide);
    Mm_PrSetCapt = new QPlainTextEdit(Pnl_Right);
    Mm_PrSetCapt->setObjectName(QStringLiteral("Mm_PrSetCapt"));
    Mm_PrSetCapt->setMaximumHeight(60);
    Mm_PrSetCapt->installEventFilter(this);   // filled when shown
    v->addWidget(Mm_PrSetCapt);
    Pnl_Right->hide();
    // Stores the number for the next window; the list shown keeps its page size until
    // ReloadColumns() hands the value of the box to the pager.
    connect(SEdt_PageListCount, &QSpinBox::editingFinished, this, [this] {
        if (!SEdt_PageListCount->text().trimmed().isEmpty())
            UserSettings::write(QStringLiteral("qvfListCount"), SEdt_PageListCount->text().trimmed());
    });
    return Pnl_Right;
}

void ModuleListWindow::CheckAllColumns(bool invert)
{
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(i);
        // Reads as (invert && checked) ? Unchecked : Checked. Without invert every entry ends up
        // checked; with it a checked entry is cleared and an unchecked one gets its mark.
        it->setCheckState(0, invert && it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void ModuleListWindow::MoveColumnEntry(int step)
{
    QTreeWidget *lv = LV_ListTitleSet;
    const int n = lv->topLevelItemCount();
    QToolButton *up = ColumnListButtons[2], *down = ColumnListButtons[3];
    if (n == 0)
        return;
    QTreeWidgetItem *cur = lv->currentItem();
    // Without a selected entry the command only picks one: the last for a step up, the first for a
    // step down. The next click then has an entry to move, and one that has room to go that way if
    // the list holds more than one.
    if (!cur || !cur->isSelected()) {
        lv->setCurrentItem(lv->topLevelItem(step < 0 ? n - 1 : 0));
        return;
    }
    const int i = lv->indexOfTopLevelItem(cur);
    const int j = i + step;
    // At the end of the list nothing moves. The button just used is disabled and the opposite one
    // enabled, so that the buttons show which way is still open.
    if (j < 0 || j >= n) {
        (step < 0 ? up : down)->setEnabled(false);
        (step < 0 ? down : up)->setEnabled(true);
        return;
    }
    // The entries change place; check marks and kinds stay where they are.
    QTreeWidgetItem *other = lv->topLevelItem(j);
    // The key has to travel with the texts: checkedColumns() finds the catalogue entry by the key
    // and takes title and width from the texts. The type, lookup type and colour texts may stay
    // behind, because it reads those values from the catalogue entry instead.
    const QVariant data = cur->data(0, KeyRole);
    cur->setData(0, KeyRole, other->data(0, KeyRole));
    other->setData(0, KeyRole, data);
    for (int c = 0; c <= 5; ++c) {
        const QString t = cur->text(c);
        cur->setText(c, other->text(c));
        other->setText(c, t);
    }
    // The current entry follows the one that was moved, so repeated clicks carry the same column
    // further.
    lv->setCurrentItem(other);
    (step < 0 ? down : up)->setEnabled(true);
}

void ModuleListWindow::buildMenus()
{
    QMenu *style = MainMenu->addMenu(QStringLiteral("显示模式"));
    MM_LVS_DB = menuAction(style, "MM_LVS_DB", QStringLiteral("快速查看模式"));
    MM_LVS_SG = menuAction(style, "MM_LVS_SG", QStringLiteral("可固定列模式"));
    MM_LVS_LV = menuAction(style, "MM_LVS_LV", QStringLiteral("可显提示模式"));
    style->addSeparator();
    MMN_StViZh = menuAction(style, "MMN_StViZh", QStringLiteral("综合视图"));
    N6 = menuAction(style, "N6", QStringLiteral("显示关联信息"));
    QMenu *tools = MainMenu->addMenu(QStringLiteral("工具"));
    QMenu *shows = tools->addMenu(QStringLiteral("列显示设置"));
    MMN_T_XSMS_LV = menuAction(shows, "MMN_T_XSMS_LV", QStringLiteral("带提示_分页显示"));
    MMN_T_XSMS_SG = menuAction(shows, "MMN_T_XSMS_SG", QStringLiteral("固定列_分页显示"));
    MMN_T_XSMS_DB = menuAction(shows, "MMN_T_XSMS_DB", QStringLiteral("全部显示_不分页"));
    MMN_T_Stat = menuAction(tools, "MMN_T_Stat", QStringLiteral("统计分析"));
    // Custom categories and the module tools are added here by their features.
    tools->addSeparator();
    MMN_T_Inport = menuAction(tools, "MMN_T_Inport", QStringLiteral("从Excel导入数据"));
    MMN_T_Inport->setVisible(false);
    // The button on the bar opens the very menu that hangs in the menu bar, so an entry added to
    // it or hidden in it changes in both places. The print and delete buttons below work the same
    // way.
    TBtn_Tools->setMenu(tools);
    TBtn_Tools->setPopupMode(QToolButton::InstantPopup);
    QMenu *search = MainMenu->addMenu(QStringLiteral("查找"));
    MMN_S_SingleSear = menuAction(search, "MMN_S_SingleSear", QStringLiteral("单一条件查询"));
    MMN_S_MultSear = menuAction(search, "MMN_S_MultSear", QStringLiteral("高级组合查询"));
    QMenu *print = MainMenu->addMenu(QStringLiteral("打印"));
    print->setObjectName(QStringLiteral("MMN_PrintExprt"));   // print and export entries
    TBtn_Print->setMenu(print);
    TBtn_Print->setPopupMode(QToolButton::InstantPopup);
    QMenu *del = MainMenu->addMenu(QStringLiteral("删除"));
    del->setObjectName(QStringLiteral("MMN_Delete"));
    MMN_Delete_cancel = menuAction(del, "MMN_Delete_cancel", QStringLiteral("取消操作"));
    MMN_Delete_ok = menuAction(del, "MMN_Delete_ok", QStringLiteral("确定删除"));
    TBtn_Delet->setMenu(del);
    TBtn_Delet->setPopupMode(QToolButton::InstantPopup);

    PMN_MainList = new QMenu(this);
    PMN_MainList->setObjectName(QStringLiteral("PMN_MainList"));
    PMN_MainList_New = menuAction(PMN_MainList, "PMN_MainList_New", QStringLiteral("新增"));
    PMN_MainList_Edit = menuAction(PMN_MainList, "PMN_MainList_Edit", QStringLiteral("编辑"));
    PMN_MainList_Del = menuAction(PMN_MainList, "PMN_MainList_Del", QStringLiteral("删除(样式->带提示模式可多选批量删除)"));
    PMN_MainList->addSeparator();
    QAction *single = menuAction(PMN_MainList, "PMN_MainList_Search", QStringLiteral("单一查询"));
    PMN_MainList_MultSearch = menuAction(PMN_MainList, "PMN_MainList_MultSearch", QStringLiteral("组合查询"));
    menuAction(PMN_MainList, "PMN_MainList_Print", QStringLiteral("打印"));

    // These two actions belong to the window rather than to a menu, so their shortcuts work
    // without the context menu having been opened.
    auto *newAct = new QAction(this);
    newAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    auto *editAct = new QAction(this);
    editAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    addAction(newAct);
    addAction(editAct);
    for (QAction *a : {newAct, PMN_MainList_New})
        connect(a, &QAction::triggered, this, &ModuleListWindow::NewRecord);
    for (QAction *a : {editAct, PMN_MainList_Edit})
        connect(a, &QAction::triggered, this, &ModuleListWindow::OpenRecord);
    // The context menu's entry acts at once and therefore asks first. In the delete menu the user
    // has already picked the confirming entry next to the cancelling one, so that path passes
    // false and is not asked a second time for ordinary records.
    connect(PMN_MainList_Del, &QAction::triggered, this, [this] { DeleteSelected(true); });
    connect(MMN_Delete_ok, &QAction::triggered, this, [this] { DeleteSelected(false); });
    // Each mode is offered in two menus, and both entries lead to SetDisplayStyle(). The mode is
    // copied into the handler, since the loop's own variables are gone when the entry is chosen.
    for (auto [a, mode] : {std::pair{MM_LVS_DB, DbGrid}, std::pair{MMN_T_XSMS_DB, DbGrid}, std::pair{MM_LVS_SG, StringGrid},
                           std::pair{MMN_T_XSMS_SG, StringGrid}, std::pair{MM_LVS_LV, ListView},
                           std::pair{MMN_T_XSMS_LV, ListView}})
        connect(a, &QAction::triggered, this, [this, mode = mode] { SetDisplayStyle(mode); });
    for (QAction *a : {MMN_S_SingleSear, single})
        connect(a, &QAction::triggered, this, &ModuleListWindow::ToggleSearchBar);
    buildFilterMenus(tools, search, print);
    buildToolMenus(tools);
    // Goes through the tab instead of switching the page directly, so that the tab shown and the
    // page stay in step and SwitchListOrChart() does the work in either case.
    connect(MMN_T_Stat, &QAction::triggered, this, [this] { TabC_ListOrChart->setCurrentIndex(1); });
}

// ---------------------------------------------------------------- show

void ModuleListWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window receives a show event each time it becomes visible again. The setup and the first
    // query must run once, on the first of them, or a hidden and reshown window would lose its
    // list and filters.
    if (!m_shown)
        FormShow();
}

void ModuleListWindow::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    // The two numbers may differ. R decides the rights, the owner banner, the filters and whether
    // this is a line view; M decides the column catalogue, the wording for warehouses and the
    // caption of the new button. The rights are loaded first, because the catalogue is read with
    // RightsText.
    const int R = RequestedModuleNo, M = ModuleNo;
    LoadModuleRights(R, -1);
    const QDate today = Clock::today();
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day()));

    const QString color = ReadSetting(QStringLiteral("qvfListColor"));
    // The setting holds a key of this table. An unset or unknown one gives the colour of key 1.
    // Key 0 is white, which stripeChanged() and stripeColumnList() take as no stripes.
    static const QHash<QString, quint32> colors = {{QStringLiteral("0"), 0x00FFFFFF}, {QStringLiteral("1"), 0x00FFF0E1},
                                                    {QStringLiteral("2"), 0x00CEECFF}, {QStringLiteral("3"), 0x00EEEEEE}};
    StripeColor = ListRowsModel::fromBgr(colors.value(color, 0x00FFF0E1));
    stripeChanged();

    const QString preset = ReadSetting(QStringLiteral("humivsetp"));
    if (!preset.isEmpty())
        SEdt_PageListCount->setValue(ListPager::pageSizeFromText(preset));
    // Applied after the preset above and so wins over it. When neither is set, the box keeps the
    // default page size given in buildRightPanel().
    const QString count = UserSettings::read(QStringLiteral("qvfListCount")).trimmed();
    if (!count.isEmpty())
        SEdt_PageListCount->setValue(ListPager::pageSizeFromText(count));
    CHB_ShowLVHit->setChecked(UserSettings::read(QStringLiteral("qvfListlvshowhit")) == QStringLiteral("1"));
    const bool bar = UserSettings::read(QStringLiteral("qvfListsearch")) == QStringLiteral("1");
    Pnl_SearchList->setVisible(bar);
    ChB_RelDateSearch->setVisible(bar);

    LoadColumnCatalogue(M, 0);
    if (ModuleTraitsRegistry::get(M).CategoryIsWarehouse) {
        // The product list's categories are its stores.
        MMN_T_SetTV_Left_SetSort->setText(QStringLiteral("自定义仓库分类"));
        PMN_TV_Left->findChild<QAction *>(QStringLiteral("PMN_TV_Left_SetSort"))->setText(QStringLiteral("自定义仓库分类"));
        PMN_TV_Left->findChild<QAction *>(QStringLiteral("PMN_TV_Left_RefreshSort"))->setText(QStringLiteral("刷新仓库分类显示"));
    }

    // Comes after LoadColumnCatalogue(), because setting up a display reads the checked columns. A
    // stored value that is unknown leaves the stack on its first page, the DB grid.
    SetDisplayStyle(storedStyle());   // other values select nothing

    // Builds the category tree for the first time, which needs the rights loaded above: the
    // granted prefix limits its nodes. It also passes the page size just read from the settings on
    // to the pager.
    ReloadColumns(false);
    setWindowTitle(ModuleCaption);
    if (ModuleTraitsRegistry::get(R).List.OwnerBanner) {
        // A personal view says whose records it shows; there is no one else
        // to filter by.
        const QString me = session().CurrentUserName;
        Pnl_LeftTop2->show();
        Chb_ExtraGL->setText(QStringLiteral("按[") + me + QStringLiteral("]过滤"));
        Chb_ExtraGL->hide();
        Lbl_LeftTop_GL_Emsale->setText(QLatin1Char('[') + me + QStringLiteral("]的\n") + ModuleCaption);
        Lbl_LeftTop_GL_Emsale->show();
        Img_ExtraGL->show();
    }
    RelatedPanel->LoadRelatedTabs();
    Pnl_CenterBottom->show();
    showFilters();
    // Has to come before InitialLoad(): a person set here, such as the current user for a group
    // limited to its own records, must already narrow the first query.
    applyModuleSwitch();
    {
        WaitCursor wait;
        InitialLoad();
    }
    const QString &newCaption = ModuleTraitsRegistry::get(M).List.NewCaption;
    TBtn_New->setText(newCaption.isEmpty() ? QStringLiteral("新增") : newCaption);
    if (isLineView(R)) {
        // Lines of documents are not created, edited or deleted from a line view. The buttons are
        // hidden together with the bar's actions that hold them, since the actions govern the
        // bar's layout, and the context menu's entries go as well.
        for (QToolButton *b : {TBtn_New, TBtn_Edit, TBtn_Delet})
            b->setVisible(false);
        for (QAction *a : TBar_Main->actions())
            if (auto *w = TBar_Main->widgetForAction(a); w == TBtn_New || w == TBtn_Edit || w == TBtn_Delet)
                a->setVisible(false);
        for (QAction *a : {PMN_MainList_New, PMN_MainList_Edit, PMN_MainList_Del})
            a->setVisible(false);
        Pnl_CenterBottom->hide();
    }
}

void ModuleListWindow::applyModuleSwitch()
{
    const int R = RequestedModuleNo;
    const ListTraits &traits = ModuleTraitsRegistry::get(R).List;
    const bool import = traits.Importable;
    MMN_T_Inport->setVisible(import);
    // Searches for the action that wraps the button, as only its index in buildUi() would identify
    // it otherwise.
    for (QAction *a : TBar_Main->actions())
        if (TBar_Main->widgetForAction(a) == TBtn_Inport)
            a->setVisible(import);
    CBB_MyDateCust->setVisible(QuickViewRanges::isPartner(R));
    if (PersonFilter::offered(R)) {
        Pnl_LeftTop2->show();
        Chb_ExtraGL->setText(PersonFilter::plainCaption(R));
        // With ownOnly the filter is fixed: it names the current user, and the box is disabled and
        // hidden so that it cannot be unticked. Otherwise the person is the session's last one,
        // unless the module's filter picks staff, and without a person the box starts unticked.
        const bool ownOnly = PersonFilter::followsOwnRecordsRight(R)
                             && RightsString::granted(RightsText, RightsString::OwnRecordsOnly);
        // A group limited to its own records sees only the current user's;
        // others start with the person of the last list filtered so.
        const QString person = ownOnly ? session().CurrentUserName
                               : (!traits.PersonFilterPicksStaff ? session().CurrentListCondition.trimmed() : QString());
        if (!person.isEmpty()) {
            SetPerson(person);
            // Signals are blocked so that ticking the box from code does not set off what a user's
            // click does. The first query follows later, in InitialLoad().
            Chb_ExtraGL->blockSignals(true);
            Chb_ExtraGL->setChecked(true);
            Chb_ExtraGL->blockSignals(false);
        }
        Chb_ExtraGL->setEnabled(!ownOnly);
        Chb_ExtraGL->setVisible(!ownOnly);
        Img_ExtraGL->setVisible(ownOnly || !person.isEmpty());
    }
    // Heat analysis and the date choice; reassignment and the module tools.
    applyFilterSwitch();
    applyToolSwitch();
}

void ModuleListWindow::LoadModuleRights(int moduleNo, int index)
{
    // Index -1 stands for the module itself, whose rights are then found as RightsCache.entry(0);
    // n from 0 up stands for a related tab, found as entry(n + 1). Loading a tab's rights leaves
    // RightsText and the label of the granted category as they are.
    RightsCache.load(session().CurrentUserGroupNo, moduleNo, index);
    if (index != -1)
        return;
    RightsText = RightsCache.rightsText;
    // A group counts as limited when it has both a category id and a prefix that is not blank. The
    // label tells the user why the tree may show one branch instead of all categories.
    const bool limited = RightsCache.grantedCategoryId > 0 && !RightsCache.grantedCategoryPrefix.trimmed().isEmpty();
    if (limited)
        Llb_MySQSortNo->setText(QStringLiteral("授权管理[") + RightsCache.grantedCategoryCaption + QLatin1Char(']'));
    Llb_MySQSortNo->setVisible(limited);
}

bool ModuleListWindow::LoadColumnCatalogue(int moduleNo, int rightsIndex)
{
    // A rightsIndex of 0 means the module's own rights, which LoadModuleRights() has put into
    // RightsText. Another value n reads the cache's entry n + 1, so those rights must have been
    // loaded before.
    const QString rights = rightsIndex == 0 ? RightsText : RightsCache.entry(rightsIndex + 1).rightsText;
    QList<ListColumn> cols;
    if (!ListColumnCatalogue::load(moduleNo, rights, session().DataStructureVersion, cols)) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误20100329-02！"));
        return false;
    }
    // A catalogue row naming a column the table does not have would break
    // every list statement: say which, and list without it.
    QStringList names;
    for (const ListColumn &c : cols)
        names << c.sFieldName;
    // False comes back when the table itself does not exist, and then the columns held so far stay
    // untouched. A wrong key, category or topic column is reported but does not stop the catalogue
    // from loading.
    if (moduleNo == ModuleNo && !checkModuleColumns())
        return false;
    const QStringList bad = ListColumnCatalogue::unusableColumns(TableName, names);
    if (!bad.isEmpty()) {
        Dialogs::error(QStringLiteral("列表设置中的列[%1]在表[%2]中不存在，已忽略这些列。").arg(bad.join(QLatin1Char(',')), TableName));
        cols.erase(std::remove_if(cols.begin(), cols.end(), [&](const ListColumn &c) { return bad.contains(c.sFieldName); }),
                   cols.end());
    }
    m_columns = cols;
    // The cache holds copies made from the columns just replaced. The list's own signals clear it
    // too, but not when both the old and the new catalogue are empty of rows.
    m_checkedColumns.reset();
    if (moduleNo == ModuleNo)
        LV_Left->clear();
    CbB_ListTitleFieldSet->clear();
    // The handler of this box changes the suggestions of the search text and may read lookup
    // values from the database. Blocking its signals keeps filling the box from running that once
    // for the first title added. The hidden box has no handler and needs no such care.
    CbB_ListTitleTextSet->blockSignals(true);
    CbB_ListTitleTextSet->clear();
    LV_ListTitleSet->clear();
    for (const ListColumn &c : std::as_const(m_columns)) {
        CbB_ListTitleFieldSet->addItem(c.sFieldName, c.hasLookup() ? c.iFieldSort : 0);
        CbB_ListTitleTextSet->addItem(c.sFieldNameAli);
        auto *it = new QTreeWidgetItem(LV_ListTitleSet);
        it->setData(0, KeyRole, c.iID);
        it->setCheckState(0, c.shown ? Qt::Checked : Qt::Unchecked);
        const QStringList sub = {QString::number(c.iNo), c.sFieldNameAli, QString(), QString::number(c.iwidth),
                                 c.sFieldName, QString::number(c.iFieldType), QString::number(c.iFieldSort),
                                 QString::number(c.iFieldColor)};
        for (int i = 0; i < sub.size(); ++i)
            it->setText(i + 1, sub.at(i));
        if (moduleNo == ModuleNo && c.isTopic()) {
            // The topic list shows one column, the title. Column name, field type and lookup type
            // travel along as the texts of columns 1 to 3, for which the view has no header.
            auto *t = new ListViewItem(LV_Left, QStringList{c.sFieldNameAli, c.sFieldName, QString::number(c.iFieldType),
                                                     QString::number(c.iFieldSort)});
            t->setData(0, KeyRole, c.iID);
            if (LV_Left->indexOfTopLevelItem(t) % 2 == 1)
                for (int i = 0; i < 4; ++i)
                    t->setBackground(i, ListRowsModel::fromBgr(0x00EEEEEE));
        }
    }
    stripeColumnList();
    CbB_ListTitleTextSet->setCurrentIndex(0);
    CbB_ListTitleFieldSet->setCurrentIndex(0);
    CbB_ListTitleTextSet->blockSignals(false);
    return true;
}

bool ModuleListWindow::checkModuleColumns()
{
    // The module's own row names the table and the columns every list
    // statement is built on; a wrong one would leave the lists silently empty.
    if (ListColumnCatalogue::tableColumns(TableName).isEmpty()) {
        Dialogs::error(QStringLiteral("模块设置中的表[%1]不存在，无法列出记录。").arg(TableName));
        return false;
    }
    // The category column matters only to a module with a category type, and the topic column only
    // when one is named. Duplicates are taken out because KeyColumn equals IdColumn by default,
    // and a wrong name would then be reported twice.
    QStringList names = {KeyColumn, IdColumn};
    if (SortTypeNo > 0)
        names << SortNoField;
    if (!TopicField.trimmed().isEmpty())
        names << TopicField.trimmed();
    names.removeDuplicates();
    const QStringList bad = ListColumnCatalogue::unusableColumns(TableName, names);
    if (!bad.isEmpty())
        Dialogs::error(QStringLiteral("模块设置中的列[%1]在表[%2]中不存在。").arg(bad.join(QLatin1Char(',')), TableName));
    return true;
}

QList<ListColumn> ModuleListWindow::checkedColumns() const
{
    // Follows the settings list, not the catalogue: its order, titles and widths are the user's,
    // and the catalogue supplies the rest by iID. The result is kept until the list's model
    // signals a change, so that paging and rereading need not walk the widget again.
    if (m_checkedColumns)
        return *m_checkedColumns;
    QList<ListColumn> out;
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked)
            continue;
        const int id = it->data(0, KeyRole).toInt();
        for (const ListColumn &c : m_columns)
            if (c.iID == id) {
                ListColumn copy = c;
                copy.sFieldNameAli = it->text(2);
                copy.iwidth = it->text(4).toInt();
                out << copy;
            }
    }
    m_checkedColumns = out;
    return out;
}

void ModuleListWindow::SetupGridColumns(int mode)
{
    const QList<ListColumn> cols = checkedColumns();
    // Not available to the compiler or the user as an error: with no column checked the display is
    // left exactly as it was.
    if (cols.isEmpty())
        return;
    QStringList titles;
    for (const ListColumn &c : cols)
        titles << c.sFieldNameAli;
    if (mode == StringGrid) {
        // One column more than is checked: column 0 shows the row's number on the page and carries
        // the record's key. The checked column c therefore stands at c + 1, here, in loadPage()
        // and in rereadRecords().
        SG_Main->setColumnCount(int(cols.size()) + 1);
        SG_Main->setHorizontalHeaderLabels(QStringList{QStringLiteral("No")} + titles);
        SG_Main->setColumnWidth(0, 36);
        for (int i = 0; i < cols.size(); ++i)
            SG_Main->setColumnWidth(i + 1, cols.at(i).iwidth);
    } else if (mode == ListView) {
        LV_Main->setUpdatesEnabled(false);
        LV_Main->clear();
        LV_Main->setColumnCount(int(cols.size()));
        LV_Main->setHeaderLabels(titles);
        for (int i = 0; i < cols.size(); ++i)
            LV_Main->setColumnWidth(i, cols.at(i).iwidth);
        LV_Main->setUpdatesEnabled(true);
    } else if (mode == DbGrid) {
        // Only empties the grid. Its columns arrive together with the rows, when RunListQuery()
        // calls setQuery().
        m_rowsModel->clear();
    }
}

void ModuleListWindow::BuildColumnList()
{
    // queryInput() selects what ColumnList names, while the cells are laid out by
    // checkedColumns(). After a change of the check marks this has to run before the next query,
    // or the two no longer match.
    QStringList names;
    for (const ListColumn &c : checkedColumns())
        names << c.sFieldName;
    ColumnList = ListColumnCatalogue::columnList(names);
}

void ModuleListWindow::buildCategoryTree()
{
    CategoryCodes.clear();
    TV_Left->clear();
    if (SortTypeNo <= 0)
        return;
    // With a granted prefix the store returns that branch alone, so its top node has no parent in
    // the list and becomes a root below.
    const auto nodes = BaseInfoStore::categories(SortTypeNo, RightsCache.grantedCategoryPrefix);
    if (!nodes)
        return;
    QHash<QString, QTreeWidgetItem *> byCode;
    for (const BaseInfoEntry &node : *nodes) {
        const QString code = node.sSortNo.trimmed();
        // Two characters a level: the parent is the nearest shorter code.
        QTreeWidgetItem *parent = nullptr;
        // For the code 010203 the loop tries 0102 and then 01 and takes the first one present;
        // with neither there the node goes to the top level. byCode knows the nodes already added,
        // so a parent has to come before its children in the list the store returns.
        for (qsizetype len = code.size() - 2; len > 0 && !parent; len -= 2)
            parent = byCode.value(code.left(len));
        auto *it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV_Left);
        it->setText(0, node.sName);
        it->setData(0, CodeRole, code);
        it->setData(0, KeyRole, int(CategoryCodes.size()));
        CategoryCodes << code;
        byCode.insert(code, it);
    }
    if (TV_Left->topLevelItemCount() > 0)
        TV_Left->topLevelItem(0)->setExpanded(true);
}

ListCondition ModuleListWindow::categoryCondition(const QTreeWidgetItem *node) const
{
    const QString code = node->data(0, CodeRole).toString();
    // Every node, the root ("所有客户", code "00") included, lists its own
    // branch, as the record picker does: a record without a category code
    // is found by a search, not under the tree. A node without a code has
    // no branch to narrow to.
    if (code.isEmpty())
        return {SortNoField, ListCondition::All, QString()};
    return {SortNoField, ListCondition::Prefix, code};
}

void ModuleListWindow::ReloadColumns(bool keepTree)
{
    WaitCursor wait;
    // The page size is taken over here and not when the box changes, so a list in view keeps its
    // paging until its columns are reloaded or the window's list is refreshed.
    Pager.setPageSize(SEdt_PageListCount->value());
    if (!keepTree)
        buildCategoryTree();
    // The statistics page has no list columns to set up. DbGrid stands in for it, which merely
    // empties the rows model.
    SetupGridColumns(displayMode() == Statistics ? DbGrid : displayMode());
    BuildColumnList();
    // The first columns stay in view while the others scroll.
    const int fixed = SEdt_ContCols->value();
    // Freezing as many columns as the grid has would leave nothing to scroll, so then none is
    // frozen: of 5 columns a value of 4 freezes four, a value of 5 none. In the other displays the
    // grid has no columns and the result is 0 as well.
    SG_MainFixed->setFrozenCount(fixed < SG_Main->columnCount() ? fixed : 0);
}

void ModuleListWindow::FillLookupCombo(QComboBox *combo, int typeId)
{
    QStringList items;
    if (!ListColumnCatalogue::lookupValues(typeId, items)) {
        Dialogs::dbError();
        return;
    }
    // The box is emptied after the values have been read, so a database error leaves its earlier
    // suggestions in place.
    combo->clear();
    combo->addItems(items);
}

QString ModuleListWindow::ReadSetting(const QString &name) const
{
    return UserSettings::read(name);
}

void ModuleListWindow::WriteSetting(const QString &name, const QString &value)
{
    UserSettings::write(name, value);
}

void ModuleListWindow::stripeColumnList()
{
    // The column list stripes the other way round: even entries coloured.
    if (!LV_ListTitleSet)
        return;
    const bool white = StripeColor == QColor(Qt::white);
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(i);
        for (int c = 0; c < LV_ListTitleSet->columnCount(); ++c)
            it->setBackground(c, i % 2 == 0 && !white ? QBrush(StripeColor) : QBrush());
    }
}

void ModuleListWindow::stripeChanged()
{
    // Has to be called after a change of StripeColor, since each display stripes in its own way:
    // the model is given the colour, the widgets take it from their palette, and the frozen
    // columns copy their base view. For white the model gets an invalid colour and the widgets
    // stop alternating.
    const bool white = StripeColor == QColor(Qt::white);
    m_rowsModel->setStripeColor(white ? QColor() : StripeColor);
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(SG_Main), static_cast<QAbstractItemView *>(LV_Main)}) {
        QPalette p = v->palette();
        p.setColor(QPalette::AlternateBase, StripeColor);
        v->setPalette(p);
        v->setAlternatingRowColors(!white);
    }
    SG_MainFixed->followBase();
    stripeColumnList();
}

// ---------------------------------------------------------------- queries

int ModuleListWindow::displayMode() const
{
    return Nb_Main->currentIndex();
}

ListQueryInput ModuleListWindow::queryInput(const ListCondition &condition, int mode, int filterMode, int grouping,
                                             const QString &dateField) const
{
    // Gathers the widgets' state into a plain value. Counts, scans, ladders and statistics keep a
    // copy of it, so their later slices go on with the filters the list was started with, whatever
    // the user has changed since.
    ListQueryInput in;
    in.columns = ColumnList;
    in.table = TableName;
    in.condition = condition;
    in.filter = ModuleFilter;
    in.filterParams = FilterParams;
    in.filterMode = filterMode == 1 ? 1 : 0;
    // Without a chosen column the list runs by IdColumn, descending, with OrderSuffix attached.
    // m_sortColumn is set just for the query of a header click in the DB grid, and TitleSortToggle
    // then gives the direction.
    in.orderBy = m_sortColumn.isEmpty() ? IdColumn + OrderSuffix : m_sortColumn;
    in.descending = m_sortColumn.isEmpty() || !TitleSortToggle;
    in.keyColumn = KeyColumn;
    in.moduleNo = ModuleNo;
    in.requestedModuleNo = RequestedModuleNo;
    in.grantedPrefix = RightsCache.grantedCategoryPrefix;
    fillFilterInput(in);
    if (in.filterMode == 1) {
        // A personal view's own condition comes first. The person chosen in the filter counts only
        // when the requested module has no such condition, so the filter cannot replace the one
        // that ties a personal view to its user.
        in.ownerCondition = ListQueryBuilder::personalViewCondition(RequestedModuleNo, session().CurrentUserDbName,
                                                                    in.ownerParams);
        if (in.ownerCondition.isEmpty()) {
            in.ownerCondition = m_personCondition;
            in.ownerParams = m_personParams;
        }
    }
    // The dates narrow the three list displays in two cases: the calendar is itself the search
    // (SearchMode 3), or the box links its range to another search. They are filled in regardless,
    // and this flag decides whether they are used.
    in.useRange = mode <= ListView && (SearchMode == 3 || ChB_RelDateSearch->isChecked());
    in.rangeStart = DTP_beginCal->date();
    in.rangeEnd = DTP_EndCal->date();
    in.dateField = dateField;
    QTreeWidgetItem *node = TV_Left->currentItem();
    // The linked tree narrows the query when the box is ticked, a node is chosen and that node has
    // a code. A node without one yields the condition All and would narrow nothing.
    in.useTree = ChB_RelSortNoSearch->isChecked() && node && categoryCondition(node).match != ListCondition::All;
    if (node)
        in.treeCode = node->data(0, CodeRole).toString();
    // Set for a top-level node that takes part in the query, be it as the condition itself
    // (SearchMode 0) or through the linked box. A node further down, or one that is merely current
    // during a search, does not set it.
    in.categoryHoldsAll = node && !node->parent() && (in.useTree || SearchMode == 0);
    in.displayMode = mode;
    in.grouping = grouping;
    in.dataStructureVersion = session().DataStructureVersion;
    fillStatisticsInput(in);
    return in;
}

bool ModuleListWindow::readingAhead() const
{
    // The timers are single-shot and are started again after a slice that left work, so an active
    // timer means that a slice is due. A further kind of sliced work would have to be added here.
    return m_ladderTimer->isActive() || m_countTimer->isActive() || m_statTimer->isActive() || m_scanTimer->isActive();
}

bool ModuleListWindow::searching() const
{
    return m_scanTimer->isActive();
}

void ModuleListWindow::showCount(int total)
{
    StatusPanels[3]->setText(QString::number(total) + QStringLiteral("条"));
    MatchingRows = total;
}

void ModuleListWindow::settleCount()
{
    // Ends an open count, whether or not its slices got to the end, and asks keptCount() for the
    // total. If that fails, the panel is cleared and the list counts as having 0 rows. With the
    // total known the ladder can start. A total of 0 or more beforehand means there is nothing to
    // settle.
    m_countTimer->stop();
    m_pages.abandonCount();
    if (MatchingRows >= 0)
        return;
    const std::optional<int> counted = m_pages.keptCount(ListQueryBuilder(m_countInput));
    if (!counted) {
        StatusPanels[3]->clear();
        MatchingRows = 0;
        return;
    }
    showCount(*counted);
    m_ladderInput = m_countInput;
    m_ladderTotal = *counted;
    m_ladderTimer->start();
}

int ModuleListWindow::RunListQuery(const ListCondition &condition, int mode, int filterMode, int grouping,
                                    const QString &dateField)
{
    // Returns the number of matching rows. A result of -1 covers a refusal, as here, a failed
    // count or scan, a scan that goes on in slices and a count still being taken, so it does not
    // by itself mean an error. This refusal comes before the timers are stopped, so the list shown
    // goes on undisturbed.
    if (ChB_RelSortNoSearch->isChecked() && !TV_Left->currentItem()) {
        Dialogs::info(QStringLiteral("您选择了关联类别察看，请先在左面[树型]中选择相关类别"));
        return -1;
    }
    // What this turn has taken so far: a search's keys found at once get
    // only what is left of its time.
    QElapsedTimer turn;
    turn.start();
    // The ladder read ahead and a count still being taken belong to the
    // list this query replaces (the same list goes on with them after its
    // page is read); so does a page waiting for the ladder.
    m_ladderTimer->stop();
    m_statTimer->stop();
    m_scanTimer->stop();
    m_pages.abandonScan();
    m_placeWaiting = m_lastWaiting = false;
    m_cancelPlace->setEnabled(false);
    // A total that was still open belongs to the list being replaced. Its timer is stopped and
    // MatchingRows leaves -1, otherwise an early return below would leave the window looking as if
    // it were still counting.
    if (MatchingRows < 0) {
        m_countTimer->stop();
        StatusPanels[3]->clear();
        MatchingRows = 0;
    }
    // A count that does not go on with the new list keeps no statement
    // open on the connection.
    const auto dropCount = qScopeGuard([this] {
        // Runs at every way out of the method. The timer is active at that point only if this
        // query has started a count of its own, and that one must be kept.
        if (!m_countTimer->isActive())
            m_pages.abandonCount();
    });
    // Kept for running the same list again: SortByColumn() and rereadRecords() build their
    // statements from it, and QuickSearch() puts its text back into the box after a refusal.
    m_lastCondition = condition;
    HeatCondition.clear();
    const ListQueryBuilder builder(queryInput(condition, mode, filterMode, grouping, dateField));
    reportHeat(builder);
    if (mode == Statistics) {
        fillStatistics(builder, condition);
        return MatchingRows;
    }
    const ListQueryInput &in = builder.input();
    const bool paged = mode == StringGrid || mode == ListView;
    QList<int> scanned;
    int total = 0;
    bool ok = false;
    bool byCount = false;
    // A substring or combined condition in key order can be answered by a list of keys. Three ways
    // follow: pagesSearch() allows its pages to be read like those of other lists, scansInSlices()
    // spreads the scan over several turns, and otherwise scannedKeys() fetches all the keys in one
    // go.
    const bool searched = paged && builder.ordersByKey()
                          && ((condition.match == ListCondition::Contains && !condition.text.isEmpty())
                              || !in.combined.trimmed().isEmpty());
    const bool pagedSearch = searched && m_pages.pagesSearch(in);
    if (searched && !pagedSearch && m_pages.scansInSlices(builder)) {
        // A search that ends within the turn is shown in it; a longer one
        // goes on between the window's events from where it got. Finding
        // its candidates in the text index (above) took of the same turn.
        switch (m_pages.scanAtOnce(builder, turn.nsecsElapsed())) {
        case SteppedKeyScan::Step::More:
            // The arguments are handed over with the input, because scanStep() calls this method
            // again with them once the keys are found. Until then nothing is listed, which the -1
            // tells the caller.
            startScan(in, {condition, mode, filterMode, grouping, dateField});
            return -1;
        case SteppedKeyScan::Step::Failed:
            if (mode == DbGrid)
                m_rowsModel->clear();
            Dialogs::dbError();
            return -1;
        // Nothing is shown yet: the finished keys are fetched by scannedKeys() just below, the
        // same way as after a scan that took several turns.
        case SteppedKeyScan::Step::Done:
            break;
        }
    }
    if (searched && !pagedSearch) {
        // No index holds every term of a combined condition, and a
        // substring is at best narrowed by a text index: one pass counts
        // the rows and keeps their keys, so the pages need no second search.
        const std::optional<QList<int>> keys = m_pages.scannedKeys(builder);
        ok = keys.has_value();
        scanned = keys.value_or(QList<int>());
        total = int(scanned.size());
    } else if (paged && Pager.marker() >= 0 && Pager.pageEnd() <= KeysetPageMemo::KeyOrderScanFrom
               && !m_pages.knownCount(builder) && (pagedSearch || m_pages.countsInSlices(in))) {
        // A large list after a change, or a common text: its page near the
        // start is read at once and the count follows between events,
        // shown as being taken meanwhile (never as the count before).
        ok = true;
        // Marks the total as open. The panel then shows the note for a running count, loadPage()
        // treats the list as going on past its page, and the count timer starts after the page has
        // been read.
        total = -1;
    } else {
        // Kept while the data does not change: a page turn does not count
        // the condition again.
        QString error;
        const std::optional<int> counted = m_pages.keptCount(builder, &error);
        if (!error.isEmpty()) {
            Dialogs::error(error);
            return -1;
        }
        ok = counted.has_value();
        total = counted.value_or(0);
        // A list whose total came from a count may need a ladder to find its far pages. A scanned
        // list has the keys of all its rows at hand and needs none.
        byCount = ok;
    }
    if (!ok) {
        if (mode == DbGrid)
            m_rowsModel->clear();
        return -1;
    }
    StatusPanels[1]->clear();
    if (total >= 0)
        showCount(total);
    else
        StatusPanels[3]->setText(QStringLiteral("…条(计数中)"));
    MatchingRows = total;
    if (mode == DbGrid) {
        const QList<ListColumn> cols = checkedColumns();
        ListQueryInput gin = in;
        gin.scanInKeyOrder = builder.ordersByKey() && total > KeysetPageMemo::KeyOrderScanFrom;   // as the pages below
        // The DB grid is not paged. Instead of rows the model is given the total and the builder
        // from which it makes its own statements. The widths are set afterwards, when the model
        // has its columns.
        m_rowsModel->setQuery(cols, KeyColumn, total, ListQueryBuilder(gin));
        for (int i = 0; i < cols.size(); ++i)
            DB_Main->setColumnWidth(i, cols.at(i).iwidth);
        // A grid has a current record once it lists any: its first row,
        // which "编辑" and a double click open.
        if (m_rowsModel->rowCount() > 0)
            DB_Main->selectionModel()->setCurrentIndex(m_rowsModel->index(0, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        StatusPanels[2]->clear();
    } else if (!loadPage(in, total, scanned)) {
        Dialogs::dbError();
    } else if (MatchingRows < 0) {
        // loadPage() settles the count itself when the list turns out to end on this page. Only a
        // total that is still open after the page is shown goes on between the events.
        m_countInput = in;
        m_countTimer->start();
    } else if (byCount && builder.ordersByKey()) {
        // The total is known, so the idle time goes to the ladder, which finds far pages of a list
        // in key order. It is read ahead of any jump and serves one that comes before it is
        // finished too.
        m_ladderInput = in;
        m_ladderTotal = total;
        m_ladderTimer->start();
    }
    return total;
}

bool ModuleListWindow::loadPage(const ListQueryInput &in, int total, const QList<int> &scanned, bool mayWait)
{
    // A list being counted is read as one that goes on past the page.
    const ListPager::Slice s = Pager.load(total < 0 ? Pager.pageEnd() : total);
    // A wait needs a known total and no scanned keys, and the caller must allow it. True then
    // means that the wait has begun, not that the page is shown: the ladder's timer calls this
    // method again with mayWait false when the ladder is read. Until then the page shown before
    // stays.
    if (mayWait && scanned.isEmpty() && total >= 0 && m_pages.waitsForLadder(in, total, s.offset, s.count)) {
        m_placeWaiting = true;
        m_cancelPlace->setEnabled(true);
        m_ladderInput = in;
        m_ladderTotal = total;
        m_ladderTimer->start();
        showPlaceProgress();
        return true;
    }
    const QList<ListColumn> cols = checkedColumns();
    const std::optional<ListPageReader::Page> page = m_pages.read(in, total, s.offset, s.count, scanned, cols, KeyColumn);
    if (!page)
        return false;
    // Fewer rows than asked for, while the total is open, show that the list ends here.
    // settleCount() leaves MatchingRows at 0 or more, even after a failure, so the second call has
    // a known total and cannot come back to this branch. The page is read again because its place
    // may differ once the total is known.
    if (total < 0 && page->rows.size() < s.count) {
        // It ends before: the count tells which page is its last.
        m_countInput = in;
        settleCount();
        return MatchingRows >= 0 && loadPage(in, MatchingRows, scanned);
    }
    const QList<QVector<QVariant>> &rows = page->rows;   // in list order (key descending)
    const QList<int> &keys = page->keys;
    StatusPanels[2]->setText(Pager.statusText(s.returned));
    // Page end and status of the page that is really in view. While a later page is waited for the
    // pager already points ahead, and CancelPlaceWait() goes back to these.
    m_shownPageEnd = Pager.pageEnd();
    m_shownStatus = StatusPanels[2]->text();
    const bool more = Pager.moreAfter(s.returned);
    SBtn_PageListNext->setEnabled(more);
    SBtn_PageListEnd->setEnabled(more);

    if (displayMode() == StringGrid) {
        SG_Main->clearContents();
        // An empty list keeps one blank row. That row has no item in column 0, so
        // currentRecordId() returns 0 for it and rereadRecords() skips it.
        SG_Main->setRowCount(std::max<int>(1, int(rows.size())));
        for (int r = 0; r < rows.size(); ++r) {
            auto *no = new QTableWidgetItem(QString::number(r + 1));
            no->setData(KeyRole, keys.at(r));
            SG_Main->setItem(r, 0, no);
            for (int c = 0; c < cols.size(); ++c) {
                auto *it = new QTableWidgetItem(ListRowsModel::cellText(cols.at(c), rows.at(r).at(c)));
                if (cols.at(c).isNumeric())
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                SG_Main->setItem(r, c + 1, it);
            }
        }
        // The page's first row is the current record, as in the DB grid.
        if (!rows.isEmpty())
            SG_Main->setCurrentCell(0, std::max(0, SG_Main->currentColumn()));
        // Called directly, because after a page turn row 0 is often current again: the grid sees
        // no change of its current cell and signals none, although another record now stands
        // there.
        currentRecordChanged();
    } else {
        LV_Main->setUpdatesEnabled(false);
        // The page before is taken out rather than the list reset: a reset
        // makes the view measure its header's every title again.
        qDeleteAll(LV_Main->invisibleRootItem()->takeChildren());
        LV_Main->header()->setSortIndicatorShown(false);   // a new page is in list order
        const bool billMarks = ModuleTraitsRegistry::get(ModuleNo).List.BillMarks;
        // Filled before they join the list: an item of the list tells the
        // list of each value set on it, one signal a cell.
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        // The rows come by key descending and are added from the last to the first, so the list
        // view shows a page the other way round from the grids: keys 9, 8, 7 appear as 7, 8, 9.
        for (qsizetype r = rows.size() - 1; r >= 0; --r) {
            auto *it = new ListViewItem;
            items << it;
            it->setData(0, KeyRole, keys.at(r));
            if (iconViewShown())
                it->setIcon(0, moduleIcon());
            QList<QString> texts;
            texts.reserve(cols.size());
            for (qsizetype c = 0; c < cols.size(); ++c)
                texts << ListRowsModel::cellText(cols.at(c), rows.at(r).at(c));
            it->setTexts(std::move(texts));
            if (billMarks)
                markSalesBill(it, cols, rows.at(r));
        }
        LV_Main->addTopLevelItems(items);
        // New items have no hints to take away.
        if (CHB_ShowLVHit->isChecked())
            showHints(LV_Main);
        LV_Main->setUpdatesEnabled(true);
    }
    return true;
}

void ModuleListWindow::fillStatistics(const ListQueryBuilder &builder, const ListCondition &c)
{
    LV_Report->clear();
    Lbl_ChartTitle->clear();
    const BuiltQuery bq = builder.statisticsStatement();
    if (!bq.ok()) {
        Dialogs::error(bq.error);
        return;
    }
    if (m_pages.statisticsInSlices(builder.input())) {
        // Millions of records by day: the first days show at once, the
        // rest follow between the window's events.
        m_statInput = builder.input();
        // Starts with an empty report and takes its mark at once. That mark is the point to which
        // the first slice rewinds, so the first slice needs no case of its own.
        m_statReport.emplace(statisticsReport(builder, c));
        m_statSettled = m_statReport->mark();
        m_statOpen.reset();
        m_statAfter.reset();
        m_statSlice = TurnSizedSlice();
        m_statChartLeft = false;
        // The first slice runs within this call, so some days are in view when the command
        // returns. The timer is needed only if that slice leaves work.
        if (statisticsSlice())
            m_statTimer->start();
        return;
    }
    std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(bq);
    if (!read)
        return;
    // Rows that belong to one group, such as several times of one day, are folded together before
    // they are added. Category names go through the same fold with the largest int as prefix,
    // longer than a name can be, so they are compared whole.
    if (const int prefix = builder.foldedDatePrefix())
        read = ListPageReader::foldDates(*read, prefix);
    else if (builder.foldsCategoryNames())
        read = ListPageReader::foldDates(*read, std::numeric_limits<int>::max());
    ListStatistics stats(statisticsReport(builder, c));
    for (const QVariantMap &r : *read)
        stats.addRow(r);
    showStatistics(stats, true);
}

bool ModuleListWindow::statisticsSlice()
{
    // The chart gets a turn of its own after the last slice. The row count handed over exceeds the
    // rows drawn, and showStatistics() cuts it to those present, so the table is not drawn again
    // unless the user has sorted it.
    if (m_statChartLeft) {
        m_statChartLeft = false;
        showStatistics(*m_statReport, true, m_statReport->rowCount() + 1);
        return false;
    }
    // The whole turn sizes the next slice: the statement, and the days
    // it read added to the report and the table.
    QElapsedTimer took;
    took.start();
    SliceWatch watch("statistics, days of the date index");
    ListQueryInput in = m_statInput;
    // The copy of the input is limited to the size of this slice and resumes behind the last group
    // read; an empty m_statAfter means from the start. m_statInput itself stays as it was for the
    // next slice.
    in.dateGroups = m_statSlice.size();
    in.datesAfter = m_statAfter;
    const ListQueryBuilder builder(in);
    // Pages read from the disk can make a slice far slower than the last:
    // it then stops at its budget.
    ListPageReader::Turn turn{&took, TurnSizedSlice::TargetNs};
    const std::optional<QList<QVariantMap>> read = ListPageReader::statisticsRows(builder.statisticsStatement(), &turn);
    if (!read) {
        StatusPanels[3]->clear();
        MatchingRows = 0;
        return false;
    }
    // A full slice, or one cut off by its time, may have left groups unread. If the data ends
    // exactly with a full slice, one further slice finds nothing and closes the report: 30 asked
    // for and 30 read still means more.
    const bool more = turn.cut || read->size() >= in.dateGroups;
    if (!read->isEmpty())
        m_statAfter = read->last().value(QStringLiteral("amytitle"));   // null: after the records without a date
    // Days come in order: the days before the last one read are settled;
    // the last one may gain times of its day from the next slice, and is
    // shown for the time being.
    QList<QVariantMap> days = m_statOpen ? QList<QVariantMap>{*m_statOpen} + *read : *read;
    // The day left open by the slice before is put in front of the new rows and folded with them.
    // If one slice ended with 3 records of a day and the next begins with 2 more, the day is
    // entered once, with both parts.
    days = ListPageReader::foldDates(days, builder.foldedDatePrefix());
    m_statOpen.reset();
    if (more && !days.isEmpty())
        m_statOpen = days.takeLast();
    // Order matters here. The rewind takes the provisional last day out again, the settled days
    // are added, the mark moves behind them, and then the new open day is added beyond the mark.
    // The number of rows settled before this slice tells showStatistics() which table rows are
    // still right.
    const qsizetype kept = m_statSettled.rows;
    m_statReport->rewind(m_statSettled);
    for (const QVariantMap &day : std::as_const(days))
        m_statReport->addRow(day);
    m_statSettled = m_statReport->mark();
    if (m_statOpen)
        m_statReport->addRow(*m_statOpen);
    showStatistics(*m_statReport, false, kept);
    m_statSlice.took(took.nsecsElapsed());
    watch.done(in.dateGroups, m_statSlice.size());
    m_statChartLeft = !more;
    return true;
}

ListStatistics::Options ModuleListWindow::statisticsReport(const ListQueryBuilder &builder, const ListCondition &c) const
{
    ListStatistics::Options o;
    o.moduleNo = ModuleNo;
    o.grouping = StatGrouping;
    o.rightsText = RightsText;
    o.dataStructureVersion = session().DataStructureVersion;
    o.searchField = c.field;
    o.groupExpression = builder.groupExpression();
    // The title names what was listed: the tree's node, the topic value or the searched text,
    // followed by the period. The suffixes are indexed by StatGrouping, so 2 appends the one for
    // months; 0, or a number outside the list, appends nothing.
    QString title = c.text;
    if (SearchMode == 0)
        title = TV_Left->currentItem() ? TV_Left->currentItem()->text(0) : QStringLiteral("类别");
    else if (SearchMode == 2 && m_topicSelected)
        title = m_topicValue;
    static const QStringList suffix = {QString(), QStringLiteral(" 按日分段"), QStringLiteral(" 按月分段"), QStringLiteral(" 按年分段")};
    o.titleText = title + suffix.value(StatGrouping);
    statisticsOptions(o);
    return o;
}

void ModuleListWindow::showStatistics(const ListStatistics &stats, bool complete, qsizetype kept)
{
    // Rows sorted by a click stand elsewhere than drawn: they are drawn
    // anew, in their order.
    if (LV_Report->header()->isSortIndicatorShown()) {
        kept = 0;
        LV_Report->header()->setSortIndicatorShown(false);
    }
    // kept is the number of leading table rows that still agree with the report. Rows behind it
    // are deleted and drawn again from the report, so a slice costs as much as it adds and not as
    // much as the whole table.
    kept = std::clamp<qsizetype>(kept, 0, LV_Report->topLevelItemCount());
    if (kept == 0)
        LV_Report->clear();
    while (LV_Report->topLevelItemCount() > kept)
        delete LV_Report->takeTopLevelItem(LV_Report->topLevelItemCount() - 1);
    QStringList headers;
    const QList<ListStatistics::Column> cols = stats.columns();
    for (const auto &col : cols)
        headers << col.title;
    // Headers and widths are set when the table begins anew. Later slices leave them alone, so a
    // column the user has widened meanwhile keeps its width.
    if (kept == 0) {
        LV_Report->setColumnCount(int(headers.size()));
        LV_Report->setHeaderLabels(headers);
        for (int i = 0; i < cols.size(); ++i)
            LV_Report->setColumnWidth(i, cols.at(i).width);
    }
    QList<QTreeWidgetItem *> added;
    for (const ListStatistics::Row &row : stats.rows(kept)) {
        auto *it = new QTreeWidgetItem(QStringList{row.caption} + row.cells);
        for (int i = 2; i < headers.size(); ++i)
            it->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        added << it;
    }
    LV_Report->addTopLevelItems(added);
    showHints(LV_Report, int(kept));
    Lbl_ChartTitle->setText(stats.chartTitle());
    StatusPanels[1]->clear();
    StatusPanels[2]->clear();
    // Unfinished statistics are marked like an open count, with -1. The chart is left out until
    // the report is complete, so it is drawn once and not after each slice.
    if (!complete) {
        StatusPanels[3]->setText(QStringLiteral("…条(统计中)"));
        MatchingRows = -1;
        return;
    }
    showStatisticsChart(stats.rows(), stats.chartTitle());
    StatusPanels[3]->setText(QString::number(stats.groupCount()) + QStringLiteral("条"));
    MatchingRows = stats.groupCount();
}

bool ModuleListWindow::currentCondition(const QString &refusalTitle, ListCondition &c)
{
    // SearchMode names the source of the list: 0 the category tree, 1 the search box, 2 a topic
    // value; others, such as 3 for the calendar, have no condition of their own and rely on the
    // range in queryInput(). After false the user has been told why, and c is unchanged.
    switch (SearchMode) {
    case 0: {
        QTreeWidgetItem *node = TV_Left->currentItem();
        if (!node) {
            Dialogs::info(QStringLiteral("请先选中导航树！"), refusalTitle);
            return false;
        }
        c = categoryCondition(node);
        return true;
    }
    case 1: {
        QString text = CbB_SearchTxt->currentText();
        // The wording of the hint, should it stand in the box as text, means an empty search and
        // not a search for these words.
        if (text.trimmed() == QStringLiteral("查询内容"))
            text.clear();
        if (!SubstringSearch::searchable(text)) {
            Dialogs::info(SubstringSearch::UnsearchableMessage, refusalTitle);
            return false;
        }
        c = {CbB_ListTitleFieldSet->currentText(), RBtn_SearchJ->isChecked() ? ListCondition::Exact : ListCondition::Contains, text};
        return true;
    }
    case 2:
        if (!m_topicSelected) {
            Dialogs::info(QStringLiteral("请先选中主题列表！"));
            return false;
        }
        c = {TopicField, ListCondition::Exact, m_topicValue};
        return true;
    default:
        c = {QStringLiteral("sSortNo"), ListCondition::All, QString()};
        return true;
    }
}

void ModuleListWindow::showPlaceProgress()
{
    // Names the first row of the page being sought: a page end of 400 with 20 rows a page gives
    // row 381. The lower bound of 0 keeps a short first page at row 1.
    StatusPanels[2]->setText(QStringLiteral("正在定位第%1条…%2%（按Esc取消）")
                                 .arg(std::max(Pager.pageEnd() - Pager.pageSize(), 0) + 1)
                                 .arg(int(m_pages.ladderShare() * 100)));
}

void ModuleListWindow::startScan(const ListQueryInput &in, const ScanQuery &query)
{
    // Its rows are not known until every key is found: the list shown
    // before is not this search's, and its pages wait for it.
    m_scanInput = in;
    m_scanQuery = query;
    LV_Main->clear();
    SG_Main->clearContents();
    SG_Main->setRowCount(1);
    // The buttons for going back get their state back from endScan(). Those for going forward get
    // theirs from loadPage(), which knows whether rows follow. In the meantime all four are off,
    // as there is no page to turn from.
    m_scanBackEnabled = {SBtn_PageListFirst->isEnabled(), SBtn_PageListPre->isEnabled()};
    for (QWidget *b : {SBtn_PageListFirst, SBtn_PageListPre, SBtn_PageListNext, SBtn_PageListEnd})
        b->setEnabled(false);
    StatusPanels[1]->clear();
    StatusPanels[3]->setText(QStringLiteral("…条(查找中)"));
    MatchingRows = -1;
    m_cancelPlace->setEnabled(true);
    showScanProgress();
    m_scanTimer->start();
}

void ModuleListWindow::scanStep()
{
    // One slice for each firing of the timer. While more is left the timer is started again; a
    // failure ends the search with no rows and an error, and the end of the scan leads to the
    // query itself.
    switch (m_pages.scanSlice(ListQueryBuilder(m_scanInput))) {
    case SteppedKeyScan::Step::More:
        showScanProgress();
        m_scanTimer->start();
        return;
    case SteppedKeyScan::Step::Failed:
        endScan();
        StatusPanels[2]->clear();
        StatusPanels[3]->clear();
        MatchingRows = 0;
        Dialogs::dbError();
        return;
    case SteppedKeyScan::Step::Done:
        break;
    }
    endScan();
    // Copied, because RunListQuery() takes the condition by reference and may come to startScan(),
    // which overwrites m_scanQuery. The call finds the scan finished, fetches its keys and shows
    // the page.
    const ScanQuery q = m_scanQuery;
    RunListQuery(q.condition, q.mode, q.filterMode, q.grouping, q.dateField);
}

void ModuleListWindow::endScan()
{
    m_cancelPlace->setEnabled(false);
    SBtn_PageListFirst->setEnabled(m_scanBackEnabled.first);
    SBtn_PageListPre->setEnabled(m_scanBackEnabled.second);
}

void ModuleListWindow::showScanProgress()
{
    StatusPanels[2]->setText(QStringLiteral("正在查找…已找到%1条（按Esc取消）").arg(m_pages.scannedSoFar()));
}

void ModuleListWindow::CancelPlaceWait()
{
    // Serves the Escape key and also a page command that overtakes a wait. A scan given up has no
    // list to return to, so its displays stay empty and the total becomes 0. A wait for a page,
    // handled below, returns to the page in view.
    if (m_scanTimer->isActive()) {
        m_scanTimer->stop();
        m_pages.abandonScan();
        endScan();
        StatusPanels[2]->setText(QStringLiteral("查找已取消"));
        StatusPanels[3]->clear();
        MatchingRows = 0;
        return;
    }
    if (!m_placeWaiting)
        return;
    // The ladder goes on being read: the next far jump finds it sooner.
    m_placeWaiting = m_lastWaiting = false;
    m_cancelPlace->setEnabled(false);
    // The pager had already moved to the page being waited for. Without this step the next page
    // turn would start from a page the user never saw.
    Pager.setPageEnd(m_shownPageEnd);
    StatusPanels[2]->setText(m_shownStatus);
}

bool ModuleListWindow::runPaged(const QString &refusalTitle, const std::function<bool()> &move)
{
    // A page turn starts from the page shown, not from one still waited for.
    CancelPlaceWait();
    // A refused condition ends the command: the buttons stay as they were.
    ListCondition c;
    // False means that the condition was refused. The pager is moved after this check, so a
    // refusal leaves it in place. move() tells whether a query is needed; if not, the command
    // still counts as carried out and true is returned.
    if (!currentCondition(refusalTitle, c))
        return false;
    if (!move())
        return true;
    WaitCursor wait;
    RunListQuery(c, displayMode(), FilterMode, StatGrouping, DateField);
    return true;
}

void ModuleListWindow::PageFirst()
{
    if (!runPaged(QStringLiteral("提示8"), [this] {
            Pager.first();
            return true;
        }))
        return;
    SBtn_PageListPre->setEnabled(false);
    SBtn_PageListNext->setEnabled(true);
    SBtn_PageListEnd->setEnabled(true);
}

void ModuleListWindow::PagePrevious()
{
    bool moved = false;
    // moved stays false when the pager had no page before the current one. No query runs then, and
    // what remains is to set the buttons for the first page. After a real move loadPage() has set
    // the buttons for going forward.
    if (!runPaged(QStringLiteral("提示4"), [this, &moved] { return moved = Pager.previous(); }) || moved)
        return;
    SBtn_PageListPre->setEnabled(false);
    SBtn_PageListNext->setEnabled(true);
    SBtn_PageListEnd->setEnabled(true);
}

void ModuleListWindow::PageNext()
{
    if (!runPaged(QStringLiteral("提示5"), [this] {
            Pager.next();
            return true;
        }))
        return;
    SBtn_PageListPre->setEnabled(true);
}

void ModuleListWindow::PageLast()
{
    // The last page needs the count: one still taken between events is
    // waited for there rather than taken at once.
    if (MatchingRows < 0 && m_countTimer->isActive()) {
        // The first call returns the pager to the page shown and clears an older wait. Both flags
        // are set after it, as it would clear them: m_lastWaiting makes the count timer call this
        // method again with the total known, and m_placeWaiting lets Escape end the wait.
        CancelPlaceWait();
        m_placeWaiting = m_lastWaiting = true;
        m_cancelPlace->setEnabled(true);
        StatusPanels[2]->setText(QStringLiteral("正在计数，随后显示末页…（按Esc取消）"));
        return;
    }
    if (!runPaged(QStringLiteral("提示7"), [this] {
            // The last page is worked out from the total, so one that is still open is settled
            // before the pager is moved.
            settleCount();
            Pager.last(MatchingRows);
            return true;
        }))
        return;
    SBtn_PageListPre->setEnabled(true);
    SBtn_PageListNext->setEnabled(false);
}

void ModuleListWindow::SetDisplayStyle(int mode)
{
    // Prepares a display and stores it as the user's choice, but runs no query itself. A mode
    // outside the three list displays, such as the -1 of storedStyle(), changes nothing and is not
    // stored.
    if (mode < DbGrid || mode > ListView)
        return;
    WaitCursor wait;
    // Going back to the records tab would call SwitchListOrChart() in the middle of this change.
    // With the signals blocked the tab follows the page without starting anything.
    TabC_ListOrChart->blockSignals(true);
    TabC_ListOrChart->setCurrentIndex(0);
    TabC_ListOrChart->blockSignals(false);
    Nb_Main->setCurrentIndex(mode);
    Pnl_CenterTop->setVisible(mode != DbGrid);
    // The displays not in view are emptied, so that rows of an earlier list do not reappear when
    // the user comes back to them. The paging bar above them goes with the DB grid, which has no
    // pages.
    if (mode != StringGrid) {
        SG_Main->clear();
        SG_Main->setRowCount(0);
        SG_Main->setColumnCount(0);
    }
    if (mode != ListView)
        LV_Main->clear();
    if (mode != DbGrid)
        m_rowsModel->clear();
    SEdt_ContCols->setVisible(mode == StringGrid);
    SBtn_LV_Icon->setVisible(mode == ListView);
    CHB_ShowLVHit->setVisible(mode == ListView);
    UserSettings::write(ModuleTraitsRegistry::get(ModuleNo).List.SavesProductStyle ? QStringLiteral("qvproListstyle")
                                                                                   : QStringLiteral("qvfListstyle"),
                       QString::number(mode));
    SetupGridColumns(mode);
    BuildColumnList();
}

int ModuleListWindow::storedStyle() const
{
    // Product lists and document lines keep a style of their own.
    const bool productStyle = ModuleTraitsRegistry::get(ModuleNo).List.ProductStyle;
    QString style = UserSettings::read(productStyle ? QStringLiteral("qvproListstyle") : QStringLiteral("qvfListstyle")).trimmed();
    if (style.isEmpty())
        style = productStyle ? QStringLiteral("1") : QStringLiteral("0");
    // Looked up instead of converted: toInt() would turn an unreadable text into 0, which is a
    // display mode, while indexOf() gives -1, which SetDisplayStyle() refuses. "2" gives 2 and "7"
    // gives -1.
    static const QStringList known = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    return int(known.indexOf(style));
}

void ModuleListWindow::setPrintCaption(const QString &firstLine)
{
    setCaptionText(firstLine + QStringLiteral("\n制表人:") + OperatorName + QStringLiteral("  制表日期:")
                   + Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
}

void ModuleListWindow::setCaptionText(const QString &text)
{
    // Each new list brings a new caption, but the box is usually hidden. The text waits here until
    // the box is shown, which eventFilter() notices, or until printCaption() asks for it; one
    // caption may replace another without ever reaching the box.
    m_pendingCaption = text;
    if (Mm_PrSetCapt->isVisible())
        fillCaptionBox();
}

void ModuleListWindow::fillCaptionBox() const
{
    // std::exchange() empties the pending text while handing it over, so it is written once. What
    // the user then types into the box stays until the next list sets a caption.
    if (m_pendingCaption)
        Mm_PrSetCapt->setPlainText(*std::exchange(m_pendingCaption, std::nullopt));
}

QString ModuleListWindow::printCaption() const
{
    fillCaptionBox();
    return Mm_PrSetCapt->toPlainText();
}

void ModuleListWindow::ShowTopic(const QString &field, const QString &value)
{
    // Leaves the same state behind as a topic chosen in the list. Page turns and refreshes build
    // their condition from SearchMode, TopicField and the topic value, so all of them have to be
    // set for the list to be repeated.
    SearchMode = 2;
    TopicField = field;
    m_topicValue = value;
    m_topicSelected = true;
    Pager.restart();
    {
        WaitCursor wait;
        RunListQuery({field, ListCondition::Exact, value}, displayMode(), FilterMode, StatGrouping, QStringLiteral("DDATE"));
    }
    setCaptionText(ModuleCaption + QStringLiteral("制表人:") + OperatorName + QStringLiteral("  制表日期:")
                   + Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
}

void ModuleListWindow::InitialLoad()
{
    // The traits of the requested module choose the first list. Whatever no branch takes, a view
    // of partners to contact without any usual lists included, opens with the calendar's span 1.
    // Opening::Nothing leaves the display empty until the user acts.
    const ListTraits &traits = ModuleTraitsRegistry::get(RequestedModuleNo).List;
    using Opening = ListTraits::Opening;
    if (traits.Opens == Opening::Topic)
        ShowTopic(traits.OpeningColumn, traits.OpeningValue);
    else if (traits.Opens == Opening::Today)
        CalendarRange(0);
    else if (traits.Opens == Opening::Search)
        QuickSearch();
    else if (traits.Opens == Opening::Nothing)
        return;
    else if (traits.Opens == Opening::PartnersToContact && TV_Left_Usally->topLevelItemCount() > 0) {
        // The third node of the usual lists: today's partners to contact.
        QTreeWidgetItemIterator it(TV_Left_Usally);
        // The iterator visits children before the next top node, so two steps lead to the third
        // node counted that way. With fewer nodes it ends at null, and nothing is listed.
        for (int i = 0; i < 2 && *it; ++i)
            ++it;
        if (*it) {
            TV_Left_Usally->setCurrentItem(*it);
            ShowQuickView();
        }
    } else
        CalendarRange(1);
}

void ModuleListWindow::CalendarRange(int kind)
{
    // Sets the two date fields first, since queryInput() reads the range from them. SearchMode 3
    // then makes the range count even when the box linking it is not ticked; the box's caption is
    // changed only when it is.
    CalendarPane->setSpan(QuickViewRanges::Span(kind), Clock::today());
    const QDate from = DTP_beginCal->date(), to = DTP_EndCal->date();
    if (ChB_RelDateSearch->isChecked())
        ChB_RelDateSearch->setText(QStringLiteral("关联[") + from.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("至")
                                   + to.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("]查询"));
    SearchMode = 3;
    Pager.restart();
    WaitCursor wait;
    RunListQuery({QStringLiteral("sSortNo"), ListCondition::All, QString()}, displayMode(), FilterMode, StatGrouping, DateField);
}

void ModuleListWindow::FilterByCategory()
{
    QTreeWidgetItem *node = TV_Left->currentItem();
    if (!node)
        return;
    // Set before the query, because queryInput() and the title of the statistics read it as well
    // as the condition.
    SearchMode = 0;
    // Another node is another list: without the restart it would open at the page the list before
    // had reached.
    Pager.restart();
    {
        WaitCursor wait;
        RunListQuery(categoryCondition(node), displayMode(), FilterMode, StatGrouping, QStringLiteral("DDATE"));
    }
    setPrintCaption(node->text(0) + QLatin1Char('[') + ModuleCaption + QLatin1Char(']'));
    if (ChB_RelSortNoSearch->isChecked())
        ChB_RelSortNoSearch->setText(QStringLiteral("关联：[") + node->text(0) + QStringLiteral("]察看"));
}

// A click anywhere in the tree: the quick view gives way to the tree; the
// first click after the window opens lists the node, and on the statistics
// page every click does (a change of node there lists nothing).
void ModuleListWindow::CategoryTreeClicked()
{
    if (selectedQuickView())
        clearQuickView();
    // m_treeTag is above 0 until the first click. A click that changed the node has mostly been
    // answered by currentItemChanged, which m_treeJustChanged tells. The very first change of node
    // does not set that flag, so there it is this click that lists the node.
    if ((m_treeTag > 0 || Nb_Main->currentIndex() == Statistics) && !m_treeJustChanged)
        FilterByCategory();
    m_treeTag = 0;
}

// Entering the tree without a chosen node chooses its last one, which lists it.
void ModuleListWindow::CategoryTreeEntered()
{
    if (!TV_Left->selectedItems().isEmpty())
        return;
    QTreeWidgetItem *last = nullptr;
    // The iterator also visits nodes in closed branches, so the last node may be out of sight.
    // Scrolling to it opens the branches above it.
    for (QTreeWidgetItemIterator it(TV_Left); *it; ++it)
        last = *it;
    if (!last)
        return;
    TV_Left->setCurrentItem(last);
    TV_Left->scrollToItem(last);
}

void ModuleListWindow::QuickSearch()
{
    if (CbB_SearchTxt->currentText().trimmed() == QStringLiteral("查询内容"))
        CbB_SearchTxt->setEditText(QString());
    // Refused before the mode changes, so the list shown stays what it was;
    // the box shows again the text of that list, which a refresh reads.
    if (!SubstringSearch::searchable(CbB_SearchTxt->currentText())) {
        Dialogs::info(SubstringSearch::UnsearchableMessage, QStringLiteral("提示"));
        if (SearchMode == 1)
            CbB_SearchTxt->setEditText(m_lastCondition.text);
        return;
    }
    // currentCondition() switches on SearchMode, so it is set first. Its own check of the text
    // cannot refuse here, as the same text has just passed it.
    SearchMode = 1;
    ListCondition c;
    if (!currentCondition(QStringLiteral("提示"), c))
        return;
    Pager.restart();
    {
        WaitCursor wait;
        RunListQuery(c, displayMode(), FilterMode, StatGrouping, QStringLiteral("DDATE"));
    }
    setPrintCaption(CbB_ListTitleTextSet->currentText() + QStringLiteral("查询[") + ModuleCaption + QLatin1Char(']'));
}

void ModuleListWindow::SortByColumn(int column)
{
    if (displayMode() != DbGrid || m_rowsModel->columnCount() == 0)
        return;
    // Read by queryInput() while the query is built. The model keeps the builder it is handed, so
    // clearing the column afterwards does not disturb the order of this list. The direction flag
    // is shared by all columns: a click on another column reverses it too.
    m_sortColumn = m_rowsModel->columnName(column);
    TitleSortToggle = !TitleSortToggle;   // the first click sorts descending
    WaitCursor wait;
    RunListQuery(m_lastCondition, DbGrid, FilterMode, StatGrouping, DateField);
    // Only this list is sorted so; the next condition lists by key again.
    m_sortColumn.clear();
}

void ModuleListWindow::RefreshList(int reason)
{
    // On the statistics page the report is run again whatever the reason. For the list displays a
    // reason of 0 repeats the list in view, 10 follows a newly saved record, and other values do
    // nothing.
    if (displayMode() == Statistics) {
        ListCondition c;
        if (currentCondition(QStringLiteral("提示"), c))
            RunListQuery(c, Statistics, FilterMode, StatGrouping, QStringLiteral("DDATE"));
        return;
    }
    if (reason == 10) {
        // Today's new records, the one just saved among them, whatever
        // date (next or last contact) the list was shown by: a view of
        // partners to contact would hide a partner just added.
        if (selectedQuickView())
            clearQuickView();
        ShowNewRecords(QuickViewRanges::Today);
        return;
    }
    if (reason != 0)
        return;
    ListCondition c;
    switch (SearchMode) {
    case 0:
        // Without a chosen node there is no category to list again. Returning here spares the user
        // the message currentCondition() would show for it.
        if (!TV_Left->currentItem())
            return;
        if (ChB_RelSortNoSearch->isChecked())
            ChB_RelSortNoSearch->setText(QStringLiteral("关联：[") + TV_Left->currentItem()->text(0) + QStringLiteral("]察看"));
        setPrintCaption(TV_Left->currentItem()->text(0) + QLatin1Char('[') + ModuleCaption + QLatin1Char(']'));
        break;
    case 1:
        setPrintCaption(CbB_ListTitleTextSet->currentText() + QStringLiteral("查询[") + ModuleCaption + QLatin1Char(']'));
        break;
    case 2:
        if (!m_topicSelected)
            return;
        setPrintCaption(ModuleCaption + QLatin1Char('[') + m_topicValue + QLatin1Char(']'));
        break;
    default:
        // The usual list chosen is shown again; a group of them (chosen as
        // the window opens) lists nothing, so the calendar's range runs.
        if (PC_LeftTop->currentIndex() == 0 && ShowQuickView())
            return;
        CalendarPane->setRangeMode(CalendarPane->rangeMode());
        if (ChB_RelDateSearch->isChecked())
            ChB_RelDateSearch->setText(CalendarPane->refreshCaption());
        break;
    }
    if (!currentCondition(QStringLiteral("提示"), c))
        return;
    WaitCursor wait;
    // The pager is not restarted, unlike for a new search, so a refresh asks for the page the user
    // was on.
    RunListQuery(c, displayMode(), FilterMode, StatGrouping, QStringLiteral("DDATE"));
}

// ---------------------------------------------------------------- commands

int ModuleListWindow::currentRecordId() const
{
    // 0 stands for no current record. OpenRecord() answers it with a new record, DeleteSelected()
    // with a request to choose one, so it must not be a valid key.
    switch (displayMode()) {
    case DbGrid:
        return DB_Main->currentIndex().isValid() ? m_rowsModel->keyAt(DB_Main->currentIndex().row()) : 0;
    case StringGrid: {
        const QTableWidgetItem *it = SG_Main->currentRow() >= 0 ? SG_Main->item(SG_Main->currentRow(), 0) : nullptr;
        return it ? it->data(KeyRole).toInt() : 0;
    }
    case ListView: {
        const QList<QTreeWidgetItem *> sel = LV_Main->selectedItems();
        QTreeWidgetItem *cur = LV_Main->currentItem();
        // In a list view an item can stay current after it has been deselected. It counts only
        // while selected; otherwise the first selected item is taken, and without a selection
        // there is no current record.
        if (sel.isEmpty())
            return 0;
        return (cur && cur->isSelected() ? cur : sel.first())->data(0, KeyRole).toInt();
    }
    default:
        return 0;
    }
}

void ModuleListWindow::rereadRecords(bool allShown)
{
    QList<int> ids;
    // Takes the keys of the rows in view from the display itself, so the records are those the
    // user sees even if the table has changed since. Without allShown, or on the statistics page,
    // only the current record is asked for.
    if (allShown && displayMode() == DbGrid) {
        ids = QList<int>(m_rowsModel->keys().cbegin(), m_rowsModel->keys().cend());
    } else if (allShown && displayMode() == StringGrid) {
        for (int r = 0; r < SG_Main->rowCount(); ++r)
            if (const QTableWidgetItem *no = SG_Main->item(r, 0))
                ids << no->data(KeyRole).toInt();
    } else if (allShown && displayMode() == ListView) {
        for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)
            ids << LV_Main->topLevelItem(i)->data(0, KeyRole).toInt();
    } else if (currentRecordId() > 0) {
        ids << currentRecordId();
    }
    if (ids.isEmpty())
        return;
    if (displayMode() == DbGrid) {
        m_rowsModel->rereadRows(ids);   // a failed read is logged; the rows keep what they showed
        return;
    }
    if (displayMode() != StringGrid && displayMode() != ListView)
        return;
    const QList<ListColumn> cols = checkedColumns();
    // The last condition and the current filters are turned into a statement limited to these ids,
    // so the values come from the same columns as the list.
    const BuiltQuery bq =
        ListQueryBuilder(queryInput(m_lastCondition, displayMode(), FilterMode, StatGrouping, DateField)).rowsStatement(ids);
    SqlQuery q(bq.sql);
    for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!bq.ok() || !q.open())
        return;   // a failed read is logged; the rows keep what they showed
    // Rows are matched by key and not by position: the statement need not return them in the order
    // of the display, and it may return fewer.
    QHash<int, QVector<QVariant>> read;
    while (q.next()) {
        QVector<QVariant> values;
        for (const ListColumn &c : cols)
            values << q.value(c.sFieldName);
        read.insert(q.integer(KeyColumn), values);
    }
    if (displayMode() == StringGrid) {
        for (int r = 0; r < SG_Main->rowCount(); ++r) {
            const QTableWidgetItem *no = SG_Main->item(r, 0);
            const auto values = no ? read.constFind(no->data(KeyRole).toInt()) : read.cend();
            // A record the statement did not return, deleted meanwhile for instance, keeps the
            // texts it has. Rows are not removed here; that is left to a refresh.
            if (values == read.cend())
                continue;
            for (int c = 0; c < cols.size(); ++c)
                if (QTableWidgetItem *cell = SG_Main->item(r, c + 1))
                    cell->setText(ListRowsModel::cellText(cols.at(c), values->at(c)));
        }
        return;
    }
    const bool billMarks = ModuleTraitsRegistry::get(ModuleNo).List.BillMarks;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = LV_Main->topLevelItem(i);
        const auto values = read.constFind(it->data(0, KeyRole).toInt());
        if (values == read.cend())
            continue;
        for (int c = 0; c < cols.size(); ++c)
            it->setText(c, ListRowsModel::cellText(cols.at(c), values->at(c)));
        // The marks depend on the values just read: a receipt, for example, may have settled the
        // bill, so the icons are worked out again.
        if (billMarks)
            markSalesBill(it, cols, *values);
    }
}

QList<int> ModuleListWindow::selectedListIds() const
{
    QList<int> ids;
    for (QTreeWidgetItem *it : LV_Main->selectedItems())
        ids << it->data(0, KeyRole).toInt();
    return ids;
}

QString ModuleListWindow::presetCategory() const
{
    QTreeWidgetItem *node = TV_Left->currentItem();
    // Code and caption of the current node joined by a bar, as in "0102|name". Without a node the
    // text is empty, and openEditor() then passes no category on.
    return node ? node->data(0, CodeRole).toString() + QLatin1Char('|') + node->text(0) : QString();
}

QString ModuleListWindow::rightsRefusal(const QString &what) const
{
    return QStringLiteral("您没有被授予") + what + QStringLiteral("的权限") + kNoRightsTail;
}

void ModuleListWindow::openEditor(int recordId)
{
    const Session &s = session();
    // A recordId of 0 asks for a new record. The result is kept in SavedResult, which NewRecord()
    // and OpenRecord() compare with ModuleForm::Saved directly after this call to decide on the
    // refresh.
    OpenModuleRequest r;
    r.ParentId = 0;
    r.UserId = s.LoginUserId;
    r.UserName = s.CurrentUserName;
    r.ModuleNo = RequestedModuleNo;
    r.RecordId = recordId;
    r.PresetCategory = presetCategory();
    r.ShowMode = OpenShow::Plain;
    const int result = ModuleDispatcher().open(r);
    SavedResult = result;
}

void ModuleListWindow::NewRecord()
{
    if (RightsCache.entry(0).iNew != 1) {
        Dialogs::info(rightsRefusal(QStringLiteral("新增此记录")));
        return;
    }
    openEditor(0);
    // After a save the list changes to today's new records, so that the new one is in view.
    // Otherwise the list shown is simply read again.
    RefreshList(SavedResult == ModuleForm::Saved ? 10 : 0);
}

void ModuleListWindow::OpenRecord()
{
    const int id = currentRecordId();
    // Without a current record the command creates one, and so the right to add records is asked
    // for, not the right to edit. Afterwards the calendar's span 0 is listed, whether or not the
    // editor saved.
    if (id == 0) {
        if (RightsCache.entry(0).iNew != 1) {
            Dialogs::info(rightsRefusal(QStringLiteral("新增记录")));
            return;
        }
        openEditor(0);
        CalendarRange(0);
        return;
    }
    if (RightsCache.entry(0).iEdit != 1) {
        if (!Dialogs::confirm(QStringLiteral("虽然您没有编辑权限，但可以打开察看并[不能保存](无编辑权限)？是[Yes]察看,[No]放弃"),
                              QStringLiteral("提示：可以打开察看但[不能保存](无编辑权限)"))) {
            Dialogs::info(QStringLiteral("放弃打开察看详细信息！"));
            return;
        }
    }
    openEditor(id);
    if (SavedResult == ModuleForm::Saved)
        RefreshList(0);
}

bool ModuleListWindow::deleteRows(const QList<int> &ids, QStringList *blockedFiles)
{
    // Returns true once the records are deleted. A refusal or database error is reported on the
    // spot, while a file that stands in the way is added to blockedFiles, so that the caller can
    // name all such files in one message after its loop.
    ListRecordOps::Failure why = ListRecordOps::None;
    QString refusal;
    QString blocked;
    if (ListRecordOps::deleteRecords(DeleteTable, KeyColumn, ModuleNo, ids, &why, &blocked, &refusal))
        return true;
    if (why == ListRecordOps::Refused)
        Dialogs::info(refusal);
    else if (why == ListRecordOps::AttachmentFile)
        blockedFiles->append(blocked);
    else if (why == ListRecordOps::LineRows)
        Dialogs::error(QStringLiteral("删除产品明细出现错误！"));
    else
        Dialogs::dbError();
    return false;
}

void ModuleListWindow::DeleteSelected(bool confirm)
{
    // In a line view this question comes even when confirm is false, since deleting a line changes
    // the document it belongs to. The right to delete is checked after it.
    if (isLineView(RequestedModuleNo)
        && !Dialogs::confirm(QStringLiteral("此处删除产品明细，将影响对应关联的主单据，您确定要删除？确认"), QStringLiteral("警告！"), true,
                             true))
        return;
    if (RightsCache.entry(0).iDelete != 1) {
        Dialogs::info(rightsRefusal(QStringLiteral("删除记录")));
        return;
    }
    if (displayMode() == ListView) {
        if (confirm && !Dialogs::confirm(QStringLiteral("确定要删除选中记录(可多选批量删除),删除后无法恢复？请确认"),
                                         QStringLiteral("警告！"), true))
            return;
        const QList<QTreeWidgetItem *> sel = LV_Main->selectedItems();
        if (sel.isEmpty()) {
            Dialogs::info(QStringLiteral("请先在下面列表中选择要[删除]的记录！"));
            return;
        }
        if (sel.size() == 1)
            WindowOpeners::showDeletedNotice();
        // Each record on its own: a failure is reported and the next one is
        // still tried; every record keeps its lines and attachments together.
        QStringList blocked;
        QList<QTreeWidgetItem *> gone;
        // Each record is passed on its own, so what happens to one does not hold back the others,
        // and gone collects exactly those that were deleted.
        for (QTreeWidgetItem *it : sel)
            if (deleteRows({it->data(0, KeyRole).toInt()}, &blocked))
                gone << it;
        if (sel.size() > 1)
            WindowOpeners::showDeletedNotice();
        if (!blocked.isEmpty())
            Dialogs::warning(FilesAside::blockedMessage(blocked));
        // The items are deleted after the loop, as sel still points to them while it runs.
        // Deleting an item also takes it out of its tree, so the rows vanish even if the refresh
        // below lists nothing.
        qDeleteAll(gone);
        RefreshList(0);
        return;
    }
    // The grids select a single row, so this path deletes one record. An empty blocked list after
    // a failure means that deleteRows() has already shown the reason, and only the general note
    // follows.
    const int id = currentRecordId();
    if (id == 0) {
        Dialogs::info(QStringLiteral("请先在下面列表中选择要[删除]的记录！"));
        return;
    }
    if (confirm && !Dialogs::confirm(QStringLiteral("您要删除选中记录(带提示模式下可批量删除),删除后无法恢复？请确认"),
                                     QStringLiteral("警告！"), true))
        return;
    WindowOpeners::showDeletedNotice();
    QStringList blocked;
    if (deleteRows({id}, &blocked))
        RefreshList(0);
    else if (!blocked.isEmpty())
        Dialogs::warning(FilesAside::blockedMessage(blocked));
    else
        Dialogs::info(QStringLiteral("删除失败"));
}

void ModuleListWindow::MoveSelectedToCategory(QTreeWidgetItem *node)
{
    // itemAt() gives null for a drop below the last node, which is then no move at all.
    if (!node)
        return;
    if (RightsCache.entry(0).iEdit != 1) {
        Dialogs::info(rightsRefusal(QStringLiteral("编辑记录")));
        return;
    }
    // The keys are copied out of the list view before anything is changed, as the refresh at the
    // end replaces its items.
    const QList<int> ids = selectedListIds();
    if (ids.isEmpty())
        return;
    if (!Dialogs::confirm(QStringLiteral("您真的要修改选中记录的类别为[") + node->text(0) + QStringLiteral("]?确定[Yes]")))
        return;
    // Record by record: a failure is reported and the others are still moved;
    // the list is refreshed when the last one went through.
    bool lastOk = false;
    for (int id : ids) {
        lastOk = ListRecordOps::setRecordCategory(TableName, RequestedModuleNo, id, node->data(0, CodeRole).toString(),
                                                  node->text(0));
        if (!lastOk)
            Dialogs::dbError();
    }
    if (!lastOk)
        return;
    // The tree is kept, so the node listed before stays chosen and the refresh shows that category
    // without the records just moved away.
    ReloadColumns(true);
    RefreshList(0);
}

bool ModuleListWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == TV_Left->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Enter and move events derive from the drop event, so one cast serves both. Both have
            // to be accepted for the drop to be delivered. Returning true keeps the tree's own
            // handling out; drags from other sources go on to it.
            auto *d = static_cast<QDropEvent *>(e);
            if (d->source() == LV_Main || d->source() == LV_Icons) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto *d = static_cast<QDropEvent *>(e);
            if (d->source() == LV_Main || d->source() == LV_Icons) {
                d->acceptProposedAction();
                MoveSelectedToCategory(TV_Left->itemAt(d->position().toPoint()));
                return true;
            }
        }
    } else if (o == TV_Left && e->type() == QEvent::FocusIn) {
        // Focus and show are merely observed: the method goes on to the base class, so the widgets
        // still receive these events.
        CategoryTreeEntered();
    } else if (o == Mm_PrSetCapt && e->type() == QEvent::Show) {
        fillCaptionBox();
    }
    return QWidget::eventFilter(o, e);
}

void ModuleListWindow::markSalesBill(QTreeWidgetItem *item, const QList<ListColumn> &cols, const QVector<QVariant> &row)
{
    // The values are keyed by upper-cased column names, so the case used in the catalogue does not
    // matter for finding them. cols and row must have the same order and length, as each value is
    // taken by its column's position.
    QVariantMap named;
    for (int c = 0; c < cols.size(); ++c)
        named.insert(cols.at(c).sFieldName.toUpper(), row.at(c));
    const SalesBillMarkers::Marks m =
        SalesBillMarkers::marks(ColumnList, LV_Main->columnCount(), named, Clock::now());
    const auto icon = [this](int mark) {
        switch (mark) {
        case SalesBillMarkers::Settled: return style()->standardIcon(QStyle::SP_DialogApplyButton);
        case SalesBillMarkers::PaymentOverdue: return style()->standardIcon(QStyle::SP_MessageBoxWarning);
        case SalesBillMarkers::DeliveryOverdue: return style()->standardIcon(QStyle::SP_MessageBoxCritical);
        default: return QIcon();
        }
    };
    // Both icons are set in every case. A bill without a mark gets an empty icon, which clears the
    // mark of an earlier state when a row is read again.
    item->setIcon(1, icon(m.firstSubItem));
    item->setIcon(2, icon(m.secondSubItem));
}

void ModuleListWindow::showHints(QTreeWidget *view, int from)
{
    // With the box off the hint is empty, which removes those set before. The parameter from lets
    // showStatistics() pass over the rows it kept, whose hints already stand.
    const bool on = CHB_ShowLVHit->isChecked();
    for (int i = from; i < view->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = view->topLevelItem(i);
        const QString hint = on ? listViewHint(view, it) : QString();
        // A hint set tells the list of it; an item new to a list shown
        // without hints has none to take away.
        for (int c = 0; c < view->columnCount(); ++c)
            if (it->toolTip(c) != hint)
                it->setToolTip(c, hint);
    }
}

void ModuleListWindow::SortListView(QTreeWidget *view, int column)
{
    // One direction flag for both lists; the first click sorts descending.
    m_sortDescending = !m_sortDescending;
    const Qt::SortOrder order = m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Sorts the items already loaded and runs no query, so in a paged list the order covers the
    // page in view. Rows of the list view compare as texts: ascending, "10" stands before "9".
    view->sortItems(column, order);
    // The indicator is also a mark for the code: showStatistics() takes it to mean that the rows
    // no longer stand in the order of the report and draws them all again, while loadPage() takes
    // it away from a new page.
    view->header()->setSortIndicatorShown(true);
    view->header()->setSortIndicator(column, order);
}

const ModuleTraits &ModuleListWindow::traits() const
{
    return ModuleTraitsRegistry::get(ModuleNo);
}

QString ModuleListWindow::listViewHint(QTreeWidget *view, QTreeWidgetItem *item)
{
    // The first column is given in any case, the others only when they hold more than blanks. For
    // the texts A, blank and B the hint names the first and third column on one line. The final
    // chop() removes the last line break, or one of the three spaces if no further column
    // followed.
    const QTreeWidgetItem *head = view->headerItem();
    QString s = QStringLiteral("【") + head->text(0) + QStringLiteral("】：") + item->text(0) + QStringLiteral("   ");
    for (int c = 1; c < view->columnCount(); ++c)
        if (!item->text(c).trimmed().isEmpty())
            s += QStringLiteral("【") + head->text(c) + QStringLiteral("】：") + item->text(c) + QLatin1Char('\n');
    s.chop(1);
    return s;
}
