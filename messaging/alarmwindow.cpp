/*
 * Builds the window that lists the user's timed reminders and puts up a pop-up when one rings. The
 * rows of the grid are read from RemindStore by fillGrid, while the ringing and the box of today's
 * reminders work from the list held by ReminderClock. A change in the store therefore has to be
 * carried to both: deleting refills the grid and reloads the clock, clearing refills the grid and
 * empties the clock. The clock is given the user id, loaded and only then started.
 */
#include "alarmwindow.h"

#include "reminderclock.h"
#include "reminderpopup.h"
#include "remindstore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>
#include <windowopeners.h>

namespace {
// The cells of a row carry the reminder's id under this role; rowId reads it back from column 0.
constexpr int IdRole = Qt::UserRole;
// Above this many reminders the user is advised to clean up.
constexpr int ManyReminders = 50;

QToolButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

AlarmWindow::AlarmWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_clock(new ReminderClock(this))
{
    setObjectName(QStringLiteral("TFmMyTimeRemind"));
    setWindowTitle(QStringLiteral("定时提醒(闹钟)"));
    resize(640, 420);

    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    SBtn_New = button(this, "SBtn_New", QStringLiteral("新增"));
    SBtn_Edit = button(this, "SBtn_Edit", QStringLiteral("编辑"));
    SBtn_Delete = button(this, "SBtn_Delete", QStringLiteral("删除"));
    SBtn_Clear = button(this, "SBtn_Clear", QStringLiteral("清空"));
    Edt_Search = new QLineEdit(this);
    Edt_Search->setObjectName(QStringLiteral("Edt_Search"));
    Edt_Search->setPlaceholderText(QStringLiteral("提醒内容"));
    SBtn_Search = button(this, "SBtn_Search", QStringLiteral("查询"));
    SBtn_Refresh = button(this, "SBtn_Refresh", QStringLiteral("刷新"));
    SBtn_Close = button(this, "SBtn_Close", QStringLiteral("退出"));
    // The casts give the braced list one element type; buttons and a line edit together would not
    // let the compiler deduce it.
    for (QWidget *w : {static_cast<QWidget *>(SBtn_New), static_cast<QWidget *>(SBtn_Edit),
                       static_cast<QWidget *>(SBtn_Delete), static_cast<QWidget *>(SBtn_Clear),
                       static_cast<QWidget *>(Edt_Search), static_cast<QWidget *>(SBtn_Search),
                       static_cast<QWidget *>(SBtn_Refresh), static_cast<QWidget *>(SBtn_Close)})
        tools->addWidget(w);
    layout->addLayout(tools);

    Mem_Today = new QPlainTextEdit(this);
    Mem_Today->setObjectName(QStringLiteral("Mem_Today"));
    Mem_Today->setReadOnly(true);
    Mem_Today->setMaximumHeight(90);
    layout->addWidget(Mem_Today);

    SG_Remind = new QTableWidget(0, 6, this);
    SG_Remind->setObjectName(QStringLiteral("SG_Remind"));
    SG_Remind->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("提醒日期"), QStringLiteral("提醒时间"),
                                          QStringLiteral("循环提醒"), QStringLiteral("提醒内容"), QStringLiteral("提醒方式")});
    SG_Remind->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Remind->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Remind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Remind->verticalHeader()->hide();
    SG_Remind->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    layout->addWidget(SG_Remind, 1);

    connect(SBtn_New, &QToolButton::clicked, this, &AlarmWindow::newClicked);
    connect(SBtn_Edit, &QToolButton::clicked, this, &AlarmWindow::editClicked);
    connect(SBtn_Delete, &QToolButton::clicked, this, &AlarmWindow::deleteClicked);
    connect(SBtn_Clear, &QToolButton::clicked, this, &AlarmWindow::clearClicked);
    connect(SBtn_Search, &QToolButton::clicked, this, &AlarmWindow::searchClicked);
    connect(Edt_Search, &QLineEdit::returnPressed, this, &AlarmWindow::searchClicked);
    // clicked carries a bool that a direct connection would hand to fillGrid as its mode; the
    // lambda fixes the mode instead.
    connect(SBtn_Refresh, &QToolButton::clicked, this, [this] { fillGrid(AllRows); });
    connect(SBtn_Close, &QToolButton::clicked, this, &QWidget::hide);
    ClickWatcher::onDoubleClick(SG_Remind, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) {
        // Wherever it lands, the double click edits the marked row's
        // reminder (a double click on a row marks that row first); with no
        // reminder marked, or none in the grid, it adds one.
        const int id = rowId(selectedRow());
        if (id > 0)
            editReminder(id);
        else
            newClicked();
    });
    connect(m_clock, &ReminderClock::ringing, this, &AlarmWindow::ring);

    // The user id has to be set before reload(), and the today box is filled from what reload()
    // brought. A failed load is reported, but the clock is started all the same.
    m_clock->UserId = session().CurrentUserId;
    if (!m_clock->reload())
        Dialogs::dbError();
    refillToday();
    m_clock->start();
}

// The text comes from the clock and not from the store, so call this after the clock's list has
// changed.
void AlarmWindow::refillToday()
{
    Mem_Today->setPlainText(m_clock->summaryText());
}

// The user id is taken from the session again, so the clock follows a change of user. A failed
// load must not return early, or the clock would stay stopped.
void AlarmWindow::reloadReminders()
{
    m_clock->stop();
    m_clock->UserId = session().CurrentUserId;
    if (!m_clock->reload())
        Dialogs::dbError();
    refillToday();
    m_clock->start();
}

// AllRows passes an empty search text, SearchRows the text as typed, blanks included. When the
// store can't be read, the grid keeps the rows it had.
void AlarmWindow::fillGrid(int mode)
{
    WaitCursor wait;
    const auto rows = RemindStore::list(session().CurrentUserId, mode == SearchRows ? Edt_Search->text() : QString());
    if (!rows) {
        Dialogs::error(QStringLiteral("访问定时提醒数据出现错误002！"));
        return;
    }
    // Going through zero rows throws away the old items and the marked row, so no earlier
    // selection ends up on a different reminder.
    SG_Remind->setRowCount(0);
    SG_Remind->setRowCount(int(rows->size()));
    int r = 0;
    for (const RemindStore::Row &row : *rows) {
        const QDate date = ReminderRules::dateOf(row.RemindDate);
        // RemindTime counts minutes: 510 gives hour 510 / 60 = 8 and minute 510 % 60 = 30, shown
        // as 08:30:00. The % 24 wraps 1440 to 00:00, where an hour of 24 would make an invalid
        // QTime.
        const QTime time(row.RemindTime / 60 % 24, row.RemindTime % 60);
        const QStringList cells = {QString::number(r + 1), date.toString(QStringLiteral("yyyy-MM-dd")),
                                   time.toString(QStringLiteral("hh:mm:ss")),
                                   ReminderRules::cycleText(row.RecycRemindType, row.RecycRemind), row.RemindContent,
                                   ReminderRules::eventText(row.RemindEvent, row.RemindFile)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setData(IdRole, row.RemindID);
            item->setToolTip(row.RemindContent);
            // The table takes ownership of the item, and deletes it when its row is removed.
            SG_Remind->setItem(r, c, item);
        }
        ++r;
    }
    SG_Remind->resizeColumnsToContents();
    // Long texts are read in full in the row's tip, not by widening the grid.
    SG_Remind->setColumnWidth(4, qMin(SG_Remind->columnWidth(4), 280));
    // Exactly 50 rows give no advice, 51 do. The count is that of the rows just read, so a search
    // counts its matches only. The message spells out its number, so change it together with
    // ManyReminders.
    if (rows->size() > ManyReminders)
        Dialogs::info(QStringLiteral("您的提示内容有50条了,建议清理！"));
}

// Gives 0 when the row has no item, which covers the -1 of selectedRow(). Callers take 0 as "no
// reminder".
int AlarmWindow::rowId(int row) const
{
    const QTableWidgetItem *item = SG_Remind->item(row, 0);
    return item ? item->data(IdRole).toInt() : 0;
}

// Works because the grid selects whole rows: selectedRows() leaves out rows that are only partly
// selected. Single selection means there is one entry at most.
int AlarmWindow::selectedRow() const
{
    const QModelIndexList rows = SG_Remind->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Serves adding (id 0) and editing alike, with the current date and time passed along. A result
// above 0 counts as saved; only then is the grid read again, with all rows, so search results give
// way to the full list.
void AlarmWindow::editReminder(int id)
{
    const bool saved = WindowOpeners::editTimedReminder(QString(), id, Clock::today(), Clock::time()) > 0;
    // The designer belongs to the main window, which comes forward when it
    // closes: the user goes on here.
    raise();
    activateWindow();
    if (saved)
        fillGrid(AllRows);
}

void AlarmWindow::newClicked()
{
    editReminder(0);
}

void AlarmWindow::editClicked()
{
    const int id = rowId(selectedRow());
    if (id <= 0) {
        Dialogs::info(QStringLiteral("请先选择要编辑的提醒！"));
        return;
    }
    editReminder(id);
}

void AlarmWindow::deleteClicked()
{
    const int id = rowId(selectedRow());
    if (id <= 0) {
        Dialogs::info(QStringLiteral("请先选择需要删除的提醒！"));
        return;
    }
    if (!RemindStore::remove(id)) {
        Dialogs::dbError();
        return;
    }
    // The grid and the clock hold separate copies. Refilling the grid alone would leave the
    // deleted reminder in the list the clock has loaded.
    fillGrid(AllRows);
    reloadReminders();
}

void AlarmWindow::clearClicked()
{
    if (!Dialogs::confirm(QStringLiteral("您确定要清空自己的提醒记录\r清空后不能恢复？确认"), QStringLiteral("警告！"), true))
        return;
    if (!RemindStore::clear(session().CurrentUserId)) {
        Dialogs::dbError();
        return;
    }
    fillGrid(AllRows);
    // The clock is emptied directly instead of being reloaded; the today box comes after it
    // because its text is made from the clock's list.
    m_clock->clearAll();
    refillToday();
}

void AlarmWindow::searchClicked()
{
    // An empty text is what fillGrid passes for all rows, so a blank search is turned away here.
    // Trimming serves this test only.
    if (Edt_Search->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请录入查询内容！"));
        return;
    }
    fillGrid(SearchRows);
}

// The pop-up gets no parent, so it is a window of its own and can show while the alarm window is
// hidden. The list holds it by QPointer, which turns null once the pop-up is deleted.
void AlarmWindow::ring(const ActiveReminder &reminder)
{
    auto *popup = new ReminderPopup(reminder.RemindContent);
    m_popups << popup;
    popup->show();
    popup->raise();
}

QList<ReminderPopup *> AlarmWindow::popups() const
{
    QList<ReminderPopup *> out;
    // Entries of deleted pop-ups stay in m_popups as null pointers and are passed over here.
    for (const auto &p : m_popups)
        if (p)
            out << p;
    return out;
}

// The constructor leaves the grid empty; it is filled at each showing, which also replaces earlier
// search results with all rows.
void AlarmWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fillGrid(AllRows);
}

void AlarmWindow::closeEvent(QCloseEvent *event)
{
    // The clock keeps running: the window only hides.
    event->ignore();
    // An ignored close leaves the widget on screen, so it has to be hidden here.
    hide();
}
