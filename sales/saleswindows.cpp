#include "saleswindows.h"
#include "quotestage.h"

#include "salesmodules.h"
#include "quoteeditor.h"
#include "salesbilleditor.h"
#include "knowledgebaseeditor.h"
#include "businessjournaltable.h"
#include "businesscontacteditor.h"
#include "businessjournalwindow.h"
#include "salesmananalysiswindow.h"
#include "statisticsreportwindow.h"

#include <listcommands.h>
#include <moduletraitsregistry.h>
#include <moduleviews.h>
#include <partnerfamily.h>
#include <rightsstring.h>
#include <schemainstaller.h>
#include <windowregistry.h>
#include <windowopeners.h>

namespace SalesWindows {

namespace {
void registerModuleTraits()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(SalesBill).DuplicateNamesDate = true;
    // A bill saved in the combined sales-and-delivery mode ships and moves
    // stock as it saves.
    t.edit(SalesBill).BooksOnSave = true;
    t.edit(MySalesBill).PersonalView = true;
    t.edit(MyQuote).PersonalView = true;
    t.edit(MyBusinessContact).PersonalView = true;
    // Quotes and bills belong to their salesman, contacts to their performer.
    for (int m : {Quote, SalesBill})
        t.edit(m).OwnerColumns = {QStringLiteral("sEmSale")};
    t.edit(BusinessContact).OwnerColumns = {QStringLiteral("performer")};
    // The prefixes of the numbers the sales editors propose; a number made
    // for a sales bill without a prefix has none.
    t.edit(BusinessContact).NumberPrefix = QStringLiteral("SW-");
    t.edit(Quote).NumberPrefix = QStringLiteral("BJ-");
    t.edit(SalesBill).OtherNumberPrefix = QStringLiteral("XS-");
    t.edit(ServiceKnowledge).NumberPrefix = QStringLiteral("FZ-");
    t.edit(BusinessJournal).NumberPrefix = QStringLiteral("YB");
    // Imported contacts are numbered, belong to the user importing them and
    // link the customer they name.
    ImportTraits &imported = t.edit(BusinessContact).Import;
    imported.Numbered = true;
    imported.OwnerColumns = t.of(BusinessContact).OwnerColumns;
    imported.Partner = {QStringLiteral("iFk6061"), QStringLiteral("sRelCustom"), QStringLiteral("tlcustomercom")};
    for (int lines : {QuoteLines, SalesBillLines})
        t.edit(lines).Import.RealQuantity = true;
    // A bill's cost and margin are for users with the cost right.
    for (int m : {SalesBill, MySalesBill})
        t.edit(m).List.RightsColumns = {{6, {QStringLiteral("fReserve1"), QStringLiteral("fReserve2")}}};
    ModuleViews::add({MySalesBill, SalesBill, QStringLiteral("我的销售单"), t.of(SalesBill).OwnerColumns, {}});
    ModuleViews::add({MyQuote, Quote, QStringLiteral("我的机会报价"), t.of(Quote).OwnerColumns, {}});
    ModuleViews::add({MyBusinessContact, BusinessContact, QStringLiteral("我的商务联系"), t.of(BusinessContact).OwnerColumns, {}});
    ModuleViews::add({MyBusinessJournal, BusinessJournal, QStringLiteral("我的业务日志"),
                      {QStringLiteral("sEmAgent"), QStringLiteral("sConfLm")}, {}});
    ModuleViews::add({StatisticsView, StatisticsReport, QStringLiteral("统计报表分析"), {}, {}});
    // Quotes and bills are for customers and dealers, never suppliers.
    for (int m : {Quote, SalesBill, MySalesBill, MyQuote})
        t.edit(m).PickerPartnerKinds = {PartnerFamily::Customer, PartnerFamily::Dealer};
    // A bill set not to be invoiced or shipped cannot be picked for either.
    t.edit(SalesBill).PickerRefusal = [](const QString &mark) {
        if (mark != QStringLiteral("不可开票") && mark != QStringLiteral("不可发货"))
            return QString();
        return QStringLiteral("此销售单设定为【") + mark + QStringLiteral("】\n")
               + QStringLiteral("如果需要，请联系相关人员修改此销售单设置");
    };
}

// What the statistics of the sales lists sum.
void registerListSums()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    ListSums quotes = ListSums::amount(QStringLiteral("fchancemoney"));
    quotes.RateColumn = QStringLiteral("sChanceRate");
    t.edit(Quote).Sums = quotes;
    ListSums contacts = ListSums::amount(QStringLiteral("fSpend"));
    contacts.Order = QStringLiteral(" ORDER BY COUNT(iID)");
    contacts.Kind = ListSums::Report::CountedAmount;
    contacts.AmountTitle = QStringLiteral("费用合计");
    t.edit(BusinessContact).Sums = contacts;
    ListSums bills;
    bills.Select = QStringLiteral(" ,MONEYSUM(fReserve1) as amysumcb,SUM(fprocount) as amycount2,MONEYSUM(fProMoney) as amysum,"
                                  "MONEYSUM(fRealTotalMoney) as amysum2 ");
    bills.Order = QStringLiteral(" ORDER BY SUM(fRealTotalMoney)");
    bills.Kind = ListSums::Report::SalesBills;
    bills.DealerRanking = bills.WideReport = true;
    t.edit(SalesBill).Sums = bills;
    for (int lines : {QuoteLines, SalesBillLines}) {
        t.edit(lines).Sums = ListSums::productLines();
        t.edit(lines).Sums->TitleNamesCount = true;
    }
}

// How the lists of quotes, contacts and bills look and what they offer.
void registerListTraits()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    ListTraits &quotes = t.edit(Quote).List;
    ListTraits &contacts = t.edit(BusinessContact).List;
    ListTraits &bills = t.edit(SalesBill).List;
    quotes.NewCaption = QStringLiteral("添加报价单");
    contacts.NewCaption = QStringLiteral("添加联系");
    bills.NewCaption = QStringLiteral("销售开单");
    contacts.Importable = true;
    quotes.RelatedTabCaption = QStringLiteral("商机报价");
    contacts.RelatedTabCaption = QStringLiteral("商务联系");
    bills.RelatedTabCaption = QStringLiteral("销售单");
    for (int m : {Quote, MyQuote})
        t.edit(m).List.QuickViewNoun = QStringLiteral("商机");
    for (int m : {BusinessContact, MyBusinessContact})
        t.edit(m).List.QuickViewNoun = QStringLiteral("联系");
    for (int m : {SalesBill, MySalesBill})
        t.edit(m).List.QuickViewNoun = QStringLiteral("销售单");
    // Quotes and bills open on those still under way, contacts on today's.
    for (int m : {Quote, SalesBill, MySalesBill, MyQuote})
        t.edit(m).List.opensOnTopic(QStringLiteral("shabitus"), QStringLiteral("进行中"));
    contacts.Opens = ListTraits::Opening::Today;
    // A contact's date range is its beginning.
    contacts.RangeDateColumn = QStringLiteral("dBegDate");
    // Anyone may look at the quotes of any salesman.
    quotes.PersonFilterFree = true;
    for (int m : {MySalesBill, MyQuote})
        t.edit(m).List.OwnerBanner = true;
    bills.BillMarks = true;
    bills.RecomputesMargins = true;
    bills.EnvelopeFooter = true;
    for (int m : {SalesBill, MySalesBill})
        t.edit(m).List.SalesEnvelopes = true;
    // Contacts show as cards below any list, with their memo beside the
    // grid; the user's own bills relate read-only records, except contacts.
    contacts.ContactCards = true;
    for (int m : {BusinessContact, MyBusinessContact})
        t.edit(m).List.RelatedViewChoice = true;
    contacts.RelatedAlwaysEditable = true;
    t.edit(MySalesBill).List.RelatedReadOnly = true;
    contacts.Memo = {QStringLiteral("dBegDate"), QStringLiteral("sType"), QStringLiteral("performer"), QStringLiteral("sMemo")};
    contacts.SideMemoSaved = true;
    // Below a record: the "新增" of the tabs, the tabs of the user's own
    // bills and quotes, a customer's lines of bills and quotes, and a
    // product's bill lines.
    quotes.RelatedNewCaption = QStringLiteral("添加报价");
    contacts.RelatedNewCaption = QStringLiteral("添加联系");
    bills.RelatedNewCaption = QStringLiteral("销售开单");
    t.edit(MySalesBill).List.ViewTabs = {SalesBillLines};
    t.edit(MyQuote).List.ViewTabs = {QuoteLines, BusinessContact, SalesBill};
    // The user's own records open what hangs off them with the view's rights.
    for (int m : {MySalesBill, MyQuote, MyBusinessContact})
        t.edit(m).List.RelatedOpensDirectly = true;
    quotes.LinesUnderPartner = bills.LinesUnderPartner = Customer;
    quotes.OwnTable = QStringLiteral("tlsalechance");
    bills.OwnTable = QStringLiteral("tlsalebill");
    ListTraits &billLines = t.edit(SalesBillLines).List;
    billLines.ProductTable = QStringLiteral("tlsaleprolit");
    billLines.ProductColumn = QStringLiteral("sNo");
    billLines.ProductByWarehouse = true;
}

// What the rights window offers for the sales modules, and how the home
// page checks up on them and opens them.
void registerRightsAndHomePage()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    for (int m : {StatisticsView, StatisticsReport})
        t.edit(m).Rights.Grid = RightsTraits::Panel::Nothing;
    // What is due (to deliver, to receive, to settle, to pay) is limited
    // to a category only.
    for (int m : {SalesToDeliver, SalesReceivable, StockWarning, SalesContractSettlement, PurchaseContractSettlement,
                  StockInPayable, PrepaymentWarning})
        t.edit(m).Rights.Grid = RightsTraits::Panel::CategoryOnly;
    for (int m : {MyBusinessJournal, MySalesBill, MyQuote, MyBusinessContact})
        t.edit(m).Rights.Grid = RightsTraits::Panel::RowsOnly;
    for (int m : {BusinessJournal, MyBusinessJournal})
        t.edit(m).Rights.NoPrintOrExport = true;
    for (int m : {SalesBill, MySalesBill}) {
        QHash<int, QString> &labels = t.edit(m).Rights.Labels;
        labels.insert(RightsString::EditSummary, QStringLiteral("可修改[概要]"));
        labels.insert(RightsString::SeeCosts, QStringLiteral("可看产品成本单价和毛利"));
        labels.insert(RightsString::ZeroStock, QStringLiteral("可直接选择零库存产品销售"));
    }
    for (int m : {BusinessContact, SalesBill})
        t.edit(m).Rights.Labels.insert(RightsString::OwnRecordsOnly, QStringLiteral("按我是业务员的过滤"));

    // The checkup looks for the newest bill, quote and contact, not
    // counting cancelled ones, of everybody and of the user.
    const QString cancelled = QStringLiteral(" WHERE (COALESCE(sHabitus,'')<>'已取消')");
    const QString newest = QStringLiteral(" AND dDate IS NOT NULL ORDER BY dDate DESC LIMIT 1");
    const struct { int module, view, place; const char *noun, *table, *owner; bool cancels; } checkups[] = {
        {SalesBill, MySalesBill, 1, "销售开单", "tlsalebill", "sEmSale", true},
        {Quote, MyQuote, 2, "商机报价", "tlsalechance", "sEmsale", true},
        {BusinessContact, MyBusinessContact, 3, "联系客户", "tlsalebusin", "performer", false},
    };
    for (const auto &c : checkups) {
        const QString select = QStringLiteral("SELECT dDate FROM ") + QLatin1String(c.table);
        const QString own = QStringLiteral("(%1=:user)").arg(QLatin1String(c.owner));
        t.edit(c.module).CheckupQuery = c.cancels ? select + cancelled + newest
                                                  : select + QStringLiteral(" WHERE dDate IS NOT NULL ORDER BY dDate DESC LIMIT 1");
        t.edit(c.view).CheckupQuery = select + (c.cancels ? cancelled + QStringLiteral(" AND ") : QStringLiteral(" WHERE "))
                                      + own + newest;
        for (int m : {c.module, c.view}) {
            t.edit(m).CheckupPlace = c.place;
            t.edit(m).CheckupNoun = QString::fromUtf8(c.noun);
        }
    }
    t.edit(Quote).EntryButton = QStringLiteral("TBtn_SalesChance");
    t.edit(BusinessContact).EntryButton = QStringLiteral("TBtn_Bussiness");
    t.edit(SalesBill).EntryButton = QStringLiteral("TBtn_SalesBill");
    t.edit(BusinessJournal).EntryButton = QStringLiteral("TBtn_Salejournal");
}

void registerListCommands()
{
    using namespace Module;
    ListCommands::add({.Name = QStringLiteral("PMN_T_ConBuy_EmSalesOutStanding"),
                       .Text = QStringLiteral("业务员回款分析表"),
                       .Modules = {SalesBill, SalesReceipt, MySalesBill},
                       .TextFor =
                           [](int m) {
                               return m == MySalesBill ? QStringLiteral("我的销售回款分析")
                                                       : QStringLiteral("业务员回款分析表");
                           },
                       // The receipts' list opens the analysis on its receipts page.
                       .Run = [](int m) { WindowOpeners::showSalesOutstanding(m, m == SalesReceipt ? 2 : 0); }});
    ListCommands::add({.Name = QStringLiteral("PMN_T_SalesFunnel"),
                       .Text = QStringLiteral("商机销售漏斗分析"),
                       .Modules = {Quote},
                       .Run = [](int) { WindowOpeners::showSalesFunnel(); }});
}
} // namespace

void registerTraits()
{
    registerModuleTraits();
    registerListSums();
    registerListTraits();
    registerRightsAndHomePage();
}

void registerWindows()
{
    // Quotes of a database of an earlier version keep their stage by key.
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("quote stage keys"), QuoteStage::ensureKeys);
    // The journal's table is counted by the team statistics before its
    // window exists; older databases get it at their next start.
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("business journal table"), BusinessJournalTable::ensure);
    registerTraits();
    registerListCommands();
    WindowRegistry &r = WindowRegistry::instance();
    r.registerRoute(EditorRoute::to(6054, "TFmEdittlserhelib"),
                    [](QWidget *parent) { return new KnowledgeBaseEditor(parent); });
    r.registerRoute(EditorRoute::to(6017, "TFmEditSaleChance", {6087, 6061, 6066}).requested().result()
                        .viaRecordOpener(SalesModules::QuoteCategories),
                    [](QWidget *parent) { return new QuoteEditor(parent); });
    const auto salesBill = [](QWidget *parent) -> QWidget * { return new SalesBillEditor(parent); };
    r.registerRoute(EditorRoute::to(6025, "TFmEdittlsalebill", {6017, 6061, 6066, 7001}).requested().result()
                        .viaRecordOpener(SalesModules::SalesBillCategories),
                    salesBill);
    r.registerNamed(QStringLiteral("TFmEdittlsalebill"), salesBill);

    // Windows of their own.
    r.registerOwnWindow({.Modules = {6083, 6086, 6092, 6110, 6111, 6112, 6113}, .Window = QStringLiteral("TFmsaleacoremag"),
                         .ComponentPrefix = QStringLiteral("My_FmSale"), .Roles = true, .CaptionAndFilter = true});
    r.registerOwnWindow({.Modules = {6088}, .Window = QStringLiteral("TFmUtlmaktrept"),
                         .ComponentPrefix = QStringLiteral("My_tlmaktrept"), .Roles = true, .RequestedAsModule = true,
                         .CaptionAndFilter = true});
    r.registerNamed(QStringLiteral("TFmsalesoutstand"), [](QWidget *parent) -> QWidget * {
        return new SalesmanAnalysisWindow(parent);
    });
    r.registerNamed(QStringLiteral("TFmUtlmaktrept"), [](QWidget *parent) -> QWidget * {
        return new StatisticsReportWindow(parent);
    });
    r.registerOwnWindow({.Modules = {6089}, .Window = QStringLiteral("TFmUtlSalejournal"),
                         .ComponentPrefix = QStringLiteral("My_tlSalejournal"), .Roles = true, .SortType = true,
                         .CaptionAndFilter = true, .Rights = true});
    r.registerNamed(QStringLiteral("TFmUtlSalejournal"), [](QWidget *parent) -> QWidget * {
        return new BusinessJournalWindow(parent);
    });

    r.registerRoute(EditorRoute::to(6019, "TFmEdittlsalebusin", {6066, 6061, 7002, 6017, 7001, 7015, 6025})
                        .requested().result().viaRecordOpener(6261),
                    [](QWidget *parent) { return new BusinessContactEditor(parent); });
}

} // namespace SalesWindows
