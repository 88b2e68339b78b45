#pragma once
#include <QString>
#include <optional>

// Amounts of the card fees and contact log, kept exact as ten-thousandths
// (the precision of a currency column) from typing to writing.
class CardMoney
{
public:
    // Typed text: digits with at most one "." and four decimals, an optional
    // leading "-"; blank is 0. Anything else is no amount.
    static std::optional<qint64> parse(const QString &text);
    // The stored value (REAL) rounded to ten-thousandths.
    static qint64 fromStored(double value);
    static double toStored(qint64 units);
    // "12.5", "30", "-0.25": no trailing zeros.
    static QString text(qint64 units);
};
