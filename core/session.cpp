/*
 * Holds the process-wide state that the windows share, built once on first use. The constructor
 * runs reset(), so construction and a later reset give the same start values, and each caller
 * works on that one object.
 */
#include "session.h"

Session &Session::instance()
{
    static Session s;
    return s;
}

void Session::reset()
{
    CurrentUserId = 0;
    CurrentUserDbName.clear();
    CurrentUserGroupNo = 0;
    CurrentUserGroupName.clear();
    CurrentUserName.clear();
    LoginUserId = 0;
    LoggedIn = 0;
    LockScreenMode = 0;
    OpenWindowList.clear();
    // Only the pointers are forgotten here; the windows themselves are not closed or deleted.
    FmQuendaMain = nullptr;
    MainHost = nullptr;
    DataVersionDate = 0;
    LocalDatabaseMode = 0;
    DataStructureVersion = 0;
    ClientVersion = 517;
    ReportFooterText = QStringLiteral(" ");
    RegistryKeyPath = QStringLiteral("Software\\lumbrook\\quenda");
    ProductName = QStringLiteral("Varnello通用企管软件");
    ProductTitle.clear();
    FileServiceName = QStringLiteral("VESPRA_KBM_File");
    ClientId.clear();
    QuantityFormat = QStringLiteral("0");
    MoneyFormat = QStringLiteral("0.00");
    ExtendedLineMode = 1;
    ShowDiscount = 1;
    ShowStockBillPrices = 1;
    CanCreateOutboundBill = -1;
    ProductLineColumns = LineColumnSwitches{};
    // Switches count from 1 while the array counts from 0, so switch 13 sets Switches[12]; the
    // other switches stay off.
    for (int n : {1, 2, 4, 13})
        ProductLineColumns.Switches[size_t(n - 1)] = 1;
    SystemMessageMinutes = 0;
    CurrentListCondition.clear();
    ServerStatusText.clear();
    ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    ShortTimeFormat = QStringLiteral("hh:mm:ss");
}

QString Session::versionText() const
{
    return QString::number(ClientVersion / 100.0, 'f', 2);
}
