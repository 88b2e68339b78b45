#pragma once
#include <QString>

struct sqlite3;

// MONEYSUM(x), an SQL aggregate that adds amounts in exact cents: each
// row's value rounded to cents once (MoneyAmount::fromStored, or
// MoneyAmount::fromText for a text) and the cents added without limit.
// SUM over REAL columns adds binary fractions and drifts a cent or more
// over thousands of bills. Like SUM it skips NULL and gives NULL without
// a value; otherwise the sum is its "0.00" text, which
// MoneyAmount::fromValue reads back exactly.
class MoneySum
{
public:
    // The aggregate on a connection; false when SQLite refused it.
    static bool install(sqlite3 *db);
    // "MONEYSUM(expression)".
    static QString of(const QString &expression);
};
