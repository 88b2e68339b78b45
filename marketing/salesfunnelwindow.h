#pragma once
#include "salesfunnelquery.h"

#include <QDialog>
#include <reportdocument.h>
#include <moduleform.h>

class FunnelChart;
class QDateEdit;
class QLabel;
class QTabWidget;
class QToolButton;
class QTreeWidget;

// "销售漏斗(商机报价流程分析)": the quotes of every sales stage with the
// number of them naming a customer, their amount and share, as a list and as
// a funnel picture; a period to count, and a second page that orders the
// stages. The figures come from SalesFunnelQuery.
class SalesFunnelWindow : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    // Counting mode: every open quote, or those dated in the period.
    enum Mode { AllQuotes = 0, InPeriod = 1 };

    explicit SalesFunnelWindow(QWidget *parent = nullptr);

    void refresh();
    Mode mode() const { return m_mode; }
    const SalesFunnelQuery &figures() const { return m_query; }
    // "统计图另存为" and "统计图打印", as the statistics charts do.
    bool saveChart(const QString &fileName);
    void printChart();
    // The picture and the list, as printed.
    bool printToPdf(const QString &path);

    QToolButton *SBtn_Nodate = nullptr;    // "所有商机"
    QToolButton *Sbtn_Month = nullptr;     // "本月"
    QToolButton *Sbtn_Week = nullptr;      // "本周"
    QToolButton *SBtn_Alldate = nullptr;   // "任意时间"
    QToolButton *SBtn_refresh = nullptr;
    QToolButton *Sbtn_Print = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QLabel *Lbl_period = nullptr;
    QDateEdit *DTP_begin = nullptr;
    QDateEdit *DTP_End = nullptr;
    QTabWidget *PCtrl_Main = nullptr;
    QTreeWidget *LV_SalesFunnelList = nullptr;
    QTreeWidget *LV_ListTitleSet = nullptr;
    FunnelChart *Img_salesfunnel = nullptr;
    QToolButton *SBtn_UpListTitle = nullptr;
    QToolButton *SBtn_DownListTitle = nullptr;
    QToolButton *SBtn_SaveOrder = nullptr;
    QToolButton *SpeedButton2 = nullptr;   // "添加编辑"

    void moveStage(int step);
    void saveStageOrder();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setPeriod(Mode mode, const QDate &from, const QDate &to, bool keepDates);
    void fillLists();
    void editStages();
    ReportDocument report() const;

    SalesFunnelQuery m_query;
    QList<QWidget *> m_dateRow;   // shown for the periods with dates
    Mode m_mode = AllQuotes;
    bool m_shown = false;
};
