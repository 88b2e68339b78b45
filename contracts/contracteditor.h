#pragma once
#include "contractkind.h"
#include "contractsums.h"

#include <linedocumenteditor.h>
#include <productlinemodel.h>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class OptionalDateEdit;

// The contract: one editor for sales contracts (7001, "HX-", the customer
// as party A) and purchase contracts (7015, "HC-", the supplier as party
// B), chosen by ModuleNo. Both parties with their bank and tax numbers,
// the amount in capital numerals, the audit state written at once and
// locking the contract, the product lines with imports from a quote or a
// sales bill and "保存产品", and the money figures of the contract (settled
// sums, business cost, product cost, margin or gross cost). The header,
// its lines and their deletions are saved in one transaction.
class ContractEditor : public LineDocumentEditor
{
    Q_OBJECT
public:
    explicit ContractEditor(QWidget *parent = nullptr);
    ~ContractEditor() override;

    const ContractKind &kind() const { return *m_kind; }
    void rolesApplied() override;

    // ---- the commands of the window (tests call them too) ----
    void SBtn_ConCompanyClick();       // party A
    void SBtn_ServiceConpanyClick();   // party B
    void SBtn_sMarketmissClick();
    void SBtn_ComNameClick();
    void Sbtn_InBaInfoClick();
    void Cbb_sJudgeChange();
    void SBtn_ProSavClick();
    void SBtn_AddSelChClick();
    void SBtn_InportFromSaleBillClick();
    void AddProductsClick();
    void DeleteLineClick();
    // Fills one party from a customer, dealer (party A) or supplier (party
    // B) record, with its main contact as the representative.
    void FillPartyFromPartner(int Id, int PartnerModuleNo);
    // Recomputes the money figures; false (told) when they cannot be read.
    bool RecalcContractSums();
    const ContractFigures &figures() const { return m_figures; }
    void CentreContractName();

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
    QLabel *Lbl_sMarketmiss = nullptr;
    QComboBox *CBB_sSelf[10] = {};
    QPlainTextEdit *CBB_sConSummary = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QComboBox *CBB_sConObject = nullptr;
    QComboBox *CBB_sMoneyType = nullptr;
    QComboBox *Cbb_sConType = nullptr;
    QToolButton *Sbtn_InBaInfo = nullptr;
    QTabWidget *PageContract_Edit = nullptr;
    QWidget *Tab_Products = nullptr;
    QToolButton *SBtn_ProSav = nullptr;
    QToolButton *SBtn_AddSelCh = nullptr;
    QToolButton *SBtn_InportFromSaleBill = nullptr;
    QCheckBox *CHB_showzkj = nullptr;
    QLabel *Lbl_ProMoney = nullptr;
    QLabel *Lbl_fbusinmoney = nullptr;
    QLabel *Lbl_fGrossprofit = nullptr;
    QLineEdit *Edt_sHavePay = nullptr;
    QLabel *Lbl_Con_MlR = nullptr;
    QLabel *Img_sJudge = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;

protected:
    bool checkFirst() override;
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void saveFailed(const StoreResult &r) override;
    Message afterSaveMessage() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildParties(int firstRow);
    void buildPages();
    void declareFields();
    void prepareOnce();
    void showAuditLock(bool audited);
    void setCaption(bool afterSave);
    QString counterpartName() const;
    bool audited() const;
    bool refuseWhenLocked();
    bool refuseUnsaved();
    void takeAmountFromLines();
    // Adds the lines of the document picked as new lines (not for an
    // audited contract).
    void importLines(const RecordPick &pick, int loadMode, const QString &lineTable);
    void fillParty(int partnerModule, int id, bool partyA, bool withRepresentative);
    void pickParty(bool partyA);
    LineSaveArgs lineArgs() const;
    QString amountText() const;
    void amountChanged();

    const ContractKind *m_kind;
    ContractFigures m_figures;
    QToolButton *m_selfDots = nullptr;
    bool m_prepared = false;
    bool m_firstNew = true;
    bool m_productsTabOpened = false;
    bool m_settingJudge = false;
    QString m_shownJudge;
    std::shared_ptr<ProductLineModel::State> m_lineState;
};
