#pragma once
#include "approvalflow.h"

#include <recordeditor.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "呈批文件": a document that a member of staff submits for approval
// (table tloffercondoc). It passes an optional first review and the
// reviewer's final one; each party changes only his part of the form
// (ApprovalFlow), the state follows the reviews, and every save notes the
// next person, the submitter and the copy-to users.
class ApprovalDocumentEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ApprovalDocumentEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sHabitus = nullptr;
    QFrame *Pnl_sLMoffer = nullptr;
    QFrame *Pnl_smidstconlm = nullptr;
    QFrame *Pnl_slastConLm = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    QLineEdit *Edt_sLMoffer = nullptr;
    QToolButton *Sbtn_sLMoffer = nullptr;
    QComboBox *Cbb_sDeptoffer = nullptr;
    QComboBox *Cbb_sTitleoffer = nullptr;
    QToolButton *Sbtn_sTitleoffer = nullptr;
    QComboBox *Edt_sLmConfirm = nullptr;
    QToolButton *SBtn_sLmConfirm = nullptr;
    QComboBox *Cbb_sDeptConfirm = nullptr;
    QComboBox *Cbb_sTitleConfirm = nullptr;
    QToolButton *Sbtn_sTitleConfirm = nullptr;
    QLineEdit *Edt_soffercc = nullptr;
    QToolButton *SBtn_soffercc = nullptr;
    QLineEdit *Edt_foffmoney = nullptr;
    QComboBox *Cbb_sPri = nullptr;
    QComboBox *Edt_smidstconlm = nullptr;
    QToolButton *SBtn_smidstconlm = nullptr;
    OptionalDateEdit *DTP_smidstCondate = nullptr;
    QComboBox *CBB_sMidResult = nullptr;
    QToolButton *SBtn_sMidResult = nullptr;
    QComboBox *Cbb_smidstconfirm = nullptr;
    QToolButton *Sbtn_smidstconfirm = nullptr;
    QLineEdit *Edt_slastConLm = nullptr;
    OptionalDateEdit *DTP_slastCondate = nullptr;
    QComboBox *CBB_slastResult = nullptr;
    QToolButton *Sbtn_slastResult = nullptr;
    QComboBox *Cbb_sLastconfirm = nullptr;
    QToolButton *Sbtn_sLastconfirm = nullptr;
    QLineEdit *Edt_fconmoney = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QPlainTextEdit *Cbb_soffermemo = nullptr;
    // The content as it prints inside the form (shown only then).
    QLabel *LV_Print = nullptr;

    // The document as the form shows it.
    ApprovalFlow::Document document() const;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    QList<Message> afterSaveMessages() const override;
    bool attachmentAllowed(int command) override;
    ReportDocument panelReport() override;

private:
    QFrame *section(const QString &name, int firstRow, int rows);
    ApprovalFlow::Outcome m_outcome;
};
