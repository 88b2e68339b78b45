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

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace ShellWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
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
    r.setLoginFactory([](int lockUser) { return new LoginDialog(lockUser); });
    BuiltInWindows::registerOpeners();
}

} // namespace ShellWindows
