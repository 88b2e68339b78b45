#include "partnereditoropener.h"

#include "coremodules.h"
#include "formlauncher.h"
#include "moduleform.h"
#include "namedrecordform.h"

#include <QPointer>
#include <QWidget>

void PartnerEditorOpener::openNew(int ModuleNo, const QString &RightsText, QString &NewName)
{
    struct Partner { int base; const char *table; const char *caption; int sortType; };
    static const Partner partners[] = {
        {Module::Customer, "tlcustomercom", "客户单位信息", 6511},
        {Module::Dealer, "tlsalecustom", "经销商信息", 6526},
        {Module::Supplier, "tjsupplcust", "供应商信息", 7002},
    };
    int base = ModuleNo;
    if (ModuleNo == Module::MyCustomer)
        base = Module::Customer;
    else if (ModuleNo == Module::MyDealer)
        base = Module::Dealer;
    else if (ModuleNo == Module::MySupplier)
        base = Module::Supplier;

    QWidget *w = FormLauncher::createEditor(base, QStringLiteral("TFmCustomer_Edit"));
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return;
    }
    f->ModuleNo = base;
    f->RequestedModuleNo = ModuleNo;
    f->TableName.clear();
    f->Caption.clear();
    f->SortTypeNo = 0;
    for (const Partner &p : partners) {
        if (p.base == base) {
            f->TableName = QString::fromLatin1(p.table);
            f->Caption = QString::fromUtf8(p.caption);
            f->SortTypeNo = p.sortType;
        }
    }
    f->RecordId = -1;
    f->PresetCategory.clear();
    f->RightsText = RightsText;
    f->rolesApplied();
    QPointer<QWidget> guard(w);
    FormLauncher::runModal(w);
    if (guard) {
        auto *named = dynamic_cast<NamedRecordForm *>(w);
        NewName = named ? named->recordName() : QString();
    }
    delete guard.data();
}
