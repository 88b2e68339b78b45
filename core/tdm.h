#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The second long-lived service object: opens the database, keeps the
// session values up to date, and offers every window the per-user settings
// and the services added beside these (dispatcher, counters, rights...).
class TDM : public QObject
{
    Q_OBJECT
public:
    // Creates the open-window list, stamps the program path, loads the
    // client id and the display formats.
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    static constexpr const char *DatabaseFileName = "UXDB.db";

    // Mode 0 opens the database file of the data folder (creating it with
    // its tables and demonstration data when it does not exist yet); other
    // modes reopen the file opened before. On failure shows the start-up
    // message (Mode 0) or the reopen message (Mode > 0), nothing for a
    // negative Mode, and returns false.
    bool OpenDatabase(int Mode);
    void CloseDatabase();

    void LoadUserInfo(int UserId);
    void LogUserLogin(int UserId, int State, int Unused = 0);
    static void LocalIpAddress(QString &Ip);
    static QString LocalIpAddress();

    void SetMainWindow(int Mode);
    void ShowLogin(int LockUser);
    void LoginWaitSplash(int Mode);

    // Per-user settings ("registry" values).
    void WriteRegString(const QString &ValueName, const QString &Value);
    void ReadRegString(const QString &ValueName, QString &Value);
    QString ReadRegString(const QString &ValueName);

    // 19 digits: year to millisecond and a random number below 99; never
    // the same value twice in one program.
    static QString NewTimeStampId();

    // Loads the format masks from the per-user settings.
    void LoadDisplayFormats();

    // ---- catalogue, rights, users and counters (tdm_rights.cpp, tdm_counters.cpp) ----
    // Position 1-based; refuses with the right's message unless Quiet.
    bool CheckRight(const QString &RightsText, int Position, bool Quiet);
    bool ModuleInTree(int ModuleNo, int Warn);
    bool CheckAdminPassword(const QString &Password);
    // The next id of the module, stored back atomically; -1 when the module
    // has no catalogue row.
    int NextModuleCounter(int ModuleNo);
    void MakeDocumentNo(const QString &Prefix, int ModuleNo, int DateStyle, int Counter, QString &DocNo);
    // ---- end of catalogue, rights, users and counters ----


    // ---- shared dialogs, drawing and grid utilities (tdm_grids.cpp) ----
    // ---- end of shared dialogs, drawing and grid utilities ----


    // ---- window tabs, module tree and login (tdm_tree.cpp) ----
    // Action 1 adds a tab for Window (the caller has already appended its
    // entry to OpenWindowList); Action 0 removes Window's tab, its tab button
    // and its OpenWindowList entry (the current tab when Window is null).
    // Nothing happens while TabControl is disabled. Always 0.
    int ManageWindowTab(class WindowTabStrip *TabControl, const QString &Caption, QWidget *Window, int Action);
    // Adds the rows of a coded table to TreeView (callers clear it first);
    // TypeId is a ModuleTree kind. Codes receives the code of every node in
    // node order; TableNames (when given) the module tables.
    void BuildTree(class QTreeWidget *TreeView, int Unused, const QString &TableOrGroup, const QString &CodeField,
                   const QString &CaptionField, QStringList &Codes, int TypeId, QStringList *TableNames,
                   const QString &SortPrefix, int UseModuleIcons);
    bool TreeHasData(QTreeWidget *TreeView, int Value, int Unused = 0);
    // Modules (not groups) in the main window's module tree.
    int CountTreeModules();
    // The main window's hidden module tree "TV_Left"; nullptr without one.
    static QTreeWidget *MainModuleTree();
    // ---- end of window tabs, module tree and login ----


    // ---- module dispatcher, record opener and window openers (tdm_dispatch.cpp) ----
    int OpenModule(int ParentId, int UserId, const QString &UserName, int ModuleNo, int RecordId,
                   const QString &PresetCategory, const QString &RightsShort, int ParentModuleNo,
                   int WorkFlowActId, int UseCatalog, int ShowMode);
    void OpenRecordEditor(int ParentId, int UserId, const QString &UserName, int ModuleNo,
                          int RequestedModuleNo, int RecordId, const QString &PresetCategory,
                          const QString &RightsShort, int ParentModuleNo, int WorkFlowActId,
                          int UseCatalog, int ShowMode);
    // ---- end of module dispatcher, record opener and window openers ----


    // ---- module list services (tdm_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers, document utilities and messages (tdm_lists.cpp) ----
    // ---- end of lookup lists, pickers, document utilities and messages ----


private:
    QPointer<QWidget> m_splash;
};

extern TDM *DM;
