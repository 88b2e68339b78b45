#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

class SettingsFile;

// The weekly automatic-backup schedule kept in Settings.ini, and the names
// the database tool gives its files.
struct BackupSchedule
{
    bool enabled = false;                 // AtbakdaCan "1" or "2"
    QString time = QStringLiteral("12:30"); // AtbakdaTime as typed
    std::array<bool, 7> days{};           // Monday .. Sunday (Atbakdaz1..7)

    static BackupSchedule read(const SettingsFile &settings);
    // Puts the schedule into the lines (AtbakdaCan "2" when enabled); a
    // blank time keeps the stored one.
    void store(SettingsFile &settings) const;

    // "Bak" + yyyyMMdd + file name, the proposed name of a backup by hand.
    static QString manualName(const QDate &day, const QString &databaseFile);
    // "AutoBak" + yyyyMMdd + file name, at most one a day.
    static QString automaticName(const QDate &day, const QString &databaseFile);
    // yyyyMMddhhmmss, the stamp of work files and kept copies.
    static QString stamp(const QDateTime &at);
};
