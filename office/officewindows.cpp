#include "officewindows.h"

#include "officemodules.h"
#include "owncompanyeditor.h"
#include "careditor.h"
#include "staffeditor.h"
#include "myfolderwindow.h"
#include "cartripeditor.h"
#include "carupkeepeditor.h"
#include "goodsissueeditor.h"
#include "goodsstock.h"
#include "officegoodseditor.h"
#include "staffchangeeditor.h"
#include "certificateeditor.h"
#include "meetingeditor.h"
#include "purchaserequisitioneditor.h"
#include "manageddocumenteditor.h"
#include "approvaldocumenteditor.h"
#include "cooperationeditor.h"
#include "lettereditor.h"
#include "staffoutingeditor.h"
#include "visitoreditor.h"
#include "workassignmenteditor.h"
#include "workevaluationeditor.h"
#include "workreporteditor.h"

#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <rightsstring.h>
#include <moduleviews.h>
#include <windowregistry.h>

namespace OfficeWindows {

namespace {
// The personal views of the office modules, the staff extras' owner and
// what the statistics of the office lists sum.
void registerViews()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(StaffExtra).OwnerColumns = {QStringLiteral("sEmName")};
    ListSums extras = ListSums::amount(QStringLiteral("fReserve1"));
    extras.Select = QStringLiteral(" ,SUM(fReserve1) as amysum,MONEYSUM(fmoney) as amysum2 ");
    extras.Kind = ListSums::Report::StaffExtras;
    t.edit(StaffExtra).Sums = extras;
    ListSums goods = ListSums::amount(QStringLiteral("fReserve1*icount"));
    goods.Select = QStringLiteral(" ,MONEYSUM(fReserve1*icount) as amysum,SUM(icount) as amycount2 ");
    goods.LeadColumn = QStringLiteral("fReserve1");
    goods.Kind = ListSums::Report::Goods;
    t.edit(Goods).Sums = goods;
    t.edit(VehicleCare).Sums = ListSums::amount(QStringLiteral("fmoney"));
    ModuleViews::add({MyCooperation, Cooperation, QStringLiteral("我的协作单"),
                      {QStringLiteral("sEmcopraspon"), QStringLiteral("sEmtakeOn")}, {QStringLiteral("sReserve1")}});
    ModuleViews::add({MyApprovalDocument, ApprovalDocument, QStringLiteral("我的程批文件"),
                      {QStringLiteral("sLMoffer"), QStringLiteral("sLmConfirm"), QStringLiteral("smidstconlm"),
                       QStringLiteral("slastConLm")},
                      {QStringLiteral("soffercc")}});
    ModuleViews::add({MyWorkAssignment, WorkAssignment, QStringLiteral("分配我的工作"),
                      {QStringLiteral("sEmdowk"), QStringLiteral("sEmarrwk")}, {QStringLiteral("sReserve1")}});
    ModuleViews::add({MyWorkReport, WorkReport, QStringLiteral("我的工作报告"),
                      {QStringLiteral("sEmReport"), QStringLiteral("sEmEvalue")}, {}});
}

// How the office lists look and what they offer.
void registerListTraits()
{
    using namespace Module;
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(MyFolder).List.NewCaption = QStringLiteral("添加文档");
    for (int m : {Staff, Goods, WorkAssignment}) {
        t.edit(m).List.Importable = true;
        t.edit(m).Import.Numbered = true;
    }
    // The prefixes of the numbers the office editors propose (staff changes
    // and certificates alike "RZ-"); a number made for an own company
    // without a prefix has none.
    const QList<std::pair<int, const char *>> prefixes{
        {Staff, "RY-"},          {Goods, "WP-"},          {WorkAssignment, "GZ-"},     {StaffExtra, "RZ-"},
        {Certificate, "RZ-"},    {Meeting, "HY-"},        {WorkEvaluation, "PG-"},     {DocumentManagement, "WD-"},
        {MyFolder, "WD-"},       {Letter, "XH-"},         {VehicleCare, "HC-"},        {ApprovalDocument, "CP-"},
        {Vehicle, "CL-"},        {PurchaseRequest, "QG-"}, {VehicleUse, "YC-"},        {WorkReport, "BB-"},
        {Visitor, "LF-"},        {StaffOuting, "RD-"},    {GoodsIssue, "LY-"},         {Cooperation, "XZ-"}};
    for (const auto &[module, prefix] : prefixes)
        t.edit(module).NumberPrefix = QString::fromLatin1(prefix);
    t.edit(OwnCompany).OtherNumberPrefix = QStringLiteral("BD-");
    // Goods are told apart by their name, not by a subject.
    t.edit(Goods).Import.OwnCriteria = true;
    t.edit(Goods).Import.Criteria = {{QStringLiteral("名称"), QStringLiteral("sName")}};
    // The staff extras are filtered by a member of the staff, never by the
    // person the last list was filtered by.
    ListTraits &extras = t.edit(StaffExtra).List;
    extras.PersonFilterCaption = QStringLiteral("按人员附加记录过滤");
    extras.PersonFilterPicksStaff = true;
    // Approval documents open on those without a final result.
    t.edit(ApprovalDocument).List.opensOnTopic(QStringLiteral("slastResult"), QString());
    // A car has no date of its entry (its date is the registration, empty
    // for a new car): the list opens on every car, so that a car just
    // saved shows in it, and lists them all again after a save.
    t.edit(Vehicle).List.Opens = ListTraits::Opening::Search;
    for (int m : {ApprovalDocument, MyApprovalDocument})
        t.edit(m).List.QuickViewNoun = QStringLiteral("呈批");
    // The rights window: the user's own folder has no rights, the personal
    // views no category, and staff extras may be limited to the user's.
    t.edit(MyFolder).Rights.Grid = RightsTraits::Panel::Nothing;
    for (int m : {MyCooperation, MyApprovalDocument, MyWorkAssignment, MyWorkReport})
        t.edit(m).Rights.Grid = RightsTraits::Panel::RowsOnly;
    t.edit(StaffExtra).Rights.Labels.insert(RightsString::OwnRecordsOnly, QStringLiteral("按我的附加记录过滤"));
}
} // namespace

void registerTraits()
{
    // A picker of own companies creates one in the chosen category.
    ModuleTraitsRegistry::instance().edit(OfficeModules::OwnCompany).PickerCreatesRecord = true;
    registerViews();
    registerListTraits();
}

void registerWindows()
{
    registerTraits();
    WindowRegistry &r = WindowRegistry::instance();
    r.registerRoute(EditorRoute::to(6035, "TFmEdittlcarmang"), [](QWidget *parent) { return new CarEditor(parent); });
    const auto ownCompany = [](QWidget *parent) -> QWidget * { return new OwnCompanyEditor(parent); };
    r.registerRoute(EditorRoute::to(6063, "TFmEditlselfcompany").viaRecordOpener(6513), ownCompany);
    // The data-initialisation wizard creates the own-company editor by name.
    r.registerNamed(QStringLiteral("TFmEditlselfcompany"), ownCompany);
    // The staff editor is found under its form name.
    r.registerRoute(EditorRoute::to(6013, "TFmEditHuMan").viaRecordOpener(6513));
    r.registerNamed(QStringLiteral("TFmEditHuMan"), [](QWidget *parent) -> QWidget * { return new StaffEditor(parent); });
    r.registerOwnWindow({.Modules = {4990}, .Window = QStringLiteral("TFmmyextrafile"), .Roles = true, .SortType = true,
                         .Rights = true});
    r.registerNamed(QStringLiteral("TFmmyextrafile"), [](QWidget *parent) -> QWidget * { return new MyFolderWindow(parent); });

    // The office registers: car trips and upkeep, office goods and their
    // issues, staff changes, certificates, meetings, purchase requisitions
    // and managed documents. Deleting an issue gives its goods back to the stock.
    r.registerRoute(EditorRoute::to(6036, "TFmEdittlcarusemang", {6035}).ownSlots(),
                    [](QWidget *parent) { return new CarTripEditor(parent); });
    r.registerRoute(EditorRoute::to(6082, "TFmEditcarsupport", {6035}).ownSlots(),
                    [](QWidget *parent) { return new CarUpkeepEditor(parent); });
    r.registerRoute(EditorRoute::to(6032, "TFmEdittlcommomanag"),
                    [](QWidget *parent) { return new OfficeGoodsEditor(parent); });
    r.registerRoute(EditorRoute::to(6033, "TFmEdittlcommoshoin", {6032}).ownSlots(),
                    [](QWidget *parent) { return new GoodsIssueEditor(parent); });
    r.registerRoute(EditorRoute::to(6095, "TFmEditlhrextra", {6013}),
                    [](QWidget *parent) { return new StaffChangeEditor(parent); });
    r.registerRoute(EditorRoute::to(6094, "TFmEditlcerthonor", {6063}),
                    [](QWidget *parent) { return new CertificateEditor(parent); });
    r.registerRoute(EditorRoute::to(6043, "TFmEdittlmeetimang"), [](QWidget *parent) { return new MeetingEditor(parent); });
    r.registerRoute(EditorRoute::to(6096, "TFmEditlappbuyofpro"),
                    [](QWidget *parent) { return new PurchaseRequisitionEditor(parent); });
    r.registerRoute(EditorRoute::to(6016, "TFmEdittlmanagedoc"),
                    [](QWidget *parent) { return new ManagedDocumentEditor(parent); });
    // An issue moves the goods' stock as it saves.
    ModuleTraitsRegistry::instance().edit(OfficeModules::GoodsIssues).BooksOnSave = true;
    ModuleTraitsRegistry::instance().edit(OfficeModules::GoodsIssues).BeforeDelete = [](int id, QString &refusal) {
        const StoreResult r = GoodsStock::deleteIssue(id);
        if (r.outcome == StoreResult::Refused)
            refusal = r.message();
        return r.ok();
    };

    // The records that pass between colleagues, and the front desk's
    // registers.
    r.registerRoute(EditorRoute::to(6015, "TFmEditofferconfdoc").requested().result(),
                    [](QWidget *parent) { return new ApprovalDocumentEditor(parent); });
    r.registerRoute(EditorRoute::to(6057, "TFmEdittlcooperlit").requested(),
                    [](QWidget *parent) { return new CooperationEditor(parent); });
    r.registerRoute(EditorRoute::to(6051, "TFmEditdeptworrept", {6040}).requested(),
                    [](QWidget *parent) { return new WorkReportEditor(parent); });
    r.registerRoute(EditorRoute::to(6052, "TFmEditldeptworevalu", {6040}).requested(),
                    [](QWidget *parent) { return new WorkEvaluationEditor(parent); });
    r.registerRoute(EditorRoute::to(6040, "TFmEdittlarranwork").requested(),
                    [](QWidget *parent) { return new WorkAssignmentEditor(parent); });
    r.registerRoute(EditorRoute::to(6038, "TFmEdittlcomvisit"), [](QWidget *parent) { return new VisitorEditor(parent); });
    r.registerRoute(EditorRoute::to(6037, "TFmEdittlemoutlit"),
                    [](QWidget *parent) { return new StaffOutingEditor(parent); });
    r.registerRoute(EditorRoute::to(6034, "TFmEdittllettermang"), [](QWidget *parent) { return new LetterEditor(parent); });
}

} // namespace OfficeWindows
