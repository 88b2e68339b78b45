#pragma once
#include "periodstatistics.h"

#include <QStringList>
#include <QWidget>
#include <reportdocument.h>
#include <moduleform.h>

class QActionGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The statistics report "统计报告" (6088, and the view 6053): counts one
// module's records per day, month or year of a period, with the module's
// sum; fuller figures for quotes and sales bills, with a total and an
// analysis row for the bills. Opened for 6088 it offers the sales summary
// alone; for 6053 every module the user's group may analyse.
class StatisticsReportWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit StatisticsReportWindow(QWidget *parent = nullptr);
    ~StatisticsReportWindow() override;

    void rolesApplied() override;

    // The commands (buttons call them; tests may too).
    void refresh();
    void today();
    void thisWeek();
    void thisMonth();
    void thisYear();
    // Ticks the range of the year menu (1001..1012, 1100..1400, 2100, 2200, 2000).
    void chooseRange(int tag);
    void previousYear();
    void nextYear();
    void selectItem(QTreeWidgetItem *item);
    void print();
    // What "打印" prints: the list with the statistic and period as header.
    ReportDocument report() const;

    int selectedModule() const { return m_selectedModule; }
    QString selectedTable() const { return m_selectedTable; }
    QDate periodBegin() const;
    QDate periodEnd() const;

    QTreeWidget *TV_Left = nullptr;
    QTreeWidget *LV_Main = nullptr;
    QToolButton *SpeedButton1 = nullptr;   // "今日"
    QToolButton *SpeedButton3 = nullptr;   // "本周"
    QToolButton *Sbtn_Month = nullptr;     // "本月"
    QToolButton *SpeedButton8 = nullptr;   // "今年"
    QToolButton *SBtn_YearPre = nullptr;
    QToolButton *SBtn_YearNext = nullptr;
    QToolButton *btnRange = nullptr;
    QMenu *pmYear = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QToolButton *SBtn_Print = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QLabel *Lbl_StatSel = nullptr;
    QLabel *Lbl_DateInfo = nullptr;
    QLabel *Lbl_Year = nullptr;
    QDateEdit *DTP_begin = nullptr;
    QDateEdit *DTP_End = nullptr;
    QSpinBox *SpEdt_AvYear = nullptr;
    QComboBox *Cbb_ChartSatType = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void fillTree();
    void applyRangeMenu();
    void setPeriod(const QDate &begin, const QDate &end, PeriodStatistics::Segment segment);
    void updateDateInfo();
    void showTable(const PeriodStatistics::Table &table);

    QActionGroup *m_ranges = nullptr;
    QStringList m_tables;
    QStringList m_codes;
    int m_selectedModule = -1;
    QString m_selectedTable;
    bool m_shown = false;
};
