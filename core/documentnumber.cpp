/*
 * Builds proposed document numbers from a prefix, a date and a counter. Prefixes come from the
 * module's traits, and nothing here checks whether a number is already taken.
 */
#include "documentnumber.h"

#include "moduletraitsregistry.h"
#include "partnerfamily.h"

QString DocumentNumber::defaultPrefix(int moduleNo)
{
    // Only partners and their contacts fill a blank prefix ("KU-"); the
    // prefixes of other modules are their editors' to hand over.
    const bool partner = PartnerFamily::isPartner(moduleNo) || PartnerFamily::isContact(moduleNo);
    return partner ? ModuleTraitsRegistry::get(moduleNo).NumberPrefix : QString();
}

QString DocumentNumber::recordPrefix(int moduleNo)
{
    // Unlike defaultPrefix, this answers for every module, not only partners and contacts.
    const ModuleTraits &t = ModuleTraitsRegistry::get(moduleNo);
    return t.OtherNumberPrefix.isEmpty() ? t.NumberPrefix : t.OtherNumberPrefix;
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
    // A prefix that isn't blank is used untrimmed. A blank one for a module without a default
    // leaves no head, as in 090305-000017.
    const QString head = prefix.trimmed().isEmpty() ? defaultPrefix(moduleNo) : prefix;
    return head + date + QLatin1Char('-') + counterText(counter);
}
