/*
 * Carries the weekly backup schedule between the settings and a plain struct, and builds the names
 * of backup files. Reading gives each missing key a default, and storing writes the same keys
 * back. The naming functions depend on their arguments alone.
 */
#include "backupschedule.h"

#include <settingsfile.h>

namespace {
QString dayKey(int day)
{
    return QStringLiteral("Atbakdaz") + QString::number(day);
}
} // namespace

BackupSchedule BackupSchedule::read(const SettingsFile &settings)
{
    BackupSchedule s;
    const QString can = settings.value(QStringLiteral("AtbakdaCan"), QStringLiteral("0")).trimmed();
    // Both values count as enabled, but store writes "2", so a stored "1" becomes "2" after a read
    // and a store.
    s.enabled = can == QLatin1String("1") || can == QLatin1String("2");
    s.time = settings.value(QStringLiteral("AtbakdaTime"), QStringLiteral("12:30"));
    // Keys count from 1 and the array from 0: day 3, Wednesday, is Atbakdaz3 and days[2].
    for (int d = 1; d <= 7; ++d)
        s.days[d - 1] = settings.value(dayKey(d), QStringLiteral("0")) == QLatin1String("1");
    return s;
}

void BackupSchedule::store(SettingsFile &settings) const
{
    settings.set(QStringLiteral("AtbakdaCan"), enabled ? QStringLiteral("2") : QStringLiteral("0"));
    if (!time.trimmed().isEmpty())
        settings.set(QStringLiteral("AtbakdaTime"), time.trimmed());
    // Days that are off are written as "0", so that an earlier "1" does not survive.
    for (int d = 1; d <= 7; ++d)
        settings.set(dayKey(d), days[d - 1] ? QStringLiteral("1") : QStringLiteral("0"));
}

QString BackupSchedule::manualName(const QDate &day, const QString &databaseFile)
{
    return QStringLiteral("Bak") + day.toString(QStringLiteral("yyyyMMdd")) + databaseFile;
}

QString BackupSchedule::automaticName(const QDate &day, const QString &databaseFile)
{
    // The name holds the day but no time, so a second backup on the same day gets the same name.
    return QStringLiteral("AutoBak") + day.toString(QStringLiteral("yyyyMMdd")) + databaseFile;
}

QString BackupSchedule::stamp(const QDateTime &at)
{
    // The hours run from 00 to 23 and the largest unit comes first, so stamps sort by time as
    // plain text; 14:05:06 ends one with 140506.
    return at.toString(QStringLiteral("yyyyMMddhhmmss"));
}
