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

    // ---- catalogue, rights, users and counters (tdmnormal_rights.cpp) ----
    // The current group's rights text for a module in its module tree, or
    // 21 zeros (not in the tree, no row, blank text, database error).
    void ModuleRightsString(int ModuleNo, QString &Rights);
    QString ModuleRightsString(int ModuleNo);
    // The same counter step as TDM::NextModuleCounter.
    int NextModuleCounter(int ModuleNo);
    // ---- end of catalogue, rights, users and counters ----


    // ---- shared dialogs, drawing, small settings and attachments (tdmnormal_attach.cpp, tdmnormal_draw.cpp) ----
    // ---- end of shared dialogs, drawing, small settings and attachments ----


    // ---- window tabs, module tree and login (tdmnormal_login.cpp) ----
    // ---- end of window tabs, module tree and login ----


    // ---- window openers and other services (tdmnormal_openers.cpp) ----
    // ---- end of window openers and other services ----


    // ---- module list services (tdmnormal_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers and messages (tdmnormal_lookup.cpp) ----
    // ---- end of lookup lists, pickers and messages ----
};

extern TdmNormal *dmNormal;
