#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The second long-lived service object: opens the database, keeps the
// session values up to date, and offers every window the per-user settings
// and the services added beside these (dispatcher, counters, rights...).
class ModuleServices : public QObject
{
    Q_OBJECT
public:
    // Creates the open-window list, stamps the program path, loads the
    // client id and the display formats.
    explicit ModuleServices(QObject *parent = nullptr);
    ~ModuleServices() override;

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

    // 19 digits: year to millisecond and a random number below 99; never
    // the same value twice in one program.
    static QString NewTimeStampId();

    // Text scrambling (TextScrambler) under a key; an empty key is the
    // password key. A text that does not unscramble gives an empty Result.
    static void Scramble(const QString &Text, const QString &Key, QString &Result);
    static void Unscramble(const QString &Text, const QString &Key, QString &Result);

    // Loads the format masks from the per-user settings.
    void LoadDisplayFormats();

    // ---- catalogue, rights, users and counters (moduleservices_rights.cpp, moduleservices_counters.cpp) ----
    // Position 1-based; refuses with the right's message unless Quiet.
    bool CheckRight(const QString &RightsText, int Position, bool Quiet);
    // Whether the current group's module tree holds the module (groups
    // included); with Warn 1 a refusal is shown when it does not.
    bool ModuleInTree(int ModuleNo, int Warn);
    // Whether the column catalogue flags the module's column (iReserve1 1).
    bool IsFieldFlagged(const QString &FieldName, int ModuleNo, int Unused = 0);
    // Mode 0 reads the module's notes into Memo, mode 1 stores Memo's text.
    // Text is only cleared.
    void ModuleMemo(class QPlainTextEdit *Memo, int ModuleNo, int Mode, QString &Text);
    // Checks a typed password against the enabled user "admin"; an empty
    // input passes when no password is stored.
    bool CheckAdminPassword(const QString &Password);
    // The next id of the module, stored back atomically; -1 when the module
    // has no catalogue row (or the database refused).
    int NextModuleCounter(int ModuleNo);
    // Proposes prefix + date + "-" + counter (at least six digits). A Counter
    // of 0 or below proposes the module's next id without taking it.
    // DateStyle 0 "yyMMdd", 1 "yyyy-MM-dd"; any other leaves DocNo empty.
    void MakeDocumentNo(const QString &Prefix, int ModuleNo, int DateStyle, int Counter, QString &DocNo);
    // ---- end of catalogue, rights, users and counters ----


    // ---- shared dialogs, drawing and grid utilities (moduleservices_grids.cpp) ----
    // Grids are QTableWidgets whose horizontal header is the fixed row:
    // row and column numbers are the widget's own. List views are
    // QTreeWidgets; a list item's sub-item i is column i + 1.
    //
    // Sorts every row by one column (Numeric: blank and non-numeric cells
    // first upwards). Columns before FirstDataColumn, the row numbers, stay
    // where they are; the other cells move with their row.
    void SortGrid(class QTableWidget *Grid, int Column, int Ascending, int Numeric, int FirstDataColumn);
    // Flips Ascending, remembers Column and re-sorts the list by it.
    static void ListColumnClick(int &SortColumn, bool &Ascending, class QTreeWidget *ListView, int Column);
    // Order of two list items by column SortColumn, without ASCII case.
    static int ListCompare(int SortColumn, bool Ascending, const class QTreeWidgetItem *Item1,
                           const QTreeWidgetItem *Item2);
    // "【column】：text" per column, separated by carriage returns.
    static void ListItemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item, QString &Text);
    static QString ListItemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item);
    static void CheckAllItems(QTreeWidget *ListView, bool Skip);
    static void InvertChecks(QTreeWidget *ListView, bool Skip);
    // Mode 0: the whole grid; Mode 1: row 4 from column 4 on into Target
    // row Row. Source's last row index, or -1 when nothing was copied.
    static int CopyGrid(const QTableWidget *Source, QTableWidget *Target, int Row, int Mode);
    // Labels "Lbl_" + field name of the form get the user-defined titles.
    void ApplyCustomTitles(int ModuleNo, QWidget *Form, int Enabled);
    // Opens the title editor "TFmSelfField" for the module; after OK the
    // form's labels get the titles again.
    void EditCustomTitles(int ModuleNo, QWidget *Form, int Enabled);
    // Lets the user pick the record a linked field refers to (picker
    // "TFmMyTableFSelect_f"). OK: Edit gets the chosen text, *ChosenId the
    // chosen id, and the result is the source module; otherwise -1.
    int SelectRelatedRecord(const QString &FKField, class QLineEdit *Edit, int PKModuleNo, int ModuleNo,
                            int *ChosenId = nullptr);
    // ---- end of shared dialogs, drawing and grid utilities ----


    // ---- window tabs, module tree and login (moduleservices_tree.cpp) ----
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


    // ---- module dispatcher, record opener and window openers (moduleservices_dispatch.cpp) ----
    // Opens a module's window, a record's editor, a built-in window or a
    // module library; -1, or the SavedResult of an editor that leaves one.
    int OpenModule(const struct OpenModuleRequest &request);
    // The same with the eleven arguments of the module-library interface.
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


    // ---- module list services (moduleservices_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers, document utilities and messages (moduleservices_lists.cpp) ----
    void FillUserCombo(class QComboBox *Combo, int OnlineOnly);
    // Mode 0 online users, 1 and 11 all (11 with online state), 2 offline.
    int FillUserList(class QTreeWidget *ListView, int Mode);
    // The current user's newest notes (at most 20); Mode <= 0 only counts.
    int LoadMemos(class QTreeWidget *ListView, int Mode);
    // Two grid rows per announcement; Mode 0 starts the board (pinned), 1
    // since a date, 2 the last Count, 3 search, 4 a category; -1 on a
    // database error.
    int LoadAnnouncements(class QTableWidget *Grid, const QString &Search, const class QDateTime &Since,
                          int TitleWidth, int RowHeight, int Count, int Mode, const QString &SortPrefix);
    void FillBaseInfoCombo(class QComboBox *Combo, int ModuleNo, int TypeId, int Mode, bool KeepItems,
                           QString &SortNo);

    void MoneyToChinese(QString &Text, double Amount);
    class QDateTime PeriodDate(int Code, const class QDateTime &Date);
    QString UpperAscii(const QString &Text, int Ignored = 0);
    void ListToHtml(class QTreeWidget *ListView, int WidthMode, int Bilingual, QString &Html);
    // False (and an empty Summary) when a summed cell is not a number.
    bool ProductLinesToList(class QTableWidget *Grid, class QTableWidget *Unused, class QTreeWidget *ListView, int Mode,
                            int Kind, int Flag, QString &Summary);
    // The product and clause picker over Grid: the last row index after OK,
    // -1 otherwise (also while no picker is registered).
    int PickProductLines(int CustomerId, int CustomerModuleNo, int ModuleNo, int PickMode, int Ignored,
                         const QString &BaseTable, const QString &LineTable, class QTableWidget *Grid,
                         int ShowCost);
    void BrowseProducts(const QString &SearchText, int UseSearch);
    // ---- end of lookup lists, pickers, document utilities and messages ----


private:
    QPointer<QWidget> m_splash;
};

extern ModuleServices *DM;
