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

    // Loads the format masks from the per-user settings.
    void LoadDisplayFormats();

    // Mode 0 reads the module's notes into Memo, mode 1 stores Memo's text.
    // Text is only cleared.
    void ModuleMemo(class QPlainTextEdit *Memo, int ModuleNo, int Mode, QString &Text);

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

private:
    QPointer<QWidget> m_splash;
};

extern ModuleServices *DM;
