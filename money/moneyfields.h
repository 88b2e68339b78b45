#pragma once
#include <moneyamount.h>
#include <QString>
#include <QtGlobal>

class QComboBox;
class QLineEdit;
class QWidget;

// Controls and texts the money editors share.
class MoneyFields
{
public:
    // A read-only amount shown as "0.00", right-aligned.
    static QLineEdit *shownAmount(QWidget *parent, const char *objectName);
    // The amount in Chinese capital numerals.
    static QString capitals(MoneyAmount::Cents cents);
    // Selects the category item "code|name" of a document taken over; when
    // the list names the code otherwise, its item of the same code (the
    // code is what the record keeps).
    static void selectCategory(QComboBox *combo, const QString &code, const QString &name);
};
