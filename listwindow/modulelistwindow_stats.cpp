// The statistics side of the module list window: switching between the
// records and the statistics, what is counted and over which period, and
// the commands of the statistics table.
#include "modulelistwindow.h"

#include "heatanalysisbar.h"
#include "listprintexport.h"
#include "liststatisticspane.h"
#include "statisticsperiod.h"
#include "tableindexes.h"

#include <moduletraitsregistry.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <coremodules.h>
#include <windowregistry.h>
#include <dialogs.h>
#include <formreport.h>
#include <reportcommands.h>
#include <reportpreview.h>
#include <rightsstring.h>
#include <session.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <rights.h>
#include <listexport.h>

namespace {
// Marks the extra dealer row that SwitchListOrChart puts into LV_Left. The value sits in the row's
// UserRole slot, and both the removal of the row and fillStatisticsInput recognise it by that
// value, not by its text.
constexpr int DealerRanking = -Module::Dealer;
}

// The pane and the table share the spare height 3 to 2, while the title between them gets no
// stretch. The pane has to be made first, because the table's context menu and its actions belong
// to it and the connections below use them.
QWidget *ModuleListWindow::buildStatisticsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    StatisticsPane = new ListStatisticsPane(this, page);
    Lbl_ChartTitle = new QLabel(page);
    Lbl_ChartTitle->setObjectName(QStringLiteral("Lbl_ChartTitle"));
    Lbl_ChartTitle->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    LV_Report = new QTreeWidget(page);
    LV_Report->setObjectName(QStringLiteral("LV_Report"));
    LV_Report->setRootIsDecorated(false);
    LV_Report->setAlternatingRowColors(true);
    LV_Report->header()->setStretchLastSection(false);
    LV_Report->header()->setSectionsClickable(true);
    LV_Report->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(StatisticsPane, 3);
    v->addWidget(Lbl_ChartTitle);
    v->addWidget(LV_Report, 2);
    connect(LV_Report->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortListView(LV_Report, c); });
    // For a scrolling view such as a tree, Qt gives this point in viewport coordinates. Mapping it
    // from the tree itself would shift the menu by the height of the header.
    connect(LV_Report, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        StatisticsPane->PMN_ReportLV->popup(LV_Report->viewport()->mapToGlobal(p));
    });
    connect(StatisticsPane->PMN_ReportLV_Print, &QAction::triggered, this, &ModuleListWindow::PrintStatisticsTable);
    connect(StatisticsPane->PMN_ReportLV_Excel, &QAction::triggered, this, &ModuleListWindow::ExportStatisticsTable);
    // A deliberate departure from an entry that does nothing: "导出文本"
    // writes the table to the text window, as the list's own does.
    connect(StatisticsPane->PMN_ReportLV_Text, &QAction::triggered, this, [this] { ListPrintExport::ExportListText(LV_Report); });
    return page;
}

// Tab 1 is the statistics, any other value the records. A widget hidden for the statistics has to
// be shown again on the way back, so a change to one branch usually needs its counterpart in the
// other. Each branch refreshes last, once the controls have been set.
void ModuleListWindow::SwitchListOrChart(int tab)
{
    const bool stat = tab == 1;
    Pnl_Left->show();
    if (stat) {
        TV_Left_Usally->hide();
        SBtn_ListSearch->hide();
        SBtn_ListSearch_stat->show();
        TBar_Main->hide();
        Pnl_SearchList->show();
        ChB_RelDateSearch->setChecked(false);
        Pnl_CustAnasi->switchOff();
        SB_Main->hide();
        Pnl_CenterTop->hide();
        Nb_Main->setCurrentIndex(Statistics);
        LV_TopicName->hide();
        LV_Left->headerItem()->setText(0, QStringLiteral("可选择—>统计主题"));
        Pnl_CenterBottom->hide();
        if (PC_LeftTop->currentIndex() == 2)
            PC_LeftTop->setCurrentIndex(1);
        PC_LeftTop->setTabVisible(2, false);
        // The blocker lives until the return below, so resetting the chart type to the pie sends
        // no signal. It covers CbB_ChartSer alone; the four chart buttons are set by hand to
        // match.
        const QSignalBlocker block(StatisticsPane->CbB_ChartSer);
        StatisticsPane->CbB_ChartSer->setCurrentIndex(StatisticsChartData::Pie);
        StatisticsPane->SBtn_Chart_Bzt->setChecked(true);
        for (QToolButton *b : {StatisticsPane->SBtn_Chart_Zzt, StatisticsPane->SBtn_Chart_Tzt, StatisticsPane->SBtn_Chart_Xzt})
            b->setChecked(false);
        // StatGrouping is reset together with the combo box, since RefreshStatistics passes on the
        // member and does not look at the box.
        StatisticsPane->Cbb_ChartSatType->setCurrentIndex(0);
        StatGrouping = 0;
        StatisticsPane->loadThreshold();
        // Only modules whose traits ask for it get the dealer ranking. It is appended as the last
        // row, which is where the way back looks for it.
        if (traits().Sums && traits().Sums->DealerRanking) {
            auto *dealers = new QTreeWidgetItem(LV_Left, QStringList{QStringLiteral("经销商排行"), QStringLiteral("sCustom"),
                                                                     QStringLiteral("1"), QStringLiteral("0")});
            dealers->setData(0, Qt::UserRole, DealerRanking);
        }
        PC_LeftTop->setCurrentIndex(1);
        StatisticsPane->RBtn_Chart_Mr->click();   // as by a click: runs the statistics
        return;
    }
    // The last row goes only if it carries the dealer mark, so an ordinary topic at the end of the
    // list stays. takeTopLevelItem hands over ownership of the row, hence the delete.
    if (traits().Sums && traits().Sums->DealerRanking && LV_Left->topLevelItemCount() > 0
        && LV_Left->topLevelItem(LV_Left->topLevelItemCount() - 1)->data(0, Qt::UserRole).toInt() == DealerRanking)
        delete LV_Left->takeTopLevelItem(LV_Left->topLevelItemCount() - 1);
    TV_Left_Usally->setVisible(TV_Left_Usally->topLevelItemCount() > 0);
    SBtn_ListSearch->show();
    SBtn_ListSearch_stat->hide();
    TBar_Main->show();
    // The bar opened for the statistics stays unless it was last closed.
    const bool bar = UserSettings::read(QStringLiteral("qvfListsearch")) != QStringLiteral("0");
    Pnl_SearchList->setVisible(bar);
    ChB_RelDateSearch->setVisible(bar);
    LV_TopicName->show();
    LV_Left->headerItem()->setText(0, QStringLiteral("可选择—>主题分类"));
    SB_Main->show();
    PC_LeftTop->setTabVisible(2, true);
    PC_LeftTop->setCurrentIndex(0);
    // A stored style below DbGrid is raised to DbGrid, and a higher one is used as it stands.
    SetDisplayStyle(std::max(storedStyle(), int(DbGrid)));
    Pnl_CenterBottom->setVisible(!WindowRegistry::instance().isLineView(RequestedModuleNo));
    RefreshList(0);
}

// Turns the current way of searching into one condition and counts the records that meet it.
// Without a current category in mode 0, or a topic to count by in mode 2, it returns before any
// query, so the previous result stays on screen.
void ModuleListWindow::RefreshStatistics()
{
    ListCondition c;
    switch (SearchMode) {
    case 0: {
        QTreeWidgetItem *node = TV_Left->currentItem();
        if (!node)
            return;
        // The category code is matched as a prefix, so the categories below the node are counted
        // with it: a code 01 would also take in 0101.
        c = {SortNoField, ListCondition::Prefix, node->data(0, Qt::UserRole + 1).toString()};
        break;
    }
    case 1: {
        const QString text = CbB_SearchTxt->currentText();
        c = {CbB_ListTitleFieldSet->currentText(), RBtn_SearchM->isChecked() ? ListCondition::Contains : ListCondition::Exact, text};
        break;
    }
    case 2:
        // The choice of a topic row counts by TopicField. Without a row, a TopicField that is
        // already set falls back to the category name, and a blank one brings the message.
        if (LV_Left->currentItem()) {
            c = {TopicField, ListCondition::Any, QString()};
        } else {
            if (TopicField.trimmed().isEmpty()) {
                Dialogs::info(QStringLiteral("请先选中主题分类列表！"));
                return;
            }
            c = {QStringLiteral("sSortName"), ListCondition::Any, QString()};
        }
        break;
    default:
        c = {QStringLiteral("sSortNo"), ListCondition::Any, QString()};
        break;
    }
    {
        WaitCursor wait;
        RunListQuery(c, Statistics, FilterMode, StatGrouping, QStringLiteral("DDATE"));
    }
    SBtn_PageListPre->setEnabled(true);
}

void ModuleListWindow::ApplyStatisticsGrouping()
{
    // Has to be stored before the refresh, which reads this member. Index 0 groups by no date;
    // fillStatisticsInput looks for a date index only above 0.
    StatGrouping = StatisticsPane->Cbb_ChartSatType->currentIndex();
    RefreshStatistics();
}

// Derives everything from two inputs, the checked period and the year: captions, grouping and
// dates. The refresh comes last because fillStatisticsInput reads the range back from the two date
// edits.
void ModuleListWindow::ApplyStatisticsPeriod()
{
    ListStatisticsPane *p = StatisticsPane;
    const int tag = p->checkedPeriodTag();
    const int year = p->SpEdt_AvYear->value();
    p->btnRange->setText(StatisticsPeriod::caption(tag));
    p->Lbl_Year->setText(QString::number(year) + QStringLiteral("年"));
    // Built from the two texts set just above, so it must follow them. A node "A" with the year
    // 2024 gives "A2024年" and then the period's caption.
    if (QTreeWidgetItem *node = TV_Left->currentItem())
        p->Lbl_StatSel->setText(node->text(0) + p->Lbl_Year->text() + p->btnRange->text());
    p->Cbb_ChartSatType->setCurrentIndex(StatisticsPeriod::groupingFor(tag));
    const StatisticsPeriod::Range r = StatisticsPeriod::range(tag, year);
    p->DTP_begin->setDate(r.begin);
    p->DTP_End->setDate(r.end);
    RefreshStatistics();
}

void ModuleListWindow::PrintStatisticsTable()
{
    if (!Rights::check(RightsText, RightsString::Print, false))
        return;
    const Session &s = session();
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.PageHeader.text = ModuleCaption + StatisticsPane->chartData().title;
    doc.PageHeader.font = ReportDocument::songFont(12);
    doc.PageHeader.place = ReportDocument::Centre;
    doc.PageFooter.text = s.ReportFooterText;
    doc.PageFooter.font = ReportDocument::songFont(9);
    doc.PageFooter.place = ReportDocument::Centre;
    doc.PageNumbers = true;
    FormReport::fill(doc, LV_Report, QString());
    // Wide reports ask for the page setup before the preview, and cancelling it drops the print.
    if (traits().Sums && traits().Sums->WideReport && !ReportCommands::pageSetup(doc, this))
        return;
    // Printing needs the print right alone; the export right decides whether the preview opens in
    // full or restricted.
    const bool full = RightsString::granted(RightsText, RightsString::Export);
    ReportPreview::preview(doc, full ? ReportPreview::Full : ReportPreview::Restricted, this);
}

void ModuleListWindow::ExportStatisticsTable()
{
    if (!Rights::check(RightsText, RightsString::Export, false))
        return;
    // The chart title can have several lines, and only the first names the sheet: "A\nB" gives
    // "A". An empty first line falls back to the module caption.
    QString sheet = StatisticsPane->chartData().title.section(QLatin1Char('\n'), 0, 0);
    ListExport::listViewToExcel(LV_Report, sheet.isEmpty() ? ModuleCaption : sheet);
}

// Adds what only the statistics need to a query input whose mode, condition and grouping are
// already set. For any other display mode the input is left untouched.
void ModuleListWindow::fillStatisticsInput(ListQueryInput &in) const
{
    if (in.displayMode != Statistics)
        return;
    in.useRange = StatisticsPane->ChB_ChartByDate->isChecked();
    in.rangeStart = StatisticsPane->DTP_begin->date();
    in.rangeEnd = StatisticsPane->DTP_End->date();
    in.chartType = StatisticsPane->CbB_ChartSer->currentIndex();
    const QTreeWidgetItem *topic = LV_Left->currentItem();
    // The dealer row counts only while searching by topic; in the other modes it may still be the
    // current row without meaning anything.
    in.dealerOnly = SearchMode == 2 && topic && topic->data(0, Qt::UserRole).toInt() == DealerRanking;
    // By category name: the category index, if it holds the name, is read
    // in its order and the names folded, rather than sorted.
    if (in.grouping == 0 && in.condition.field.compare(QStringLiteral("sSortNo"), Qt::CaseInsensitive) == 0)
        in.namesFromCategoryIndex = TableIndexes::leadsWithAndHolds(in.table, in.condition.field,
                                                                   {QStringLiteral("sSortName"), QStringLiteral("iID")});
    // A root of the category tree holds (nearly) every record: its days are
    // read in order from a date index that holds the category code, if the
    // file has one, rather than sorted out of the category index.
    if (SearchMode == 0 && in.categoryHoldsAll && in.grouping > 0 && in.condition.match == ListCondition::Prefix)
        in.datesFromDateIndex = TableIndexes::leadsWithAndHolds(
            in.table, ListQueryBuilder(in).dateColumn(), {in.condition.field, QStringLiteral("sSortNo"), QStringLiteral("iID")});
}

void ModuleListWindow::statisticsOptions(ListStatistics::Options &o) const
{
    const ListStatisticsPane *p = StatisticsPane;
    // isHidden tells whether the filter panel itself was hidden, whatever its parents do. A tick
    // left in a hidden panel therefore does not filter.
    o.filterOn = !p->Pnl_Char_Filter->isHidden() && p->CHB_Chart_Filter->isChecked();
    o.filterByProducts = p->CHB_Chart_GLLX->currentIndex() == 1;
    o.filterCompare = p->CHB_Chart_GLFH->currentIndex();
    o.filterThreshold = p->Sp_Chart_GLSL->value();
}

// The clamp keeps the cast within the four kinds: the index -1 of an empty combo box becomes 0,
// and 5 would become 3.
void ModuleListWindow::showStatisticsChart(const QList<ListStatistics::Row> &rows, const QString &title)
{
    StatisticsPane->showChart(StatisticsChartData::from(
        rows, title, StatisticsChartData::Kind(std::clamp(StatisticsPane->CbB_ChartSer->currentIndex(), 0, 3))));
}
