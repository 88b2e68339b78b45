#pragma once
#include "salesmananalysis.h"

#include <QDialog>
#include <reportdocument.h>
#include <moduleform.h>

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "业务员客户销售回款 分析表": sales and collections per salesman, and one
// salesman's per customer on a click, printed or written to a workbook.
// Opened modally with the calling module (6102 limits it to the user's own
// bills) and the kind of figures in OpenMode.
class SalesmanAnalysisWindow : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit SalesmanAnalysisWindow(QWidget *parent = nullptr);
    ~SalesmanAnalysisWindow() override;

    void rolesApplied() override;

    // The commands (buttons call them; tests may too).
    void refresh();
    void chooseMonth(int year, int month);
    void showSalesman(QTreeWidgetItem *item);
    void printList(bool lower);
    void exportList(bool lower);

    SalesmanAnalysis::Kind kind() const;
    QDate periodBegin() const;
    QDate periodEnd() const;
    // The title of the printed or written list.
    QString listTitle(bool lower) const;
    // What "打印" prints of the upper or lower list.
    ReportDocument report(bool lower) const;

    QComboBox *Cbb_Type = nullptr;
    QSpinBox *SEdt_Year = nullptr;
    QComboBox *CBB_Month = nullptr;
    QLabel *Lbl_YearMonth = nullptr;
    QDateEdit *DTP_begin = nullptr;
    QDateEdit *DTP_End = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QToolButton *Sbtn_Print = nullptr;
    QToolButton *SBtn_Export = nullptr;
    QTreeWidget *LV_Main = nullptr;
    QWidget *Pnl_bot = nullptr;
    QLabel *Lbl_EmSale = nullptr;
    QToolButton *SpeedButton1 = nullptr;   // "打印" of the lower list
    QToolButton *SpeedButton2 = nullptr;   // "导出" of the lower list
    QTreeWidget *LV_bot = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void setMonth(int year, int month);
    void fillSalesmen();
    void fillCustomers(const QString &salesman);
    void addRow(QTreeWidget *list, const QStringList &cells, bool total);

    bool m_shown = false;
    bool m_quiet = false;
};
