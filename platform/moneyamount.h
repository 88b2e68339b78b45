#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <utility>

// Amounts of money kept exact as whole cents from typing or reading to
// writing: balances, receipts, slips, transfers, invoices, line amounts and
// totals are compared and summed in cents, never as floating point.
class MoneyAmount
{
public:
    // Wide enough for every amount the program can reach: a line's
    // product of the largest quantity and price is 10^20 cents, beyond a
    // 64-bit integer, and totals add many lines.
    using Cents = __int128;

    // Typed text: an optional leading "-", digits, at most one "." and two
    // decimals; blank is 0. Anything else ("1-2", "1.234", "abc") is no
    // amount, nor is one that would not be stored to the cent.
    static std::optional<Cents> parse(const QString &text);
    // A stored REAL rounded to cents, half away from zero on the decimal
    // it stands for (1.005 is 101 cents, 2.675 is 268).
    static Cents fromStored(double value);
    // A value handed to a store (a number, or a number as text with any
    // number of decimals) rounded to cents the same way.
    static Cents fromValue(const QVariant &value);
    // Decimal text of any length ("12", "-1.005", ".5") rounded once to
    // cents, half away from zero; nullopt for anything else.
    static std::optional<Cents> fromText(const QString &text);
    // The exact product of two decimal texts (a quantity and a price)
    // rounded once to cents, half away from zero; text that is not a
    // number counts as 0.
    static Cents product(const QString &a, const QString &b);
    // The sum of exact products (quantity and cost price of each line),
    // rounded once to cents, half away from zero.
    static Cents roundedSumOfProducts(const QList<std::pair<QString, QString>> &factors);
    static double toStored(Cents cents);
    // Whether a REAL column gives the amount back to the cent: up to about
    // 7 x 10^13 yuan every amount, beyond that only some.
    static bool storable(Cents cents);
    // Whether an amount is within the one limit every stored money figure
    // keeps: at most 9,999,999,999,999.99 either way.
    static bool withinLimit(Cents cents);
    // The message for a figure beyond that limit.
    static QString tooLargeText();
    // "0.00" form: "1234.50", "-0.05".
    static QString text(Cents cents);
    // The digits of an amount's size in cents, without a sign ("5" for
    // -0.05).
    static QString digits(Cents cents);
};
