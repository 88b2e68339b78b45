#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class OptionalDateEdit;

// "车辆使用管理记录": one trip of a company car (table tlcarusemang). A
// trip opened from a car starts with the car's plate, driver and state;
// saving it hands its state to the car (CarState).
class CarTripEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CarTripEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sReason = nullptr;
    QToolButton *Sbtn_sReason = nullptr;
    QComboBox *Cbb_sDeptuse = nullptr;
    QToolButton *Sbtn_sDeptuse = nullptr;
    QLineEdit *Edt_sEmuse = nullptr;
    QToolButton *Sbtn_sEmuse = nullptr;
    QLineEdit *Edt_sWhere = nullptr;
    OptionalDateEdit *DTP_dbegdate = nullptr;
    QTimeEdit *DTP_dBegdateTime = nullptr;
    OptionalDateEdit *DTP_denddate = nullptr;
    QTimeEdit *DTP_dEndTime = nullptr;
    QLineEdit *Edt_fcountra = nullptr;
    QLineEdit *Edt_fbegcountra = nullptr;
    QLineEdit *Edt_fendcountra = nullptr;
    QLineEdit *Edt_fcongas = nullptr;
    QLineEdit *Edt_fmoney = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QToolButton *SBtn_sName = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sracdriver = nullptr;
    QToolButton *Sbtn_sracdriver = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QToolButton *Sbtn_sHabitus = nullptr;

protected:
    void afterNewRecord() override;
    void beforeWrite(RecordSave &save) override;
};
