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
    // The group's rights text for a module, or 21 zeros without a row.
    void ModuleRightsString(int ModuleNo, QString &Rights);
    QString ModuleRightsString(int ModuleNo);
    // ---- end of catalogue, rights, users and counters ----


    // ---- shared dialogs, drawing, small settings and attachments (tdmnormal_attach.cpp, tdmnormal_draw.cpp) ----
    // ---- end of shared dialogs, drawing, small settings and attachments ----


    // ---- window tabs, module tree and login (tdmnormal_login.cpp) ----
    // ---- end of window tabs, module tree and login ----


    // ---- window openers and other services (tdmnormal_openers.cpp) ----
    // Window openers; windows without a registered factory open nothing.
    int ImportExcelData(const QString &TableName, const QString &Caption, int CategoryTypeId, int ModuleNo);
    void ShowTextPrint(const QString &Line, int Mode, const QString &MemoText);
    void OpenCombinedQuery(QString &Condition, const QString &TableName, const QString &Rights, int ModuleNo,
                           int Ignored, QString &Sql);
    void NewPartnerRecord(int ModuleNo, const QString &RightsText, int Ignored, QString &NewName);
    void ShowWorkbench();
    void ShowCustomerDevelopment();
    void ShowAlarmClock(int Hidden);
    // On OK the saved reminder's id, otherwise -1.
    int EditTimedReminder(const QString &Content, int ReminderId, const QDate &Date, const QTime &Time,
                          int Ignored1 = 0, int Ignored2 = 0);
    void OpenCustomerReassign(const QString &Text1, const QString &Text2, int ModuleNo, int Mode);
    void OpenSharedCustomerPool(const QString &Text1, const QString &Text2, int ModuleNo, int Mode);
    void ShowContractProductAnalysis();
    void StartVoiceCall(const QString &PeerName, const QString &State, int Ignored = 0);

    void ShowModuleGroupHelp(const QString &Folder, int GroupNo);
    // 0 shows the database tool, 1 arms today's automatic backup, 2 runs it
    // when its time has come.
    void AutoBackupStep(int Step);
    int AutoBackupState = 0;
    QTime AutoBackupTime;
    // Message := the row that already has the document number, or empty.
    void DuplicateNumberText(const QString &Number, const QString &TableName, int ModuleNo, int Ignored,
                             QString &Message);
    void CheckContractSchemaPatch(int ModuleNo);
    int NextModuleCounter(int ModuleNo);
    // ---- end of window openers and other services ----


    // ---- module list services (tdmnormal_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers and messages (tdmnormal_lookup.cpp) ----
    // ---- end of lookup lists, pickers and messages ----
};

extern TdmNormal *dmNormal;
