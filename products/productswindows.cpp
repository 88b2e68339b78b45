#include "productswindows.h"

#include "productmodules.h"
#include "productsearch.h"
#include "productpicker.h"
#include "producteditor.h"
#include "stockbilleditor.h"

#include <QString>
#include <schemainstaller.h>
#include <spellingfill.h>
#include <windowregistry.h>

namespace ProductsWindows {

namespace {
// The pinyin codes of the demonstration products.
bool fillSpelling(QString *error)
{
    return SpellingFill::fill(QStringLiteral("qvhproductinfo"), QStringLiteral("sName"), error);
}
} // namespace

void registerWindows()
{
    SchemaInstaller::instance().registerSeed(5, QStringLiteral("product spelling"), fillSpelling);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("product text index"), ProductSearch::ensureIndex);
    WindowRegistry &r = WindowRegistry::instance();
    const auto editor = [](QWidget *parent) -> QWidget * { return new ProductEditor(parent); };
    r.registerEditor(ProductModules::Products, editor);
    r.registerNamed(QStringLiteral("TFmEditproductinfo"), editor);
    for (int bill : {ProductModules::StockIn, ProductModules::StockOut})
        r.registerEditor(bill, [bill](QWidget *parent) -> QWidget * { return new StockBillEditor(bill, parent); });
    r.registerNamed(QStringLiteral("TFmCurrency"), [](QWidget *parent) -> QWidget * { return new ProductPicker(parent); });
}

} // namespace ProductsWindows
