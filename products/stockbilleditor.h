#pragma once
#include "stockposting.h"

#include <optional>
#include "linedocumenteditor.h"

#include <rowset.h>
#include <templateprint.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;
class OptionalDateEdit;

// The stock-in (6071) and stock-out (6072) bill: the other party, the own
// company and its warehouse, transport, state and the product lines of the
// line frame. Saved in its posted state ("已入库" / "已出库") the bill moves
// stock, and a stock-out bill ships its sales bill's lines: header, lines,
// sales bill and stock in one transaction.
class StockBillEditor : public LineDocumentEditor
{
    Q_OBJECT
public:
    explicit StockBillEditor(int moduleNo, QWidget *parent = nullptr);

    StockPosting &posting() { return m_posting; }
    bool stockIn() const { return ModuleNo == 6071; }
    QString postedState() const;
    QString unpostedState() const;
    bool posted() const;

    // Links of the bill (-1 none).
    int CustomerId = -1, DealerId = -1, SupplierId = -1, OwnCompanyId = -1, SaleBillId = -1, PurchaseContractId = -1;
    int PartnerModuleNo = 6061;

    // Operations of the form.
    void LoadPartner(int Id, int PartnerModuleNo);
    void LoadSaleBill(int SaleBillId);
    void LoadContractSupplier(int PurchaseContractId);
    void SBtn_RelCusComClick();
    void Sbtn_sExpoProComClick();
    void SBtn_sNameClick();
    void CHB_showzkjClick();
    void FramEditSelPro1SBtn_AddProClick();

    // Printing: 0 "直接打印", 1 "打印并不带价格"; the template print.
    void PMN_P_PrintClick();
    void PMN_P_NoPriceClick();
    void PMN_P_ZDY_Html01Click();
    // The filled template of the open bill (empty when it is missing).
    QString FillTemplate(const QString &TemplatePath);
    // The bill's values and lines put into the template's page.
    TemplatePrint::Fill htmlFill();
    bool printToPdf(const QString &path, bool withPrices);
    bool templateToPdf(const QString &path);
    // The filled template as its preview shows and prints it.
    static ReportDocument templateReport(const QString &html);
    void CHB_ShowFaxTClick();

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void saveFailed(const StoreResult &r) override;
    Message afterSaveMessage() const override;

private:
    void buildForm();
    void showForModule();
    void takeTotals(bool costToo);
    void takeSaleBillLines();
    void takeContractLines();
    void lock(bool locked);
    int printKind(bool withPrices) const;
    void printReport(bool withPrices);
    QString linesHtml();
    DocumentPrint print(bool withPrices) const;
    QString regName(const char *stockIn, const char *stockOut) const;

    StockPosting m_posting;
    bool m_formShown = false;
    bool m_savePosted = false;

    QCheckBox *CHB_ShowFaxT;
    QLineEdit *Edt_sInProCom;
    QToolButton *SBtn_RelCusCom;
    QLineEdit *Edt_sInProAdd;
    QLineEdit *Edt_sCusLM;
    QLineEdit *Edt_sPhoneCust;
    QDateEdit *DTP_dInPro;
    QLineEdit *Edt_sExpoProCom;
    QToolButton *Sbtn_sExpoProCom;
    QLineEdit *Edt_sExproProAdd;
    QLineEdit *Edt_sName;
    QToolButton *SBtn_sName;
    QToolButton *SBtn_SelSaleBill;
    QComboBox *Cbb_sTransMode;
    QLineEdit *Edt_fTransmon;
    QComboBox *Cbb_sPay;
    QLineEdit *Edt_sEmAgent;
    QLineEdit *Edt_sEmSale;
    QComboBox *Cbb_shabitus;
    OptionalDateEdit *DTP_dDate;
    QPlainTextEdit *Mem_sMemo;
    QLineEdit *Edt_fprocount;
    QLineEdit *Edt_fMoney;
    QLineEdit *Edt_fReserve1;
    OptionalDateEdit *DTP_dmonylim;
    QCheckBox *CHB_sAlPay;
    QCheckBox *CHB_showzkj;
    QMenu *PMN_Print;
};
