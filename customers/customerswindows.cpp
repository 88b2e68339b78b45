#include "customerswindows.h"

#include "customermodules.h"
#include "partnereditor.h"
#include "contacteditor.h"
#include "callnoteeditor.h"
#include "partnersearchpopup.h"
#include "customerdevelopmentwindow.h"
#include "customerpoolwindow.h"
#include "reassignmentwindow.h"
#include "phonesaleswindow.h"

#include "partnerkind.h"
#include "partnerstore.h"

#include <listcommands.h>
#include <schemainstaller.h>
#include <spellingfill.h>
#include <moduletraitsregistry.h>
#include <moduleviews.h>
#include <modulewindowtabs.h>
#include <partnerfamily.h>
#include <rightsstring.h>
#include <singlewindows.h>
#include <windowregistry.h>
#include <windowopeners.h>

namespace CustomersWindows {

namespace {
// The search keys of the demonstration partners.
bool fillSpelling(QString *error)
{
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier})
        if (!SpellingFill::fill(PartnerKind::of(module).table, QStringLiteral("sSimpleName"), error))
            return false;
    return true;
}

// The three partner kinds as the shared picker and the partner editor's
// opener see them, with their numbering and personal views.
void registerPartnerFamily()
{
    const struct { PartnerFamily::Kind kind; int module; const char *caption; const char *viewCaption; } kinds[] = {
        {PartnerFamily::Customer, Module::Customer, "客户单位信息", "我的客户单位"},
        {PartnerFamily::Dealer, Module::Dealer, "经销商信息", "我的经销商"},
        {PartnerFamily::Supplier, Module::Supplier, "供应商信息", "我的供应商"},
    };
    ModuleTraitsRegistry &traits = ModuleTraitsRegistry::instance();
    for (const auto &k : kinds) {
        const PartnerKind &p = PartnerKind::of(k.module);
        PartnerFamily::Member m;
        m.ModuleNo = p.module;
        m.ContactModuleNo = p.contactModule;
        m.PersonalModuleNo = p.view;
        m.Table = p.table;
        m.Caption = QString::fromUtf8(k.caption);
        m.SortTypeNo = p.sortType;
        // Suppliers are bought from: a customer or dealer picker offers them
        // only to groups that may use them, a supplier picker nothing else.
        m.OfferedWithRights = m.PickedAlone = k.kind == PartnerFamily::Supplier;
        PartnerFamily::setMember(k.kind, m);
        traits.edit(p.module).NumberPrefix = p.prefix;
        traits.edit(p.contactModule).NumberPrefix = p.prefix;
        // The contacts' editor numbers them apart from their partners.
        traits.edit(p.contactModule).OtherNumberPrefix = QStringLiteral("LM-");
        traits.edit(p.view).PersonalView = true;
        // A partner belongs to the people responsible for it and who wrote
        // it; a contact to the one who keeps it.
        traits.edit(p.module).OwnerListColumns = {QStringLiteral("sResponPeople"), QStringLiteral("sWritePeople")};
        traits.edit(p.contactModule).OwnerColumns = {QStringLiteral("sReserve1")};
        ModuleViews::add({p.view, p.module, QString::fromUtf8(k.viewCaption), {}, traits.of(p.module).OwnerListColumns});
        // A picker opened from a partner offers partners of its own kind.
        traits.edit(p.module).PickerPartnerKinds = {k.kind};
    }
    traits.edit(Module::CallNote).NumberPrefix = QStringLiteral("SJ-");
    // Duplicate bank entries are told by their date.
    traits.edit(CustomerModules::Bank).DuplicateNamesDate = true;
}

// How the lists of partners, their contacts and the personal views of
// partners look and what they offer.
void registerListTraits()
{
    ModuleTraitsRegistry &traits = ModuleTraitsRegistry::instance();
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier}) {
        const PartnerKind &p = PartnerKind::of(module);
        ListTraits &partners = traits.edit(p.module).List;
        ListTraits &view = traits.edit(p.view).List;
        ListTraits &contacts = traits.edit(p.contactModule).List;
        partners.NewCaption = QStringLiteral("添加") + p.word;
        partners.Importable = contacts.Importable = true;
        partners.QuickViewNoun = view.QuickViewNoun = p.word;
        partners.ContactTable = p.contactTable;
        contacts.MailColumn = QStringLiteral("sMail");
        // A personal view of partners says whose they are and opens on the
        // partners to contact today.
        view.OwnerBanner = true;
        view.Opens = ListTraits::Opening::PartnersToContact;
        // The heat analysis looks for the customers and dealers left without
        // a contact; suppliers are bought from.
        if (module != Module::Supplier)
            partners.HeatAnalysis = view.HeatAnalysis = true;
    }
    ListTraits &customers = traits.edit(Module::Customer).List;
    customers.OverviewNamesRecord = true;
    customers.ReassignCaption = QStringLiteral("客户资源分配");
    customers.RelatedTabCaption = QStringLiteral("客户单位");
}

// What the workbook import of partners and their contacts numbers, tests
// for duplicates and links.
void registerImportTraits()
{
    ModuleTraitsRegistry &traits = ModuleTraitsRegistry::instance();
    const QList<ImportTraits::Criterion> partnerCriteria{
        {QStringLiteral("名称"), QStringLiteral("sName")},  {QStringLiteral("电话"), QStringLiteral("sPhone")},
        {QStringLiteral("传真"), QStringLiteral("sFax")},   {QStringLiteral("邮件"), QStringLiteral("sEmail")},
        {QStringLiteral("网址"), QStringLiteral("sWeb")}};
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier}) {
        const PartnerKind &p = PartnerKind::of(module);
        ImportTraits &partners = traits.edit(p.module).Import;
        partners.Numbered = true;
        partners.OwnCriteria = true;
        partners.Criteria = partnerCriteria;
        partners.SelectedCriterion = 1;   // the name
        // Imported contacts are numbered apart from the partners and linked
        // to the partner their company names.
        ImportTraits &contacts = traits.edit(p.contactModule).Import;
        contacts.OwnPrefix = QStringLiteral("LM");
        contacts.OwnCriteria = true;
        contacts.Criteria = {{QStringLiteral("所属单位"), QStringLiteral("sCompany")}};
        contacts.Partner = {QStringLiteral("iFk") + QString::number(p.module), QStringLiteral("sCompany"), p.table};
    }
    // New customers belong to the user importing them.
    traits.edit(Module::Customer).Import.OwnerColumns = {QStringLiteral("sResponPeople"), QStringLiteral("sWritePeople")};
}

// A customer names its owners in sResponPeople, several as a comma list
// ("张明,李静"); the user owns the customers whose list holds the user's
// name as one whole element. A scan for that list element reads every
// customer when the user owns none, so the query walks the few distinct
// owner lists instead, one step of the owner index each, and takes the
// newest date of each list that names the user from the same index. The
// index compares without letter case like LIKE does, so lists that it
// holds equal are matched alike.
QString ownCustomersQuery()
{
    return QStringLiteral(
        "WITH RECURSIVE owners(list) AS ("
        "SELECT (SELECT sResponPeople FROM tlcustomercom WHERE sResponPeople>='' COLLATE NOCASE "
        "ORDER BY sResponPeople COLLATE NOCASE LIMIT 1) "
        "UNION ALL SELECT (SELECT sResponPeople FROM tlcustomercom WHERE sResponPeople>owners.list COLLATE NOCASE "
        "ORDER BY sResponPeople COLLATE NOCASE LIMIT 1) FROM owners WHERE owners.list IS NOT NULL) "
        "SELECT MAX((SELECT MAX(c.dDate) FROM tlcustomercom AS c WHERE c.sResponPeople=owners.list COLLATE NOCASE)) "
        "AS dDate FROM owners WHERE ((','||owners.list||',') LIKE :users ESCAPE '\\')");
}

// What the rights window offers for partners and contacts, the tabs below
// them, and how the home page checks up on customers and opens them.
void registerRightsAndRelated()
{
    using namespace Module;
    ModuleTraitsRegistry &traits = ModuleTraitsRegistry::instance();
    for (int module : {Customer, Dealer, Supplier}) {
        const PartnerKind &p = PartnerKind::of(module);
        traits.edit(p.view).Rights.Grid = RightsTraits::Panel::RowsOnly;
        traits.edit(p.module).Rights.Labels.insert(RightsString::OwnRecordsOnly, QStringLiteral("按我是业务员或客服过滤"));
        traits.edit(p.contactModule).Rights.Labels.insert(RightsString::OwnRecordsOnly, QStringLiteral("按我是业务员的过滤"));
        for (int m : {p.module, p.view})
            traits.edit(m).Rights.Labels.insert(RightsString::Audit, QStringLiteral("是否可设置审核状态"));
        traits.edit(p.contactModule).List.RelatedNewCaption = QStringLiteral("添联系人");
    }
    traits.edit(Customer).List.RelatedNewCaption = QStringLiteral("添加客户");
    // The user's own partners list fixed tabs below a partner.
    traits.edit(MyCustomer).List.ViewTabs = {BusinessContact, CustomerContact, Quote, SalesBill, ServiceOrder};
    traits.edit(MyDealer).List.ViewTabs = {BusinessContact, DealerContact, Quote, SalesBill, ServiceOrder};
    traits.edit(MySupplier).List.ViewTabs = {SupplierContact, StockIn, BusinessContact};
    // The user's own partners open their contacts and business with the
    // view's rights.
    for (int m : {MyCustomer, MyDealer, MySupplier})
        traits.edit(m).List.RelatedOpensDirectly = true;
    for (int m : {Customer, MyCustomer}) {
        traits.edit(m).CheckupPlace = 4;
        traits.edit(m).CheckupNoun = QStringLiteral("新增客户");
    }
    traits.edit(Customer).CheckupQuery =
        QStringLiteral("SELECT dDate FROM tlcustomercom WHERE dDate IS NOT NULL ORDER BY dDate DESC LIMIT 1");
    traits.edit(MyCustomer).CheckupQuery = ownCustomersQuery();
    traits.edit(Customer).EntryButton = QStringLiteral("TBtn_ComKH");
}
} // namespace

void registerTraits()
{
    registerPartnerFamily();
    registerListTraits();
    registerImportTraits();
    registerRightsAndRelated();
}

void openDevelopment(int requestedModuleNo)
{
    WindowOpeners::showCustomerDevelopment();
    // From the whole customer list the manager comes to hand customers out.
    if (requestedModuleNo != Module::Customer)
        return;
    if (auto *w = qobject_cast<CustomerDevelopmentWindow *>(SingleWindows::find(QStringLiteral("TFMcustdevelop"))))
        w->PCtrl_Main->setCurrentIndex(2);
}

void registerWindows()
{
    SchemaInstaller::instance().registerSeed(4, QStringLiteral("partner spelling"), fillSpelling);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("partner text indexes"), PartnerStore::ensureIndexes);
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("telephone workbench indexes"), PhoneSalesDesk::ensureIndexes);
    registerTraits();
    WindowRegistry &r = WindowRegistry::instance();
    const auto partner = [](QWidget *parent) -> QWidget * { return new PartnerEditor(parent); };
    const auto contact = [](QWidget *parent) -> QWidget * { return new ContactEditor(parent); };
    // The record opener hands the partner's table; the dispatcher the catalogue's.
    r.registerRoute(EditorRoute::to(6061, "TFmCustomer_Edit").requested().tableAndCaption().result().viaRecordOpener(6511, "tlcustomercom"), partner);
    r.registerRoute(EditorRoute::to(6066, "TFmCustomer_Edit").requested().tableAndCaption().result().viaRecordOpener(6526, "tlsalecustom"), partner);
    r.registerRoute(EditorRoute::to(7002, "TFmCustomer_Edit").requested().tableAndCaption().result().viaRecordOpener(7002, "tjsupplcust"), partner);
    // A contact opened from a record keeps the category it is handed.
    const auto fixCategory = [](QWidget *editor, int parentModuleNo) {
        if (auto *e = qobject_cast<ContactEditor *>(editor); e && parentModuleNo > 0)
            e->CategoryFixed = true;
    };
    const QList<int> partners = {6061, 6066, 7002};
    r.registerRoute(EditorRoute::to(6067, "TFmEditLm", partners).tableAndCaption()
                        .viaRecordOpener(6511, "tlcustlm", QStringLiteral("客户联系人")).onRecordOpener(fixCategory), contact);
    r.registerRoute(EditorRoute::to(6068, "TFmEditLm", partners).tableAndCaption()
                        .viaRecordOpener(6526, "tlsalelm", QStringLiteral("经销商联系人")).onRecordOpener(fixCategory), contact);
    r.registerRoute(EditorRoute::to(6069, "TFmEditLm", partners).tableAndCaption()
                        .viaRecordOpener(7002, "tlsuppllm", QStringLiteral("供应商联系人")).onRecordOpener(fixCategory), contact);
    r.registerRoute(EditorRoute::to(Module::CallNote, "TFmEditCalllist").requested(),
                    [](QWidget *parent) -> QWidget * { return new CallNoteEditor(parent); });
    // The telephone-sales workbench opens through its own opener, for a
    // record too.
    r.registerOwnWindow({.Modules = {6122}, .Opener = [] {
                             ModuleWindowTabs::showWithoutTab(SingleWindows::obtain(QStringLiteral("TFmMyNewCustCall"), nullptr),
                                                              OpenShow::Plain);
                         }});
    r.registerNamed(QStringLiteral("TFmCustomer_Edit"), partner);
    r.registerNamed(QStringLiteral("TFmEditLm"), contact);
    // The shared pool and the development window open through their own
    // openers; the customer lists reach the development window's
    // allocation of customers to salesmen.
    r.registerNamed(QStringLiteral("TFmMyCustShare"), [](QWidget *parent) -> QWidget * { return new CustomerPoolWindow(parent); });
    r.registerNamed(QStringLiteral("TFmMyNewCustCall"), [](QWidget *parent) -> QWidget * { return new PhoneSalesWindow(parent); });
    r.registerNamed(QStringLiteral("TFMEmsalechange"), [](QWidget *parent) -> QWidget * { return new ReassignmentWindow(parent); });
    r.registerNamed(QStringLiteral("TFMcustdevelop"), [](QWidget *parent) -> QWidget * {
        return new CustomerDevelopmentWindow(parent);
    });
    // Named after the window it opens: the list's "客户资源分配" is the
    // reassignment of its tool bar.
    ListCommands::add({.Name = QStringLiteral("PMN_T_CustDevelop"), .Text = QStringLiteral("前期客户开发"),
                       .Modules = {Module::Customer, Module::MyCustomer},
                       .Run = [](int requested) { CustomersWindows::openDevelopment(requested); }});
    // A salesman's own customers go to the shared pool window with the
    // customers picked in the list (with none, it shows the pool).
    ListCommands::add({.Name = QStringLiteral("PMN_T_CustShare"),
                       .Text = QStringLiteral("共享客户池(团队共享客户)"),
                       .Modules = {Module::MyCustomer},
                       .RunOnRows = [](int requested, const QStringList &ids, const QStringList &names) {
                           WindowOpeners::openSharedCustomerPool(ids.join(QLatin1Char(',')),
                                                                 names.join(QLatin1Char(',')), requested, 0);
                       }});
    r.registerNamed(QStringLiteral("TFmSercCustTool"), [](QWidget *parent) -> QWidget * {
        return new PartnerSearchPopup(parent);
    });
}

} // namespace CustomersWindows
