/*
 * Builds the default column list of the extended line grid and finds columns in it by field name.
 * build combines the price visibility from pricesShown with the product-field switches to set each
 * column's check mark. The order of the list is fixed, because the header's Hidden enum addresses
 * its first entries by position.
 */
#include "linecolumncatalogue.h"

#include "productmodules.h"

#include <session.h>

namespace {
// Product-field switches of the line columns (see the login's order).
enum Switch { SwNo = 1, SwDiscount = 2, SwClass = 3, SwSpecif = 4, SwModel = 5, SwColor = 6, SwSize = 7,
              SwPlace = 8, SwFactory = 9, SwBatch = 10, SwValidity = 11, SwMemo = 12, SwWarehouse = 14,
              SwBarcode = 15 };
}

bool LineColumnCatalogue::pricesShown(int moduleNo, int showStockBillPrices)
{
    using namespace ProductModules;
    // showStockBillPrices matters for these four modules alone; elsewhere prices show even when it
    // is 0.
    const bool stockBill = moduleNo == StockIn || moduleNo == StockOut || moduleNo == StockInLines
                           || moduleNo == StockOutLines;
    return !stockBill || showStockBillPrices == 1;
}

QList<LineColumn> LineColumnCatalogue::build(int moduleNo, const LineColumnSwitches &sw, int showStockBillPrices)
{
    const bool prices = pricesShown(moduleNo, showStockBillPrices);
    const bool discount = sw.on(SwDiscount);
    auto hidden = [](const char *title, const char *field = "", const char *kind = "") {
        return LineColumn{QString::fromUtf8(title), -1, QString::fromLatin1(field), QString::fromLatin1(kind), false};
    };
    // A column that is switched off stays in the list with its width and only loses its check
    // mark, so the positions of the others do not shift.
    auto col = [](const char *title, int width, const char *field, bool shown, const char *kind = "") {
        return LineColumn{QString::fromUtf8(title), width, QString::fromLatin1(field), QString::fromLatin1(kind), shown};
    };
    // The first eight entries must match the Hidden enum: iID at 0, the cost price at 4, "No." at
    // 6 and the first field column at 7. A discount column needs both its switch and visible
    // prices: on a StockOut with prices hidden it stays unchecked although the switch is on.
    return {
        hidden("iID"),
        hidden("tp备用1"),
        hidden("备用2"),
        hidden("tpiNumber_3"),
        hidden("tp成本单价4", "fReserve1", "1"),
        hidden("tp未出库数5", "funProCout", "1"),
        col("No.", 23, "", true),
        col("编号", 108, "sNo", sw.on(SwNo)),
        col("条码", 96, "sBarcode", sw.on(SwBarcode)),
        col("产品分类", 73, "sReserve1", sw.on(SwClass)),
        col("名称", 110, "sName", true),
        col("产地", 68, "splace", sw.on(SwPlace)),
        col("厂商品牌", 78, "sfactory", sw.on(SwFactory)),
        col("成份", 68, "scomponent", false),
        col("规格", 60, "specif", sw.on(SwSpecif)),
        col("型号", 60, "smodel", sw.on(SwModel)),
        col("颜色", 58, "sColor", sw.on(SwColor)),
        col("尺码", 58, "sSize", sw.on(SwSize)),
        col("单位", 38, "SUNIT", true),
        col("数量", 50, "iNumber", true, "1"),
        col("单价", 55, "fEachPrice", prices, "1"),
        col("折扣价", 55, "fdisPrice", discount && prices, "1"),
        col("总额", 68, "fTotalPrice", prices),
        col("折后总额", 68, "fRealTotalPrice", discount && prices),
        col("批号", 110, "sBatchNo", sw.on(SwBatch), moduleNo == ProductModules::StockIn ? "3" : ""),
        col("有效期", 76, "svalidity", sw.on(SwValidity)),
        col("所属仓库", 86, "swarehouse", sw.on(SwWarehouse)),
        col("备注", 79, "sMemo", sw.on(SwMemo), "3"),
    };
}

int LineColumnCatalogue::indexOf(const QList<LineColumn> &columns, const QString &field)
{
    // The catalogue mixes spellings such as "SUNIT" and "sNo", hence the comparison in upper case.
    // Entries without a field are passed over, so an empty name gives -1 instead of the first
    // hidden column.
    const QString f = field.toUpper();
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns.at(i).field.isEmpty() && columns.at(i).field.toUpper() == f)
            return i;
    }
    return -1;
}
