#include "moneywindows.h"

#include "accounteditor.h"
#include "accountslipeditor.h"
#include "invoiceeditor.h"
#include "moneybooking.h"
#include "moneymodules.h"
#include "receivablesmanager.h"
#include "receivablesschema.h"
#include "salesreceipteditor.h"
#include "accounttransfereditor.h"

#include <editorroute.h>
#include <moduletraitsregistry.h>
#include <schemainstaller.h>
#include <windowregistry.h>

namespace MoneyWindows {

void registerWindows()
{
    using namespace MoneyModules;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    // Deleting a money document from its list takes back what it booked,
    // so balances and bill sums keep adding up.
    for (int module : {SalesReceipt, Invoice, AccountSlip, Transfer}) {
        const MoneyBooking::Kind kind = *MoneyBooking::kindOf(module);
        t.edit(module).BeforeDelete = [kind](int id) { return MoneyBooking::unbook(kind, id).ok(); };
    }

    SchemaInstaller::instance().registerUpgrade(QStringLiteral("receivables views"), ReceivablesSchema::ensure);
    WindowRegistry &r = WindowRegistry::instance();
    const auto both = [&r](const EditorRoute &route, const char *form, WindowRegistry::Factory f) {
        r.registerRoute(route, f);
        r.registerNamed(QLatin1String(form), f);
    };
    both(EditorRoute::to(Account, "TFmEditlledgermnge").viaRecordOpener(AccountCategories), "TFmEditlledgermnge",
         [](QWidget *parent) { return new AccountEditor(parent); });
    // Opened from a stock-in bill the slip pays that bill; from the
    // prepayment warnings it tops up a prepayment: the editor tells both
    // from ParentModuleNo.
    both(EditorRoute::to(AccountSlip, "TFmEditlledmielit", {Account, StockIn, PrepaymentWarning}), "TFmEditlledmielit",
         [](QWidget *parent) { return new AccountSlipEditor(parent); });
    both(EditorRoute::to(Transfer, "TFmEditlledgerzz", {Account}), "TFmEditlledgerzz",
         [](QWidget *parent) { return new AccountTransferEditor(parent); });
    both(EditorRoute::to(SalesReceipt, "TFmEditlsalgmoney", {SalesBill, Account}).ownSlots().result()
             .viaRecordOpener(SalesCategories),
         "TFmEditlsalgmoney", [](QWidget *parent) { return new SalesReceiptEditor(parent); });
    both(EditorRoute::to(Invoice, "TFmEditlExinvoice", {SalesBill}).result().viaRecordOpener(SalesCategories),
         "TFmEditlExinvoice", [](QWidget *parent) { return new InvoiceEditor(parent); });
    // The follow-up views of open business share one window.
    r.registerNamed(QStringLiteral("TFmsaleacoremag"), [](QWidget *parent) -> QWidget * {
        return new ReceivablesManager(parent);
    });
}

} // namespace MoneyWindows
