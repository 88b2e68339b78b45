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
#include <moduleservices.h>
#include <moduletraitsregistry.h>
#include <partnerfamily.h>
#include <spellingfill.h>
#include <windowregistry.h>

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
    products.Select = QStringLiteral(" ,SUM(fwhnow) as amycount2,SUM(fdisprice*fwhnow) as amysum,"
                                     "SUM(fReserve1*fwhnow) as amysum2,SUM(fEachPrice*fwhnow) as amysumxsj ");
    products.Order = QStringLiteral(" ORDER BY SUM(fwhnow)");
    products.Kind = ListSums::Report::Products;
    t.edit(Product).Sums = products;
    ListSums bills;
    bills.Select = QStringLiteral(" ,SUM(fTransmon) as amysum,SUM(fMoney) as amysum2,SUM(fprocount) as amycount2 ");
    bills.Kind = ListSums::Report::StockBills;
    for (int module : {StockIn, StockOut})
        t.edit(module).Sums = bills;
    t.edit(GoodsReturnLines).Sums = ListSums::productLines();
    t.edit(GoodsReturnLines).Sums->TitleNamesCount = true;
    for (int lines : {StockInLines, StockOutLines})
        t.edit(lines).Sums = ListSums::productLines(ListSums::Report::StockLines);
}
} // namespace

void registerWindows()
{
    SchemaInstaller::instance().registerSeed(5, QStringLiteral("product spelling"), fillSpelling);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("product text index"), ProductSearch::ensureIndex);
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(ProductModules::StockIn).DuplicateNamesDate = true;
    // Stock bills and warehouse transfers move stock as they save.
    for (int module : {ProductModules::StockIn, ProductModules::StockOut, Module::WarehouseTransfer})
        t.edit(module).BooksOnSave = true;
    registerListSums();
    // Goods go out to customers and dealers.
    t.edit(ProductModules::StockOut).PickerPartnerKinds = {PartnerFamily::Customer, PartnerFamily::Dealer};
    ListCommands::add({.Name = QStringLiteral("PMN_T_ProCostCalc"), .Text = QStringLiteral("产品成本核算工具"),
                       .Modules = {ProductModules::Products}, .Run = [](int) { DM->ShowProCostCalc(); }});
    ListCommands::add({.Name = QStringLiteral("PMN_T_Product_chanageprowarn"), .Text = QStringLiteral("批量调整产品库存警戒"),
                       .Modules = {ProductModules::Products}, .Run = [](int) { DM->ShowStockWarnBatch(); }});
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
