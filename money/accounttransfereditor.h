#pragma once
#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "转账": money moved from one account to another (table tlledgerzz): a
// transfer ("转账"), a cash withdrawal into the company's cash ("提现") or
// a top-up of a prepayment account opened from its list. Saved as
// "已转账" it takes the amount off the source and adds it to the target in
// the same save; a booked transfer is not saved again.
class AccountTransferEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit AccountTransferEditor(QWidget *parent = nullptr);

    int SourceAccountId = -1;
    int TargetAccountId = -1;

    // "新增账户转账" and "新增提现金".
    void newTransfer();
    void newCashWithdrawal();
    // Sets the captions of a "提现" or "转账".
    void showTransferKind(const QString &kind);

    QLabel *Lbl_Tit = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QLineEdit *Edt_sLegSour = nullptr;
    QLineEdit *Edt_sLegNoSour = nullptr;
    QLineEdit *Edt_sBankSour = nullptr;
    QLineEdit *Edt_fSour = nullptr;
    QLineEdit *Edt_sLegNow = nullptr;
    QLineEdit *Edt_sLegNoNow = nullptr;
    QLineEdit *Edt_sBankNow = nullptr;
    QLineEdit *Edt_fNow = nullptr;
    QLineEdit *Edt_fMoney = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QComboBox *Edt_shabitus = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sReserve1 = nullptr;
    QToolButton *SBtn_sLegSour = nullptr;
    QToolButton *SBtn_sLegNow = nullptr;
    QToolButton *SBtn_OutCash = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;

private:
    struct Side
    {
        QLineEdit *name, *number, *bank, *balance;
    };
    // Picks an account in use that is not a prepayment account; false when cancelled.
    bool pickInto(const Side &side, int *id, const QString &caption, const QString &where);
    void showAccount(const Side &side, int id);
    bool readPresetTarget(int accountId);
    int m_presetTarget = -1;
};
