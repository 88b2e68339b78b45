#pragma once
#include "serviceeditor.h"

#include <QDateTime>
#include <templateprint.h>

class PrintHeader;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;
class QToolButton;

// "服务单": one customer service request (table tlserforcust) from its
// acceptance through its booking to its execution with up to five fee
// items and their total. The dispatch board opens it with the staff and
// day it chose (KeepBooking), which then stand in place of the stored ones.
class ServiceOrderEditor : public ServiceEditor
{
    Q_OBJECT
public:
    explicit ServiceOrderEditor(QWidget *parent = nullptr);

    // Set by the dispatch board before the first show: the service staff
    // and booking day it chose replace the order's own.
    int KeepBooking = 0;
    QString PresetStaff;
    QDateTime PresetBooking;

    void rolesApplied() override;

    int customerId() const { return parentId(6061); }
    int dealerId() const { return parentId(6066); }

    // The total of the five fees, recomputed (the typed total is kept when
    // a fee is no amount).
    void sumFees();
    // Picks the fee item of row (1..5) from the service knowledge base.
    void pickFeeItem(int row);
    // Picks the customer or dealer.
    void pickPartner();
    // Fills the partner fields from the partner's record.
    void fillPartnerInfo(int partnerId, int partnerModule);
    // The HTML print: fills the template from the saved row and opens it.
    void printHtml();
    // The template page filled for the saved order; false (after the
    // message) when there is nothing to print.
    bool FillHtmlTemplate(const QString &templatePath, QString &html);
    // The order's values put into the template's page.
    TemplatePrint::Fill htmlFill();

    QComboBox *Cbb_sName = nullptr;
    QToolButton *SBtn_sName = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QComboBox *CBB_sImport = nullptr;
    QComboBox *CBB_sPri = nullptr;
    QLineEdit *Edt_sCompanyCus = nullptr;
    QToolButton *SBtn_RelCusCom = nullptr;
    QLineEdit *Edt_sLmCus = nullptr;
    QLineEdit *Edt_sPhoneCus = nullptr;
    QComboBox *CBB_sAskType = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QTimeEdit *DTP_dDateTime = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QDateEdit *DTP_dBook = nullptr;
    QTimeEdit *DTP_dBookTime = nullptr;
    QLineEdit *Edt_sBookAddr = nullptr;
    QLineEdit *Edt_sSerLM = nullptr;
    QComboBox *CBB_sBookType = nullptr;
    QComboBox *Cbb_sermode = nullptr;
    QDateEdit *DTP_dBegdate = nullptr;
    QTimeEdit *DTP_dBegdateTime = nullptr;
    QDateEdit *DTP_dEnddate = nullptr;
    QTimeEdit *DTP_dEndTime = nullptr;
    QComboBox *Cbb_sCusevalu = nullptr;
    QLineEdit *Edt_sItem[5] = {};
    QToolButton *Sbtn_sItem[5] = {};
    QLineEdit *Edt_fItem[5] = {};
    QToolButton *Sbtn_SumMoney = nullptr;
    QLineEdit *Edt_fSerMoney = nullptr;
    QTabWidget *Pctrl_Bot = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;
    QMenu *PMN_Print = nullptr;
    QLabel *LV_Print = nullptr;   // the remarks as they print, shown only then
    PrintHeader *header = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    ReportDocument panelReport() override;

private:
    void buildPanel();
    void setPartnerCaption(const QString &caption);
    QLabel *partnerLabel() const;
};
