#include "officewindows.h"
#include "officemodules.h"
#include "tfmedithuman.h"

#include <windowregistry.h>

namespace OfficeWindows {

void registerWindows()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmEditHuMan"), [](QWidget *parent) -> QWidget * {
        return new TFmEditHuMan(parent);
    });
}

} // namespace OfficeWindows
