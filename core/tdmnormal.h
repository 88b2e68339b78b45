#pragma once
#include <QObject>
#include <QString>
#include <settingsfile.h>

// The first of the two long-lived service objects: the program (data)
// folder, the settings file "Settings.ini" and the server values read from
// it. Later services of this object are added beside these.
class TdmNormal : public QObject
{
    Q_OBJECT
public:
    explicit TdmNormal(QObject *parent = nullptr);
    ~TdmNormal() override;

    // Folder of the database and settings file, without a trailing slash.
    QString ExeFolder;
    QString ServerHost;
    QString PhonePort;
    QString ChatPort;
    QString LoginName;
    // The application-server transport: configured only, never called.
    int TransportPort = 8208;
    QString TransportHost;

    SettingsFile SettingsList;

    void LoadNetworkSettings();
    void SettingValue(const QString &name, const QString &defaultValue, QString &value) const;
    QString SettingValue(const QString &name, const QString &defaultValue) const;
    // Address of a host name, empty when it does not resolve.
    static QString ResolveHostAddress(const QString &hostName);

    // ---- rights text of the current group (tdmnormal_rights.cpp) ----
    // The group's rights text for a module, or 21 zeros without a row.
    void ModuleRightsString(int ModuleNo, QString &Rights);
    QString ModuleRightsString(int ModuleNo);
    // ---- end of rights text ----


    // ---- small settings and attachments (tdmnormal_attach.cpp) ----
    // ---- end of small settings and attachments ----


    // ---- lookup lists, pickers and messages (tdmnormal_lookup.cpp) ----
    // ---- end of lookup lists, pickers and messages ----


    // ---- window openers and other services (tdmnormal_openers.cpp) ----
    // ---- end of window openers and other services ----
};

extern TdmNormal *dmNormal;
