/*
 * Drives a two-pane window in which the current item of the left tree and a date period decide the
 * table listed on the right. The period is held by two hidden date editors and the segment box:
 * the quick buttons, year steps and range menu write to them through setPeriod(), and refresh()
 * reads them back, asks PeriodStatistics for a table and hands it to showTable(). Two pairs must
 * stay in step: m_selectedModule with the current tree item, and m_tables with the order of the
 * tree's items. The tree is filled at the first show, so RequestedModuleNo has to be settled by
 * then.
 */
#include "statisticsreportwindow.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <formreport.h>
#include <moduletree.h>
#include <reportcommands.h>
#include <reportpreview.h>
#include <session.h>
#include <smallimages.h>
#include <statisticsperiod.h>
#include <waitcursor.h>
#include <moduletreeview.h>

namespace {
// The range assumed when no menu action is ticked.
constexpr int FirstQuarter = 1100;
// Tags up to this one stand for one month and are counted by day; applyRangeMenu() compares with
// it, so tags of longer ranges must be greater.
constexpr int LastSingleMonth = 1012;
// Role on column 0 of the result list under which showTable() keeps each row's mark as an int.
constexpr int MarkRole = Qt::UserRole + 10;

QToolButton *reportButton(QWidget *parent, const QString &name, const QString &text, bool checkable = false)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    return b;
}

// For example -1 and -1007 are groups, while -1003, -1100, 0 and any positive number are not.
// selectItem() folds and unfolds only what this accepts.
bool isGroupItem(int data)
{
    // Negative data are groups, except the hidden counter rows.
    return data < 0 && data != -1100 && !(data >= -1006 && data <= -1001);
}
} // namespace

// The starting values are set before the signals are connected, so they trigger neither
// applyRangeMenu() nor a query. That is why applyRangeMenu() is called by hand here.
StatisticsReportWindow::StatisticsReportWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFmUtlmaktrept"));
    // Closing the window deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    ModuleNo = Module::StatisticsReport;
    // Only a default: fillTree() chooses between the single sales item and the full module tree by
    // this number.
    RequestedModuleNo = Module::StatisticsReport;
    resize(980, 600);
    buildLayout();

    // Made with the first quarter ticked on the current year, then today's
    // period by day until it is shown.
    m_ranges->actions().at(StatisticsPeriod::tags().indexOf(FirstQuarter))->setChecked(true);
    SpEdt_AvYear->setValue(Clock::today().year());
    applyRangeMenu();
    // Replaces the quarter's dates only. The quarter stays ticked in the menu, so the next year
    // step returns to it.
    setPeriod(Clock::today(), Clock::today(), PeriodStatistics::ByDay);

    connect(SpeedButton1, &QToolButton::clicked, this, &StatisticsReportWindow::today);
    connect(SpeedButton3, &QToolButton::clicked, this, &StatisticsReportWindow::thisWeek);
    connect(Sbtn_Month, &QToolButton::clicked, this, &StatisticsReportWindow::thisMonth);
    connect(SpeedButton8, &QToolButton::clicked, this, &StatisticsReportWindow::thisYear);
    connect(SBtn_YearPre, &QToolButton::clicked, this, &StatisticsReportWindow::previousYear);
    connect(SBtn_YearNext, &QToolButton::clicked, this, &StatisticsReportWindow::nextYear);
    // A changed year moves the period and the labels but runs no query; the list is refilled by
    // refresh().
    connect(SpEdt_AvYear, &QSpinBox::valueChanged, this, [this] { applyRangeMenu(); });
    connect(btnRange, &QToolButton::clicked, this, [this] { pmYear->popup(btnRange->mapToGlobal(QPoint(0, btnRange->height()))); });
    // The group emits triggered when an action is activated, not when code calls setChecked(), so
    // chooseRange() has to make these two calls itself.
    connect(m_ranges, &QActionGroup::triggered, this, [this] {
        applyRangeMenu();
        refresh();
    });
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &StatisticsReportWindow::refresh);
    connect(SBtn_Print, &QToolButton::clicked, this, &StatisticsReportWindow::print);
    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    // Only the begin date is watched. setPeriod() sets the end date after it and therefore updates
    // the label once more.
    connect(DTP_begin, &QDateEdit::dateChanged, this, [this] { updateDateInfo(); });
    // A click anywhere in the tree, beside the items too, works on the
    // item it leaves selected.
    ClickWatcher::onClick(TV_Left, ClickWatcher::Beside::KeepCurrent,
                          [this](QTreeWidgetItem *item) { selectItem(item ? item : TV_Left->currentItem()); });
}

StatisticsReportWindow::~StatisticsReportWindow() = default;

void StatisticsReportWindow::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    auto *tools = new QHBoxLayout;
    Sbtn_Close = reportButton(this, QStringLiteral("Sbtn_Close"), QStringLiteral("退出"));
    Sbtn_Refresh = reportButton(this, QStringLiteral("Sbtn_Refresh"), QStringLiteral("刷新"));
    SBtn_Print = reportButton(this, QStringLiteral("SBtn_Print"), QStringLiteral("打印"));
    SpeedButton1 = reportButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("今日"), true);
    SpeedButton3 = reportButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("本周"), true);
    Sbtn_Month = reportButton(this, QStringLiteral("Sbtn_Month"), QStringLiteral("本月"), true);
    SpeedButton8 = reportButton(this, QStringLiteral("SpeedButton8"), QStringLiteral("今年"), true);
    // Exclusive, so checking one of the four period buttons, by click or by setChecked(), releases
    // the one checked before.
    auto *periods = new QButtonGroup(this);
    periods->setExclusive(true);
    for (QToolButton *b : {SpeedButton1, SpeedButton3, Sbtn_Month, SpeedButton8})
        periods->addButton(b);
    SBtn_YearPre = reportButton(this, QStringLiteral("SBtn_YearPre"), QStringLiteral("◀"));
    SBtn_YearNext = reportButton(this, QStringLiteral("SBtn_YearNext"), QStringLiteral("▶"));
    Lbl_Year = new QLabel(this);
    Lbl_Year->setObjectName(QStringLiteral("Lbl_Year"));
    btnRange = reportButton(this, QStringLiteral("btnRange"), QStringLiteral("请选择"));
    pmYear = new QMenu(this);
    pmYear->setObjectName(QStringLiteral("pmYear"));
    m_ranges = new QActionGroup(this);
    m_ranges->setExclusive(true);
    // The actions join the group in the order of tags(). The constructor and chooseRange() use a
    // tag's index in that list as the action's index, so no action may be added out of turn. The
    // tag itself travels in the action's data, where applyRangeMenu() reads it.
    for (int tag : StatisticsPeriod::tags()) {
        QAction *a = pmYear->addAction(StatisticsPeriod::caption(tag));
        a->setCheckable(true);
        a->setData(tag);
        m_ranges->addAction(a);
        if (tag == 1012 || tag == 1400)
            pmYear->addSeparator();
    }
    Cbb_ChartSatType = new QComboBox(this);
    Cbb_ChartSatType->setObjectName(QStringLiteral("Cbb_ChartSatType"));
    // The order must match the values of PeriodStatistics::Segment: setPeriod() uses the segment
    // as the index, and refresh() casts the index back.
    Cbb_ChartSatType->addItems({QStringLiteral("按天分段"), QStringLiteral("按月分段"), QStringLiteral("按年分段")});
    DTP_begin = new QDateEdit(this);
    DTP_begin->setObjectName(QStringLiteral("DTP_begin"));
    DTP_End = new QDateEdit(this);
    DTP_End->setObjectName(QStringLiteral("DTP_End"));
    SpEdt_AvYear = new QSpinBox(this);
    SpEdt_AvYear->setObjectName(QStringLiteral("SpEdt_AvYear"));
    // A QSpinBox ends at 99 by default and would clamp a year such as 2024 to that. Steps beyond
    // 1900 or 9999 are clamped too, and then no signal is sent.
    SpEdt_AvYear->setRange(1900, 9999);
    // These three are never shown; they only hold the period and the year for the other methods.
    for (QWidget *hidden : std::initializer_list<QWidget *>{DTP_begin, DTP_End, SpEdt_AvYear})
        hidden->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Sbtn_Close, Sbtn_Refresh, SBtn_Print, SpeedButton1, SpeedButton3,
                                                        Sbtn_Month, SpeedButton8, SBtn_YearPre, Lbl_Year, SBtn_YearNext,
                                                        btnRange, Cbb_ChartSatType})
        tools->addWidget(w);
    tools->addStretch(1);
    root->addLayout(tools);

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    left->setObjectName(QStringLiteral("Pnl_Left"));
    auto *leftRows = new QVBoxLayout(left);
    leftRows->setContentsMargins(4, 4, 4, 4);
    TV_Left = new QTreeWidget(left);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);
    TV_Left->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: rgb(255,210,83); color: black; }"));
    leftRows->addWidget(TV_Left, 1);
    auto *note = new QLabel(QStringLiteral("说明：此处为总体统计记录情况\n详细统计分析在各模块[统计]中"), left);
    note->setObjectName(QStringLiteral("Lbl_Note"));
    leftRows->addWidget(note);
    auto *right = new QWidget(split);
    auto *rightRows = new QVBoxLayout(right);
    rightRows->setContentsMargins(0, 0, 0, 0);
    auto *heads = new QHBoxLayout;
    Lbl_StatSel = new QLabel(QStringLiteral("统计："), right);
    Lbl_StatSel->setObjectName(QStringLiteral("Lbl_StatSel"));
    Lbl_DateInfo = new QLabel(right);
    Lbl_DateInfo->setObjectName(QStringLiteral("Lbl_DateInfo"));
    heads->addWidget(Lbl_StatSel);
    heads->addStretch(1);
    heads->addWidget(Lbl_DateInfo);
    rightRows->addLayout(heads);
    LV_Main = new QTreeWidget(right);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rightRows->addWidget(LV_Main, 1);
    split->addWidget(left);
    split->addWidget(right);
    // Extra width goes to the result list, and the tree keeps its size when the window grows.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 760});
    root->addWidget(split, 1);
}

// Any requested number other than the view's falls back to the report, and so to the tree with the
// sales summary alone.
void StatisticsReportWindow::rolesApplied()
{
    if (RequestedModuleNo != Module::StatisticsView)
        RequestedModuleNo = Module::StatisticsReport;
}

// The set-up runs at the first show only. Later shows, such as after hiding the window, keep the
// chosen item and period.
void StatisticsReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (!Caption.isEmpty())
        setWindowTitle(Caption);
    fillTree();
    const QDate now = Clock::today();
    // Blocked so that the new year does not run applyRangeMenu(), which would put the ticked range
    // in place of the period about to be set. The quick buttons do the same.
    SpEdt_AvYear->blockSignals(true);
    SpEdt_AvYear->setValue(now.year());
    SpEdt_AvYear->blockSignals(false);
    setPeriod(QDate(now.year(), now.month(), 1), QDate(now.year(), now.month(), now.daysInMonth()), PeriodStatistics::ByDay);
    // refresh() would ask the user to choose an item, which an empty tree cannot offer.
    if (TV_Left->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *first = TV_Left->topLevelItem(0);
    TV_Left->setCurrentItem(first);
    // Selecting by code does not pass through selectItem(), so the module number is taken from the
    // item here.
    m_selectedModule = first->data(0, ModuleTree::DataRole).toInt();
    Sbtn_Month->setChecked(true);
    refresh();
}

// Clears the tree and both lists together, since refresh() finds a table name by the item's
// position in the tree.
void StatisticsReportWindow::fillTree()
{
    TV_Left->clear();
    m_tables.clear();
    m_codes.clear();
    if (RequestedModuleNo == Module::StatisticsReport) {
        // The sales summary alone.
        auto *item = new QTreeWidgetItem(TV_Left, {QStringLiteral("销售一览表")});
        // The sales bill number sends refresh() to PeriodStatistics::sales(), which is not given
        // the table name.
        item->setData(0, ModuleTree::DataRole, int(Module::SalesBill));
        SmallImages::apply(item, 0, 125);
        m_codes << QStringLiteral("0001");
        m_tables << QStringLiteral("tlsalebill");
        return;
    }
    ModuleTreeView::build(TV_Left, 0, QString::number(session().CurrentUserGroupNo), QStringLiteral("sOwnerSortNo"),
                          QStringLiteral("sTableNameAli"), m_codes, ModuleTree::AnalysisModules, &m_tables,
                          QString(), 0);
    // The iterator visits nested items as well, and each gets the picture whose number it carries
    // under ImageRole.
    for (QTreeWidgetItemIterator it(TV_Left); *it; ++it)
        SmallImages::apply(*it, 0, (*it)->data(0, ModuleTree::ImageRole).toInt());
    if (TV_Left->topLevelItemCount() > 0)
        TV_Left->topLevelItem(0)->setExpanded(true);
}

QDate StatisticsReportWindow::periodBegin() const
{
    return DTP_begin->date();
}

QDate StatisticsReportWindow::periodEnd() const
{
    return DTP_End->date();
}

void StatisticsReportWindow::updateDateInfo()
{
    Lbl_DateInfo->setText(QStringLiteral("从") + DTP_begin->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至")
                          + DTP_End->date().toString(QStringLiteral("yyyy-MM-dd")));
}

// Sets dates and segment without a query, so callers that want new figures call refresh()
// afterwards.
void StatisticsReportWindow::setPeriod(const QDate &begin, const QDate &end, PeriodStatistics::Segment segment)
{
    DTP_begin->setDate(begin);
    DTP_End->setDate(end);
    Cbb_ChartSatType->setCurrentIndex(segment);
    updateDateInfo();
}

void StatisticsReportWindow::today()
{
    const QDate now = Clock::today();
    SpEdt_AvYear->blockSignals(true);
    SpEdt_AvYear->setValue(now.year());
    SpEdt_AvYear->blockSignals(false);
    // With the spin box's signals blocked, applyRangeMenu() does not write the year label, so it
    // is set here.
    Lbl_Year->setText(QString::number(now.year()) + QStringLiteral("年"));
    SpeedButton1->setChecked(true);
    setPeriod(now, now, PeriodStatistics::ByDay);
    refresh();
}

void StatisticsReportWindow::thisWeek()
{
    const QDate now = Clock::today();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. On a Wednesday this adds 1 - 3 = -2
    // days, on a Sunday 1 - 7 = -6, so the week always runs from Monday to Sunday.
    const QDate monday = now.addDays(1 - now.dayOfWeek());
    SpEdt_AvYear->blockSignals(true);
    SpEdt_AvYear->setValue(now.year());
    SpEdt_AvYear->blockSignals(false);
    Lbl_Year->setText(QString::number(now.year()) + QStringLiteral("年"));
    SpeedButton3->setChecked(true);
    setPeriod(monday, monday.addDays(6), PeriodStatistics::ByDay);
    refresh();
}

void StatisticsReportWindow::thisMonth()
{
    const QDate now = Clock::today();
    SpEdt_AvYear->blockSignals(true);
    SpEdt_AvYear->setValue(now.year());
    SpEdt_AvYear->blockSignals(false);
    Lbl_Year->setText(QString::number(now.year()) + QStringLiteral("年"));
    Sbtn_Month->setChecked(true);
    // daysInMonth() gives the true last day, for example the 29th in February 2024.
    setPeriod(QDate(now.year(), now.month(), 1), QDate(now.year(), now.month(), now.daysInMonth()), PeriodStatistics::ByDay);
    refresh();
}

void StatisticsReportWindow::thisYear()
{
    const QDate now = Clock::today();
    SpEdt_AvYear->blockSignals(true);
    SpEdt_AvYear->setValue(now.year());
    SpEdt_AvYear->blockSignals(false);
    Lbl_Year->setText(QString::number(now.year()) + QStringLiteral("年"));
    SpeedButton8->setChecked(true);
    // A whole year is cut by month, giving twelve segments instead of a line per day.
    setPeriod(QDate(now.year(), 1, 1), QDate(now.year(), 12, 31), PeriodStatistics::ByMonth);
    refresh();
}

// Turns the ticked range and the year of the spin box into period, segment and labels, replacing
// whatever a quick button had set. After "本周", for instance, a step to the previous year gives the
// ticked range of that year, not a week.
void StatisticsReportWindow::applyRangeMenu()
{
    QAction *ticked = m_ranges->checkedAction();
    const int tag = ticked ? ticked->data().toInt() : FirstQuarter;
    btnRange->setText(StatisticsPeriod::caption(tag));
    const int year = SpEdt_AvYear->value();
    Lbl_Year->setText(QString::number(year) + QStringLiteral("年"));
    // There is no current item while the constructor runs, because the tree is still empty; the
    // heading then stays as it is.
    if (QTreeWidgetItem *item = TV_Left->currentItem())
        Lbl_StatSel->setText(item->text(0) + Lbl_Year->text() + btnRange->text());
    const StatisticsPeriod::Range r = StatisticsPeriod::range(tag, year);
    // A single month by day, longer ranges by month.
    setPeriod(r.begin, r.end, tag <= LastSingleMonth ? PeriodStatistics::ByDay : PeriodStatistics::ByMonth);
}

void StatisticsReportWindow::chooseRange(int tag)
{
    // An unknown tag gives -1 and leaves range, period and list untouched.
    const int at = int(StatisticsPeriod::tags().indexOf(tag));
    if (at < 0)
        return;
    m_ranges->actions().at(at)->setChecked(true);
    applyRangeMenu();
    refresh();
}

// Works through the spin box's signal, which brings in applyRangeMenu(); the list keeps its
// figures until the next refresh().
void StatisticsReportWindow::previousYear()
{
    SpEdt_AvYear->setValue(SpEdt_AvYear->value() - 1);
}

void StatisticsReportWindow::nextYear()
{
    SpEdt_AvYear->setValue(SpEdt_AvYear->value() + 1);
}

void StatisticsReportWindow::selectItem(QTreeWidgetItem *item)
{
    updateDateInfo();
    if (!item)
        return;
    // Current item and module number are set together, because refresh() takes the heading and
    // table name from the one and the kind of query from the other.
    TV_Left->setCurrentItem(item);
    m_selectedModule = item->data(0, ModuleTree::DataRole).toInt();
    if (isGroupItem(m_selectedModule)) {
        // A click on a group toggles it and folds the other top-level items, so an open group
        // closes and a closed one opens.
        const bool open = !item->isExpanded();
        for (int i = 0; i < TV_Left->topLevelItemCount(); ++i)
            if (TV_Left->topLevelItem(i) != item)
                TV_Left->topLevelItem(i)->setExpanded(false);
        item->setExpanded(open);
    }
    refresh();
}

// Queries with the stored period and the current item. Without an item it asks for one; when the
// query fails, it reports that and leaves the old list standing.
void StatisticsReportWindow::refresh()
{
    updateDateInfo();
    QTreeWidgetItem *item = TV_Left->currentItem();
    if (!item) {
        Dialogs::info(QStringLiteral("请在左面选择统计项！"));
        return;
    }
    Lbl_StatSel->setText(item->text(0) + Lbl_Year->text() + btnRange->text());
    WaitCursor wait;
    // The table-name list runs parallel to the tree's items.
    int position = 0;
    // Counts the items before the current one, parents ahead of their children. With A holding B
    // and C, followed by D, item D gets position 3 and so the fourth table name.
    for (QTreeWidgetItemIterator it(TV_Left); *it && *it != item; ++it)
        ++position;
    // A position past the end of the list yields an empty name instead of an index error.
    m_selectedTable = position < m_tables.size() ? m_tables.at(position) : QString();
    const auto segment = PeriodStatistics::Segment(Cbb_ChartSatType->currentIndex());
    QString error;
    std::optional<PeriodStatistics::Table> table;
    // Bills and quotes have a query of their own; other modules are counted through their table
    // name.
    if (m_selectedModule == Module::SalesBill || m_selectedModule == Module::Quote)
        table = PeriodStatistics::sales(m_selectedModule, segment, DTP_begin->date(), DTP_End->date(), &error);
    else if (m_selectedModule >= 0)
        table = PeriodStatistics::module(m_selectedModule, m_selectedTable, segment, DTP_begin->date(), DTP_End->date(), &error);
    else
        return;   // a group: the last result stays
    if (!table) {
        Dialogs::dbError();
        return;
    }
    showTable(*table);
}

void StatisticsReportWindow::showTable(const PeriodStatistics::Table &table)
{
    LV_Main->clear();
    QStringList titles;
    for (const PeriodStatistics::Column &c : table.columns)
        titles << c.title;
    // Set explicitly because setHeaderLabels() adds columns but does not remove them, so a
    // narrower table would keep columns of the one before.
    LV_Main->setColumnCount(int(titles.size()));
    LV_Main->setHeaderLabels(titles);
    for (int c = 0; c < table.columns.size(); ++c) {
        LV_Main->setColumnWidth(c, table.columns.at(c).width);
        if (table.columns.at(c).numeric)
            LV_Main->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    const QColor odd(255, 235, 206);
    int index = 0;
    for (const PeriodStatistics::Row &r : table.rows) {
        // The caption fills column 0 and the cells follow from column 1, so a row needs one cell
        // fewer than there are columns.
        auto *item = new QTreeWidgetItem(LV_Main, QStringList{r.caption} + r.cells);
        item->setData(0, MarkRole, int(r.mark));
        // A negative icon number means no picture.
        if (r.icon >= 0)
            SmallImages::apply(item, 0, r.icon);
        if (r.analysisIcon >= 0)
            item->setIcon(1, SmallImages::icon(r.analysisIcon));
        for (int c = 1; c < table.columns.size(); ++c)
            if (table.columns.at(c).numeric)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Rows alternate from white at index 0 to the tint at index 1. Total and analysis rows
        // override the colour but still count in the index.
        QColor fill = index % 2 == 1 ? odd : QColor(Qt::white);
        if (r.mark == PeriodStatistics::Row::Total) {
            fill = QColor(179, 211, 255);
            for (int c = 0; c < LV_Main->columnCount(); ++c) {
                QFont f = item->font(c);
                f.setBold(true);
                item->setFont(c, f);
                item->setForeground(c, QColor(Qt::red));
            }
        } else if (r.mark == PeriodStatistics::Row::Analysis) {
            fill = QColor(238, 238, 238);
        }
        // An item's background is kept per column, so every column needs the fill to colour the
        // whole row.
        for (int c = 0; c < LV_Main->columnCount(); ++c)
            item->setBackground(c, fill);
        ++index;
    }
}

// Takes the list as it stands, without a new query, and adds the window title, current item and
// period as page header.
ReportDocument StatisticsReportWindow::report() const
{
    const Session &s = session();
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    // A wide page: the report's own 279.4 x 197.6 mm.
    doc.Layout = QPageLayout(QPageSize(QSizeF(279.4, 197.6), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    QString header = windowTitle();
    if (QTreeWidgetItem *item = TV_Left->currentItem())
        header += QStringLiteral("-") + item->text(0);
    doc.PageHeader.text = header + Lbl_DateInfo->text();
    doc.PageHeader.font = ReportDocument::songFont(12);
    doc.PageHeader.place = ReportDocument::Centre;
    doc.PageFooter.text = s.ReportFooterText + QStringLiteral("制表:") + s.CurrentUserName + QStringLiteral("  日期：")
                          + Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    doc.PageFooter.font = ReportDocument::songFont(9);
    doc.PageFooter.place = ReportDocument::Centre;
    doc.PageNumbers = true;
    FormReport::fill(doc, LV_Main, QString());
    return doc;
}

void StatisticsReportWindow::print()
{
    ReportDocument doc = report();
    ReportCommands::pageSetup(doc, this);   // its answer does not stop the preview
    WaitCursor wait;
    ReportPreview::preview(doc, ReportPreview::Full, this);
}
