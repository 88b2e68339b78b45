#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "车辆护养": one upkeep item of a company car (table tlcarsupport).
// Saving it hands its state to the car (CarState).
class CarUpkeepEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CarUpkeepEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    QToolButton *SBtn_sName = nullptr;
    QComboBox *Cbb_stype = nullptr;
    QToolButton *Sbtn_stype = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QLineEdit *Edt_fmoney = nullptr;
    QLineEdit *Edt_sEmagent = nullptr;
    QToolButton *Sbtn_sEmagent = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

protected:
    void beforeWrite(RecordSave &save) override;
};
