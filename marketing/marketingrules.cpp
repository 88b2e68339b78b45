/*
 * Checks typed numbers, turns a period into a plan length and supplies the start state and note
 * text of gifts, all from its arguments and without any stored state.
 */
#include "marketingrules.h"

#include <QLocale>

StoreResult MarketingRules::requiredNumber(const QString &text, const QString &title)
{
    bool ok = false;
    const QString t = text.trimmed();
    // A blank text skips the conversion, so ok stays false and it is refused like "abc".
    if (!t.isEmpty())
        QLocale::c().toDouble(t, &ok);
    StoreResult r;
    if (!ok) {
        r.outcome = StoreResult::BadValue;
        r.field = title;
    }
    return r;
}

QString MarketingRules::planLength(const QDateTime &begin, const QDateTime &end)
{
    const double days = double(begin.msecsTo(end)) / 86400000.0;
    // At most three decimals, then no trailing zeros.
    QString s = QLocale::c().toString(days, 'f', 3);
    // The test for the point ends the loop at a whole number: "30.000" shrinks to "30" and keeps
    // its own zero.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative span is first written "-0.000" and shrinks to "-0".
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString MarketingRules::newGiftState(bool fromSalesBill)
{
    return fromSalesBill ? QStringLiteral("待处理") : QStringLiteral("已送出");
}

bool MarketingRules::giftNoteWanted(const QString &state)
{
    // The start state of a gift entered without a sales bill is one of these two, the pending one
    // is not.
    const QString s = state.trimmed();
    return s == QStringLiteral("已发送") || s == QStringLiteral("已送出");
}

QString MarketingRules::giftNote(const QDate &date, const QString &gift, int count, const QString &company,
                                 const QString &person)
{
    return date.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("[已送赠品]") + gift + QLatin1Char('(')
           + QString::number(count) + QStringLiteral(") 获赠单位:") + company + QLatin1Char('(') + person
           + QLatin1Char(')');
}
