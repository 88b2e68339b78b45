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
    // ---- end of window tabs, module tree and login ----


    // ---- module dispatcher, record opener and window openers (tdm_dispatch.cpp) ----
    // Opens a module's window, a record's editor, a built-in window or a
    // module library; -1, or the SavedResult of an editor that leaves one.
    int OpenModule(int ParentId, int UserId, const QString &UserName, int ModuleNo, int RecordId,
                   const QString &PresetCategory, const QString &RightsShort, int ParentModuleNo,
                   int WorkFlowActId, int UseCatalog, int ShowMode);
    // Opens the editor of one record without the catalogue; the last three
    // values have no effect.
    void OpenRecordEditor(int ParentId, int UserId, const QString &UserName, int ModuleNo,
                          int RequestedModuleNo, int RecordId, const QString &PresetCategory,
                          const QString &RightsShort, int ParentModuleNo, int WorkFlowActId,
                          int UseCatalog, int ShowMode);
    // Unloads the module libraries (the main window closes).
    void FreeModuleLibraries();

    // One-window openers; windows without a registered factory open nothing.
    void ShowNewCustCall(int Mode);
    int ShowCustomerSearch(const QString &SearchText, int Left, int Top, int UsePosition);
    int ShowNavigator(int Mode, int Value);
    void OpenNoteList(int PageTag);
    void ShowProCostCalc();
    void ShowSalesOutstanding(int ModuleNo, int Kind);
    void ShowServiceCalendar();
    void NewProduct(const QString &RightsText);
    void ShowSalesFunnel();
    void ShowStockWarnBatch();
    void ShowDeletedNotice();
    // ---- end of module dispatcher, record opener and window openers ----


    // ---- module list services (tdm_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers, document utilities and messages (tdm_lists.cpp) ----
    // ---- end of lookup lists, pickers, document utilities and messages ----


private:
    QPointer<QWidget> m_splash;
};

extern TDM *DM;
