#pragma once
#include <QString>

class QLineEdit;
class QTableWidget;

// Room for money: a box or a grid column that holds an amount shows every
// digit of the widest one the program stores, in its own font.
class AmountBox
{
public:
    // The widest figure a money box or cell holds: the limit of stored
    // amounts, negative.
    static QString widest();
    // Widens a money box (never narrows it) so that it shows every digit
    // of the widest amount in its font.
    static void fit(QLineEdit *edit);
    // The same for a shown money column of a grid.
    static void fitColumn(QTableWidget *grid, int column);
};
