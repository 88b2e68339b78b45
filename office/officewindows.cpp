#include "officewindows.h"

#include "officemodules.h"
#include "owncompanyeditor.h"
#include "careditor.h"
#include "staffeditor.h"
#include "myfolderwindow.h"

#include <windowregistry.h>

namespace OfficeWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerEditor(OfficeModules::Cars, [](QWidget *parent) { return new CarEditor(parent); });
    r.registerEditor(OfficeModules::OwnCompany, [](QWidget *parent) { return new OwnCompanyEditor(parent); });
    // The data-initialisation wizard creates the own-company editor by name.
    r.registerNamed(QStringLiteral("TFmEditlselfcompany"), [](QWidget *parent) { return new OwnCompanyEditor(parent); });
    r.registerNamed(QStringLiteral("TFmEditHuMan"), [](QWidget *parent) -> QWidget * { return new StaffEditor(parent); });
    r.registerNamed(QStringLiteral("TFmmyextrafile"), [](QWidget *parent) -> QWidget * { return new MyFolderWindow(parent); });
}

} // namespace OfficeWindows
