/*
 * Shows the team's figures for a chosen period as a list and a bar chart, and opens module lists
 * from a row of buttons. The radio buttons only set the two date fields; the statistics button
 * then reads those dates, fills m_rows from TeamStatistics::build() and draws the chart. m_rows is
 * the state that list and chart share: both are rebuilt from it, so they show the salesmen in the
 * same order after a sort as well.
 */
#include "teamstatisticspage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>
#include <rights.h>
#include <moduledispatcher.h>

namespace {
// The decimal number is 0xFFF0E1 with blue in the high byte and red in the low one; QColor takes
// red first, hence E1, F0, FF.
const QColor LightBlue(0xE1, 0xF0, 0xFF);  // 16773345 as the list's row colour
const QString NoCustomerRights = QStringLiteral("您没有被授予客户管理模块权限,不能管理团队资源，请先到用户授权模块授权！");
} // namespace

TeamStatisticsPage::TeamStatisticsPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *periods = new QGroupBox(QStringLiteral("团队工作一览"), this);
    periods->setObjectName(QStringLiteral("RadGrop_TeamWorkDay"));
    auto *pl = new QHBoxLayout(periods);
    RadGrop_TeamWorkDay = new QButtonGroup(this);
    const QStringList names{QStringLiteral("今日"), QStringLiteral("本周"), QStringLiteral("本月"), QStringLiteral("任意")};
    for (int i = 0; i < names.size(); ++i) {
        auto *b = new QRadioButton(names.at(i), periods);
        // The button id is the position in names and is later cast to TeamStatistics::Period, so
        // the texts must stay in the order of that enum: 0 is Today, 3 is AnyDates.
        RadGrop_TeamWorkDay->addButton(b, i);
        pl->addWidget(b);
    }
    // Checking a button in code does not emit idClicked, so choosePeriod() does not run here. The
    // date fields below start at today and disabled, which is the state that choice would give.
    RadGrop_TeamWorkDay->button(0)->setChecked(true);
    top->addWidget(periods);
    DTP_beginTDGL = new QDateEdit(Clock::today(), this);
    DTP_beginTDGL->setObjectName(QStringLiteral("DTP_beginTDGL"));
    DTP_ENDTDGL = new QDateEdit(Clock::today(), this);
    DTP_ENDTDGL->setObjectName(QStringLiteral("DTP_ENDTDGL"));
    for (QDateEdit *d : {DTP_beginTDGL, DTP_ENDTDGL}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    top->addWidget(DTP_beginTDGL);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(DTP_ENDTDGL);
    SBtn_TeamWord_TJB = new QToolButton(this);
    SBtn_TeamWord_TJB->setObjectName(QStringLiteral("SBtn_TeamWord_TJB"));
    SBtn_TeamWord_TJB->setText(QStringLiteral("生成统计"));
    top->addWidget(SBtn_TeamWord_TJB);
    top->addStretch();
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    LV_TDGL_GZYL = new QTreeWidget(this);
    LV_TDGL_GZYL->setObjectName(QStringLiteral("LV_TDGL_GZYL"));
    LV_TDGL_GZYL->setRootIsDecorated(false);
    LV_TDGL_GZYL->setHeaderLabels(TeamStatistics::columnTitles());
    // One width per statistics column; a new column needs an entry here, as the loop runs to
    // ColumnCount.
    const int widths[] = {110, 85, 90, 90, 90, 90};
    for (int i = 0; i < TeamStatistics::ColumnCount; ++i)
        LV_TDGL_GZYL->setColumnWidth(i, widths[i]);
    LV_TDGL_GZYL->header()->setSectionsClickable(true);
    middle->addWidget(LV_TDGL_GZYL, 1);
    auto *chartSide = new QVBoxLayout;
    Chart_TeamWork = new QChartView(new QChart, this);
    Chart_TeamWork->setObjectName(QStringLiteral("Chart_TeamWork"));
    Chart_TeamWork->setMinimumWidth(360);
    Chart_TeamWork->chart()->legend()->setAlignment(Qt::AlignRight);
    chartSide->addWidget(Chart_TeamWork, 1);
    CHB_ShowValues = new QCheckBox(QStringLiteral("标注数值"), this);
    CHB_ShowValues->setObjectName(QStringLiteral("CHB_ShowValues"));
    CHB_ShowValues->setChecked(true);
    chartSide->addWidget(CHB_ShowValues);
    middle->addLayout(chartSide, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(new QLabel(QStringLiteral("提示：更多详尽组合分析请到相关模块查询统计"), this));

    GroupBox_Monitor = new QGroupBox(QStringLiteral("团队工作监控"), this);
    GroupBox_Monitor->setObjectName(QStringLiteral("GroupBox_Monitor"));
    auto *ml = new QHBoxLayout(GroupBox_Monitor);
    const struct { const char *name; const char *text; int module; const char *missing; } monitors[] = {
        {"SpeedButton2", "全部商务联系", Module::BusinessContact, "您没有被授予商务联系模块权限，请先到用户授权模块授权！"},
        {"SpeedButton4", "全部的报价单", Module::Quote, "您没有被授予机会报价模块权限，请先到用户授权模块授权！"},
        {"SpeedButton16", "报价产品明细", Module::QuoteLines, "您没有被授予机会报价产品明细模块权限，请先到用户授权模块授权！"},
        {"SpeedButton5", "全部的销售单", Module::SalesBill, "您没有被授予销售单模块权限，请先到用户授权模块授权！"},
        {"SpeedButton14", "销售产品明细", Module::SalesBillLines, "您没有被授予销售产品明细模块权限，请先到用户授权模块授权！"},
        {"SpeedButton1", "全部客户档案", Module::Customer, "您没有被授予客户管理模块权限，请先到用户授权模块授权！"},
    };
    for (const auto &m : monitors) {
        auto *b = new QToolButton(GroupBox_Monitor);
        b->setObjectName(QString::fromLatin1(m.name));
        b->setText(QString::fromUtf8(m.text));
        ml->addWidget(b);
        // The lambda outlives this loop and the local table, so it captures its own copies of the
        // module number and the message.
        const int module = m.module;
        const QString missing = QString::fromUtf8(m.missing);
        connect(b, &QToolButton::clicked, this, [this, module, missing] { openModuleList(module, missing); });
    }
    ml->addStretch();
    layout->addWidget(GroupBox_Monitor);

    connect(RadGrop_TeamWorkDay, &QButtonGroup::idClicked, this, &TeamStatisticsPage::choosePeriod);
    // The order matters, because drawChart() reads the m_rows that buildStatistics() fills. If the
    // rights check stops the build, the chart is drawn again from the rows already there.
    connect(SBtn_TeamWord_TJB, &QToolButton::clicked, this, [this] {
        buildStatistics();
        drawChart();
    });
    connect(LV_TDGL_GZYL->header(), &QHeaderView::sectionClicked, this, &TeamStatisticsPage::sortBy);
}

// Sets the date fields for the chosen period without running a query; the figures change with the
// next press of the statistics button. For free dates the fields are unlocked and keep their
// present values as a starting point.
void TeamStatisticsPage::choosePeriod(int period)
{
    DTP_beginTDGL->setEnabled(false);
    DTP_ENDTDGL->setEnabled(false);
    if (period == TeamStatistics::AnyDates) {
        DTP_beginTDGL->setEnabled(true);
        DTP_ENDTDGL->setEnabled(true);
        return;
    }
    const auto [from, to] = TeamStatistics::periodDates(TeamStatistics::Period(period), Clock::today());
    DTP_beginTDGL->setDate(from);
    DTP_ENDTDGL->setDate(to);
}

void TeamStatisticsPage::buildStatistics()
{
    WaitCursor wait;
    // Checked before anything is cleared, so a user without the right keeps the list as it was.
    if (!Rights::inTree(Module::Customer, 0)) {
        Dialogs::info(NoCustomerRights);
        return;
    }
    LV_TDGL_GZYL->clear();
    const TeamStatistics::Result result = TeamStatistics::build(DTP_beginTDGL->date(), DTP_ENDTDGL->date());
    m_rows = result.rows;
    fillList();
    // Reported after the list is filled: the figures gathered before the failing query are already
    // in it, and those of the later steps show as zero. If the salesmen themselves could not be
    // read, the list is empty.
    if (!result.error.isEmpty())
        Dialogs::dbError(result.error);
}

void TeamStatisticsPage::fillList()
{
    LV_TDGL_GZYL->clear();
    for (int r = 0; r < m_rows.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < TeamStatistics::ColumnCount; ++c)
            cells << m_rows.at(r).text(c);
        auto *item = new QTreeWidgetItem(LV_TDGL_GZYL, cells);
        // The user id travels with the row in the first column, as the visible cells hold only the
        // name.
        item->setData(0, Qt::UserRole, m_rows.at(r).userId);
        if (r % 2 == 1)
            for (int c = 0; c < TeamStatistics::ColumnCount; ++c)
                item->setBackground(c, LightBlue);
    }
}

void TeamStatisticsPage::sortBy(int column)
{
    // A second click on the same column turns the direction round, while another column keeps the
    // present one. With the initial values (column 0, descending) a first click on the names sorts
    // ascending, and a first click on an amount puts the largest on top.
    m_ascending = column == m_sortColumn ? !m_ascending : m_ascending;
    m_sortColumn = column;
    // The rows are sorted rather than the list items, whose texts would put "10" before "9". The
    // stable sort leaves equal rows in their previous order, so sorting by name and then by a
    // figure keeps the names ordered within ties.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto &a, const auto &b) {
        return m_ascending ? TeamStatistics::less(a, b, column) : TeamStatistics::less(b, a, column);
    });
    LV_TDGL_GZYL->header()->setSortIndicatorShown(true);
    // Only the arrow is set here; the tree widget's own sorting is not enabled and does not move
    // the items.
    LV_TDGL_GZYL->header()->setSortIndicator(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    fillList();
    drawChart();
}

QString TeamStatisticsPage::chartTitle() const
{
    return Chart_TeamWork->chart()->title();
}

QList<QPair<QString, MoneyAmount::Cents>> TeamStatisticsPage::bars() const
{
    QList<QPair<QString, MoneyAmount::Cents>> list;
    for (const auto &row : m_rows)
        list << qMakePair(row.user, row.billAmount);
    return list;
}

void TeamStatisticsPage::drawChart()
{
    QChart *chart = Chart_TeamWork->chart();
    // The chart object is reused for each drawing, so the old bars and axes have to go first or
    // they would pile up beside the new ones.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    if (m_rows.isEmpty())
        return;
    const int period = RadGrop_TeamWorkDay->checkedId();
    chart->setTitle(TeamStatistics::periodText(TeamStatistics::Period(period), DTP_beginTDGL->date(), DTP_ENDTDGL->date())
                    + QStringLiteral("业务员销售金额排行"));
    auto *series = new QBarSeries;
    QStringList labels;
    double top = 0;
    for (const auto &row : std::as_const(m_rows)) {
        // One set per salesman under a single category gives each of them a separate colour and
        // legend entry. The sums stay in cents up to this point; the chart needs a double.
        auto *set = new QBarSet(row.user);
        const double value = MoneyAmount::toStored(row.billAmount);
        *set << value;
        top = std::max(top, value);
        series->append(set);
    }
    labels << QStringLiteral("销售单金额");
    series->setLabelsVisible(CHB_ShowValues->isChecked());
    series->setLabelsFormat(QStringLiteral("@value"));
    // The series and each axis must belong to the chart before attachAxis() can join them. The
    // chart takes ownership of what is added.
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    // Leaves a tenth of headroom for the value labels: a top of 2000 gives a range up to 2200,
    // which applyNiceNumbers() may round further. With no sales the range is 0 to 1, as it must
    // not be empty.
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

void TeamStatisticsPage::openModuleList(int module, const QString &missing)
{
    if (!Rights::inTree(module, 0)) {
        Dialogs::info(missing);
        return;
    }
    const Session &s = session();
    ModuleDispatcher().open(
        {.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = module});
}
