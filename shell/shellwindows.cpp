#include "shellwindows.h"

#include "tfmbackup.h"
#include "tfmmsgwaitbylogin.h"
#include "tfmmylogin.h"
#include "tfmquendaexplore.h"
#include "tfmquendamain.h"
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
    r.setLoginFactory([](int lockUser) { return new TFmMyLogin(lockUser); });
}

} // namespace ShellWindows
