#include "moneyfields.h"

#include "moneyamount.h"

#include <QLineEdit>
#include <moduleservices.h>

QLineEdit *MoneyFields::shownAmount(QWidget *parent, const char *objectName)
{
    auto *e = new QLineEdit(QStringLiteral("0.00"), parent);
    e->setObjectName(QLatin1String(objectName));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString MoneyFields::capitals(qint64 cents)
{
    QString text;
    if (DM)
        DM->MoneyToChinese(text, MoneyAmount::toStored(cents));
    return text;
}
