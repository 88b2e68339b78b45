#pragma once
#include "linecolumn.h"

#include <QList>

struct LineColumnSwitches;

// The built-in column list of the extended line grid, shown as the
// product-field switches and the price visibility say.
class LineColumnCatalogue
{
public:
    // Grid columns that hold the hidden line values.
    enum Hidden { IdColumn = 0, LinkColumn = 1, StockColumn = 2, PostedColumn = 3, CostColumn = 4,
                  UnshippedColumn = 5, RowNoColumn = 6, FirstFieldColumn = 7 };

    static QList<LineColumn> build(int moduleNo, const LineColumnSwitches &switches, int showStockBillPrices);
    // Index of the entry naming field (upper-case compare); -1 when none.
    static int indexOf(const QList<LineColumn> &columns, const QString &field);
    // Whether prices are shown on a document of moduleNo.
    static bool pricesShown(int moduleNo, int showStockBillPrices);
};
