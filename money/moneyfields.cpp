/*
 * Gives the money editors their read-only amount box, the capitals of an amount and the choice of
 * a category in a combo box. The functions keep no state.
 */
#include "moneyfields.h"

#include "moneyamount.h"

#include <QComboBox>
#include <QLineEdit>
#include <documentutils.h>

QLineEdit *MoneyFields::shownAmount(QWidget *parent, const char *objectName)
{
    auto *e = new QLineEdit(QStringLiteral("0.00"), parent);
    e->setObjectName(QLatin1String(objectName));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString MoneyFields::capitals(MoneyAmount::Cents cents)
{
    return DocumentUtils::centsToChinese(cents);
}

void MoneyFields::selectCategory(QComboBox *combo, const QString &code, const QString &name)
{
    int item = combo->findText(code + QLatin1Char('|') + name);
    // Tried only when the full text was not found: code 01 with an old name still selects an item
    // such as "01|new name". The first item of that code wins.
    for (int i = 0; item < 0 && !code.isEmpty() && i < combo->count(); ++i) {
        if (combo->itemText(i).section(QLatin1Char('|'), 0, 0) == code)
            item = i;
    }
    // Stays -1 when neither search succeeds, which leaves the combo box without a selection.
    combo->setCurrentIndex(item);
}
