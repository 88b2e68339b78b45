/*
 * Fills the pages of CalendarFrame with the current user's schedule: week, month, arrangements,
 * any period and day. loadPage() runs the query for a page and then refreshes the multi-day list
 * at the left. The dates in dtpFrom and dtpTo are the shared range the queries read, so code that
 * changes the range sets them before loading. Entries travel through the grids and the day list as
 * delimited text, while list items also keep the id under PersonalIdRole. Opening and creating
 * both go through runEditor(), and a reload follows only if something was saved.
 */
#include "personalcalendarwindow.h"
#include "arrangementpage.h"
#include "calendarmodules.h"
#include "calendarmonthlayout.h"
#include "lunarcalendar.h"
#include "scheduleentryeditor.h"
#include "schedulequery.h"
#include "schedulestore.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <dialogs.h>
#include <modalrunner.h>
#include <session.h>
#include <signpictures.h>

namespace {

// Holds the entry id on items of lvList, lvTask and lbDays; opening and deleting from the two tree
// lists read it back.
constexpr int PersonalIdRole = Qt::UserRole;

QTreeWidget *entryList(QWidget *parent, const QString &name, const QStringList &headers)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(headers);
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    return l;
}

QString personalLongDate(const QDate &d)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(d, QStringLiteral("yyyy年M月d日 dddd"));
}

} // namespace

PersonalCalendarWindow::PersonalCalendarWindow(QWidget *parent)
    : CalendarFrame(parent)
{
    setObjectName(QStringLiteral("TfrmCalendar"));
    setWindowTitle(QStringLiteral("日程安排"));
    ModuleNo = CalendarModules::Schedule;
    btnNew->setText(QStringLiteral("新建日程"));
    pmMain->addAction(QStringLiteral("新建日程(&N)..."), this, [this] { newEntry(); });

    auto *taskTitle = new QLabel(QStringLiteral("多日安排"), Panel3);
    taskTitle->setObjectName(QStringLiteral("Panel4"));
    taskTitle->setStyleSheet(QStringLiteral("background:#A0ACB3;color:white;font-weight:bold;padding:2px;"));
    lvTask = entryList(Panel3, QStringLiteral("lvTask"), {QStringLiteral("主题")});
    lvTask->header()->hide();
    leftBottom()->addWidget(taskTitle);
    leftBottom()->addWidget(lvTask, 1);
    lvTaskMenu = new QMenu(lvTask);
    // Both lists share deleteSelected(); the menu passes the list it belongs to.
    lvTaskMenu->addAction(QStringLiteral("删除选中的记录"), this, [this] { deleteSelected(lvTask); });
    connect(lvTask, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { lvTaskMenu->popup(lvTask->viewport()->mapToGlobal(pos)); });

    anySheet = new QWidget(PageControl);
    anySheet->setObjectName(QStringLiteral("TabSheet4"));
    auto *al = new QVBoxLayout(anySheet);
    al->setContentsMargins(0, 0, 0, 0);
    lvList = entryList(anySheet, QStringLiteral("lvList"),
                       {QStringLiteral("主题"), QStringLiteral("时间"), QStringLiteral("地点"), QStringLiteral("创建人")});
    lvList->setAlternatingRowColors(true);
    lvList->setStyleSheet(QStringLiteral("QTreeWidget{alternate-background-color:#EEEEEE;background:white;}"));
    const int widths[] = {280, 130, 148, 120};
    for (int c = 0; c < 4; ++c)
        lvList->setColumnWidth(c, widths[c]);
    al->addWidget(lvList);
    lvListMenu = new QMenu(lvList);
    lvListMenu->addAction(QStringLiteral("删除选中的日程"), this, [this] { deleteSelected(lvList); });
    connect(lvList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { lvListMenu->popup(lvList->viewport()->mapToGlobal(pos)); });

    arrangementPage = new ArrangementPage(pmMain, PageControl);
    weekSheet->setObjectName(QStringLiteral("TabSheet1"));
    monthSheet->setObjectName(QStringLiteral("TabSheet2"));
    daySheet->setObjectName(QStringLiteral("TabSheet3"));
    // The captions in pageCaptions() are in this same order, so a page added or moved here has to
    // be changed there as well.
    setPages({weekSheet, monthSheet, arrangementPage, anySheet, daySheet});

    gsUser = new QLabel(QStringLiteral("登录用户：") + session().CurrentUserName, this);
    gsUser->setObjectName(QStringLiteral("gsUser"));
    layout()->addWidget(gsUser);

    // On an empty place of the list (nothing then stays chosen) a double
    // click starts a new entry; the task list only opens what it lists.
    ClickWatcher::onDoubleClick(lvList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (item)
            openEntry(item->data(0, PersonalIdRole).toInt());
        else
            newEntry();
    });
    ClickWatcher::onDoubleClick(lvTask, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (item)
            openEntry(item->data(0, PersonalIdRole).toInt());
    });
    // The arrangement page keeps its own range. It is copied into the date fields first because
    // loadPage() queries by those fields.
    connect(arrangementPage, &ArrangementPage::rangeChanged, this, [this] {
        dtpFrom->setDate(arrangementPage->rangeFirstDay());
        dtpTo->setDate(arrangementPage->rangeLastDay());
        refresh();
    });
    connect(arrangementPage, &ArrangementPage::newArrangementRequested, this,
            [this](const QDate &start, const QDate &end) { newArrangement(start, end); });
    connect(arrangementPage, &ArrangementPage::entryOpenRequested, this, [this](int id) {
        auto *editor = new ScheduleEntryEditor(this);
        editor->EditMode = 1;
        editor->RecordId = id;
        // A saved change is reported to the arrangement page through entryChanged() here, where
        // openEntry() would call refresh().
        if (runEditor(editor))
            arrangementPage->entryChanged();
    });

    // The creating steps: the grids, the colour categories, the quarter of
    // today's month, then "转到今天" on the day page.
    FillMonthGrid(sgCanl);
    FillMonthGrid(sgMonth);
    arrangementPage->loadColours();
    const QDate today = Clock::today();
    arrangementPage->RangeKind = ArrangementLayout::quarterOf(today.month());
    // RangeKind is set from today's month first, since it is the argument that picks the range.
    arrangementPage->chooseRange(arrangementPage->RangeKind);
    selectPage(Day);
    btnTodayClick();
    sgWeek->setCurrentCell(1, 1);
    resize(1000, 680);
}

// Builds the caption from the long date, the lunar year text and the solar term. Mode 1 puts a
// carriage return before the lunar part, mode 0 keeps it all on one line, and any other mode
// leaves Text as it was.
void PersonalCalendarWindow::DateCaptionText(int Mode, QString &Text, const QDate &Date)
{
    if (Mode != 0 && Mode != 1)
        return;
    Text = personalLongDate(Date) + QLatin1Char(' ') + (Mode == 1 ? QStringLiteral("\r") : QString())
           + LunarCalendar::LunarYearText(Date) + LunarCalendar::SolarTermText(Date);
}

CalendarFrame::PageRole PersonalCalendarWindow::pageRole(int page) const
{
    switch (page) {
    case Week: return WeekPage;
    case Month: return MonthPage;
    case Day: return DayPage;
    default: return OtherPage;
    }
}

QString PersonalCalendarWindow::pageCaptions() const
{
    return QStringLiteral("周视图;月视图;安排视图;任意时间;当天安排");
}

// Prepares the controls for a page just entered. The arrangements page hides Panel3 and brings its
// own range, so the date fields are set from it before the reload. The any-period page swaps the
// navigation for the range fields.
void PersonalCalendarWindow::pageEntered(int page)
{
    if (page == Arrangements) {
        Panel3->hide();
        dtpFrom->setDate(arrangementPage->rangeFirstDay());
        dtpTo->setDate(arrangementPage->rangeLastDay());
        refresh();
    } else if (page == AnyPeriod) {
        setNavigationVisible(false);
        setRangeFieldsVisible(true);
    }
}

void PersonalCalendarWindow::loadPage(int page)
{
    switch (page) {
    case Week:
    case AnyPeriod:
        loadSingleDays(page);
        break;
    case Month:
        loadMonth();
        break;
    case Day:
        loadDay();
        break;
    case Arrangements: {
        QList<ScheduleEntry> entries;
        if (!ScheduleQuery(session().CurrentUserName).arrangements(dtpFrom->date(), dtpTo->date(), &entries))
            Dialogs::dbError();
        arrangementPage->showEntries(entries);
        break;
    }
    default:
        break;
    }
    // This has to come after the page itself: loadMonth() moves the date fields to the range of
    // the month grid, and the multi-day list queries by the same fields.
    LoadMultiDayList();
}

// Makes a row for lvList with the sign's picture and the id in the first column's data. The item
// has no parent yet; the caller hands it to the list, which then owns it.
QTreeWidgetItem *PersonalCalendarWindow::listItem(const ScheduleEntry &e) const
{
    auto *item = new QTreeWidgetItem({e.hint, e.exec.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), e.place,
                                      e.owner, QString::number(e.sign), QString::number(e.id)});
    item->setIcon(0, QIcon(SignPictures::picture(e.sign, 16)));
    item->setData(0, PersonalIdRole, e.id);
    return item;
}

// Serves the week and any-period pages with the same query and list; the week page also gets its
// grid filled. The week cells are cleared before the query, so after a failure they do not show
// another week's entries.
void PersonalCalendarWindow::loadSingleDays(int page)
{
    if (page == Week)
        clearWeekCells();
    QList<ScheduleEntry> entries;
    if (!ScheduleQuery(session().CurrentUserName).singleDay(dtpFrom->date(), dtpTo->date(), &entries)) {
        Dialogs::dbError();
        return;
    }
    // Painting is held back while the rows are replaced, so the list does not redraw for each one.
    // The error return above comes before this, which keeps updates from staying off.
    lvList->setUpdatesEnabled(false);
    lvList->clear();
    lvList->setHeaderLabels(
        {QStringLiteral("主题"), QStringLiteral("时间"), QStringLiteral("地点"), QStringLiteral("创建人")});
    for (const ScheduleEntry &e : entries) {
        lvList->addTopLevelItem(listItem(e));
        // A week line is the id, a backquote and the subject: id 15 with "Meeting" gives
        // "15`Meeting".
        if (page == Week)
            addWeekLine(e.exec, QString::number(e.id) + QLatin1Char('`') + e.hint);
    }
    lvList->setUpdatesEnabled(true);
    if (page == Week) {
        fitWeekRows();
        sgWeek->viewport()->update();
    }
}

void PersonalCalendarWindow::loadMonth()
{
    FillMonthGrid(sgMonth);
    // The range runs from row 1, column 0 to row 6, column 6 of the small calendar, which is 6 x 7
    // = 42 days. It therefore takes in the neighbouring months' days shown in the grid.
    dtpFrom->setDate(cellDate(sgCanl, 1, 0));
    dtpTo->setDate(cellDate(sgCanl, 6, 6));
    QList<ScheduleEntry> entries;
    if (!ScheduleQuery(session().CurrentUserName).singleDay(dtpFrom->date(), dtpTo->date(), &entries)) {
        Dialogs::dbError();
        return;
    }
    // Cells are matched by their dates, so the days of the previous month
    // show their entries as the others do.
    for (const ScheduleEntry &e : entries)
        addMonthLine(e.exec.date(), QString::number(e.sign) + QLatin1Char('|') + QString::number(e.id)
                                        + QLatin1Char(';') + e.hint);
    sgMonth->viewport()->update();
}

void PersonalCalendarWindow::loadDay()
{
    lbDays->clear();
    QList<ScheduleEntry> entries;
    const bool ok = ScheduleQuery(session().CurrentUserName).dayCards(dtpFrom->date(), dtpTo->date(), &entries);
    // The heading is set before the query result is tested, so it names the day even when loading
    // failed.
    Label5->setText(personalLongDate(dtpTo->date()) + QLatin1Char(' ') + LunarCalendar::LunarYearText(dtpTo->date())
                    + LunarCalendar::SolarTermText(dtpTo->date()));
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    for (const ScheduleEntry &e : entries) {
        // The card's text is a record of lines: sign and id, subject, time with state and creator,
        // place, task, then the content. cardOf() picks the fields by line number, so both have to
        // change together. The list is the item's parent and takes it in at once.
        auto *item = new QListWidgetItem(
            QString::number(e.sign) + QLatin1Char('|') + QString::number(e.id) + QLatin1Char('\n') + e.hint
                + QLatin1Char('\n') + e.exec.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" 状态:") + e.state
                + QStringLiteral(" 创建:") + e.owner + QLatin1Char('\n') + e.place + QLatin1Char('\n')
                + QString::number(e.task) + QLatin1Char('\n') + e.content,
            lbDays);
        item->setData(PersonalIdRole, e.id);
        item->setSizeHint(cardSize());
    }
}

void PersonalCalendarWindow::LoadMultiDayList()
{
    // Cleared before the query, so a failed load leaves the list empty instead of showing another
    // range.
    lvTask->clear();
    QList<ScheduleEntry> entries;
    // The whole last day counts: an arrangement starting in its afternoon
    // is listed too.
    if (!ScheduleQuery(session().CurrentUserName).arrangements(dtpFrom->date(), dtpTo->date(), &entries)) {
        Dialogs::dbError();
        return;
    }
    for (const ScheduleEntry &e : entries) {
        auto *item = new QTreeWidgetItem(lvTask, {e.hint});
        item->setIcon(0, QIcon(SignPictures::picture(e.sign, 16)));
        item->setData(0, PersonalIdRole, e.id);
    }
}

CalendarPainting::Card PersonalCalendarWindow::cardOf(const QString &itemText, bool selected) const
{
    const QStringList lines = itemText.split(QLatin1Char('\n'));
    CalendarPainting::Card card;
    card.title = lines.value(1);
    card.rightLine = lines.value(2);
    card.line3 = QStringLiteral("  地点：") + lines.value(3);
    card.content = lines.mid(5).join(QLatin1Char('\n'));
    card.running = lines.value(2).contains(QStringLiteral("进行"));
    card.selected = selected;
    return card;
}

// Gives the sign's picture for a line with a bar, as loadMonth() writes them, and an empty pixmap
// for lines without one.
QPixmap PersonalCalendarWindow::lineIcon(const QString &line) const
{
    if (!line.contains(QLatin1Char('|')))
        return {};
    return SignPictures::picture(line.section(QLatin1Char('|'), 0, 0).toInt(), 16);
}

void PersonalCalendarWindow::openLine(const QString &line)
{
    const int id = idOfLine(line);
    if (id > 0)
        openEntry(id);
}

// Runs the editor modally and reports whether the user saved. The result is taken before the
// editor is deleted, and callers must not touch their pointer afterwards.
bool PersonalCalendarWindow::runEditor(ScheduleEntryEditor *editor)
{
    const bool saved = ModalRunner::run(editor) == ScheduleEntryEditor::ResultSaved;
    delete editor;
    return saved;
}

void PersonalCalendarWindow::openEntry(int id)
{
    if (id <= 0)
        return;
    auto *editor = new ScheduleEntryEditor(this);
    editor->EditMode = 1;
    editor->RecordId = id;
    if (runEditor(editor))
        refresh();
}

// Opens an empty editor with a start that suits the page in front. The day page presets nothing
// and leaves the editor's own start.
void PersonalCalendarWindow::newEntry()
{
    auto *editor = new ScheduleEntryEditor(this);
    switch (currentPage()) {
    case Week: {
        QDate day;
        QTime time;
        // This asks for the cell under the mouse, so it has to happen before the editor opens. If
        // the mouse is not over a usable cell, nothing is preset.
        if (weekCellAtMouse(&day, &time))
            editor->presetStart(day, time);
        break;
    }
    case Month:
        editor->presetStart(selectedMiniDate());
        break;
    case Arrangements:
        // On this page the new entry is a multi-day one, starting and ending today until the user
        // changes it.
        editor->presetMultiDay(Clock::today(), Clock::today());
        break;
    case AnyPeriod:
        editor->presetStart(dtpFrom->date());
        break;
    default:
        break;
    }
    if (runEditor(editor))
        refresh();
}

void PersonalCalendarWindow::newArrangement(const QDate &start, const QDate &end)
{
    auto *editor = new ScheduleEntryEditor(this);
    editor->presetMultiDay(start, end);
    if (runEditor(editor))
        refresh();
}

// Deletes the chosen entry of either list after a confirmation. The row goes only once the store
// has removed the entry.
void PersonalCalendarWindow::deleteSelected(QTreeWidget *list)
{
    QTreeWidgetItem *item = list->currentItem();
    // An item can stay current after it was deselected, for instance by a click beside the rows,
    // so being current is not enough to delete it.
    if (!item || !item->isSelected()) {
        Dialogs::info(QStringLiteral("请先选择需要删除的记录！"));
        return;
    }
    // Every participant sees the entry, and any of them may delete it for
    // everybody.
    const int id = item->data(0, PersonalIdRole).toInt();
    if (!Dialogs::confirm(QStringLiteral("您真的要删除此记录，删除后不能恢复?[Yes]删除,[No]不删除"),
                          QStringLiteral("提示"), true))
        return;
    ScheduleStore store;
    if (!store.remove(id)) {
        Dialogs::dbError();
        return;
    }
    // Deleting a tree item also takes it out of its list, so no reload is needed for the row to
    // disappear.
    delete item;
    Dialogs::info(QStringLiteral("已经删除！"));
}
