#include "saleswindows.h"

#include "salesmodules.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"
#include "tfmedittlserhelib.h"

#include <windowregistry.h>

namespace SalesWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerEditor(SalesModules::KnowledgeBase, [](QWidget *parent) { return new TFmEdittlserhelib(parent); });
    r.registerEditor(SalesModules::Quote, [](QWidget *parent) { return new TFmEditSaleChance(parent); });
    const auto salesBill = [](QWidget *parent) -> QWidget * { return new TFmEdittlsalebill(parent); };
    r.registerEditor(SalesModules::SalesBill, salesBill);
    r.registerNamed(QStringLiteral("TFmEdittlsalebill"), salesBill);
}

} // namespace SalesWindows
