#pragma once
#include "statisticschartdata.h"

#include <reportdocument.h>

#include <QWidget>

class QAction;
class QActionGroup;
class QCheckBox;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QListView;
class QMenu;
class QPainter;
class QRadioButton;
class QSpinBox;
class QToolButton;
class ChartLegendModel;
class ListWindowHost;
class StatisticsPieItem;

// The controls and the chart of the list window's statistics page: chart
// kind, grouping, date filter and period, the chart filter of the stock
// line lists, and the chart above the statistics table.
class ListStatisticsPane : public QWidget
{
    Q_OBJECT
public:
    ListStatisticsPane(ListWindowHost *window, QWidget *parent);

    // Draws the chart of the last statistics.
    void showChart(const StatisticsChartData &data);
    const StatisticsChartData &chartData() const { return m_data; }
    QChartView *chartView() const { return m_view; }
    // A pie's slices and its legend beside the chart: each slice's swatch
    // and text ("label mark").
    StatisticsPieItem *pie() const { return m_pie; }
    QListView *chartLegend() const { return m_legend; }
    // The visible chart and its legend as a picture on white.
    QImage chartImage() const;

    // "统计图另存为": asks, then writes the chart in the format its name
    // ends with (".jpg" JPEG, ".bmp" bitmap, ".png" PNG; ".bmp" added to a
    // name without one). False when nothing was written.
    bool SaveChart();
    static bool writeChart(const QImage &image, QString &fileName);
    void PrintChart();
    // The chart as "统计图打印" prints it: drawn, so that its labels stay
    // text and its bars and lines shapes in a PDF.
    ReportDocument chartReport() const;
    // Threshold of the chart filter as kept in "qvfchartglsl".
    void loadThreshold();

    // Period of the year menu's checked item.
    int checkedPeriodTag() const;
    void setPeriodTag(int tag);

    // Controls (object names as the users' documentation calls them).
    QToolButton *SBtn_Chart_Bzt = nullptr, *SBtn_Chart_Zzt = nullptr, *SBtn_Chart_Tzt = nullptr, *SBtn_Chart_Xzt = nullptr;
    QComboBox *CbB_ChartSer = nullptr, *Cbb_ChartSatType = nullptr;
    QRadioButton *RBtn_Chart_Mr = nullptr, *RBtn_Chart_Day = nullptr, *RBtn_Chart_Mon = nullptr, *RBtn_Chart_Year = nullptr;
    QCheckBox *Chb_ChartValu = nullptr, *ChB_ChartByDate = nullptr;
    QToolButton *SBtn_ChartByDate = nullptr;
    QWidget *Pnl_Tool = nullptr;
    QDateEdit *DTP_begin = nullptr, *DTP_End = nullptr;
    QToolButton *SBtn_ChartStatWeek = nullptr, *SBtn_ChartStatMonth = nullptr, *SBtn_ChartStatYear = nullptr;
    QToolButton *btnRange = nullptr, *SBtn_YearPre = nullptr, *SBtn_YearNext = nullptr, *SBtn_ChartDate_refresh = nullptr;
    QMenu *pmYear = nullptr;
    QLabel *Lbl_Year = nullptr, *Lbl_StatSel = nullptr;
    QSpinBox *SpEdt_AvYear = nullptr;
    QWidget *Pnl_Char_Filter = nullptr;
    QCheckBox *CHB_Chart_Filter = nullptr;
    QComboBox *CHB_Chart_GLFH = nullptr, *CHB_Chart_GLLX = nullptr;
    QSpinBox *Sp_Chart_GLSL = nullptr;
    QMenu *PMN_MainChart = nullptr, *PMN_ReportLV = nullptr;
    QAction *PMN_MainChart_Save = nullptr, *PMN_MainChart_Print = nullptr, *PMN_ReportLV_Print = nullptr,
            *PMN_ReportLV_Excel = nullptr, *PMN_ReportLV_Text = nullptr;

private:
    QWidget *buildKindBar();
    QWidget *buildDateTools();
    QWidget *buildChartFilter();
    void chooseKind(int kind);
    void chooseGrouping(int grouping);
    void setRange(int which);          // 0 week, 1 month, 2 year
    void toggleDateFilter(bool on);
    void periodChosen();
    void draw();
    void showPie(const QStringList &texts);
    void paintChart(QPainter &painter, const QRect &target) const;
    void paintLegend(QPainter &painter, const QRect &target) const;

    ListWindowHost *w;
    QChartView *m_view = nullptr;
    QWidget *m_chartArea = nullptr;   // the chart and the legend beside it
    StatisticsPieItem *m_pie = nullptr;
    QListView *m_legend = nullptr;
    ChartLegendModel *m_legendRows = nullptr;
    QActionGroup *m_periods = nullptr;
    StatisticsChartData m_data;
};
