#pragma once
#include <QWidget>
#include <moduleform.h>

class QLineEdit;
class QToolButton;
class QTreeWidget;
class ReportDocument;

// "销售合同产品销售分析工具" (TFmconprosalesat): the running sales contracts
// above; below, for the chosen one, each contracted product with the
// quantity its sales bills have sold, what remains and the completion rate.
// One instance, not modal; it writes nothing.
class ContractAnalysisWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit ContractAnalysisWindow(QWidget *parent = nullptr);

    void Sbtn_RefreshClick();
    void SBtn_SearchClick();
    // Mode 0 all running contracts, 1 the search.
    void ListContracts(int Mode);
    void LV_LeftClick();
    void CompareContractProducts(int ContractId);
    void LV_LeftColumnClick(int column);
    ReportDocument report() const;
    void Sbtn_PrintClick();

    QLineEdit *Edt_sEarch = nullptr;
    QTreeWidget *LV_Left = nullptr;
    QTreeWidget *LV_Main = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QToolButton *SBtn_Search = nullptr;
    QToolButton *Sbtn_Print = nullptr;
    QToolButton *Sbtn_Close = nullptr;

private:
    int m_sortColumn = 0;
    bool m_descending = true;
};
