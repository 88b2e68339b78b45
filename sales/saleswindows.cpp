#include "saleswindows.h"

#include "salesmodules.h"
#include "quoteeditor.h"
#include "salesbilleditor.h"
#include "knowledgebaseeditor.h"

#include <windowregistry.h>

namespace SalesWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerEditor(SalesModules::KnowledgeBase, [](QWidget *parent) { return new KnowledgeBaseEditor(parent); });
    r.registerEditor(SalesModules::Quote, [](QWidget *parent) { return new QuoteEditor(parent); });
    const auto salesBill = [](QWidget *parent) -> QWidget * { return new SalesBillEditor(parent); };
    r.registerEditor(SalesModules::SalesBill, salesBill);
    r.registerNamed(QStringLiteral("TFmEdittlsalebill"), salesBill);
}

} // namespace SalesWindows
