/*
 * Declares the car form as a RecordEditor whose public pointers are its input boxes. It overrides
 * none of the base class's hooks, so what sets it apart is the setup in its constructor.
 */
#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class OptionalDateEdit;

// "编辑车辆管理": one car of the company's car register (table tlcarmang).
class CarEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CarEditor(QWidget *parent = nullptr);

    // Plain pointers, filled by the constructor; this class deletes none of them.
    QComboBox *Cbb_sType = nullptr;
    QToolButton *Sbtn_sType = nullptr;
    QSpinBox *SEdt_iAllEmCou = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QLineEdit *Edt_sracdriver = nullptr;
    QToolButton *Sbtn_sracdriver = nullptr;
    OptionalDateEdit *DTP_dlastmaint = nullptr;
    OptionalDateEdit *DTP_dborn = nullptr;
    QLineEdit *Edt_fcountra = nullptr;
    OptionalDateEdit *DTP_dBuy = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sForUser = nullptr;
    QToolButton *SBtn_sForUser = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    // A multi-line text box, although the other Cbb_ members here are combo boxes.
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sNoengine = nullptr;
    QLineEdit *Edt_sNoVin = nullptr;
    OptionalDateEdit *DTP_dEndInsur = nullptr;
    OptionalDateEdit *DTP_dEndYearJud = nullptr;
    QLineEdit *Edt_sComOwner = nullptr;
};
