#include "corewindows.h"

#include "tfmshowdelete.h"
#include "windowregistry.h"

namespace CoreWindows {

void registerWindows()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmshowdelete"),
                                             [](QWidget *parent) { return new TFmshowdelete(parent); });
}

} // namespace CoreWindows
