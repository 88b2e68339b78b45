/*
 * Converts amounts between typed text, the database's doubles and whole cents. The methods share
 * no state and can be called in any order.
 */
#include "moneyamount.h"

#include <QRegularExpression>
#include <cmath>

std::optional<qint64> MoneyAmount::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{0,15})(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    // Both digit groups may be empty in the pattern, so "-" and "." match it and are turned away
    // here, while "12." and ".5" pass.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    // Zeros are added before the cut, so "3.5" reads as 350 cents and not as 305.
    const QString decimals = (m.captured(3) + QStringLiteral("00")).left(2);
    const qint64 cents = whole * 100 + decimals.toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

qint64 MoneyAmount::fromStored(double value)
{
    // 1.15 * 100.0 comes out just below 115 in floating point; cutting the fraction off would lose
    // a cent.
    return std::llround(value * 100.0);
}

double MoneyAmount::toStored(qint64 cents)
{
    return double(cents) / 100.0;
}

QString MoneyAmount::text(qint64 cents)
{
    // The sign is set aside first, because -5 / 100 is 0 and would drop the minus of -0.05.
    const qint64 a = cents < 0 ? -cents : cents;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
