/*
 * Holds the widgets and links of a sales bill in one abstract base, so that the editor and its
 * three collaborators work on the same fields. The editor derives from it and implements the four
 * commands; a collaborator calls them through this type without knowing the editor class. Apart
 * from the buyer's link, worked out from two parent ids, the class has no logic of its own. Its
 * pointers start as null, so the form has to be built before anything uses them.
 */
#pragma once
#include <linedocumenteditor.h>

#include <QString>

// Only pointers are held here, so forward declarations are enough; a file that uses one of these
// widgets includes its header itself.
class CategoryComboBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class SalesBillParties;
class SalesBillPrints;
class SalesBillTabs;

// What the sales bill editor shares with its collaborators (buyer and
// links, lower tabs, prints): the bill's fields, the buyer's link, the
// collaborators themselves and the commands they ask the editor for. The
// editor builds and fills it.
class SalesBillForm : public LineDocumentEditor
{
public:
    using LineDocumentEditor::LineDocumentEditor;

    // Gives null until the editor has set the pointer, as do the two accessors below.
    SalesBillParties *parties() const { return m_parties; }
    SalesBillTabs *tabs() const { return m_tabs; }
    SalesBillPrints *prints() const { return m_prints; }

    // Appends the lines of another document as new lines.
    virtual void importLines(int SourceId, int SourceModuleNo, const QString &SourceTable) = 0;
    // With true the receivable is overwritten by the discounted line total; with false an amount
    // typed by the user survives.
    virtual void refreshTotals(bool replaceReceivable) = 0;
    virtual void Sbtn_CountMlrClick() = 0;
    virtual void Chb_CanReMoney_BYEmClick() = 0;

protected:
    // Friendship opens the protected members of this class only. What the editor declares as
    // private stays closed to the collaborators.
    friend class SalesBillParties;
    friend class SalesBillPrints;
    friend class SalesBillTabs;

    // The buyer: a customer (preferred) or a dealer; 0 and -1 when none.
    int buyerModule() const;
    int buyerId() const;
    // Takes both ids, so that a change from customer to dealer also replaces the old link.
    void setBuyer(int customerId, int dealerId);

    SalesBillParties *m_parties = nullptr;
    SalesBillTabs *m_tabs = nullptr;
    SalesBillPrints *m_prints = nullptr;

    QCheckBox *CHB_ShowFaxT = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QLineEdit *Edt_sCustom = nullptr;
    QToolButton *Sbtn_sCustCom = nullptr;
    QLineEdit *Edt_sCusLM = nullptr;
    QToolButton *SBtn_SelCustLink = nullptr;
    QToolButton *SBtn_GetLM_MBNo = nullptr;
    QLineEdit *Edt_sPhoneCust = nullptr;
    QLineEdit *Edt_sInProAdd = nullptr;
    QLineEdit *Edt_sComInvo = nullptr;
    QComboBox *Cbb_sTypeinvo = nullptr;
    QLineEdit *Edt_sSaleCompany = nullptr;
    QToolButton *SBtn_sSaleCompany = nullptr;
    QLineEdit *Edt_sEmSale = nullptr;
    QToolButton *Sbtn_sUser = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QDateEdit *DTP_dInPro = nullptr;
    QDateEdit *DTP_dGetmonylim = nullptr;
    QLineEdit *Edt_sRelCont = nullptr;
    QToolButton *SBtn_sRelCont = nullptr;
    QLineEdit *Edt_sSalechance = nullptr;
    QComboBox *Cbb_sMoneyType = nullptr;
    QLineEdit *Edt_fProMoney = nullptr;
    QLineEdit *Edt_fRealTotalMoney = nullptr;
    QLineEdit *Edt_sBigMoney = nullptr;
    QLineEdit *Edt_fprocount = nullptr;
    QCheckBox *ChB_sAlProd = nullptr;
    QCheckBox *ChB_sAlInvo = nullptr;
    QWidget *pnl_OutPro = nullptr;
    QToolButton *SBtn_InportPro = nullptr;
    QMenu *PMN_Inport = nullptr;
    QCheckBox *chk_AndOutPro = nullptr;
    // The category of the outbound bill; it must be filled when chk_AndOutPro is ticked for a new
    // bill.
    CategoryComboBox *cbb_OutProSort = nullptr;
    QCheckBox *CHB_InportFrSC_SelPro = nullptr;
    QCheckBox *CHB_showzkj = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QWidget *Tab_Summary = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_stitle = nullptr;
    QToolButton *Sbtn_CountMlr = nullptr;
    QLabel *Lbl_zcbTit = nullptr;
    QLabel *Lbl_MlrTit = nullptr;
    QLineEdit *Edt_fReserve1 = nullptr;
    QLineEdit *Edt_fReserve2 = nullptr;
    QLineEdit *Edt_fgetmoney = nullptr;
    QLineEdit *Edit_fungetmoney = nullptr;
    // Takes over the open balance when a bill is finished without being fully paid.
    QLineEdit *Edit_fMoneyloss = nullptr;
    QLineEdit *Edt_fwritinvo = nullptr;
    // Holds a quantity, unlike the money fields around it.
    QLineEdit *Edt_fExpoprocou = nullptr;
    QCheckBox *Chb_CanReMoney_BYEm = nullptr;
};
