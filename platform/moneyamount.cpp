#include "moneyamount.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace {

// Cents of an unsigned decimal text ("12", "1.005", ".5"), rounded half
// away from zero on its third decimal.
qint64 roundedCents(const QString &digits)
{
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? digits : digits.left(dot);
    const QString decimals = dot < 0 ? QString() : digits.mid(dot + 1);
    qint64 cents = whole.toLongLong() * 100 + (decimals + QStringLiteral("00")).left(2).toLongLong();
    if (decimals.size() > 2 && decimals.at(2) >= QLatin1Char('5'))
        ++cents;
    return cents;
}

} // namespace

std::optional<qint64> MoneyAmount::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{0,15})(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    const QString decimals = (m.captured(3) + QStringLiteral("00")).left(2);
    const qint64 cents = whole * 100 + decimals.toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

qint64 MoneyAmount::fromStored(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Rounded on the decimal the value stands for, not on its binary
    // neighbour: 1.005 is held as 1.00499999... yet stands for 1.005.
    const qint64 cents = roundedCents(QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest));
    return value < 0 ? -cents : cents;
}

qint64 MoneyAmount::fromValue(const QVariant &value)
{
    static const QRegularExpression decimal(QStringLiteral("^(-?)(\\d+\\.?\\d*|\\.\\d+)$"));
    const QRegularExpressionMatch m = value.typeId() == QMetaType::QString ? decimal.match(value.toString().trimmed())
                                                                            : QRegularExpressionMatch();
    if (!m.hasMatch())
        return fromStored(value.toDouble());
    const qint64 cents = roundedCents(m.captured(2));
    return m.captured(1).isEmpty() ? cents : -cents;
}

double MoneyAmount::toStored(qint64 cents)
{
    return double(cents) / 100.0;
}

QString MoneyAmount::text(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
