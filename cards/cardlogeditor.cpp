/*
 * Edits one contact-log entry in a dialog over tCustomWork. The constructor builds the inputs and
 * binds all but the fee to their columns by name. The fee takes its own way through CardMoney
 * units: afterLoad shows it and beforeWrite stores it. beforeWrite relies on checkBeforeSave
 * having turned down an unreadable fee, since it would write 0 in its place.
 */
#include "cardlogeditor.h"

#include "cardentryfields.h"
#include "cardmoney.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <coremodules.h>
#include <dialogs.h>
#include <session.h>

CardLogEditor::CardLogEditor(int cardId, QWidget *parent)
    : CardDialog(QStringLiteral("tCustomWork"), Module::CardContactLog, parent)
{
    CardId = cardId;
    setObjectName(QStringLiteral("TfrmEditCusWork"));
    setWindowTitle(QStringLiteral("联系"));
    store().setCategoryColumns(QString(), QString());
    dtDate = CardEntryFields::dateEdit(Pnl_Print, "dtDate");
    cbType = new QComboBox(Pnl_Print);
    cbType->setEditable(true);
    SpeedButton1 = dotsButton(QStringLiteral("SpeedButton1"));
    // The returned row is what gets placed; edtFee is set through the pointer to the input the
    // amount is read from.
    QWidget *fee = CardEntryFields::amountRow(Pnl_Print, &edtFee);
    cbMode = new QComboBox(Pnl_Print);
    cbMode->setEditable(true);
    SpeedButton2 = dotsButton(QStringLiteral("SpeedButton2"));
    memSubject = CardEntryFields::memo(Pnl_Print, "memSubject");
    memMemo = CardEntryFields::memo(Pnl_Print, "memMemo");
    placeField(dtDate, QStringLiteral("dtDate"), QStringLiteral("日期："), 0, 0);
    placeField(cbType, QStringLiteral("cbType"), QStringLiteral("类型："), 1, 0, 1, SpeedButton1);
    placeField(fee, QStringLiteral("pnlFee"), QStringLiteral("费用："), 2, 0);
    placeField(cbMode, QStringLiteral("cbMode"), QStringLiteral("方式："), 3, 0, 1, SpeedButton2);
    placeField(memSubject, QStringLiteral("memSubject"), QStringLiteral("事项："), 4, 0);
    placeField(memMemo, QStringLiteral("memMemo"), QStringLiteral("评价："), 5, 0);
    body()->addWidget(Pnl_Print);
    Pnl_Print->show();
    field(QStringLiteral("dtDate"), dtDate);
    field(QStringLiteral("sType"), cbType);
    field(QStringLiteral("sMode"), cbMode);
    field(QStringLiteral("sSubject"), memSubject).title(QStringLiteral("事项"));
    field(QStringLiteral("sMemo"), memMemo);
    lookup(cbType, 2002, SpeedButton1);
    lookup(cbMode, 2003, SpeedButton2);
    resize(380, 320);
}

bool CardLogEditor::checkBeforeSave()
{
    // Trimmed for the test only: a subject of nothing but spaces or line breaks counts as empty.
    if (memSubject->toPlainText().trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("请输入事项"), session().ProductTitle);
        return false;
    }
    // Tests for a value, not for a non-zero one: a fee of 0 passes and only nullopt stops the
    // save.
    return CardEntryFields::amount(edtFee).has_value();
}

void CardLogEditor::beforeWrite(RecordSave &save)
{
    // lmID ties the entry to its card; CardQuery finds the log rows and their sum by it.
    CardEntryFields::writeCommon(store(), save, QStringLiteral("lmID"), CardId, QStringLiteral("cFee"),
                                 CardEntryFields::amount(edtFee).value_or(0));
}

void CardLogEditor::afterLoad(const QVariantMap &row)
{
    setWindowTitle(QStringLiteral("修改联系"));
    // Rounding to ten-thousandths first keeps binary noise out of the input: 12.5 shows as "12.5",
    // and a null fee as "0".
    edtFee->setText(CardMoney::text(CardMoney::fromStored(row.value(QStringLiteral("cFee")).toDouble())));
}
