#include "shellwindows.h"

#include "tfmquendamain.h"

#include <windowregistry.h>

namespace ShellWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerNamed(QStringLiteral("TFmQuendaMain"), [](QWidget *parent) { return new TFmQuendaMain(parent); });
}

} // namespace ShellWindows
