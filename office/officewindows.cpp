#include "officewindows.h"

#include "officemodules.h"
#include "tfmeditlselfcompany.h"
#include "tfmedittlcarmang.h"
#include "tfmedithuman.h"

#include <windowregistry.h>

namespace OfficeWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerEditor(OfficeModules::Cars, [](QWidget *parent) { return new TFmEdittlcarmang(parent); });
    r.registerEditor(OfficeModules::OwnCompany, [](QWidget *parent) { return new TFmEditlselfcompany(parent); });
    // The data-initialisation wizard creates the own-company editor by name.
    r.registerNamed(QStringLiteral("TFmEditlselfcompany"), [](QWidget *parent) { return new TFmEditlselfcompany(parent); });
    r.registerNamed(QStringLiteral("TFmEditHuMan"), [](QWidget *parent) -> QWidget * { return new TFmEditHuMan(parent); });
}

} // namespace OfficeWindows
