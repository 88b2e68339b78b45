#pragma once
#include <QString>
#include <QStringList>
#include <array>

class QWidget;
class MainWindowHost;

// Which product fields appear on document lines.
struct LineColumnSwitches
{
    QString Text;
    std::array<quint8, 15> Switches{}; // Switches[0] is switch 1
    bool on(int n) const { return n >= 1 && n <= 15 && Switches[size_t(n - 1)] != 0; }
};

// The process-wide values every window reads: who is logged in, which
// formats to use, which module windows are open. One object, created with
// the program and reset to the start values by reset().
class Session
{
public:
    static Session &instance();
    // The constants and start values of the program entry.
    void reset();

    // Current user (the login record).
    int CurrentUserId = 0;
    QString CurrentUserDbName;
    int CurrentUserGroupNo = 0;
    QString CurrentUserGroupName;
    QString CurrentUserName;
    int LoginUserId = 0;
    int LoggedIn = 0;
    int LockScreenMode = 0;

    // One entry per module window with a tab: the requested module number.
    QStringList OpenWindowList;
    QWidget *FmQuendaMain = nullptr;
    MainWindowHost *MainHost = nullptr;

    int ClientVersion = 517;
    QString ProductName;
    QString ProductTitle;
    QString ReportFooterText;
    QString RegistryKeyPath;
    QString FileServiceName;
    int LocalDatabaseMode = 0;
    int DataVersionDate = 0;
    int DataStructureVersion = 0;
    QString ClientId;
    QString QuantityFormat = QStringLiteral("0");
    QString MoneyFormat = QStringLiteral("0.00");
    int ExtendedLineMode = 1;
    int ShowDiscount = 1;
    int ShowStockBillPrices = 1;
    int CanCreateOutboundBill = -1;
    LineColumnSwitches ProductLineColumns;
    int SystemMessageMinutes = 0;
    QString CurrentListCondition;
    QString ServerStatusText;

    QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    QString ShortTimeFormat = QStringLiteral("hh:mm:ss");

    // The version text shown with two decimals ("5.17").
    QString versionText() const;

private:
    Session() { reset(); }
};

inline Session &session() { return Session::instance(); }
