/*
 * Shows a fixed-size window of five stacked pages whose buttons open lists, new records, imports
 * and settings. The constructor builds the pages, and each button is filed by name in m_buttons;
 * wireActions() and LoadRights() then work on those names. LoadRights() fills m_rights and
 * m_listModules, which the click handlers read when clicked. The business check-up stores its
 * result in the user settings, from which ShowLastCheckup() fills the labels. Closing the window
 * or moving to another window of the program hides it, so this state lasts until the next show.
 */
#include "startnavigatorwindow.h"
#include "shellmodules.h"

#include "businesscheckup.h"
#include "firstusechecklist.h"
#include "navigatorgroups.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <moduleroute.h>
#include <coremodules.h>
#include <usersettings.h>
#include <recordopener.h>
#include <lookupcombofill.h>
#include <grouprights.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <windowopeners.h>
#include <moduletreeview.h>

namespace {

// The name serves as object name and as key in m_buttons and is read as Latin-1; the text is read
// as UTF-8.
struct ButtonCaption
{
    const char *name;
    const char *text;
};

// One new-record button: the group whose rights it needs, the module it
// creates, the module it is asked for (0: the group's list module) and the
// parent module.
struct NewRecord
{
    const char *button;
    // Must be a key of NavigatorGroups, as wireActions() uses the group found for it without a
    // null test.
    const char *group;
    int module;
    int requested;
    int parent;
};

// Where the requested module is 0, the click handler fills in the module the user reaches. A user
// with just the personal view 6103 creates a quote as module 6017, requested for 6103. The
// stock-out entry asks for 6072 outright.
const QList<NewRecord> &newRecordButtons()
{
    static const QList<NewRecord> list{
        {"SBtn_Cust_NewCust", "customers", 6061, 0, 6061},
        {"SBtn_BaseSet_NewCust", "customers", 6061, 0, 6061},
        {"SBtn_Cust_NewBJ", "quotes", 6017, 0, 6061},
        {"SBtn_Cust_NewLX", "contacts", 6019, 0, 6061},
        {"SBtn_JXC_NewXSD", "salesbills", 6025, 0, 0},
        {"SBtn_JXC_NewCKD", "stockout", 6072, 6072, 0},
        {"SBtn_JXC_NewRKD", "stockin", 6071, 6071, 0},
        {"SBtn_JXC_NewPro", "products", 7003, 7003, 0},
        {"SBtn_BaseSet_NewPro", "products", 7003, 7003, 0},
        {"SBtn_BaseSet_NewGYS", "suppliers", 7002, 7002, 7002},
        {"SBtn_YsYf_Newzhanghu", "accounts", 6028, 6028, 0},
        {"SBtn_BaseSet_NewZhanghu", "accounts", 6028, 6028, 0},
        {"SBtn_Bdw_NewMyCom", "owncompany", 6063, 6063, 0},
        {"SBtn_BaseSet_NewMyCompany", "owncompany", 6063, 6063, 0},
        {"SBtn_Bdw_NewMyEm", "staff", 6013, 6013, 0},
        {"Sbtn_HTGL_NewXiaoHT", "salescontracts", 7001, 7001, 7001},
        {"Sbtn_HTGL_NewCaiHT", "purchasecontracts", 7015, 7015, 7015},
        {"Sbtn_HTGL_NewTiaokuanHT", "clauses", 7013, 7013, 7013},
    };
    return list;
}

// Entry order is screen order: sheetOf() fills rows of three from the left. A button name may
// stand on one sheet only, because m_buttons keeps one button per name.
const QList<ButtonCaption> kCustomerSheet{
    {"SBtn_Cust_NewCust", "添加客户"},          {"SBtn_Cust_ListCust", "客户单位列表"},
    {"SBtn_Cust_NewBJ", "新增报价"},            {"SBtn_Cust_ListBJ", "商机报价列表"},
    {"SBtn_Cust_NewLX", "添加联系"},            {"SBtn_Cust_ListLX", "商务联系列表"},
    {"SBtn_Cust_ListYewuriz", "业务日志"},      {"SBtn_Cust_EmBiangeng", "客户业务员变更"},
    {"SBtn_Cust_SetCustSort", "设置客户分类"},  {"SBtn_Cust_InportCust", "客户Excel导入"}};
const QList<ButtonCaption> kStockSheet{
    {"SBtn_JXC_NewXSD", "销售开单"},         {"SBtn_JXC_ListXSD", "销售单列表"},
    {"SBtn_JXC_NewCKD", "出库开单"},         {"SBtn_JXC_ListCKD", "出库单列表"},
    {"SBtn_JXC_NewRKD", "入库开单"},         {"SBtn_JXC_ListRKD", "入库单列表"},
    {"SBtn_JXC_NewPro", "添加产品"},         {"SBtn_JXC_ListPro", "产品库存列表"},
    {"SBtn_JXC_SetCangku", "设置仓库"},      {"SBtn_JXC_InportPro", "Excel导入产品"},
    {"SBtn_JXC_ListGYS", "供应商列表"},      {"SBtn_JXC_Yifahuo", "销售应发货提醒"},
    {"SBtn_JXC_kucunjinjie", "库存警戒提醒"}};
const QList<ButtonCaption> kMoneySheet{
    {"SBtn_YsYf_Newzhanghu", "添加帐户"},     {"SBtn_YsYf_listZhanghu", "收支帐户列表"},
    {"SBtn_YsYf_Listshoukan", "收款单列表"},  {"SBtn_YsYf_ListFapiao", "发票列表"},
    {"SBtn_YsYf_Listshouzhi", "其它收支列表"}, {"SBtn_YsYf_shoukan", "销售应收款与开票提醒"},
    {"SBtn_YsYf_ZHifu", "入库应支付款提醒"}};
const QList<ButtonCaption> kContractSheet{
    {"Sbtn_HTGL_NewXiaoHT", "新建销售合同"},    {"Sbtn_HTGL_ListXiaoHT", "销售合同列表"},
    {"Sbtn_HTGL_NewCaiHT", "新建采购合同"},     {"Sbtn_HTGL_ListCaiHT", "采购合同列表"},
    {"Sbtn_HTGL_NewTiaokuanHT", "添加预设条款"}, {"Sbtn_HTGL_ListTiaokuanHT", "预设条款列表"},
    {"Sbtn_HTGL_XiaoHTJS", "销售合同应结算提醒"}, {"Sbtn_HTGL_CaiHTJS", "采购合同应结算提醒"}};
const QList<ButtonCaption> kCompanySheet{{"SBtn_Bdw_NewMyCom", "添加本公司信息"},
                                   {"SBtn_Bdw_ListMyCom", "本公司信息列表"},
                                   {"SBtn_Bdw_NewMyEm", "添加人员档案"},
                                   {"SBtn_Bdw_ListMyEm", "人员档案列表"}};
const QList<ButtonCaption> kAdvancedSheet{{"SBtn_BaseSet_AllBase", "基础资料设置"},
                                    {"SBtn_BaseSet_Userlincese", "系统用户授权"},
                                    {"SBtn_BaseSet_SetProHangye", "设置行业模式"},
                                    {"SBtn_BaseSet_SetCangku", "仓库设置       "}};
const QList<ButtonCaption> kImportSheet{{"SBtn_BaseSet_InprotCust", "Excel导入客户"},
                                  {"SBtn_BaseSet_InportPro", "Excel导入产品"},
                                  {"SBtn_BaseSet_InportGYS", "Excel导入供应商"}};
// Supplies captions alone; the order of the checklist rows is set in buildBaseSettings().
const QList<ButtonCaption> kChecklist{{"SBtn_BaseSet_NewCust", "添加客户信息   "},   {"SBtn_BaseSet_NewGYS", "添加供应商   "},
                                {"SBtn_BaseSet_NewPro", "期初产品添加   "},    {"SBtn_BaseSet_NewMyCompany", "添加本单位信息"},
                                {"SBtn_BaseSet_NewZhanghu", "添加收支帐户"}};

// Shown by customersOnly() in wireActions() to users who do not reach module 6061.
const QString kCustomerRefusal =
    QStringLiteral("您没有[所有客户单位]管理权限，请到[辅助系统]之[用户授权]模块授权后使用！");

} // namespace

// The order of the steps matters: pages first, because they create the buttons; then the handlers;
// then the rights, which enable and rename buttons that must exist by then.
StartNavigatorWindow::StartNavigatorWindow(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("FmUsenavigte"));
    setWindowTitle(QStringLiteral("从这里开始->常用业务导航"));

    auto *top = new QHBoxLayout;
    // The number beside each caption is a page index of Pctrl_Main, not the button's place in the
    // row: the first button leads to page 4.
    const QList<std::pair<ButtonCaption, int>> tops{{{"Lbl_Welcome", "欢迎入口"}, 4},
                                              {{"Lbl_Mywork", "日常经营"}, 0},
                                              {{"Lbl_YewuTijian", "业务体检"}, 3},
                                              {{"Lbl_BaseSet", "基础设置"}, 1},
                                              {{"Lbl_FisrtUse", "新手上路"}, 2}};
    for (const auto &[c, page] : tops) {
        QPushButton *b = button(this, QLatin1String(c.name), QString::fromUtf8(c.text));
        b->setFlat(true);
        b->setMinimumSize(120, 44);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; font-size: 16px; font-weight: bold; border-radius: 6px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a90d9, stop:1 #1f5fa8); }"
            "QPushButton:hover { color: black; background: #bfe0ff; }"
            "QPushButton:pressed { padding-left: 2px; padding-top: 2px; }"));
        // Copied into the lambda, which is run long after the loop has ended.
        const int p = page;
        connect(b, &QPushButton::clicked, this, [this, p] { showPage(p); });
        top->addWidget(b);
    }

    Pctrl_Main = new QStackedWidget(this);
    Pctrl_Main->setObjectName(QStringLiteral("Pctrl_Main"));
    // The order of these calls sets the page numbers used with showPage(): 0 daily work, 1 base
    // settings, 2 first use, 3 check-up, 4 welcome. Insert a page in between and the numbers in
    // the handlers, applyRequest() and showEvent() must change too.
    Pctrl_Main->addWidget(buildDailyWork());
    Pctrl_Main->addWidget(buildBaseSettings());
    Pctrl_Main->addWidget(buildFirstUse());
    Pctrl_Main->addWidget(buildCheckup());
    Pctrl_Main->addWidget(buildWelcome());
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(Pctrl_Main, 1);
    setFixedSize(860, 560);

    wireActions();
    const Session &s = session();
    // Must be set before ShowLastCheckup(), which counts the days up to it.
    DTP_Today = Clock::today();
    m_user->setText(s.CurrentUserName);
    // Starting on the welcome page also keeps showEvent() from jumping to the stored daily sheet
    // at the first show.
    showPage(4);
    m_moduleCount->setText(QString::number(ModuleTreeView::countModules()));
    ShowLastCheckup();
    LoadRights();
}

// Creates a button and files it under its name. A second button with the same name would replace
// the first in m_buttons, and find() could no longer reach the first.
QPushButton *StartNavigatorWindow::button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(34);
    m_buttons.insert(name, b);
    return b;
}

// Gives nullptr for an unknown name; several callers use the result untested, so names there must
// match a built button.
QPushButton *StartNavigatorWindow::find(const QString &name) const
{
    return m_buttons.value(name);
}

// Lays captions out three to a row; index 4 lands in row 1, column 1. The buttons come from the
// make callback, so that they are filed in m_buttons as well.
static QWidget *sheetOf(StartNavigatorWindow *owner, const QList<ButtonCaption> &captions,
                        const std::function<QPushButton *(QWidget *, const QString &, const QString &)> &make)
{
    auto *w = new QWidget(owner);
    auto *grid = new QGridLayout(w);
    for (int i = 0; i < captions.size(); ++i)
        grid->addWidget(make(w, QLatin1String(captions[i].name), QString::fromUtf8(captions[i].text)), i / 3, i % 3);
    // Rounds up to the number of rows used and stretches the empty row after them. Ten captions
    // fill rows 0 to 3, and (10 + 2) / 3 = 4 is the row that takes the spare height.
    grid->setRowStretch(int(captions.size() + 2) / 3, 1);
    return w;
}

// The index of a tab here is what the setting "qvusenavifrt" stores, so a new order of tabs would
// make stored values point to other sheets.
QWidget *StartNavigatorWindow::buildDailyWork()
{
    const auto make = [this](QWidget *p, const QString &n, const QString &c) { return button(p, n, c); };
    Pctrl_RCJY = new QTabWidget(this);
    Pctrl_RCJY->setObjectName(QStringLiteral("Pctrl_RCJY"));
    Pctrl_RCJY->addTab(sheetOf(this, kCustomerSheet, make), QStringLiteral("客户跟单"));
    Pctrl_RCJY->addTab(sheetOf(this, kStockSheet, make), QStringLiteral("进销存"));
    Pctrl_RCJY->addTab(sheetOf(this, kMoneySheet, make), QStringLiteral("应收应付"));
    Pctrl_RCJY->addTab(sheetOf(this, kContractSheet, make), QStringLiteral("合同管理"));
    Pctrl_RCJY->addTab(sheetOf(this, kCompanySheet, make), QStringLiteral("本公司管理"));
    auto *stats = new QLabel(QStringLiteral(
        "统计分析：在各模块列表窗口的“统计”页中，可按人员、日期和分类统计销售、报价、联系和客户的数量与金额，并以图表显示。"));
    stats->setWordWrap(true);
    stats->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Pctrl_RCJY->addTab(stats, QStringLiteral("统计分析"));
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged and would overwrite the stored sheet with 0. The flag does the same job while
    // showEvent() restores a sheet.
    connect(Pctrl_RCJY, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_loadingSheet)
            UserSettings::write(QStringLiteral("qvusenavifrt"), QString::number(index));
    });
    return Pctrl_RCJY;
}

QWidget *StartNavigatorWindow::buildBaseSettings()
{
    const auto make = [this](QWidget *p, const QString &n, const QString &c) { return button(p, n, c); };
    auto *basic = new QWidget(this);
    auto *grid = new QGridLayout(basic);
    grid->addWidget(new QLabel(QStringLiteral("第一次使用，请先录入以下基础资料："), basic), 0, 0, 1, 2);
    // Pairs each button with its status label. CheckAll() looks both up by name and passes over an
    // item if either is not found.
    const QList<std::pair<QString, QString>> rows{
        {"SBtn_BaseSet_NewCust", "lbl_Baseset_Zt_Cust"},       {"SBtn_BaseSet_NewGYS", "lbl_Baseset_Zt_GYS"},
        {"SBtn_BaseSet_SetCangku", "lbl_Baseset_Zt_Cangku"},   {"SBtn_BaseSet_NewPro", "lbl_Baseset_Zt_chanpin"},
        {"SBtn_BaseSet_NewMyCompany", "lbl_Baseset_Zt_benDw"}, {"SBtn_BaseSet_NewZhanghu", "lbl_Baseset_Zt_Zhanghu"}};
    int r = 1;
    for (const auto &[name, label] : rows) {
        // Stays in use for the warehouse row, the one row without an entry in kChecklist.
        QString caption = QStringLiteral("仓库设置");
        for (const ButtonCaption &c : kChecklist)
            if (name == QLatin1String(c.name))
                caption = QString::fromUtf8(c.text);
        // The warehouse button lives on the advanced sheet; the checklist
        // shows a twin that does the same.
        QPushButton *b = name == QLatin1String("SBtn_BaseSet_SetCangku")
                             ? button(basic, QStringLiteral("SBtn_BaseSet_SetCangku2"), caption)
                             : button(basic, name, caption);
        auto *l = new QLabel(QStringLiteral("未检测"), basic);
        l->setObjectName(label);
        grid->addWidget(b, r, 0);
        grid->addWidget(l, r, 1);
        ++r;
    }
    // After six rows r is 7: the heading has row 0, the checklist rows 1 to 6, these two buttons
    // row 7, and row 8 takes the spare height.
    grid->addWidget(button(basic, QStringLiteral("SBtn_BaseSet_CheckAll"), QStringLiteral("一键检测设置")), r, 0);
    grid->addWidget(button(basic, QStringLiteral("SBtn_BaseSet_Start"), QStringLiteral("开始使用")), r, 1);
    grid->setRowStretch(r + 1, 1);
    PCtrl_baseSet = new QTabWidget(this);
    PCtrl_baseSet->setObjectName(QStringLiteral("PCtrl_baseSet"));
    PCtrl_baseSet->addTab(basic, QStringLiteral("基本设置"));
    PCtrl_baseSet->addTab(sheetOf(this, kAdvancedSheet, make), QStringLiteral("高级设置与授权"));
    PCtrl_baseSet->addTab(sheetOf(this, kImportSheet, make), QStringLiteral("Excel数据导入"));
    return PCtrl_baseSet;
}

// The last two buttons share one handler with the start button of the base settings. The data
// initialisation button is enabled through the reminder list in LoadRights().
QWidget *StartNavigatorWindow::buildFirstUse()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *text = new QLabel(QStringLiteral(
        "<h3>新手上路</h3>"
        "<p>1. 试用：系统带有演示数据，您可以随意录入、修改和删除，熟悉各项功能。</p>"
        "<p>2. 正式使用前：点击“数据初始化”清除演示数据（请先备份数据）。</p>"
        "<p>3. 到“基础设置”录入客户、供应商、仓库、产品、本单位和收支帐户，然后点击“一键检测设置”。</p>"
        "<p>4. 日常工作从“日常经营”开始；每周做一次“业务体检”，看看销售、报价、联系和新增客户是否正常。</p>"),
        w);
    text->setWordWrap(true);
    v->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addWidget(button(w, QStringLiteral("SBtn_XSSL_DataIniClear"), QStringLiteral("数据初始化")));
    row->addWidget(button(w, QStringLiteral("SBtn_XSSL_StartTry"), QStringLiteral("开始试用  ")));
    row->addWidget(button(w, QStringLiteral("SBtn_XSSL_Startdo"), QStringLiteral("开始使用  ")));
    v->addLayout(row);
    v->addStretch();
    return w;
}

QWidget *StartNavigatorWindow::buildCheckup()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *head = new QHBoxLayout;
    // These two labels repeat the figures of the welcome page; ShowLastCheckup() sets both pairs
    // together.
    m_daysTwin = new QLabel(QStringLiteral("0"), w);
    m_daysTwin->setObjectName(QStringLiteral("Lbl_LastDays2"));
    m_scoreTwin = new QLabel(QStringLiteral("0"), w);
    m_scoreTwin->setObjectName(QStringLiteral("Lbl_LastScore2"));
    head->addWidget(new QLabel(QStringLiteral("距上次体检天数："), w));
    head->addWidget(m_daysTwin);
    head->addWidget(new QLabel(QStringLiteral("上次得分："), w));
    head->addWidget(m_scoreTwin);
    head->addStretch();
    head->addWidget(button(w, QStringLiteral("BitBtn_Ywtj_01"), QStringLiteral("一键业务体检")));
    v->addLayout(head);
    Pctrl_YewuJiankan = new QTabWidget(w);
    Pctrl_YewuJiankan->setObjectName(QStringLiteral("Pctrl_YewuJiankan"));
    // Builds one check-up sheet with a row per module and a score below them. score is a reference
    // to the member pointer, which is how m_personalScore and m_allScore get their labels.
    const auto sheet = [this](const QList<int> &modules, const char *scoreName, QLabel *&score) {
        auto *s = new QWidget(this);
        auto *grid = new QGridLayout(s);
        int r = 0;
        for (int m : modules) {
            auto *info = new QLabel(s);
            // The module number in the name lets BusinessCheckupClick() find the row's labels
            // again.
            info->setObjectName(QStringLiteral("Lbl_Ywtj_Info_%1").arg(m));
            auto *bar = new QLabel(s);
            bar->setObjectName(QStringLiteral("Lbl_Ywtj_Bar_%1").arg(m));
            bar->setAlignment(Qt::AlignCenter);
            // The label itself is the bar: its fixed width is the bar's length, 1 pixel until
            // runCheckupRow() sets another.
            bar->setFixedSize(1, 22);
            grid->addWidget(info, r, 0);
            grid->addWidget(bar, r, 1, Qt::AlignLeft);
            ++r;
        }
        score = new QLabel(QStringLiteral("100"), s);
        score->setObjectName(QLatin1String(scoreName));
        score->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: #1f5fa8;"));
        grid->addWidget(new QLabel(QStringLiteral("得分："), s), r, 0, Qt::AlignRight);
        grid->addWidget(score, r, 1);
        // Reserves the room of a full bar, so that the column does not move as bars grow up to
        // that width.
        grid->setColumnMinimumWidth(1, BusinessCheckup::BarFull);
        grid->setRowStretch(r + 1, 1);
        return s;
    };
    Pctrl_YewuJiankan->addTab(sheet(BusinessCheckup::personalModules(), "Lbl_Ywtj_ScorePersonal", m_personalScore),
                              QStringLiteral("个人业务体检"));
    Pctrl_YewuJiankan->addTab(sheet(BusinessCheckup::allUsersModules(), "Lbl_Ywtj_ScoreAll", m_allScore),
                              QStringLiteral("全员业务体检"));
    // Stays hidden until a check-up has been run, as the bars and scores hold no result before
    // that.
    Pctrl_YewuJiankan->hide();
    v->addWidget(Pctrl_YewuJiankan, 1);
    return w;
}

QWidget *StartNavigatorWindow::buildWelcome()
{
    auto *w = new QWidget(this);
    auto *grid = new QGridLayout(w);
    // Makes the large figures, which read "0" until the constructor fills them.
    const auto big = [w](const char *name) {
        auto *l = new QLabel(QStringLiteral("0"), w);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold; color: #c0392b;"));
        return l;
    };
    m_user = new QLabel(w);
    m_user->setObjectName(QStringLiteral("Lbl_UserName"));
    m_days = big("Lbl_LastDays");
    m_score = big("Lbl_LastScore");
    m_moduleCount = big("Lbl_ModuleCount");
    grid->addWidget(new QLabel(QStringLiteral("欢迎您："), w), 0, 0, Qt::AlignRight);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("距上次业务体检（天）："), w), 1, 0, Qt::AlignRight);
    grid->addWidget(m_days, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("上次体检得分："), w), 2, 0, Qt::AlignRight);
    grid->addWidget(m_score, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("您可以使用的模块数："), w), 3, 0, Qt::AlignRight);
    grid->addWidget(m_moduleCount, 3, 1);
    grid->addWidget(button(w, QStringLiteral("RzBitBtn_YWTJ"), QStringLiteral("一键业务体检")), 4, 0);
    grid->addWidget(button(w, QStringLiteral("RzBitBtn3"), QStringLiteral("一键今日提醒")), 4, 1);
    grid->setRowStretch(5, 1);
    return w;
}

void StartNavigatorWindow::showPage(int page)
{
    Pctrl_Main->setCurrentIndex(page);
}

// Takes over open modes 10 to 12 as a page request; other modes leave an earlier request in place.
// A hidden window needs no action here, since showEvent() applies the request.
void StartNavigatorWindow::rolesApplied()
{
    if (OpenMode >= 10 && OpenMode <= 12)
        RequestedPage = OpenMode;
    // A window already in view shows the requested page at once.
    if (isVisible())
        applyRequest();
}

// Translates a request into page and sheet: 10 gives the personal check-up sheet (10 - 10 = 0), 11
// the one for all users (11 - 10 = 1), 12 the basic settings. Other values change nothing.
void StartNavigatorWindow::applyRequest()
{
    if (RequestedPage == 10 || RequestedPage == 11) {
        showPage(3);
        Pctrl_YewuJiankan->setCurrentIndex(RequestedPage - 10);
    } else if (RequestedPage == 12) {
        showPage(1);
        PCtrl_baseSet->setCurrentIndex(0);
    }
}

// Stores each group's rights text and reachable module, then enables its buttons if that text is
// not empty. A user with 6104 but not 6061 gets the rights of 6104, and the customer list button
// opens 6104 under its personal caption.
void StartNavigatorWindow::LoadRights()
{
    const auto inTree = [](int m) { return Rights::inTree(m, 0); };
    const auto rightsOf = [](int m) { return GroupRights::ofModule(m); };
    for (const NavigatorGroup &g : NavigatorGroups::all()) {
        const NavigatorGroups::State st = NavigatorGroups::resolve(g, inTree, rightsOf);
        m_rights.insert(g.key, st.rights);
        m_listModules.insert(g.listButton, st.module);
        for (const QString &name : g.buttons)
            if (QPushButton *b = find(name))
                b->setEnabled(!st.rights.isEmpty());
        // The list button is used without a null test, so each group with a personal caption needs
        // its list button built.
        if (st.personal && !g.personalCaption.isEmpty())
            find(g.listButton)->setText(g.personalCaption);
    }
    // The twin belongs to no group and copies the state of the original, so this must follow the
    // loop that sets it.
    if (QPushButton *twin = find(QStringLiteral("SBtn_BaseSet_SetCangku2")))
        twin->setEnabled(find(QStringLiteral("SBtn_BaseSet_SetCangku"))->isEnabled());
    for (const auto &[name, module] : NavigatorGroups::reminders())
        if (QPushButton *b = find(name))
            b->setEnabled(Rights::inTree(module, 0));
    // The session flag changes only if the user has the stock-out module and reaches a sales bill
    // list; otherwise it keeps its value. Position 11 is the one also tested before a new record.
    if (Rights::inTree(6072, 0) && m_listModules.value(QStringLiteral("SBtn_JXC_ListXSD")) != 0)
        session().CanCreateOutboundBill
            = Rights::check(m_rights.value(QStringLiteral("stockout")), 11, true) ? 1 : 0;
}

// Tests one position of the rights text kept by LoadRights(). The handlers ask for position 10
// before a list, 11 before a new record, 9 before an import and 12 before a customer reassignment.
bool StartNavigatorWindow::allowed(const QString &group, int position)
{
    return Rights::check(m_rights.value(group), position, false);
}

// True if the user reaches the group's full module. With customers resolved to the personal view
// 6104, or to 0, the comparison with 6061 fails.
bool StartNavigatorWindow::reachesBase(const QString &group) const
{
    const NavigatorGroup *g = NavigatorGroups::find(group);
    return g && m_listModules.value(g->listButton) == g->modules.first();
}

// The user's id and name are read from the session at each click rather than kept in the window.
void StartNavigatorWindow::openList(int module)
{
    const Session &s = session();
    ModuleDispatcher().open(
        OpenModuleRequest{.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = module});
}

void StartNavigatorWindow::newRecord(const QString &group, int moduleNo, int requestedModuleNo, int parentModuleNo)
{
    const Session &s = session();
    // The rights text passed on is that of the module the user reaches: a quote made through the
    // personal view carries the rights of 6103, though the record's module is 6017.
    RecordOpener::open(0, moduleNo, requestedModuleNo, 0, QString(), m_rights.value(group), parentModuleNo);
}

// Connects the buttons by name, so it needs all pages built. It may run before LoadRights(),
// because the handlers look up rights and list modules when clicked, not when connected.
void StartNavigatorWindow::wireActions()
{
    for (const NewRecord &n : newRecordButtons()) {
        // The pointer may be kept by the handler, because the group list is static and never
        // changes.
        const NavigatorGroup *g = NavigatorGroups::find(QLatin1String(n.group));
        const NewRecord rec = n;
        connect(find(QLatin1String(n.button)), &QPushButton::clicked, this, [this, rec, g] {
            // An enabled button only shows that the group's rights text is not empty. A user may
            // be allowed to see a list but not to add to it, so the position is tested here.
            if (!allowed(g->key, 11))
                return;
            // 0 stands for the module found by LoadRights(), for example 6061 or 6104 for a new
            // customer.
            const int requested = rec.requested != 0 ? rec.requested : m_listModules.value(g->listButton);
            newRecord(g->key, rec.module, requested, rec.parent);
        });
    }
    for (const NavigatorGroup &g : NavigatorGroups::all()) {
        const NavigatorGroup *group = &g;
        connect(find(g.listButton), &QPushButton::clicked, this, [this, group] {
            if (allowed(group->key, 10))
                openList(m_listModules.value(group->listButton));
        });
    }
    for (const auto &[name, module] : NavigatorGroups::reminders()) {
        // This button gets its own handler below; connecting it here as well would make one click
        // run both.
        if (module == ShellModules::DataInitialisation)
            continue;
        const int m = module;
        connect(find(name), &QPushButton::clicked, this, [this, m] {
            // The tree is asked again at the click, so the answer does not rest on the state the
            // button had when rights were loaded.
            if (Rights::inTree(m, 1))
                openList(m);
        });
    }
    // Wraps an action so that it runs only for users who reach module 6061. With the personal view
    // the group's buttons are enabled too, so such users get a message that explains the refusal.
    // Title and action are copied into the returned handler, which outlives this function.
    const auto customersOnly = [this](const QString &title, const std::function<void()> &then) {
        return [this, title, then] {
            if (!reachesBase(QStringLiteral("customers"))) {
                Dialogs::info(kCustomerRefusal, title);
                return;
            }
            then();
        };
    };
    connect(find(QStringLiteral("SBtn_Cust_EmBiangeng")), &QPushButton::clicked, this,
            customersOnly(QStringLiteral("提示:未授权 业务员批量变更"), [this] {
                if (allowed(QStringLiteral("customers"), 12))
                    WindowOpeners::openCustomerReassign(QString(), QString(), 6061, 0);
            }));
    // One handler for two buttons, on the customer sheet and on the import sheet. The module is
    // checked first, then position 9 of the rights.
    const auto importCustomers = customersOnly(QStringLiteral("提示:未授权 客户批量导入"), [this] {
        if (allowed(QStringLiteral("customers"), 9))
            WindowOpeners::importExcelData(QStringLiteral("tlcustomercom"), QStringLiteral("客户单位"), 6511, 6061);
    });
    connect(find(QStringLiteral("SBtn_Cust_InportCust")), &QPushButton::clicked, this, importCustomers);
    connect(find(QStringLiteral("SBtn_BaseSet_InprotCust")), &QPushButton::clicked, this, importCustomers);
    // The combo box and the prefix exist just to serve the call to fill() and are dropped on
    // return. The right comes from module -1001, read afresh at each call, not from m_rights.
    const auto editCategories = [](int module, int type) {
        if (!Rights::check(GroupRights::ofModule(-1001), 10, false))
            return;
        QComboBox combo;
        QString prefix;
        LookupComboFill::fill(&combo, module, type, LookupFill::PickOnly, false, prefix);
    };
    connect(find(QStringLiteral("SBtn_Cust_SetCustSort")), &QPushButton::clicked, this,
            customersOnly(QStringLiteral("提示"), [editCategories] { editCategories(6061, 6511); }));
    // The products group has the single module 7003, so this refuses users whose tree does not
    // hold it.
    const auto warehouses = [this, editCategories] {
        if (!reachesBase(QStringLiteral("products"))) {
            Dialogs::info(QStringLiteral("您没有管理[产品库存]模块权限，请到[辅助系统]之[用户授权]模块授权后使用！"),
                          QStringLiteral("提示： 未授权 产品库存管理"));
            return;
        }
        editCategories(7003, 7003);
    };
    // Covers the original button on the advanced sheet, its twin on the checklist and the one on
    // the stock sheet.
    for (const char *name : {"SBtn_JXC_SetCangku", "SBtn_BaseSet_SetCangku", "SBtn_BaseSet_SetCangku2"})
        connect(find(QLatin1String(name)), &QPushButton::clicked, this, warehouses);
    const auto importProducts = [this] {
        if (allowed(QStringLiteral("products"), 9))
            WindowOpeners::importExcelData(QStringLiteral("qvhproductinfo"), QStringLiteral("产品库存"), 7003, 7003);
    };
    connect(find(QStringLiteral("SBtn_JXC_InportPro")), &QPushButton::clicked, this, importProducts);
    connect(find(QStringLiteral("SBtn_BaseSet_InportPro")), &QPushButton::clicked, this, importProducts);
    connect(find(QStringLiteral("SBtn_BaseSet_InportGYS")), &QPushButton::clicked, this, [this] {
        // Same rule as customersOnly(), with the supplier wording: the personal view 6106 is not
        // enough for an import.
        if (!reachesBase(QStringLiteral("suppliers"))) {
            Dialogs::info(QStringLiteral("您没有[所有供应商]管理权限，请到[辅助系统]之[用户授权]模块授权后使用！"),
                          QStringLiteral("提示:未授权 供应商批量导入"));
            return;
        }
        if (allowed(QStringLiteral("suppliers"), 9))
            WindowOpeners::importExcelData(QStringLiteral("tjsupplcust"), QStringLiteral("供应商"), 7002, 7002);
    });
    connect(find(QStringLiteral("SBtn_BaseSet_SetProHangye")), &QPushButton::clicked, this, [this] {
        // Needs position 11 of the products rights, the same one as adding a product.
        if (allowed(QStringLiteral("products"), 11))
            WindowOpeners::newProduct(QStringLiteral("11111111111111111111"));
    });
    connect(find(QStringLiteral("SBtn_XSSL_DataIniClear")), &QPushButton::clicked, this, [this] {
        if (!Rights::inTree(ShellModules::DataInitialisation, 0))
            return;
        openList(ShellModules::DataInitialisation);
        // The next show from a page other than welcome then starts on the first daily sheet.
        UserSettings::write(QStringLiteral("qvusenavifrt"), QStringLiteral("0"));
    });
    for (const char *name : {"SBtn_BaseSet_Start", "SBtn_XSSL_StartTry", "SBtn_XSSL_Startdo"})
        connect(find(QLatin1String(name)), &QPushButton::clicked, this, [this] {
            // Switches the page but not the daily sheet, so the sheet in view stays. The stored 0
            // takes effect when showEvent() next restores a sheet.
            showPage(0);
            UserSettings::write(QStringLiteral("qvusenavifrt"), QStringLiteral("0"));
        });
    connect(find(QStringLiteral("RzBitBtn3")), &QPushButton::clicked, this, [] { WindowOpeners::showWorkbench(); });
    connect(find(QStringLiteral("RzBitBtn_YWTJ")), &QPushButton::clicked, this, &StartNavigatorWindow::BusinessCheckupClick);
    connect(find(QStringLiteral("BitBtn_Ywtj_01")), &QPushButton::clicked, this, &StartNavigatorWindow::BusinessCheckupClick);
    connect(find(QStringLiteral("SBtn_BaseSet_CheckAll")), &QPushButton::clicked, this, &StartNavigatorWindow::CheckAll);
}

// Counts the records behind each checklist item and writes the result beside its button, in blue
// if there are any and in red if there are none.
void StartNavigatorWindow::CheckAll()
{
    for (const FirstUseChecklist::Item &item : FirstUseChecklist::items()) {
        QPushButton *b = find(item.button);
        auto *label = findChild<QLabel *>(item.label);
        // Items whose button is disabled are passed over and keep the text they had, at first
        // "未检测".
        if (!b || !label || !b->isEnabled())
            continue;
        const int rows = FirstUseChecklist::rows(item);
        label->setText(FirstUseChecklist::statusText(item, rows));
        label->setStyleSheet(rows > 0 ? QStringLiteral("color: #0000FF;") : QStringLiteral("color: #FF0000;"));
    }
    // Brings the checklist into view, so that the results can be seen.
    showPage(1);
    PCtrl_baseSet->setCurrentIndex(0);
}

// Fills one row of a check-up sheet and lowers the caller's running score if the row ends in a
// warning.
void StartNavigatorWindow::runCheckupRow(QLabel *info, QLabel *bar, int module, int &score)
{
    // Clears text and colour first, so that a warning from an earlier run does not remain.
    bar->setText(QString());
    bar->setStyleSheet(QStringLiteral("background: #80FF00;"));
    // A module outside the user's tree gets a note and the shortest bar, but costs no points.
    if (!Rights::inTree(module, 0)) {
        info->setText(QStringLiteral("没有管理此模块的授权,请授权后再检测"));
        bar->setFixedWidth(1);
        return;
    }
    const BusinessCheckup::Result r = BusinessCheckup::lastRecord(module, DTP_Today, session().CurrentUserName);
    const BusinessCheckup::Display d = BusinessCheckup::display(module, r);
    info->setText(d.text);
    bar->setFixedWidth(d.barWidth);
    if (d.warning) {
        bar->setText(QStringLiteral("警告！"));
        bar->setStyleSheet(QStringLiteral("background: #FF8040; color: white;"));
        // Each warning takes off ScoreLoss, and the score stops at 0. With a loss of 30, four
        // warnings would lead from 100 over 70, 40 and 10 to 0, not to -20.
        score = qMax(0, score - BusinessCheckup::ScoreLoss);
    }
}

// Runs both sheets in one go, whichever is in view, then stores the results and refreshes the
// labels.
void StartNavigatorWindow::BusinessCheckupClick()
{
    showPage(3);
    Pctrl_YewuJiankan->show();
    // Each run starts again from 100, with a separate score for each sheet.
    int personal = 100, all = 100;
    for (int m : BusinessCheckup::personalModules())
        runCheckupRow(findChild<QLabel *>(QStringLiteral("Lbl_Ywtj_Info_%1").arg(m)),
                      findChild<QLabel *>(QStringLiteral("Lbl_Ywtj_Bar_%1").arg(m)), m, personal);
    for (int m : BusinessCheckup::allUsersModules())
        runCheckupRow(findChild<QLabel *>(QStringLiteral("Lbl_Ywtj_Info_%1").arg(m)),
                      findChild<QLabel *>(QStringLiteral("Lbl_Ywtj_Bar_%1").arg(m)), m, all);
    m_personalScore->setText(QString::number(personal));
    m_allScore->setText(QString::number(all));
    // ShowLastCheckup() parses the day in this same format, so the two must change together. The
    // day is that of the last show, not necessarily that of the click.
    UserSettings::write(QStringLiteral("qvywtjlasiday"), DTP_Today.toString(QStringLiteral("yyyy-MM-dd")));
    UserSettings::write(QStringLiteral("qvywtjlascout"), QString::number(personal));
    UserSettings::write(QStringLiteral("qvywtjlascoutall"), QString::number(all));
    // Reads back what was just stored, so the days drop to 0 and the personal score appears in
    // both places.
    ShowLastCheckup();
}

// Shows the days since the last check-up and its personal score on the welcome and check-up pages.
// If either stored value cannot be read, all four labels go to 0.
void StartNavigatorWindow::ShowLastCheckup()
{
    m_days->setText(QStringLiteral("0"));
    m_daysTwin->setText(QStringLiteral("0"));
    const QString day = UserSettings::read(QStringLiteral("qvywtjlasiday")).trimmed();
    const QString score = UserSettings::read(QStringLiteral("qvywtjlascout")).trimmed();
    bool ok = true;
    // No stored day means no check-up so far: the labels stay at 0, and that does not count as an
    // error.
    if (!day.isEmpty()) {
        const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        ok = d.isValid();
        // A check-up seven days ago gives 7. The absolute value keeps the figure positive if the
        // stored day lies after today, as it may once the clock is set back.
        const QString days = QString::number(ok ? qAbs(d.daysTo(DTP_Today)) : 0);
        m_days->setText(days);
        m_daysTwin->setText(days);
    }
    // Skipped after a bad day, since a score without a valid day is not shown. Without a stored
    // score, the score labels keep their text.
    if (ok && !score.isEmpty()) {
        score.toInt(&ok);
        m_score->setText(ok ? score : QStringLiteral("0"));
        m_scoreTwin->setText(ok ? score : QStringLiteral("0"));
    }
    if (!ok) {
        for (QLabel *l : {m_days, m_daysTwin, m_score, m_scoreTwin})
            l->setText(QStringLiteral("0"));
    }
}

// Refreshes the day, restores the stored daily sheet and then applies a page request. The request
// comes last, so that it wins over the restored sheet.
void StartNavigatorWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The check-up counts from the day the window is shown.
    DTP_Today = Clock::today();
    const QString sheet = UserSettings::read(QStringLiteral("qvusenavifrt")).trimmed();
    // While the welcome page is current, it is left in view and the stored sheet is not restored.
    if (!sheet.isEmpty() && Pctrl_Main->currentIndex() != 4) {
        bool ok = false;
        int index = sheet.toInt(&ok);
        // The six daily sheets have indexes 0 to 5; a stored "9", a negative number or text that
        // is no number falls back to the first.
        if (!ok || index < 0 || index >= Pctrl_RCJY->count() || !Pctrl_RCJY->isTabVisible(index))
            index = 0;
        showPage(0);
        // setCurrentIndex() emits currentChanged before it returns. Without the flag, the handler
        // would write the restored index, or the fallback 0, back to the settings.
        m_loadingSheet = true;
        Pctrl_RCJY->setCurrentIndex(index);
        m_loadingSheet = false;
        PCtrl_baseSet->setCurrentIndex(0);
    }
    ShowLastCheckup();
    applyRequest();
}

// Refuses the close and hides the window, so pages, rights and handlers are kept for the next
// show.
void StartNavigatorWindow::closeEvent(QCloseEvent *e)
{
    e->ignore();
    hide();
}

// Hides the window once another window of this program becomes active. activeWindow() is null when
// the user changes to a different program, and then the window stays.
void StartNavigatorWindow::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()
        && QApplication::activeWindow() != nullptr)
        hide();
}
