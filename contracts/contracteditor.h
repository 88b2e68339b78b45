#pragma once
#include "contractchildlists.h"
#include "contractkind.h"
#include "contractprinttext.h"
#include "contractsums.h"

#include <linedocumenteditor.h>
#include <productlinemodel.h>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QMenu;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class ReportDocument;
class ClauseGrid;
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

    // ---- the detail tabs: clauses and the records kept under the contract ----
    void PageContract_EditChange(int index);
    // Id -2 keeps the clauses shown as new ones (a new contract keeping
    // them); otherwise the grid is set up and, for a saved contract, loaded.
    void LoadClauses(int Id);
    // Writes every clause row (all or nothing); false, told, when it fails.
    bool SaveClauses(int Id);
    void SBtn_ItemsSavClick();
    void SBtn_ItemsAddClick();
    void SBtn_NewItemTKClick();
    void SBtn_EditItemTKClick();
    void SBtn_ItemsDelClick();
    void MoveClause(int Direction);
    void Sbnt_zTkRhClick();
    void Sbnt_jTkRhClick();
    void SG_MainSelectCell(int row, int column);
    void LoadProgressList(int Id);
    void LoadChangeList(int Id);
    void LoadSettlementList(int Id);
    void LoadBusinessList(int Id);
    // "增加" (edit false) and "编辑" of the progress, change and settlement
    // tabs: the child editor of the current row or of a new record.
    void OpenChildRecord(ContractChildLists::List list, bool edit);
    void SBtn_BusinNewClick();
    void SBtn_BusinEditClick();
    // ---- printing ----
    enum class PrintForm {
        ClauseList,        // "打印合同信息和条款."
        ProductList,       // "打印合同信息和产品."
        CombinedGrid,      // "打印合同信息条款产品" with grid lines
        CombinedPlain,     // the same without
        TextSmall,         // the contract text in 9 points
        TextNormal,        // the contract text in 10 points
        ClausesAlone,      // "单独打印合同条款."
    };
    // The report of a print form as the preview shows it (the print list
    // and totals are left as the print put them).
    ReportDocument contractReport(PrintForm form);
    // After the print right: the preview, or the PDF file when pdfPath is
    // given. False when refused or not written.
    bool printContract(PrintForm form, const QString &pdfPath = QString());
    // The contract as text lines, as the text prints put them.
    QStringList contractTextLines();
    void PMN_P_ConToTextClick();
    void PMN_P_NametoDDClick();
    void PMN_P_NametoXYClick();
    void CHB_ShowFaxTClick();
    // Fills the HTML template of the kind (put into the data folder when
    // missing) into its output file; the file written, empty when refused
    // or failed. open: hand the file to the system's program.
    QString PMN_P_ZDY_Html01Click(bool open = true);
    QString templatePath() const;
    QString htmlOutputPath() const;
    QTreeWidget *LV_Print = nullptr;
    QLabel *Lbl_PrintCount = nullptr;
    QCheckBox *CHB_ShowFaxT = nullptr;
    QLineEdit *Edt_FaxTo = nullptr;
    QLineEdit *Edt_FaxcFrom = nullptr;
    QMenu *PMN_Print = nullptr;

    // The business contacts added while the contract is not yet saved.
    const QList<int> &pendingContacts() const { return m_pendingContacts; }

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
    QWidget *TaSPayInfo = nullptr;
    ClauseGrid *SG_Main = nullptr;
    QPlainTextEdit *Mm_sItems = nullptr;
    QToolButton *SBtn_ItemsSav = nullptr;
    QCheckBox *CHB_NewAndConlit = nullptr;
    QToolButton *SBtn_ItemsAdd = nullptr;
    QToolButton *SBtn_NewItemTK = nullptr;
    QToolButton *SBtn_EditItemTK = nullptr;
    QToolButton *SBtn_ItemsDel = nullptr;
    QToolButton *SBtn_MovUp = nullptr;
    QToolButton *SBtn_MovDown = nullptr;
    QWidget *TaS_Progress = nullptr;
    QWidget *TbS_ConChange = nullptr;
    QWidget *Tas_Pay = nullptr;
    QWidget *Pnl_Pay = nullptr;
    QLabel *Lbl_PayNotAllowed = nullptr;
    QWidget *TaSExtraInfo = nullptr;
    QWidget *TaS_Business = nullptr;
    QTableWidget *DBGrd_Progress = nullptr;
    QTableWidget *DBGrd_Change = nullptr;
    QTableWidget *DBGrd_PayCheck = nullptr;
    QTableWidget *DBGrd_Business = nullptr;
    int ClauseRow = -1;
    int ClauseCol = -1;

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
    void buildDetailTabs();
    void buildPrinting();
    QList<QStringList> productGridRows() const;
    QList<ContractPrintText::Clause> clauseRows() const;
    void fillPrintList(const QStringList &lines, const QString &title, bool withColumns);
    ReportDocument listReport(bool panel, int points, bool grid);
    bool showDiscount() const;
    QWidget *buildListTab(ContractChildLists::List list, const char *tabName, QTableWidget *&grid,
                          const char *gridName);
    QTableWidget *listGrid(ContractChildLists::List list) const;
    // Fills the list's grid and empties the other lists' grids: one list
    // is shown at a time.
    void showList(ContractChildLists::List list, int id);
    int runChildEditor(int childModule, int recordId, const QString &preset);
    int currentListId(ContractChildLists::List list) const;
    bool clauseCommandRefused();
    void clausesChanged();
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
    // A new contract was saved with clauses in the grid that are not yet
    // stored; the save asks about them until they are.
    bool m_unsavedClauses = false;
    bool m_settingJudge = false;
    QString m_shownJudge;
    std::shared_ptr<ProductLineModel::State> m_lineState;
    QList<int> m_pendingContacts;
    bool m_clausesLoaded = false;
};
