#pragma once
#include <moneyamount.h>
#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;
class SaleBillFigures;

// "编辑开票": an invoice issued against a sales bill (table tlExinvoice);
// an issued one ("已开票") adds its amount to the bill's invoiced sum in
// the same save, an edited one only the difference.
class InvoiceEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit InvoiceEditor(QWidget *parent = nullptr);

    int BillId = -1;
    int CustomerId = -1;
    int OwnCompanyId = -1;
    int DealerId = -1;
    MoneyAmount::Cents OldAmount = 0;   // cents the loaded invoice has added to its bill

    void takeOverBill(int billId);
    // The bill's received minus invoiced, proposed as the amount.
    void showUninvoiced();

    QLineEdit *Edt_sCustCom = nullptr;
    QLabel *Lbl_CusNFrBill = nullptr;
    QLineEdit *Edt_fmoneycou = nullptr;
    QLineEdit *Edt_sbigmoney = nullptr;
    QLineEdit *Edt_sInvoCode = nullptr;
    QLineEdit *Edt_sInvoNo = nullptr;
    OptionalDateEdit *DTP_dinvo = nullptr;
    QLineEdit *Edt_sEmwrinvo = nullptr;
    QLineEdit *Edt_sEmGetMoney = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QLineEdit *Edt_sWriCom = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QComboBox *Cbb_sTypeinvo = nullptr;
    QComboBox *Edt_sSended = nullptr;
    QComboBox *Cbb_sSendType = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QComboBox *Edt_sNoGetMony = nullptr;
    QToolButton *Sbtn_SaleNo = nullptr;
    QToolButton *Sbtn_sCustCom = nullptr;
    QToolButton *SBtn_sWriCom = nullptr;
    QLineEdit *Edt_faccorecemon = nullptr;
    QLineEdit *Edt_fgetmoney = nullptr;
    QLineEdit *Edt_fMoneyNow = nullptr;
    QLineEdit *Edt_fwritinvo = nullptr;
    QLineEdit *Edt_Unfwritinvo = nullptr;
    QLineEdit *Edt_sEmSale = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    Message afterSaveMessage() const override;

private:
    void showBill(const SaleBillFigures &b);
    void pickBill();
    void pickCustomer();
    void pickOwnCompany();
    void suggestNumber();
    QString m_messageText;
};
