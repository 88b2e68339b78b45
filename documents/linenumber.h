#pragma once
#include <QString>

// Quantities and prices as the lines show them: typed text is read strictly,
// results are rounded once, here, to the decimals of a display mask, and
// nothing that is not a finite number ever reaches a total.
class LineNumber
{
public:
    // The largest quantity or price a user may type. Only typed text is
    // held to it: sums and products of typed values go beyond it.
    static constexpr double Limit = 1e9;
    // The decimals a stored quantity keeps: below Limit a double holds six
    // decimals for sure, and what lies beyond them is the noise of binary
    // fractions. Relative updates of stock round their result to them.
    static constexpr int StoredDecimals = 6;
    // "col=ROUND(col+:param,6)": a relative update of a quantity column
    // (sign '+' or '-') that reads back as the decimal it was given.
    static QString relativeUpdate(const QString &column, QChar sign, const QString &param);

    // Typed text: digits with at most one decimal point and an optional
    // leading minus ("12", "-3.5", ".5"); false for letters, a second
    // point, a minus inside the number, commas, blanks inside, or a value
    // beyond Limit.
    static bool parse(const QString &text, double *value);
    // The value of a stored or computed cell, however large: empty, "-" or
    // unreadable text count as 0.
    static double valueOf(const QString &text);
    // Rounded half away from zero to the decimals of mask ("0.00" -> 2).
    static double round(double value, const QString &mask);
    static double roundMoney(double value) { return round(value, QStringLiteral("0.00")); }
    // A computed quantity with the noise of binary fractions taken off (to
    // six decimals); never rounded to a display mask, so that what is
    // stored and posted is what was typed.
    static double clean(double value);
    // The value written in the mask when the mask shows it exactly, else
    // with all its decimals: reading the text back gives the value again,
    // so that reopening and saving a document changes none of its figures.
    static QString exactText(double value, const QString &mask);
    // Rounded to the mask and written in it; "-0.00" never appears.
    static QString format(double value, const QString &mask);
    static int decimals(const QString &mask);
    // The key filter of number fields: digits, '.', '-' and backspace; a
    // second '.' is refused.
    static bool acceptsKey(const QString &current, QChar key);
};
