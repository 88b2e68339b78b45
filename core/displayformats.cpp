/*
 * Turns two per-user settings, each a one-digit choice, into the session's number masks.
 */
#include "displayformats.h"

#include "session.h"

#include <usersettings.h>

void DisplayFormats::load()
{
    static const char *quantity[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
    static const char *money[] = {"0.00", "0.000", "0.0000", "0", "0.0"};
    const QString q = UserSettings::read(QStringLiteral("qvsmyinofoxsw_f"));
    const QString m = UserSettings::read(QStringLiteral("qvsmymoneyxsw_f"));
    bool ok = false;
    int i = q.toInt(&ok);
    // The length test refuses "03" or "+3", which toInt accepts. The tables are ordered
    // differently: choice 3 is "0.000" here but "0" for money.
    session().QuantityFormat = QString::fromLatin1(ok && q.size() == 1 && i >= 0 && i <= 4 ? quantity[i] : "0");
    i = m.toInt(&ok);
    session().MoneyFormat = QString::fromLatin1(ok && m.size() == 1 && i >= 0 && i <= 4 ? money[i] : "0.00");
}
