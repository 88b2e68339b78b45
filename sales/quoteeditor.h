#pragma once
#include <owncompanyblock.h>

#include <QVariantMap>
#include <memory>
#include <linedocumenteditor.h>
#include <templateprint.h>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class OptionalDateEdit;
class ExchangeRatePanel;

// The quote (6017; the user's own quotes 6103), which is also a sales
// opportunity: a priced offer of product lines to one customer or dealer
// with the opportunity's subject, stage, chance rate, expected date and
// amount, competitor, market clue and follow-up business contacts. The
// header and its lines are saved in one transaction. A saved open quote
// becomes a sales bill ("转销售单"); a new one may start from an effective
// price list; prices convert with an exchange rate; it prints in five
// report variants and through the user's HTML template.
class QuoteEditor : public LineDocumentEditor
{
    Q_OBJECT
public:
    explicit QuoteEditor(QWidget *parent = nullptr);
    ~QuoteEditor() override;

    // Links of the quote (-1 none); they are the editor's parent-link slots.
    int customerId() const { return parentId(6061); }
    int dealerId() const { return parentId(6066); }
    int marketClueId() const { return parentId(6087); }

    // Fills the party texts from a customer (6061) or dealer (6066), or the
    // clue's subject from a market clue (6087).
    void LoadLinkedRecord(int Id, int Module);
    void Sbtn_SeleCustClick();
    void SBtn_sMarktClueClick();
    // Follow-up business contacts of the quote (page "商机跟踪").
    void LoadBusinessList(int Id, int Module);
    void SpeedButton2Click();
    // On a contact opens it, beside the contacts a new one.
    void LV_BusinessDblClick(const QTreeWidgetItem *item);

    // Whether the controls or the lines differ from what was last loaded or
    // saved.
    bool hasUnsavedEdits() const override;
    // "转销售单": its visibility, then the conversion.
    void setToSaleBillVisibility();
    void SBtn_ToSaleBillClick();
    // "从价格表载入".
    void Sbtn_FromPriFormClick();
    // The exchange-rate tool.
    void SBtn_ChanEXcRClick();
    // Discount display, fax header, print title.
    void CHB_showzkjClick();
    void CHB_ShowFaxTClick();

    // The report variants: right 14, the own-company block of the variant,
    // then the preview of the print panel.
    void printVariant(OwnCompanyBlock::Variant variant);
    void PMN_P_PrintClick() { printVariant(OwnCompanyBlock::Plain); }
    void PMN_P_BankInfoClick() { printVariant(OwnCompanyBlock::Account); }
    void PMN_P_TaxInfoClick() { printVariant(OwnCompanyBlock::AccountAndTax); }
    void PMN_P_MyAddressInfoClick() { printVariant(OwnCompanyBlock::Contact); }
    void PMN_P_MyAddressBanNoInfoClick() { printVariant(OwnCompanyBlock::ContactTaxAccount); }
    // The same variant written as a PDF file (what the preview prints).
    bool variantToPdf(OwnCompanyBlock::Variant variant, const QString &path);
    // What the variant prints (its pickers run first).
    DocumentPrint variantPrint(OwnCompanyBlock::Variant variant);
    // The HTML print: right 14, the filled template written next to it and
    // opened with the desktop's program.
    void PMN_P_ZDY_Html01Click();
    // The filled page of FileName; false (told) when the template is missing.
    bool FillHtmlTemplate(const QString &FileName, QString &Html);
    // The quote's values and lines put into the template's page.
    TemplatePrint::Fill htmlFill();

    // ---- controls (tests find them here) ----
    QLabel *Lbl_Title = nullptr;
    QLineEdit *Edt_FaxTo = nullptr;
    QLineEdit *Edt_FaxcFrom = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QLineEdit *Edt_sCustom = nullptr;
    QToolButton *Sbtn_SeleCust = nullptr;
    QLineEdit *Edt_sCusLM = nullptr;
    QLineEdit *Edt_sMainanta = nullptr;
    QComboBox *Cbb_sSaleFlow = nullptr;
    QComboBox *Cbb_sChancerate = nullptr;
    OptionalDateEdit *DTP_destisale = nullptr;
    QLineEdit *Edt_fchancemoney = nullptr;
    QLineEdit *Edt_fprocount = nullptr;
    QLineEdit *Edt_fProMoney = nullptr;
    QLineEdit *Edt_fRealTotalMoney = nullptr;
    QLineEdit *Edt_sBigMoney = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QCheckBox *ChB_sHab = nullptr;
    QLineEdit *Edt_sEmsale = nullptr;
    QLineEdit *Edt_fPrcMnta = nullptr;
    QComboBox *CBB_sType = nullptr;
    QLineEdit *Edt_sPhoneCust = nullptr;
    QLabel *Lbl_CustLinktit = nullptr;
    QLineEdit *Edt_sInProAdd = nullptr;
    QLineEdit *Edt_sMarktClue = nullptr;
    QToolButton *SBtn_sMarktClue = nullptr;
    QToolButton *Sbtn_FromPriForm = nullptr;
    QToolButton *SBtn_ToSaleBill = nullptr;
    QToolButton *SBtn_ChanEXcR = nullptr;
    QCheckBox *CHB_showzkj = nullptr;
    QCheckBox *CHB_ShowFaxT = nullptr;
    QLabel *Lbl_Deal = nullptr;               // "已经成交"
    ExchangeRatePanel *Pnl_ExcRate = nullptr;
    QMenu *PMN_Print = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;
    QWidget *Tab_Business = nullptr;
    QTreeWidget *LV_Business = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void saveFailed(const StoreResult &r) override;
    Message afterSaveMessage() const override;
    void takeEditSnapshot() override;

private:
    void buildForm();
    void buildPages();
    void convertExchangeRate(int direction, double rate);
    void prepareOnce();
    void takeTotals();
    void applyExpectedAmountRule();
    void syncFramePartner();
    void bindOwnLines(int quoteId);
    void remember();
    void PCtrl_BotmChange(int index);
    void openBusinessContact(int contactId);
    struct Private;

    std::unique_ptr<Private> d;
    bool m_prepared = false;
    bool m_firstNew = true;
    int m_faxHeight = 0;
};
