#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "编辑": a certificate, licence or honour of one of the own companies
// (table tlcerthonor, linked by iFK6063). The link follows the company
// name shown: a picked company links it, a typed name links the own
// company of that name or none.
class CertificateEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CertificateEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sCompany = nullptr;
    QToolButton *Sbtn_sCustCom = nullptr;
    QLineEdit *Edt_Senddept = nullptr;
    QLineEdit *Edt_sJudgeDept = nullptr;
    QLineEdit *Edt_sCerNo = nullptr;
    OptionalDateEdit *DTP_dBegDate = nullptr;
    OptionalDateEdit *DTP_dEndDate = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QToolButton *Sbtn_sUser = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
};
