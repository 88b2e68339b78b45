/*
 * Shows one working day: a month calendar picks the day, and the grid of business contacts and the
 * two reminder trees are read for it. The calendar's selection is the source of the day; refresh
 * copies it to m_day and loads what the visible page needs. A changed selection reaches refresh
 * through selectionChanged, while moves made by setCalendarDate are muted with m_quiet. The first
 * load waits for showEvent, so constructing the window reads no lists. Opening runs the other way:
 * the number stored in a tree node goes through WorkDeskAction with the current rights, and the
 * answer picks a module, a window or a message.
 */
#include "workdeskwindow.h"

#include "announcementeditor.h"
#include "calendarmodules.h"
#include "lunarcalendar.h"
#include "todaycontacts.h"
#include "workdeskaction.h"
#include "worksections.h"

#include <clickwatcher.h>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <formlauncher.h>
#include <mainwindowhost.h>
#include <moduleroute.h>
#include <session.h>
#include <smallimages.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <moduledispatcher.h>
#include <windowopeners.h>

namespace {
// The setting counts as on when it holds "1"; a missing or different value leaves the box
// unticked. The constructor reads it and the check box writes "1" or "0".
const QString DeskAutoOpenValue = QStringLiteral("myasisremind");
// A tree node keeps its number under this role for openNode to read, and its two image numbers
// under the next two. The first cell of a grid row holds the contact id under the same role.
constexpr int DataRole = Qt::UserRole;
constexpr int SelectedImageRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
// These must match the order of the addTab calls in buildLayout, since refresh and pageChanged
// tell the pages apart by index alone.
constexpr int MyWorkPage = 0;
constexpr int TeamWorkPage = 1;
// The right-hand cell of a contact prints subject, person and company, then the memo as a fourth
// line; a row with a memo gets the taller height.
constexpr int GridRowHeight = 45;
constexpr int GridMemoRowHeight = 80;

// The parent owns the button, so nothing deletes it by hand. The object name makes it reachable by
// findChild and by style sheet rules.
QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text, const QString &hint = QString())
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Both trees are made here so that they look and behave alike. Editing is off, which leaves the
// double click free to open a node.
QTreeWidget *workTree(QWidget *parent, const QString &name)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(name);
    t->setHeaderHidden(true);
    t->setRootIsDecorated(false);
    t->setIndentation(35);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setMouseTracking(true);
    // Under this policy a right click sends customContextMenuRequested, which the constructor
    // answers with the popup menu. With Qt's default policy the signal would not be sent and no
    // menu would appear.
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    // No expand buttons and no lines: a branch is only its background.
    t->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: #FFD253; color: black; }"
                                    " QTreeWidget::branch { background: transparent; }"));
    return t;
}

// Switches a node between its two stored images. The item may be null: currentItemChanged passes
// null for the old item at the first selection and for the new one when nothing is current any
// more.
void showImage(QTreeWidgetItem *item, bool selected)
{
    if (!item)
        return;
    const int image = item->data(0, selected ? SelectedImageRole : ImageRole).toInt();
    item->setIcon(0, SmallImages::icon(image));
}

// The image numbers have to be stored before showImage runs, because it reads them back from the
// item. The new item belongs to nobody yet; the caller must add it to a tree or a parent item,
// which then owns it.
QTreeWidgetItem *nodeItem(const WorkTree::Node &n)
{
    auto *item = new QTreeWidgetItem(QStringList{n.text});
    item->setData(0, DataRole, n.data);
    item->setData(0, ImageRole, n.image);
    item->setData(0, SelectedImageRole, n.selectedImage);
    showImage(item, false);
    return item;
}
} // namespace

// The order matters: the widgets are built first, then the saved setting, the day and the page are
// applied, and the signals are connected last, so that setting up the start state triggers neither
// a write nor a load.
WorkDeskWindow::WorkDeskWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFmRemindCRMWork"));
    setWindowTitle(QStringLiteral("我的工作台"));
    // Closing also destroys the window. It must therefore be created with new, and a plain pointer
    // kept to it elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    ModuleNo = Module::Workbench;
    resize(868, 530);
    buildLayout();

    if (UserSettings::read(DeskAutoOpenValue) == QLatin1String("1"))
        chk_AutoRemind->setChecked(true);
    // The close button is hidden while auto-open is on; the check box handler below keeps the two
    // in step later.
    Sbtn_Close->setVisible(!chk_AutoRemind->isChecked());
    m_followToday = true;
    m_day = Clock::today();
    setCalendarDate(m_day);
    Lbl_Today->setText(m_day.toString(QStringLiteral("yyyy-MM-dd")));
    Pctrl_Work->setCurrentIndex(MyWorkPage);

    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &WorkDeskWindow::refresh);
    // clicked is sent for the user's own clicks and not for setChecked, so applying a saved state
    // can never write it back.
    connect(chk_AutoRemind, &QCheckBox::clicked, this, [this](bool on) {
        UserSettings::write(DeskAutoOpenValue, on ? QStringLiteral("1") : QStringLiteral("0"));
        Sbtn_Close->setVisible(!on);
        // There may be no main window; then the setting and the close button still change and just
        // this step is skipped.
        if (MainWindowHost *main = session().MainHost)
            main->showWorkbenchButton(!on);
    });
    connect(Calendar_Main, &QCalendarWidget::clicked, this, &WorkDeskWindow::chooseDay);
    // This is the one route from the calendar to a reload. The click handler above does not load
    // by itself, so a click on a new day does not read everything twice.
    connect(Calendar_Main, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_quiet)
            refresh();
    });
    connect(SBtn_PreMonth, &QToolButton::clicked, this, &WorkDeskWindow::previousMonth);
    connect(SBtn_NextMonth, &QToolButton::clicked, this, &WorkDeskWindow::nextMonth);
    connect(Sbtn_CalendarToady, &QToolButton::clicked, this, &WorkDeskWindow::backToToday);
    connect(Pctrl_Work, &QTabWidget::currentChanged, this, &WorkDeskWindow::pageChanged);
    connect(Sbtn_NewBusiness, &QToolButton::clicked, this, &WorkDeskWindow::newBusiness);
    connect(Sbtn_EditBusiness, &QToolButton::clicked, this, &WorkDeskWindow::editBusiness);
    // The current row's contact is edited; where the grid has none (an
    // empty grid, a row without a contact) a new one is added.
    ClickWatcher::onDoubleClick(SG_BusIness, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) {
        if (businessId(SG_BusIness->currentRow()) > 0)
            editBusiness();
        else
            newBusiness();
    });
    // The handlers take the tree pointer by value, so each one keeps its own tree after the loop
    // variable is gone.
    for (QTreeWidget *tree : {TV_MyWork, TV_TeamWork}) {
        // Opens the selected node, which a double click beside the nodes keeps.
        ClickWatcher::onDoubleClick(tree, ClickWatcher::Beside::KeepCurrent,
                                    [this, tree](QTreeWidgetItem *) { openNode(tree); });
        connect(tree, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *now, QTreeWidgetItem *before) {
            showImage(before, false);
            showImage(now, true);
        });
        // A scroll area reports this position in viewport coordinates, so it is mapped from the
        // viewport and not from the tree widget, whose origin may differ by the frame.
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint &at) { PmN_TV->popup(tree->viewport()->mapToGlobal(at)); });
    }
}

WorkDeskWindow::~WorkDeskWindow() = default;

// Loads the lists at the first showing only. Later show events, as after hiding the window and
// showing it again, leave the contents as they are.
void WorkDeskWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Set before refresh, so that a show event arriving during the load, while an error dialog is
    // up for example, does not start a second one.
    m_shown = true;
    refresh();
}

// Creates the widgets and the popup menu without any data. It must run before anything else
// touches the member pointers, since the other methods use them unchecked.
void WorkDeskWindow::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    auto *top = new QHBoxLayout;
    Sbtn_Close = flatButton(this, QStringLiteral("Sbtn_Close"), QStringLiteral("退出"));
    Sbtn_Refresh = flatButton(this, QStringLiteral("Sbtn_Refresh"), QStringLiteral("刷新"));
    Lbl_TayYl = label(this, QStringLiteral("Lbl_TayYl"), QString());
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("选中记录双击鼠标左键或用右键可以打开"));
    chk_AutoRemind = new QCheckBox(QStringLiteral("自动打开工作台"), this);
    chk_AutoRemind->setObjectName(QStringLiteral("chk_AutoRemind"));
    top->addWidget(Sbtn_Close);
    top->addWidget(Sbtn_Refresh);
    top->addSpacing(12);
    top->addWidget(Lbl_TayYl);
    top->addStretch(1);
    top->addWidget(Label1);
    top->addWidget(chk_AutoRemind);
    root->addLayout(top);

    auto *body = new QHBoxLayout;
    Pctrl_Work = new QTabWidget(this);
    Pctrl_Work->setObjectName(QStringLiteral("Pctrl_Work"));
    TabSheet1 = new QWidget(Pctrl_Work);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Pctrl_Work_Teamwork = new QWidget(Pctrl_Work);
    Pctrl_Work_Teamwork->setObjectName(QStringLiteral("Pctrl_Work_Teamwork"));
    TV_MyWork = workTree(TabSheet1, QStringLiteral("TV_MyWork"));
    TV_TeamWork = workTree(Pctrl_Work_Teamwork, QStringLiteral("TV_TeamWork"));
    (new QVBoxLayout(TabSheet1))->addWidget(TV_MyWork);
    (new QVBoxLayout(Pctrl_Work_Teamwork))->addWidget(TV_TeamWork);
    Pctrl_Work->addTab(TabSheet1, QStringLiteral("我的工作"));
    Pctrl_Work->addTab(Pctrl_Work_Teamwork, QStringLiteral("团队工作"));
    body->addWidget(Pctrl_Work, 1);

    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("Pnl_Right"));
    side->setFixedWidth(300);
    side->setAutoFillBackground(true);
    // The rule names the panel's object, so the white background stays with the panel; a bare
    // declaration would pass to its child widgets too. Renaming the object breaks the rule.
    side->setStyleSheet(QStringLiteral("#Pnl_Right { background: white; }"));
    auto *sideRows = new QVBoxLayout(side);
    sideRows->setContentsMargins(2, 2, 2, 2);
    auto *header = new QHBoxLayout;
    SBtn_PreMonth = flatButton(side, QStringLiteral("SBtn_PreMonth"), QStringLiteral("◀"), QStringLiteral("上一个月"));
    SBtn_NextMonth = flatButton(side, QStringLiteral("SBtn_NextMonth"), QStringLiteral("▶"), QStringLiteral("下一个月"));
    Sbtn_CalendarToady = flatButton(side, QStringLiteral("Sbtn_CalendarToady"), QStringLiteral("今天"), QStringLiteral("回到今天"));
    Lbl_Today = label(side, QStringLiteral("Lbl_Today"), QString());
    Lbl_Today->setAlignment(Qt::AlignCenter);
    header->addWidget(SBtn_PreMonth);
    header->addWidget(Lbl_Today, 1);
    header->addWidget(SBtn_NextMonth);
    header->addWidget(Sbtn_CalendarToady);
    sideRows->addLayout(header);
    Calendar_Main = new QCalendarWidget(side);
    Calendar_Main->setObjectName(QStringLiteral("Calendar_Main"));
    Calendar_Main->setFirstDayOfWeek(Qt::Sunday);
    // The header row above, with its month buttons and the date, takes the place of Qt's own
    // navigation bar.
    Calendar_Main->setNavigationBarVisible(false);
    Calendar_Main->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar_Main->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    sideRows->addWidget(Calendar_Main);
    auto *busHeader = new QHBoxLayout;
    Lbl_BusTit = label(side, QStringLiteral("Lbl_BusTit"), QStringLiteral("今日我的商务日程"));
    Sbtn_NewBusiness = flatButton(side, QStringLiteral("Sbtn_NewBusiness"), QStringLiteral("添加"));
    Sbtn_EditBusiness = flatButton(side, QStringLiteral("Sbtn_EditBusiness"), QStringLiteral("编辑"));
    busHeader->addWidget(Lbl_BusTit, 1);
    busHeader->addWidget(Sbtn_NewBusiness);
    busHeader->addWidget(Sbtn_EditBusiness);
    sideRows->addLayout(busHeader);
    // One row is also the least LoadBusinessGrid leaves, so a day without contacts still shows a
    // blank row.
    SG_BusIness = new QTableWidget(1, 2, side);
    SG_BusIness->setObjectName(QStringLiteral("SG_BusIness"));
    SG_BusIness->horizontalHeader()->hide();
    SG_BusIness->verticalHeader()->hide();
    SG_BusIness->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_BusIness->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_BusIness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_BusIness->setWordWrap(true);
    SG_BusIness->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_BusIness->horizontalHeader()->setStretchLastSection(true);
    SG_BusIness->setColumnWidth(0, 70);
    SG_BusIness->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    sideRows->addWidget(SG_BusIness, 1);
    body->addWidget(side);
    root->addLayout(body, 1);

    PmN_TV = new QMenu(this);
    PmN_TV->setObjectName(QStringLiteral("PmN_TV"));
    QAction *mine = PmN_TV->addAction(QStringLiteral("查看我的工作记录(也可双击鼠标)"));
    mine->setObjectName(QStringLiteral("PMN_TV_Mywork_Edit"));
    QAction *team = PmN_TV->addAction(QStringLiteral("查看团队的工作记录(也可双击鼠标)"));
    team->setObjectName(QStringLiteral("PMN_TV_Teamwork_Edit"));
    // Each menu entry is tied to its own tree and opens that tree's current node; when there is
    // none, openNode returns without doing anything.
    connect(mine, &QAction::triggered, this, [this] { openNode(TV_MyWork); });
    connect(team, &QAction::triggered, this, [this] { openNode(TV_TeamWork); });
}

// Joins the parts with blanks, except that the solar term follows the lunar text directly. Month
// and day carry no leading zero, so the fifth of June reads 6月5日. The Chinese locale is fixed here
// so that the weekday does not depend on the system's language.
QString WorkDeskWindow::dateLine(const QDate &day)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return chinese.toString(day, QStringLiteral("yyyy年M月d日")) + QStringLiteral(" ") + chinese.dayName(day.dayOfWeek())
           + QStringLiteral(" ") + LunarCalendar::LunarYearText(day) + LunarCalendar::SolarTermText(day);
}

// Moves the calendar without a reload: m_quiet makes the selectionChanged handler pass over this
// change, so the caller decides whether to refresh. The page is set as well, so that the day's
// month shows even if the selection was already on that day but another month was on display.
void WorkDeskWindow::setCalendarDate(const QDate &day)
{
    m_quiet = true;
    Calendar_Main->setSelectedDate(day);
    Calendar_Main->setCurrentPage(day.year(), day.month());
    m_quiet = false;
}

// Takes the day from the calendar and not from m_day, so whoever changes the day must move the
// calendar first. Only the visible page is read: the first page brings the contact grid and the
// user's own tree, the second the team's tree.
void WorkDeskWindow::refresh()
{
    m_day = Calendar_Main->selectedDate();
    Lbl_Today->setText(m_day.toString(QStringLiteral("yyyy-MM-dd")));
    {
        // The block bounds the life of the wait cursor to the reading of the lists.
        WaitCursor wait;
        if (Pctrl_Work->currentIndex() == MyWorkPage) {
            LoadBusinessGrid(m_day);
            BuildMyWorkTree(m_day);
        } else {
            BuildTeamWorkTree(m_day);
        }
    }
    Lbl_TayYl->setText(dateLine(m_day));
}

// A click stops following today even when it falls on the day already selected. In that case
// nothing is read again, because the selection does not change and so no signal comes.
void WorkDeskWindow::chooseDay(const QDate &day)
{
    m_followToday = false;
    if (day != Calendar_Main->selectedDate())
        Calendar_Main->setSelectedDate(day);   // reports the change
}

// Nothing is loaded here directly; the changed selection does it through its signal. addMonths
// keeps the day valid by cutting it to the month's length: from the 31st of March it lands on the
// last day of February, and going forward again from there does not bring back the 31st.
void WorkDeskWindow::previousMonth()
{
    Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(-1));
    Calendar_Main->setCurrentPage(Calendar_Main->selectedDate().year(), Calendar_Main->selectedDate().month());
}

void WorkDeskWindow::nextMonth()
{
    // The page is taken from the selection after the move, so a step from December shows January
    // of the next year with no arithmetic of its own.
    Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(1));
    Calendar_Main->setCurrentPage(Calendar_Main->selectedDate().year(), Calendar_Main->selectedDate().month());
}

void WorkDeskWindow::backToToday()
{
    // Back to following the computer's date, and showing it at once: a
    // deliberate departure from refreshing only when the day changed, so
    // that "今天" also brings the lists up to date on the same day.
    m_followToday = true;
    // The quiet move keeps the signal from loading, so the explicit refresh below is the single
    // load, whether or not the day changed.
    setCalendarDate(Clock::today());
    refresh();
}

// The tree's own item count serves as the mark that it was built, so no separate flag is kept.
// Coming back to a filled page reads nothing; a refresh while that page is showing builds it anew.
void WorkDeskWindow::pageChanged(int page)
{
    // The team's tree is built the first time its page is shown.
    if (page != TeamWorkPage || TV_TeamWork->topLevelItemCount() > 0)
        return;
    m_day = Calendar_Main->selectedDate();
    Lbl_Today->setText(m_day.toString(QStringLiteral("yyyy-MM-dd")));
    {
        WaitCursor wait;
        BuildTeamWorkTree(m_day);
    }
    Lbl_TayYl->setText(dateLine(m_day));
}

// Reads the contacts of the day for the session's current user and rebuilds the grid from nothing.
// The grid is emptied before the query, so a failed read cannot leave another day's contacts
// standing.
void WorkDeskWindow::LoadBusinessGrid(const QDate &day)
{
    SG_BusIness->clearContents();
    SG_BusIness->setRowCount(1);
    SG_BusIness->setColumnWidth(0, 70);
    SG_BusIness->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    const auto contacts = TodayContacts::of(session().CurrentUserName, day);
    // On failure the one blank row stays without any cell items. businessId answers -1 for such a
    // row, so a double click there goes to newBusiness. refresh still goes on to build the tree
    // after the message.
    if (!contacts) {
        Dialogs::dbError(QStringLiteral("访问数据现错误！"));
        return;
    }
    SG_BusIness->setRowCount(std::max<int>(1, int(contacts->size())));
    // The title reads "today" whatever day is chosen; Lbl_Today names the day.
    Lbl_BusTit->setText(QStringLiteral("今日商务日程(") + QString::number(contacts->size()) + QStringLiteral(")项"));
    // Indexed by column first, then by odd or even row: row 3 of column 0 takes fills[0][1].
    const QColor fills[2][2] = {{QColor(0xFF, 0xFF, 0x80), QColor(0xFF, 0xFB, 0xF0)},
                                {QColor(0xEF, 0xEF, 0xEF), QColor(Qt::white)}};
    // Gives every cell an item, in the blank row of an empty day too. The loop that writes the
    // texts uses item() without a null check and depends on this one having run. setItem hands the
    // new cell to the table.
    for (int row = 0; row < SG_BusIness->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto *cell = new QTableWidgetItem;
            cell->setBackground(fills[column][row % 2]);
            SG_BusIness->setItem(row, column, cell);
        }
        SG_BusIness->setRowHeight(row, GridRowHeight);
    }
    for (int row = 0; row < contacts->size(); ++row) {
        const TodayContacts::Contact &c = contacts->at(row);
        // The id is stored in column 0 alone, where businessId looks for it. The blank row of an
        // empty day never gets one.
        SG_BusIness->item(row, 0)->setData(DataRole, c.id);
        SG_BusIness->item(row, 0)->setText(c.begins.toString(QStringLiteral("hh:mm")) + QStringLiteral("\r\n") + c.way
                                           + QStringLiteral("\r\n") + c.state);
        SG_BusIness->item(row, 1)->setText(c.subject + QStringLiteral("\r\n联系人：") + c.person + QStringLiteral("\r\n") + c.company
                                           + QStringLiteral("\r\n") + c.memo);
        // A memo of nothing but blanks does not make the row taller.
        if (!c.memo.trimmed().isEmpty())
            SG_BusIness->setRowHeight(row, GridMemoRowHeight);
    }
}

// A row number of -1, a row without items and the blank row all end in -1: the first two give no
// cell, the last a cell whose data was never set. A caller can therefore pass currentRow()
// unchecked.
int WorkDeskWindow::businessId(int row) const
{
    const QTableWidgetItem *cell = SG_BusIness->item(row, 0);
    const QVariant id = cell ? cell->data(DataRole) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

// Works the rights out anew at each call and gives 0 when the user has neither contact module.
int WorkDeskWindow::businessModule() const
{
    return WorkDeskRights::ofCurrentUser().businessContacts();
}

// More than a test: it tells the user when the answer is no, so a caller should just return on
// false and show no second message.
bool WorkDeskWindow::mayManageBusiness() const
{
    if (businessModule() > 0)
        return true;
    Dialogs::info(QStringLiteral("您没有被授权管理商务联系，请到辅助系统之用户授权模块授权！"));
    return false;
}

// Opens a module in the name of the session's user. recordId holds either a real record id or one
// of the OpenRecord constants, such as New for a blank record or ModuleWindow for the list.
void WorkDeskWindow::openModule(int module, int recordId, int showMode)
{
    const Session &s = session();
    // Designated initialisers must follow the order in which the request's fields are declared, or
    // the code does not compile.
    ModuleDispatcher().open(OpenModuleRequest{.ParentId = 0,
                                              .UserId = s.LoginUserId,
                                              .UserName = s.CurrentUserName,
                                              .ModuleNo = module,
                                              .RecordId = recordId,
                                              .UseCatalog = 1,
                                              .ShowMode = showMode});
}

void WorkDeskWindow::newBusiness()
{
    if (!mayManageBusiness())
        return;
    // Once the call returns, the grid is read again for m_day, the day on display, so that a
    // contact added for it can appear.
    openModule(businessModule(), OpenRecord::New, OpenShow::Maximised);
    WaitCursor wait;
    LoadBusinessGrid(m_day);
}

void WorkDeskWindow::editBusiness()
{
    if (!mayManageBusiness())
        return;
    // Raises the -1 of an empty row to 0, so that no selection, a blank row and an id of 0 all
    // lead to the same message and no such id reaches openModule.
    const int id = std::max(0, businessId(SG_BusIness->currentRow()));
    if (id <= 0) {
        Dialogs::info(QStringLiteral("请先在下表中选择需要编辑的商务联系！"));
        return;
    }
    openModule(businessModule(), id, OpenShow::Maximised);
    WaitCursor wait;
    LoadBusinessGrid(m_day);
}

// Rebuilds a tree from finished groups on three levels: group, section and record row. It runs no
// query of its own. The tree passed in also decides which group numbers get the review colour, so
// it must be one of the window's two trees.
void WorkDeskWindow::fillTree(QTreeWidget *tree, const QList<WorkTree::Group> &groups)
{
    tree->clear();
    const bool team = tree == TV_TeamWork;
    const QColor reviewColour(0xFF, 0xEC, 0xCE);
    const QColor groupColour(0xE1, 0xF0, 0xFF);
    for (const WorkTree::Group &g : groups) {
        QTreeWidgetItem *group = nodeItem(g.node);
        // The two trees number their groups differently, so the number is compared with the set of
        // the tree being filled.
        const bool review = team ? (g.node.data == -116 || g.node.data == -117) : g.node.data == -104;
        group->setBackground(0, review ? reviewColour : groupColour);
        tree->addTopLevelItem(group);
        for (const WorkTree::Section &s : g.sections) {
            QTreeWidgetItem *section = nodeItem(s.node);
            // A failed section keeps its place in the tree, marked red, and its message is among
            // those gathered at the end.
            if (s.failed)
                section->setForeground(0, QColor(Qt::red));
            group->addChild(section);
            for (const WorkTree::Node &row : s.rows) {
                QTreeWidgetItem *item = nodeItem(row);
                item->setForeground(0, QColor(0x6E, 0x6E, 0x6E));
                section->addChild(item);
            }
            // Added after the rows, so it stands last in its section. It carries a number of its
            // own, by which openNode can tell it from a record row.
            if (s.hasMore) {
                QTreeWidgetItem *more = nodeItem(s.more);
                QFont f = more->font(0);
                f.setUnderline(true);
                more->setFont(0, f);
                more->setForeground(0, QColor(Qt::red));
                section->addChild(more);
            }
        }
        // Done after the group has joined the tree, because expanding an item that has no view has
        // no effect. Sections are not expanded here.
        group->setExpanded(true);
    }
    // A section that failed is marked and told once the tree is whole: a
    // deliberate departure from stopping the tree at the first failure,
    // which would hide every section after it.
    const QStringList failures = WorkTree::failures(groups);
    // All failures go into one dialog, a line for each, so several failed sections do not mean
    // several dialogs.
    if (!failures.isEmpty())
        Dialogs::dbError(failures.join(QLatin1Char('\n')));
}

// A new context is made for each build, so the rights, today's date and the period settings are
// current every time and not those from when the window opened.
void WorkDeskWindow::BuildMyWorkTree(const QDate &day)
{
    fillTree(TV_MyWork, WorkSections::buildMyWork(WorkSections::forCurrentUser(day)));
}

// Goes the same way as the user's own tree; just the section builder and the target tree differ.
void WorkDeskWindow::BuildTeamWorkTree(const QDate &day)
{
    fillTree(TV_TeamWork, WorkSections::buildTeamWork(WorkSections::forCurrentUser(day)));
}

// Gathers what WorkDeskAction needs from the current node, then carries out the answer. The choice
// itself is made there without widgets, so a new kind of node needs its rule in that class and,
// for a new kind of action, a case in this switch.
void WorkDeskWindow::openNode(QTreeWidget *tree)
{
    const QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return;
    const QTreeWidgetItem *parent = item->parent();
    // The parent's number is passed because a record row's own data does not say which section it
    // stands in. A group has no parent; it passes 0 together with hasParent false, so the 0 is not
    // taken for a section's number.
    const WorkDeskAction a = WorkDeskAction::of(tree == TV_MyWork ? WorkDeskAction::MyWork : WorkDeskAction::TeamWork,
                                                item->data(0, DataRole).toInt(), parent != nullptr,
                                                parent ? parent->data(0, DataRole).toInt() : 0,
                                                WorkDeskRights::ofCurrentUser());
    switch (a.kind) {
    case WorkDeskAction::Nothing:
        break;
    case WorkDeskAction::Refuse:
        Dialogs::info(WorkDeskAction::RefusalText);
        break;
    // A list has no record of its own, so a constant takes the id's place and the window opens
    // maximised; a single record opens plainly.
    case WorkDeskAction::OpenList:
        openModule(a.module, OpenRecord::ModuleWindow, OpenShow::Maximised);
        break;
    case WorkDeskAction::OpenRecord:
        openModule(a.module, a.recordId, OpenShow::Plain);
        break;
    // These two windows are opened directly and not through openModule. The module and mode are
    // passed on just as WorkDeskAction chose them.
    case WorkDeskAction::CustomerPool:
        WindowOpeners::openSharedCustomerPool(QString(), QString(), a.module, a.mode);
        break;
    case WorkDeskAction::CustomerReassign:
        WindowOpeners::openCustomerReassign(QString(), QString(), a.module, a.mode);
        break;
    case WorkDeskAction::ReadAnnouncement: {
        // Shown to be read: nothing in it can be changed or sent.
        auto *editor = new AnnouncementEditor(FormLauncher::dialogParent());
        editor->ModuleNo = a.module;
        editor->SortTypeNo = CalendarModules::AnnounceCategoryType;
        editor->RecordId = a.recordId;
        editor->RightsText = QString(20, QLatin1Char('0'));
        editor->rolesApplied();
        editor->readOnly();
        FormLauncher::runModalAndRelease(editor);
        break;
    }
    }
}
