#include "moneyamount.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Cents = MoneyAmount::Cents;
using Wide = __int128;
constexpr Wide kMostCents = std::numeric_limits<Wide>::max();

// An unsigned decimal number as its digits (no point) and the count of
// them that stand after the point.
struct Decimal
{
    QVarLengthArray<char, 48> digits;
    int scale = 0;
    bool negative = false;
};

// Digits with at most one point and an optional leading minus; false for
// anything else.
bool readDecimal(const QString &text, Decimal *d)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    d->negative = t.startsWith(QLatin1Char('-'));
    if (d->negative)
        ++i;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            d->digits.append(char(c - u'0'));
            d->scale += point ? 1 : 0;
        } else {
            return false;
        }
    }
    return !d->digits.isEmpty();
}

// The magnitude of d rounded once to `keep` decimals, half away from zero,
// as an integer of that scale. Beyond the widest amount (10^36 yuan, far
// past any field, product or sum) it stays at that limit rather than wrap.
Wide roundedTo(const Decimal &d, int keep)
{
    const qsizetype kept = d.digits.size() - qMax(d.scale - keep, 0);
    Wide units = 0;
    for (qsizetype i = 0; i < kept; ++i) {
        if (units > (kMostCents - 9) / 10)
            return kMostCents;
        units = units * 10 + d.digits.at(i);
    }
    for (int s = d.scale; s < keep; ++s) {
        if (units > kMostCents / 10)
            return kMostCents;
        units *= 10;
    }
    if (kept >= 0 && kept < d.digits.size() && d.digits.at(kept) >= 5 && units < kMostCents)
        ++units;
    return units;
}

Cents signedCents(const Decimal &d)
{
    const Wide c = roundedTo(d, 2);
    return Cents::of(d.negative ? -c : c);
}

// The exact product, by long multiplication on the decimal digits: exact
// whatever the lengths.
Decimal multiply(const Decimal &x, const Decimal &y)
{
    QVarLengthArray<int, 96> sum(x.digits.size() + y.digits.size(), 0);
    for (qsizetype i = x.digits.size() - 1; i >= 0; --i) {
        for (qsizetype j = y.digits.size() - 1; j >= 0; --j)
            sum[i + j + 1] += x.digits.at(i) * y.digits.at(j);
    }
    for (qsizetype k = sum.size() - 1; k > 0; --k) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    Decimal p;
    for (int v : sum)
        p.digits.append(char(v));
    p.scale = x.scale + y.scale;
    p.negative = x.negative != y.negative;
    return p;
}

} // namespace

std::optional<MoneyAmount::Cents> MoneyAmount::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Thirty integer digits are far beyond anything stored and still far
    // inside the wide integer.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{0,30})(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    return fromText(t);
}

bool MoneyAmount::typable(const QString &text)
{
    // Only size is refused here: a text that is no amount yet ("-", "1.")
    // or not at all is for the save to judge.
    const std::optional<Cents> c = fromText(text);
    return !c || withinLimit(*c);
}

QString MoneyAmount::tooLargeText()
{
    return QStringLiteral("金额太大，最多 9,999,999,999,999.99");
}

QString MoneyAmount::tooLargeText(const QString &what)
{
    return what + QStringLiteral("：") + tooLargeText();
}

QString MoneyAmount::storedText(const QVariant &stored)
{
    return text(fromValue(stored));
}

std::optional<MoneyAmount::Cents> MoneyAmount::fromText(const QString &text)
{
    Decimal d;
    if (!readDecimal(text, &d))
        return std::nullopt;
    return signedCents(d);
}

MoneyAmount::Cents MoneyAmount::fromStored(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Rounded on the decimal the value stands for, not on its binary
    // neighbour: 1.005 is held as 1.00499999... yet stands for 1.005.
    return fromText(QString::number(value, 'f', QLocale::FloatingPointShortest)).value_or(0);
}

MoneyAmount::Cents MoneyAmount::fromValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        if (const std::optional<Cents> c = fromText(value.toString()))
            return *c;
    }
    return fromStored(value.toDouble());
}

MoneyAmount::Cents MoneyAmount::product(const QString &a, const QString &b)
{
    Decimal x, y;
    if (!readDecimal(a, &x) || !readDecimal(b, &y))
        return 0;
    return signedCents(multiply(x, y));
}

MoneyAmount::Cents MoneyAmount::roundedSumOfProducts(const QList<std::pair<QString, QString>> &factors)
{
    // Each product exact, all added exactly on their decimal digits (those
    // above and those below zero apart), and the sum rounded once: no
    // product is cut or rounded on its way, however many decimals its
    // factors carry.
    QList<Decimal> products;
    int scale = 2;
    qsizetype whole = 1;
    for (const auto &[a, b] : factors) {
        Decimal x, y;
        if (!readDecimal(a, &x) || !readDecimal(b, &y))
            continue;
        products.append(multiply(x, y));
        scale = qMax(scale, products.last().scale);
        whole = qMax(whole, products.last().digits.size() - products.last().scale);
    }
    // Digit columns, the last one the smallest decimal; a column of each
    // sign adds its products without carrying until the end. Twenty more
    // at the top take the carries of any count of products.
    const qsizetype width = whole + scale + 20;
    QList<qint64> up(width, 0), down(width, 0);
    for (const Decimal &p : std::as_const(products)) {
        QList<qint64> &to = p.negative ? down : up;
        const qsizetype last = width - 1 - (scale - p.scale);
        for (qsizetype i = 0; i < p.digits.size(); ++i)
            to[last - (p.digits.size() - 1 - i)] += p.digits.at(i);
    }
    const auto carry = [](QList<qint64> &d) {
        for (qsizetype k = d.size() - 1; k > 0; --k) {
            d[k - 1] += d[k] / 10;
            d[k] %= 10;
        }
    };
    carry(up);
    carry(down);
    const bool negative = std::lexicographical_compare(up.cbegin(), up.cend(), down.cbegin(), down.cend());
    const QList<qint64> &big = negative ? down : up;
    const QList<qint64> &small = negative ? up : down;
    Decimal sum;
    sum.digits.resize(width);
    qint64 borrow = 0;
    for (qsizetype k = width - 1; k >= 0; --k) {
        qint64 v = big.at(k) - small.at(k) - borrow;
        borrow = v < 0 ? 1 : 0;
        sum.digits[k] = char(v + 10 * borrow);
    }
    sum.scale = scale;
    sum.negative = negative;
    return signedCents(sum);
}

double MoneyAmount::toStored(Cents cents)
{
    // Through the decimal text: a double divided from the cents may land
    // on a neighbour of the decimal it stands for.
    return text(cents).toDouble();
}

QString MoneyAmount::digits(Cents cents)
{
    // Negated as unsigned: the most negative value has no positive twin.
    const Wide w = cents.wide();
    unsigned __int128 a = w < 0 ? -static_cast<unsigned __int128>(w) : static_cast<unsigned __int128>(w);
    char buffer[48];
    char *p = buffer + sizeof buffer;
    do {
        *--p = char('0' + int(a % 10));
        a /= 10;
    } while (a != 0);
    return QString::fromLatin1(p, buffer + sizeof buffer - p);
}

QString MoneyAmount::text(Cents cents)
{
    const QString d = digits(cents).rightJustified(3, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + d.left(d.size() - 2) + QLatin1Char('.') + d.right(2);
}

char *toString(const MoneyAmount::Cents &cents)
{
    return qstrdup(MoneyAmount::text(cents).toLatin1().constData());
}
