#include "contractswindows.h"

#include "contractanalysiswindow.h"
#include "contracteditor.h"
#include "changeeditor.h"
#include "clauseeditor.h"
#include "contractdemo.h"
#include "contractschema.h"
#include "progresseditor.h"
#include "settlementeditor.h"
#include "contractkind.h"

#include <coremodules.h>
#include <listcommands.h>
#include <productmodules.h>
#include <moduletraitsregistry.h>
#include <rightsstring.h>
#include <schemainstaller.h>
#include <windowregistry.h>
#include <windowopeners.h>

namespace ContractsWindows {

namespace {
// What the statistics of the contract lists sum.
void registerListSums()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    ListSums contracts = ListSums::amount(QStringLiteral("fMoney"));
    contracts.SelectSince1007 = QStringLiteral(",MONEYSUM(fbusinmoney) as amycount2,MONEYSUM(fpromoney) as amysumcb,"
                                               "MONEYSUM(fGrossprofit) as amysum2 ");
    contracts.Kind = ListSums::Report::Contracts;
    t.edit(SalesContract).Sums = contracts;
    contracts.MarginIsCost = true;
    t.edit(PurchaseContract).Sums = contracts;
    for (int lines : {SalesContractLines, PurchaseContractLines})
        t.edit(lines).Sums = ListSums::productLines();
    t.edit(SalesContractSettlementRecord).Sums = ListSums::amount(QStringLiteral("fGetMoney"));
    t.edit(PurchaseContractSettlementRecord).Sums = ListSums::amount(QStringLiteral("fPayMoney"));
}

// How the contract lists look and what they offer.
void registerListTraits()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    for (int contract : {SalesContract, PurchaseContract}) {
        ListTraits &l = t.edit(contract).List;
        l.NewCaption = QStringLiteral("添加合同");
        l.Importable = true;
        // A contract list opens on the contracts under way.
        l.opensOnTopic(QStringLiteral("shabitus"), QStringLiteral("进行中"));
    }
    for (const ContractKind *kind : {&ContractKind::salesKind(), &ContractKind::purchaseKind()}) {
        ModuleTraits &contract = t.edit(kind->moduleNo);
        contract.NumberPrefix = kind->prefix;
        // A contract's settlements, progress, changes and clauses are
        // numbered alike for both kinds.
        t.edit(kind->settlementModule).NumberPrefix = QStringLiteral("HZ-");
        t.edit(kind->progressModule).NumberPrefix = QStringLiteral("HJ-");
        t.edit(kind->changeModule).NumberPrefix = QStringLiteral("BG-");
        t.edit(kind->clauseModule).NumberPrefix = QStringLiteral("TK-");
        contract.Import.Numbered = true;
        contract.Import.OwnCriteria = true;
        contract.Import.Criteria = {{QStringLiteral("名称"), QStringLiteral("sName")}};
    }
    t.edit(ContractClause).NumberPrefix = QStringLiteral("TK-");
    // An imported contract links the partner it names, and nothing else.
    t.edit(SalesContract).Import.Partner = {QStringLiteral("iFk6061"), QStringLiteral("sConCompany"),
                                            QStringLiteral("tlcustomercom")};
    t.edit(SalesContract).Import.Note =
        QStringLiteral("说明：销售合同导入，如果有甲方(相关客户)单位，将默认关联客户单位，未关联营销任务计划和本单位管理");
    t.edit(PurchaseContract).Import.Partner = {QStringLiteral("iFk7002"), QStringLiteral("sServiceCompany"),
                                               QStringLiteral("tjsupplcust")};
    t.edit(PurchaseContract).Import.Note =
        QStringLiteral("说明：采购合同导入，如果有乙方(相关供应商)单位，将默认关联供应商单位，未关联本单位管理");
    t.edit(SalesContract).List.RelatedTabCaption = QStringLiteral("销售合同");
    // What the rights window offers: costs, own records and the audit.
    t.edit(SalesContract).Rights.Labels.insert(RightsString::SeeCosts, QStringLiteral("可看产品成本单价和毛利"));
    t.edit(PurchaseContract).Rights.Labels.insert(RightsString::SeeCosts, QStringLiteral("可看合同毛成本"));
    for (const ContractKind *kind : {&ContractKind::salesKind(), &ContractKind::purchaseKind()}) {
        t.edit(kind->moduleNo).Rights.Labels.insert(RightsString::OwnRecordsOnly, QStringLiteral("按我是业务员\\录入\\审核人过滤"));
        for (int m : {kind->moduleNo, kind->settlementModule, kind->changeModule, kind->progressModule})
            t.edit(m).Rights.Labels.insert(RightsString::Audit, QStringLiteral("审核及解除|审核后限修改"));
        t.edit(kind->moduleNo).List.RelatedNewCaption = QStringLiteral("添加合同");
    }
    // Below a customer, the sales contracts' tab may show their lines.
    t.edit(SalesContract).List.LinesUnderPartner = Customer;
    t.edit(SalesContract).List.OwnTable = ContractKind::salesKind().table;
    t.edit(PurchaseContract).List.RelatedTabCaption = QStringLiteral("采购合同");
    // A progress row shows its plan date, judgement, people and plan.
    for (int progress : {SalesContractProgress, PurchaseContractProgress})
        t.edit(progress).List.Memo = {QStringLiteral("dPlanDate"), QStringLiteral("sJudge"),
                                      QStringLiteral("sResponsePeople"), QStringLiteral("sProPlan")};
}
} // namespace

void registerWindows()
{
    using namespace Module;
    // Databases made before the settlements, progress and changes get
    // their tables at the next start.
    SchemaInstaller::instance().registerSeed(7, QStringLiteral("contract records"), ContractDemo::fill);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("contract records"), ContractSchema::ensure);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("contract record rights"),
                                                ContractSchema::grantChildRights);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("clause categories"),
                                                ContractSchema::mergeClauseCategories);
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    // The contract editors need the parties' bank accounts and tax numbers.
    for (int contract : {SalesContract, PurchaseContract}) {
        t.edit(contract).MinimumDataVersion = 1006;
        t.edit(contract).OldDataMessage =
            QStringLiteral("请打补丁144:增加了甲、乙方银行账户、税号等信息！\r您可以联系Varnello软件服务支持人员");
    }
    // A contract belongs to its writer and the two people it names.
    for (int contract : {SalesContract, PurchaseContract})
        t.edit(contract).OwnerColumns = {QStringLiteral("sWritePeople"), QStringLiteral("sReserve1"), QStringLiteral("sReserve2")};
    registerListSums();
    registerListTraits();
    // A contract's cost, business costs and margin are for users with the
    // cost right, once the data holds them.
    for (int contract : {SalesContract, PurchaseContract})
        t.edit(contract).List.RightsColumns = {{6, {QStringLiteral("fpromoney"), QStringLiteral("fbusinmoney"),
                                               QStringLiteral("fGrossprofit")}, false, 1007}};
    // A picker of accounts creates one in the chosen category.
    t.edit(Account).PickerCreatesRecord = true;
    ListCommands::add({.Name = QStringLiteral("PMN_T_ConBuy_ProSaleLit"), .Text = QStringLiteral("销售合同产品销售分析工具"),
                       .Modules = {SalesContract}, .Run = [](int) {
                           WindowOpeners::showContractProductAnalysis();
                       }});
    WindowRegistry &r = WindowRegistry::instance();
    r.registerNamed(QStringLiteral("TFmconprosalesat"),
                    [](QWidget *parent) -> QWidget * { return new ContractAnalysisWindow(parent); });
    const QList<int> partners = {Customer, Dealer, Supplier};
    const QList<int> contracts = {SalesContract, PurchaseContract};
    // One editor serves both kinds of contract.
    const auto contract = [](QWidget *parent) -> QWidget * { return new ContractEditor(parent); };
    r.registerRoute(EditorRoute::to(SalesContract, "TFmEdittjCon", partners).result().viaRecordOpener(7001), contract);
    r.registerRoute(EditorRoute::to(PurchaseContract, "TFmEdittjCon", partners).result().viaRecordOpener(7093),
                    contract);
    // A clause opened by the record opener ("添加预设条款") picks its
    // category from the one list of clause categories.
    for (int clauses : {ContractClause, SalesContractClause, PurchaseContractClause})
        r.registerRoute(EditorRoute::to(clauses, "TFmEdittjConItems", contracts)
                            .viaRecordOpener(ProductModules::ClauseCategories),
                        [](QWidget *parent) -> QWidget * { return new ClauseEditor(parent); });
    // Settlements, progress and changes hand the contract a result, so
    // that it shows them at once.
    for (int settlement : {SalesContractSettlementRecord, PurchaseContractSettlementRecord})
        r.registerRoute(EditorRoute::to(settlement, "TFmEdittjConPay", contracts).ownSlots().result(),
                        [](QWidget *parent) -> QWidget * { return new SettlementEditor(parent); });
    for (int change : {SalesContractChange, PurchaseContractChange})
        r.registerRoute(EditorRoute::to(change, "TFmEdittjConChange", contracts).ownSlots().result(),
                        [](QWidget *parent) -> QWidget * { return new ChangeEditor(parent); });
    for (int progress : {SalesContractProgress, PurchaseContractProgress})
        r.registerRoute(EditorRoute::to(progress, "TFmEdittjConProgress", contracts).ownSlots().result(),
                        [](QWidget *parent) -> QWidget * { return new ProgressEditor(parent); });
}

} // namespace ContractsWindows
