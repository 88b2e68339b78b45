#pragma once
#include <QDialog>
#include <moduleform.h>
#include <reminderdialogform.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// The designer of one timed reminder "我的定时提醒" ("TRemindDsgnForm"):
// text, start date and minute, a fixed cycle or every n days, and whether
// a ring sounds. RecordId is the reminder (0 new); after a save it holds
// the saved reminder's id.
class ReminderDesigner : public QDialog, public ModuleForm, public ReminderDialogForm
{
    Q_OBJECT
public:
    explicit ReminderDesigner(QWidget *parent = nullptr);

    void presetReminder(const QDate &date, const QTime &time, const QString &content) override;
    void rolesApplied() override;

    // "确定": checks and saves; true when saved.
    bool saveClicked();
    // Leaving the day count: a count below 1 becomes 1.
    void checkDayCount();

    QPlainTextEdit *memRemindContent = nullptr;
    QDateEdit *dtpRemindDate = nullptr;
    QTimeEdit *dtpRemindTime = nullptr;
    QRadioButton *rbFixed = nullptr;
    QComboBox *cbbCycle = nullptr;
    QRadioButton *rbCustom = nullptr;
    QLineEdit *edtDays = nullptr;
    QCheckBox *chbSound = nullptr;
    QComboBox *cbbTune = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void loadReminder();
    void chooseCustom(bool custom);
};
