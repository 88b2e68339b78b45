/*
 * Tells the core's registries how to treat the marketing modules and how to open their windows.
 * The traits set the column a list sums up and the prefix of proposed numbers. The routes pair a
 * module number and a form name with a function that creates the editor.
 */
#include "marketingwindows.h"

#include "gifteditor.h"
#include "marketclueeditor.h"
#include "marketingmodules.h"
#include "marketingplaneditor.h"
#include "promotioneditor.h"
#include "salesfunnelwindow.h"

#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <windowregistry.h>

namespace MarketingWindows {

void registerWindows()
{
    using namespace Module;
    // instance() gives the shared registry, and edit() is used to change one module's traits in
    // place, so the settings hold for the whole program.
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(MarketingPlan).Sums = ListSums::amount(QStringLiteral("fmoneytarg"));
    t.edit(Promotion).Sums = ListSums::amount(QStringLiteral("factumoney"));
    t.edit(Gift).Sums = ListSums::amount(QStringLiteral("fmoeny"));
    // The prefixes of the numbers the marketing editors propose.
    t.edit(MarketLead).NumberPrefix = QStringLiteral("FZ-");
    t.edit(MarketingPlan).NumberPrefix = QStringLiteral("YX-");
    t.edit(Promotion).NumberPrefix = QStringLiteral("CX-");
    t.edit(Gift).NumberPrefix = QStringLiteral("ZP-");
    WindowRegistry &r = WindowRegistry::instance();
    // The function runs when a window is asked for, so registering creates no editor. The new
    // window belongs to the parent it is given.
    r.registerRoute(EditorRoute::to(MarketLead, "TFmEditlmarketclue"),
                    [](QWidget *parent) { return new MarketClueEditor(parent); });
    r.registerRoute(EditorRoute::to(MarketingPlan, "TFmEdittlmarmis"),
                    [](QWidget *parent) { return new MarketingPlanEditor(parent); });
    // The plan named here is the same module PromotionEditor declares with parentLink().
    r.registerRoute(EditorRoute::to(Promotion, "TFmEdittlpromang", {MarketingPlan}),
                    [](QWidget *parent) { return new PromotionEditor(parent); });
    // The sales bill opens the gift editor under its module number, with
    // the bill as OpenMode and the buyer as the property "Recipient".
    r.registerRoute(EditorRoute::to(Gift, "TFmEdittlsprofelit", {Dealer, Customer, Supplier, Promotion})
                        .viaRecordOpener(MarketingLists::GiftCategories),
                    [](QWidget *parent) { return new GiftEditor(parent); });
    // The funnel is not an editor of a module's records, so it is registered by name alone.
    r.registerNamed(QStringLiteral("TFmSalesFunnel"), [](QWidget *parent) { return new SalesFunnelWindow(parent); });
}

} // namespace MarketingWindows
