/*
 * Converts amounts between typed text, the stored double and whole ten-thousandths, so that totals
 * can be added as integers.
 */
#include "cardmoney.h"

#include <QRegularExpression>
#include <cmath>

namespace {
constexpr qint64 Scale = 10000;
}

std::optional<qint64> CardMoney::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Fourteen whole digits keep whole * Scale below 10^18, which fits a qint64.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{0,14})(?:\\.(\\d{0,4}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    // The pattern lets both digit groups be empty, so "-" and "." match and are refused here; ".5"
    // and "5." pass.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    // Padding on the right gives the digits their place: "12.5" has part 5000 and makes 125000
    // units.
    const qint64 part = m.captured(3).isEmpty() ? 0 : m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 units = whole * Scale + part;
    return m.captured(1).isEmpty() ? units : -units;
}

qint64 CardMoney::fromStored(double value)
{
    return std::llround(value * Scale);
}

double CardMoney::toStored(qint64 units)
{
    return double(units) / Scale;
}

QString CardMoney::text(qint64 units)
{
    // The sign is set aside because -2500 / 10000 is 0 and would lose it; the result is "-0.25".
    const qint64 a = units < 0 ? -units : units;
    QString s = QString::number(a / Scale);
    if (const qint64 part = a % Scale) {
        // Without the zeros on the left, 10500 units would read "1.5" instead of "1.05".
        QString digits = QString::number(part).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        s += QLatin1Char('.') + digits;
    }
    return units < 0 ? QLatin1Char('-') + s : s;
}
