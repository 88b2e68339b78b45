#include "recordopener.h"

#include "dispatchlog.h"
#include "formlauncher.h"
#include "moduleform.h"
#include "windowregistry.h"

#include <QWidget>

void RecordOpener::open(int parentId, int moduleNo, int requestedModuleNo, int recordId,
                        const QString &presetCategory, const QString &rights, int parentModuleNo)
{
    if (recordId < 0)
        return;
    const EditorRoute *entry = WindowRegistry::instance().route(moduleNo);
    if (!entry || !entry->ViaRecordOpener)
        return;
    QWidget *w = FormLauncher::createEditor(moduleNo, entry->Editor);
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        qCCritical(lcDispatch).noquote() << "module" << moduleNo << "routes to the editor" << entry->Editor
                                         << (w ? "which is no module form" : "which is not registered");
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
