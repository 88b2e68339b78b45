#pragma once
#include <moneyamount.h>
#include <recordeditor.h>

#include "accountchoice.h"
#include "batchreceipt.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class SaleBillFigures;

// "销售收款": money received against a sales bill (table tlsalgmoney),
// booked on the bill and on the account that took it in the same save. The
// page "单笔" serves one receipt for one bill, paid into an account or out
// of the payer's prepayment account; the page "批量" spreads one sum over
// the payer's open bills, smallest first, one receipt per bill.
class SalesReceiptEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit SalesReceiptEditor(QWidget *parent = nullptr);

    int BillId = -1;
    int AccountId = -1;
    int CustomerId = -1;
    int DealerId = -1;
    // What the loaded receipt books (its amount when "已到账"), in cents.
    MoneyAmount::Cents OldAmount = 0;

    // The page "批量": reloads the open bills and puts their total into the amount.
    void refreshBatch();
    // "执行批量收款"; true when the batch was written (or had nothing to write).
    bool saveBatch();
    // Takes the bill over (payer, number, category, links and figures).
    void takeOverBill(int billId);
    // Shows the page "批量" (true) or "单笔".
    void showBatchPage(bool batch);

    QTabWidget *PCtl_Left = nullptr;
    QLineEdit *Edt_faccorecemon = nullptr;
    QLineEdit *Edt_fgetmoney = nullptr;
    QLineEdit *Edt_fMoneyNow = nullptr;
    QDateEdit *DTP_dDateGetMon = nullptr;
    QLineEdit *Edt_sEmSale = nullptr;
    QWidget *Pnl_CusMoneyNo = nullptr;
    QLineEdit *Edt_CusMyMoney = nullptr;
    QLineEdit *Edt_CusMyCredit = nullptr;
    QLineEdit *Edt_ReMyCredit = nullptr;
    QLabel *LBl_ReMyCredit = nullptr;
    QTreeWidget *LV_Left = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QToolButton *SBtn_SaveAll = nullptr;

    QComboBox *Cbb_shabitus = nullptr;
    QLineEdit *Edt_fmoney = nullptr;
    QLabel *Lbl_fmoney = nullptr;
    QLineEdit *Edt_sPayCom = nullptr;
    QComboBox *Cbb_sNovouPay = nullptr;
    QComboBox *Cbb_sType = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QLineEdit *Edt_sBnKName = nullptr;
    QLineEdit *Edt_sBnKNo = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QComboBox *Cbb_sMoneyType = nullptr;
    QToolButton *SBtn_sNoSale = nullptr;
    QToolButton *SBtn_sBnkName = nullptr;
    QCheckBox *CHB_ByMyMonNo = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeCategory() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    Message afterSaveMessage() const override;

private:
    void showBill(const SaleBillFigures &b);
    bool loadAccount(int id, int unitModule, int mode);
    void prepaymentClicked(bool ticked);
    void clearPrepayment();
    void pickBill();
    bool pickAccount();
    bool prepaymentLimits();
    MoneyAmount::Cents amount() const;

    bool m_prepaymentFixed = false;   // opened on a prepayment account: the box stays as it is
    bool m_batch = false;
    QString m_messageText;
};
