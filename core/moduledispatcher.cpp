/*
 * Opens what a module request asks for: a list, a record's editor, a window of the module's own or
 * a library function. open checks login and rights, has m_route resolve the request and then runs
 * a row of steps, guarded by the route's Kind and ListFlag and by RecordId, where -1 asks for the
 * list and 0 or above for a record. The steps read m_request and m_route, so they rely on open
 * having filled both. Forms get their fields first, then rolesApplied, and only then a tab or a
 * modal run.
 */
#include "moduledispatcher.h"

#include "dispatchlog.h"
#include "formlauncher.h"
#include "knownmodules.h"
#include "mainwindowhost.h"
#include "modulecatalogue.h"
#include "moduleform.h"
#include "modulelibraries.h"
#include "modulelistsetup.h"
#include "modulewindowtabs.h"
#include "session.h"
#include "singlewindows.h"
#include "windowhandles.h"
#include "windowregistry.h"

#include <QTreeWidget>
#include <QWidget>
#include <datafolder.h>
#include <dialogs.h>
#include <waitcursor.h>

namespace {
// A module whose catalogue row leaves its records to the generic edit
// window still edits them in the editor registered for it: the lists of
// other modules that show its rows open that one.
bool hasRegisteredEditor(int moduleNo)
{
    // A route alone is not enough, since it may name an editor that nobody registered; openEditor
    // deals with that case separately.
    const EditorRoute *entry = WindowRegistry::instance().route(moduleNo);
    return entry && FormLauncher::hasEditor(moduleNo, entry->Editor);
}
} // namespace

const QString ModuleDispatcher::GenericListWindow = QStringLiteral("TFmMyFormModal_f2");
const QString ModuleDispatcher::GenericEditWindow = QStringLiteral("TFmMyEditFormModal_f");
const QString ModuleDispatcher::NoRightsText =
    QStringLiteral("您没有使用该模块的权限，请到[系统功能]用户授权后使用！");
const QString ModuleDispatcher::LineViewNotice =
    QStringLiteral("此处只能察看相关产品明细，不能直接新增或编辑;请在其主单据中编写");

bool ModuleDispatcher::moduleTreeEnabled() const
{
    // Without a main window or a module tree there is nothing that could be disabled, so both
    // cases count as enabled.
    MainWindowHost *main = session().MainHost;
    const QWidget *tree = main ? main->moduleTree() : nullptr;
    return !tree || tree->isEnabled();
}

// Gives the editor's result when a routed editor ran and its route reports one, otherwise -1. A -1
// therefore does not mean that nothing was opened.
int ModuleDispatcher::open(const OpenModuleRequest &request)
{
    m_request = request;
    if (session().LoggedIn != 1 || !moduleTreeEnabled())
        return -1;
    if (request.UseCatalog == 1 && !KnownModules::contains(request.ModuleNo)) {
        // Numbers of 0 and below are refused without a message.
        if (request.ModuleNo > 0)
            Dialogs::error(QStringLiteral("不能打开：请升级到最新，并打补丁！"), QStringLiteral("错误"));
        return -1;
    }
    if (!m_route.resolve(request))
        return -1;
    // A module of the catalogue the group holds no rights row for would open
    // as an empty list or an editor without rights: it is refused instead.
    if (request.UseCatalog == 1 && request.ModuleNo > 0 && !m_route.HasRow && ModuleCatalogue::listed(request.ModuleNo)) {
        Dialogs::info(NoRightsText);
        return -1;
    }

    const int moduleNo = m_route.ModuleNo;
    const bool ownKind = m_route.Kind == 2;
    // Kind 2 goes to openEditor for any record, as that method has fallbacks of its own. Kinds
    // below 2 go there only with a registered editor; without one openBuiltInWindow opens the
    // generic editor. The two tests must stay opposite, or a record would open in two windows or
    // in none.
    const bool ownEditor = ownKind || (m_route.Kind < 2 && hasRegisteredEditor(m_route.ModuleNo));
    int result = -1;
    // A ListFlag above 0 gives the higher kinds a list too. Kind 3 with ListFlag 1 opens its list
    // here for RecordId -1, and callLibrary then returns at once; for record 57 this step is
    // skipped and the library gets tag 57.
    if ((m_route.Kind < 2 || m_route.ListFlag > 0) && moduleNo > 0 && request.RecordId == -1)
        openListWindow();
    if (moduleNo > 0 && request.RecordId >= 0 && WindowRegistry::instance().isLineView(moduleNo)) {
        // The lines of a document are edited in the document only.
        Dialogs::info(LineViewNotice, QStringLiteral("提示:此处只能察看"));
        return -1;
    }
    if (m_route.Kind < 2 || m_route.ListFlag < 1)
        openBuiltInWindow();
    if (ownEditor && request.RecordId >= 0)
        result = openEditor();
    if (ownKind && WindowRegistry::instance().ownWindow(moduleNo))
        openOwnWindow();
    if (m_route.Kind == 3 && m_route.ListFlag >= 0)
        callLibrary();
    return result;
}

void ModuleDispatcher::openListWindow()
{
    if (m_request.UseCatalog == 0) {
        // The number is a window handle: the main window's tab buttons
        // bring their windows forward this way.
        ModuleWindowTabs::showWindow(WindowHandles::window(m_request.ModuleNo));
        return;
    }
    if (m_request.UseCatalog != 1)
        return;
    WaitCursor wait;
    // The tab entry is the requested number as text, the same key the add calls below use. With
    // another key an open module would not be found and would open a second time.
    if (ModuleWindowTabs::bringForward(QString::number(m_route.RequestedModuleNo)))
        return;
    if (const SpecialListWindow *special = WindowRegistry::instance().specialList(m_route.RequestedModuleNo))
        openSpecialListWindow(*special);
    else
        openGenericListWindow();
}

void ModuleDispatcher::openSpecialListWindow(const SpecialListWindow &special)
{
    QWidget *w = nullptr;
    // A window name that is not registered leaves w null, which leads to the generic list below.
    if (WindowRegistry::instance().named(special.Window))
        w = special.Single ? SingleWindows::obtain(special.Window, nullptr) : FormLauncher::create(special.Window);
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        // A single window comes from SingleWindows and may be in use elsewhere, so only a window
        // created here is deleted.
        if (!special.Single)
            delete w;
        openGenericListWindow();
        return;
    }
    // The special entry's own number replaces the routed one, while the tab keeps the requested
    // number.
    f->ModuleNo = special.ModuleNo;
    f->RequestedModuleNo = m_route.RequestedModuleNo;
    f->SortTypeNo = m_route.SortTypeNo;
    f->Caption = m_route.Caption;
    f->rolesApplied();
    ModuleWindowTabs::add(w, QString::number(m_route.RequestedModuleNo), m_route.Caption, m_request.ShowMode);
}

void ModuleDispatcher::openGenericListWindow()
{
    QWidget *w = FormLauncher::create(GenericListWindow);
    ModuleForm *f = FormLauncher::form(w);
    // The window has to be both a ModuleForm, for the common roles, and a ModuleListForm, which
    // takes the setup. If either is missing it is dropped; deleting a null pointer does nothing.
    auto *list = dynamic_cast<ModuleListForm *>(w);
    if (!f || !list) {
        delete w;
        return;
    }
    // Number and variant together form the name: module 210 with variant "b" becomes "My_Fm210b".
    w->setObjectName(QStringLiteral("My_Fm") + QString::number(m_route.RequestedModuleNo) + m_route.Variant);
    f->ModuleNo = m_route.ModuleNo;
    f->RequestedModuleNo = m_route.RequestedModuleNo;
    f->SortTypeNo = m_route.SortTypeNo;
    ModuleListSetup setup;
    setup.TableName = setup.DeleteTable = m_route.TableName;
    setup.SortNoField = m_route.SortNoField;
    setup.ModuleFilter = m_route.Filter;
    setup.FilterParams = m_route.FilterParams;
    setup.FilterMode = m_route.FilterMode;
    setup.IdColumn = setup.KeyColumn = m_route.KeyColumn;
    setup.ModuleIcon = m_route.Icon;
    setup.ModuleCaption = m_route.Caption;
    setup.OperatorName = session().CurrentUserName;
    setup.TopicField = m_route.TopicColumn;
    list->setListSetup(setup);
    // Comes after the roles and the setup are in place, as in the other methods that fill a form.
    // A new field has to be set above this call.
    f->rolesApplied();
    ModuleWindowTabs::add(w, QString::number(m_route.RequestedModuleNo), m_route.Caption, m_request.ShowMode);
}

void ModuleDispatcher::openBuiltInWindow()
{
    const int moduleNo = m_route.ModuleNo;
    if (moduleNo > 0 && m_request.RecordId >= 0) {
        // A module with an editor or a library of its own opens its record
        // there, not in the generic edit window as well.
        if (m_route.Kind < 2 && !hasRegisteredEditor(m_route.ModuleNo))
            openGenericEditor();
        return;
    }
    // Only -1 asks for a window without a record. Other negative values, and records under a
    // module number below 1, end here.
    if (m_request.RecordId != -1)
        return;
    if (const WindowRegistry::BuiltInOpener opener = WindowRegistry::instance().builtIn(moduleNo))
        opener(m_request, m_route);
}

void ModuleDispatcher::openGenericEditor()
{
    QWidget *w = FormLauncher::create(GenericEditWindow, FormLauncher::dialogParent());
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return;
    }
    const QString caption = QStringLiteral("编辑录入[") + m_route.Caption + QLatin1Char(']');
    f->RecordId = m_request.RecordId;
    f->ModuleNo = m_route.ModuleNo;
    f->RequestedModuleNo = m_route.RequestedModuleNo;
    f->TableName = m_route.TableName;
    f->KeyColumn = m_route.KeyColumn;
    f->SortNoField = m_route.SortNoField;
    f->ParentModuleNo = m_request.ParentModuleNo;
    f->Caption = caption;
    f->WorkFlowActId = m_request.WorkFlowActId;
    f->RightsText = m_route.RightsText;
    w->setWindowTitle(caption);
    f->rolesApplied();
    // The window is released when its modal run ends, so w and f must not be used afterwards. No
    // result is fetched, which is why openEditor returns -1 after using this method.
    FormLauncher::runModalAndRelease(w);
}

int ModuleDispatcher::openEditor()
{
    const int moduleNo = m_route.ModuleNo;
    const EditorRoute *entry = WindowRegistry::instance().route(moduleNo);
    // Only kind 2 can arrive here without a route, because lower kinds have passed
    // hasRegisteredEditor. The same holds for the unregistered editor below.
    if (!entry) {
        // A module without an editor of its own edits its records in the
        // generic edit window, unless its records live in its own list.
        if (m_route.ListFlag < 1)
            openGenericEditor();
        return -1;
    }
    if (!FormLauncher::hasEditor(moduleNo, entry->Editor)) {
        // A routed editor that nobody registered is a fault of the program;
        // the record still opens, like those of a module without one.
        qCCritical(lcDispatch).noquote() << "module" << moduleNo << "routes to the editor" << entry->Editor
                                         << "which is not registered";
        openGenericEditor();
        return -1;
    }
    QWidget *w = FormLauncher::createEditor(moduleNo, entry->Editor);
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return -1;
    }
    f->ModuleNo = moduleNo;
    f->RecordId = m_request.RecordId;
    // The route's flags choose which fields are filled; a field left out keeps the value the form
    // was created with.
    if (!entry->NoSortType)
        f->SortTypeNo = m_route.SortTypeNo;
    f->PresetCategory = m_request.PresetCategory;
    f->RightsText = m_route.RightsText;
    if (entry->Requested)
        f->RequestedModuleNo = m_route.RequestedModuleNo;
    if (entry->TableAndCaption) {
        f->TableName = m_route.TableName;
        f->Caption = m_route.Caption;
    }
    FormLauncher::applyParent(f, *entry, m_request.ParentId, m_request.ParentModuleNo);
    f->rolesApplied();
    int saved = 0;
    FormLauncher::runModalAndRelease(w, &saved);
    // A route without Result gives -1 even after a save, so the value is no sign of a cancelled
    // edit.
    return entry->Result ? saved : -1;
}

void ModuleDispatcher::openOwnWindow()
{
    // The dereference relies on open having checked that the module has an entry.
    const OwnWindowEntry &own = *WindowRegistry::instance().ownWindow(m_route.ModuleNo);
    // An Opener takes over completely: it receives no arguments, runs whether or not a record was
    // asked for, and gets no tab from this class.
    if (own.Opener) {
        own.Opener();
        return;
    }
    WaitCursor wait;
    const QString entry = QString::number(m_route.RequestedModuleNo);
    // After a record's editor has closed, this still brings an open tab forward but creates no
    // window. The order matters: testing RecordId first would skip bringing the tab forward.
    if (ModuleWindowTabs::bringForward(entry) || m_request.RecordId >= 0)
        return;
    if (!createOwnWindow(own))
        openGenericListWindow();
}

// False means that no tab was added, and openOwnWindow then turns to the generic list.
bool ModuleDispatcher::createOwnWindow(const OwnWindowEntry &own)
{
    const int moduleNo = m_route.ModuleNo;
    // A window not built into this program leaves the module to the
    // generic list, without a notice in between.
    const WindowRegistry &registry = WindowRegistry::instance();
    // A single window can be had only by its name, any other also through the module's own
    // registration. An unregistered name therefore fails at once with Single set, but passes
    // without it when moduleWindow knows the module.
    if (!registry.named(own.Window) && (own.Single || !registry.moduleWindow(moduleNo)))
        return false;
    QWidget *w = own.Single ? SingleWindows::obtain(own.Window, nullptr)
                            : FormLauncher::createModuleWindow(moduleNo, own.Window);
    ModuleForm *f = FormLauncher::form(w);
    // A plain widget will do unless the entry sets Roles, which need a ModuleForm to hold them.
    if (!w || (own.Roles && !f)) {
        if (!own.Single)
            delete w;
        return false;
    }
    if (!own.ComponentPrefix.isEmpty())
        w->setObjectName(own.ComponentPrefix + QString::number(m_route.RequestedModuleNo));
    if (f) {
        if (own.Roles) {
            // When a request for 310 is routed to module 300, RequestedAsModule makes the form
            // work as 310, otherwise as 300.
            f->ModuleNo = own.RequestedAsModule ? m_route.RequestedModuleNo : moduleNo;
            f->RequestedModuleNo = m_route.RequestedModuleNo;
        }
        if (own.SortType)
            f->SortTypeNo = m_route.SortTypeNo;
        if (own.CaptionAndFilter) {
            f->Caption = m_route.Caption;
            f->ModuleFilter = m_route.Filter;
            f->FilterParams = m_route.FilterParams;
        }
        if (own.Rights)
            f->RightsText = m_route.RightsText;
        f->rolesApplied();
    }
    ModuleWindowTabs::add(w, QString::number(m_route.RequestedModuleNo), m_route.Caption, m_request.ShowMode);
    return true;
}

void ModuleDispatcher::callLibrary()
{
    // The tag keeps this 0 for pairings not handled below, such as ListFlag 0 with a record.
    // ListFlag 0 without a record gives -1, and ListFlag 1 passes the record's id.
    int tag = 0;
    if (m_route.ListFlag == 0 && m_request.RecordId == -1)
        tag = -1;
    else if (m_route.ListFlag == 1 && m_request.RecordId == -1)
        return;   // the list window has been opened
    else if (m_route.ListFlag == 1 && m_request.RecordId >= 0)
        tag = m_request.RecordId;

    // Request and route are mixed here: the rights are the request's RightsShort, not the route's
    // RightsText, while the module number is the routed one and may differ from the number
    // requested.
    ModuleLibraryCall call;
    call.ParentId = m_request.ParentId;
    call.LoginUserId = session().LoginUserId;
    call.UserName = session().CurrentUserName;
    call.ModuleNo = m_route.ModuleNo;
    call.RecordTag = tag;
    call.PresetCategory = m_request.PresetCategory;
    call.RightsShort = m_request.RightsShort;
    call.ParentModuleNo = m_request.ParentModuleNo;
    call.WorkFlowActId = m_request.WorkFlowActId;
    call.UseCatalog = m_request.UseCatalog;
    call.ShowMode = m_request.ShowMode;
    const QString folder = DataFolder::path();
    ModuleLibraries::instance().call(folder, m_route.LibraryName, m_route.FunctionName, m_route.Caption, call);
}
