#pragma once
#include "workreportflow.h"

#include <recordeditor.h>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "工作报告": a report that a user writes for his superior (table
// tldeptworrept), optionally about a work assignment. The reporter's part
// stays his while the report waits for the instruction; the approver
// answers below it and so moves it to "已批示" (WorkReportFlow); each
// save offers to note the other side.
class WorkReportEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit WorkReportEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QLineEdit *Edt_sEmReport = nullptr;
    QComboBox *Cbb_sTitleReport = nullptr;
    QToolButton *Sbtn_sTitleReport = nullptr;
    QComboBox *Edt_sDeptReprot = nullptr;
    QLineEdit *Edt_fFinishRate = nullptr;
    QLineEdit *Edt_fValue = nullptr;
    QLineEdit *Edt_fSpend = nullptr;
    QLineEdit *Edt_sChance = nullptr;
    QLineEdit *Edt_sProblem = nullptr;
    QComboBox *Cbb_sSolution = nullptr;
    QToolButton *Sbtn_sSolution = nullptr;
    QLineEdit *Edt_sImprovement = nullptr;
    QLineEdit *Edt_sNextWork = nullptr;
    QLineEdit *Edt_sArranwork = nullptr;
    QToolButton *SBtn_sArranwork = nullptr;
    QFrame *Pnl_CBB_sMemo = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QFrame *Pnl_EvalueN = nullptr;
    QToolButton *Sbtn_EvalueMemo = nullptr;
    QComboBox *Edt_sEmEvalue = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    OptionalDateEdit *DTP_sDateEvalue = nullptr;
    QFrame *Pnl_Evalue = nullptr;
    QComboBox *Cbb_sEvaluation = nullptr;
    QToolButton *Sbtn_sEvaluation = nullptr;
    QLineEdit *Edt_fevaluation = nullptr;
    QPlainTextEdit *CBB_sMemoEval = nullptr;
    QComboBox *Cbb_sTitleEvalue = nullptr;
    QToolButton *Sbtn_sTitleEvalue = nullptr;
    QComboBox *Edt_sDeptEvalue = nullptr;

    WorkReportFlow::Report report() const;
    // Opens or closes the approver's panel below the report.
    void toggleApproverPanel();
    bool approverPanelOpen() const;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    QList<Message> afterSaveMessages() const override;

private:
    void showApproverPanel(bool open);
    bool m_instruct = false;   // the approver's save moves the report to "已批示"
};
