#include "documentnumber.h"

#include "coremodules.h"

QString DocumentNumber::defaultPrefix(int moduleNo)
{
    switch (moduleNo) {
    case Module::Customer:
    case Module::CustomerContact: return QStringLiteral("KU-");
    case Module::Dealer:
    case Module::DealerContact: return QStringLiteral("JXS-");
    case Module::SupplierContact:
    case Module::Supplier: return QStringLiteral("GYS-");
    default: return QString();
    }
}

QString DocumentNumber::counterText(qint64 counter)
{
    return QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
}

QString DocumentNumber::make(const QString &prefix, int moduleNo, int dateStyle, qint64 counter,
                             const QDate &day)
{
    QString date;
    if (dateStyle == LongDate)
        date = day.toString(QStringLiteral("yyyy-MM-dd"));
    else if (dateStyle == ShortDate)
        date = day.toString(QStringLiteral("yyMMdd"));
    else
        return QString();
    const QString head = prefix.trimmed().isEmpty() ? defaultPrefix(moduleNo) : prefix;
    return head + date + QLatin1Char('-') + counterText(counter);
}
