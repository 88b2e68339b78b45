/*
 * Sorts a conversion request into an outcome, testing the direction before the rate, and words the
 * outcomes that need telling.
 */
#include "exchangerate.h"

#include <cmath>

ExchangeRate::Outcome ExchangeRate::check(Direction direction, const QString &rateText, double *rate)
{
    if (direction != ToForeign && direction != ToLocal)
        return NoDirection;
    const QString t = rateText.trimmed();
    if (t.isEmpty())
        return Blank;
    bool ok = false;
    // Read in the C locale, so "6,5" fails; "inf" and "nan" parse and are stopped by isfinite.
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return NotANumber;
    if (v == 0)
        return Zero;
    if (rate)
        *rate = v;
    return Go;
}

QString ExchangeRate::message(Outcome outcome)
{
    switch (outcome) {
    case NoDirection:
        return QStringLiteral("请先选择转外汇或转人民币！");
    case NotANumber:
        return QStringLiteral("汇率必须是数字，请重新输入！");
    case Zero:
        return QStringLiteral("汇率不能为0，请重新输入！");
    case Go:
    case Blank:
        break;
    }
    return QString();
}
