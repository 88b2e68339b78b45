#pragma once
#include "carddialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// "新建费用" / "修改费用": a fee or income of a card. The amount is typed
// without sign; the direction gives it: an expense is stored negative.
class CardFeeEditor : public CardDialog
{
    Q_OBJECT
public:
    explicit CardFeeEditor(int cardId, QWidget *parent = nullptr);

    QLineEdit *edtHint;
    QDateEdit *dtDate;
    QComboBox *cbType;
    QToolButton *SpeedButton1;
    QComboBox *cbDirection;
    QLineEdit *edtFee;
    QPlainTextEdit *memMemo;

protected:
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
};
