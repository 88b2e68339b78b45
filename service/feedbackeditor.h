#pragma once
#include "serviceeditor.h"

class PrintHeader;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;

// "用户反馈单": one piece of feedback or one complaint of a customer,
// dealer or supplier (table tllawsuit), followed through acceptance,
// handling and the revisit to the customer. The handler and the revisitor
// move its status on when they save it (FeedbackFlow).
class FeedbackEditor : public ServiceEditor
{
    Q_OBJECT
public:
    explicit FeedbackEditor(QWidget *parent = nullptr);

    // Picks the customer, dealer or supplier.
    void pickPartner();
    // Fills the partner fields from the partner's record (with phoneToo
    // its phone as well).
    void fillPartnerInfo(int partnerId, int partnerModule, bool phoneToo = false);

    QToolButton *Sbtn_sName = nullptr;     // "反馈主题" on the tool bar
    QToolButton *Sbtn_sLSType = nullptr;   // "反馈方式" on the tool bar
    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QComboBox *Cbb_sLSType = nullptr;
    QComboBox *Cbb_sImport = nullptr;
    QComboBox *Cbb_sPri = nullptr;
    QLineEdit *Edt_sCustCom = nullptr;
    QToolButton *Sbtn_sCustCom = nullptr;
    QLineEdit *Edt_sCustLM = nullptr;
    QLineEdit *Edt_sReserve1 = nullptr;
    QLineEdit *Edt_sEmLM = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QTimeEdit *DTP_dDateTime = nullptr;
    QDateEdit *DTP_dbegls = nullptr;
    QTimeEdit *DTP_dbeglsTime = nullptr;
    QDateEdit *DTP_dEndls = nullptr;
    QTimeEdit *DTP_dEndlsTime = nullptr;
    QComboBox *Cbb_sDeptBylaw = nullptr;
    QLineEdit *Edt_sEmByLaw = nullptr;
    QComboBox *Cbb_sReslw = nullptr;
    QLineEdit *Edt_sEmdealw = nullptr;
    QDateEdit *DTP_dDealw = nullptr;
    QTimeEdit *DTP_dDealwTime = nullptr;
    QLineEdit *Edt_fDealw = nullptr;
    QComboBox *Cbb_srelapse = nullptr;
    QLineEdit *Edt_sEmrelap = nullptr;
    QDateEdit *DTP_drelapse = nullptr;
    QTimeEdit *DTP_drelapseTime = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    PrintHeader *header = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    Message afterSaveMessage() const override;

private:
    void buildPanel();
};
