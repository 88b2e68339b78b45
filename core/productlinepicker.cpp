/*
 * Runs the registered product picker modally, either over a document's line grid or only for
 * looking products up. Both ways make a new picker through productPicker(), set its fields before
 * it is shown and delete it afterwards. pick() copies the caller's grid in and, after OK, back
 * out; browse() returns nothing.
 */
#include "productlinepicker.h"

#include "coremodules.h"
#include "moduleform.h"
#include "productpickerform.h"
#include "windowregistry.h"

#include <QDialog>
#include <QTableWidget>
#include <gridtools.h>
#include <modalrunner.h>

namespace {
QWidget *productPicker()
{
    const WindowRegistry::Factory make = WindowRegistry::instance().named(QStringLiteral("TFmCurrency"));
    return make ? make(nullptr) : nullptr;
}

void setPickerRoles(QWidget *picker, int moduleNo)
{
    if (auto *form = dynamic_cast<ModuleForm *>(picker))
        form->ModuleNo = moduleNo;
}

} // namespace

int ProductLinePicker::pick(int CustomerId, int CustomerModuleNo, int ModuleNo, int PickMode, int, const QString &BaseTable,
                            const QString &LineTable, QTableWidget *Grid, int ShowCost)
{
    QWidget *picker = productPicker();
    auto *dlg = qobject_cast<QDialog *>(picker);
    auto *form = dynamic_cast<ProductPickerForm *>(picker);
    QTableWidget *pickerGrid = form ? form->lineGrid() : nullptr;
    // The casts give null for a null picker as well, so this one test covers an unregistered
    // window, a wrong type and a missing grid.
    if (!dlg || !pickerGrid || !Grid) {
        delete picker;
        return -1;
    }
    setPickerRoles(picker, ModuleNo);
    form->CustomerId = CustomerId;
    form->CustomerModuleNo = CustomerModuleNo;
    form->PickMode = PickMode;
    form->SourceTable = BaseTable;
    form->LineTable = LineTable;
    form->ShowCost = ShowCost;
    form->LastRow = GridTools::copyGrid(Grid, pickerGrid, 0, 0);
    pickerGrid->setRowCount(Grid->rowCount());
    // Unless the dialog is accepted this stays -1 and Grid keeps its lines.
    int result = -1;
    if (ModalRunner::run(dlg) == QDialog::Accepted) {
        result = GridTools::copyGrid(pickerGrid, Grid, 0, 0);
        Grid->setRowCount(pickerGrid->rowCount());
    }
    delete picker;
    return result;
}

void ProductLinePicker::browse(const QString &SearchText, int UseSearch)
{
    QWidget *picker = productPicker();
    auto *dlg = qobject_cast<QDialog *>(picker);
    auto *form = dynamic_cast<ProductPickerForm *>(picker);
    if (!dlg || !form) {
        delete picker;
        return;
    }
    setPickerRoles(picker, Module::Product);
    form->CustomerId = 0;
    form->CustomerModuleNo = 0;
    form->PickMode = 0;
    form->ShowCost = 0;
    form->SourceTable = QStringLiteral("qvhproductinfo");
    form->LineTable = QStringLiteral("tlsalchprolit");
    // Browsing goes on without a grid, unlike pick(), so a null one is only skipped.
    if (QTableWidget *grid = form->lineGrid())
        grid->setRowCount(5);
    // Other values open the browser without a search and ignore SearchText.
    if (UseSearch == 1) {
        // Searches at once when shown.
        form->SearchText = SearchText;
        form->SearchAtOnce = 1;
    }
    ModalRunner::run(dlg);
    delete picker;
}
