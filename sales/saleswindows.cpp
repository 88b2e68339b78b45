#include "saleswindows.h"

#include "salesmodules.h"
#include "tfmeditsalechance.h"
#include "tfmedittlserhelib.h"

#include <windowregistry.h>

namespace SalesWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerEditor(SalesModules::KnowledgeBase, [](QWidget *parent) { return new TFmEdittlserhelib(parent); });
    r.registerEditor(SalesModules::Quote, [](QWidget *parent) { return new TFmEditSaleChance(parent); });
}

} // namespace SalesWindows
