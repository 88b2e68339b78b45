#pragma once
#include "salebillposting.h"

#include <linedocumenteditor.h>
#include <templateprint.h>
#include <rowset.h>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class CategoryComboBox;

// The sales bill "编辑销售单" (module 6025, personal view 6102): buyer,
// selling company, salesman, dates, links to quote, contract and marketing
// plan, the product lines, the receivable with its capital amount and the
// summary of what was received, invoiced and shipped. A new bill may be
// saved in the combined mode, which writes its outbound bill and takes the
// goods out of stock; header, lines, the quote's state, the outbound bill
// and the stock are written in one transaction. Opened with a quote as
// parent (the quote's "转销售单") it copies the quote's party and lines and
// marks the quote won when it is saved.
class SalesBillEditor : public LineDocumentEditor
{
    Q_OBJECT
public:
    explicit SalesBillEditor(QWidget *parent = nullptr);
    ~SalesBillEditor() override;

    SaleBillPosting &posting() { return *m_posting; }

    // -1 while a new bill may still create its outbound bill, 1 after.
    int OutboundFlag = -1;

    // Parties and links.
    void LoadPartner(int Id, int PartnerModuleNo);
    void LoadQuoteHeader(int QuoteId);
    void Sbtn_sCustComClick();
    void SBtn_sRelContClick();
    void Sbtn_stitleClick();
    void SBtn_sSaleCompanyClick();
    void SBtn_SelCustLinkClick();
    void SBtn_GetLM_MBNoClick();
    void FetchContactMobile(const QString &Name, int PartnerId, int PartnerModuleNo);
    void CHB_ShowFaxTClick();
    void Chb_CanReMoney_BYEmClick();
    void Edt_fRealTotalMoneyChange();

    // Lines and imports.
    void FramEditSelPro1SBtn_AddProClick();
    void FramEditSelPro1SBtn_DelClick();
    void PMN_Inport_BJDClick();
    void PMN_Inport_JGBClick();
    // Appends the lines of another document as new lines.
    void importLines(int SourceId, int SourceModuleNo, const QString &SourceTable);
    void CHB_showzkjClick();
    void refreshTotals(bool replaceReceivable);

    // Outbound bill, margin and summary.
    void chk_AndOutProClick();
    void RecalcSummary();
    void Sbtn_CountMlrClick();
    bool combinedSave() const;

    // Printing: 0 "直接打印", 1 with the account, 2 with account and tax
    // number, 3 without prices, 4 the HTML template.
    void PMN_P_PrintClick();
    void PMN_P_BankInfoClick();
    void PMN_P_TaxInfoClick();
    void PMN_P_NoPriceClick();
    void PMN_P_ZDY_Html01Click();
    bool FillHtmlTemplate(const QString &TemplateFile, QString &Html);
    // The bill's values and lines put into the template's page.
    TemplatePrint::Fill htmlFill();
    // The same forms written as PDF files (what the preview prints).
    bool printToPdf(int variant, const QString &path);
    // What variant 0 to 3 prints (its pickers run first).
    DocumentPrint variantPrint(int variant);

    // Lower tabs.
    void PCtrl_BotmChange();
    void LoadGiftList(const QString &Buyer);
    bool OpenGiftEditor(int GiftId);
    void DeleteGift(int GiftId);
    void PMN_NewprofelitClick();
    void PMN_EditprofelitClick();
    void PMN_DelprofelitClick();
    void LoadBusinessContacts(QTreeWidget *ListView, int RecordId, int ModuleNo);
    void SpeedButton2Click();
    void LV_BusinessDblClick();

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void saveFailed(const StoreResult &r) override;
    Message afterSaveMessage() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openBusinessContact(int contactId);
    void buildForm();
    void buildTabs();
    void buildPrintMenus();
    void prepareOnce();
    void lockFinished(bool locked);
    void offerCombinedMode();
    void applyMoneyRights();
    void setBuyer(int customerId, int dealerId);
    QString categoryOfOutbound() const;
    bool printPanel(int variant, const QString &pdfPath);
    QString linesHtml();
    double money(const QLineEdit *edit) const;
    void setMoney(QLineEdit *edit, double value);
    int buyerModule() const;
    int buyerId() const;

    std::unique_ptr<SaleBillPosting> m_posting;
    bool m_prepared = false;
    bool m_closeAfterSave = false;
    bool m_combinedNow = false;

    QCheckBox *CHB_ShowFaxT;
    QComboBox *Cbb_sHabitus;
    QLineEdit *Edt_sCustom;
    QToolButton *Sbtn_sCustCom;
    QLineEdit *Edt_sCusLM;
    QToolButton *SBtn_SelCustLink;
    QToolButton *SBtn_GetLM_MBNo;
    QLineEdit *Edt_sPhoneCust;
    QLineEdit *Edt_sInProAdd;
    QLineEdit *Edt_sComInvo;
    QComboBox *Cbb_sTypeinvo;
    QLineEdit *Edt_sSaleCompany;
    QToolButton *SBtn_sSaleCompany;
    QLineEdit *Edt_sEmSale;
    QToolButton *Sbtn_sUser;
    QDateEdit *DTP_dDate;
    QDateEdit *DTP_dInPro;
    QDateEdit *DTP_dGetmonylim;
    QLineEdit *Edt_sRelCont;
    QToolButton *SBtn_sRelCont;
    QLineEdit *Edt_sSalechance;
    QComboBox *Cbb_sMoneyType;
    QLineEdit *Edt_fProMoney;
    QLineEdit *Edt_fRealTotalMoney;
    QLineEdit *Edt_sBigMoney;
    QLineEdit *Edt_fprocount;
    QCheckBox *ChB_sAlProd;
    QCheckBox *ChB_sAlInvo;
    QWidget *pnl_OutPro;
    QToolButton *SBtn_InportPro;
    QMenu *PMN_Inport;
    QCheckBox *chk_AndOutPro;
    CategoryComboBox *cbb_OutProSort;
    QCheckBox *CHB_InportFrSC_SelPro;
    QCheckBox *CHB_showzkj;
    QTabWidget *PCtrl_Botm;
    QPlainTextEdit *Cbb_sMemo;
    QWidget *Tab_Summary;
    QComboBox *Cbb_sName;
    QToolButton *Sbtn_stitle;
    QToolButton *Sbtn_CountMlr;
    QLabel *Lbl_zcbTit;
    QLabel *Lbl_MlrTit;
    QLineEdit *Edt_fReserve1;
    QLineEdit *Edt_fReserve2;
    QLineEdit *Edt_fgetmoney;
    QLineEdit *Edit_fungetmoney;
    QLineEdit *Edit_fMoneyloss;
    QLineEdit *Edt_fwritinvo;
    QLineEdit *Edt_fExpoprocou;
    QCheckBox *Chb_CanReMoney_BYEm;
    QWidget *Tab_Gifts;
    QTreeWidget *LV_profelit;
    QMenu *PMN_profelit;
    QWidget *Tab_Business;
    QToolButton *SpeedButton2;
    QTreeWidget *LV_Business;
    QMenu *PMN_Print;
};
