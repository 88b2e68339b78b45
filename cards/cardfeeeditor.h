#pragma once
#include "carddialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// "新建费用" / "修改费用": a fee or income of a card. The amount is typed
// without sign; the direction gives it: an expense is stored negative, and
// marked in iExpense so that an expense of 0 stays one.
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

    // The direction of a stored fee: the sign of a non-zero amount, else
    // the expense mark.
    static bool isExpense(qint64 price, const QVariant &expenseMark);

protected:
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
};
