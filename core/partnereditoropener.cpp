/*
 * Opens the partner editor modally for a new record and hands back the name it was saved under,
 * with the table, caption and category type taken from PartnerFamily.
 */
#include "partnereditoropener.h"

#include "formlauncher.h"
#include "moduleform.h"
#include "namedrecordform.h"
#include "partnerfamily.h"

#include <QPointer>
#include <QWidget>

void PartnerEditorOpener::openNew(int ModuleNo, const QString &RightsText, QString &NewName)
{
    PartnerFamily::Kind kind = PartnerFamily::kindOfPartner(ModuleNo);
    // A number that is neither a partner nor a personal module is used as it stands, with the
    // empty member's table and caption.
    if (kind == PartnerFamily::NoKind)
        kind = PartnerFamily::kindOfPersonal(ModuleNo);
    const PartnerFamily::Member &partner = PartnerFamily::member(kind);
    const int base = kind == PartnerFamily::NoKind ? ModuleNo : partner.ModuleNo;

    QWidget *w = FormLauncher::createEditor(base, QStringLiteral("TFmCustomer_Edit"));
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return;
    }
    f->ModuleNo = base;
    f->RequestedModuleNo = ModuleNo;
    f->TableName = partner.Table;
    f->Caption = partner.Caption;
    f->SortTypeNo = partner.SortTypeNo;
    f->RecordId = -1;
    f->PresetCategory.clear();
    f->RightsText = RightsText;
    f->rolesApplied();
    // Becomes null if the window is destroyed during the modal run; then NewName stays unchanged
    // and the delete does nothing.
    QPointer<QWidget> guard(w);
    FormLauncher::runModal(w);
    if (guard) {
        auto *named = dynamic_cast<NamedRecordForm *>(w);
        NewName = named ? named->recordName() : QString();
    }
    delete guard.data();
}
