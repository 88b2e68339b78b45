#include "customerswindows.h"

#include "customermodules.h"
#include "partnereditor.h"
#include "contacteditor.h"
#include "partnersearchpopup.h"

#include "partnerkind.h"
#include "partnerstore.h"

#include <schemainstaller.h>
#include <spellingfill.h>
#include <windowregistry.h>

namespace CustomersWindows {

namespace {
// The search keys of the demonstration partners.
bool fillSpelling(QString *error)
{
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier})
        if (!SpellingFill::fill(PartnerKind::of(module).table, QStringLiteral("sSimpleName"), error))
            return false;
    return true;
}
} // namespace

void registerWindows()
{
    SchemaInstaller::instance().registerSeed(4, QStringLiteral("partner spelling"), fillSpelling);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("partner text indexes"), PartnerStore::ensureIndexes);
    WindowRegistry &r = WindowRegistry::instance();
    const auto partner = [](QWidget *parent) -> QWidget * { return new PartnerEditor(parent); };
    const auto contact = [](QWidget *parent) -> QWidget * { return new ContactEditor(parent); };
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier})
        r.registerEditor(module, partner);
    for (int module : {Module::CustomerContact, Module::DealerContact, Module::SupplierContact})
        r.registerEditor(module, contact);
    r.registerNamed(QStringLiteral("TFmCustomer_Edit"), partner);
    r.registerNamed(QStringLiteral("TFmEditLm"), contact);
    r.registerNamed(QStringLiteral("TFmSercCustTool"), [](QWidget *parent) -> QWidget * {
        return new PartnerSearchPopup(parent);
    });
}

} // namespace CustomersWindows
