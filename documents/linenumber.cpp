#include "linenumber.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>
#include <documentutils.h>

namespace {

// Digits with at most one decimal point and an optional leading minus, as
// a finite number.
bool readNumber(const QString &text, double *value)
{
    // An optional leading minus, digits with at most one point, at least
    // one digit.
    const QString t = text.trimmed();
    int digits = 0, points = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('-') && i == 0)
            continue;
        if (c == QLatin1Char('.')) {
            if (++points > 1)
                return false;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    // Only ASCII is left: read it as such, without the locale machinery
    // of QString::toDouble (every cell of every line is read this way).
    QVarLengthArray<char, 64> ascii(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        ascii[i] = char(t.at(i).unicode());
    double v = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace

bool LineNumber::parse(const QString &text, double *value)
{
    double v = 0;
    if (!readNumber(text, &v) || std::fabs(v) > Limit)
        return false;
    if (value)
        *value = v;
    return true;
}

double LineNumber::valueOf(const QString &text)
{
    double v = 0;
    return readNumber(text, &v) ? v : 0.0;
}

namespace {
double powerOfTen(int exponent)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return exponent >= 0 && exponent < int(std::size(powers)) ? powers[exponent] : std::pow(10.0, exponent);
}
} // namespace

int LineNumber::decimals(const QString &mask)
{
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(mask.size() - dot - 1);
}

double LineNumber::round(double value, const QString &mask)
{
    if (!std::isfinite(value))
        return 0;
    const double scale = powerOfTen(decimals(mask));
    // The nudge keeps values such as 2.675 (stored as 2.67499...) rounding
    // the way they are written. It is a few dozen units of the last place:
    // a larger share would round amounts beyond a billion by a whole
    // fraction of a cent.
    const double scaled = value * scale;
    const double nudged =
        scaled + std::copysign(std::fabs(scaled) * 64 * std::numeric_limits<double>::epsilon() + 1e-9, scaled);
    const double r = std::trunc(nudged + std::copysign(0.5, nudged)) / scale;
    return r == 0 ? 0.0 : r;
}

QString LineNumber::format(double value, const QString &mask)
{
    const double r = round(value, mask);
    // Whole numbers, most quantities and many prices, are written without
    // the general conversion: the digits and the mask's zeros.
    if (r == std::trunc(r) && std::fabs(r) < 1e15) {
        const int d = decimals(mask);
        // Written in place: a bill's save formats two amounts for each of
        // its lines.
        char text[64];
        char *end = std::to_chars(text, text + 20, qint64(r)).ptr;
        if (d > 0 && d < 40) {
            *end++ = '.';
            end = std::fill_n(end, d, '0');
        } else if (d > 0) {
            return QString::fromLatin1(text, end - text) + QLatin1Char('.') + QString(d, QLatin1Char('0'));
        }
        return QString::fromLatin1(text, end - text);
    }
    return DocumentUtils::formatNumber(r, mask);
}

QString LineNumber::relativeUpdate(const QString &column, QChar sign, const QString &param)
{
    return QStringLiteral("%1=ROUND(%1%2:%3,%4)").arg(column).arg(sign).arg(param).arg(StoredDecimals);
}

double LineNumber::clean(double value)
{
    // Fifteen significant digits are what a double holds for sure; the
    // digits beyond are the noise of binary fractions.
    if (!std::isfinite(value))
        return 0.0;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    double v = value;
    if (written.ec == std::errc())
        std::from_chars(digits, written.ptr, v);
    return v;
}

QString LineNumber::exactText(double value, const QString &mask)
{
    const double v = clean(value);
    if (round(v, mask) == v)
        return format(v, mask);
    // The fewest decimals that give the value back.
    for (int d = decimals(mask) + 1; d < 15; ++d) {
        const QString s = QString::number(v, 'f', d);
        if (s.toDouble() == v)
            return s;
    }
    return QString::number(v, 'f', 15);
}

bool LineNumber::acceptsKey(const QString &current, QChar key)
{
    if (key == QChar(8))
        return true;
    if (key == QLatin1Char('.'))
        return !current.contains(QLatin1Char('.'));
    return key.isDigit() && key.unicode() < 128 ? true : key == QLatin1Char('-');
}
