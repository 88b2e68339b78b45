#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class OptionalDateEdit;

// " 编辑人员来访登记": a visit at the front desk (table tlcomvisit): who
// came from which company to see whom, when they arrived and left; the
// staff visited are noted of it.
class VisitorEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit VisitorEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sCustLm = nullptr;
    QToolButton *Sbtn_sCustLm = nullptr;
    QLineEdit *Edt_sCustCom = nullptr;
    OptionalDateEdit *DTP_dbegdate = nullptr;
    QTimeEdit *DTP_dBegdateTime = nullptr;
    OptionalDateEdit *DTP_denddate = nullptr;
    QTimeEdit *DTP_dEndTime = nullptr;
    QComboBox *Cbb_sCustCert = nullptr;
    QToolButton *Sbtn_sCustCert = nullptr;
    QLineEdit *Edt_sEmRecep = nullptr;
    QToolButton *SBtn_sEmRecep = nullptr;
    QComboBox *Cbb_sDeptRecep = nullptr;
    QToolButton *Sbtn_sDeptRecep = nullptr;
    QComboBox *Cbb_ssubscrip = nullptr;
    QLineEdit *Edt_sconnect = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QComboBox *Edt_sName = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

    // Takes the contact of that id of the customer contacts as the visitor.
    void takeContact(int contactId);

protected:
    void afterNewRecord() override;
    Message afterSaveMessage() const override;
    ReportDocument panelReport() override;
};
