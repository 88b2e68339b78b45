#pragma once
#include <QString>
#include <QVariant>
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
    // A stored REAL rounded to cents, half away from zero on the decimal
    // it stands for (1.005 is 101 cents, 2.675 is 268).
    static qint64 fromStored(double value);
    // A value handed to a store (a number, or a number as text with any
    // number of decimals) rounded to cents the same way.
    static qint64 fromValue(const QVariant &value);
    static double toStored(qint64 cents);
    // "0.00" form: "1234.50", "-0.05".
    static QString text(qint64 cents);
};
