#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "编辑往来信函": one letter the company sent or received (table
// tllettermang); the addressee, when he is a user, is noted of it.
class LetterEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit LetterEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_ssender = nullptr;
    QLineEdit *Edt_ssendcom = nullptr;
    QLineEdit *Edt_sadresee = nullptr;
    QLineEdit *Edt_sadreseecom = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QLineEdit *Edt_sName = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

protected:
    Message afterSaveMessage() const override;
};
