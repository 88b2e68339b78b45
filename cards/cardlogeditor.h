/*
 * Declares the contact-log dialog, whose overrides check the entry, add the values not bound to an
 * input and show a loaded fee.
 */
#pragma once
#include "carddialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// "联系" / "修改联系": one entry of a card's contact log.
class CardLogEditor : public CardDialog
{
    Q_OBJECT
public:
    // cardId is the card the entry belongs to, not the id of the entry.
    explicit CardLogEditor(int cardId, QWidget *parent = nullptr);

    QDateEdit *dtDate;
    QComboBox *cbType;
    QToolButton *SpeedButton1;
    QLineEdit *edtFee;
    QComboBox *cbMode;
    QToolButton *SpeedButton2;
    QPlainTextEdit *memSubject;
    QPlainTextEdit *memMemo;

protected:
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
};
