#include "linenumber.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <cstring>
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

int LineNumber::decimals(const QString &mask)
{
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(mask.size() - dot - 1);
}

double LineNumber::round(double value, const QString &mask)
{
    if (!std::isfinite(value))
        return 0;
    const int d = decimals(mask);
    // Rounded on the shortest decimal that reads back as the value, the
    // decimal it stands for (2.675 is held as 2.67499... yet stands for
    // 2.675), once and without any nudge: a nudge pushes values just below
    // a tie over it.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed);
    if (written.ec != std::errc())
        return value;
    char *end = written.ptr;
    char *point = std::find(text, end, '.');
    if (point == end || end - point - 1 <= d)
        return value;
    char *last = point + d;                        // the last kept digit
    const bool up = *(last + 1) >= '5';
    end = d > 0 ? last + 1 : point;
    if (up) {
        // Carry through the kept digits, past the point.
        char *c = end - 1;
        for (;; --c) {
            if (*c == '.')
                continue;
            if (*c != '9') {
                ++*c;
                break;
            }
            *c = '0';
            if (c == text) {
                std::memmove(text + 1, text, size_t(end - text));
                text[0] = '1';
                ++end;
                break;
            }
        }
    }
    double r = 0;
    std::from_chars(text, end, r);
    r = std::copysign(r, value);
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
