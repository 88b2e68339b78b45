#include "recordopener.h"

#include "dispatchlog.h"
#include "formlauncher.h"
#include "groupmoduletree.h"
#include "modulecatalogue.h"
#include "moduledispatcher.h"
#include "session.h"
#include "moduleform.h"
#include "moduleviews.h"
#include "windowregistry.h"

#include <QWidget>
#include <dialogs.h>

namespace {
// Opens a record as the module's own list does: the editor takes its
// table, category and rights from the catalogue.
void openFromCatalogue(int parentId, int moduleNo, int requestedModuleNo, int recordId, const QString &presetCategory,
                       int parentModuleNo)
{
    // The user's own view of the module keeps its rights; any other number
    // is the caller's and not the module's.
    const ModuleView *view = ModuleViews::find(requestedModuleNo);
    const int asked = view && view->BaseNo == moduleNo ? requestedModuleNo : moduleNo;
    const Session &s = session();
    ModuleDispatcher().open({.ParentId = parentId,
                             .UserId = s.LoginUserId,
                             .UserName = s.CurrentUserName,
                             .ModuleNo = asked,
                             .RecordId = recordId,
                             .PresetCategory = presetCategory,
                             .ParentModuleNo = parentModuleNo,
                             .ShowMode = 0});
}
} // namespace

bool RecordOpener::groupMayOpen(int moduleNo, int requestedModuleNo)
{
    GroupModuleTree &tree = GroupModuleTree::instance();
    tree.ensure(session().CurrentUserGroupNo);
    if (tree.contains(moduleNo) || (requestedModuleNo > 0 && tree.contains(requestedModuleNo)))
        return true;
    // A module that no tree shows is a part of other modules' windows; only
    // the modules the rights screen grants are refused.
    const std::optional<CatalogueRow> row = ModuleCatalogue::read(moduleNo);
    return !row || row->ishow != 1 || row->iUnExtrs == 1;
}

void RecordOpener::open(int parentId, int moduleNo, int requestedModuleNo, int recordId,
                        const QString &presetCategory, const QString &rights, int parentModuleNo, GroupCheck check)
{
    if (recordId < 0)
        return;
    if (check == GroupCheck::Tree && !groupMayOpen(moduleNo, requestedModuleNo)) {
        Dialogs::info(ModuleDispatcher::NoRightsText);
        return;
    }
    const EditorRoute *entry = WindowRegistry::instance().route(moduleNo);
    if (!entry || !entry->ViaRecordOpener) {
        openFromCatalogue(parentId, moduleNo, requestedModuleNo, recordId, presetCategory, parentModuleNo);
        return;
    }
    if (!FormLauncher::hasEditor(moduleNo, entry->Editor)) {
        // A routed editor that nobody registered is a fault of the program.
        qCCritical(lcDispatch).noquote() << "module" << moduleNo << "routes to the editor" << entry->Editor
                                         << "which is not registered";
        Dialogs::info(FormLauncher::NotAvailableText);
        return;
    }
    QWidget *w = FormLauncher::createEditor(moduleNo, entry->Editor);
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        qCCritical(lcDispatch).noquote() << "module" << moduleNo << "routes to the editor" << entry->Editor
                                         << "which is no module form";
        Dialogs::info(FormLauncher::NotAvailableText);
        delete w;
        return;
    }
    f->ModuleNo = moduleNo;
    f->RecordId = recordId;
    f->PresetCategory = presetCategory;
    f->RightsText = rights;
    if (!entry->NoSortType)
        f->SortTypeNo = entry->FixedSortType;
    if (entry->Requested)
        f->RequestedModuleNo = requestedModuleNo > 0 ? requestedModuleNo : moduleNo;
    if (!entry->FixedTable.isEmpty())
        f->TableName = entry->FixedTable;
    if (!entry->FixedCaption.isEmpty())
        f->Caption = entry->FixedCaption;
    FormLauncher::applyParent(f, *entry, parentId, parentModuleNo);
    if (entry->RecordOpenerHook)
        entry->RecordOpenerHook(w, parentModuleNo);
    f->rolesApplied();
    FormLauncher::runModalAndRelease(w);
}
