#include "servicewindows.h"

#include "dispatchboard.h"
#include "feedbackeditor.h"
#include "revisiteditor.h"
#include "servicemodules.h"
#include "serviceordereditor.h"
#include "serviceschema.h"

#include <coremodules.h>
#include <editorroute.h>
#include <listcommands.h>
#include <moduleservices.h>
#include <moduletraitsregistry.h>
#include <schemainstaller.h>
#include <windowregistry.h>

namespace ServiceWindows {

void registerWindows()
{
    using namespace Module;
    SchemaInstaller &schema = SchemaInstaller::instance();
    // A new database gets tables, catalogue and demonstration records with
    // the sales scripts; one made before them gets tables and catalogue at
    // its next start.
    schema.registerSeed(6, QStringLiteral("service tables"), ServiceSchema::ensureTables);
    schema.registerSeed(6, QStringLiteral("service catalogue"), ServiceSchema::ensureCatalogue);
    schema.registerSeed(6, QStringLiteral("service demonstration"), ServiceSchema::seedDemonstration);
    schema.registerUpgrade(QStringLiteral("service tables"), ServiceSchema::ensureTables);
    schema.registerUpgrade(QStringLiteral("service catalogue"), ServiceSchema::ensureCatalogue);

    ModuleTraitsRegistry::instance().edit(MyServiceOrder).PersonalView = true;
    ListCommands::add({.Name = QStringLiteral("PMN_T_ConBuy_EmServiceBook"), .Text = QStringLiteral("服务预约调度管理"),
                       .Modules = {ServiceOrder}, .NeedsEdit = true, .Run = [](int) { DM->ShowServiceCalendar(); }});

    WindowRegistry &r = WindowRegistry::instance();
    r.registerRoute(EditorRoute::to(ServiceOrder, "TFmEditserforcust", {Customer, Dealer}).requested()
                        .viaRecordOpener(ServiceLists::Categories),
                    [](QWidget *parent) { return new ServiceOrderEditor(parent); });
    r.registerRoute(EditorRoute::to(Feedback, "TFmEdittllawsuit", {Customer, Dealer, Supplier})
                        .viaRecordOpener(ServiceLists::Categories),
                    [](QWidget *parent) { return new FeedbackEditor(parent); });
    r.registerRoute(EditorRoute::to(Revisit, "TFmEdittlrevisit", {ServiceOrder, Customer, Dealer, Supplier})
                        .viaRecordOpener(ServiceLists::Categories),
                    [](QWidget *parent) { return new RevisitEditor(parent); });
    r.registerNamed(QStringLiteral("TFmServiceCalendar"), [](QWidget *parent) { return new DispatchBoard(parent); });
}

} // namespace ServiceWindows
