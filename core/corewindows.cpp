#include "corewindows.h"

#include "tfmshowdelete.h"
#include "windowregistry.h"

#include <QString>
#include <QWidget>

namespace CoreWindows {

void registerWindows()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmshowdelete"),
                                             [](QWidget *parent) { return new TFmshowdelete(parent); });
}

} // namespace CoreWindows
