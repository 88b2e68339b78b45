// The development window's controls: the three main pages, the four stage
// pages with their buttons, and the sides beside the developing and won
// grids.
#include "allocationpage.h"
#include "contactentrypanel.h"
#include "customerdevelopmentwindow.h"
#include "customergrid.h"
#include "customermodules.h"
#include "namedbutton.h"
#include "customersummaryframe.h"
#include "teamstatisticspage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <coremodules.h>
#include <cursorwatch.h>
#include <recordopener.h>

using Page = DevelopmentLists::Page;

namespace {

// Each page's grid, search field and buttons by their names.
struct PageNames
{
    const char *grid;
    const char *search;
    const char *searchButton;
    const char *refresh;
};
// The page's enumerator is the index into this table, so the rows must stay in the enumerators'
// order. tabs, editNames and m_pages are indexed the same way and have to change together with it.
const PageNames Names[] = {
    {"DBGrid_CustInfo2", "Edit_seacrhCBKH", "SBtn_seacrhCBKH", "SpeedButton45"},
    {"DBGrid_CustInfo1", "Edit_seacrhKFKH", "SBtn_seacrhKFKH", "SpeedButton15"},
    {"DBGrid_CustInfo", "Edit_seacrhCJKH", "SBtn_seacrhCJKH", "SpeedButton73"},
    {"DBGrid_CustInfo3", "Edit_seacrhFQKH", "SBtn_seacrhFQKH", "SpeedButton33"},
};
} // namespace

CustomerDevelopmentWindow::CustomerDevelopmentWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TFMcustdevelop"));
    setWindowTitle(QStringLiteral("前期客户开发"));
    ModuleNo = Module::CustomerDevelopment;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    PCtrl_Main->setTabPosition(QTabWidget::South);
    layout->addWidget(PCtrl_Main);

    PCtrl_MyCustDev = new QTabWidget(PCtrl_Main);
    PCtrl_MyCustDev->setObjectName(QStringLiteral("PCtrl_MyCustDev"));
    const QString tabs[] = {QStringLiteral("储备客户"), QStringLiteral("开发中客户"), QStringLiteral("成交客户"), QStringLiteral("放弃客户")};
    // The captions are picked by enumerator, but the tabs stand in the order of this list.
    // PCtrl_MyCustDev must already exist, because buildStagePage makes each page as its child.
    for (Page page : {Page::Reserve, Page::Developing, Page::Won, Page::GivenUp})
        PCtrl_MyCustDev->addTab(buildStagePage(page), tabs[page]);
    PCtrl_Main->addTab(PCtrl_MyCustDev, QStringLiteral("我的客户开发"));
    TeamPage = new TeamStatisticsPage(PCtrl_Main);
    PCtrl_Main->addTab(TeamPage, QStringLiteral("团队开发管理"));
    AllocationTab = new AllocationPage(PCtrl_Main);
    PCtrl_Main->addTab(AllocationTab, QStringLiteral("客户资源分配"));
}

// One builder serves all four pages: search, refresh and edit are common, and the branches add the
// rest. A button's place in the bar follows from the moment it is added, so the search field is
// created early, yet stands after the buttons of the first branch block. Nothing is loaded here;
// the lists come through the connected slots.
QWidget *CustomerDevelopmentWindow::buildStagePage(Page page)
{
    auto *w = new QWidget(PCtrl_MyCustDev);
    auto *layout = new QVBoxLayout(w);
    auto *bar = new QHBoxLayout;
    // p refers to an element of the member array, so what is filled in here stays after the method
    // returns. The slots capture the page value and find the entry again when they run.
    StagePage &p = m_pages[page];
    p.page = page;
    p.last.page = page;
    p.grid = new CustomerGrid(page == Page::Developing ? CustomerGrid::SalesmanSecond : CustomerGrid::SalesmanLast, w);
    p.grid->setObjectName(QString::fromLatin1(Names[page].grid));
    p.search = new QLineEdit(w);
    p.search->setObjectName(QString::fromLatin1(Names[page].search));
    p.search->setMaximumWidth(160);
    auto *searchButton = NamedButton::make(w, Names[page].searchButton, QStringLiteral("查询"));
    auto *refresh = NamedButton::make(w, Names[page].refresh, QStringLiteral("刷新"));
    connect(p.search, &QLineEdit::returnPressed, this, [this, page] { loadPage(page, DevelopmentLists::NoFilter, true); });
    connect(searchButton, &QToolButton::clicked, this, [this, page] { loadPage(page, DevelopmentLists::NoFilter, true); });
    // Refresh passes the defaults, no filter and not searching, so it does not repeat a filter
    // such as DueToday that was chosen before.
    connect(refresh, &QToolButton::clicked, this, [this, page] { loadPage(page); });
    // add takes the locals by reference and may only be called while this method runs. The slots
    // given to it live as long as their buttons, so they capture by value.
    const auto add = [&](const char *name, const QString &text, auto slot) {
        QToolButton *b = NamedButton::make(w, name, text);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    // Makes a slot rather than loading at once: filter(DevelopmentLists::Overdue) returns a
    // function that loads the developing page with that filter when its button is clicked.
    const auto filter = [this](int f) { return [this, f] { loadPage(Page::Developing, f); }; };

    if (page == Page::Developing) {
        TabC_MyKHKF_FL = new QTabBar(w);
        TabC_MyKHKF_FL->setObjectName(QStringLiteral("TabC_MyKHKF_FL"));
        // Both tabs go in before currentChanged is connected. The first tab added to a QTabBar
        // becomes current and emits that signal, which would load the list in the middle of
        // building the page.
        TabC_MyKHKF_FL->addTab(QStringLiteral("我的客户"));
        TabC_MyKHKF_FL->addTab(QStringLiteral("共享开发客户"));
        bar->addWidget(TabC_MyKHKF_FL);
        // The other owner's list shows at once, filtered as the list was.
        connect(TabC_MyKHKF_FL, &QTabBar::currentChanged, this, [this] {
            // last refers to the stored request itself, but its filter and search flag are passed
            // on by value, so the call keeps the earlier choice even when loading rewrites the
            // request.
            const DevelopmentLists::Request &last = m_pages[Page::Developing].last;
            loadPage(Page::Developing, last.filter, last.searching);
        });
        SBtn_Select = add("SBtn_Select", QStringLiteral("选中开发"), [this] { takeCurrent(Page::Developing); });
        SBtn_FreeCust_KFKH = add("SBtn_FreeCust_KFKH", QStringLiteral("释放"), [this] { releaseCurrent(Page::Developing); });
    } else if (page == Page::Reserve) {
        add("SBtn_Sel_KF_frCB", QStringLiteral("选中开发"), [this] { takeCurrent(Page::Reserve); });
    } else if (page == Page::Won) {
        add("SpeedButton70", QStringLiteral("选中跟踪再开发"), [this] { takeCurrent(Page::Won); });
        add("SpeedButton71", QStringLiteral("释放"), [this] { releaseCurrent(Page::Won); });
    } else {
        bar->addWidget(new QLabel(QStringLiteral("放弃客户可自由选择开发>>"), w));
        add("SpeedButton30", QStringLiteral("选中开发"), [this] { takeCurrent(Page::GivenUp); });
    }
    bar->addWidget(p.search);
    bar->addWidget(searchButton);
    bar->addWidget(refresh);
    if (page == Page::Reserve)
        add("SpeedButton26", QStringLiteral("浏览全部储备客户"), [this] { loadPage(Page::Reserve); });
    if (page == Page::Won) {
        // The same call as the refresh button's, so it also leads back from the list of customers
        // due today to the unfiltered one.
        add("SpeedButton54", QStringLiteral("浏览全部成交客户"), [this] { loadPage(Page::Won); });
        add("SpeedButton51", QStringLiteral("今日需要联系的"), [this] { loadPage(Page::Won, DevelopmentLists::DueToday); });
    }
    const char *editNames[] = {"SBtn_Edit_CBHK", "SBtn_Edit_KFHK", "SBtn_Edit_CJHK", "SBtn_Edit_FQHK"};
    add(editNames[page], page == Page::Developing || page == Page::Won ? QStringLiteral("编辑详情") : QStringLiteral("编辑"),
        [this, page] { editCurrent(page); });
    if (page == Page::Developing) {
        SBtn_KFKF_ZHJD = add("SBtn_KFKF_ZHJD", QStringLiteral("转换阶段"), [this] { convertCurrentStage(); });
        bar->addSpacing(12);
        add("SBtn_MyKFHF_JRXLX", QStringLiteral("今日还未联系的"), filter(DevelopmentLists::DueToday));
        add("SpeedButton11", QStringLiteral("超期未联系的"), filter(DevelopmentLists::Overdue));
        add("SpeedButton12", QStringLiteral("已5天未联系的"), filter(DevelopmentLists::QuietFiveDays));
        add("SBtn_MyKFHF_JRYLX", QStringLiteral("今日已联系的"), filter(DevelopmentLists::ContactedToday));
    }
    bar->addStretch();
    layout->addLayout(bar);

    auto *split = new QSplitter(Qt::Horizontal, w);
    split->addWidget(p.grid);
    if (page == Page::Developing) {
        // The side is built before the watch is set, so that its panels exist by the time a row
        // can be reported.
        split->addWidget(buildDevelopingSide());
        // Every click on a cell shows its customer anew, on the current row
        // too (the entry starts empty again); the keys show the row they reach.
        CursorWatch::onSet(p.grid, CursorWatch::Unit::Row, [this](const QModelIndex &) { showCurrentCustomer(); });
    } else if (page == Page::Reserve) {
        // The frame has to exist before the watch below is set, since the callback reaches it
        // through the member.
        FrameReserve = new CustomerSummaryFrame(w);
        split->addWidget(FrameReserve);
        CursorWatch::onSet(p.grid, CursorWatch::Unit::Row,
                           [this](const QModelIndex &) { FrameReserve->showCustomer(m_pages[Page::Reserve].grid); });
    } else if (page == Page::Won) {
        split->addWidget(buildWonSide());
        // clicked comes from the mouse only. Unlike the two watched grids, moving with the keys or
        // loading new rows does not run showWonCustomer here.
        connect(p.grid, &QTableView::clicked, this, [this] { showWonCustomer(); });
    }
    split->setStretchFactor(0, 3);
    // The given-up page has no side, so its splitter holds the grid alone and has no widget 1;
    // QSplitter ignores a factor for an index it does not have. On the other pages grid and side
    // share spare width 3 to 2.
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    return w;
}

// Returns the list and hands the memo back through the pointer, so the developing and won sides
// can each keep their own pair in members. name must begin with a three-character prefix, because
// the memo's name is cut from it: LV_Business gives Memo_Business, and LV_CJKH_Busin gives
// Memo_CJKH_Busin.
QTreeWidget *CustomerDevelopmentWindow::addRecordsPage(QTabWidget *pages, const QString &name, QPlainTextEdit **memo)
{
    auto *records = new QWidget(pages);
    auto *layout = new QVBoxLayout(records);
    auto *list = new QTreeWidget(records);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(DevelopmentContacts::recordTitles());
    list->setSortingEnabled(true);
    // Sorting is enabled for clicks on the header, but column -1 takes back the sort that enabling
    // it applies. The records then stand in the order they were added until the user picks a
    // column.
    list->sortByColumn(-1, Qt::AscendingOrder);
    *memo = new QPlainTextEdit(records);
    (*memo)->setObjectName(QStringLiteral("Memo_") + name.mid(3));
    (*memo)->setReadOnly(true);
    (*memo)->setMaximumHeight(70);
    layout->addWidget(list, 1);
    layout->addWidget(*memo);
    // memo is the address of the caller's variable; the slot keeps the widget pointer itself and
    // does not depend on that variable later.
    QPlainTextEdit *shown = *memo;
    // Emptying the list leaves no current item, so item is null and the memo is cleared with it.
    // The text comes from column 6, counted from 0, so a change to the order of the record columns
    // must be carried over here.
    connect(list, &QTreeWidget::currentItemChanged, this, [shown](QTreeWidgetItem *item) {
        shown->setPlainText(item ? item->text(6) : QString());
    });
    pages->addTab(records, DevelopmentContacts::recordsCaption(0));
    return list;
}

namespace {
// On a low screen the side's panels scroll rather than push their lower
// controls (the contact's "保存") below the window's edge.
QScrollArea *scrolled(QWidget *panel)
{
    // The area is made without a parent and belongs to the tab widget once the caller adds it.
    // setWidget likewise takes the panel over from the parent it was created with.
    auto *area = new QScrollArea;
    // The panel follows the size of the area as long as its minimum fits; only below that do the
    // scroll bars appear.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(panel);
    return area;
}
} // namespace

QWidget *CustomerDevelopmentWindow::buildDevelopingSide()
{
    // The splitter gets its parent when buildStagePage adds it. Widgets created with a QSplitter
    // as parent are inserted in the order of their creation, without addWidget: the customer
    // information becomes index 0 and Pctl_KHKF index 1, the one given the stretch factor below.
    auto *side = new QSplitter(Qt::Vertical);
    auto *info = new QTabWidget(side);
    FrameDeveloping = new CustomerSummaryFrame(info);
    info->addTab(scrolled(FrameDeveloping), QStringLiteral("客户信息"));
    Pctl_KHKF = new QTabWidget(side);
    Pctl_KHKF->setObjectName(QStringLiteral("Pctl_KHKF"));
    Entry = new ContactEntryPanel(Pctl_KHKF);
    Entry->setObjectName(QStringLiteral("Page_KHKF_Contact"));
    Pctl_KHKF->addTab(scrolled(Entry), QStringLiteral("开发联系"));
    LV_Business = addRecordsPage(Pctl_KHKF, QStringLiteral("LV_Business"), &Memo_Business);
    connect(Entry->BitBtn_SaveBusiness, &QPushButton::clicked, this, &CustomerDevelopmentWindow::saveContact);
    side->setStretchFactor(1, 2);
    return side;
}

QWidget *CustomerDevelopmentWindow::buildWonSide()
{
    auto *side = new QSplitter(Qt::Vertical);
    Pnl_Summary = new QWidget(side);
    Pnl_Summary->setObjectName(QStringLiteral("Pnl_Summary"));
    auto *sl = new QHBoxLayout(Pnl_Summary);
    auto *lists = new QVBoxLayout;
    LV_MemoExtra2 = new QTreeWidget(Pnl_Summary);
    LV_MemoExtra2->setObjectName(QStringLiteral("LV_MemoExtra2"));
    LV_MemoExtra2->setRootIsDecorated(false);
    // The header is hidden, but the labels still set the number of columns, which the four widths
    // below rely on.
    LV_MemoExtra2->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("次"), QStringLiteral("总数或额"), QStringLiteral("最近一次日期")});
    LV_MemoExtra2->header()->hide();
    const int widths[] = {38, 30, 85, 85};
    for (int i = 0; i < 4; ++i)
        LV_MemoExtra2->setColumnWidth(i, widths[i]);
    LV_MemoExtra = new QTreeWidget(Pnl_Summary);
    LV_MemoExtra->setObjectName(QStringLiteral("LV_MemoExtra"));
    LV_MemoExtra->setRootIsDecorated(false);
    LV_MemoExtra->setHeaderLabels({QStringLiteral("项目")});
    LV_MemoExtra->header()->hide();
    auto *summaryTitle = new QLabel(QStringLiteral("客户一览"), Pnl_Summary);
    summaryTitle->setObjectName(QStringLiteral("Lbl_CustSummary"));
    lists->addWidget(summaryTitle);
    lists->addWidget(LV_MemoExtra2, 2);
    lists->addWidget(LV_MemoExtra, 1);
    sl->addLayout(lists, 3);
    FrameWon = new CustomerSummaryFrame(Pnl_Summary);
    sl->addWidget(FrameWon, 2);
    // While hidden, the panel takes no room in the splitter, and the contact records have the
    // whole side.
    Pnl_Summary->setVisible(false);
    // Created after Pnl_Summary and therefore placed below it, as the splitter takes its children
    // in order of creation.
    Pctl_CJKH = new QTabWidget(side);
    Pctl_CJKH->setObjectName(QStringLiteral("Pctl_CJKH"));
    LV_CJKH_Busin = addRecordsPage(Pctl_CJKH, QStringLiteral("LV_CJKH_Busin"), &Memo_CJKH_Busin);
    // A double click opens the contact under it, or, anywhere else in the
    // list, a new one of the customer.
    ClickWatcher::onDoubleClick(LV_CJKH_Busin, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        // The customer is read at the time of the double click, from the won grid's current row. A
        // closed grid or one without a current row gives 0, and then nothing is opened.
        const int customer = m_pages[Page::Won].grid->currentId();
        if (customer <= 0)
            return;
        // The contact's id is expected in the UserRole data of column 0, so code that fills this
        // list has to store it there.
        RecordOpener::open(customer, Module::BusinessContact, Module::BusinessContact,
                           item ? item->data(0, Qt::UserRole).toInt() : 0, QString(),
                           QString::fromLatin1(CustomerModules::AllRights), Module::Customer);
    });
    return side;
}
