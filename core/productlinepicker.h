#pragma once
#include <QString>

class QTableWidget;

// The product and clause picker, registered by the products folder as
// "TFmCurrency": lines picked into a document's grid, or products only
// looked up.
class ProductLinePicker
{
public:
    // The picker over Grid: the last row index after OK, -1 otherwise
    // (also while no picker is registered).
    static int pick(int CustomerId, int CustomerModuleNo, int ModuleNo, int PickMode, int Ignored,
                    const QString &BaseTable, const QString &LineTable, QTableWidget *Grid, int ShowCost);
    // The picker as a product browser; UseSearch 1 searches SearchText at
    // once.
    static void browse(const QString &SearchText, int UseSearch);
};
