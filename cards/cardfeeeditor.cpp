/*
 * Edits one fee of a card, translating between a signed stored amount and an unsigned field with a
 * direction box. The constructor places and binds the plain fields; amount and direction are not
 * bound, so beforeWrite() and afterLoad() convert them in opposite directions. Both sides have to
 * agree on the sign and on iExpense.
 */
#include "cardfeeeditor.h"

#include "cardentryfields.h"
#include "cardmoney.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <coremodules.h>
#include <dialogs.h>
#include <recordstore.h>
#include <session.h>

namespace {
const QString Expense = QStringLiteral("支出");
const QString Income = QStringLiteral("收入");
} // namespace

CardFeeEditor::CardFeeEditor(int cardId, QWidget *parent)
    : CardDialog(QStringLiteral("tFee"), Module::CardFee, parent)
{
    CardId = cardId;
    setObjectName(QStringLiteral("TfrmEditFee"));
    setWindowTitle(QStringLiteral("新建费用"));
    store().setCategoryColumns(QString(), QString());
    edtHint = new QLineEdit(Pnl_Print);
    dtDate = CardEntryFields::dateEdit(Pnl_Print, "dtDate");
    cbType = new QComboBox(Pnl_Print);
    cbType->setEditable(true);
    SpeedButton1 = dotsButton(QStringLiteral("SpeedButton1"));
    cbDirection = new QComboBox(Pnl_Print);
    cbDirection->addItems({Expense, Income});
    QWidget *fee = CardEntryFields::amountRow(Pnl_Print, &edtFee);
    memMemo = CardEntryFields::memo(Pnl_Print, "memMemo");
    placeField(edtHint, QStringLiteral("edtHint"), QStringLiteral("标题："), 0, 0);
    placeField(dtDate, QStringLiteral("dtDate"), QStringLiteral("时间："), 1, 0);
    placeField(cbType, QStringLiteral("cbType"), QStringLiteral("类型："), 2, 0, 1, SpeedButton1);
    placeField(cbDirection, QStringLiteral("cbDirection"), QStringLiteral("方向："), 3, 0);
    placeField(fee, QStringLiteral("pnlFee"), QStringLiteral("费用："), 4, 0);
    placeField(memMemo, QStringLiteral("memMemo"), QStringLiteral("备注："), 5, 0);
    body()->addWidget(Pnl_Print);
    Pnl_Print->show();
    field(QStringLiteral("sHint"), edtHint).title(QStringLiteral("标题"));
    field(QStringLiteral("dtDate"), dtDate);
    field(QStringLiteral("sType"), cbType);
    field(QStringLiteral("sMemo"), memMemo);
    lookup(cbType, 2001, SpeedButton1);
    resize(380, 300);
}

bool CardFeeEditor::checkBeforeSave()
{
    // The title is checked first and the amount, which brings its own message, only after it, so
    // one attempt shows one message.
    if (edtHint->text().trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("请输入标题"), session().ProductTitle);
        return false;
    }
    return CardEntryFields::amount(edtFee).has_value();
}

void CardFeeEditor::beforeWrite(RecordSave &save)
{
    // checkBeforeSave() refuses a text without a usable amount; the 0 is only the fallback for an
    // empty optional.
    const qint64 a = CardEntryFields::amount(edtFee).value_or(0);
    const bool expense = cbDirection->currentText() != Income;
    // Typing 12.5 as an expense passes -125000 and sets iExpense to 1. Typing 0 passes 0 either
    // way, and only the mark then keeps the direction.
    CardEntryFields::writeCommon(store(), save, QStringLiteral("dtLink"), CardId, QStringLiteral("cPrice"),
                                 expense ? -a : a);
    store().addField(RecordField(QStringLiteral("iExpense"), RecordField::Integer));
    save.values.insert(QStringLiteral("iExpense"), expense ? 1 : 0);
}

// A price of -125000 is an expense even with the mark 0, while a price of 0 with the mark 1 is one
// because of the mark.
bool CardFeeEditor::isExpense(qint64 price, const QVariant &expenseMark)
{
    // A signed amount speaks for itself; 0 has no sign, so the mark says
    // which way it was entered (none: an income).
    if (price != 0)
        return price < 0;
    return !expenseMark.isNull() && expenseMark.toInt() == 1;
}

void CardFeeEditor::afterLoad(const QVariantMap &row)
{
    setWindowTitle(QStringLiteral("修改费用"));
    const qint64 price = CardMoney::fromStored(row.value(QStringLiteral("cPrice")).toDouble());
    cbDirection->setCurrentText(isExpense(price, row.value(QStringLiteral("iExpense"))) ? Expense : Income);
    // The sign is dropped because the direction box now carries it; saving unchanged puts it back,
    // so -125000 stays -125000.
    edtFee->setText(CardMoney::text(price < 0 ? -price : price));
}
