#pragma once
#include <QString>

// Amounts of the sales analyses: read into whole cents once, summed
// exactly, written "0.00".
class CentsText
{
public:
    static qint64 from(double value);
    static QString of(qint64 cents);
};
