// Lists for windows, document utilities and the product picker calls of ModuleServices.
#include "moduleservices.h"
#include "smallimages.h"

#include "announcementquery.h"
#include "coremodules.h"
#include "documentutils.h"
#include "itemroles.h"
#include "lookupcombofill.h"
#include "memoquery.h"
#include "moduleform.h"
#include "productlineprint.h"
#include "productpickerform.h"
#include "session.h"
#include "userdirectory.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <clock.h>
#include <dialogs.h>
#include <modalrunner.h>
#include <waitcursor.h>
#include <gridtools.h>

namespace {
// Returns null when no such window is registered. The picker is created without a parent, so the
// caller has to delete it.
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

// ---- document utilities ---------------------------------------------------

void ModuleServices::ListToHtml(QTreeWidget *ListView, int WidthMode, int Bilingual, QString &Html)
{
    WaitCursor wait;
    QStringList captions;
    QList<QStringList> rows;
    // Without a list the captions and rows stay empty, but Html is still written below.
    if (ListView) {
        const QTreeWidgetItem *head = ListView->headerItem();
        for (int c = 0; c < ListView->columnCount(); ++c)
            captions << head->text(c);
        // Only top-level items become rows; child items do not reach the document.
        for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = ListView->topLevelItem(i);
            QStringList row;
            // Counting the view's columns rather than the item's gives each row as many cells as
            // there are captions. A column the item lacks yields empty text.
            for (int c = 0; c < ListView->columnCount(); ++c)
                row << item->text(c);
            rows << row;
        }
    }
    Html = DocumentUtils::listToHtml(captions, rows, WidthMode, Bilingual);
}

bool ModuleServices::ProductLinesToList(QTableWidget *Grid, QTableWidget *, QTreeWidget *ListView, int, int Kind, int Flag,
                             QString &Summary)
{
    ProductLinePrint print;
    print.extended = session().ExtendedLineMode == 1;
    // Set only when columns 2 and 13 are both switched on; one of them alone is not enough.
    print.bothDiscounts = session().ProductLineColumns.on(2) && session().ProductLineColumns.on(13);
    print.quantityFormat = session().QuantityFormat;
    return print.fill(Grid, ListView, Kind, Flag, Summary);
}

// ---- the product and clause picker ----------------------------------------

int ModuleServices::PickProductLines(int CustomerId, int CustomerModuleNo, int ModuleNo, int PickMode, int,
                          const QString &BaseTable, const QString &LineTable, QTableWidget *Grid, int ShowCost)
{
    // The picker is owned here, and both ways out delete it. Deleting is harmless when none was
    // created, so a missing picker and one of the wrong type share the same exit.
    QWidget *picker = productPicker();
    auto *dlg = qobject_cast<QDialog *>(picker);
    auto *form = dynamic_cast<ProductPickerForm *>(picker);
    QTableWidget *pickerGrid = form ? form->lineGrid() : nullptr;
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
    // The picker starts with the caller's lines. Setting the row count afterwards gives both grids
    // the same number of rows, whatever size the copy left.
    form->LastRow = GridTools::copyGrid(Grid, pickerGrid, 0, 0);
    pickerGrid->setRowCount(Grid->rowCount());
    int result = -1;
    // Only acceptance copies the lines back. A cancel leaves the caller's grid untouched and
    // returns -1.
    if (ModalRunner::run(dlg) == QDialog::Accepted) {
        result = GridTools::copyGrid(pickerGrid, Grid, 0, 0);
        // Rows removed in the picker must disappear here too: if 9 rows went in and 7 are left,
        // the caller's grid shrinks to 7.
        Grid->setRowCount(pickerGrid->rowCount());
    }
    delete picker;
    return result;
}

// Opens the same picker as PickProductLines() for looking only: no customer is set, no lines are
// copied in, and accepting has the same effect as cancelling.
void ModuleServices::BrowseProducts(const QString &SearchText, int UseSearch)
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
    // The line grid is optional here, whereas PickProductLines() gives up without one.
    if (QTableWidget *grid = form->lineGrid())
        grid->setRowCount(5);
    // Only the value 1 starts a search; otherwise the picker's search fields keep their initial
    // values.
    if (UseSearch == 1) {
        // Searches at once when shown.
        form->SearchText = SearchText;
        form->SearchAtOnce = 1;
    }
    ModalRunner::run(dlg);
    delete picker;
}
