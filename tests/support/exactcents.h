#pragma once
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

// Expected money figures worked out apart from the program: whole cents in
// 64-bit integers, written as decimals without ever becoming a double.
namespace exactcents {

// "12.34" for 1234, "-0.05" for -5.
inline QString text(qint64 cents)
{
    const QString d = QString::number(cents < 0 ? -cents : cents).rightJustified(3, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + d.left(d.size() - 2) + QLatin1Char('.') + d.right(2);
}

// The REAL a typed amount of these cents is stored as.
inline double stored(qint64 cents)
{
    return text(cents).toDouble();
}

// Amounts of bills, 1 cent to most cents, the same at every run.
class Amounts
{
public:
    explicit Amounts(qint64 most, quint32 seed = 20261217) : m_most(most), m_random(seed) {}
    qint64 next() { return qint64(m_random.bounded(quint64(m_most))) + 1; }

private:
    qint64 m_most;
    QRandomGenerator m_random;
};

} // namespace exactcents
