#pragma once
#include <recordstore.h>

#include <QString>

// Sets the lower or upper stock-warning limit of every product row of a
// warehouse category and its sub-categories in one statement, without
// widgets. -1 stands for no limit.
class StockLimitBatch
{
public:
    enum Limit { Lower = 0, Upper = 1 };

    // The typed limit: digits with one optional point and a leading minus.
    // Refused with the user's message when blank or not a number.
    static StoreResult parse(const QString &typed, double *value);
    // Writes the limit; the result's id holds the number of rows changed
    // (rows that already held the limit are not written).
    // Refused for a blank category or a typed value that is not a number,
    // Failed with "修改失败20111115-01！" when the statement fails.
    static StoreResult apply(const QString &categoryCode, Limit limit, const QString &typed);
};
