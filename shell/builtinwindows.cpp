/*
 * Opens the windows that belong to the shell itself and ties each to its module number. The
 * openers share one signature, so the registry can call any of them with a request and a route.
 * The navigation page and the lookup settings are single windows, reused while they are open;
 * users and rights and the data initialisation are created for each call and run modally. Where a
 * window is a module form, its module number is set before it is told that its roles are applied.
 */
#include "builtinwindows.h"
#include "shellmodules.h"

#include <QWidget>
#include <coremodules.h>
#include <formlauncher.h>
#include <moduleform.h>
#include <moduleroute.h>
#include <moduletraitsregistry.h>
#include <modulewindowtabs.h>
#include <singlewindows.h>
#include <windowregistry.h>

namespace BuiltInWindows {

namespace {
// Finding and obtaining the navigation page must use the same name, or an open page would not be
// recognised.
const QString kNavigationPage = QStringLiteral("TFmQuendaexplore");
const QString kLookupSettings = QStringLiteral("TFmBaseInfoSet");
const QString kUserRights = QStringLiteral("TFmMySysUserLicense");
const QString kDataInit = QStringLiteral("TFmMyDataIni");

void openNavigationPage(const OpenModuleRequest &request, const ModuleRoute &)
{
    // An open page is only brought forward and is not set up again. If it has no tab, bringForward
    // fails and the page is shown directly; whether the request came from the catalogue does not
    // matter here.
    if (QWidget *page = SingleWindows::find(kNavigationPage)) {
        if (!ModuleWindowTabs::bringForward(QString::number(Module::NavigationHome)))
            ModuleWindowTabs::showWithoutTab(page, request.ShowMode);
        return;
    }
    QWidget *page = SingleWindows::obtain(kNavigationPage, nullptr);
    if (!page)
        return;
    if (ModuleForm *f = FormLauncher::form(page)) {
        // Both numbers are set before rolesApplied; a further role field belongs above that call
        // too, as in the other openers.
        f->ModuleNo = f->RequestedModuleNo = Module::NavigationHome;
        f->rolesApplied();
    }
    // Only a window with a tab is listed, so that the list stays in step
    // with the tabs.
    if (request.UseCatalog == OpenCatalog::Catalogue)
        ModuleWindowTabs::add(page, QString::number(Module::NavigationHome), QStringLiteral("应用导航"), request.ShowMode);
    else
        ModuleWindowTabs::showWithoutTab(page, request.ShowMode);
}

void openLookupSettings(const OpenModuleRequest &, const ModuleRoute &route)
{
    bool created = false;
    QWidget *w = SingleWindows::obtain(kLookupSettings, nullptr, &created);
    if (!w)
        return;
    // Setup belongs to a new window only. One that is already open keeps the rights text of its
    // first opening and is just shown again.
    if (created) {
        // Qt deletes the window when it is closed, instead of merely hiding it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (ModuleForm *f = FormLauncher::form(w)) {
            f->ModuleNo = f->RequestedModuleNo = Module::LookupListSettings;
            f->OpenMode = -1;   // management
            f->RightsText = route.RightsText;
            f->rolesApplied();
        }
    }
    ModuleWindowTabs::showWithoutTab(w, OpenShow::Plain);
}

void openUserRights(const OpenModuleRequest &, const ModuleRoute &route)
{
    QWidget *w = FormLauncher::create(kUserRights, FormLauncher::dialogParent());
    if (ModuleForm *f = FormLauncher::form(w)) {
        // The number comes from the route because this opener is registered for two modules,
        // SystemUserList and UserRights.
        f->ModuleNo = f->RequestedModuleNo = route.ModuleNo;
        f->rolesApplied();
    }
    // The dialog is handed over here and must not be used after this call.
    FormLauncher::runModalAndRelease(w);
}

void openDataInitialisation(const OpenModuleRequest &, const ModuleRoute &)
{
    FormLauncher::runModalAndRelease(FormLauncher::create(kDataInit, FormLauncher::dialogParent()));
}
} // namespace

void registerOpeners()
{
    // Each number leads to one opener; a new built-in window needs its own line here.
    WindowRegistry &r = WindowRegistry::instance();
    r.registerBuiltIn(Module::NavigationHome, openNavigationPage);
    r.registerBuiltIn(Module::LookupListSettings, openLookupSettings);
    ModuleTraits &lookups = ModuleTraitsRegistry::instance().edit(Module::LookupListSettings);
    lookups.TreeCaption = QStringLiteral("常用信息设置");
    // The lookup lists' rights hold for every category.
    lookups.Rights.Grid = RightsTraits::Panel::RowsOnly;
    r.registerBuiltIn(ShellModules::SystemUserList, openUserRights);
    r.registerBuiltIn(Module::UserRights, openUserRights);
    r.registerBuiltIn(ShellModules::DataInitialisation, openDataInitialisation);
}

} // namespace BuiltInWindows
