#pragma once
#include "receivablesview.h"

#include <QWidget>
#include <moduleform.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ReportDocument;

// The receivables manager "TFmsaleacoremag": one window for the seven
// follow-up views of open business (6083 open sales bills with receipts and
// invoices, 6086 bills to ship, 6092 stock alerts, 6110 and 6111 contracts
// to settle, 6112 stock-in bills to pay, 6113 overdrawn prepayments). The
// upper list shows a page of open records with computed columns, marks and
// a totals row over all of them; the lower list the child records of the
// selected row, whose editors open from here. After a receipt, invoice or
// outbound bill a sales bill fully received, invoiced and shipped becomes
// "已完成".
class ReceivablesManager : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit ReceivablesManager(QWidget *parent = nullptr);
    ~ReceivablesManager() override;

    void rolesApplied() override;
    const ReceivablesView::Definition &definition() const { return m_def; }
    const ReceivablesView::Granted &granted() const { return m_granted; }

    // ---- the window's commands (buttons call them; tests may too) ----
    void FormShow();
    void SetupView(int Part);
    void SBtn_Refresh2Click();
    void SBtn_ListSearchClick();
    void nextPage();
    void previousPage();
    void LV_MainClick();
    void LV_MainColumnClick(int column);
    void TabCtr_CenterBottomChange(int index);
    void CBB_ProwhMinMaxChange(int index);
    void SBtn_NewTopClick();
    void SBtn_EditClick();
    void LV_BottomDblClick();
    void SBtn_CompInProClick();
    void ChB_QkSumSalebillClick(bool on);
    void SBtn_PrintClick();
    // The upper list as it prints.
    ReportDocument report() const;
    // Rereads one upper row (views 6083 and 6086) after a child editor;
    // false when it cannot be read.
    // The 合计 row over the list's rows again, after a child changed one.
    void refreshTotalsRow();
    bool RefreshMainRow(QTreeWidgetItem *item, int BillId);

    QTreeWidget *LV_Main = nullptr;
    QTreeWidget *LV_Bottom = nullptr;
    QTabBar *TabCtr_CenterBottom = nullptr;
    QCheckBox *ChB_QkSumSalebill = nullptr;
    QToolButton *SBtn_CompInPro = nullptr;
    QComboBox *CBB_ProwhMinMax = nullptr;
    QLabel *Lbl_Showinfo = nullptr;
    QLabel *Llb_MySQSortNo = nullptr;
    QComboBox *CbB_SearchTxt = nullptr;
    QToolButton *SBtn_ListSearch = nullptr;
    QToolButton *SBtn_Refresh2 = nullptr;
    QToolButton *SBtn_Print = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QToolButton *SBtn_NewTop = nullptr;
    QToolButton *Sbtn_New = nullptr;
    QToolButton *SBtn_Edit = nullptr;
    QToolButton *SBtn_PrevPage = nullptr;
    QToolButton *SBtn_NextPage = nullptr;
    QLabel *Lbl_Status = nullptr;
    QWidget *Pnl_Bottom = nullptr;
    QWidget *Pnl_BottomButtons = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static void setColumns(QTreeWidget *list, const QStringList &titles, const QList<int> &widths);
    static void fillItem(QTreeWidgetItem *item, const ReceivablesView::Row &row);
    QTreeWidgetItem *addRow(QTreeWidget *list, const ReceivablesView::Row &row);
    void loadUpper();
    // One page of the upper list with its totals, or nothing; a failure is
    // told, and so are sums that could not be read (they count as 0).
    std::optional<ReceivablesView::Page> readPage(const ReceivablesView::Query &q);
    void loadLower(int parentId);
    int selectedUpperId() const;
    bool upperNotAllowed() const;
    // Opens the child editor; the dispatcher's answer.
    int openChild(int parentId, int parentModule, int recordId);
    void afterChildSaved(int upperId);
    void colourRows(QTreeWidget *list, const QColor &odd);
    // The arrears summary ordered by the sort column, its totals row last.
    void sortSummary();
    void tellDbError(const QString &error);

    ReceivablesView::Definition m_def;
    ReceivablesView::Granted m_granted;
    QString m_childRights;
    int m_part = 0;
    int m_offset = 0;
    int m_total = 0;
    int m_sortCell = -1;
    bool m_descending = false;
    QString m_search;
    bool m_shown = false;
};
