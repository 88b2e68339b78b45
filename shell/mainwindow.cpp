/*
 * Runs the main window: a picture bar, a strip of window tabs, an MDI area for the module windows,
 * and hidden widgets that hold state and serve other windows. The first show queues FormShow,
 * which runs the login, opens the home page and lets setUpUserView fit the bar to the user.
 * Commands that open a module build a request for the ModuleDispatcher; addModuleWindow frames a
 * window and gives it a tab. Both tab strips and the tab buttons must keep the same order, as one
 * index selects in all of them.
 */
#include "mainwindow.h"

#include "datainitialiser.h"
#include "entrymodulebutton.h"
#include "entrymodules.h"
#include "mainwindowgeometry.h"
#include "mainwindowservices.h"
#include "teamtoolsmenu.h"
#include "topbarart.h"
#include "topbarlabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QThread>
#include <QSoundEffect>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <groupmoduletree.h>
#include <formlauncher.h>
#include <moduleform.h>
#include <moduleroute.h>
#include <session.h>
#include <singlewindows.h>
#include <modulewindowtabs.h>
#include <waitcursor.h>
#include <windowhandles.h>
#include <windowregistry.h>
#include <windowtabstrip.h>
#include <usersettings.h>
#include <grouprights.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <windowopeners.h>
#include <moduletreeview.h>
#include <loginsession.h>
#include <loginsplash.h>

namespace {
// Both the fixed width of a tab button and the step between two of them, so the buttons touch
// without overlapping.
constexpr int kTabButtonWidth = 104;
constexpr int kRightButtonWidth = 52;
constexpr int kMenuArrowWidth = 14;   // the arrow of a button with a menu
constexpr int kTeamButtonWidth = 84;
constexpr int kRightButtonTop = 60;
const QColor kNoteAnnounced(0xFF, 0x80, 0x00); // orange while unread notes are announced
const char *const kForumAddress = "https://www.varnello.com/forum/";

// Writes the whole style sheet anew, because the padding depends on the text, the icon size, the
// popup mode and the width. After a change to any of these it has to be called again, even if the
// colour stays.
void setButtonTextColour(QToolButton *b, const QColor &c)
{
    // The style puts the text at the left edge and the glyph at the right
    // one; equal padding keeps the two together in the middle, beside the
    // arrow of a button with a menu.
    const bool arrow = b->popupMode() == QToolButton::MenuButtonPopup;
    // A button 52 wide without an arrow, whose text takes 24, has a content of 24 + 14 + 4 = 42
    // and gets a padding of (52 - 42) / 2 = 5 on each side.
    const int content = b->fontMetrics().horizontalAdvance(b->text()) + b->iconSize().width() + 4;
    const int pad = qMax(0, (b->width() - (arrow ? kMenuArrowWidth : 0) - content) / 2);
    QString sheet = QStringLiteral("QToolButton { color: %1; border: none; padding-left: %2px; padding-right: %2px; }"
                                   "QToolButton:hover { background: rgba(255,255,255,40); border-radius: 3px; }")
                        .arg(c.name())
                        .arg(pad);
    if (arrow)
        sheet += QStringLiteral("QToolButton::menu-button { border: none; background: transparent; width: %1px; }"
                                "QToolButton::menu-button:hover { background: rgba(255,255,255,60); border-radius: 3px; }"
                                "QToolButton::menu-arrow { image: url(:/topbar/menuarrow.xpm); }")
                     .arg(kMenuArrowWidth);
    b->setStyleSheet(sheet);
}

QToolButton *barButton(const QString &name, const QString &text, const QString &hint, TopBarArt::Glyph glyph,
                       QWidget *parent, int width = kRightButtonWidth)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    // A small glyph to the right of the text.
    b->setIcon(QIcon(TopBarArt::buttonGlyph(glyph)));
    b->setIconSize(QSize(14, 14));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setLayoutDirection(Qt::RightToLeft);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(width, 20);
    // Comes last because it measures the text, icon size and width set above.
    setButtonTextColour(b, Qt::white);
    return b;
}

// Climbs from the parent of w upwards. The result is null for a null widget and for one that
// stands outside the MDI area.
QMdiSubWindow *subWindowOf(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    }
    return nullptr;
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FmQuendaMain"));
    setWindowTitle(session().ProductName);
    setWindowIcon(QIcon(TopBarArt::productMark(32)));
    resize(1024, 700);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTopBar();
    column->addWidget(Pnl_TopTl);

    TabCtr_Main = new WindowTabStrip(central);
    TabCtr_Main->setObjectName(QStringLiteral("TabCtr_Main"));
    column->addWidget(TabCtr_Main);

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(0xE9, 0xEE, 0xF4));
    // Each window keeps the state it was opened or brought forward in: a
    // plain module window must not turn maximised because the one before it was.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    column->addWidget(m_mdi, 1);
    setCentralWidget(central);

    // Has to come before the connections, since TabCtr_MainTop2 is created in there.
    buildHiddenParts();

    connect(TabCtr_Main, &QTabBar::currentChanged, this, &MainWindow::TabCtr_MainChange);
    // A click on the tab that is current already still brings its window
    // forward: another window may have come in front of it meanwhile.
    connect(TabCtr_Main, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i == TabCtr_Main->currentIndex())
            TabCtr_MainChange(i);
    });
    connect(TabCtr_MainTop2, &QTabBar::currentChanged, this, [this](int i) {
        // TabCtr_MainTop2Change: only the chosen tab carries the marker, and
        // the main strip follows its index.
        for (int t = 0; t < TabCtr_MainTop2->count(); ++t)
            TabCtr_MainTop2->setTabIcon(t, t == i ? QIcon(TopBarArt::tabMarker()) : QIcon());
        // Moves the main strip with its signals blocked, so it does not answer with a
        // TabCtr_MainChange of its own and the call below stays the only one.
        selectTabQuietly(i);
        TabCtr_MainChange(i);
    });
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // A window activated in the area only moves the tabs. Going through TabCtr_MainChange
        // would ask the dispatcher to bring forward a window that is in front already. sub is null
        // when no window is active any more.
        if (sub && !m_destroying)
            selectTabQuietly(TabCtr_Main->indexOfWindow(sub->widget()));
    });

    // Keyboard commands of the hidden tool bar.
    const struct
    {
        const char *keys;
        void (MainWindow::*slot)();
    } shortcuts[] = {{"Ctrl+Alt+S", &MainWindow::TBtn_LDsjClick},
                     {"Ctrl+Alt+J", &MainWindow::TBtn_SalesChanceClick},
                     {"Ctrl+Alt+K", &MainWindow::TBtn_ComKHClick},
                     {"Ctrl+Alt+W", &MainWindow::TBtn_BussinessClick},
                     {"Ctrl+Alt+X", &MainWindow::TBtn_SalesBillClick}};
    for (const auto &s : shortcuts) {
        // The shortcut belongs to the main window and not to a button of the tool bar: Qt does not
        // fire shortcuts of hidden widgets.
        auto *sc = new QShortcut(QKeySequence(QLatin1String(s.keys)), this);
        connect(sc, &QShortcut::activated, this, s.slot);
    }

    MainWindowGeometry::apply(this, MainWindowGeometry::read());

    // Registered last, when all parts exist, because other code reaches the window through these
    // two pointers.
    session().FmQuendaMain = this;
    session().MainHost = this;
}

MainWindow::~MainWindow()
{
    // Set before anything is taken apart: the handlers for destroyed and activated windows test it
    // and then leave the tabs and frames alone.
    m_destroying = true;
    // Whatever fails here must not keep the remaining steps from running
    // in a later start; each step stands on its own.
    try {
        if (MP_PhSoun)
            MP_PhSoun->stop();
        const Session &s = session();
        // After a cancelled login there is no user to stamp, so nothing is written.
        if (s.LoggedIn == 1)
            LoginSession::stampLogin(s.LoginUserId, 0);
        TreeCodes.clear();
        ClearWindowTabButtons();
        MainWindowServices::freeModuleLibraries();
        MainWindowGeometry::stampLastLogout();
        MainWindowGeometry::write(MainWindowGeometry::of(this));
    } catch (...) {
    }
    // Stands outside the try block, so the session lets go of this window even if a step above has
    // thrown.
    session().OpenWindowList.clear();
    // Cleared only while it still points here; another main window registered in the meantime
    // keeps its entry.
    if (session().FmQuendaMain == this)
        session().FmQuendaMain = nullptr;
    if (session().MainHost == this)
        session().MainHost = nullptr;
    // Module windows go before the parts their close handlers would touch.
    delete m_mdi;
    m_mdi = nullptr;
}

void MainWindow::runAutoBackupClock(bool run)
{
    // start() uses the interval of one second set in buildHiddenParts; each timeout then runs step
    // 2 of the backup, while setUpUserView runs step 1.
    if (run)
        Timer_AutobakData->start();
    else
        Timer_AutobakData->stop();
}

// Builds one picture with the label that takes its clicks. tag is the number of the drawing and
// the index in BarImages, slot is the place in m_bar, and the two differ: the home page has tag 0,
// the forum tag 2.
void MainWindow::addBarItem(BarSlot slot, const char *labelName, const QString &caption, int tag,
                               const char *pictureName, int x)
{
    BarItem &item = m_bar[size_t(slot)];
    item.picture = new QLabel(pnlBar);
    item.picture->setObjectName(QLatin1String(pictureName));
    item.picture->setPixmap(TopBarArt::barImage(tag));
    item.picture->setGeometry(x, 6, TopBarArt::IconSize, TopBarArt::IconSize);
    // Hovering and pressing move the picture, so its resting place is kept here for the way back.
    item.home = item.picture->pos();
    BarImages[size_t(tag)] = item.picture;
    item.label = new TopBarLabel(QLatin1String(labelName), caption, tag, pnlBar);
    // The label is laid over the picture as well as the caption, so the mouse reaches it anywhere
    // on the item.
    item.label->setGeometry(x - 1, 4, 50, 73);
    wireHover(item);
}

void MainWindow::wireHover(BarItem &item)
{
    // The lambdas keep this pointer for the life of the window, so the elements of m_bar must not
    // move in memory after this call.
    BarItem *it = &item;
    connect(item.label, &TopBarLabel::entered, this, [this, it] {
        imgBtn->move(it->home - QPoint(1, 1));
        imgBtn->show();
        // Puts the one shared highlight directly behind this picture. stackUnder works only
        // between siblings, which is why both are children of pnlBar.
        imgBtn->stackUnder(it->picture);
        it->picture->move(it->home - QPoint(1, 1));
        it->label->setTextColor(Qt::black);
    });
    connect(item.label, &TopBarLabel::left, this, [this, it] {
        imgBtn->hide();
        // Goes back to a fixed place instead of undoing a shift, so moves made while the mouse was
        // over the item cannot add up.
        it->picture->move(it->home);
        it->label->setTextColor(Qt::white);
    });
    // Pressing and releasing are relative and cancel each other: the hovered picture stands at
    // home - 1, goes to home + 1 and comes back.
    connect(item.label, &TopBarLabel::pressed, this, [it] { it->picture->move(it->picture->pos() + QPoint(2, 2)); });
    connect(item.label, &TopBarLabel::released, this, [it] { it->picture->move(it->picture->pos() - QPoint(2, 2)); });
}

void MainWindow::buildTopBar()
{
    Pnl_TopTl = new QWidget(this);
    Pnl_TopTl->setObjectName(QStringLiteral("Pnl_TopTl"));
    Pnl_TopTl->setFixedHeight(TopBarArt::BarHeight);
    Pnl_TopTl->hide(); // shown once the user's view is ready
    pnlBar = new QWidget(Pnl_TopTl);
    pnlBar->setObjectName(QStringLiteral("pnlBar"));
    pnlBar->setGeometry(0, 0, width(), TopBarArt::BarHeight);

    // Drawn once as wide as a window can get, so resizing leaves no gap.
    imgBar = new QLabel(pnlBar);
    imgBar->setObjectName(QStringLiteral("imgBar"));
    imgBar->setPixmap(TopBarArt::barBackground(3000));
    imgBar->setGeometry(0, 0, 3000, TopBarArt::BarHeight);

    imgBtn = new QLabel(pnlBar);
    imgBtn->setObjectName(QStringLiteral("imgBtn"));
    imgBtn->setPixmap(TopBarArt::highlight());
    imgBtn->resize(50, 50);
    imgBtn->hide();

    addBarItem(Welcome, "Lbl_Welcome", QStringLiteral("导航首页"), 0, "img_Welcome", 20);
    addBarItem(FirstUse, "Lbl_FisrtUse", QStringLiteral("我的客户"), 5, "Img_FisrtUse", 89);
    addBarItem(Calendar, "Lbl_BusCalander", QStringLiteral("我的日程"), 3, "imgCanc", 158);
    addBarItem(Journal, "LBl_Salejournal", QStringLiteral("我的日志"), 9, "Img_Salejournal", 228);
    addBarItem(Mywork, "Lbl_Mywork", QStringLiteral("我的文件"), 1, "img_Mywork", 295);
    addBarItem(Evaluation, "Lbl_evaluation", QStringLiteral("客户警戒"), 7, "Img_evaluation", 362);
    addBarItem(BaseSet, "Lbl_BaseSet", QStringLiteral("系统功能"), 4, "img_BaseSet", 427);
    addBarItem(Note, "Lbl_Mynote", QStringLiteral("速记便签"), 6, "Img_Mynote", 493);
    // The 874 is only a first position: layoutRightHandItems ties this item to the right edge of
    // the window. With no caption under it, its label is made shorter below.
    addBarItem(Forum, "Lbl_YewuTijian", QString(), 2, "Img_YewuTijian", 874);
    m_bar[Forum].label->setToolTip(QStringLiteral("用户论坛"));
    m_bar[Forum].label->resize(50, 52);
    // Only items whose click handler reads the number get one; the other handlers name their
    // module themselves or open none by number. The customer module is used twice, by FirstUse and
    // by Evaluation.
    m_bar[FirstUse].moduleNo = Module::MyCustomer;
    m_bar[Calendar].moduleNo = Module::MyBusinessContact;
    m_bar[Journal].moduleNo = Module::MyBusinessJournal;
    m_bar[Evaluation].moduleNo = Module::MyCustomer;

    // The sales picture of the bar is not offered in this layout.
    BarImages[8] = new QLabel(pnlBar);
    BarImages[8]->setObjectName(QStringLiteral("Img_Mysales"));
    BarImages[8]->setPixmap(TopBarArt::barImage(8));
    BarImages[8]->hide();

    // A child of the calendar picture, so the day number moves along when the picture is shifted
    // on hover; the position is relative to the picture.
    LBl_Toptool_CC_Today = new QLabel(m_bar[Calendar].picture);
    LBl_Toptool_CC_Today->setObjectName(QStringLiteral("LBl_Toptool_CC_Today"));
    LBl_Toptool_CC_Today->setGeometry(11, 20, 26, 18);
    LBl_Toptool_CC_Today->setAlignment(Qt::AlignCenter);
    LBl_Toptool_CC_Today->setStyleSheet(QStringLiteral("color: #9E2A2A; font-weight: bold; font-size: 13px;"));
    LBl_Toptool_CC_Today->setText(Clock::today().toString(QStringLiteral("dd")));

    SBtn_Toptool_CC_MyRemind = barButton(QStringLiteral("SBtn_Toptool_CC_MyRemind"), QStringLiteral("提醒"),
                                         QStringLiteral("我的备忘定时提醒"), TopBarArt::Bell, pnlBar);
    SBtn_Toptool_CC_Mynote = barButton(QStringLiteral("SBtn_Toptool_CC_Mynote"), QStringLiteral("便签"),
                                       QStringLiteral("我的便签留言"), TopBarArt::Note, pnlBar);
    SBtn_TeamTools = barButton(QStringLiteral("SBtn_TeamTools"), QStringLiteral("团队工具"),
                               QStringLiteral("团队工具"), TopBarArt::Team, pnlBar, kTeamButtonWidth);
    SBtn_TeamTools->setPopupMode(QToolButton::InstantPopup);
    m_teamTools = new TeamToolsMenu(SBtn_TeamTools);
    SBtn_TeamTools->setMenu(m_teamTools);
    SBtn_TeamTools->hide();   // until a user with a team tool logs in
    LBL_REDIZ_loginUser = new QLabel(pnlBar);
    LBL_REDIZ_loginUser->setObjectName(QStringLiteral("LBL_REDIZ_loginUser"));
    LBL_REDIZ_loginUser->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBL_REDIZ_loginUser->setStyleSheet(QStringLiteral("color: white;"));

    Pnl_QuickSearch = new QWidget(pnlBar);
    Pnl_QuickSearch->setObjectName(QStringLiteral("Pnl_QuickSearch"));
    auto *search = new QHBoxLayout(Pnl_QuickSearch);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(2);
    Edt_QuickSearch = new QLineEdit(Pnl_QuickSearch);
    Edt_QuickSearch->setObjectName(QStringLiteral("Edt_QuickSearch"));
    Edt_QuickSearch->setPlaceholderText(QStringLiteral("客户名称、电话、联系人"));
    SBtn_QuickSearch = new QToolButton(Pnl_QuickSearch);
    SBtn_QuickSearch->setObjectName(QStringLiteral("SBtn_QuickSearch"));
    SBtn_QuickSearch->setText(QStringLiteral("速查"));
    search->addWidget(Edt_QuickSearch, 1);
    search->addWidget(SBtn_QuickSearch);
    Pnl_QuickSearch->hide();
    connect(Edt_QuickSearch, &QLineEdit::returnPressed, this, &MainWindow::SBtn_QuickSearchClick);
    connect(SBtn_QuickSearch, &QToolButton::clicked, this, &MainWindow::SBtn_QuickSearchClick);

    // Done after the other children of the bar were created, so that none of them lies over a
    // label and takes its mouse events.
    for (BarItem &item : m_bar)
        item.label->raise();

    connect(m_bar[Welcome].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_WelcomeClick);
    connect(m_bar[FirstUse].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_FisrtUseClick);
    connect(m_bar[Calendar].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_BusCalanderClick);
    connect(m_bar[Journal].label, &TopBarLabel::clicked, this, &MainWindow::LBl_SalejournalClick);
    connect(m_bar[Mywork].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_MyworkClick);
    connect(m_bar[Evaluation].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_evaluationClick);
    connect(m_bar[BaseSet].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_BaseSetClick);
    connect(m_bar[Note].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_MynoteClick);
    connect(m_bar[Forum].label, &TopBarLabel::clicked, this, &MainWindow::Lbl_YewuTijianClick);
    connect(SBtn_Toptool_CC_Mynote, &QToolButton::clicked, this, &MainWindow::SBtn_Toptool_CC_MynoteClick);
    connect(SBtn_Toptool_CC_MyRemind, &QToolButton::clicked, this, &MainWindow::SBtn_Toptool_CC_MyRemindClick);
    // The alarm window's other commands, in the menu of "提醒": the arrow
    // beside the button shows that it has them and opens it (as does a
    // right click); the button itself shows the window.
    auto *alarm = new QMenu(SBtn_Toptool_CC_MyRemind);
    alarm->setObjectName(QStringLiteral("PMN_AlarmClock"));
    // The three entries differ only in their caption; each shows the alarm window just like the
    // button.
    for (const char *caption : {"我的闹钟", "定时提醒闹钟", "闹钟"})
        connect(alarm->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                &MainWindow::SBtn_Toptool_CC_MyRemindClick);
    // Registers the resources by hand, which Qt needs when they are linked in from a static
    // library. The arrow picture named in the style sheet comes from there, so this has to precede
    // setButtonTextColour below.
    Q_INIT_RESOURCE(topbar);
    SBtn_Toptool_CC_MyRemind->setMenu(alarm);
    SBtn_Toptool_CC_MyRemind->setPopupMode(QToolButton::MenuButtonPopup);
    SBtn_Toptool_CC_MyRemind->setFixedWidth(kRightButtonWidth + kMenuArrowWidth);
    // Glyph, text, then the arrow at the right end, where a drop-down
    // arrow is looked for (a right-to-left button would draw it nowhere).
    SBtn_Toptool_CC_MyRemind->setLayoutDirection(Qt::LeftToRight);
    // Called a second time because the popup mode and the width have changed since barButton, and
    // both enter into the padding.
    setButtonTextColour(SBtn_Toptool_CC_MyRemind, Qt::white);
    SBtn_Toptool_CC_MyRemind->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SBtn_Toptool_CC_MyRemind, &QWidget::customContextMenuRequested, this,
            [this, alarm](const QPoint &at) { alarm->popup(SBtn_Toptool_CC_MyRemind->mapToGlobal(at)); });
    // Comes last, since it reads sizes and positions of the items built above.
    layoutRightHandItems();
}

void MainWindow::buildHiddenParts()
{
    // Parts that other windows read; none of them is shown in this layout.
    auto *hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("Pnl_Right"));
    hidden->hide();

    TV_Left = new QTreeWidget(hidden);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);

    auto *tabPanel = new QWidget(hidden);
    tabPanel->setObjectName(QStringLiteral("Pnl_TabCtr"));
    TabCtr_MainTop2 = new QTabBar(tabPanel);
    TabCtr_MainTop2->setObjectName(QStringLiteral("TabCtr_MainTop2"));

    auto *caption = new QWidget(hidden);
    caption->setObjectName(QStringLiteral("Pnl_MyCaption"));
    caption->resize(1000, 28);
    btnMin = new QToolButton(caption);
    btnMin->setObjectName(QStringLiteral("btnMin"));
    btnMin->setGeometry(930, 2, 24, 24);
    pnlTabbase = new QWidget(caption);
    pnlTabbase->setObjectName(QStringLiteral("pnlTabbase"));
    // Starts without a width just left of btnMin; LayoutWindowTabButtons lets it grow to the left
    // with each tab button.
    pnlTabbase->setGeometry(btnMin->x() - 3, 0, 0, 28);
    m_tabButtonGroup = new QButtonGroup(this);
    // Checking one tab button unchecks the one before, so selectTabQuietly only has to check the
    // new one.
    m_tabButtonGroup->setExclusive(true);

    ToolBar_Main = new QWidget(hidden);
    ToolBar_Main->setObjectName(QStringLiteral("ToolBar_Main"));
    int x = 0;
    // Every area gets a button carrying its name. ArrangeEntryButtons relies on this, as it looks
    // each button up by that name and uses it straight away.
    for (const EntryModules::Area &a : EntryModules::areas()) {
        auto *b = new EntryModuleButton(QLatin1String(a.button), ToolBar_Main);
        b->setGeometry(x, 0, 60, 40);
        x += 60;
        b->hide();
    }
    for (const char *name : {"TBtn_HTGLX", "TBtn_HTGLC"})
        (new EntryModuleButton(QLatin1String(name), ToolBar_Main))->hide();
    auto *clear = new QToolButton(ToolBar_Main);
    clear->setObjectName(QStringLiteral("TBtn_TopTool_ClearDate"));
    clear->setText(QStringLiteral("数据初始化"));
    clear->hide();
    TBtn_CrmRemind = new QToolButton(ToolBar_Main);
    TBtn_CrmRemind->setObjectName(QStringLiteral("TBtn_CrmRemind"));
    TBtn_CrmRemind->setText(QStringLiteral("我的工作台"));
    connect(TBtn_CrmRemind, &QToolButton::clicked, this, [] { WindowOpeners::showWorkbench(); });
    TBtn_LDsj = new QToolButton(ToolBar_Main);
    TBtn_LDsj->setObjectName(QStringLiteral("TBtn_LDsj"));
    // x now stands just behind the last area button. TBtn_LDsjClick uses this geometry to place
    // the note editor, although the button itself is not on the screen.
    TBtn_LDsj->setGeometry(x, 0, 60, 40);
    // These two have no member variable; FormShow finds them by their object name when nobody has
    // logged in.
    for (const char *name : {"TBtn_Announce", "TBtn_MyNote"}) {
        auto *b = new QToolButton(ToolBar_Main);
        b->setObjectName(QLatin1String(name));
    }

    Pnl_MemoNote = new QWidget(hidden);
    Pnl_MemoNote->setObjectName(QStringLiteral("Pnl_MemoNote"));
    // Hidden by its own flag, not just through its parent. The flag serves as state: shown means
    // that unread notes were announced, and SBtn_Toptool_CC_MynoteClick asks for it with isHidden.
    Pnl_MemoNote->hide();
    LV_MemoNote = new QTreeWidget(Pnl_MemoNote);
    LV_MemoNote->setObjectName(QStringLiteral("LV_MemoNote"));
    Lbl_MyMemoNote = new QLabel(Pnl_MemoNote);
    Lbl_MyMemoNote->setObjectName(QStringLiteral("Lbl_MyMemoNote"));

    ChB_OpenMyWind = new QCheckBox(hidden);
    ChB_OpenMyWind->setObjectName(QStringLiteral("ChB_OpenMyWind"));
    // How module windows open by default. The 1 holds until setUpUserView finds a setting of the
    // user, and openWindowShowMode reads it from here.
    ChB_OpenMyWind->setProperty("ShowMode", 1);

    Timer_AutobakData = new QTimer(this);
    Timer_AutobakData->setObjectName(QStringLiteral("Timer_AutobakData"));
    // Once a second is soon enough to start the backup at its time; a timer
    // without an interval would keep the processor busy all day.
    Timer_AutobakData->setInterval(1000);
    connect(Timer_AutobakData, &QTimer::timeout, this, [] { MainWindowServices::autoBackupStep(2); });

    // The player of the message sounds (a machine without a sound device
    // simply stays silent).
    MP_PhSoun = new QSoundEffect(this);
    MP_PhSoun->setObjectName(QStringLiteral("MP_PhSoun"));
}

// Places the items from the right edge towards the left, each by the position of the one before,
// so the order of the statements counts. At a width of 1024 the forum picture goes to 958, the
// note button to 964, the reminder (66 wide) to 886 and the user name to 661.
void MainWindow::layoutRightHandItems()
{
    const int w = width();
    pnlBar->resize(w, TopBarArt::BarHeight);
    BarItem &forum = m_bar[Forum];
    // home has to move along with the picture, or the next time the mouse leaves the item it would
    // jump to its place in the former width.
    forum.home = QPoint(w - 66, 6);
    forum.picture->move(forum.home);
    forum.label->move(forum.home.x() - 1, 4);
    SBtn_Toptool_CC_Mynote->move(w - kRightButtonWidth - 8, kRightButtonTop);
    SBtn_Toptool_CC_MyRemind->move(SBtn_Toptool_CC_Mynote->x() - SBtn_Toptool_CC_MyRemind->width() - 12, kRightButtonTop);
    LBL_REDIZ_loginUser->setGeometry(SBtn_Toptool_CC_MyRemind->x() - 5 - 220, kRightButtonTop, 220, 20);
    // The search box keeps clear of the bar's last picture: in a narrow
    // window it gets shorter rather than covering "速记便签".
    const int right = forum.home.x() - 12;
    // At a width of 1024 right is 946 and the box has its full 250, starting at 696. At 700 right
    // is 622; the note label ends at 541, so left becomes 553 instead of 372 and the box shrinks
    // to 69.
    const int left = qMax(right - 250, m_bar[Note].label->geometry().right() + 12);
    Pnl_QuickSearch->setGeometry(left, 28, qMax(0, right - left), 24);
    // The team tools sit above the search box's right end, where the bar is free.
    SBtn_TeamTools->move(right - kTeamButtonWidth, 4);
}

void MainWindow::SBtn_QuickSearchClick()
{
    // The pop-up opens just below the search box.
    const QPoint below = Pnl_QuickSearch->mapToGlobal(QPoint(0, Pnl_QuickSearch->height() + 2));
    WindowOpeners::showCustomerSearch(Edt_QuickSearch->text(), below.x(), below.y(), 1);
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    layoutRightHandItems();
}

void MainWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // A message pop-up that holds the focus gives way to the main window.
    if (QWidget *notice = SingleWindows::find(QStringLiteral("TFmMyRemdFm")); notice && notice->isActiveWindow())
        notice->hide();
    // The login runs once the window is on the screen, outside the show.
    if (FirstShow && session().LoggedIn != 1)
        QTimer::singleShot(0, this, &MainWindow::FormShow);
}

void MainWindow::FormShow()
{
    Session &s = session();
    if (s.LoggedIn == 1)
        return;
    if (FirstShow) {
        // Cleared before the login opens, so a show event that arrives meanwhile does not queue a
        // second one.
        FirstShow = false;
        LoginSession::showLogin(-1);
        if (s.LoggedIn != 1) {
            m_forceClose = true;
            close();
        }
    }
    // Nobody is logged in: no view is prepared for anyone.
    if (s.LoggedIn != 1) {
        for (const char *name : {"TBtn_Announce", "TBtn_MyNote"})
            ToolBar_Main->findChild<QToolButton *>(QLatin1String(name))->hide();
        return;
    }
    // From here on each way out has to close the splash again: the branch for an old database does
    // so itself, otherwise setUpUserView does once the bar is shown.
    LoginSplash::show();
    if (s.DataStructureVersion < 1008) {
        // An old database cannot be used: nothing of the road runs on it.
        Dialogs::info(QStringLiteral("请联系Varnello软件服务支持，打补丁150，才能使用[我的文件夹]功能模块，！"));
        LoginSplash::close();
        // The user is already logged in at this point, so without the flag closeEvent would ask
        // whether to quit.
        m_forceClose = true;
        close();
        return;
    }
    openModuleWindow(Module::NavigationHome, OpenShow::Maximised);
    setUpUserView();
}

void MainWindow::setUpUserView()
{
    Session &s = session();
    WaitCursor wait;
    const QString showMode = UserSettings::read(QStringLiteral("qvhumwind"));
    // An empty setting keeps the starting value; a text that is not a number turns into 0 through
    // toInt.
    if (!showMode.isEmpty())
        ChB_OpenMyWind->setProperty("ShowMode", showMode.trimmed().toInt());
    setWindowTitle(s.ProductName + QLatin1Char(' ') + s.versionText());

    TreeCodes.clear();
    TV_Left->clear();
    // This hidden tree is what ArrangeEntryButtons asks for the modules within the user's reach,
    // so it has to be filled before that call.
    ModuleTreeView::build(TV_Left, 0, QString::number(s.CurrentUserGroupNo), QStringLiteral("sOwnerSortNo"),
                          QStringLiteral("sTableNameAli"), TreeCodes, -2, nullptr, QString(), 0);
    if (TV_Left->topLevelItemCount() > 0)
        TV_Left->topLevelItem(0)->setExpanded(true);

    const int unread = MainWindowServices::loadUnreadMemos(LV_MemoNote, s.LoginUserId);
    if (unread < 1) {
        Lbl_MyMemoNote->setText(QStringLiteral("没有留言"));
        setButtonTextColour(SBtn_Toptool_CC_Mynote, Qt::white);
    } else {
        Lbl_MyMemoNote->setText(QStringLiteral("未读留言") + QString::number(unread) + QStringLiteral("条"));
        // The panel does not appear on the screen, because its parent stays hidden. What changes
        // is its own hidden flag, which the note button reads on the next click.
        Pnl_MemoNote->show();
        MainWindowServices::playMessageSound(QStringLiteral("有您的便签留言"), Module::MemoNote);
        setButtonTextColour(SBtn_Toptool_CC_Mynote, kNoteAnnounced);
    }
    // The three commands for notes test this text, so it is loaded before the bar becomes visible
    // and can be clicked.
    NotesRights = GroupRights::ofModule(Module::MemoNote);
    MainWindowServices::autoBackupStep(1);
    ArrangeEntryButtons();

    LBL_REDIZ_loginUser->setText(QStringLiteral("用户[") + s.CurrentUserName + QStringLiteral("]"));
    Pnl_QuickSearch->setVisible(Rights::inTree(Module::Customer, 0)
                                || Rights::inTree(Module::MyCustomer, 0));
    SBtn_TeamTools->setVisible(m_teamTools->refresh());
    // Has to follow ArrangeEntryButtons, which may give this button another module and caption;
    // the fixed pair set here is meant to win.
    if (EntryModuleButton *b = entryButton("TBtn_Bussiness")) {
        b->ModuleNo = Module::MyBusinessContact;
        b->setText(QStringLiteral("商务日程"));
    }
    Pnl_TopTl->show();
    LoginSplash::close();
    // The work desk opens by itself after login when the user asked for it;
    // otherwise its button is offered.
    // A group without the desk sees neither.
    const bool desk = GroupModuleTree::currentGroupMayUse(Module::Workbench);
    const bool deskAtLogin = desk && UserSettings::read(QStringLiteral("myasisremind")) == QLatin1String("1");
    showWorkbenchButton(desk && !deskAtLogin);
    if (deskAtLogin)
        WindowOpeners::showWorkbench();
}

void MainWindow::showWorkbenchButton(bool shown)
{
    TBtn_CrmRemind->setVisible(shown);
}

EntryModuleButton *MainWindow::entryButton(const QString &name) const
{
    return ToolBar_Main->findChild<EntryModuleButton *>(name);
}

void MainWindow::ArrangeEntryButtons()
{
    if (session().DataStructureVersion >= 1010)
        MainWindowServices::showAlarmClock(1);
    // Whether a module can be reached is judged by the tree of the user's group built in
    // setUpUserView, not by a fresh query here.
    const auto inTree = [this](int module) { return ModuleTreeView::hasData(TV_Left, module); };
    for (const EntryModules::Area &a : EntryModules::areas()) {
        EntryModuleButton *b = entryButton(a.button);
        // Hidden first, so an area for which nothing is chosen does not keep a button left visible
        // by an earlier arrangement.
        b->hide();
        const EntryModules::Choice c = EntryModules::choose(a, inTree);
        if (!c.chosen)
            continue;
        b->ModuleNo = c.moduleNo;
        // An empty caption means that the button keeps the text it has.
        if (!c.caption.isEmpty())
            b->setText(c.caption);
        b->setVisible(c.visible);
    }
    // Only the stored value "1" keeps the navigator away; without any setting it is shown.
    if (UserSettings::read(QStringLiteral("qvnnautoshowna")) != QLatin1String("1"))
        MainWindowServices::showNavigator(0);
    showDemoDataClearing(HasDemoData());
}

int MainWindow::entryModule(const QString &buttonName) const
{
    const EntryModuleButton *b = entryButton(buttonName);
    // 0 stands for a button that does not exist, so a caller can ask for any name.
    return b ? b->ModuleNo : 0;
}

bool MainWindow::quickSearchShown() const
{
    // isVisible looks at the parents too: as long as the bar is hidden the answer is false, even
    // for a user who is given the search box.
    return Pnl_QuickSearch->isVisible();
}

void MainWindow::showDemoDataClearing(bool shown)
{
    if (auto *b = ToolBar_Main->findChild<QToolButton *>(QStringLiteral("TBtn_TopTool_ClearDate")))
        b->setVisible(shown);
}

bool MainWindow::HasDemoData() const
{
    return DataInitialiser::hasDemoData();
}

int MainWindow::openWindowShowMode() const
{
    return ChB_OpenMyWind->property("ShowMode").toInt();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    const Session &s = session();
    // The question comes only for a logged-in user outside the lock screen and without a forced
    // close. Declining it ignores the event, and the window stays open.
    if (!m_forceClose && s.LoggedIn == 1 && s.LockScreenMode == 0
        && !Dialogs::confirm(QStringLiteral("是否真要退出?请定期备份数据"), QString())) {
        e->ignore();
        return;
    }
    e->accept();
    // The program ends with its main window. Windows that only hide when
    // closed (the alarm clock, the message window) or a modal editor still
    // open would keep it running unseen, holding the database.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hiding a modal dialog also ends the event loop of its exec(), so the code that opened it
        // can return.
        if (w != this && w->isVisible())
            w->hide();
    }
    // At level 0 no event loop is running on this thread, so there is none to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// ---- window tabs ----

void MainWindow::addModuleWindow(QWidget *window, const QString &caption, int showMode)
{
    if (!window)
        return;
    QMdiSubWindow *sub = addToArea(window);
    if (window->windowTitle().isEmpty())
        window->setWindowTitle(caption);
    // When destroyed is emitted the widget part of the object is already gone. From then on the
    // pointer may serve only as a key for finding the tab; nothing may be called on it.
    connect(window, &QObject::destroyed, this, [this, window] { moduleWindowGone(window); });
    // The 1 adds a tab, as the 0 in moduleWindowGone takes it away. The tab has to exist before
    // the window is activated below, because the handler for activation looks it up by the window.
    ModuleWindowTabs::manageTab(TabCtr_Main, caption, window, 1);
    if (showMode == OpenShow::Maximised)
        sub->showMaximized();
    else if (showMode == OpenShow::Plain)
        sub->showNormal();
    else
        sub->show();
    m_mdi->setActiveSubWindow(sub);
}

QMdiSubWindow *MainWindow::addToArea(QWidget *window)
{
    // A window that already sits in a frame gets that same frame back, so the connection below is
    // not made twice.
    if (QMdiSubWindow *sub = subWindowOf(window))
        return sub;
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself takes its frame along.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Either side can go first. If the frame is deleted it takes the window along, and the guarded
    // pointer is null by the time the lambda runs; if the window goes first, the lambda closes the
    // frame left behind.
    const QPointer<QMdiSubWindow> frame(sub);
    connect(window, &QObject::destroyed, this, [this, frame] {
        if (frame && !m_destroying)
            frame->close();
    });
    return sub;
}

void MainWindow::moduleWindowGone(QWidget *window)
{
    if (m_destroying)
        return;
    // A window without a tab, for example one whose tab was removed earlier, leaves the strips as
    // they are.
    if (TabCtr_Main->indexOfWindow(window) < 0)
        return;
    ModuleWindowTabs::manageTab(TabCtr_Main, QString(), window, 0);
    // The strips now point at the last tab: bring its window forward.
    showTabWindow(TabCtr_Main->currentIndex());
}

// Keeps both strips and the tab buttons on one index without setting off their handlers. Code that
// has already brought a window forward calls this to let the tabs follow; -1, the result for a
// window without a tab, changes nothing.
void MainWindow::selectTabQuietly(int index)
{
    if (index < 0)
        return;
    for (QTabBar *bar : {static_cast<QTabBar *>(TabCtr_Main), TabCtr_MainTop2}) {
        const QSignalBlocker block(bar);
        if (index < bar->count())
            bar->setCurrentIndex(index);
    }
    // setChecked sends toggled but not clicked, so the button's own handler does not run.
    if (index < TabButtons.size())
        TabButtons.at(index)->setChecked(true);
}

void MainWindow::showTabWindow(int index)
{
    if (QWidget *w = TabCtr_Main->windowAt(index))
        showWindow(w);
}

void MainWindow::TabCtr_MainChange(int index)
{
    // A tab chosen by the user: the dispatcher brings its window forward by
    // the window's handle.
    QWidget *w = TabCtr_Main->windowAt(index);
    if (!w || m_destroying)
        return;
    const Session &s = session();
    OpenModuleRequest r;
    r.UserId = s.LoginUserId;
    r.UserName = s.CurrentUserName;
    // Here ModuleNo carries the handle of a window, not the number of a module; UseCatalog tells
    // the dispatcher how to read it.
    r.ModuleNo = WindowHandles::handle(w);
    r.UseCatalog = OpenCatalog::WindowHandle;
    r.ShowMode = OpenShow::Plain;
    ModuleDispatcher().open(r);
}

// For calls from code: it shows the window directly and does not take the way through the
// dispatcher, as a tab chosen by the user does.
void MainWindow::activateTab(int index)
{
    selectTabQuietly(index);
    showTabWindow(index);
}

QWidget *MainWindow::tabWindow(int index) const
{
    return TabCtr_Main->windowAt(index);
}

void MainWindow::showWindow(QWidget *window)
{
    if (!window)
        return;
    // A framed window is maximised within the area. One that stands outside has no frame to
    // activate, so it is raised as a window of its own.
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        sub->showMaximized();
        m_mdi->setActiveSubWindow(sub);
    } else {
        window->showMaximized();
        window->raise();
        window->activateWindow();
    }
    // Needed although activation selects the tab as well: that signal does not come for a window
    // that was active already, nor for one outside the area.
    selectTabQuietly(TabCtr_Main->indexOfWindow(window));
}

QWidget *MainWindow::windowArea() const
{
    return m_mdi;
}

QTabBar *MainWindow::secondTabStrip() const
{
    return TabCtr_MainTop2;
}

// The button goes to the end of the row, so the calls have to come in the same order as the tabs
// are added to the strips.
void MainWindow::AddWindowTabButton(const QString &Caption)
{
    auto *b = new QToolButton(pnlTabbase);
    b->setText(Caption);
    b->setCheckable(true);
    b->setFixedSize(kTabButtonWidth, 26);
    b->move(0, 0);
    m_tabButtonGroup->addButton(b);
    b->setChecked(true);
    // The index is looked up at the click instead of being captured, because removing an earlier
    // button shifts the later ones.
    connect(b, &QToolButton::clicked, this, [this, b] {
        // RzBmpButton4Click: also when its tab is the current one already
        const int i = WindowTabButtonIndex(b);
        selectTabQuietly(i);
        TabCtr_MainChange(i);
    });
    TabButtons.append(b);
    LayoutWindowTabButtons();
}

void MainWindow::RemoveWindowTabButton(int Index)
{
    if (Index < 0 || Index >= TabButtons.size())
        return;
    // Taken out of the list before it is deleted, so the layout below sees only the buttons that
    // remain and closes the gap.
    QAbstractButton *b = TabButtons.takeAt(Index);
    m_tabButtonGroup->removeButton(b);
    delete b;
    LayoutWindowTabButtons();
}

// The row ends 3 pixels left of btnMin and grows to the left. Three buttons stand at 0, 104 and
// 208 in a panel 312 wide; with btnMin at 930 the panel starts at 615.
void MainWindow::LayoutWindowTabButtons()
{
    for (int i = 0; i < TabButtons.size(); ++i)
        TabButtons.at(i)->move(i * kTabButtonWidth, 0);
    const int width = int(TabButtons.size()) * kTabButtonWidth;
    pnlTabbase->setGeometry(btnMin->x() - width - 3, 0, width, pnlTabbase->height());
}

void MainWindow::ClearWindowTabButtons()
{
    // Runs from the last to the first, since a removal shifts only the indexes behind it and the
    // ones still to come stay valid.
    for (int i = int(TabButtons.size()) - 1; i >= 0; --i)
        RemoveWindowTabButton(i);
}

int MainWindow::WindowTabButtonIndex(QAbstractButton *Button) const
{
    return int(TabButtons.indexOf(Button));
}

// ---- commands ----

void MainWindow::openModuleNumbered(int moduleNo)
{
    // A module outside the user's reach is not opened. The home page does not come this way;
    // Lbl_WelcomeClick opens it without the test.
    if (Rights::inTree(moduleNo, 1))
        openModuleWindow(moduleNo);
}

void MainWindow::openModuleWindow(int moduleNo)
{
    openModuleWindow(moduleNo, openWindowShowMode());
}

void MainWindow::openModuleWindow(int moduleNo, int showMode)
{
    const Session &s = session();
    OpenModuleRequest r;
    r.UserId = s.LoginUserId;
    r.UserName = s.CurrentUserName;
    // A real module number: UseCatalog keeps its default here, unlike in TabCtr_MainChange, where
    // the same field carries a window handle.
    r.ModuleNo = moduleNo;
    r.RecordId = OpenRecord::ModuleWindow;
    r.ShowMode = showMode;
    ModuleDispatcher().open(r);
}

void MainWindow::Lbl_WelcomeClick()
{
    // Opened maximised whatever show mode the user has set for module windows.
    openModuleWindow(Module::NavigationHome, OpenShow::Maximised);
}

void MainWindow::Lbl_FisrtUseClick()
{
    openModuleNumbered(m_bar[FirstUse].moduleNo);
}

void MainWindow::Lbl_BusCalanderClick()
{
    openModuleNumbered(m_bar[Calendar].moduleNo);
}

void MainWindow::LBl_SalejournalClick()
{
    openModuleNumbered(m_bar[Journal].moduleNo);
}

void MainWindow::Lbl_MyworkClick()
{
    openModuleNumbered(Module::MyFolder);
}

void MainWindow::Lbl_evaluationClick()
{
    // The label stands for the user's own customers.
    const int module = m_bar[Evaluation].moduleNo;
    // Tested here because the branch for the customers' pool does not pass through
    // openModuleNumbered.
    if (!Rights::inTree(module, 1))
        return;
    // Until the customers' pool window exists the label opens the module
    // it stands for.
    if (WindowRegistry::instance().named(QStringLiteral("TFmMyCustShare")))
        MainWindowServices::openSharedCustomerPool(module);
    else
        openModuleWindow(module);
}

void MainWindow::Lbl_BaseSetClick()
{
    if (!Rights::inTree(Module::UserRights, 1))
        return;
    // Created on the first click and kept; while the window exists, later clicks skip this block
    // and only bring it forward.
    if (!FmMySysUserLicense) {
        FmMySysUserLicense = FormLauncher::create(QStringLiteral("TFmMySysUserLicense"));
        if (!FmMySysUserLicense)
            return;
        // ModuleForm is a second base beside the widget class, so only a dynamic_cast gets there;
        // a form without it skips this step. ModuleNo is set before rolesApplied, so the form
        // already knows its module when it reacts.
        if (auto *form = dynamic_cast<ModuleForm *>(FmMySysUserLicense.data())) {
            form->ModuleNo = Module::UserRights;
            form->rolesApplied();
        }
        // Like every open window it gets its tab, so the strip shows which
        // window is in front.
        ModuleWindowTabs::add(FmMySysUserLicense, QString::number(Module::UserRights), QStringLiteral("系统功能"),
                              OpenShow::Maximised);
    }
    showWindow(FmMySysUserLicense);
}

void MainWindow::Lbl_MynoteClick()
{
    if (!Rights::check(NotesRights, 10, false))
        return;
    const QLabel *pic = m_bar[Note].picture;
    const QPoint bottomLeft = pic->mapToGlobal(QPoint(0, pic->height()));
    // The vertical position is passed before the horizontal one. The editor opens at the lower
    // edge of the picture, 20 pixels in from its left side.
    MainWindowServices::editMemoNote(-1, bottomLeft.y(), bottomLeft.x() + 20);
}

void MainWindow::Lbl_YewuTijianClick()
{
    Lbl_WelcomeClick();
    MainWindowServices::showModuleGroupHelp(QLatin1String(kForumAddress), 1);
}

void MainWindow::SBtn_Toptool_CC_MynoteClick()
{
    if (!Rights::check(NotesRights, 10, false))
        return;
    // 1 if unread notes are still announced, 0 if not. The flag has to be read before the hide
    // below withdraws the announcement, so a second click passes 0.
    MainWindowServices::openNoteList(Pnl_MemoNote->isHidden() ? 0 : 1);
    Pnl_MemoNote->hide();
    setButtonTextColour(SBtn_Toptool_CC_Mynote, Qt::white);
}

void MainWindow::SBtn_Toptool_CC_MyRemindClick()
{
    MainWindowServices::showAlarmClock(0);
}

void MainWindow::TBtn_LDsjClick()
{
    if (!Rights::check(NotesRights, 10, false))
        return;
    // Added up from the window, the tool bar and the button: with the window at 50, the other two
    // at 0 and a button 40 high the result is 90. As in Lbl_MynoteClick the top is passed before
    // the left.
    const int top = y() + ToolBar_Main->y() + TBtn_LDsj->y() + TBtn_LDsj->height();
    const int left = x() + ToolBar_Main->x() + TBtn_LDsj->x() + TBtn_LDsj->width() - 20;
    MainWindowServices::editMemoNote(-1, top, left);
}

void MainWindow::openEntryModule(const char *buttonName)
{
    // The name has to be one of the buttons created in buildHiddenParts, because the result of the
    // lookup is used at once.
    const int module = entryButton(buttonName)->ModuleNo;
    // A user who reaches neither module of the area gets the module the
    // shortcut names. The tree test also keeps out a module the group may
    // not use (the business button's module is fixed whatever the tree
    // holds), which would otherwise open as an empty list.
    openModuleNumbered(module != 0 ? module : EntryModules::namedModule(buttonName));
}

void MainWindow::TBtn_SalesChanceClick()
{
    openEntryModule("TBtn_SalesChance");
}

void MainWindow::TBtn_ComKHClick()
{
    openEntryModule("TBtn_ComKH");
}

void MainWindow::TBtn_BussinessClick()
{
    openEntryModule("TBtn_Bussiness");
}

void MainWindow::TBtn_SalesBillClick()
{
    openEntryModule("TBtn_SalesBill");
}
