/*
 * Runs the dialog in which waiting orders are given to staff for a day of the month. refresh loads
 * the staff grid and the order list; picking an order makes it pending and moves the grid's
 * current cell, and that move runs chooseCell, which fills the labels and lists the day's cards.
 * From there assignPending writes the assignment directly, while editOnCell goes through the order
 * editor. The pending order lives in m_orderId, and the chosen person and day live partly in label
 * texts that other methods read back. Grid rows match m_month.rows and list rows match m_orders by
 * index, so each pair must change together.
 */
#include "dispatchboard.h"

#include "bookingcarddelegate.h"
#include "serviceassignment.h"
#include "servicemodules.h"
#include "serviceordereditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <cursorwatch.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <modalrunner.h>
#include <session.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <recordopener.h>
#include <grouprights.h>
#include <rights.h>

namespace {
// Key of the user setting behind the check box; the constructor reads it and a click writes it as
// "1" or "0", so both must use the same key.
const QString kShowAllValue = QStringLiteral("qvserboklgualow");
// Columns 0 to 4 hold number, name, two hidden columns and the booking count. Day d stands in
// column FirstDayColumn + d - 1: day 1 in column 5, day 31 in column 35.
constexpr int FirstDayColumn = 5;
// Order list items and booking cards both carry their order id under this role; the double-click
// handlers read it back.
constexpr int IdRole = Qt::UserRole;

// The caption comes as a plain UTF-8 literal and has to go through fromUtf8 to keep its Chinese
// text. The parent owns the button.
QToolButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

// build must come first, since it creates the spin boxes and the check box that are filled here.
// No data is read yet; that waits for the first showEvent.
DispatchBoard::DispatchBoard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmServiceCalendar"));
    setWindowTitle(QStringLiteral("服务调度管理 - 自动优选功能已启动"));
    ModuleNo = Module::ServiceOrder;
    build();
    const QDate today = Clock::today();
    SEdt_Year->setValue(today.year());
    SEdt_Month->setValue(today.month());
    CHB_ShowUnAll->setChecked(UserSettings::read(kShowAllValue) == QLatin1String("1"));
    // clicked, unlike toggled, is not emitted by setChecked, so restoring the stored value above
    // does not write it again. The click only saves the choice; the grid takes it up at the next
    // refresh.
    connect(CHB_ShowUnAll, &QCheckBox::clicked, this,
            [](bool on) { UserSettings::write(kShowAllValue, on ? QStringLiteral("1") : QStringLiteral("0")); });
    resize(1100, 680);
}

// Creates the widgets and connects them, without reading data. Qt parents own the widgets, so the
// member pointers are plain references that live as long as the dialog.
void DispatchBoard::build()
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    SEdt_Year = new QSpinBox(this);
    SEdt_Year->setObjectName(QStringLiteral("SEdt_Year"));
    SEdt_Year->setRange(1900, 5000);
    SEdt_Year->setSuffix(QStringLiteral(" 年"));
    SEdt_Month = new QSpinBox(this);
    SEdt_Month->setObjectName(QStringLiteral("SEdt_Month"));
    SEdt_Month->setRange(1, 12);
    SEdt_Month->setSuffix(QStringLiteral(" 月"));
    SBtn_MonthPre = button(this, "SBtn_MonthPre", "上月");
    SBtn_MonthNext = button(this, "SBtn_MonthNext", "下月");
    Sbtn_Refresh = button(this, "Sbtn_Refresh", "刷新");
    SBtn_NewSer = button(this, "SBtn_NewSer", "服务受理");
    SBtn_NewServiceBook = button(this, "SBtn_NewServiceBook", "编辑服务单");
    // Stays disabled until an order is pending and a person is chosen; chooseFor, chooseCell and
    // clearPending switch it together with SBtn_SerFP.
    SBtn_NewServiceBook->setEnabled(false);
    CHB_ShowUnAll = new QCheckBox(QStringLiteral("显示未分配禁用用户"), this);
    CHB_ShowUnAll->setObjectName(QStringLiteral("CHB_ShowUnAll"));
    Sbtn_Close = button(this, "Sbtn_Close", "退出");
    for (QWidget *w : std::initializer_list<QWidget *>{SEdt_Year, SEdt_Month, SBtn_MonthPre, SBtn_MonthNext, Sbtn_Refresh,
                                                        SBtn_NewSer, SBtn_NewServiceBook, CHB_ShowUnAll})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(Sbtn_Close);
    root->addLayout(top);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    LV_ServiceList = new QTreeWidget(left);
    LV_ServiceList->setObjectName(QStringLiteral("LV_ServiceList"));
    LV_ServiceList->setHeaderLabels({QStringLiteral("预约日期"), QStringLiteral("已受理->待分派客户")});
    LV_ServiceList->setRootIsDecorated(false);
    LV_ServiceList->setColumnWidth(0, 70);
    leftLay->addWidget(LV_ServiceList, 1);
    auto *pending = new QWidget(left);
    pending->setObjectName(QStringLiteral("Pnl_Pending"));
    auto *pg = new QGridLayout(pending);
    Lbl_selectSerDateText = label(pending, "Lbl_selectSerDateText");
    Lbl_EmService = label(pending, "Lbl_EmService");
    Lbl_Cust = label(pending, "Lbl_Cust");
    Lbl_SerName = label(pending, "Lbl_SerName");
    Lbl_selectSerDate = label(pending, "Lbl_selectSerDate");
    // Never shown: it keeps the chosen day as "MM-dd" text for pendingDay to read.
    Lbl_selectSerDate->hide();
    int r = 0;
    // r moves on once per pair, so after the four captions it is 4, the grid row for the button
    // and the success note.
    for (auto [caption, value] : {std::pair{"预约到：", Lbl_selectSerDateText}, std::pair{"分配给：", Lbl_EmService},
                                  std::pair{"客  户：", Lbl_Cust}, std::pair{"主  题：", Lbl_SerName}}) {
        auto *c = new QLabel(QString::fromUtf8(caption), pending);
        c->setBuddy(value);
        pg->addWidget(c, r, 0);
        pg->addWidget(value, r++, 1);
    }
    SBtn_SerFP = button(pending, "SBtn_SerFP", "确定分配");
    SBtn_SerFP->setEnabled(false);
    Lbl_SaveInfo = label(pending, "Lbl_SaveInfo");
    Lbl_SaveInfo->setText(QStringLiteral("分配成功"));
    Lbl_SaveInfo->setStyleSheet(QStringLiteral("color: #1a7f37; font-weight: bold;"));
    // The note appears after a successful assignment and goes again with the next refresh or
    // choice, so it does not seem to speak of another order.
    Lbl_SaveInfo->hide();
    pg->addWidget(SBtn_SerFP, r, 0);
    pg->addWidget(Lbl_SaveInfo, r, 1);
    pg->setColumnStretch(1, 1);
    leftLay->addWidget(pending);

    auto *right = new QSplitter(Qt::Vertical, split);
    SG_EmServiceList = new QTableWidget(right);
    SG_EmServiceList->setObjectName(QStringLiteral("SG_EmServiceList"));
    SG_EmServiceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_EmServiceList->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_EmServiceList->verticalHeader()->hide();
    SG_EmServiceList->verticalHeader()->setDefaultSectionSize(20);
    SG_EmServiceList->horizontalHeader()->setDefaultSectionSize(40);
    SG_EmServiceList->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: #ffa040; "
                                                   "selection-color: black; }"));
    QFont bold = SG_EmServiceList->horizontalHeader()->font();
    bold.setBold(true);
    SG_EmServiceList->horizontalHeader()->setFont(bold);
    Pnl_Bottom = new QWidget(right);
    Pnl_Bottom->setObjectName(QStringLiteral("Pnl_Bottom"));
    auto *bottom = new QVBoxLayout(Pnl_Bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    lbDays = new QListWidget(Pnl_Bottom);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    // A view does not take ownership of its delegate; the list as parent is what deletes it.
    lbDays->setItemDelegate(new BookingCardDelegate(lbDays));
    lbDays->setViewMode(QListView::ListMode);
    // Left to right with wrapping places the cards in rows, and Adjust lays them out anew when the
    // splitter or window changes the width.
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    // The cell is 6 pixels higher than the delegate's minimum card of 80.
    lbDays->setGridSize(QSize(360, 86));
    lbDays->setUniformItemSizes(true);
    bottom->addWidget(lbDays);
    // The card panel stays hidden until a cell with bookings is chosen or an order has been
    // assigned.
    Pnl_Bottom->hide();
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    root->addWidget(split, 1);
    auto *footer = new QLabel(QStringLiteral("使用方法一：选中未分配的服务，系统自动优选，点确定分配即可  "
                                             "方法二：选中未分配的服务，然后在右面任务表中需要分配的日期格子中双击鼠标，保存即可"),
                              this);
    footer->setObjectName(QStringLiteral("Lbl_Footer"));
    footer->setWordWrap(true);
    root->addWidget(footer);

    // The buttons call the same public methods that other code can call; the bool result of
    // assignPending is dropped here.
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &DispatchBoard::refresh);
    connect(Sbtn_Close, &QToolButton::clicked, this, &QDialog::reject);
    connect(SBtn_MonthPre, &QToolButton::clicked, this, &DispatchBoard::previousMonth);
    connect(SBtn_MonthNext, &QToolButton::clicked, this, &DispatchBoard::nextMonth);
    connect(SBtn_SerFP, &QToolButton::clicked, this, &DispatchBoard::assignPending);
    connect(SBtn_NewServiceBook, &QToolButton::clicked, this, &DispatchBoard::editOnCell);
    connect(SBtn_NewSer, &QToolButton::clicked, this, &DispatchBoard::newOrder);
    // A click beside the orders leaves none chosen and drops the pending one.
    ClickWatcher::onClick(LV_ServiceList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        chooseFor(item ? LV_ServiceList->indexOfTopLevelItem(item) : -1);
    });
    // From the list, false makes editOrder reload the whole board after saving; the cards below
    // pass true to have just the cards read again.
    ClickWatcher::onDoubleClick(LV_ServiceList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (item)
            editOrder(item->data(0, IdRole).toInt(), false);
    });
    // Every cell the user makes current, and the current one clicked again.
    CursorWatch::onSet(SG_EmServiceList, CursorWatch::Unit::Cell,
                       [this](const QModelIndex &cell) { chooseCell(cell.row(), cell.column()); });
    // Anywhere in the grid, below the staff too, the current cell is the
    // one the order is edited for.
    ClickWatcher::onDoubleClick(SG_EmServiceList, ClickWatcher::Beside::KeepCurrent,
                                [this](const QModelIndex &) { editOnCell(); });
    connect(lbDays, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { editOrder(item->data(IdRole).toInt(), true); });
}

// Loads on the first show only, so showing the dialog again keeps its month and choice. The rights
// text is read before refresh because the editing methods check against it and hand it on to the
// editor.
void DispatchBoard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    BoardRightsText = GroupRights::ofModule(Module::ServiceOrder);
    refresh();
}

// Position 11 is asked before a new order and before editing on a cell, position 12 before opening
// an existing order from the list or a card.
bool DispatchBoard::allowed(int position) const
{
    return Rights::check(BoardRightsText, position, false);
}

// Puts the board in the state without a pending order: empty labels, id -1 and both order buttons
// off. The other methods take an id below 1 as none. The success note is left to the callers.
void DispatchBoard::clearPending()
{
    for (QLabel *l : {Lbl_selectSerDate, Lbl_selectSerDateText, Lbl_EmService, Lbl_Cust, Lbl_SerName})
        l->clear();
    m_orderId = -1;
    SBtn_SerFP->setEnabled(false);
    SBtn_NewServiceBook->setEnabled(false);
}

// The pending order is dropped first, as it belongs to the list about to be replaced. The grid is
// filled before the list because picking an order looks for its person in m_month. An error in the
// grid does not keep the list from being read.
void DispatchBoard::refresh()
{
    clearPending();
    Lbl_SaveInfo->hide();
    {
        WaitCursor wait;
        fillGrid();
    }
    WaitCursor wait;
    fillList();
}

// Rebuilds the staff grid from a fresh DispatchMonth: fixed columns first, then one column for
// each day of the month.
void DispatchBoard::fillGrid()
{
    QString error;
    const std::optional<DispatchMonth> m =
        DispatchMonth::load(SEdt_Year->value(), SEdt_Month->value(), CHB_ShowUnAll->isChecked(), &error);
    // Clearing and resizing can move the current cell. Blocking the table and its selection model
    // keeps such moves from being announced, so a rebuild is not taken for a choice by the user.
    const QSignalBlocker block(SG_EmServiceList);
    const QSignalBlocker blockCursor(SG_EmServiceList->selectionModel());
    SG_EmServiceList->clear();
    if (!m) {
        Dialogs::dbError(error);
        return;
    }
    // From here grid row r is m_month.rows[r]. chooseFor, chooseCell and assignPending use one
    // index for both, so the table must not be sorted on its own.
    m_month = *m;
    // A month of 30 days gives 5 + 30 = 35 columns.
    SG_EmServiceList->setColumnCount(FirstDayColumn + m_month.days);
    SG_EmServiceList->setRowCount(int(m_month.rows.size()));
    QStringList headers{QStringLiteral("No."), QStringLiteral("姓名"), QString(), QString(), QStringLiteral("任务数")};
    for (int d = 1; d <= m_month.days; ++d)
        headers << QString::number(d);
    SG_EmServiceList->setHorizontalHeaderLabels(headers);
    SG_EmServiceList->setColumnHidden(2, true);
    SG_EmServiceList->setColumnHidden(3, true);
    SG_EmServiceList->setColumnWidth(1, 70);
    SG_EmServiceList->setColumnWidth(4, 50);
    for (int r = 0; r < m_month.rows.size(); ++r) {
        const DispatchMonth::StaffRow &row = m_month.rows[r];
        // Only day cells can become current: the name columns neither take
        // a click nor stop the keys, and are drawn plainly all the same.
        const auto fixed = [this, r](int column, const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setFlags(Qt::NoItemFlags);
            item->setForeground(SG_EmServiceList->palette().brush(QPalette::Active, QPalette::Text));
            SG_EmServiceList->setItem(r, column, item);
        };
        // Staff with bookings are numbered "001", the others plainly.
        fixed(0, row.bookings > 0 ? QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0')) : QString::number(r + 1));
        fixed(1, row.name);
        fixed(4, row.bookings > 0 ? QString::number(row.bookings) : QString());
        for (int d = 1; d <= m_month.days; ++d) {
            // One star stands for one booking: a count of 2 gives "**", and 0 gives an empty cell
            // without the yellow ground.
            auto *cell = new QTableWidgetItem(QString(row.perDay[d - 1], QLatin1Char('*')));
            if (row.perDay[d - 1] > 0) {
                cell->setBackground(QColor(255, 255, 204));
                cell->setForeground(QColor(128, 128, 128));
            }
            SG_EmServiceList->setItem(r, FirstDayColumn + d - 1, cell);
        }
    }
}

// Fills m_orders and the tree in the same order, so one index serves both; chooseFor and dropOrder
// depend on it. No sorting may be switched on in the tree without replacing that link.
void DispatchBoard::fillList()
{
    QString error;
    const std::optional<QList<DispatchMonth::Order>> orders =
        DispatchMonth::unassigned(SEdt_Year->value(), SEdt_Month->value(), &error);
    if (!orders) {
        Dialogs::dbError(error);
        return;
    }
    m_orders = *orders;
    LV_ServiceList->clear();
    for (const DispatchMonth::Order &o : m_orders) {
        auto *item = new QTreeWidgetItem(LV_ServiceList, {o.booked.toString(QStringLiteral("MM-dd")), o.partner});
        // The id sits on column 0, where the double-click handler looks for it whichever column
        // was hit.
        item->setData(0, IdRole, o.id);
        item->setToolTip(1, o.subject);
    }
}

// Makes the order pending, then looks for a person for its booked day. The staff label is not
// written here: moving the grid's current cell runs chooseCell, which fills it and shows the day's
// cards.
void DispatchBoard::chooseFor(int listRow)
{
    Lbl_SaveInfo->hide();
    // A click beside the orders arrives as -1 and ends here.
    if (listRow < 0 || listRow >= m_orders.size()) {
        clearPending();
        return;
    }
    const DispatchMonth::Order &o = m_orders[listRow];
    Lbl_selectSerDate->setText(o.booked.toString(QStringLiteral("MM-dd")));
    Lbl_Cust->setText(o.partner);
    Lbl_SerName->setText(o.subject);
    m_orderId = o.id;
    Lbl_selectSerDateText->setText(o.booked.toString(QStringLiteral("MM")) + QStringLiteral("月")
                                   + o.booked.toString(QStringLiteral("dd")) + QStringLiteral("日"));
    // Emptied first so that the test at the end sees only a name set by this choice, not one left
    // from the last.
    Lbl_EmService->clear();
    const int day = o.booked.date().day();
    // For an order booked on the 15th, chooseRow looks at day 15 and the cell taken is column 5 +
    // 15 - 1 = 19. A result of -1 leaves the grid's current cell alone.
    const int row = m_month.chooseRow(day);
    if (row >= 0) {
        // A move runs the cell choice; the cell already current is chosen
        // again here.
        const QModelIndex cell = SG_EmServiceList->model()->index(row, FirstDayColumn + day - 1);
        if (SG_EmServiceList->currentIndex() == cell)
            chooseCell(row, cell.column());
        else
            SG_EmServiceList->setCurrentIndex(cell);
    }
    // Without a person found the label is still empty, and both buttons stay off until the user
    // picks a cell.
    const bool someone = !Lbl_EmService->text().trimmed().isEmpty();
    SBtn_SerFP->setEnabled(someone);
    SBtn_NewServiceBook->setEnabled(someone);
}

// Runs for the user's own cell choice and for the one chooseFor makes. It writes day and person to
// the labels and shows cards if the cell has bookings. Rows outside the staff and the name columns
// change nothing.
void DispatchBoard::chooseCell(int row, int column)
{
    if (row < 0 || row >= m_month.rows.size() || column < FirstDayColumn)
        return;
    Lbl_SaveInfo->hide();
    // Hidden at once, so a day without bookings does not keep the cards of the cell before.
    Pnl_Bottom->hide();
    const int day = column - FirstDayColumn + 1;
    // Two digits are needed because pendingDay cuts the text by position: 5 March becomes "03-05".
    const QString dd = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(SEdt_Month->value(), 2, 10, QLatin1Char('0'));
    Lbl_selectSerDate->setText(mm + QLatin1Char('-') + dd);
    Lbl_selectSerDateText->setText(mm + QStringLiteral("月") + dd + QStringLiteral("日"));
    Lbl_EmService->setText(m_month.rows[row].name);
    // Without a pending order a cell can still be chosen to look at its cards, but the buttons are
    // left as they are.
    if (m_orderId > 0) {
        SBtn_SerFP->setEnabled(true);
        SBtn_NewServiceBook->setEnabled(true);
    }
    if (m_month.rows[row].perDay.value(day - 1) > 0) {
        Pnl_Bottom->show();
        WaitCursor wait;
        // pendingDay reads the label written above, so this call has to come after it.
        listDayBookings(Lbl_EmService->text(), pendingDay());
    }
}

// Takes year and month from the loaded data, since turning the spin boxes alone does not reload
// the grid. Column 5 gives day 1; a column of -1, when no cell is current, gives an invalid date,
// which callers test.
QDate DispatchBoard::shownDay(int column) const
{
    if (column < FirstDayColumn)
        return QDate();
    return QDate(m_month.year, m_month.month, column - FirstDayColumn + 1);
}

// Reads the hidden label back: "03-05" gives month 3 from the first two characters and day 5 from
// positions 3 and 4. An empty label gives 0 for both and so an invalid date.
QDate DispatchBoard::pendingDay() const
{
    const QString md = Lbl_selectSerDate->text();
    return QDate(SEdt_Year->value(), md.left(2).toInt(), md.mid(3, 2).toInt());
}

// Shows one card for each booking of the person on that day. A blank name or invalid date leaves
// the present cards untouched.
void DispatchBoard::listDayBookings(const QString &staff, const QDate &day)
{
    if (staff.trimmed().isEmpty() || !day.isValid())
        return;
    const std::optional<QList<ServiceAssignment::Booking>> bookings = ServiceAssignment::dayBookings(staff, day);
    // Cleared before the result is tested, so a failed read does not leave another day's cards
    // standing.
    lbDays->clear();
    if (!bookings) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return;
    }
    for (const ServiceAssignment::Booking &b : *bookings) {
        // The joined lines are what BookingCardDelegate splits again, so their order decides where
        // each is painted. Passing lbDays adds the item to the list, which then owns it.
        auto *item = new QListWidgetItem(ServiceAssignment::cardLines(b, Clock::today()).join(QLatin1Char('\n')), lbDays);
        item->setData(IdRole, b.id);
    }
}

// Takes person and day from the grid's current cell, not from the labels, and gives up quietly if
// order, day or name is lacking. After success it updates the model, grid, list and cards in place
// instead of reloading, so the rows keep their position.
bool DispatchBoard::assignPending()
{
    // The order goes to the day cell the grid marks, where its star shows.
    const int row = SG_EmServiceList->currentRow();
    const int column = SG_EmServiceList->currentColumn();
    const QDate day = shownDay(column);
    const QString staff = row >= 0 && row < m_month.rows.size() ? m_month.rows[row].name : QString();
    if (m_orderId < 1 || !day.isValid() || staff.trimmed().isEmpty())
        return false;
    switch (ServiceAssignment::assign(m_orderId, staff, day)) {
    case ServiceAssignment::Failed:
        Dialogs::error(QStringLiteral("分配服务失败-20101231-03！"));
        return false;
    case ServiceAssignment::Taken:
        // Someone else assigned, completed or deleted it meanwhile: the
        // board shows what is now so.
        Dialogs::info(QStringLiteral("这个服务已经被分配或已经不在待分配状态，请重新选择！"));
        refresh();
        return false;
    case ServiceAssignment::Assigned:
        break;
    }
    Lbl_SaveInfo->show();
    // Has to come before the count is written, as that text is taken from the total raised here.
    m_month.addBooking(row, column - FirstDayColumn + 1);
    if (QTableWidgetItem *cell = SG_EmServiceList->item(row, column)) {
        cell->setText(cell->text() + QLatin1Char('*'));
        cell->setBackground(QColor(255, 255, 204));
        cell->setForeground(QColor(128, 128, 128));
    }
    if (QTableWidgetItem *count = SG_EmServiceList->item(row, 4))
        count->setText(QString::number(m_month.rows[row].bookings));
    // The id is still needed to find the list row, so it is reset only afterwards.
    dropOrder(m_orderId);
    m_orderId = -1;
    // clearPending is not used here because it would empty the person and day labels, from which
    // editOrder reads the cards again after one of them is edited.
    SBtn_SerFP->setEnabled(false);
    SBtn_NewServiceBook->setEnabled(false);
    Pnl_Bottom->show();
    WaitCursor wait;
    listDayBookings(staff, day);
    return true;
}

// An assigned order leaves the unassigned list and is no longer the pending
// one: a deliberate departure from leaving it chosen, which let a second
// "确定分配" hand the same order to another colleague.
void DispatchBoard::dropOrder(int orderId)
{
    // takeTopLevelItem hands the item over to the caller, so it is deleted here. Both removals use
    // the same i to keep list and m_orders in step; an unknown id changes nothing.
    for (int i = 0; i < m_orders.size(); ++i) {
        if (m_orders[i].id == orderId) {
            m_orders.removeAt(i);
            delete LV_ServiceList->takeTopLevelItem(i);
            return;
        }
    }
}

// January 2024 goes to December 2023. Setting the spin boxes loads nothing by itself, so the board
// is read once, after both are right.
void DispatchBoard::previousMonth()
{
    if (SEdt_Month->value() == 1) {
        SEdt_Year->setValue(SEdt_Year->value() - 1);
        SEdt_Month->setValue(12);
    } else {
        SEdt_Month->setValue(SEdt_Month->value() - 1);
    }
    refresh();
}

// The counterpart at the year's end: December 2023 goes to January 2024.
void DispatchBoard::nextMonth()
{
    if (SEdt_Month->value() == 12) {
        SEdt_Year->setValue(SEdt_Year->value() + 1);
        SEdt_Month->setValue(1);
    } else {
        SEdt_Month->setValue(SEdt_Month->value() + 1);
    }
    refresh();
}

// Needs a pending order and right 11. The editor opens with the person and day of the current
// cell; if it is left without saving, the order stays pending and the board unchanged.
void DispatchBoard::editOnCell()
{
    if (m_orderId < 1) {
        Dialogs::info(QStringLiteral("请先在左面未分配服务表中选择"));
        return;
    }
    if (!allowed(11))
        return;
    const int row = SG_EmServiceList->currentRow();
    const int column = SG_EmServiceList->currentColumn();
    const QDate day = shownDay(column);
    const QString staff = row >= 0 && row < m_month.rows.size() ? m_month.rows[row].name : QString();
    // With no day cell current the booking falls back to today at midnight, so the editor gets a
    // valid booking from here in either case.
    if (!runEditor(m_orderId, staff, QDateTime(day.isValid() ? day : Clock::today(), QTime(0, 0))))
        return;
    if (row >= 0 && column >= FirstDayColumn) {
        if (QTableWidgetItem *cell = SG_EmServiceList->item(row, column))
            cell->setText(cell->text() + QLatin1Char('*'));
    }
    // dropOrder comes first because clearPending resets m_orderId.
    dropOrder(m_orderId);
    clearPending();
}

// Both editing ways meet here. The editor lives only for this call, so its result is read before
// returning. Its fields are set before rolesApplied and the modal run.
bool DispatchBoard::runEditor(int orderId, const QString &staff, const QDateTime &booking)
{
    ServiceOrderEditor editor(this);
    editor.ModuleNo = Module::ServiceOrder;
    editor.RequestedModuleNo = Module::ServiceOrder;
    editor.SortTypeNo = ServiceLists::Categories;
    editor.RightsText = BoardRightsText;
    editor.RecordId = orderId;
    // The board's choice of staff and day stands in the editor in place
    // of the order's own.
    editor.KeepBooking = booking.isValid() ? 1 : 0;
    editor.PresetStaff = staff;
    editor.PresetBooking = booking;
    editor.rolesApplied();
    ModalRunner::run(&editor);
    return editor.SavedResult == ModuleForm::Saved;
}

// Opens an order with its own person and day. Nothing is read again unless the editor saved; a
// full refresh also drops the pending order.
void DispatchBoard::editOrder(int orderId, bool card)
{
    if (orderId < 1 || !allowed(12))
        return;
    if (!runEditor(orderId, QString(), QDateTime()))
        return;
    WaitCursor wait;
    if (card)
        listDayBookings(Lbl_EmService->text(), pendingDay());
    else
        refresh();
}

// -1 stands in place of an order id, as there is none yet. The outcome is not asked for, so the
// board is reloaded either way and a pending order is dropped.
void DispatchBoard::newOrder()
{
    if (!allowed(11))
        return;
    RecordOpener::open(-1, Module::ServiceOrder, Module::ServiceOrder, 0, QString(), BoardRightsText,
                       Module::ServiceOrder);
    WaitCursor wait;
    refresh();
}
