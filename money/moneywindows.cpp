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

#include "moneyamount.h"

#include <documentutils.h>
#include <editorroute.h>
#include <sqlquery.h>
#include <moduletraitsregistry.h>
#include <schemainstaller.h>
#include <windowregistry.h>

namespace {

// The demonstration bills, slips and invoices carry their amount in
// capitals as their editors write it on a save.
bool fillDemoCapitals(QString *error)
{
    const struct
    {
        const char *table, *capitals, *amount;
    } documents[] = {{"tlsalebill", "sBigMoney", "fRealTotalMoney"},
                     {"tlledmielit", "sBigMoney", "finmoney+fexmoney"},
                     {"tlExinvoice", "sbigmoney", "fmoneycou"}};
    for (const auto &d : documents) {
        SqlQuery rows(QStringLiteral("SELECT iID, %1 AS amount FROM %2").arg(QLatin1String(d.amount), QLatin1String(d.table)));
        if (!rows.open()) {
            *error = rows.lastError();
            return false;
        }
        QList<std::pair<int, MoneyAmount::Cents>> amounts;
        while (rows.next())
            amounts.append({rows.integer(QStringLiteral("iID")), MoneyAmount::fromStored(rows.real(QStringLiteral("amount")))});
        SqlQuery write(QStringLiteral("UPDATE %1 SET %2=:atext WHERE iID=:aiID").arg(QLatin1String(d.table), QLatin1String(d.capitals)));
        for (const auto &[id, cents] : amounts) {
            write.bind(QStringLiteral("atext"), DocumentUtils::centsToChinese(cents))
                .bind(QStringLiteral("aiID"), id);
            if (!write.exec()) {
                *error = write.lastError();
                return false;
            }
        }
    }
    return true;
}

} // namespace

namespace MoneyWindows {

void registerWindows()
{
    using namespace MoneyModules;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(Module::Account).Sums = ListSums::amount(QStringLiteral("fremain"));
    // The prefixes of the numbers the money editors propose; of the
    // accounts only a cash account is numbered, "ZH-".
    t.edit(Module::Invoice).NumberPrefix = QStringLiteral("KP-");
    t.edit(Module::SalesReceipt).NumberPrefix = QStringLiteral("SK-");
    t.edit(Module::AccountSlip).NumberPrefix = QStringLiteral("SK-");
    t.edit(Module::Transfer).NumberPrefix = QStringLiteral("ZZ-");
    t.edit(Module::Account).OtherNumberPrefix = QStringLiteral("ZH-");
    t.edit(Module::Invoice).Sums = ListSums::amount(QStringLiteral("fmoneycou"));
    t.edit(Module::SalesReceipt).Sums = ListSums::amount(QStringLiteral("fmoney"));
    ListSums slips;
    slips.Select = QStringLiteral(" ,MONEYSUM(finmoney) as amysum,MONEYSUM(fexmoney) as amysum2 ");
    slips.Kind = ListSums::Report::Slips;
    t.edit(Module::AccountSlip).Sums = slips;
    // The account list opens on every account, without date views; a
    // transfer is related to both of its accounts.
    t.edit(Module::Account).List.NoQuickViews = true;
    t.edit(Module::Account).List.Opens = ListTraits::Opening::Search;
    t.edit(Module::Transfer).List.SecondParent = Module::Account;
    t.edit(Module::Invoice).List.RelatedNewCaption = QStringLiteral("添加开票");
    t.edit(Module::SalesReceipt).List.RelatedNewCaption = QStringLiteral("添加收款");
    // Deleting a money document from its list takes back what it booked,
    // so balances and bill sums keep adding up.
    for (int module : {SalesReceipt, Invoice, AccountSlip, Transfer}) {
        const MoneyBooking::Kind kind = *MoneyBooking::kindOf(module);
        t.edit(module).BooksOnSave = true;
        t.edit(module).BeforeDelete = [kind](int id, QString &refusal) {
            const StoreResult r = MoneyBooking::unbook(kind, id);
            if (r.outcome == StoreResult::Refused)
                refusal = r.message();
            return r.ok();
        };
    }

    SchemaInstaller::instance().registerUpgrade(QStringLiteral("receivables views"), ReceivablesSchema::ensure);
    SchemaInstaller::instance().registerSeed(7, QStringLiteral("demonstration capitals"), fillDemoCapitals);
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
