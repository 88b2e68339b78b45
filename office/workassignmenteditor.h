#pragma once
#include "workassignmentrules.h"

#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "工作分配": work that the assigner hands to an executor (table
// tlarranwork). The assigner says what, to whom and for when and judges
// the work; the executor records when he worked on it and moves its state
// until it is judged (WorkAssignmentRules); each save offers to note the
// other side and the copy-to users.
class WorkAssignmentEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit WorkAssignmentEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sHabitus = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    QComboBox *Cbb_sImport = nullptr;
    QComboBox *Cbb_sPri = nullptr;
    QLineEdit *Edt_sEmarrwk = nullptr;
    QComboBox *Cbb_sEmarrwkDuty = nullptr;
    QComboBox *Cbb_sEmarrwkDept = nullptr;
    QLineEdit *Edt_sEmdowk = nullptr;
    QToolButton *Sbtn_sEmdowk = nullptr;
    QComboBox *Cbb_sEmdowkduty = nullptr;
    QComboBox *Cbb_sEmdowkDept = nullptr;
    QDateEdit *DTP_dBegdate = nullptr;
    QDateEdit *DTP_denddate = nullptr;
    OptionalDateEdit *DTP_dBegdatefact = nullptr;
    OptionalDateEdit *DTP_denddatefact = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QLineEdit *Edt_sEvaluate = nullptr;
    QLineEdit *Edt_sReserve1 = nullptr;
    QToolButton *Sbtn_sReserve1 = nullptr;

    WorkAssignmentRules::Assignment assignment() const;

protected:
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    QList<Message> afterSaveMessages() const override;

private:
    QDateEdit *dateBox();
};
