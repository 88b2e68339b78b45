/*
 * Enters the service modules into the program's shared registries, so that lists, menus and
 * editors can find them there. The traits registry receives captions, number prefixes, import
 * rules, sums and rights; the command registry receives two ways to the dispatch board; the window
 * registry receives functions that build an editor when one is wanted. No window is created during
 * registration. The one public function does the whole job and calls the list part on its way.
 */
#include "servicewindows.h"

#include "dispatchboard.h"
#include "feedbackeditor.h"
#include "revisiteditor.h"
#include "servicemodules.h"
#include "serviceordereditor.h"

#include <coremodules.h>
#include <editorroute.h>
#include <listcommands.h>
#include <moduletraitsregistry.h>
#include <moduleviews.h>
#include <windowregistry.h>
#include <windowopeners.h>

namespace ServiceWindows {

namespace {
// How the service lists look and what they offer.
void registerListTraits()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    // This refers to the registry's own entry, so what is assigned through it takes effect there
    // directly.
    ListTraits &orders = t.edit(ServiceOrder).List;
    orders.NewCaption = QStringLiteral("添加服务单");
    orders.RelatedTabCaption = QStringLiteral("服务单");
    // Feedback is left out here and in the loop for numbered imports below; the two loops name the
    // same modules and should change together.
    for (int m : {ServiceOrder, Revisit})
        t.edit(m).List.Importable = true;
    // Each of the three modules has its own prefix, so a number shows which kind of record it
    // belongs to.
    t.edit(ServiceOrder).NumberPrefix = QStringLiteral("FW-");
    t.edit(Revisit).NumberPrefix = QStringLiteral("HF-");
    t.edit(Feedback).NumberPrefix = QStringLiteral("TS-");
    for (int m : {ServiceOrder, Revisit})
        t.edit(m).Import.Numbered = true;
    // An imported order links the customer it names.
    t.edit(ServiceOrder).Import.Partner = {QStringLiteral("iFk6061"), QStringLiteral("sCompanyCus"),
                                           QStringLiteral("tlcustomercom")};
    t.edit(MyServiceOrder).List.OwnerBanner = true;
    t.edit(MyServiceOrder).List.ViewTabs = {Revisit};
    t.edit(MyServiceOrder).List.RelatedOpensDirectly = true;
    // With a value other than RowsAndCategory, AllowedCategories::leftOutOfBatch answers true for
    // this module.
    t.edit(MyServiceOrder).Rights.Grid = RightsTraits::Panel::RowsOnly;
    orders.RelatedNewCaption = QStringLiteral("添加服务");
    t.edit(ServiceOrder).EntryButton = QStringLiteral("TBtn_TopTool_Service");
    // Service orders open on those still being handled.
    for (int m : {ServiceOrder, MyServiceOrder})
        t.edit(m).List.opensOnTopic(QStringLiteral("shabitus"), QStringLiteral("受理中"));
}
} // namespace

void registerWindows()
{
    using namespace Module;
    ModuleTraitsRegistry::instance().edit(MyServiceOrder).PersonalView = true;
    // The personal view is tied to the ServiceOrder module. Its two columns are those the print
    // template shows as the acceptor and the service staff.
    ModuleViews::add({MyServiceOrder, ServiceOrder, QStringLiteral("我的服务单"), {},
                      {QStringLiteral("sEmAgent"), QStringLiteral("sSerLM")}});
    // The sums are completed in a local object and then assigned to the traits; a change made to
    // the local one after that assignment would not reach the registry. The order clause sorts
    // ascending by the number of orders, the SQL default.
    ListSums orders = ListSums::amount(QStringLiteral("fSerMoney"));
    orders.Order = QStringLiteral(" ORDER BY COUNT(iID)");
    orders.Kind = ListSums::Report::CountedAmount;
    ModuleTraitsRegistry::instance().edit(ServiceOrder).Sums = orders;
    registerListTraits();
    // Designated initialisers must follow the order in which the members are declared. This
    // command acts through Run and ignores the number it is passed; the next one supplies a Pane
    // instead.
    ListCommands::add({.Name = QStringLiteral("PMN_T_ConBuy_EmServiceBook"),
                       .Text = QStringLiteral("服务预约调度管理"),
                       .Modules = {ServiceOrder},
                       .NeedsEdit = true,
                       .Run = [](int) { WindowOpeners::showServiceCalendar(); }});
    // The same board docked in the service orders' list, in place of the rows.
    ListCommands::add({.Name = QStringLiteral("PMN_T_ConBuy_EmServiceBoard"), .Text = QStringLiteral("服务调度看板"),
                       .Modules = {ServiceOrder}, .NeedsEdit = true,
                       .Pane = [](QWidget *parent) { return new DispatchBoard(parent); }});

    WindowRegistry &r = WindowRegistry::instance();
    // Each route pairs a module with a function that builds a new editor on every call. The editor
    // gets the given parent, which in Qt then deletes it. Of the three routes, only this one is
    // marked as requested.
    r.registerRoute(EditorRoute::to(ServiceOrder, "TFmEditserforcust", {Customer, Dealer}).requested()
                        .viaRecordOpener(ServiceLists::Categories),
                    [](QWidget *parent) { return new ServiceOrderEditor(parent); });
    r.registerRoute(EditorRoute::to(Feedback, "TFmEdittllawsuit", {Customer, Dealer, Supplier})
                        .viaRecordOpener(ServiceLists::Categories),
                    [](QWidget *parent) { return new FeedbackEditor(parent); });
    r.registerRoute(EditorRoute::to(Revisit, "TFmEdittlrevisit", {ServiceOrder, Customer, Dealer, Supplier})
                        .viaRecordOpener(ServiceLists::Categories),
                    [](QWidget *parent) { return new RevisitEditor(parent); });
    // The board is registered by name alone, since it has no module route of its own.
    r.registerNamed(QStringLiteral("TFmServiceCalendar"), [](QWidget *parent) { return new DispatchBoard(parent); });
}

} // namespace ServiceWindows
