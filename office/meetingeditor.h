#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class OptionalDateEdit;

// "编辑会议管理": one meeting (table tlmeetimang). It prints as labelled
// lines of text followed by the minutes, in the text print window.
class MeetingEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit MeetingEditor(QWidget *parent = nullptr);

    // The labelled lines the print hands to the text print window, from
    // what the controls show now (unsaved edits included).
    QString printText() const;

    QComboBox *Cbb_address = nullptr;
    QToolButton *Sbtn_address = nullptr;
    QLineEdit *Edt_sPartEms = nullptr;
    QToolButton *SBtn_sPartEms = nullptr;
    QLineEdit *Edt_spresenter = nullptr;
    QToolButton *Sbtn_spresenter = nullptr;
    QComboBox *Cbb_sdeptpoship = nullptr;
    OptionalDateEdit *DTP_dbegdate = nullptr;
    QTimeEdit *DTP_dBegdateTime = nullptr;
    OptionalDateEdit *DTP_denddate = nullptr;
    QTimeEdit *DTP_dEndTime = nullptr;
    QComboBox *Cbb_sfashion = nullptr;
    QToolButton *Sbtn_sfashion = nullptr;
    QLineEdit *Edt_sResult = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QLineEdit *Edt_fmoney = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

protected:
    void showPanelReport() override;
};
