#pragma once
#include <moneyamount.h>
#include <recordeditor.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;

// "编辑 账户其它收支记录": money into ("收款单") or out of ("付款单") an
// account other than through a sales receipt or a transfer (table
// tlledmielit). A booked slip ("已到账", "已支出") moves the account's
// balance in the same save; a corrected one only by the difference. A
// receipt slip may top up a customer's prepayment account, a payment slip
// may pay a stock-in bill approved for payment.
class AccountSlipEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit AccountSlipEditor(QWidget *parent = nullptr);

    int AccountId = -1;
    int StockInBillId = -1;

    // The kind: receipt (true) or payment.
    void setIncome(bool income);
    // The stock-in bill's amount, what booked slips paid of it and the rest
    // (proposed as the amount when propose).
    void stockInPaymentSummary(int bill, bool propose);
    // Prints the panel with or without the account's balance: in the
    // preview or, given pdfPath, as a PDF file. False when refused or not
    // written.
    bool printBalance(bool withBalance, const QString &pdfPath = QString());

    QRadioButton *Rbtn_IN = nullptr;
    QRadioButton *Rbtn_Out = nullptr;
    QStackedWidget *NB_Main = nullptr;
    QLabel *Lbl_Tit = nullptr;
    QLabel *Lbl_BanN = nullptr;
    QLineEdit *Edt_finmoney = nullptr;
    QLineEdit *Edt_fexmoney = nullptr;
    QCheckBox *CHB_ByMyMonNo = nullptr;
    QCheckBox *CHB_InProPay = nullptr;
    QLineEdit *Edt_fremain = nullptr;
    QLineEdit *Edt_sBnkName = nullptr;
    QLineEdit *Edt_sBnkNo = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QComboBox *Cbb_smode = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QLineEdit *Edt_sCompay = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sBigMoney = nullptr;
    QComboBox *CBB_sInvoice = nullptr;
    QWidget *Pnl_InportPro = nullptr;
    QLineEdit *Edt_sSortinfo = nullptr;
    QLabel *Lbl_InProNo = nullptr;
    QToolButton *SBtn_InportPro = nullptr;
    QToolButton *SBtn_sBnkName = nullptr;
    QToolButton *SBtn_RelCusCom = nullptr;
    QMenu *PMN_Print = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;

private:
    bool income() const;
    bool booked() const;
    void readAccount(int id);
    bool pickAccount();
    void topUpClicked(bool ticked);
    void stockInClicked(bool ticked);
    void pickStockInBill();
    void pickOtherParty();
    void showBalance(MoneyAmount::Cents cents);
    void amountChanged(const QString &text);

    bool m_topUpFixed = false;     // opened from the prepayment warnings
    bool m_stockInFixed = false;   // opened from a stock-in bill
    bool m_opened = false;         // the first new record of the window was prepared
};
