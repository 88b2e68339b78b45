/*
 * Converts amounts to whole cents and back to text.
 */
#include "centstext.h"

#include <cmath>

qint64 CentsText::from(double value)
{
    return std::llround(value * 100.0);
}

QString CentsText::of(qint64 cents)
{
    // The sign is written apart, since -5 / 100 is 0 and would lose it: "-0.05".
    const qint64 whole = std::llabs(cents);
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(whole / 100).arg(whole % 100, 2, 10,
                                                                                                           QLatin1Char('0'));
}
