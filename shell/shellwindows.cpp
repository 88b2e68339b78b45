/*
 * Makes the shell's windows known to the registries, so that other code can ask for them by name.
 * registerWindows() first stores the help page of each listed module group in the module traits,
 * then registers a factory per window name, the login factory and the openers of the built-in
 * windows. The factories are stored here, not run, so no window is created by registering.
 */
#include "shellwindows.h"

#include "builtinwindows.h"
#include "databasetoolwindow.h"
#include "lookuplistwindow.h"
#include "loginwaitnotice.h"
#include "datainitwizard.h"
#include "logindialog.h"
#include "useradminwindow.h"
#include "homepage.h"
#include "mainwindow.h"
#include "systeminfodialog.h"
#include "startnavigatorwindow.h"
#include "modulegroups.h"

#include <QString>
#include <QWidget>
#include <moduletraitsregistry.h>
#include <windowregistry.h>
#include <utility>

namespace ShellWindows {

namespace {
// The home page's help: one page per group of the module tree.
void registerHelpPages()
{
    using namespace ModuleGroups;
    // Two groups may share a page: Partners and MyPartners both use khjxs.htm, Stock and
    // StockBills both use cpjc.htm.
    const std::pair<int, const char *> pages[] = {
        {Sales, "xsgl.htm"},       {PurchaseContracts, "cghtgl.htm"}, {Partners, "khjxs.htm"},
        {Office, "xzbg.htm"},      {OwnCompany, "bdwgl.htm"},         {Stock, "cpjc.htm"},
        {Marketing, "scyxgl.htm"}, {MyWork, "wdap.htm"},              {Service, "fwgl.htm"},
        {MyPartners, "khjxs.htm"}, {SalesContracts, "xshtgl.htm"},    {Circulation, "lzgl.htm"},
        {FrontDesk, "qtgz.htm"},   {Accounts, "zwgl.htm"},            {StockBills, "cpjc.htm"},
        {Auxiliary, "fzxt.htm"},
    };
    // Sets the help page alone and leaves the group's other traits untouched.
    for (const auto &[group, page] : pages)
        ModuleTraitsRegistry::instance().edit(group).HelpPage = QString::fromLatin1(page);
}
} // namespace

// Must run before code asks the registry for one of these names or for the login dialog.
void registerWindows()
{
    registerHelpPages();
    WindowRegistry &r = WindowRegistry::instance();
    // The names are lookup keys and must match what callers ask for. The class behind a name can
    // be exchanged without touching those callers.
    r.registerNamed(QStringLiteral("TFmQuendaMain"), [](QWidget *parent) { return new MainWindow(parent); });
    r.registerNamed(QStringLiteral("TFmMsgWaitByLogin"),
                    [](QWidget *parent) { return new LoginWaitNotice(parent); });
    r.registerNamed(QStringLiteral("TFmBackup"), [](QWidget *parent) { return new DatabaseToolWindow(parent); });
    r.registerNamed(QStringLiteral("TFmQuendaexplore"), [](QWidget *parent) { return new HomePage(parent); });
    r.registerNamed(QStringLiteral("TFmUsenavigte"), [](QWidget *parent) { return new StartNavigatorWindow(parent); });
    r.registerNamed(QStringLiteral("TFmMySysUserLicense"),
                    [](QWidget *parent) { return new UserAdminWindow(parent); });
    r.registerNamed(QStringLiteral("TFmBaseInfoSet"), [](QWidget *parent) { return new LookupListWindow(parent); });
    r.registerNamed(QStringLiteral("TFmMyDataIni"), [](QWidget *parent) { return new DataInitWizard(parent); });
    r.registerNamed(QStringLiteral("TFmSystemInfo"), [](QWidget *parent) { return new SystemInfoDialog(parent); });
    // Unlike the named factories, this one takes no parent, so the dialog is not handed to a
    // parent here.
    r.setLoginFactory([](int lockUser) { return new LoginDialog(lockUser); });
    BuiltInWindows::registerOpeners();
}

} // namespace ShellWindows
