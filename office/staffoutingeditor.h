#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class OptionalDateEdit;

// "人员外出登记": a member of staff going out (table tlemoutlit): why,
// when he left and came back, and who registered it.
class StaffOutingEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit StaffOutingEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sEmout = nullptr;
    QToolButton *SBtn_sEmout = nullptr;
    OptionalDateEdit *DTP_dbegdate = nullptr;
    QTimeEdit *DTP_dBegdateTime = nullptr;
    OptionalDateEdit *DTP_denddate = nullptr;
    QTimeEdit *DTP_dEndTime = nullptr;
    QLineEdit *Edt_sEmagent = nullptr;
    QToolButton *Sbtn_sEmagent = nullptr;
    QComboBox *Edt_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
};
