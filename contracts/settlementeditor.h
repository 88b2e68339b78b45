#pragma once
#include "contractrecordeditor.h"

class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;

// One settlement of a contract: money received under a sales contract
// (7005) or paid out under a purchase contract (7017). It counts in the
// contract's settled totals while its state is "已结算". A new settlement
// takes the contract's parties (party A pays, party B receives) and
// category; an existing one keeps those it stored.
class SettlementEditor : public ContractRecordEditor
{
    Q_OBJECT
public:
    explicit SettlementEditor(QWidget *parent = nullptr);

    void SBtn_sPaycompanyClick();
    void SBtn_sGetMonCoClick();

    QLabel *Lbl_Tit = nullptr;
    QLabel *Lbl_MoneyTit = nullptr;
    QLineEdit *Edt_sPaycompany = nullptr;
    QLineEdit *Edt_sGetMonCo = nullptr;
    QLineEdit *Edt_fGetMoney = nullptr;
    QLineEdit *Edt_fPayMoney = nullptr;
    QLineEdit *Edt_fConMoeny = nullptr;
    QLineEdit *Edt_fGetTotal = nullptr;
    QLineEdit *Edt_fPayTotal = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QComboBox *Cbb_sPayWay = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sPayOrGet = nullptr;
    QComboBox *Edt_sResponsePeople = nullptr;
    QDateTimeEdit *DTP_dPayDate = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

protected:
    void showContract(const QVariantMap &contract) override;
    bool checkBeforeSave() override;
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    ReportDocument panelReport() override;

private:
    void setUpKind();
    void pickPartner(QLineEdit *edit, int moduleNo);
    bool m_kindShown = false;
};
