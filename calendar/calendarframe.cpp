/*
 * Builds the common calendar window, a small month grid beside day, week and month pages, and
 * leaves the entries to virtual methods of the derived window. The year field and month box hold
 * the shown month. Picking a day in the small grid runs miniCellSelected(), which on a day or week
 * page sets the date range and calls refresh(), which calls loadPage(). Entries are kept as text
 * lines in the grid cells, and painting and mouse hits split them up again. m_busy holds back
 * loading while several controls change together. setPages() has to come before selectPage().
 */
#include "calendarframe.h"
#include "calendarmonthlayout.h"
#include "cellpainterdelegate.h"
#include <celleditors.h>
#include "lunarcalendar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <waitcursor.h>
#include <panelpainter.h>

namespace {

// Filled into cbMonth in this order, so that month() is the index plus 1.
const char *const kFrameMonthNames[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                   "七月", "八月", "九月", "十月", "十一月", "十二月"};

QToolButton *barButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Creates a missing item without the editable flag. An existing item keeps its flags, so the
// header cells that buildUi() makes unselectable stay so when their text is set later.
void setCellText(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

} // namespace

CalendarFrame::CalendarFrame(QWidget *parent)
    : QWidget(parent)
{
    // Closing the window deletes it, so it has to be created with new, and a pointer to it is
    // invalid after close().
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
    const QDate today = Clock::today();
    // The month has to be in the fields before a grid is filled, since FillMonthGrid() reads it
    // from there. No entries are loaded here: loadPage() belongs to the derived window, which does
    // not exist yet while this constructor runs.
    setYearMonth(today.year(), today.month());
    for (int c = 0; c < 7; ++c)
        setCellText(sgCanl, 0, c, CalendarPainting::weekdayShort(c));
    for (int r = 1; r <= CalendarMonthLayout::HourRows; ++r)
        setCellText(sgWeek, r, 0, CalendarMonthLayout::hourLabel(r));
    fitToFont();
}

CalendarFrame::~CalendarFrame()
{
    // A cell caption being typed must not be stored from the half-destroyed
    // window as it hides.
    CellEditors::dropOpen(this);
}

QTableWidget *CalendarFrame::makeGrid(const QString &name, int rows, int columns)
{
    auto *g = new QTableWidget(rows, columns, this);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The grids size their cells themselves, below the style's minimum too.
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setMinimumSectionSize(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(false);
    g->setFocusPolicy(Qt::StrongFocus);
    // Mouse and resize events of a table arrive at its viewport, not at the table, so the filter
    // has to sit there.
    g->viewport()->installEventFilter(this);
    // Each cell gets an item at once; buildUi() relies on this when it calls item(0,
    // c)->setFlags() without a null check.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            setCellText(g, r, c, QString());
    return g;
}

void CalendarFrame::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Pnl_top = new QWidget(this);
    Pnl_top->setObjectName(QStringLiteral("Pnl_top"));
    m_topBar = new QHBoxLayout(Pnl_top);
    m_topBar->setContentsMargins(4, 2, 4, 2);
    Sbtn_Close = barButton(Pnl_top, QStringLiteral("Sbtn_Close"), QStringLiteral("退出"));
    btnRefresh = barButton(Pnl_top, QStringLiteral("btnRefresh"), QStringLiteral("刷新"));
    btnNew = barButton(Pnl_top, QStringLiteral("btnNew"), QString());
    m_topBar->addWidget(Sbtn_Close);
    m_topBar->addWidget(btnRefresh);
    m_topBar->addWidget(btnNew);
    m_topBar->addStretch(1);
    Image5 = new QLabel(Pnl_top);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(280, 24);
    Image5->installEventFilter(this);
    m_topBar->addWidget(Image5);
    root->addWidget(Pnl_top);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    root->addLayout(body, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(210);
    auto *left = new QVBoxLayout(Panel3);
    left->setContentsMargins(4, 4, 4, 4);

    m_rangeFields = new QWidget(Panel3);
    auto *range = new QGridLayout(m_rangeFields);
    range->setContentsMargins(0, 0, 0, 0);
    dtpFrom = new QDateEdit(m_rangeFields);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpFrom->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpFrom->setCalendarPopup(true);
    dtpTo = new QDateEdit(m_rangeFields);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    dtpTo->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpTo->setCalendarPopup(true);
    lblFrom = new QLabel(QStringLiteral("从"), m_rangeFields);
    lblFrom->setBuddy(dtpFrom);
    lblTo = new QLabel(QStringLiteral("到"), m_rangeFields);
    lblTo->setBuddy(dtpTo);
    range->addWidget(lblFrom, 0, 0);
    range->addWidget(dtpFrom, 0, 1);
    range->addWidget(lblTo, 1, 0);
    range->addWidget(dtpTo, 1, 1);
    left->addWidget(m_rangeFields);
    // Hidden, the two date fields still carry the range: miniCellSelected() writes the picked day
    // or week into them.
    m_rangeFields->hide();

    m_navigation = new QWidget(Panel3);
    auto *nav = new QVBoxLayout(m_navigation);
    nav->setContentsMargins(0, 0, 0, 0);
    auto *ym = new QHBoxLayout;
    edtYear = new QLineEdit(m_navigation);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setMaxLength(4);
    // No digits at all is accepted too. QLineEdit emits returnPressed only for acceptable input,
    // so an emptied field still reaches yearEntered(), which puts a usable year back.
    edtYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtYear));
    edtYear->setFixedWidth(52);
    btnUp = barButton(m_navigation, QStringLiteral("btnUp"), QStringLiteral("▲"));
    btnUp->setToolTip(QStringLiteral("上一年"));
    btnDown = barButton(m_navigation, QStringLiteral("btnDown"), QStringLiteral("▼"));
    btnDown->setToolTip(QStringLiteral("下一年"));
    cbMonth = new QComboBox(m_navigation);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    for (const char *m : kFrameMonthNames)
        cbMonth->addItem(QString::fromUtf8(m));
    ym->addWidget(edtYear);
    ym->addWidget(btnUp);
    ym->addWidget(btnDown);
    ym->addWidget(cbMonth, 1);
    nav->addLayout(ym);
    sgCanl = makeGrid(QStringLiteral("sgCanl"), 7, 7);
    // Starting sizes only; fitToFont() replaces the height, the rows and the columns once the
    // window is built.
    sgCanl->setFixedHeight(7 * 22 + 4);
    sgCanl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgCanl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 7; ++r)
        sgCanl->setRowHeight(r, 22);
    for (int c = 0; c < 7; ++c)
        sgCanl->setColumnWidth(c, 28);
    // The weekday row stays enabled but cannot be selected.
    for (int c = 0; c < 7; ++c)
        sgCanl->item(0, c)->setFlags(Qt::ItemIsEnabled);
    sgCanl->setItemDelegate(new CellPainterDelegate(
        [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) { paintMini(p, o, i); }, sgCanl));
    nav->addWidget(sgCanl);
    btnToday = new QPushButton(QStringLiteral("转到今天"), m_navigation);
    btnToday->setObjectName(QStringLiteral("btnToday"));
    nav->addWidget(btnToday);
    left->addWidget(m_navigation);
    // Stays empty here and takes the remaining height under the navigation.
    m_leftBottom = new QVBoxLayout;
    left->addLayout(m_leftBottom, 1);
    body->addWidget(Panel3);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    body->addWidget(PageControl, 1);

    weekSheet = new QWidget(PageControl);
    weekSheet->setObjectName(QStringLiteral("weekSheet"));
    auto *wl = new QVBoxLayout(weekSheet);
    wl->setContentsMargins(0, 0, 0, 0);
    sgWeek = makeGrid(QStringLiteral("sgWeek"), CalendarMonthLayout::HourRows + 1, 8);
    sgWeek->setRowHeight(0, 50);
    for (int r = 1; r <= CalendarMonthLayout::HourRows; ++r)
        sgWeek->setRowHeight(r, 50);
    sgWeek->setItemDelegate(new CellPainterDelegate(
        [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) { paintWeek(p, o, i); }, sgWeek));
    wl->addWidget(sgWeek);

    monthSheet = new QWidget(PageControl);
    monthSheet->setObjectName(QStringLiteral("monthSheet"));
    auto *ml = new QVBoxLayout(monthSheet);
    ml->setContentsMargins(0, 0, 0, 0);
    auto *mh = new QHBoxLayout;
    SpeedButton1 = barButton(monthSheet, QStringLiteral("SpeedButton1"), QStringLiteral("◀"));
    SpeedButton1->setToolTip(QStringLiteral("上一个月"));
    SpeedButton2 = barButton(monthSheet, QStringLiteral("SpeedButton2"), QStringLiteral("▶"));
    SpeedButton2->setToolTip(QStringLiteral("下一个月"));
    lblYearMonth = new QLabel(monthSheet);
    lblYearMonth->setObjectName(QStringLiteral("lblYearMonth"));
    QFont big = lblYearMonth->font();
    big.setBold(true);
    lblYearMonth->setFont(big);
    mh->addStretch(1);
    mh->addWidget(SpeedButton1);
    mh->addWidget(lblYearMonth);
    mh->addWidget(SpeedButton2);
    mh->addStretch(1);
    ml->addLayout(mh);
    sgMonth = makeGrid(QStringLiteral("sgMonth"), 7, 7);
    sgMonth->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMonth->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 7; ++c)
        sgMonth->item(0, c)->setFlags(Qt::ItemIsEnabled);
    sgMonth->setItemDelegate(new CellPainterDelegate(
        [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) { paintMonth(p, o, i); }, sgMonth));
    ml->addWidget(sgMonth, 1);

    daySheet = new QWidget(PageControl);
    daySheet->setObjectName(QStringLiteral("daySheet"));
    m_dayLayout = new QVBoxLayout(daySheet);
    m_dayLayout->setContentsMargins(0, 0, 0, 0);
    Label5 = new QLabel(daySheet);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(big);
    m_dayLayout->addWidget(Label5);
    lbDays = new QListWidget(daySheet);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setViewMode(QListView::IconMode);
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    lbDays->setMovement(QListView::Static);
    // Holds because layoutGrids() gives each card the same size hint; cards of different heights
    // would need this switched off.
    lbDays->setUniformItemSizes(true);
    lbDays->setItemDelegate(new CellPainterDelegate(
        [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) { paintCard(p, o, i); }, lbDays));
    lbDays->viewport()->installEventFilter(this);
    m_dayLayout->addWidget(lbDays, 1);

    pmMain = new QMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    for (QWidget *w : {static_cast<QWidget *>(sgWeek), static_cast<QWidget *>(sgMonth),
                       static_cast<QWidget *>(lbDays)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &pos) {
            pmMain->popup(w->mapToGlobal(pos));
        });
    }

    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(btnRefresh, &QToolButton::clicked, this, [this] { refresh(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { newEntry(); });
    connect(btnUp, &QToolButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QToolButton::clicked, this, [this] { btnDownClick(); });
    connect(edtYear, &QLineEdit::returnPressed, this, [this] { yearEntered(); });
    // activated comes only from the user's choice, not from setCurrentIndex(), so setYearMonth()
    // can change the box without starting monthChanged().
    connect(cbMonth, &QComboBox::activated, this, [this] { monthChanged(); });
    connect(btnToday, &QPushButton::clicked, this, [this] { btnTodayClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { stepMonth(1); });
    // Row 0 is the weekday row and -1 means no current cell. m_busy is not tested here on purpose
    // of the month grid's handler below: a cell mirrored from there must still update the week
    // header, and refresh() itself holds back the load.
    connect(sgCanl, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 1)
            miniCellSelected(row, column);
    });
    // The two grids mirror each other's current cell. With m_busy set, the small grid's handler
    // runs miniCellSelected() without a reload, and its setCurrentCell() on this grid does not
    // start the mirroring again.
    connect(sgMonth, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (m_busy || row < 1)
            return;
        m_busy = true;
        sgCanl->setCurrentCell(row, column);
        m_busy = false;
    });
    // A double click anywhere in a grid: on an entry it opens it, elsewhere
    // (an empty cell, below the cells) it starts a new one.
    for (QTableWidget *grid : {sgWeek, sgMonth}) {
        ClickWatcher::onDoubleClick(grid->viewport(), [this, grid](const QPoint &at) {
            // Stored before the call because gridDoubleClicked() and the hit tests read
            // LastMousePos, in viewport coordinates.
            LastMousePos = at;
            gridDoubleClicked(grid);
        });
    }
    // Beside the cards none stays chosen, and a new entry starts there.
    ClickWatcher::onDoubleClick(lbDays, ClickWatcher::Beside::Deselect, [this](QListWidgetItem *item) {
        // A card carries its id in UserRole and passes it as a bare number, the last of the forms
        // idOfLine() reads. Without an item the double click was beside the cards.
        if (item)
            openLine(QString::number(item->data(Qt::UserRole).toInt()));
        else
            newEntry();
    });
}

// The position in this list is the page number used by selectPage() and pageRole(). A page already
// in the stack is not added twice, so the stack's own order may differ; selectPage() therefore
// goes by widget and not by index.
void CalendarFrame::setPages(const QList<QWidget *> &pages)
{
    m_pages = pages;
    for (QWidget *p : pages)
        if (PageControl->indexOf(p) < 0)
            PageControl->addWidget(p);
}

// Goes through correctedYear(), so a half-typed or empty field still gives the callers a year to
// work with.
int CalendarFrame::year() const
{
    return CalendarMonthLayout::correctedYear(edtYear->text());
}

int CalendarFrame::month() const
{
    return cbMonth->currentIndex() + 1;
}

// Changes the two fields only. Neither call emits a signal that is connected here, so the caller
// has to fill the grids and reload.
void CalendarFrame::setYearMonth(int year, int month)
{
    edtYear->setText(QString::number(year));
    cbMonth->setCurrentIndex(month - 1);
}

// Writes the dates into the rows below the weekday row. The whole cell text is replaced, so entry
// lines added by addMonthLine() are lost and have to be added again afterwards.
void CalendarFrame::FillMonthGrid(QTableWidget *grid)
{
    const int y = year();
    const int m = month();
    for (int r = 1; r <= CalendarMonthLayout::Rows; ++r)
        for (int c = 0; c < CalendarMonthLayout::Columns; ++c)
            setCellText(grid, r, c, CalendarMonthLayout::dateText(CalendarMonthLayout::cellDate(y, m, r, c), y, m));
    // The caption names the stem and animal of the year it shows.
    lblYearMonth->setText(QString::number(y) + QStringLiteral("年") + cbMonth->currentText() + QLatin1Char(' ')
                          + LunarCalendar::LunarYearText(y));
}

// The weekday row and a missing cell give an invalid date. In the month grid the text may have
// entry lines after the date, so parseDateText() has to go by the front of it.
QDate CalendarFrame::cellDate(QTableWidget *grid, int row, int column) const
{
    if (row < 1 || column < 0)
        return {};
    return CalendarMonthLayout::parseDateText(cellText(grid, row, column));
}

// With no current cell, or one in the weekday row, the first row and column stand in.
QDate CalendarFrame::selectedMiniDate() const
{
    const int row = qMax(1, sgCanl->currentRow());
    return cellDate(sgCanl, row, qMax(0, sgCanl->currentColumn()));
}

// The selection keeps its row and column, not its date: the cell in row 2, column 3 stays current
// and now stands for a day of the new month. miniCellSelected() loads a day or week page itself;
// the month page is loaded here.
void CalendarFrame::monthChanged()
{
    FillMonthGrid(sgCanl);
    const int row = qMax(1, sgCanl->currentRow());
    const int column = qMax(0, sgCanl->currentColumn());
    miniCellSelected(row, column);
    if (pageRole(m_page) == MonthPage)
        refresh();
    sgCanl->viewport()->update();
}

void CalendarFrame::btnUpClick()
{
    // At the first year the button does nothing, so the field never leaves the range.
    if (year() - 1 < CalendarMonthLayout::FirstYear)
        return;
    edtYear->setText(QString::number(year() - 1));
    monthChanged();
}

void CalendarFrame::btnDownClick()
{
    if (year() + 1 > CalendarMonthLayout::LastYear)
        return;
    edtYear->setText(QString::number(year() + 1));
    monthChanged();
}

void CalendarFrame::yearEntered()
{
    // Writes the corrected year back, so that the field shows the year the grids use.
    edtYear->setText(QString::number(CalendarMonthLayout::correctedYear(edtYear->text())));
    monthChanged();
}

void CalendarFrame::stepMonth(int step)
{
    int y = year();
    int m = month();
    // Works on local copies; when the step is refused, the fields and grids stay as they are.
    if (!CalendarMonthLayout::stepMonth(&y, &m, step))
        return;
    setYearMonth(y, m);
    FillMonthGrid(sgCanl);
    sgCanl->viewport()->update();
    refresh();
}

void CalendarFrame::setWeekHeader(int miniRow)
{
    for (int c = 0; c < 7; ++c) {
        const QString text = cellText(sgCanl, miniRow, c);
        // The date and its solar term share one cell as "date;term", which paintWeek() splits at
        // the semicolon. Column 0 of the week grid holds the hours, so day c of the small grid
        // goes to column c + 1.
        setCellText(sgWeek, 0, c + 1,
                    text + QLatin1Char(';') + LunarCalendar::SolarTermText(CalendarMonthLayout::parseDateText(text)));
    }
}

// The common end of each way to pick a day. The week header is set first because the week page
// finds the date of a column in it, and the range fields are set before refresh() so that the load
// can read them. A week page takes columns 0 to 6 of the row, a day page the same date twice.
void CalendarFrame::miniCellSelected(int row, int column)
{
    setWeekHeader(row);
    switch (pageRole(m_page)) {
    case WeekPage:
        dtpFrom->setDate(cellDate(sgCanl, row, 0));
        dtpTo->setDate(cellDate(sgCanl, row, 6));
        refresh();
        break;
    case MonthPage:
        // One cell is compared as a sample of the grid; with equal text only the selection moves
        // and nothing is loaded.
        if (cellText(sgMonth, 1, 1) != cellText(sgCanl, 1, 1))
            refresh();
        // The flag is set and cleared only if no caller holds it. Clearing it for a caller such as
        // btnTodayClick() would let the loads through before that caller has finished.
        if (!m_busy) {
            m_busy = true;
            sgMonth->setCurrentCell(row, column);
            m_busy = false;
        } else {
            sgMonth->setCurrentCell(row, column);
        }
        sgMonth->viewport()->update();
        break;
    case DayPage:
        dtpFrom->setDate(cellDate(sgCanl, row, column));
        dtpTo->setDate(cellDate(sgCanl, row, column));
        refresh();
        break;
    case OtherPage:
        break;
    }
    sgCanl->viewport()->update();
}

void CalendarFrame::btnTodayClick()
{
    const QDate today = Clock::today();
    // The steps below would each load the page. refresh() does nothing while the flag is set, so
    // the single call at the end does the work once, with the final dates.
    m_busy = true;
    dtpFrom->setDate(today);
    dtpTo->setDate(today);
    setYearMonth(today.year(), today.month());
    monthChanged();
    int row = 1;
    int column = 0;
    if (CalendarMonthLayout::cellOf(today, today.year(), today.month(), &row, &column)) {
        sgCanl->setCurrentCell(row, column);
        // Called directly as well, because setCurrentCell() emits no signal when today's cell is
        // already the current one. monthChanged() has just set the range from the old cell, and
        // this puts it back to today.
        miniCellSelected(row, column);
        if (pageRole(m_page) == MonthPage)
            sgMonth->setCurrentCell(row, column);
    }
    m_busy = false;
    refresh();
}

void CalendarFrame::setNavigationVisible(bool on)
{
    m_navigation->setVisible(on);
}

void CalendarFrame::setRangeFieldsVisible(bool on)
{
    m_rangeFields->setVisible(on);
}

void CalendarFrame::setMiniRows(bool rows)
{
    m_miniRows = rows;
    sgCanl->setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    const int row = qMax(1, sgCanl->currentRow());
    // Setting the current cell again selects it under the new behaviour: the whole week with rows,
    // a single day without.
    sgCanl->setCurrentCell(row, qMax(0, sgCanl->currentColumn()));
}

// A number outside the list set by setPages() is ignored. m_page is set first, because the
// handlers started below ask pageRole(m_page) what to do.
void CalendarFrame::selectPage(int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    m_page = page;
    PageControl->setCurrentWidget(m_pages.at(page));
    drawTabStrip();
    const PageRole role = pageRole(page);
    Panel3->show();
    if (role != OtherPage) {
        setNavigationVisible(true);
        setRangeFieldsVisible(false);
        // Read before setMiniRows() overwrites it. A change from a week page to a day or month
        // page goes to today, as a selected week names no single day.
        const bool hadRows = m_miniRows;
        m_busy = true;
        setMiniRows(role == WeekPage);
        m_busy = false;
        if (hadRows && role != WeekPage)
            btnTodayClick();
    }
    // monthChanged() loads day, week and month pages but not an OtherPage, so what such a page
    // shows on entry has to come from pageEntered().
    pageEntered(page);
    FillMonthGrid(sgMonth);
    monthChanged();
    layoutGrids();
}

void CalendarFrame::drawTabStrip()
{
    PanelPainter::drawTabStrip(Image5, pageCaptions(), m_page);
}

void CalendarFrame::refresh()
{
    // The request is dropped, not put off: code that sets m_busy has to call refresh() itself
    // after clearing it if a load is due.
    if (m_busy)
        return;
    WaitCursor wait;
    loadPage(m_page);
}

void CalendarFrame::clearWeekCells()
{
    for (int r = 1; r <= CalendarMonthLayout::HourRows; ++r)
        for (int c = 1; c <= 7; ++c)
            setCellText(sgWeek, r, c, QString());
}

// The column comes from the date alone, with no check that it lies in the shown week, so the
// caller must pass entries of that week only. The line must hold no line break, or entryLines()
// would take it for two entries.
void CalendarFrame::addWeekLine(const QDateTime &when, const QString &line)
{
    const int row = CalendarMonthLayout::hourRow(when.time().hour());
    const int column = CalendarMonthLayout::weekColumn(when.date());
    setCellText(sgWeek, row, column, cellText(sgWeek, row, column) + QLatin1Char('\n') + line);
}

// Has to run after the last addWeekLine(), since the height of a row is worked out from the texts
// of its seven days.
void CalendarFrame::fitWeekRows()
{
    for (int r = 1; r <= CalendarMonthLayout::HourRows; ++r) {
        QStringList texts;
        for (int c = 1; c <= 7; ++c)
            texts << cellText(sgWeek, r, c);
        sgWeek->setRowHeight(r, CalendarMonthLayout::weekRowHeight(texts, bandPitch()));
    }
}

void CalendarFrame::addMonthLine(const QDate &day, const QString &line)
{
    int row = 0;
    int column = 0;
    // A day that is not on the grid of the shown month is skipped.
    if (!CalendarMonthLayout::cellOf(day, year(), month(), &row, &column))
        return;
    setCellText(sgMonth, row, column, cellText(sgMonth, row, column) + QLatin1Char('\n') + line);
}

// Reads the id from three forms: "12`Meeting" gives 12, "a|12;Meeting" gives 12 and a bare "12"
// gives 12. The backquote is tested first, so a '|' in the subject of a week line does no harm.
// Text without a number in its place gives 0.
int CalendarFrame::idOfLine(const QString &line)
{
    if (line.contains(QLatin1Char('`')))
        return line.section(QLatin1Char('`'), 0, 0).toInt();
    if (line.contains(QLatin1Char('|')))
        return line.section(QLatin1Char('|'), 1).section(QLatin1Char(';'), 0, 0).toInt();
    return line.toInt();
}

QStringList CalendarFrame::entryLines(const QString &cellText)
{
    QStringList lines = cellText.split(QLatin1Char('\n'));
    // The first line is the cell's own text, a date in the month grid and nothing in the week
    // grid: "\n12`Meeting" splits into an empty part and the entry. split() returns one part even
    // for an empty text, so there is a first line to remove.
    lines.removeFirst();
    lines.removeAll(QString());
    return lines;
}

QString CalendarFrame::weekLineAtMouse() const
{
    const QModelIndex index = sgWeek->indexAt(LastMousePos);
    if (!index.isValid() || index.row() < 1 || index.column() < 1)
        return {};
    const QStringList lines = entryLines(cellText(sgWeek, index.row(), index.column()));
    // Both y values are in viewport coordinates, so their difference is the height inside the
    // cell. A result above 0 is a line number counted from 1; otherwise the mouse is on no entry.
    const int line = CalendarMonthLayout::weekLineAt(LastMousePos.y() - sgWeek->visualRect(index).top(),
                                                     int(lines.size()), bandPitch());
    return line > 0 ? lines.at(line - 1) : QString();
}

QString CalendarFrame::monthLineAtMouse() const
{
    const QModelIndex index = sgMonth->indexAt(LastMousePos);
    if (!index.isValid() || index.row() < 1)
        return {};
    const QStringList lines = entryLines(cellText(sgMonth, index.row(), index.column()));
    const int line = CalendarMonthLayout::monthLineAt(LastMousePos.y() - sgMonth->visualRect(index).top(),
                                                      int(lines.size()), bandPitch());
    return line > 0 ? lines.at(line - 1) : QString();
}

// Gives the day and hour for the last mouse point and makes that cell current. A point outside the
// cells, or in the top left corner, stands for the first hour of the first day; a day header or an
// hour label gives false and leaves both results untouched.
bool CalendarFrame::weekCellAtMouse(QDate *day, QTime *time) const
{
    QModelIndex index = sgWeek->indexAt(LastMousePos);
    int row = index.isValid() ? index.row() : 1;
    int column = index.isValid() ? index.column() : 1;
    if (row == 0 && column == 0)
        row = column = 1;
    if (row < 1 || column < 1)
        return false;
    sgWeek->setCurrentCell(row, column);
    *day = CalendarMonthLayout::parseDateText(cellText(sgWeek, 0, column));
    *time = QTime(CalendarMonthLayout::hourOfRow(row), 0);
    return day->isValid();
}

void CalendarFrame::gridDoubleClicked(QTableWidget *grid)
{
    // The header row and the hour column hold no day.
    const QModelIndex index = grid->indexAt(LastMousePos);
    // A point outside the cells passes this test on purpose: both hit tests return an empty line
    // for it, so a new entry is started.
    if (index.isValid() && (index.row() < 1 || (grid == sgWeek && index.column() < 1)))
        return;
    const QString line = grid == sgWeek ? weekLineAtMouse() : monthLineAtMouse();
    if (line.isEmpty())
        newEntry();
    else
        openLine(line);
}

bool CalendarFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image5 && event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        const int n = qMax(1, int(m_pages.size()));
        // The strip is cut into equal parts: 280 pixels and 4 pages give 70 each, so x = 150 is
        // page 2. Division leaves a remainder, with 282 pixels x = 281 gives 4, and qBound brings
        // it back to 3.
        if (me->button() == Qt::LeftButton)
            selectPage(qBound(0, int(me->position().x()) / qMax(1, Image5->width() / n), n - 1));
        return true;
    }
    // A viewport also changes size without the window doing so, for instance when a scroll bar
    // appears.
    if ((watched == sgWeek->viewport() || watched == sgMonth->viewport() || watched == lbDays->viewport())
        && event->type() == QEvent::Resize)
        layoutGrids();
    // Recorded for each mouse button, so that an action of the context menu can find the entry
    // that was under the pointer. The event still goes on to the grid.
    if ((watched == sgWeek->viewport() || watched == sgMonth->viewport())
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        LastMousePos = static_cast<QMouseEvent *>(event)->position().toPoint();
    }
    return QWidget::eventFilter(watched, event);
}

// Painting, hit tests and week row heights share this one pitch; a different value in one of them
// would open another entry than the one drawn under the mouse.
int CalendarFrame::bandPitch() const
{
    return CalendarMonthLayout::pitchFor(fontMetrics().height());
}

// Two cards fit side by side: a width of 600 gives 294, and with the 4 pixels layoutGrids() adds,
// two take 596. Height is four text lines plus 12, at least 80.
QSize CalendarFrame::cardSize() const
{
    return QSize(qMax(160, lbDays->viewport()->width() / 2 - 6), qMax(80, fontMetrics().height() * 4 + 12));
}

void CalendarFrame::fitToFont()
{
    // Everything sized in pixels grows with a larger font.
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    Image5->setFixedSize(qMax(280, 5 * (fm.horizontalAdvance(QStringLiteral("当天安排")) + 12)), qMax(24, line + 8));
    // Also keeps the constructor from calling pageCaptions(), a virtual method whose override
    // cannot be reached before the derived window exists.
    if (!m_pages.isEmpty()) // the calendar's pages exist once it is built
        drawTabStrip();
    // The minimums fit together: 7 columns of 28 plus 14 make the panel's least width of 210. With
    // a line height of 20 the rows become 26 and the small grid 7 * 26 + 4 = 186 high.
    const int cellWidth = qMax(28, fm.horizontalAdvance(QStringLiteral("30 ")) + 10);
    const int cellHeight = qMax(22, line + 6);
    for (int c = 0; c < 7; ++c)
        sgCanl->setColumnWidth(c, cellWidth);
    for (int r = 0; r < 7; ++r)
        sgCanl->setRowHeight(r, cellHeight);
    sgCanl->setFixedHeight(7 * cellHeight + 4);
    Panel3->setFixedWidth(qMax(210, 7 * cellWidth + 14));
    edtYear->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00000")) + 12);
    sgWeek->setRowHeight(0, qMax(50, 3 * line + 8));
    layoutGrids();
}

void CalendarFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void CalendarFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGrids();
}

// Shares out the space. A week viewport of 767 gives days of (767 - 50) / 7 = 102 and leaves 767 -
// 714 - 2 = 51 for the hours. Below the minimum of 40 per column the grid gets wider than its
// viewport.
void CalendarFrame::layoutGrids()
{
    const int ww = sgWeek->viewport()->width();
    const int day = qMax(40, (ww - 50) / 7);
    for (int c = 1; c <= 7; ++c)
        sgWeek->setColumnWidth(c, day);
    sgWeek->setColumnWidth(0, qMax(40, ww - 7 * day - 2));
    const int mw = sgMonth->viewport()->width();
    const int mh = sgMonth->viewport()->height();
    for (int c = 0; c < 7; ++c)
        sgMonth->setColumnWidth(c, mw / 7);
    const int header = qMax(20, fontMetrics().height() + 6);
    const int rh = qMax(40, (mh - header) / 6);
    for (int r = 1; r <= 6; ++r)
        sgMonth->setRowHeight(r, rh);
    // The header row takes what the division leaves: height 500 with a header of 21 gives six rows
    // of 79, and 500 - 474 = 26 for the header, so the grid fills its viewport exactly.
    sgMonth->setRowHeight(0, qMax(header, mh - 6 * rh));
    const QSize card = cardSize();
    lbDays->setGridSize(card + QSize(4, 4));
    for (int i = 0; i < lbDays->count(); ++i)
        lbDays->item(i)->setSizeHint(card);
}

void CalendarFrame::paintMini(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    if (i.row() == 0) {
        p->fillRect(o.rect, QColor(0xA0, 0xAC, 0xB3));
        p->setPen(Qt::white);
        p->drawText(o.rect, Qt::AlignCenter, i.data().toString());
        return;
    }
    const QString text = i.data().toString();
    const QDate day = CalendarMonthLayout::parseDateText(text);
    CalendarPainting::miniDay(p, o.rect, text, CalendarMonthLayout::inShownMonth(day, year(), month()),
                              day == Clock::today(), o.state & QStyle::State_Selected);
}

void CalendarFrame::paintWeek(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const QString text = i.data().toString();
    if (i.row() == 0) {
        if (i.column() == 0) {
            p->fillRect(o.rect, QColor(0x5E, 0x6E, 0x7A));
            return;
        }
        CalendarPainting::weekHeader(p, o.rect, i.column() - 1, text.section(QLatin1Char(';'), 0, 0),
                                     text.section(QLatin1Char(';'), 1));
        return;
    }
    if (i.column() == 0) {
        CalendarPainting::hourLabel(p, o.rect, i.row(), text);
        return;
    }
    const QStringList lines = entryLines(text);
    QStringList subjects;
    for (const QString &l : lines)
        subjects << l.section(QLatin1Char('`'), 1);
    const QDate day = CalendarMonthLayout::parseDateText(cellText(sgWeek, 0, i.column()));
    // Only the first entry of the cell supplies an icon, and weekDay() gets a null pointer when
    // there is none.
    const QPixmap icon = lines.isEmpty() ? QPixmap() : lineIcon(lines.first());
    CalendarPainting::weekDay(p, o.rect, i.row(), day == Clock::today(), subjects, icon.isNull() ? nullptr : &icon,
                              bandPitch());
}

void CalendarFrame::paintMonth(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    if (i.row() == 0) {
        CalendarPainting::monthHeader(p, o.rect, i.column());
        return;
    }
    const QString text = i.data().toString();
    const QDate day = CalendarMonthLayout::parseDateText(text);
    const QStringList lines = entryLines(text);
    QStringList subjects;
    QList<QPixmap> icons;
    for (const QString &l : lines) {
        // Cuts at the first semicolon only, so "a|12;Meeting; room 3" keeps "Meeting; room 3".
        // Subjects and icons are filled in step, entry n of one belonging to entry n of the other.
        subjects << l.section(QLatin1Char(';'), 1);
        icons << lineIcon(l);
    }
    CalendarPainting::monthDay(p, o.rect, QString::number(day.day()), LunarCalendar::SolarTermText(day),
                               CalendarMonthLayout::inShownMonth(day, year(), month()),
                               day == Clock::today() && !lines.isEmpty(), o.state & QStyle::State_Selected, subjects,
                               icons, bandPitch());
}

void CalendarFrame::paintCard(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    // The derived window builds the card from the item's text; the focus is known only to the view
    // and is added here. The first line of the same text picks the icon.
    CalendarPainting::Card card = cardOf(i.data().toString(), o.state & QStyle::State_Selected);
    card.focused = o.state & QStyle::State_HasFocus;
    CalendarPainting::dayCard(p, o.rect, card, lineIcon(i.data().toString().section(QLatin1Char('\n'), 0, 0)));
}
