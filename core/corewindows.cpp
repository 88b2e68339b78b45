/*
 * Ties a window name to a factory; this has to run before that name is looked up.
 */
#include "corewindows.h"

#include "deletingnotice.h"
#include "windowregistry.h"

#include <QString>
#include <QWidget>

namespace CoreWindows {

void registerWindows()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmshowdelete"),
                                             [](QWidget *parent) { return new DeletingNotice(parent); });
}

} // namespace CoreWindows
