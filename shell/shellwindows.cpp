#include "shellwindows.h"

#include "tfmmsgwaitbylogin.h"
#include "tfmmylogin.h"
#include "tfmquendamain.h"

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
    r.setLoginFactory([](int lockUser) { return new TFmMyLogin(lockUser); });
}

} // namespace ShellWindows
