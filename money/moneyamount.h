#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// Amounts of money kept exact as whole cents from typing or reading to
// writing: balances, receipts, slips, transfers and invoices are compared
// and summed in cents, never as floating point.
class MoneyAmount
{
public:
    // Typed text: an optional leading "-", digits, at most one "." and two
    // decimals; blank is 0. Anything else ("1-2", "1.234", "abc") is no
    // amount.
    static std::optional<qint64> parse(const QString &text);
    // A stored REAL (or a number read as text) rounded to cents.
    static qint64 fromStored(double value);
    static double toStored(qint64 cents);
    // "0.00" form: "1234.50", "-0.05".
    static QString text(qint64 cents);
};
