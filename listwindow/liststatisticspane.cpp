/*
 * Lays out the statistics page of a list and draws its chart on screen, as a picture and for
 * print. Visible buttons write their choice into hidden boxes (kind, grouping, date filter, year)
 * and then call the host window. showChart() keeps the data and draw() rebuilds the chart from it,
 * so showing or hiding the values needs no new query. The pie and its legend are neither a Qt
 * series nor a Qt legend, so layout, fonts and painting handle them separately. Saving and
 * printing share paintChart(), which sets chart and legend side by side.
 */
#include "liststatisticspane.h"

#include "chartlegendmodel.h"
#include "listwindowhost.h"
#include "statisticsperiod.h"
#include "statisticspieitem.h"

#include <moduletraitsregistry.h>
#include <QActionGroup>
#include <QCoreApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QImageWriter>
#include <QLabel>
#include <QLegend>
#include <QListView>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>
#include <functional>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <filechooser.h>
#include <reportpreview.h>
#include <rightsstring.h>
#include <rights.h>

namespace {
// The widest a pie's legend gets; where its texts start as drawn for a
// picture or a print (after a margin and the swatch).
constexpr int LegendWidest = 320;
// Margin, swatch and gap; paintLegend() puts its swatch 6 from the edge, so the two have to change
// together.
constexpr int LegendIndent = 6 + ChartLegendModel::SwatchSize + 6;

QToolButton *statsButton(QWidget *parent, const char *name, const QString &text, bool checkable = false)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    return b;
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// statement.
template <class T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

// The bars are built before the chart, though some of their handlers end in draw(), which needs
// m_view and m_pie. No handler may run until then, so the bars set their start values before they
// connect signals.
ListStatisticsPane::ListStatisticsPane(ListWindowHost *window, QWidget *parent)
    : QWidget(parent)
    , w(window)
{
    setObjectName(QStringLiteral("Pnl_StatPage"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(buildKindBar());
    v->addWidget(buildDateTools());
    v->addWidget(buildChartFilter());

    auto *chart = new QChart;
    // Without animation the chart reaches its final state as soon as it is laid out, which
    // chartImage() counts on.
    chart->setAnimationOptions(QChart::NoAnimation);
    // Bars and lines show no legend; a pie's stands beside the chart.
    chart->legend()->setVisible(false);
    m_chartArea = new QWidget(this);
    auto *area = new QHBoxLayout(m_chartArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    m_view = new QChartView(chart, m_chartArea);
    m_view->setObjectName(QStringLiteral("Chart_Main"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumHeight(220);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pie = new StatisticsPieItem(chart);
    m_pie->setZValue(1);   // above the chart's background
    // The chart does not size the pie, which is an item laid over it and no series, so each new
    // plot area is passed on here.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF &plot) { m_pie->setPlotArea(plot); });
    m_legendRows = new ChartLegendModel(this);
    m_legend = named(new QListView(m_chartArea), "Chart_Legend");
    m_legend->setModel(m_legendRows);
    m_legend->setUniformItemSizes(true);   // laid out without asking every row
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);
    m_legend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_legend->setFocusPolicy(Qt::NoFocus);
    m_legend->setContextMenuPolicy(Qt::CustomContextMenu);
    m_legend->hide();
    // The chart takes the spare width; the legend keeps the fixed width showPie() gives it.
    area->addWidget(m_view, 1);
    area->addWidget(m_legend);
    v->addWidget(m_chartArea, 3);

    PMN_MainChart = named(new QMenu(this), "PMN_MainChart");
    PMN_MainChart_Save = PMN_MainChart->addAction(QStringLiteral("统计图另存为"));
    PMN_MainChart_Print = PMN_MainChart->addAction(QStringLiteral("统计图打印"));
    PMN_ReportLV = named(new QMenu(this), "PMN_ReportLV");
    PMN_ReportLV_Print = PMN_ReportLV->addAction(QStringLiteral("打印统计表"));
    PMN_ReportLV_Excel = PMN_ReportLV->addAction(QStringLiteral("导出Excel"));
    PMN_ReportLV_Text = PMN_ReportLV->addAction(QStringLiteral("导出文本"));
    for (QWidget *shown : {static_cast<QWidget *>(m_view), static_cast<QWidget *>(m_legend)})
        connect(shown, &QWidget::customContextMenuRequested, this,
                [this, shown](const QPoint &p) { PMN_MainChart->popup(shown->mapToGlobal(p)); });
    connect(PMN_MainChart_Save, &QAction::triggered, this, &ListStatisticsPane::SaveChart);
    connect(PMN_MainChart_Print, &QAction::triggered, this, &ListStatisticsPane::PrintChart);
}

// Position carries the meaning here. The kind buttons stand in the order of the rows of
// CbB_ChartSer and of the StatisticsChartData kinds, the radio buttons in the order of
// Cbb_ChartSatType, 0 to 3. Moving one in a single list would make it choose something else.
QWidget *ListStatisticsPane::buildKindBar()
{
    auto *bar = new QWidget(this);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 0, 2, 0);
    SBtn_Chart_Bzt = statsButton(bar, "SBtn_Chart_Bzt", QStringLiteral("饼状百分比图"), true);
    SBtn_Chart_Zzt = statsButton(bar, "SBtn_Chart_Zzt", QStringLiteral("柱状图"), true);
    SBtn_Chart_Tzt = statsButton(bar, "SBtn_Chart_Tzt", QStringLiteral("条状图"), true);
    SBtn_Chart_Xzt = statsButton(bar, "SBtn_Chart_Xzt", QStringLiteral("线状图"), true);
    CbB_ChartSer = named(new QComboBox(bar), "CbB_ChartSer");
    CbB_ChartSer->addItems(StatisticsChartData::kindNames());
    CbB_ChartSer->hide();
    RBtn_Chart_Mr = named(new QRadioButton(QStringLiteral("自选"), bar), "RBtn_Chart_Mr");
    RBtn_Chart_Day = named(new QRadioButton(QStringLiteral("天"), bar), "RBtn_Chart_Day");
    RBtn_Chart_Mon = named(new QRadioButton(QStringLiteral("月"), bar), "RBtn_Chart_Mon");
    RBtn_Chart_Year = named(new QRadioButton(QStringLiteral("年"), bar), "RBtn_Chart_Year");
    RBtn_Chart_Mr->setChecked(true);
    Cbb_ChartSatType = named(new QComboBox(bar), "Cbb_ChartSatType");
    Cbb_ChartSatType->addItems({QStringLiteral("默认分类"), QStringLiteral("按天分段"), QStringLiteral("按月分段"),
                                QStringLiteral("按年分段")});
    Cbb_ChartSatType->hide();
    Chb_ChartValu = named(new QCheckBox(QStringLiteral("图上显示数值"), bar), "Chb_ChartValu");
    SBtn_ChartByDate = statsButton(bar, "SBtn_ChartByDate", QStringLiteral("按日期过滤"), true);
    ChB_ChartByDate = named(new QCheckBox(bar), "ChB_ChartByDate");
    ChB_ChartByDate->hide();
    SBtn_ChartDate_refresh = statsButton(bar, "SBtn_ChartDate_refresh", QStringLiteral("刷新"));
    const QList<QToolButton *> kinds = {SBtn_Chart_Bzt, SBtn_Chart_Zzt, SBtn_Chart_Tzt, SBtn_Chart_Xzt};
    for (QToolButton *b : kinds)
        h->addWidget(b);
    h->addWidget(CbB_ChartSer);
    h->addSpacing(12);
    for (QWidget *x : {static_cast<QWidget *>(RBtn_Chart_Mr), static_cast<QWidget *>(RBtn_Chart_Day),
                       static_cast<QWidget *>(RBtn_Chart_Mon), static_cast<QWidget *>(RBtn_Chart_Year),
                       static_cast<QWidget *>(Cbb_ChartSatType), static_cast<QWidget *>(Chb_ChartValu),
                       static_cast<QWidget *>(SBtn_ChartByDate), static_cast<QWidget *>(ChB_ChartByDate),
                       static_cast<QWidget *>(SBtn_ChartDate_refresh)})
        h->addWidget(x);
    h->addStretch(1);

    // clicked follows the user's clicks and not setChecked(), so chooseKind() can set all four
    // buttons without calling itself.
    for (int i = 0; i < kinds.size(); ++i)
        connect(kinds.at(i), &QToolButton::clicked, this, [this, i] { chooseKind(i); });
    // activated is sent for a user's choice, not for setCurrentIndex(), so code that moves the
    // hidden boxes starts no run by that alone.
    connect(CbB_ChartSer, &QComboBox::activated, this, [this] { w->RefreshStatistics(); });
    const QList<QRadioButton *> groups = {RBtn_Chart_Mr, RBtn_Chart_Day, RBtn_Chart_Mon, RBtn_Chart_Year};
    for (int i = 0; i < groups.size(); ++i)
        connect(groups.at(i), &QRadioButton::clicked, this, [this, i] { chooseGrouping(i); });
    connect(Cbb_ChartSatType, &QComboBox::activated, this, [this] { w->ApplyStatisticsGrouping(); });
    connect(Chb_ChartValu, &QCheckBox::toggled, this, [this] { draw(); });
    // clicked passes the button's new state, which arrives as the argument on.
    connect(SBtn_ChartByDate, &QToolButton::clicked, this, &ListStatisticsPane::toggleDateFilter);
    connect(SBtn_ChartDate_refresh, &QToolButton::clicked, this, [this] { w->RefreshStatistics(); });
    return bar;
}

// Two ways to pick a span live here: the week, month and year buttons go through setRange(), the
// period menu and the year arrows through periodChosen() to the host. The bar stays hidden until
// toggleDateFilter() shows it.
QWidget *ListStatisticsPane::buildDateTools()
{
    Pnl_Tool = named(new QWidget(this), "Pnl_Tool");
    auto *h = new QHBoxLayout(Pnl_Tool);
    h->setContentsMargins(2, 0, 2, 0);
    const QDate today = Clock::today();
    DTP_begin = named(new QDateEdit(StatisticsPeriod::month(today).begin, Pnl_Tool), "DTP_begin");
    DTP_End = named(new QDateEdit(StatisticsPeriod::month(today).end, Pnl_Tool), "DTP_End");
    for (QDateEdit *d : {DTP_begin, DTP_End}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    SBtn_ChartStatWeek = statsButton(Pnl_Tool, "SBtn_ChartStatWeek", QStringLiteral("本周"), true);
    SBtn_ChartStatMonth = statsButton(Pnl_Tool, "SBtn_ChartStatMonth", QStringLiteral("本月"), true);
    SBtn_ChartStatYear = statsButton(Pnl_Tool, "SBtn_ChartStatYear", QStringLiteral("本年"), true);
    SBtn_YearPre = statsButton(Pnl_Tool, "SBtn_YearPre", QStringLiteral("上一年"));
    SBtn_YearNext = statsButton(Pnl_Tool, "SBtn_YearNext", QStringLiteral("下一年"));
    SpEdt_AvYear = named(new QSpinBox(Pnl_Tool), "SpEdt_AvYear");
    // The range bounds the year arrows: a step back from 1900 leaves 1900.
    SpEdt_AvYear->setRange(1900, 2999);
    SpEdt_AvYear->setValue(today.year());
    SpEdt_AvYear->hide();
    Lbl_Year = named(new QLabel(QString::number(today.year()) + QStringLiteral("年"), Pnl_Tool), "Lbl_Year");
    Lbl_StatSel = named(new QLabel(QStringLiteral("统计："), Pnl_Tool), "Lbl_StatSel");
    btnRange = statsButton(Pnl_Tool, "btnRange", QStringLiteral("请选择"));
    btnRange->setPopupMode(QToolButton::InstantPopup);
    pmYear = named(new QMenu(btnRange), "pmYear");
    // An action group is exclusive by default, so checking one period clears the one before.
    m_periods = new QActionGroup(this);
    for (int tag : StatisticsPeriod::tags()) {
        if (tag == 1100 || tag == 2100 || tag == 2000)
            pmYear->addSeparator();
        QAction *a = pmYear->addAction(StatisticsPeriod::caption(tag));
        a->setObjectName(QStringLiteral("pmYear_%1").arg(tag));
        a->setData(tag);
        a->setCheckable(true);
        // The period checked at the start is also the answer of checkedPeriodTag() when none is
        // checked; keep the two equal.
        a->setChecked(tag == 1100);
        m_periods->addAction(a);
    }
    btnRange->setMenu(pmYear);
    h->addWidget(new QLabel(QStringLiteral("从"), Pnl_Tool));
    h->addWidget(DTP_begin);
    h->addWidget(new QLabel(QStringLiteral("至"), Pnl_Tool));
    h->addWidget(DTP_End);
    for (QWidget *x : {static_cast<QWidget *>(SBtn_ChartStatWeek), static_cast<QWidget *>(SBtn_ChartStatMonth),
                       static_cast<QWidget *>(SBtn_ChartStatYear), static_cast<QWidget *>(Lbl_StatSel),
                       static_cast<QWidget *>(SBtn_YearPre), static_cast<QWidget *>(Lbl_Year),
                       static_cast<QWidget *>(SBtn_YearNext), static_cast<QWidget *>(btnRange)})
        h->addWidget(x);
    h->addStretch(1);
    Pnl_Tool->hide();

    connect(SBtn_ChartStatWeek, &QToolButton::clicked, this, [this] { setRange(0); });
    connect(SBtn_ChartStatMonth, &QToolButton::clicked, this, [this] { setRange(1); });
    connect(SBtn_ChartStatYear, &QToolButton::clicked, this, [this] { setRange(2); });
    // triggered follows a user's pick, not setChecked(), so setPeriodTag() can move the check mark
    // without a run.
    connect(m_periods, &QActionGroup::triggered, this, [this] { periodChosen(); });
    connect(SBtn_YearPre, &QToolButton::clicked, this, [this] {
        SpEdt_AvYear->setValue(SpEdt_AvYear->value() - 1);
        periodChosen();
    });
    connect(SBtn_YearNext, &QToolButton::clicked, this, [this] {
        SpEdt_AvYear->setValue(SpEdt_AvYear->value() + 1);
        periodChosen();
    });
    return Pnl_Tool;
}

// The rows of CHB_Chart_GLFH follow ListStatistics::Options::filterCompare: 0 less, 1 equal, 2
// greater.
QWidget *ListStatisticsPane::buildChartFilter()
{
    Pnl_Char_Filter = named(new QWidget(this), "Pnl_Char_Filter");
    auto *h = new QHBoxLayout(Pnl_Char_Filter);
    h->setContentsMargins(2, 0, 2, 0);
    CHB_Chart_Filter = named(new QCheckBox(QStringLiteral("过滤条件"), Pnl_Char_Filter), "CHB_Chart_Filter");
    CHB_Chart_GLLX = named(new QComboBox(Pnl_Char_Filter), "CHB_Chart_GLLX");
    CHB_Chart_GLLX->addItems({QStringLiteral("记录数"), QStringLiteral("产品数")});
    CHB_Chart_GLFH = named(new QComboBox(Pnl_Char_Filter), "CHB_Chart_GLFH");
    CHB_Chart_GLFH->addItems({QStringLiteral("小于"), QStringLiteral("等于"), QStringLiteral("大于")});
    Sp_Chart_GLSL = named(new QSpinBox(Pnl_Char_Filter), "Sp_Chart_GLSL");
    // Set before valueChanged is connected: the minimum of 1 moves a new box off its 0, and the
    // handler would store that 1 over the saved threshold.
    Sp_Chart_GLSL->setRange(1, 100000000);
    for (QWidget *x : {static_cast<QWidget *>(CHB_Chart_Filter), static_cast<QWidget *>(CHB_Chart_GLLX),
                       static_cast<QWidget *>(CHB_Chart_GLFH), static_cast<QWidget *>(Sp_Chart_GLSL)})
        h->addWidget(x);
    h->addStretch(1);
    Pnl_Char_Filter->hide();
    connect(Sp_Chart_GLSL, &QSpinBox::valueChanged, this, [this] {
        // Nothing is stored while the text is blank, so the last number stays saved.
        if (!Sp_Chart_GLSL->text().trimmed().isEmpty())
            w->WriteSetting(QStringLiteral("qvfchartglsl"), QString::number(Sp_Chart_GLSL->value()));
    });
    return Pnl_Char_Filter;
}

// The filter bar shows for StockLines alone, the one kind for which ListStatistics::addRow()
// applies the filter.
void ListStatisticsPane::loadThreshold()
{
    const std::optional<ListSums> &sums = ModuleTraitsRegistry::get(w->moduleNo()).Sums;
    const bool shown = sums && sums->Kind == ListSums::Report::StockLines;
    Pnl_Char_Filter->setVisible(shown);
    if (!shown)
        return;
    bool ok = false;
    const int v = w->ReadSetting(QStringLiteral("qvfchartglsl")).toInt(&ok);
    // Blocked so that showing the stored value does not write it back. A setting that is no number
    // gives 5, and the box raises a stored 0 to its minimum of 1.
    const QSignalBlocker block(Sp_Chart_GLSL);
    Sp_Chart_GLSL->setValue(ok ? v : 5);
}

// Keeps one button down without a button group: a click on the button already down releases it,
// and the loop presses it again.
void ListStatisticsPane::chooseKind(int kind)
{
    const QList<QToolButton *> kinds = {SBtn_Chart_Bzt, SBtn_Chart_Zzt, SBtn_Chart_Tzt, SBtn_Chart_Xzt};
    for (int i = 0; i < kinds.size(); ++i)
        kinds.at(i)->setChecked(i == kind);
    CbB_ChartSer->setCurrentIndex(kind);
    w->ApplyStatisticsGrouping();
}

// grouping is 0 for the default, 1 for days, 2 for months and 3 for years; another value would run
// past the list. After a click the radio button is set already, but toggleDateFilter() calls this
// from code.
void ListStatisticsPane::chooseGrouping(int grouping)
{
    const QList<QRadioButton *> groups = {RBtn_Chart_Mr, RBtn_Chart_Day, RBtn_Chart_Mon, RBtn_Chart_Year};
    groups.at(grouping)->setChecked(true);
    Cbb_ChartSatType->setCurrentIndex(grouping);
    w->ApplyStatisticsGrouping();
}

// which is 0 for the week and 1 for the month; another value means the year.
void ListStatisticsPane::setRange(int which)
{
    const QDate today = Clock::today();
    const StatisticsPeriod::Range r = which == 0   ? StatisticsPeriod::week(today)
                                      : which == 1 ? StatisticsPeriod::month(today)
                                                   : StatisticsPeriod::year(today);
    DTP_begin->setDate(r.begin);
    DTP_End->setDate(r.end);
    const QList<QToolButton *> b = {SBtn_ChartStatWeek, SBtn_ChartStatMonth, SBtn_ChartStatYear};
    for (int i = 0; i < b.size(); ++i)
        b.at(i)->setChecked(i == which);
    // Only a list already grouped by a period is regrouped: a year into months (2), a week or a
    // month into days (1). The default grouping (0) stays.
    if (Cbb_ChartSatType->currentIndex() > 0) {
        Cbb_ChartSatType->setCurrentIndex(which == 2 ? 2 : 1);
        w->setStatGrouping(Cbb_ChartSatType->currentIndex());
    }
    if (ChB_ChartByDate->isChecked())
        w->RefreshStatistics();
    else
        ChB_ChartByDate->setChecked(true);   // the next run applies the range
}

// Switching on presets a whole view: the current month, as bars, by day. Switching off lifts the
// range but leaves the kind and the grouping as they are.
void ListStatisticsPane::toggleDateFilter(bool on)
{
    ChB_ChartByDate->setChecked(on);
    Pnl_Tool->setVisible(on);
    if (!on) {
        for (QToolButton *b : {SBtn_ChartStatWeek, SBtn_ChartStatMonth, SBtn_ChartStatYear})
            b->setChecked(false);
        w->RefreshStatistics();
        return;
    }
    const StatisticsPeriod::Range r = StatisticsPeriod::month(Clock::today());
    DTP_begin->setDate(r.begin);
    DTP_End->setDate(r.end);
    CbB_ChartSer->setCurrentIndex(StatisticsChartData::Bar);
    const QList<QToolButton *> kinds = {SBtn_Chart_Bzt, SBtn_Chart_Zzt, SBtn_Chart_Tzt, SBtn_Chart_Xzt};
    for (int i = 0; i < kinds.size(); ++i)
        kinds.at(i)->setChecked(i == StatisticsChartData::Bar);
    Cbb_ChartSatType->setCurrentIndex(1);
    w->setStatGrouping(1);
    SBtn_ChartStatMonth->setChecked(true);
    SBtn_ChartStatWeek->setChecked(false);
    SBtn_ChartStatYear->setChecked(false);
    // Just one of the two calls is made. chooseGrouping() is needed while the day button is not
    // down, since it moves the radio buttons too; otherwise a refresh is enough.
    if (!RBtn_Chart_Day->isChecked())
        chooseGrouping(1);
    else
        w->RefreshStatistics();
}

int ListStatisticsPane::checkedPeriodTag() const
{
    // Separators are among the menu's actions as well, but they are not checkable and so are
    // passed over.
    for (QAction *a : pmYear->actions())
        if (a->isChecked())
            return a->data().toInt();
    return 1100;
}

// A tag that is not in the menu leaves the former period checked. The host is not told, so a
// caller that wants a run has to ask for it.
void ListStatisticsPane::setPeriodTag(int tag)
{
    for (QAction *a : pmYear->actions())
        if (a->data().toInt() == tag)
            a->setChecked(true);
}

void ListStatisticsPane::periodChosen()
{
    w->ApplyStatisticsPeriod();
}

void ListStatisticsPane::showChart(const StatisticsChartData &data)
{
    m_data = data;
    draw();
}

// Starts from an empty chart each time: the last drawing's series, slices, legend rows and axes go
// first, or the new ones would stand beside them.
void ListStatisticsPane::draw()
{
    QChart *chart = m_view->chart();
    chart->removeAllSeries();
    m_pie->setSlices({}, {});
    m_legendRows->setRows({}, {});
    m_legend->hide();
    for (QAbstractAxis *a : chart->axes())
        chart->removeAxis(a);
    chart->setTitle(m_data.title);
    QLinearGradient bg(0, 0, 0, 1);
    // In this mode the gradient runs from 0 to 1 over the background itself, so it fits a chart of
    // whatever size.
    bg.setCoordinateMode(QGradient::ObjectBoundingMode);
    bg.setColorAt(0, QColor(0xEE, 0xEE, 0xEE));
    bg.setColorAt(1, Qt::white);
    chart->setBackgroundBrush(bg);
    const bool marks = Chb_ChartValu->isChecked();
    // An empty result still gets its title and background; the code below needs at least one
    // value.
    if (m_data.values.isEmpty())
        return;
    if (m_data.kind == StatisticsChartData::Pie) {
        QStringList texts;
        texts.reserve(m_data.values.size());
        // labels, values and marks are parallel: index i is the same group in each, so they must
        // be equally long.
        for (int i = 0; i < m_data.values.size(); ++i)
            texts << m_data.labels.at(i) + QLatin1Char(' ') + m_data.marks.at(i);
        m_pie->setSlices(m_data.values, texts);
        m_pie->setLabelsVisible(marks);
        // plotAreaChanged reports changes only, so the pie is also given the area as it stands
        // now.
        m_pie->setPlotArea(chart->plotArea());
        showPie(texts);
        return;
    }
    auto *axisX = new QBarCategoryAxis(chart);
    // The category axis takes a text only once, so labels must differ from one another for names
    // and values to line up.
    axisX->append(m_data.labels);
    if (m_data.labels.size() > 8)
        axisX->setLabelsAngle(-60);   // days and months stay readable
    auto *axisY = new QValueAxis(chart);
    // Leaves a tenth of headroom: a highest value of 200 gives an axis up to 220. The floor of 1
    // keeps a span when all values are 0.
    axisY->setRange(0, std::max(1.0, m_data.maximum() * 1.1));
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    if (m_data.kind == StatisticsChartData::Line) {
        auto *line = new QLineSeries(chart);
        line->setName(m_data.title);
        // The category axis puts its entry i at x = i, so the index serves as the x value.
        for (int i = 0; i < m_data.values.size(); ++i)
            line->append(i, m_data.values.at(i));
        line->setPointsVisible(true);
        line->setPointLabelsVisible(marks);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        // The series and the axes must belong to the chart before attachAxis() can join them.
        chart->addSeries(line);
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
        return;
    }
    auto *set = new QBarSet(m_data.title);
    for (double v : m_data.values)
        *set << v;
    QAbstractBarSeries *bars = m_data.kind == StatisticsChartData::HorizontalBar
                                   ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries(chart))
                                   : static_cast<QAbstractBarSeries *>(new QBarSeries(chart));
    // The series takes ownership of the set here.
    bars->append(set);
    bars->setLabelsVisible(marks);
    chart->addSeries(bars);
    // Horizontal bars swap the sides: axisX, which carries the names, goes to the left and the
    // values run along the bottom.
    const bool horizontal = m_data.kind == StatisticsChartData::HorizontalBar;
    chart->addAxis(axisX, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(axisY, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(axisX);
    bars->attachAxis(axisY);
}

// Needs the slices set beforehand, since the colours come from m_pie, and at least one text, which
// draw() ensures.
void ListStatisticsPane::showPie(const QStringList &texts)
{
    m_legendRows->setRows(texts, m_pie->sliceColours());
    // As wide as its widest row, up to a limit; a longer text is cut short. Only the widest row is asked for its size: asking
    // thousands would paint a swatch for each.
    const QFontMetrics metrics(m_legend->font());
    int widest = 0, widestRow = 0;
    for (int i = 0; i < texts.size(); ++i) {
        if (const int w = metrics.horizontalAdvance(texts.at(i)); w > widest) {
            widest = w;
            widestRow = i;
        }
    }
    const int row = m_legend->sizeHintForIndex(m_legendRows->index(widestRow)).width();
    // Both frame edges, room for a scroll bar and 4 spare. A row of 150 with a frame of 1 and a
    // scroll bar of 16 gives 150 + 2 + 16 + 4 = 172, then held between 120 and LegendWidest.
    const int chrome = 2 * m_legend->frameWidth() + m_legend->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    m_legend->setFixedWidth(std::clamp(row + chrome, 120, LegendWidest));
    m_legend->show();
}

QImage ListStatisticsPane::chartImage() const
{
    // The chart lays itself out from posted events: let it finish first.
    QCoreApplication::sendPostedEvents();
    // Each side is raised on its own: an area of 500 by 600 gives a picture of 640 by 600.
    QImage img(m_chartArea->size().expandedTo(QSize(640, 400)), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the scaled chart need not cover all of them.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintChart(p, img.rect());
    return img;
}

void ListStatisticsPane::paintChart(QPainter &painter, const QRect &target) const
{
    // The chart scaled into what the legend leaves, the legend as shown,
    // widened for its texts in sight in a print's face.
    int legend = 0;
    // isHidden() tells whether the legend itself was hidden. isVisible() would also be false while
    // the whole page is out of sight, and a pie would lose its legend.
    if (!m_legend->isHidden()) {
        const QFontMetrics metrics(m_legend->font());
        const QModelIndex first = m_legend->indexAt(QPoint(2, 2));
        int widest = 0;
        // Starts at the first row in sight, as paintLegend() does, and measures at most 100 rows,
        // so a pie of thousands of groups costs little.
        for (int row = first.isValid() ? first.row() : 0, shown = 0; row < m_legendRows->rowCount() && shown < 100; ++row, ++shown)
            widest = std::max(widest, metrics.horizontalAdvance(m_legendRows->text(row)));
        // The 8 covers what paintLegend() keeps free on the right: a widest text of 100 gets a box
        // of 105, so it is cut only once LegendWidest limits the width.
        legend = std::min(std::max(m_legend->width(), LegendIndent + widest + 8), LegendWidest);
    }
    m_view->render(&painter, QRectF(target.adjusted(0, 0, -legend, 0)), m_view->rect());
    // QRect::right() is the last pixel inside, hence the + 1: in a target 640 wide from 0, a
    // legend of 172 starts at 639 + 1 - 172 = 468, just where the chart's share ends.
    if (legend > 0)
        paintLegend(painter, QRect(target.right() + 1 - legend, target.top(), legend, target.height()));
}

void ListStatisticsPane::paintLegend(QPainter &painter, const QRect &target) const
{
    // Drawn rather than rendered as a widget, whose swatches and frame are
    // pictures: a print keeps texts and shapes. The rows from the first in
    // sight, as many as fit.
    const QModelIndex first = m_legend->indexAt(QPoint(2, 2));
    const QFontMetrics metrics(m_legend->font());
    const int size = ChartLegendModel::SwatchSize;
    // The taller of text and swatch sets the row height; the loop centres the swatch in it.
    const int line = std::max(metrics.height(), size) + 4;
    const int textLeft = target.left() + LegendIndent;
    painter.save();
    painter.setFont(m_legend->font());
    painter.fillRect(target, Qt::white);
    int row = first.isValid() ? first.row() : 0;
    // A row is drawn whole or not at all: one that would cross the bottom edge ends the loop.
    for (int y = target.top() + 2; y + line <= target.bottom() && row < m_legendRows->rowCount(); y += line, ++row) {
        ChartLegendModel::paintSwatch(painter, QRect(target.left() + 6, y + (line - size) / 2, size, size), m_legendRows->colour(row));
        painter.setPen(m_legend->palette().color(QPalette::Text));
        const QRect text(textLeft, y, target.right() - textLeft - 2, line);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_legendRows->text(row), Qt::ElideRight, text.width()));
    }
    painter.restore();
}

namespace {
// Every font of a chart, its pie and its legend with the call that sets it.
QList<std::pair<QFont, std::function<void(const QFont &)>>> chartFonts(QChart *chart, StatisticsPieItem *pie, QWidget *pieLegend)
{
    // Each entry holds the font as it is now, by value, with its setter, so the same list can put
    // it back. The setters keep plain pointers to axes, series and bar sets, so the list is good
    // only until the next draw().
    QList<std::pair<QFont, std::function<void(const QFont &)>>> fonts;
    fonts.append({chart->titleFont(), [chart](const QFont &f) { chart->setTitleFont(f); }});
    fonts.append({pie->font(), [pie](const QFont &f) { pie->setFont(f); }});
    fonts.append({pieLegend->font(), [pieLegend](const QFont &f) { pieLegend->setFont(f); }});
    QLegend *legend = chart->legend();
    fonts.append({legend->font(), [legend](const QFont &f) { legend->setFont(f); }});
    for (QAbstractAxis *a : chart->axes()) {
        fonts.append({a->labelsFont(), [a](const QFont &f) { a->setLabelsFont(f); }});
        fonts.append({a->titleFont(), [a](const QFont &f) { a->setTitleFont(f); }});
    }
    // Bar sets and point series have different calls for their label fonts, hence the two casts.
    for (QAbstractSeries *s : chart->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(s)) {
            for (QBarSet *set : bars->barSets())
                fonts.append({set->labelFont(), [set](const QFont &f) { set->setLabelFont(f); }});
        } else if (auto *points = qobject_cast<QXYSeries *>(s)) {
            fonts.append({points->pointLabelsFont(), [points](const QFont &f) { points->setPointLabelsFont(f); }});
        }
    }
    return fonts;
}
} // namespace

// Although const, this changes the fonts of the shown chart for a moment and restores them before
// returning. The order matters: picture in the screen's fonts, new faces, layout, drawing, old
// fonts, layout.
ReportDocument ListStatisticsPane::chartReport() const
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.FormImage = chartImage();   // the size the drawing prints at
    // Drawn in the reports' faces: the screen's faces name some characters
    // by their radicals in a PDF ("大" as "⼤"). The window keeps its own.
    const auto fonts = chartFonts(m_view->chart(), m_pie, m_legend);
    // Only the families are taken over, so each font keeps its own size and the 9 given here does
    // not reach the chart.
    const QStringList faces = ReportDocument::songFont(9).families();
    for (const auto &[font, set] : fonts) {
        QFont printed = font;
        printed.setFamilies(faces);
        set(printed);
    }
    // The new fonts are laid out through posted events; painting before these have run could put
    // the new letters into the old layout.
    QCoreApplication::sendPostedEvents();
    {
        // The inner block ends this painter before the fonts change back and doc is returned, so
        // the drawing is complete by then.
        QPainter p(&doc.FormDrawing);
        p.setRenderHint(QPainter::Antialiasing);
        paintChart(p, doc.FormImage.rect());
    }
    for (const auto &[font, set] : fonts)
        set(font);
    QCoreApplication::sendPostedEvents();
    return doc;
}

// fileName goes in and out: a name without a suffix comes back with .bmp added, so the caller's
// error names the file tried. Case does not matter ("Chart.JPG" is written as JPEG), and a suffix
// not listed below gives a BMP.
bool ListStatisticsPane::writeChart(const QImage &image, QString &fileName)
{
    QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty()) {
        fileName += QStringLiteral(".bmp");
        suffix = QStringLiteral("bmp");
    }
    // The picture's format follows the name, so that other programs open it.
    const QByteArray format = suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg") ? QByteArray("JPEG")
                              : suffix == QStringLiteral("png")                                   ? QByteArray("PNG")
                                                                                                  : QByteArray("BMP");
    QImageWriter writer(fileName, format);
    if (format == "JPEG")
        writer.setQuality(92);
    return writer.write(image);
}

// False stands for three outcomes: the user declined, chose no name, or the write failed; only the
// last shows an error. The picture is made after the name is chosen, so a cancelled dialog costs
// no drawing.
bool ListStatisticsPane::SaveChart()
{
    if (!Dialogs::confirm(QStringLiteral("是否另存当前统计图 ？是[Yes],否[No]")))
        return false;
    QString name = FileChooser::choose(this, QStringLiteral("SaveChartDialog"),
                                       QStringLiteral("JPEG (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|PNG (*.png)|*.png"),
                                       w->hostWidget()->windowTitle() + QStringLiteral("统计图")
                                           + Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bmp"),
                                       true);
    if (name.isEmpty())
        return false;
    if (!writeChart(chartImage(), name)) {
        Dialogs::error(QStringLiteral("统计图保存失败：") + name);
        return false;
    }
    return true;
}

// Print decides whether anything is shown, Export whether the preview is full or restricted. The
// first is tested before chartReport(), so a refused print neither draws nor touches the fonts.
void ListStatisticsPane::PrintChart()
{
    const QString rights = w->rightsText();
    if (!Rights::check(rights, RightsString::Print, false))
        return;
    const ReportDocument doc = chartReport();
    const bool full = RightsString::granted(rights, RightsString::Export);
    ReportPreview::preview(doc, full ? ReportPreview::Full : ReportPreview::Restricted, w->hostWidget());
}
