#pragma once
#include "contractkind.h"

#include <linedocumenteditor.h>

class ContractClauseTab;
class ContractListTabs;
class ContractParties;
class ContractPrints;
class ContractProductTab;
class OptionalDateEdit;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// What the contract editor shares with its collaborators (the parties, the
// tabs of products, clauses and kept records, the prints): the contract's
// fields, its kind, the collaborators themselves and the checks they ask
// the editor for. The editor builds and fills it.
class ContractForm : public LineDocumentEditor
{
public:
    using LineDocumentEditor::LineDocumentEditor;

    ContractParties *parties() const { return m_parties; }
    ContractProductTab *products() const { return m_products; }
    ContractClauseTab *clauses() const { return m_clauses; }
    ContractListTabs *lists() const { return m_lists; }
    ContractPrints *prints() const { return m_prints; }

    // Recomputes the money figures; false (told) when they cannot be read.
    virtual bool RecalcContractSums() = 0;

    // ---- controls ----
    QLineEdit *Edt_sName = nullptr;
    QToolButton *SBtn_ComName = nullptr;
    QLineEdit *Edt_fMoney = nullptr;
    QLineEdit *Edt_sBigMoney = nullptr;
    QComboBox *CBB_shabitus = nullptr;
    QComboBox *Cbb_sJudge = nullptr;
    QLineEdit *Edt_sReserve2 = nullptr;
    QComboBox *Cbb_sWritePeople = nullptr;
    QComboBox *Cbb_sResponPeople = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    OptionalDateEdit *DTP_dBeginDate = nullptr;
    OptionalDateEdit *DTP_dEndDate = nullptr;
    OptionalDateEdit *DTP_dpaymonylim = nullptr;
    OptionalDateEdit *DTP_dConSignDate = nullptr;
    OptionalDateEdit *DTP_dServiceSignDate = nullptr;
    QComboBox *CBB_sPayWay = nullptr;
    QLineEdit *Edt_sSignAddress = nullptr;
    QLineEdit *Edt_sConCompany = nullptr;
    QToolButton *SBtn_ConCompany = nullptr;
    QLineEdit *Edt_sServiceCompany = nullptr;
    QToolButton *SBtn_ServiceConpany = nullptr;
    QComboBox *Edt_sConsignRepresent = nullptr;
    QToolButton *SBtn_sConRep = nullptr;
    QComboBox *Edt_sServiceRepresent = nullptr;
    QToolButton *SBtn_sServiceRep = nullptr;
    QLineEdit *Edt_sMarketmiss = nullptr;
    QToolButton *SBtn_sMarketmiss = nullptr;
    QCheckBox *CHB_ShowFaxT = nullptr;
    QLabel *Lbl_sMarketmiss = nullptr;
    QComboBox *CBB_sSelf[10] = {};
    QPlainTextEdit *CBB_sConSummary = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QComboBox *CBB_sConObject = nullptr;
    QComboBox *CBB_sMoneyType = nullptr;
    QComboBox *Cbb_sConType = nullptr;
    QToolButton *Sbtn_InBaInfo = nullptr;
    QTabWidget *PageContract_Edit = nullptr;
    QLabel *Lbl_ProMoney = nullptr;
    QLabel *Lbl_fbusinmoney = nullptr;
    QLabel *Lbl_fGrossprofit = nullptr;
    QLineEdit *Edt_sHavePay = nullptr;
    QLabel *Lbl_Con_MlR = nullptr;
    QLabel *Img_sJudge = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;
    QWidget *TaSExtraInfo = nullptr;

protected:
    friend class ContractClauseTab;
    friend class ContractListTabs;
    friend class ContractParties;
    friend class ContractPrints;
    friend class ContractProductTab;

    // True (told) when the contract is audited here or in the database.
    virtual bool refuseWhenLocked() = 0;
    // True (told) when the contract was never saved.
    virtual bool refuseUnsaved() = 0;
    virtual LineSaveArgs lineArgs() const = 0;
    virtual QString amountText() const = 0;
    virtual void takeAmountFromLines() = 0;
    // The other party's name.
    virtual QString counterpartName() const = 0;

    const ContractKind *m_kind = nullptr;
    // The business contacts added while the contract is not yet saved.
    QList<int> m_pendingContacts;
    ContractClauseTab *m_clauses = nullptr;
    ContractListTabs *m_lists = nullptr;
    ContractPrints *m_prints = nullptr;
    ContractProductTab *m_products = nullptr;
    ContractParties *m_parties = nullptr;
};
