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
#include <sharedservices.h>
#include <spellingfill.h>
#include <moduletraitsregistry.h>
#include <moduleviews.h>
#include <modulewindowtabs.h>
#include <partnerfamily.h>
#include <singlewindows.h>
#include <windowregistry.h>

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
        traits.edit(p.view).PersonalView = true;
        // A partner belongs to the people responsible for it and who wrote
        // it; a contact to the one who keeps it.
        traits.edit(p.module).OwnerListColumns = {QStringLiteral("sResponPeople"), QStringLiteral("sWritePeople")};
        traits.edit(p.contactModule).OwnerColumns = {QStringLiteral("sReserve1")};
        ModuleViews::add({p.view, p.module, QString::fromUtf8(k.viewCaption), {}, traits.of(p.module).OwnerListColumns});
        // A picker opened from a partner offers partners of its own kind.
        traits.edit(p.module).PickerPartnerKinds = {k.kind};
    }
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
} // namespace

void openDevelopment(int requestedModuleNo)
{
    dmNormal->ShowCustomerDevelopment();
    // From the whole customer list the manager comes to hand customers out.
    if (requestedModuleNo != Module::Customer)
        return;
    if (auto *w = qobject_cast<CustomerDevelopmentWindow *>(SingleWindows::find(QStringLiteral("TFMcustdevelop"))))
        w->PCtrl_Main->setCurrentIndex(2);
}

void registerTraits()
{
    registerPartnerFamily();
    registerListTraits();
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
    ListCommands::add({.Name = QStringLiteral("PMN_T_CustShare"), .Text = QStringLiteral("共享客户池(团队共享客户)"),
                       .Modules = {Module::MyCustomer},
                       .RunOnRows = [](int requested, const QStringList &ids, const QStringList &names) {
                           dmNormal->OpenSharedCustomerPool(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')),
                                                            requested, 0);
                       }});
    r.registerNamed(QStringLiteral("TFmSercCustTool"), [](QWidget *parent) -> QWidget * {
        return new PartnerSearchPopup(parent);
    });
}

} // namespace CustomersWindows
