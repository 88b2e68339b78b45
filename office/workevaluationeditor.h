#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "编辑工作评估": the evaluation of a department's work (table
// tldeptworevalu), optionally tied to a work assignment that is still open;
// the assignment's subject is kept beside its id and changes only with it.
class WorkEvaluationEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit WorkEvaluationEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sDeptAgent = nullptr;
    QToolButton *Sbtn_sDeptAgent = nullptr;
    QLineEdit *Edt_sDeptLm = nullptr;
    QToolButton *Sbtn_sDeptLm = nullptr;
    QLineEdit *Edt_sEmValue = nullptr;
    QToolButton *SBtn_sEmValue = nullptr;
    QComboBox *Cbb_sDeptTitle = nullptr;
    QToolButton *Sbtn_sDeptTitle = nullptr;
    QComboBox *Cbb_sDeptValue = nullptr;
    QToolButton *Sbtn_sDeptValue = nullptr;
    QComboBox *Cbb_sTitleValue = nullptr;
    QToolButton *Sbtn_sTitleValue = nullptr;
    QComboBox *Cbb_sType = nullptr;
    QToolButton *Sbtn_sType = nullptr;
    QComboBox *Cbb_sEvaluation = nullptr;
    QToolButton *Sbtn_sEvaluation = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sArranwork = nullptr;
    QToolButton *SBtn_sArranwork = nullptr;
};
