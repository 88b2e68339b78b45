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
    // ---- end of window openers and other services ----


    // ---- module list services (tdmnormal_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers and messages (tdmnormal_lookup.cpp) ----
    // Fills a combo box from a lookup list (TypeID > 0) or a fixed list
    // (TypeID <= 0). Modes: 0 fill (categories as "code|name"), 2 pick in
    // the lookup-list window then fill names, 3 pick a category (returned in
    // SortPrefix) then fill, 4 only pick, -3 all category names, -6 the
    // group's categories, -7 as -6 but all without a rights row. The picked
    // IDinfo is left in the combo's property "PickedId".
    void FillBaseInfoCombo(class QComboBox *Combo, int ModuleNo, int TypeID, int Mode, bool KeepItems,
                           QString &SortPrefix);
    void FillComboFromBaseInfo(class QComboBox *Combo, const QString &TypeID);
    // Nodes of coded rows, each placed under the last node of the level above
    // (two code characters per level); Codes receives the codes in node order.
    void FillTreeFromTable(class QTreeWidget *Tree, int Ignored, const QString &TableName,
                           const QString &CodeField, const QString &CaptionField, QStringList &Codes,
                           int Mode);

    // Mode -2 files a memo note to the named users; -1 and 0 hand the text
    // to the instant-message window (receivers by name, or ReceiverId).
    void SendUserMessage(const QString &Ignored, const QString &Text, const QString &ReceiverNames,
                         int ReceiverId, int Mode);
    // Modes -2 and -3 save at once without showing, 0 shows the note editor.
    bool SaveMemoNote(const QString &ReceiverIds, const QString &ReceiverNames, const QString &Text,
                      int Mode);
    int EditMemoNote(int NoteId, int TargetTop, int TargetLeft, int Ignored = 0);
    void UserIdsByNames(const QString &Names, QString &Ids);
    int UserIdByName(const QString &UserName);
    void PlayMessageSound(const QString &SoundName, int Kind);
    // The instant-message window (one for the program), or null before it
    // is created and after it is freed.
    class QWidget *FmMyQVMSG() const;

    // Record picker; returns the module whose records were chosen.
    int PickRecords(QString &Names, QString &Ids, const QString &Titles, const QString &Fields,
                    const QString &NameColumns, int ModuleNo, int MaxCount, const QString &Widths,
                    const QString &Caption, const QString &Where, int QueryMode, int LayoutMode,
                    int CallerModuleNo);
    // Login-user picker; Chosen is the picked list after OK, Names after Cancel.
    void PickLoginUsers(const QString &Names, int Mode, QString &Chosen);
    // ---- end of lookup lists, pickers and messages ----
};

extern TdmNormal *dmNormal;
