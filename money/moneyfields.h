#pragma once
#include <QString>
#include <QtGlobal>

class QLineEdit;
class QWidget;

// Controls and texts the money editors share.
class MoneyFields
{
public:
    // A read-only amount shown as "0.00", right-aligned.
    static QLineEdit *shownAmount(QWidget *parent, const char *objectName);
    // The amount in Chinese capital numerals.
    static QString capitals(qint64 cents);
};
