#include "shellwindows.h"

#include "tfmbackup.h"
#include "tfmbaseinfoset.h"
#include "tfmmsgwaitbylogin.h"
#include "tfmmydataini.h"
#include "tfmmylogin.h"
#include "tfmmysysuserlicense.h"
#include "tfmquendaexplore.h"
#include "tfmquendamain.h"
#include "tfmsysteminfo.h"
#include "tfmusenavigte.h"

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace ShellWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerNamed(QStringLiteral("TFmQuendaMain"), [](QWidget *parent) { return new TFmQuendaMain(parent); });
    r.registerNamed(QStringLiteral("TFmMsgWaitByLogin"),
                    [](QWidget *parent) { return new TFmMsgWaitByLogin(parent); });
    r.registerNamed(QStringLiteral("TFmBackup"), [](QWidget *parent) { return new TFmBackup(parent); });
    r.registerNamed(QStringLiteral("TFmQuendaexplore"), [](QWidget *parent) { return new TFmQuendaexplore(parent); });
    r.registerNamed(QStringLiteral("TFmUsenavigte"), [](QWidget *parent) { return new TFmUsenavigte(parent); });
    r.registerNamed(QStringLiteral("TFmMySysUserLicense"),
                    [](QWidget *parent) { return new TFmMySysUserLicense(parent); });
    r.registerNamed(QStringLiteral("TFmBaseInfoSet"), [](QWidget *parent) { return new TFmBaseInfoSet(parent); });
    r.registerNamed(QStringLiteral("TFmMyDataIni"), [](QWidget *parent) { return new TFmMyDataIni(parent); });
    r.registerNamed(QStringLiteral("TFmSystemInfo"), [](QWidget *parent) { return new TFmSystemInfo(parent); });
    r.setLoginFactory([](int lockUser) { return new TFmMyLogin(lockUser); });
}

} // namespace ShellWindows
