/*
 * Builds the telephone-sales workbench as three tabs, connects their controls to the window's own
 * methods, and loads the data when the window is first shown. The constructor makes the widgets;
 * rolesApplied then reads the user's rights, fills the combos and loads the first lists, and
 * m_created keeps this to a single run. In the contact tab a click in a stage list or a step
 * button chooses the customer for the panel above it, where contacts, next call, stage and
 * category are saved. Changing a stage page reloads that page's list. Closing goes through the
 * question about unsaved edits first.
 */
#include "phonesaleswindow.h"

#include "customergrid.h"
#include "customermodules.h"
#include "namedbutton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <clickwatcher.h>
#include <optionaldateedit.h>
#include <session.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <productlinepicker.h>

namespace {
// Set as AlternateBase on the window's palette, so lists with alternating rows inherit it. The two
// review lists and the contact history set a palette of their own, and that one wins over the
// window's.
const QColor OddRows(225, 240, 255);
// The look-back lists are grey, set apart from the working lists.
const QColor ReviewOddRows(238, 238, 238);
// Indexed by PhoneSalesDesk::StagePage, like StageListNames below and the titles in
// buildStagePages. The three must keep the enum's order and length: a caption moved in just one of
// them would head another page's list.
const QStringList StageCaptions = {QStringLiteral("今日安排回访"), QStringLiteral("筛选阶段"), QStringLiteral("跟单阶段"),
                                   QStringLiteral("商机阶段"), QStringLiteral("订单阶段")};
const char *const StageListNames[] = {"LV_CustTodayBusi", "LV_Cust_DSXLX", "LV_CustBusiness", "LV_CustSaleChance",
                                      "LV_CustSalebill"};

// The number of titles also sets the number of columns, so rows added later must match the order
// given here. The parent owns the list; the caller still has to put it into a layout.
QTreeWidget *makeList(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setHeaderLabels(titles);
    return list;
}

// Starts at today's date through the constructor, before a caller can connect dateChanged. Setting
// the first date therefore starts no load, and whoever needs the data of today must load it
// explicitly.
QDateEdit *dateBox(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QLineEdit *salesLineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
} // namespace

PhoneSalesWindow::PhoneSalesWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TFmMyNewCustCall"));
    setWindowTitle(QStringLiteral("我的客户电话销售工作台"));
    // An accepted close deletes the window, so no pointer to it may be used afterwards. A close
    // refused in closeEvent leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 760);
    // The palette is a copy: changing it has no effect until it is set back on the window, from
    // where it reaches the child widgets.
    QPalette tinted = palette();
    tinted.setColor(QPalette::AlternateBase, OddRows);
    setPalette(tinted);
    auto *layout = new QVBoxLayout(this);
    // The desktop draws the window title in its own colours, so a right
    // whose category was deleted is also told in red inside the window.
    Lbl_RightWarning = new QLabel(this);
    Lbl_RightWarning->setObjectName(QStringLiteral("Lbl_RightWarning"));
    Lbl_RightWarning->setStyleSheet(QStringLiteral("color: red;"));
    Lbl_RightWarning->hide();
    layout->addWidget(Lbl_RightWarning);
    PCtrl_MyCrmCall = new QTabWidget(this);
    PCtrl_MyCrmCall->setObjectName(QStringLiteral("PCtrl_MyCrmCall"));
    layout->addWidget(PCtrl_MyCrmCall);
    // The order of these three calls fixes the tab indexes: review 0, resources 1, contact 2.
    // rolesApplied opens the contact tab by the number 2, so a tab inserted before it needs that
    // number changed too.
    PCtrl_MyCrmCall->addTab(buildReviewTab(), QStringLiteral("工作回顾"));
    PCtrl_MyCrmCall->addTab(buildResourcesTab(), QStringLiteral("客户资源"));
    PCtrl_MyCrmCall->addTab(buildContactTab(), QStringLiteral("电话联系"));
}

// The first two pages share one layout and come from the page lambda; the journal page is put
// together by hand. The connections follow at the end, when the widgets they name exist.
QWidget *PhoneSalesWindow::buildReviewTab()
{
    Pctrl_TodayWorkNot = new QTabWidget(this);
    Pctrl_TodayWorkNot->setObjectName(QStringLiteral("Pctrl_TodayWorkNot"));
    struct Bar
    {
        // Addresses of the window's member pointers, not of widgets: the lambda makes each widget,
        // stores it through the address and adds it to the layout. The members are unset until
        // page has run for their bar.
        QDateEdit **from, **to;
        const char *fromName, *toName;
        QToolButton **day, **week, **month, **refresh;
        const char *dayName, *weekName, *monthName, *refreshName;
    };
    // The list and the memo are passed as references to member pointers and are set here as well.
    // The page and its layout are both returned, so that a caller can append more below the memo,
    // as the contact records do with their link button.
    const auto page = [this](const Bar &b, QTreeWidget *&list, const char *listName, const QStringList &titles,
                             QPlainTextEdit *&memo) {
        auto *w = new QWidget(Pctrl_TodayWorkNot);
        auto *v = new QVBoxLayout(w);
        auto *bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("从"), w));
        bar->addWidget(*b.from = dateBox(w, b.fromName));
        bar->addWidget(new QLabel(QStringLiteral("到"), w));
        bar->addWidget(*b.to = dateBox(w, b.toName));
        *b.day = NamedButton::make(w, b.dayName, QStringLiteral("今日"));
        *b.week = NamedButton::make(w, b.weekName, QStringLiteral("本周"));
        *b.month = NamedButton::make(w, b.monthName, QStringLiteral("本月"));
        *b.refresh = NamedButton::make(w, b.refreshName, QStringLiteral("刷新"));
        for (QToolButton *t : {*b.day, *b.week, *b.month}) {
            t->setCheckable(true);
            // Auto-exclusive buttons exclude each other among the checkable buttons of the same
            // parent. Each page has its own parent widget, so choosing a week on one page leaves
            // the period of the other alone, and the refresh button, not being checkable, stays
            // out of the group.
            t->setAutoExclusive(true);
            bar->addWidget(t);
        }
        (*b.day)->setChecked(true);
        bar->addWidget(*b.refresh);
        bar->addStretch();
        v->addLayout(bar);
        list = makeList(w, listName, titles);
        // Starts from the list's current palette, so that just the colour of the alternate rows
        // differs from the rest of the window.
        QPalette grey = list->palette();
        grey.setColor(QPalette::AlternateBase, ReviewOddRows);
        list->setPalette(grey);
        memo = new QPlainTextEdit(w);
        memo->setReadOnly(true);
        memo->setMaximumHeight(90);
        v->addWidget(list, 1);
        v->addWidget(memo);
        return std::pair{w, v};
    };
    // The braces fill Bar by position: the dates, their names, the four buttons, then the four
    // button names. The buttons all have the same type, so two of them swapped would still compile
    // and would react under each other's captions.
    auto [records, rv] = page({&DTP_LXJJ_From, &DTP_LXJJ_To, "DTP_LXJJ_From", "DTP_LXJJ_To", &SBtn_LXJJ_TV_Day,
                               &SBtn_LXJJ_TV_Week, &SBtn_LXJJ_TV_Mon, &SBtn_RefreshTodayBuss, "SBtn_LXJJ_TV_Day",
                               "SBtn_LXJJ_TV_Week", "SBtn_LXJJ_TV_Mon", "SBtn_RefreshTodayBuss"},
                              LV_CJKH_Busin, "LV_CJKH_Busin",
                              {QStringLiteral("序号"), QStringLiteral("日期时间"), QStringLiteral("内容"), QStringLiteral("联系方式"),
                               QStringLiteral("客户单位"), QStringLiteral("联系人")},
                              Memo_Busin);
    SBtn_OpenBusin = NamedButton::make(records, "SBtn_OpenBusin", QStringLiteral("打开联系查询统计>>>"));
    rv->addWidget(SBtn_OpenBusin, 0, Qt::AlignRight);
    Pctrl_TodayWorkNot->addTab(records, QStringLiteral("联系记录"));
    auto [customers, cv] = page({&DTP_YLXKH_From, &DTP_YLXKH_To, "DTP_YLXKH_From", "DTP_YLXKH_To", &SBtn_YLXKH_TV_Day,
                                 &SBtn_YLXKH_TV_Week, &SBtn_YLXKH_TV_Month, &SBtn_Refresh_ToayOkBusCust, "SBtn_YLXKH_TV_Day",
                                 "SBtn_YLXKH_TV_Week", "SBtn_YLXKH_TV_Month", "SBtn_Refresh_ToayOkBusCust"},
                                LV_TodayLinkCust, "LV_TodayLinkCust",
                                {QStringLiteral("客户阶段"), QStringLiteral("客户类别"), QStringLiteral("客户名称"),
                                 QStringLiteral("主联系人"), QStringLiteral("联系电话"), QStringLiteral("传真"), QStringLiteral("邮件"),
                                 QStringLiteral("录入日期"), QStringLiteral("客户来源"), QStringLiteral("备注说明")},
                                Memo_LinkCust);
    // This page adds nothing below its memo, so its layout is not needed here.
    Q_UNUSED(cv)
    Pctrl_TodayWorkNot->addTab(customers, QStringLiteral("已联系客户"));

    auto *journal = new QWidget(Pctrl_TodayWorkNot);
    auto *jv = new QVBoxLayout(journal);
    auto *jbar = new QHBoxLayout;
    jbar->addWidget(new QLabel(QStringLiteral("总回顾总结今天工作："), journal));
    SBtn_Yesterday = NamedButton::make(journal, "SBtn_Yesterday", QStringLiteral("昨天"));
    DTP_WorkNote = dateBox(journal, "DTP_WorkNote");
    SBtn_Tomorrow = NamedButton::make(journal, "SBtn_Tomorrow", QStringLiteral("明天"));
    SBtn_SaveWorkNote = NamedButton::make(journal, "SBtn_SaveWorkNote", QStringLiteral("保存日志"));
    // The element type is spelled out because the braces mix a date box with tool buttons, and a
    // bare list needs one common type.
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_Yesterday, DTP_WorkNote, SBtn_Tomorrow, SBtn_SaveWorkNote})
        jbar->addWidget(w);
    jbar->addStretch();
    Label33 = NamedButton::make(journal, "Label33", QStringLiteral("辅助生成日志基础信息>>"));
    Label33->setToolTip(QStringLiteral("双击生成"));
    jbar->addWidget(Label33);
    jv->addLayout(jbar);
    Memo_MyWorkNote = new QPlainTextEdit(journal);
    Memo_MyWorkNote->setObjectName(QStringLiteral("Memo_MyWorkNote"));
    jv->addWidget(Memo_MyWorkNote, 1);
    SBtn_HistoryNotes = NamedButton::make(journal, "SBtn_HistoryNotes", QStringLiteral("查看我的历史日志：>>>"));
    jv->addWidget(SBtn_HistoryNotes, 0, Qt::AlignRight);
    Pctrl_TodayWorkNot->addTab(journal, QStringLiteral("今日业务日志"));

    // The first argument tells the two pages apart: the buttons of the contact records pass 0,
    // those of the contacted customers pass 1, the same numbers as their tabs.
    connect(SBtn_LXJJ_TV_Day, &QToolButton::clicked, this, [this] { setReviewPeriod(0, WorkReview::Day); });
    connect(SBtn_LXJJ_TV_Week, &QToolButton::clicked, this, [this] { setReviewPeriod(0, WorkReview::Week); });
    connect(SBtn_LXJJ_TV_Mon, &QToolButton::clicked, this, [this] { setReviewPeriod(0, WorkReview::Month); });
    connect(SBtn_RefreshTodayBuss, &QToolButton::clicked, this, &PhoneSalesWindow::loadContactRecords);
    connect(SBtn_YLXKH_TV_Day, &QToolButton::clicked, this, [this] { setReviewPeriod(1, WorkReview::Day); });
    connect(SBtn_YLXKH_TV_Week, &QToolButton::clicked, this, [this] { setReviewPeriod(1, WorkReview::Week); });
    connect(SBtn_YLXKH_TV_Month, &QToolButton::clicked, this, [this] { setReviewPeriod(1, WorkReview::Month); });
    connect(SBtn_Refresh_ToayOkBusCust, &QToolButton::clicked, this, &PhoneSalesWindow::loadContactedCustomers);
    // Column 2 is the contact's text, and in the list of contacted customers below column 9 is the
    // remark; both numbers depend on the titles given above. The item is null when no row is
    // current, as after clearing the list, and the memo is then emptied.
    connect(LV_CJKH_Busin, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { Memo_Busin->setPlainText(item ? item->text(2) : QString()); });
    connect(LV_TodayLinkCust, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { Memo_LinkCust->setPlainText(item ? item->text(9) : QString()); });
    connect(SBtn_OpenBusin, &QToolButton::clicked, this, [] {
        const Session &s = session();
        ModuleDispatcher().open({.ParentId = 0,
                                 .UserId = s.LoginUserId,
                                 .UserName = s.CurrentUserName,
                                 .ModuleNo = Module::MyBusinessContact});
    });
    // Loads a page when it is opened with no rows. A filled list is kept as it is until its
    // refresh or period button is used, while a period that found nothing is read again on each
    // visit. The connection is made after the tabs were added, because adding the first tab
    // already changes the current page.
    connect(Pctrl_TodayWorkNot, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0 && LV_CJKH_Busin->topLevelItemCount() == 0)
            loadContactRecords();
        else if (page == 1 && LV_TodayLinkCust->topLevelItemCount() == 0)
            loadContactedCustomers();
    });
    // Like the link it looks, it answers a double-click only (its hint says so),
    // once for each.
    Label33->setFocusPolicy(Qt::NoFocus);
    ClickWatcher::onDoubleClick(Label33, [this](const QPoint &) { appendSkeleton(); });
    connect(SBtn_SaveWorkNote, &QToolButton::clicked, this, &PhoneSalesWindow::saveJournal);
    // The journal follows the date box, so the day buttons below need only set a date. Setting the
    // date already shown emits nothing, which is why rolesApplied calls loadJournal itself for the
    // first day.
    connect(DTP_WorkNote, &QDateEdit::dateChanged, this, &PhoneSalesWindow::loadJournal);
    // Steps from the date shown, not from today: with the 10th in the box the first click shows
    // the 9th and the second the 8th.
    connect(SBtn_Yesterday, &QToolButton::clicked, this, [this] { DTP_WorkNote->setDate(DTP_WorkNote->date().addDays(-1)); });
    connect(SBtn_Tomorrow, &QToolButton::clicked, this, [this] { DTP_WorkNote->setDate(DTP_WorkNote->date().addDays(1)); });
    connect(SBtn_HistoryNotes, &QToolButton::clicked, this, [] {
        const Session &s = session();
        ModuleDispatcher().open(
            {.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = 6089});
    });
    return Pctrl_TodayWorkNot;
}

// Customers move from the grid on the left to the picked list on the right by the four buttons
// between them. The button under the picked list then hands over to takePicked.
QWidget *PhoneSalesWindow::buildResourcesTab()
{
    auto *tab = new QWidget(this);
    auto *v = new QVBoxLayout(tab);
    auto *top = new QHBoxLayout;
    RB_KHZY_Share = new QRadioButton(QStringLiteral("共享客户池（团队共享）"), tab);
    RB_KHZY_Share->setObjectName(QStringLiteral("RB_KHZY_Share"));
    // The pool is the first choice. Both radio buttons have the same parent and so exclude each
    // other. Switching them is not connected to a load here; the refresh button starts
    // loadResources.
    RB_KHZY_Share->setChecked(true);
    RB_KHZY_Mine = new QRadioButton(QStringLiteral("我的客户"), tab);
    RB_KHZY_Mine->setObjectName(QStringLiteral("RB_KHZY_Mine"));
    SBtn_KHZY_Refresh = NamedButton::make(tab, "SBtn_KHZY_Refresh", QStringLiteral("刷新"));
    top->addWidget(RB_KHZY_Share);
    top->addWidget(RB_KHZY_Mine);
    top->addWidget(SBtn_KHZY_Refresh);
    top->addStretch();
    v->addLayout(top);
    auto *split = new QHBoxLayout;
    DBGrid_CusInfo = new CustomerGrid(CustomerGrid::Resources, tab);
    DBGrid_CusInfo->setObjectName(QStringLiteral("DBGrid_CusInfo"));
    DBGrid_CusInfo->setAlternatingRowColors(true);
    split->addWidget(DBGrid_CusInfo, 3);
    auto *buttons = new QVBoxLayout;
    SBtn_CustFP_DGXZ = NamedButton::make(tab, "SBtn_CustFP_DGXZ", QStringLiteral("选择>>"));
    SBtn_CustFP_DGQX = NamedButton::make(tab, "SBtn_CustFP_DGQX", QStringLiteral("<<取消"));
    SBtn_CustFP_QBXZ = NamedButton::make(tab, "SBtn_CustFP_QBXZ", QStringLiteral("全选>>>"));
    SBtn_CustFP_QBQX = NamedButton::make(tab, "SBtn_CustFP_QBQX", QStringLiteral("<<全取消"));
    buttons->addStretch();
    for (QToolButton *b : {SBtn_CustFP_DGXZ, SBtn_CustFP_DGQX, SBtn_CustFP_QBXZ, SBtn_CustFP_QBQX})
        buttons->addWidget(b);
    buttons->addStretch();
    split->addLayout(buttons);
    auto *picked = new QVBoxLayout;
    LV_CustFP_DXZ = makeList(tab, "LV_CustFP_DXZ", {QStringLiteral("序号"), QStringLiteral("客户阶段"), QStringLiteral("业务员"),
                                                    QStringLiteral("单位"), QStringLiteral("联系人")});
    picked->addWidget(LV_CustFP_DXZ, 1);
    SBtn_KhZy_DoLink = NamedButton::make(tab, "SBtn_KhZy_DoLink", QStringLiteral("点击开始联系筛选"));
    picked->addWidget(SBtn_KhZy_DoLink);
    split->addLayout(picked, 2);
    v->addLayout(split, 1);

    connect(SBtn_KHZY_Refresh, &QToolButton::clicked, this, &PhoneSalesWindow::loadResources);
    connect(SBtn_CustFP_DGXZ, &QToolButton::clicked, this, &PhoneSalesWindow::pickCurrent);
    connect(SBtn_CustFP_QBXZ, &QToolButton::clicked, this, &PhoneSalesWindow::pickAll);
    connect(SBtn_CustFP_DGQX, &QToolButton::clicked, this, &PhoneSalesWindow::unpickSelected);
    // Connected straight to the list's own clear, with the list as receiver: this removes the
    // picked rows and runs no method of the window.
    connect(SBtn_CustFP_QBQX, &QToolButton::clicked, LV_CustFP_DXZ, &QTreeWidget::clear);
    connect(SBtn_KhZy_DoLink, &QToolButton::clicked, this, &PhoneSalesWindow::takePicked);
    // A click anywhere in the picked list shows the due-today list's choice.
    ClickWatcher::onClick(LV_CustFP_DXZ, ClickWatcher::Beside::Deselect,
                          [this](QTreeWidgetItem *) { stageListClicked(PhoneSalesDesk::DueToday); });
    return tab;
}

QWidget *PhoneSalesWindow::buildContactTab()
{
    auto *tab = new QWidget(this);
    auto *v = new QVBoxLayout(tab);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查找客户："), tab));
    Edit_SearCust = salesLineEdit(tab, "Edit_SearCust");
    search->addWidget(Edit_SearCust, 1);
    BitBtn_SearchCust = NamedButton::make(tab, "BitBtn_SearchCust", QStringLiteral("综合查询"));
    search->addWidget(BitBtn_SearchCust);
    v->addLayout(search);
    // The splitter lets the user share the height between the customer panel and the stage lists,
    // and it takes ownership of both.
    auto *split = new QSplitter(Qt::Vertical, tab);
    split->addWidget(buildPanel());
    split->addWidget(buildStagePages());
    v->addWidget(split, 1);
    // The button and the Enter key run the same search, so a change to searchCustomers covers both
    // ways.
    connect(BitBtn_SearchCust, &QToolButton::clicked, this, &PhoneSalesWindow::searchCustomers);
    connect(Edit_SearCust, &QLineEdit::returnPressed, this, &PhoneSalesWindow::searchCustomers);
    return tab;
}

// Three columns side by side: the customer's fields, the contact history with the step buttons,
// and the text of the contact to be saved with its phrases and shortcuts. The stage pages below
// choose which customer is shown here.
QWidget *PhoneSalesWindow::buildPanel()
{
    auto *panel = new QWidget(this);
    auto *h = new QHBoxLayout(panel);
    auto *fields = new QGridLayout;
    // Counts in pairs of a label and its field, so each logical column takes two grid columns. For
    // col 1 the label goes to grid column 2 and the field to 3; with col 0 and span 2 the field is
    // 2 * 2 - 1 = 3 columns wide and covers 1 to 3. The rows added without this lambda use the
    // same four columns.
    const auto place = [&](QWidget *w, const QString &caption, int row, int col, int span = 1) {
        auto *l = new QLabel(caption, panel);
        l->setBuddy(w);
        fields->addWidget(l, row, col * 2);
        fields->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(Edt_sRelCustom = salesLineEdit(panel, "Edt_sRelCustom"), QStringLiteral("单位："), 0, 0, 2);
    place(Edt_sRelCuLm = salesLineEdit(panel, "Edt_sRelCuLm"), QStringLiteral("姓名："), 1, 0);
    Edt_sRelCuLm->setReadOnly(true);
    place(Edt_sPhone = salesLineEdit(panel, "Edt_sPhone"), QStringLiteral("电话："), 1, 1);
    place(Edt_sFax = salesLineEdit(panel, "Edt_sFax"), QStringLiteral("传真："), 2, 0);
    place(Edt_sEmail = salesLineEdit(panel, "Edt_sEmail"), QStringLiteral("邮件："), 2, 1);
    place(Edt_sWeb = salesLineEdit(panel, "Edt_sWeb"), QStringLiteral("网址："), 3, 0);
    place(Edt_CustDate = salesLineEdit(panel, "Edt_CustDate"), QStringLiteral("录入日期："), 3, 1);
    // The customer's own data are shown, not edited here: what is typed
    // there would be lost.
    for (QLineEdit *e : {Edt_sPhone, Edt_sFax, Edt_sEmail, Edt_sWeb, Edt_CustDate})
        e->setReadOnly(true);
    // Gets no items here. Being editable, it can hold a text that is not among its items, which a
    // plain combo would not show.
    Cbb_sOringal = new QComboBox(panel);
    Cbb_sOringal->setObjectName(QStringLiteral("Cbb_sOringal"));
    // Hidden, it still carries the customer's source to the contacted list.
    Cbb_sOringal->setEditable(true);
    Cbb_sOringal->setVisible(false);
    auto *category = new QHBoxLayout;
    CBB_CustSortSavBus = new CategoryComboBox(panel);
    CBB_CustSortSavBus->setObjectName(QStringLiteral("CBB_CustSortSavBus"));
    SBtn_CustSortSavBus = NamedButton::make(panel, "SBtn_CustSortSavBus", QStringLiteral("..."));
    BitBtn_ChangeCustSort = NamedButton::make(panel, "BitBtn_ChangeCustSort", QStringLiteral("变更类别"));
    category->addWidget(CBB_CustSortSavBus, 1);
    category->addWidget(SBtn_CustSortSavBus);
    category->addWidget(BitBtn_ChangeCustSort);
    auto *categoryLabel = new QLabel(QStringLiteral("客户分类："), panel);
    categoryLabel->setBuddy(CBB_CustSortSavBus);
    fields->addWidget(categoryLabel, 4, 0);
    fields->addLayout(category, 4, 1, 1, 3);
    auto *next = new QHBoxLayout;
    Lbl_NextTitle = new QLabel(QStringLiteral("下次回访："), panel);
    Lbl_NextTitle->setObjectName(QStringLiteral("Lbl_NextTitle"));
    // Can be empty, unlike the plain date boxes of the review tab. The stage handler below relies
    // on this to tell a customer without a next call from one whose date must be kept.
    DTP_dCustBegDateNext = new OptionalDateEdit(panel);
    DTP_dCustBegDateNext->setObjectName(QStringLiteral("DTP_dCustBegDateNext"));
    Lbl_NextTitle->setBuddy(DTP_dCustBegDateNext);
    RzBitBtn16 = NamedButton::make(panel, "RzBitBtn16", QStringLiteral("保存"));
    Lbl_NextDays = new QLabel(QStringLiteral("下次联系：X天后"), panel);
    Lbl_NextDays->setObjectName(QStringLiteral("Lbl_NextDays"));
    next->addWidget(DTP_dCustBegDateNext);
    next->addWidget(RzBitBtn16);
    next->addWidget(Lbl_NextDays, 1);
    fields->addWidget(Lbl_NextTitle, 5, 0);
    fields->addLayout(next, 5, 1, 1, 3);
    auto *stage = new QHBoxLayout;
    Edt_CustZTJD = new QComboBox(panel);
    Edt_CustZTJD->setObjectName(QStringLiteral("Edt_CustZTJD"));
    // The handler of textActivated compares the chosen text with the stage names of
    // PhoneSalesDesk, so an item spelled differently there would run neither of its branches.
    Edt_CustZTJD->addItems(CustomerModules::WorkbenchStages);
    BitBtn_Cust_ChangeKHJD = NamedButton::make(panel, "BitBtn_Cust_ChangeKHJD", QStringLiteral("保存转换"));
    stage->addWidget(Edt_CustZTJD, 1);
    stage->addWidget(BitBtn_Cust_ChangeKHJD);
    auto *stageLabel = new QLabel(QStringLiteral("客户阶段："), panel);
    stageLabel->setBuddy(Edt_CustZTJD);
    fields->addWidget(stageLabel, 6, 0);
    fields->addLayout(stage, 6, 1, 1, 3);
    Cbb_sMemoCust = new QPlainTextEdit(panel);
    Cbb_sMemoCust->setObjectName(QStringLiteral("Cbb_sMemoCust"));
    Cbb_sMemoCust->setReadOnly(true);
    Cbb_sMemoCust->setMaximumHeight(60);
    fields->addWidget(Cbb_sMemoCust, 7, 0, 1, 4);
    // Never shown, but not empty: rolesApplied fills it with the contact categories of the user's
    // group and selects the first one, if there is one.
    Cbb_BusSort = new QComboBox(panel);
    Cbb_BusSort->setObjectName(QStringLiteral("Cbb_BusSort"));
    Cbb_BusSort->setVisible(false);
    h->addLayout(fields, 3);

    auto *middle = new QVBoxLayout;
    auto *today = new QHBoxLayout;
    Lbl_TodayLinked = new QLabel(QStringLiteral("？"), panel);
    Lbl_TodayLinked->setObjectName(QStringLiteral("Lbl_TodayLinked"));
    SBtn_PreCust = NamedButton::make(panel, "SBtn_PreCust", QStringLiteral("上一个"));
    SBtn_NextCust = NamedButton::make(panel, "SBtn_NextCust", QStringLiteral("下一个"));
    SBtn_Dial = NamedButton::make(panel, "SBtn_Dial", QStringLiteral("拨号"));
    SBtn_Fax = NamedButton::make(panel, "SBtn_Fax", QStringLiteral("传真"));
    // No telephony here: calls are typed in.
    SBtn_Dial->setVisible(false);
    SBtn_Fax->setVisible(false);
    today->addWidget(Lbl_TodayLinked);
    today->addStretch();
    today->addWidget(SBtn_PreCust);
    today->addWidget(SBtn_NextCust);
    middle->addLayout(today);
    LV_CustBusList = makeList(panel, "LV_CustBusList", {QStringLiteral("联系日期"), QStringLiteral("联系内容"), QStringLiteral("业务员")});
    // The titles are hidden but still needed, as they give the list its three columns.
    LV_CustBusList->setHeaderHidden(true);
    QPalette history = LV_CustBusList->palette();
    history.setColor(QPalette::AlternateBase, QColor(255, 255, 187));
    LV_CustBusList->setPalette(history);
    middle->addWidget(new QLabel(QStringLiteral(" 历史联系记录"), panel));
    middle->addWidget(LV_CustBusList, 1);
    h->addLayout(middle, 3);

    auto *right = new QVBoxLayout;
    auto *memoBar = new QHBoxLayout;
    Lbl_Sel_BusCYY = NamedButton::make(panel, "Lbl_Sel_BusCYY", QStringLiteral("常用联系语句"));
    SpeedButton2 = NamedButton::make(panel, "SpeedButton2", QStringLiteral("×"));
    SpeedButton2->setToolTip(QStringLiteral("关闭"));
    memoBar->addWidget(Lbl_Sel_BusCYY);
    memoBar->addStretch();
    memoBar->addWidget(SpeedButton2);
    right->addLayout(memoBar);
    Pnl_CYY = new QWidget(panel);
    Pnl_CYY->setObjectName(QStringLiteral("Pnl_CYY"));
    Pnl_CYY->setFixedHeight(170);
    auto *phrases = new QVBoxLayout(Pnl_CYY);
    phrases->setContentsMargins(0, 0, 0, 0);
    LV_LXCYY = makeList(Pnl_CYY, "LV_LXCYY", {QStringLiteral("常用语")});
    phrases->addWidget(LV_LXCYY, 1);
    auto *phraseButtons = new QHBoxLayout;
    SBtn_SelCYY = NamedButton::make(Pnl_CYY, "SBtn_SelCYY", QStringLiteral("选中"));
    SBtn_CalCYY = NamedButton::make(Pnl_CYY, "SBtn_CalCYY", QStringLiteral("取消"));
    SBtn_RefreshCYY = NamedButton::make(Pnl_CYY, "SBtn_RefreshCYY", QStringLiteral("刷新"));
    SBtn_SetBUsCYY = NamedButton::make(Pnl_CYY, "SBtn_SetBUsCYY", QStringLiteral("设置"));
    for (QToolButton *b : {SBtn_SelCYY, SBtn_CalCYY, SBtn_RefreshCYY, SBtn_SetBUsCYY})
        phraseButtons->addWidget(b);
    phrases->addLayout(phraseButtons);
    // Closed until the phrases button opens it. Its height is fixed and the text box below takes
    // the remaining space, so opening it shortens the text box. The phrases are loaded in
    // rolesApplied whether the panel is open or not.
    Pnl_CYY->setVisible(false);
    right->addWidget(Pnl_CYY);
    Memo_LXNR = new QPlainTextEdit(panel);
    Memo_LXNR->setObjectName(QStringLiteral("Memo_LXNR"));
    right->addWidget(Memo_LXNR, 1);
    BitBtn_SaveLXNR = new QPushButton(QStringLiteral("保存联系"), panel);
    BitBtn_SaveLXNR->setObjectName(QStringLiteral("BitBtn_SaveLXNR"));
    right->addWidget(BitBtn_SaveLXNR);
    auto *shortcuts = new QGridLayout;
    RzBitBtn10 = NamedButton::make(panel, "RzBitBtn10", QStringLiteral("详细信息"));
    BitBtn_Bjd = NamedButton::make(panel, "BitBtn_Bjd", QStringLiteral("商机报价"));
    BitBtn_NewSalesBill = NamedButton::make(panel, "BitBtn_NewSalesBill", QStringLiteral("销售开单"));
    RzBitBtn12 = NamedButton::make(panel, "RzBitBtn12", QStringLiteral("产品速查"));
    shortcuts->addWidget(RzBitBtn10, 0, 0);
    shortcuts->addWidget(BitBtn_Bjd, 0, 1);
    shortcuts->addWidget(BitBtn_NewSalesBill, 1, 0);
    shortcuts->addWidget(RzBitBtn12, 1, 1);
    right->addLayout(shortcuts);
    h->addLayout(right, 3);

    connect(SBtn_NextCust, &QToolButton::clicked, this, [this] { stepCustomer(true); });
    connect(SBtn_PreCust, &QToolButton::clicked, this, [this] { stepCustomer(false); });
    connect(BitBtn_SaveLXNR, &QPushButton::clicked, this, &PhoneSalesWindow::saveContact);
    // Resets the contact's id, its text and m_lineText together. Were the id left standing, the
    // emptied box would still belong to an earlier contact, and a text typed next could be taken
    // for a change of that one.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        EditedContactId = 0;
        Memo_LXNR->clear();
        m_lineText.clear();
    });
    // A click in the history picks the contact the next save writes: one's
    // own line, a copy of a colleague's, or a new one beside the lines.
    LV_CustBusList->viewport()->installEventFilter(this);
    // Opens the panel and does not toggle it; the cancel button of the panel hides it again.
    connect(Lbl_Sel_BusCYY, &QToolButton::released, this, [this] { Pnl_CYY->setVisible(true); });
    connect(SBtn_SelCYY, &QToolButton::clicked, this, &PhoneSalesWindow::takePhrase);
    // A click beside the phrases leaves none marked, so that "选中" then
    // appends nothing; a double-click beside them appends nothing either.
    ClickWatcher::onClick(LV_LXCYY, ClickWatcher::Beside::Deselect, [](QTreeWidgetItem *) {});
    ClickWatcher::onDoubleClick(LV_LXCYY, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { takePhrase(); });
    connect(SBtn_CalCYY, &QToolButton::clicked, this, [this] { Pnl_CYY->setVisible(false); });
    connect(SBtn_RefreshCYY, &QToolButton::clicked, this, &PhoneSalesWindow::loadPhrases);
    // The fill needs a combo to work on, so it gets one that lives just for this call, and
    // whatever is put into it is dropped. The list of phrases is not reloaded here; that is left
    // to its refresh button.
    connect(SBtn_SetBUsCYY, &QToolButton::clicked, this, [this] {
        QComboBox hidden;
        QString prefix;
        LookupComboFill::fill(&hidden, Module::BusinessContact, 6262, LookupFill::PickName, false, prefix);
    });
    connect(DTP_dCustBegDateNext, &QDateEdit::dateChanged, this, [this] { showNextCallDays(false); });
    connect(RzBitBtn16, &QToolButton::clicked, this, &PhoneSalesWindow::saveNextCall);
    // textActivated comes from a choice by the user, not from setting the combo in code, so
    // showing another customer cannot change the next call through this handler. Nothing is
    // written here: convertStage runs from its own button. Stages other than the two named leave
    // the caption's colour as it was.
    connect(Edt_CustZTJD, &QComboBox::textActivated, this, [this](const QString &stage) {
        if (stage == PhoneSalesDesk::StageScreening) {
            Lbl_NextTitle->setStyleSheet(QStringLiteral("color: rgb(79,79,79);"));
        } else if (stage == PhoneSalesDesk::StageFollowing) {
            // Red draws attention to the next call, which a followed customer should have. An
            // empty date is proposed as three days ahead, so on the 10th it becomes the 13th; a
            // date already set is left alone.
            Lbl_NextTitle->setStyleSheet(QStringLiteral("color: red;"));
            if (DTP_dCustBegDateNext->isEmpty())
                DTP_dCustBegDateNext->setOptionalDate(Clock::today().addDays(3));
        }
    });
    connect(BitBtn_Cust_ChangeKHJD, &QToolButton::clicked, this, &PhoneSalesWindow::convertStage);
    connect(BitBtn_ChangeCustSort, &QToolButton::clicked, this, &PhoneSalesWindow::changeCategory);
    // Works on the combo alone. The customer's category is left to changeCategory, which has its
    // own button.
    connect(SBtn_CustSortSavBus, &QToolButton::clicked, this, [this] {
        QString prefix;
        LookupComboFill::fill(CBB_CustSortSavBus, Module::Customer, CustomerModules::CustomerCategories,
                              LookupFill::PickCategory, false, prefix);
    });
    // The number selects what openShortcut opens: 0 the details, 1 a quote, 2 a sales bill.
    // Double-clicks in the quote and bill lists use the same method with 3 and 4, so these numbers
    // must stay distinct.
    connect(RzBitBtn10, &QToolButton::clicked, this, [this] { openShortcut(0); });
    connect(BitBtn_Bjd, &QToolButton::clicked, this, [this] { openShortcut(1); });
    connect(BitBtn_NewSalesBill, &QToolButton::clicked, this, [this] { openShortcut(2); });
    connect(RzBitBtn12, &QToolButton::clicked, this, [] { ProductLinePicker::browse(QString(), 0); });
    return panel;
}

QWidget *PhoneSalesWindow::buildStagePages()
{
    PCtrl_BotCust = new QTabWidget(this);
    PCtrl_BotCust->setObjectName(QStringLiteral("PCtrl_BotCust"));
    // One entry for each StagePage, in the enum's order, since the loop picks them by page number.
    // These are plain char literals, which QString reads as UTF-8, so the source must be kept in
    // that encoding.
    const QList<QStringList> titles = {
        {"序号", "今日联系", "客户单位", "客户阶段", "联系人", "客户分类", "上次联系日期", "间隔"},
        {"序号", "今日联系", "客户单位", "客户阶段", "联系人", "客户分类", "录入日期"},
        {"序号", "回访状态", "安排回访日期", "距今", "客户单位", "联系人", "上次联系", "间隔", "客户分类", "录入日期"},
        {"序号", "今日联系", "金额", "客户单位", "客户阶段", "联系人", "报价日期", "上次跟踪", "间隔", "业务员", "商机编号"},
        {"序号", "今日联系", "金额", "客户单位", "客户阶段", "联系人", "报价日期", "上次跟进", "间隔", "业务员", "销售单号"},
    };
    for (int page = 0; page < PhoneSalesDesk::StagePages; ++page) {
        auto *w = new QWidget(PCtrl_BotCust);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(2, 2, 2, 2);
        auto *bar = new QHBoxLayout;
        QTreeWidget *list = makeList(w, StageListNames[page], titles.at(page));
        list->setSortingEnabled(true);
        // Switching sorting on would sort by the header's current column at once. Column -1 means
        // no sort column, so the rows keep the order in which they were added until the user
        // clicks a header.
        list->sortByColumn(-1, Qt::AscendingOrder);
        // Appended in page order, which makes a list's index in m_stageLists equal to its
        // StagePage value.
        m_stageLists << list;
        if (page == PhoneSalesDesk::DueToday) {
            SBtn_Refresh_CustTodayBusi = NamedButton::make(w, "SBtn_Refresh_CustTodayBusi", QStringLiteral("刷新"));
            bar->addStretch();
            bar->addWidget(SBtn_Refresh_CustTodayBusi);
            connect(SBtn_Refresh_CustTodayBusi, &QToolButton::clicked, this, [this] { loadStageList(PhoneSalesDesk::DueToday); });
        } else if (page == PhoneSalesDesk::Screening) {
            bar->addWidget(new QLabel(QStringLiteral("默认类别："), w));
            CBB_Sort_DSX = new CategoryComboBox(w);
            CBB_Sort_DSX->setObjectName(QStringLiteral("CBB_Sort_DSX"));
            CBB_Sort_DSX->setMinimumWidth(140);
            SBtn_Sort_DSX = NamedButton::make(w, "SBtn_Sort_DSX", QStringLiteral("..."));
            SBtn_SaveMRCustSort = NamedButton::make(w, "SBtn_SaveMRCustSort", QStringLiteral("保存设置"));
            SBtn_RefreshMRCust = NamedButton::make(w, "SBtn_RefreshMRCust", QStringLiteral("刷新"));
            SpeedButton1 = NamedButton::make(w, "SpeedButton1", QStringLiteral("释放到客户共享池"));
            Lbl_DSX_Count = new QLabel(QStringLiteral("0人"), w);
            Lbl_DSX_Count->setObjectName(QStringLiteral("Lbl_DSX_Count"));
            // Wide enough for "position/count人" of a long list.
            Lbl_DSX_Count->setMinimumWidth(Lbl_DSX_Count->fontMetrics().horizontalAdvance(QStringLiteral("00000/00000人")));
            for (QWidget *b : std::initializer_list<QWidget *>{CBB_Sort_DSX, SBtn_Sort_DSX, SBtn_SaveMRCustSort, SBtn_RefreshMRCust})
                bar->addWidget(b);
            bar->addStretch();
            bar->addWidget(Lbl_DSX_Count);
            bar->addWidget(SpeedButton1);
            connect(SBtn_Sort_DSX, &QToolButton::clicked, this, [this] {
                QString prefix;
                LookupComboFill::fill(CBB_Sort_DSX, Module::Customer, CustomerModules::CustomerCategories,
                                      LookupFill::PickCategory, false, prefix);
            });
            connect(SBtn_SaveMRCustSort, &QToolButton::clicked, this, &PhoneSalesWindow::saveDefaultCategory);
            // Drops the current customer before the reload, which the refresh of the due-today
            // page does not do. The screening list thus starts again without a customer carried
            // over from before.
            connect(SBtn_RefreshMRCust, &QToolButton::clicked, this, [this] {
                CurrentCustomerId = 0;
                loadStageList(PhoneSalesDesk::Screening);
            });
            connect(SpeedButton1, &QToolButton::clicked, this, &PhoneSalesWindow::releaseSelectedToPool);
        }
        // The last three pages put nothing into the bar. It was made without a parent, so unless
        // it is added to the page's layout nobody else would delete it.
        if (bar->count() > 0)
            v->addLayout(bar);
        else
            delete bar;
        v->addWidget(list, 1);
        PCtrl_BotCust->addTab(w, StageCaptions.at(page));
        // Beside the rows too: no row is then chosen and the panel emptied.
        ClickWatcher::onClick(list, ClickWatcher::Beside::Deselect, [this, page](QTreeWidgetItem *) { stageListClicked(page); });
        if (page == PhoneSalesDesk::Quotes || page == PhoneSalesDesk::Bills)
            connect(list, &QTreeWidget::itemDoubleClicked, this, [this, page] { openShortcut(page == PhoneSalesDesk::Quotes ? 3 : 4); });
    }
    // Connected after the loop, because adding the first page changes the current index and would
    // start a load while the window is still being built. Each change of page reads its list anew,
    // filled or not, and enables both step buttons, so that a state left from the previous list
    // does not carry over.
    connect(PCtrl_BotCust, &QTabWidget::currentChanged, this, [this](int page) {
        SBtn_PreCust->setEnabled(true);
        SBtn_NextCust->setEnabled(true);
        loadStageList(page);
    });
    return PCtrl_BotCust;
}

// Does the first filling, in this order: the category right, the combos, the buttons that depend
// on rights, then the lists. showEvent calls it on the first show; a further call returns at once.
void PhoneSalesWindow::rolesApplied()
{
    if (m_created)
        return;
    // Set before the work, not after it: the error dialog below may process events, and a call
    // arriving meanwhile must not start a second filling.
    m_created = true;
    WaitCursor wait;
    const Session &s = session();
    // A refusal by the database is reported but does not stop the filling. The window goes on with
    // the right as it was returned, including its caption.
    CategoryRight = PhoneSalesDesk::categoryRight(s.CurrentUserGroupNo);
    if (CategoryRight.failed)
        Dialogs::dbError();
    setWindowTitle(CategoryRight.caption);
    Lbl_RightWarning->setText(CategoryRight.caption);
    Lbl_RightWarning->setVisible(CategoryRight.deleted);
    loadPhrases();
    QString prefix;
    LookupComboFill::fill(Cbb_BusSort, Module::BusinessContact, CustomerModules::BusinessContactCategories,
                          LookupFill::GroupCategories, false, prefix);
    if (Cbb_BusSort->count() > 0)
        Cbb_BusSort->setCurrentIndex(0);
    // The casts give the braces one element type. Both combos must be filled before the stored
    // category is looked up below, or it would not be found.
    for (QComboBox *combo : {static_cast<QComboBox *>(CBB_CustSortSavBus), static_cast<QComboBox *>(CBB_Sort_DSX)})
        LookupComboFill::fill(combo, Module::Customer, CustomerModules::CustomerCategories, LookupFill::GroupCategories,
                              false, prefix);
    // The default category of the screening page.
    const QString stored = UserSettings::read(DefaultCategoryKey);
    // findText gives -1 for a category that is no longer in the list, so such a setting ends like
    // a missing one, with nothing selected. The empty case is tested first, so that it cannot
    // match an item without text.
    CBB_Sort_DSX->setCurrentIndex(stored.isEmpty() ? -1 : CBB_Sort_DSX->findText(stored));
    // Either right is enough to show the button: the user's own bills or all bills. The quote
    // button below follows the same rule.
    BitBtn_NewSalesBill->setVisible(Rights::inTree(Module::MySalesBill, 0)
                                    || Rights::inTree(Module::SalesBill, 0));
    BitBtn_Bjd->setVisible(Rights::inTree(Module::MyQuote, 0) || Rights::inTree(Module::Quote, 0));
    // Replaced just when the read gives a result; after a failed one m_contactedToday keeps what
    // it held, and no message appears here.
    if (const auto today = WorkReview::contactedOn(s.CurrentUserName, Clock::today()))
        m_contactedToday = *today;
    {
        QSignalBlocker block(PCtrl_MyCrmCall);
        PCtrl_MyCrmCall->setCurrentIndex(2);
    }
    {
        // Without the blocker a change of page here would load the list through currentChanged,
        // and the call below would load it a second time. The page itself still changes, since the
        // tab bar inside is not blocked.
        QSignalBlocker block(PCtrl_BotCust);
        PCtrl_BotCust->setCurrentIndex(0);
    }
    loadStageList(PhoneSalesDesk::DueToday);
    loadContactedCustomers();
    loadContactRecords();
    loadJournal();
}

// Show events also come when a hidden window is shown again. By then m_created is set, so the
// window stays where the user moved it and its lists are not filled afresh.
void PhoneSalesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Created once, shown centred on the desktop.
    if (m_created)
        return;
    rolesApplied();
    // The available area leaves out task bars and docks. In an area of 1920 by 1080 from the
    // origin the centre is (959, 539); less the window's own centre (549, 379) at 1100 by 760,
    // this moves it to (410, 160).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void PhoneSalesWindow::closeEvent(QCloseEvent *event)
{
    // The question comes before the base handler, because accepting the event leads to the
    // window's deletion and the typed text would go with it. Ignoring the event keeps the window
    // open with its edits.
    if (!askAboutUnsavedEdits()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Sees the presses in the contact history before the list does. The filter sits on the viewport,
// since that is the widget which receives the mouse events of an item view, and the position is
// therefore already in the coordinates itemAt expects.
bool PhoneSalesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (LV_CustBusList && watched == LV_CustBusList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // A press beside the rows passes a null item, which historyClicked has to accept. When it
        // returns false the press is swallowed, so the list does not move its selection to a line
        // that was not taken over; other buttons go to the list as usual.
        if (press->button() == Qt::LeftButton && !historyClicked(LV_CustBusList->itemAt(press->position().toPoint())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
