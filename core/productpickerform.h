#pragma once
#include <QString>

class QTableWidget;

// The product picker ("TFmCurrency", a window of the products subsystem) as
// the core's line pickers drive it: what to pick from and for whom, and its
// grid of picked lines. The picker is also a ModuleForm (ModuleNo).
class ProductPickerForm
{
public:
    virtual ~ProductPickerForm() = default;

    int CustomerId = 0;
    int CustomerModuleNo = 0;
    int PickMode = 0;
    QString SourceTable;
    QString LineTable;
    int ShowCost = 0;
    int LastRow = 0;            // the last row of the lines handed in
    QString SearchText;         // searched for when shown with SearchAtOnce 1
    int SearchAtOnce = 0;

    // The picked lines ("SG_Main"), laid out like the document's line grid.
    virtual QTableWidget *lineGrid() = 0;
};
