#pragma once
#include "teamstatistics.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QChart;
class QChartView;
class QDateEdit;
class QGroupBox;
class QToolButton;
class QTreeWidget;

// "团队开发管理": the team's figures of a period per salesman as a list and
// as a bar chart of the sales-bill amounts, and buttons that open the
// team's module lists.
class TeamStatisticsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TeamStatisticsPage(QWidget *parent = nullptr);

    void choosePeriod(int period);
    void buildStatistics();
    void drawChart();
    // Sorts by a column: the salesman by name, the figures as numbers.
    void sortBy(int column);
    QString chartTitle() const;
    QList<QPair<QString, MoneyAmount::Cents>> bars() const;  // label and cents, in order

    QButtonGroup *RadGrop_TeamWorkDay;
    QDateEdit *DTP_beginTDGL, *DTP_ENDTDGL;
    QToolButton *SBtn_TeamWord_TJB;
    QTreeWidget *LV_TDGL_GZYL;
    QChartView *Chart_TeamWork;
    QCheckBox *CHB_ShowValues;
    QGroupBox *GroupBox_Monitor;

private:
    void fillList();
    void openModuleList(int module, const QString &missing);
    QList<TeamStatistics::Row> m_rows;
    int m_sortColumn = 0;
    bool m_ascending = false;
};
