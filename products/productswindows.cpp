#include "productswindows.h"

#include "productmodules.h"
#include "productsearch.h"
#include "goodsreturneditor.h"
#include "pricechangeeditor.h"
#include "pricelisteditor.h"
#include "productcostwindow.h"
#include "productpicker.h"
#include "producteditor.h"
#include "stockbilleditor.h"
#include "stocklimitdialog.h"
#include "transfereditor.h"

#include <QString>
#include <schemainstaller.h>
#include <coremodules.h>
#include <listcommands.h>
#include <moduletraitsregistry.h>
#include <rightsstring.h>
#include <partnerfamily.h>
#include <spellingfill.h>
#include <windowregistry.h>
#include <windowopeners.h>

namespace ProductsWindows {

namespace {
// The pinyin codes of the demonstration products.
bool fillSpelling(QString *error)
{
    return SpellingFill::fill(QStringLiteral("qvhproductinfo"), QStringLiteral("sName"), error);
}

// What the statistics of the product and stock lists sum.
void registerListSums()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    ListSums products;
    products.Select = QStringLiteral(" ,SUM(fwhnow) as amycount2,MONEYSUM(fdisprice*fwhnow) as amysum,"
                                     "MONEYSUM(fReserve1*fwhnow) as amysum2,MONEYSUM(fEachPrice*fwhnow) as amysumxsj ");
    products.Order = QStringLiteral(" ORDER BY SUM(fwhnow)");
    products.Kind = ListSums::Report::Products;
    t.edit(Product).Sums = products;
    ListSums bills;
    bills.Select = QStringLiteral(" ,MONEYSUM(fTransmon) as amysum,MONEYSUM(fMoney) as amysum2,SUM(fprocount) as amycount2 ");
    bills.Kind = ListSums::Report::StockBills;
    for (int module : {StockIn, StockOut})
        t.edit(module).Sums = bills;
    t.edit(GoodsReturnLines).Sums = ListSums::productLines();
    t.edit(GoodsReturnLines).Sums->TitleNamesCount = true;
    for (int lines : {StockInLines, StockOutLines})
        t.edit(lines).Sums = ListSums::productLines(ListSums::Report::StockLines);
}
// The amounts of stock bills and their lines are for users with the amount
// right; a delivery's cost only where the cost right is refused outright.
void registerGuardedColumns()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    for (int bill : {StockIn, StockOut})
        t.edit(bill).List.RightsColumns = {{17, {QStringLiteral("fMoney")}}};
    t.edit(StockOut).List.RightsColumns.append({6, {QStringLiteral("fReserve1")}, true});
    for (int lines : {StockInLines, StockOutLines})
        t.edit(lines).List.RightsColumns = {{17, {QStringLiteral("fEachPrice"), QStringLiteral("fTotalPrice"),
                                             QStringLiteral("fdisprice"), QStringLiteral("fRealTotalPrice")}}};
}

// How the lists of products, stock bills and document lines look and what
// they offer.
void registerListTraits()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    // A document's lines go with it; lists of lines share the products'
    // display style.
    for (const ProductModules::LineTableInfo &lines : ProductModules::lineTables()) {
        t.edit(lines.hostModule).List.LineTable = QString::fromLatin1(lines.table);
        t.edit(lines.hostModule).List.LineModule = lines.lineModule;
        t.edit(lines.lineModule).List.ProductStyle = true;
    }
    ListTraits &products = t.edit(Product).List;
    // Products are stored in the warehouse their category names.
    t.edit(Product).CategoryIsWarehouse = true;
    products.ProductStyle = products.SavesProductStyle = true;
    products.NewCaption = QStringLiteral("添加产品");
    products.Importable = true;
    t.edit(Product).NumberPrefix = QStringLiteral("CP");
    // The prefixes of the other products editors; a number made for a stock
    // bill without a prefix has none.
    t.edit(PriceList).NumberPrefix = QStringLiteral("JG-");
    t.edit(PriceChange).NumberPrefix = QStringLiteral("TJ-");
    t.edit(GoodsReturn).NumberPrefix = QStringLiteral("TH-");
    t.edit(WarehouseTransfer).NumberPrefix = QStringLiteral("DB-");
    t.edit(StockIn).OtherNumberPrefix = QStringLiteral("RK-");
    t.edit(StockOut).OtherNumberPrefix = QStringLiteral("CK-");
    // Imported products are numbered and told apart by their number only.
    t.edit(Product).Import.Numbered = t.edit(Product).Import.OwnCriteria = true;
    for (int lines : {GoodsReturnLines, PriceListLines, StockInLines, StockOutLines})
        t.edit(lines).Import.RealQuantity = true;
    // Below a product: the stock lines carrying it in its warehouse, and
    // its price changes.
    t.edit(StockOutLines).List.ProductTable = QStringLiteral("tjExpoProLit");
    t.edit(StockInLines).List.ProductTable = QStringLiteral("tjInpoProLit");
    for (int lines : {StockOutLines, StockInLines}) {
        t.edit(lines).List.ProductColumn = QStringLiteral("sNo");
        t.edit(lines).List.ProductByWarehouse = true;
    }
    t.edit(PriceChange).List.ProductTable = QStringLiteral("tlchangpric");
    t.edit(PriceChange).List.ProductColumn = QStringLiteral("sNoPro");
    // Below a supplier, the stock-in bills' tab may show their lines.
    t.edit(StockIn).List.LinesUnderPartner = Supplier;
    t.edit(StockIn).List.OwnTable = QStringLiteral("tlInpoProMang");
    t.edit(StockIn).List.RelatedNewCaption = QStringLiteral("添加入库");
    t.edit(StockOut).List.RelatedNewCaption = QStringLiteral("添加出库");
    // What the rights window offers for the stock bills.
    t.edit(StockOut).Rights.Labels.insert(RightsString::SeeCosts, QStringLiteral("可看产品成本单价"));
    t.edit(StockOut).Rights.Labels.insert(RightsString::ZeroStock, QStringLiteral("可直接选择零库存产品出库"));
    for (int m : {StockIn, StockOut, StockInLines, StockOutLines})
        t.edit(m).Rights.Labels.insert(RightsString::SeePrices, QStringLiteral("允许查看价格信息"));
    // The product list opens empty: it is searched, not browsed.
    products.Opens = ListTraits::Opening::Nothing;
    products.HeatByNumber = true;
    // Below a product: the documents carrying it, of which price changes
    // may be added and edited there.
    products.RelatedProductTabs = true;
    t.edit(PriceChange).List.EditableUnderProducts = true;
    t.edit(StockIn).List.NewCaption = QStringLiteral("入库开单");
    t.edit(StockOut).List.NewCaption = QStringLiteral("出库开单");
    t.edit(StockIn).List.QuickViewNoun = QStringLiteral("入库");
    t.edit(StockOut).List.QuickViewNoun = QStringLiteral("出库");
    t.edit(StockOut).List.Memo = {QStringLiteral("dDate"), QStringLiteral("shabitus"), QStringLiteral("sEmAgent"),
                                  QStringLiteral("sMemo")};
}
} // namespace

void registerTraits()
{
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(ProductModules::StockIn).DuplicateNamesDate = true;
    // Stock bills and warehouse transfers move stock as they save.
    for (int module : {ProductModules::StockIn, ProductModules::StockOut, Module::WarehouseTransfer})
        t.edit(module).BooksOnSave = true;
    registerListSums();
    registerGuardedColumns();
    registerListTraits();
    // Goods go out to customers and dealers.
    t.edit(ProductModules::StockOut).PickerPartnerKinds = {PartnerFamily::Customer, PartnerFamily::Dealer};
}

void registerWindows()
{
    SchemaInstaller::instance().registerSeed(5, QStringLiteral("product spelling"), fillSpelling);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("product text index"), ProductSearch::ensureIndex);
    registerTraits();
    ListCommands::add({.Name = QStringLiteral("PMN_T_ProCostCalc"),
                       .Text = QStringLiteral("产品成本核算工具"),
                       .Modules = {ProductModules::Products},
                       .Run = [](int) { WindowOpeners::showProductCostCalculator(); }});
    ListCommands::add({.Name = QStringLiteral("PMN_T_Product_chanageprowarn"),
                       .Text = QStringLiteral("批量调整产品库存警戒"),
                       .Modules = {ProductModules::Products},
                       .Run = [](int) { WindowOpeners::showStockLimits(); }});
    WindowRegistry &r = WindowRegistry::instance();
    const auto editor = [](QWidget *parent) -> QWidget * { return new ProductEditor(parent); };
    r.registerRoute(EditorRoute::to(7003, "TFmEditproductinfo").viaRecordOpener(7003), editor);
    r.registerNamed(QStringLiteral("TFmEditproductinfo"), editor);
    r.registerRoute(EditorRoute::to(6071, "TFmEdittlExpoPromang", {7002, 7015}).ownSlots().result().viaRecordOpener(6540),
                    [](QWidget *parent) { return new StockBillEditor(ProductModules::StockIn, parent); });
    r.registerRoute(EditorRoute::to(6072, "TFmEdittlExpoPromang", {6061, 6066, 7002, 6025}).result().viaRecordOpener(6541),
                    [](QWidget *parent) { return new StockBillEditor(ProductModules::StockOut, parent); });
    r.registerRoute(EditorRoute::to(6085, "TFmEditlchangpric", {7003, 6041, 6064}),
                    [](QWidget *parent) -> QWidget * { return new PriceChangeEditor(parent); });
    r.registerRoute(EditorRoute::to(6023, "TFmEdittlproback", {6061, 6066, 7002}).viaRecordOpener(6046),
                    [](QWidget *parent) -> QWidget * { return new GoodsReturnEditor(parent); });
    r.registerRoute(EditorRoute::to(6098, "TFmEditlwhprochang"),
                    [](QWidget *parent) -> QWidget * { return new TransferEditor(parent); });
    r.registerRoute(EditorRoute::to(6100, "TFmEditlpriceform", {6041, 6064}).viaRecordOpener(6420),
                    [](QWidget *parent) -> QWidget * { return new PriceListEditor(parent); });
    // The lines of a document are edited in the document only.
    for (const ProductModules::LineTableInfo &lines : ProductModules::lineTables())
        r.registerLineView(lines.lineModule);
    r.registerNamed(QStringLiteral("TFmProCostCalc"), [](QWidget *parent) -> QWidget * { return new ProductCostWindow(parent); });
    r.registerNamed(QStringLiteral("TFmchanageprowarn"), [](QWidget *parent) -> QWidget * { return new StockLimitDialog(parent); });
    r.registerNamed(QStringLiteral("TFmCurrency"), [](QWidget *parent) -> QWidget * { return new ProductPicker(parent); });
}

} // namespace ProductsWindows
