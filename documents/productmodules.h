#pragma once
#include <QList>
#include <QString>

// Module numbers of the products and the documents that carry product
// lines, and which line table each document keeps its lines in.
namespace ProductModules {

constexpr int Products = 7003;           // product stock, qvhproductinfo
constexpr int WarehouseCategories = 7003; // lookup type of the warehouses

// Documents with product lines.
constexpr int Quote = 6017;
constexpr int GoodsReturn = 6023;
constexpr int SalesBill = 6025;
constexpr int StockIn = 6071;
constexpr int StockOut = 6072;
constexpr int PriceList = 6100;
constexpr int OwnSalesBills = 6102;       // personal view, treated as 6025
constexpr int SalesContract = 7001;
constexpr int PurchaseContract = 7015;

// Line modules: their counters number the lines; they also name the
// read-only line views.
constexpr int QuoteLines = 6018;
constexpr int GoodsReturnLines = 6024;
constexpr int SalesBillLines = 6026;
constexpr int PriceListLines = 6101;
constexpr int SalesContractLines = 7010;
constexpr int StockInLines = 7011;
constexpr int StockOutLines = 7012;
constexpr int PurchaseContractLines = 7016;

// Line modes of the whole run.
constexpr int ClassicLines = 0;
constexpr int ExtendedLines = 1;

// Modes of the product picker: products, or the standard contract clauses
// (the library 7013, whose categories are lookup type 6668) for a
// contract's clause grid; the layouts of its lists in each.
constexpr int PickProducts = 0;
constexpr int PickClauses = 2;
constexpr int ClauseLibrary = 7013;
constexpr int ClauseCategories = 6668;
constexpr int ProductListLayout = 603;
constexpr int ClauseListLayout = 703;

// Load modes of the line frame.
constexpr int LoadOwnLines = 0;
constexpr int LoadCopyAsNew = 1;
constexpr int LoadUnshipped = 2;
constexpr int LoadAtCost = 6025;

// Layouts of the classic line grid: the plain one, and the ones that also
// empty the cell editors after a print (with or without the cost column).
constexpr int LayoutPlain = 5371;
constexpr int LayoutAfterPrint = 603;
constexpr int LayoutAfterPrintNoCost = 6031;

constexpr const char *ProductTable = "qvhproductinfo";
constexpr const char *SalesLineTable = "tlsaleprolit";

struct LineTableInfo
{
    int hostModule;
    const char *table;
    int lineModule;
};

// The eight line tables.
const QList<LineTableInfo> &lineTables();
// The entry of a document module (6102 as 6025); nullptr when none.
const LineTableInfo *lineTableOf(int hostModule);

} // namespace ProductModules
