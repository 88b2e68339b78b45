#pragma once
#include <QList>
#include <QString>
#include <QMetaType>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <type_traits>
#include <utility>

// Amounts of money kept exact as whole cents from typing or reading to
// writing: balances, receipts, slips, transfers, invoices, line amounts and
// totals are compared and summed in cents, never as floating point.
class MoneyAmount
{
public:
    // A whole number of cents. Wide enough for every amount the program
    // can reach: a line's product of the largest quantity and price is
    // 10^20 cents, beyond a 64-bit integer, and totals add many lines.
    // It is a type of its own so that an amount cannot silently narrow to
    // a 64-bit integer or a double: it converts out only through the named
    // accessors.
    class Cents
    {
    public:
        constexpr Cents() = default;
        // Any integer converts in (a count, a stored 64-bit figure, 0);
        // a floating-point value does not: it goes through fromStored.
        template<typename I>
            requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
        constexpr Cents(I value) : m_value(static_cast<__int128>(value))
        {
        }
        Cents(double) = delete;
        Cents(float) = delete;
        Cents(long double) = delete;
        Cents(bool) = delete;

        // The cents as the wide integer, for arithmetic beyond this class.
        constexpr __int128 wide() const { return m_value; }
        // The cents as a 64-bit integer, for a caller that has made sure
        // they fit (counts, Qt's 64-bit containers).
        constexpr qint64 toInt64() const { return static_cast<qint64>(m_value); }
        // The cents as a double, for ratios and charts only: never for a
        // figure that is shown or stored.
        constexpr double toDouble() const { return static_cast<double>(m_value); }

        constexpr Cents operator-() const { return Cents::of(-m_value); }
        constexpr Cents &operator+=(Cents o) { m_value += o.m_value; return *this; }
        constexpr Cents &operator-=(Cents o) { m_value -= o.m_value; return *this; }
        constexpr Cents &operator*=(Cents o) { m_value *= o.m_value; return *this; }
        constexpr Cents &operator/=(Cents o) { m_value /= o.m_value; return *this; }
        constexpr Cents &operator%=(Cents o) { m_value %= o.m_value; return *this; }
        constexpr Cents &operator++() { ++m_value; return *this; }
        constexpr Cents &operator--() { --m_value; return *this; }
        friend constexpr Cents operator+(Cents a, Cents b) { return Cents::of(a.m_value + b.m_value); }
        friend constexpr Cents operator-(Cents a, Cents b) { return Cents::of(a.m_value - b.m_value); }
        friend constexpr Cents operator*(Cents a, Cents b) { return Cents::of(a.m_value * b.m_value); }
        friend constexpr Cents operator/(Cents a, Cents b) { return Cents::of(a.m_value / b.m_value); }
        friend constexpr Cents operator%(Cents a, Cents b) { return Cents::of(a.m_value % b.m_value); }
        friend constexpr bool operator==(Cents a, Cents b) { return a.m_value == b.m_value; }
        friend constexpr auto operator<=>(Cents a, Cents b) { return a.m_value <=> b.m_value; }
        // Test output: a compared amount that differs is shown as "0.00"
        // text (found by argument-dependent lookup).
        friend char *toString(const Cents &cents);

        static constexpr Cents of(__int128 value)
        {
            Cents c;
            c.m_value = value;
            return c;
        }

    private:
        __int128 m_value = 0;
    };

    // The largest size of an amount the program stores or accepts from
    // the user: 15 significant digits, which a REAL column and a 15-digit
    // text both give back exactly.
    static const Cents Limit;
    // Whether the amount is within the limit, either sign.
    static constexpr bool withinLimit(Cents cents);
    // What the user is told of an amount beyond the limit.
    static QString tooLargeText();
    // The same, naming the figure to change ("余额：金额太大，…").
    static QString tooLargeText(const QString &what);

    // Typed text: an optional leading "-", digits, at most one "." and two
    // decimals; blank is 0. Anything else ("1-2", "1.234", "abc") is no
    // amount. Its size is not checked here: a figure shown from an older
    // file may be beyond the limit and is still that amount.
    static std::optional<Cents> parse(const QString &text);
    // Whether the text may stand in a money field as it is typed: false
    // only for a figure beyond the limit.
    static bool typable(const QString &text);
    // A figure read from the file (a REAL as a double, or a number as
    // text) as it is shown and written back: "0.00" text of its cents,
    // rounded once.
    static QString storedText(const QVariant &stored);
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
    // "0.00" form: "1234.50", "-0.05".
    static QString text(Cents cents);
    // The digits of an amount's size in cents, without a sign ("5" for
    // -0.05).
    static QString digits(Cents cents);
};

inline constexpr MoneyAmount::Cents MoneyAmount::Limit = MoneyAmount::Cents::of(999'999'999'999'999);

constexpr bool MoneyAmount::withinLimit(Cents cents)
{
    return cents <= Limit && cents >= -Limit;
}

Q_DECLARE_METATYPE(MoneyAmount::Cents)
