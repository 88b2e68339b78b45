#include "customerswindows.h"

#include "customermodules.h"
#include "tfmcustomer_edit.h"
#include "tfmeditlm.h"
#include "tfmserccusttool.h"

#include <windowregistry.h>

namespace CustomersWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    const auto partner = [](QWidget *parent) -> QWidget * { return new TFmCustomer_Edit(parent); };
    const auto contact = [](QWidget *parent) -> QWidget * { return new TFmEditLm(parent); };
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier})
        r.registerEditor(module, partner);
    for (int module : {Module::CustomerContact, Module::DealerContact, Module::SupplierContact})
        r.registerEditor(module, contact);
    r.registerNamed(QStringLiteral("TFmCustomer_Edit"), partner);
    r.registerNamed(QStringLiteral("TFmEditLm"), contact);
    r.registerNamed(QStringLiteral("TFmSercCustTool"), [](QWidget *parent) -> QWidget * {
        return new TFmSercCustTool(parent);
    });
}

} // namespace CustomersWindows
