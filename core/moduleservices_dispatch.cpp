// Module dispatcher, record opener and the one-window openers of ModuleServices.
#include "moduleservices.h"

#include "coremodules.h"
#include "formlauncher.h"
#include "moduledispatcher.h"
#include "moduleform.h"
#include "modulelibraries.h"
#include "modulewindowtabs.h"
#include "recordopener.h"
#include "screenfit.h"
#include "searchtoolform.h"
#include "singlewindows.h"
#include "windowregistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

// Packs the arguments into a request and hands it to the other overload, so both forms take the
// same path through the dispatcher.
int ModuleServices::OpenModule(int ParentId, int UserId, const QString &UserName, int ModuleNo, int RecordId,
                    const QString &PresetCategory, const QString &RightsShort, int ParentModuleNo,
                    int WorkFlowActId, int UseCatalog, int ShowMode)
{
    OpenModuleRequest r;
    r.ParentId = ParentId;
    r.UserId = UserId;
    r.UserName = UserName;
    r.ModuleNo = ModuleNo;
    r.RecordId = RecordId;
    r.PresetCategory = PresetCategory;
    r.RightsShort = RightsShort;
    r.ParentModuleNo = ParentModuleNo;
    r.WorkFlowActId = WorkFlowActId;
    r.UseCatalog = UseCatalog;
    r.ShowMode = ShowMode;
    return OpenModule(r);
}

int ModuleServices::OpenModule(const OpenModuleRequest &request)
{
    // Each call has its own dispatcher: an editor may open modules again.
    ModuleDispatcher dispatcher;
    return dispatcher.open(request);
}

// The unnamed parameters are accepted but have no effect; only the named ones reach the record
// opener.
void ModuleServices::OpenRecordEditor(int ParentId, int, const QString &, int ModuleNo, int RequestedModuleNo, int RecordId,
                           const QString &PresetCategory, const QString &RightsShort, int ParentModuleNo, int, int,
                           int)
{
    RecordOpener::open(ParentId, ModuleNo, RequestedModuleNo, RecordId, PresetCategory, RightsShort, ParentModuleNo);
}

void ModuleServices::FreeModuleLibraries()
{
    // Handles are deleted here, so a later module call has to load its library again.
    ModuleLibraries::instance().freeAll();
}

void ModuleServices::ShowNewCustCall(int Mode)
{
    ModuleWindowTabs::showWithoutTab(SingleWindows::obtain(QStringLiteral("TFmMyNewCustCall"), nullptr), Mode);
}

// Returns 0 on every path, whether or not a window was shown.
int ModuleServices::ShowCustomerSearch(const QString &SearchText, int Left, int Top, int UsePosition)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmSercCustTool"), nullptr);
    if (!w)
        return 0;
    // A window that is not a SearchToolForm gets no search text but is still placed and shown.
    if (auto *tool = dynamic_cast<SearchToolForm *>(w)) {
        tool->SearchText = SearchText;
        if (!SearchText.trimmed().isEmpty())
            tool->SearchAtOnce = 1;
        // Called after both fields are set, and also for blank text, so that the window can take
        // over the new preset.
        tool->searchPresetApplied();
    }
    if (UsePosition == 1) {
        // Asked for under the quick-search box, which may sit at the right
        // edge: the pop-up stays whole on the screen it opens on.
        const QPoint at(Left, Top);
        QScreen *screen = QGuiApplication::screenAt(at);
        // screenAt() gives null for a point outside all screens; the primary screen then stands
        // in. If there is none either, the wanted rectangle is used unchanged.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect wanted(at, w->frameGeometry().size());
        const QRect fitted = screen ? ScreenFit::fit(wanted, screen->availableGeometry(), QSize(1, 1)) : wanted;
        // The fitted size includes the window frame while resize() takes the size without it, so
        // only the difference is subtracted. With a frame of 420x640 around 400x600 and a fitted
        // size of 420x500, the window becomes 400x460.
        if (fitted.size() != wanted.size())
            w->resize(w->size() - (wanted.size() - fitted.size()));
        w->move(fitted.topLeft());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Without a requested position the window is centred in the free area of the primary
        // screen.
        w->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, w->size(), screen->availableGeometry()));
    }
    w->show();
    w->raise();
    return 0;
}

// Mode decides whether the window may be created: 0 prepares it without showing it, 1 and 2 show
// it only if it already exists, 3 and 10 to 12 create it when needed. Other modes do nothing.
// Value is returned unchanged in every case.
int ModuleServices::ShowNavigator(int Mode, int Value)
{
    const QString name = QStringLiteral("TFmUsenavigte");
    QWidget *w = SingleWindows::find(name);
    switch (Mode) {
    case 0:
        // Made unseen at login: a program without the window has nothing
        // to tell the user yet.
        if (WindowRegistry::instance().named(name))
            SingleWindows::obtain(name, nullptr);
        break;
    case 1:
    case 2:
        if (w)
            w->show();
        break;
    case 3:
        if ((w = SingleWindows::obtain(name, nullptr)))
            w->show();
        break;
    case 10:
    case 11:
    case 12:
        if ((w = SingleWindows::obtain(name, nullptr))) {
            if (ModuleForm *f = FormLauncher::form(w)) {
                // The mode itself is the page request, and it must be set before rolesApplied(),
                // where the form reads its roles.
                f->OpenMode = Mode;
                f->rolesApplied();
            }
            w->show();
        }
        break;
    default:
        break;
    }
    return Value;
}

// The roles are applied on every call, also to a window that is already open, so a second call can
// ask for another page.
void ModuleServices::OpenNoteList(int PageTag)
{
    bool created = false;
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMyNoteList"), nullptr, &created);
    ModuleForm *f = FormLauncher::form(w);
    // Without a form nothing is listed or shown.
    if (!f)
        return;
    f->OpenMode = PageTag;
    f->ModuleNo = f->RequestedModuleNo = Module::MemoNote;
    f->SortTypeNo = 6552;
    f->rolesApplied();
    // A second call shows the listed window instead of listing it twice.
    const QString key = QString::number(Module::MemoNote);
    // A new window goes straight to add(). An existing one is added only when bringForward() finds
    // no entry under its key.
    if (!created && ModuleWindowTabs::bringForward(key))
        return;
    ModuleWindowTabs::add(w, key, QStringLiteral("我的便签"), 1);
}

void ModuleServices::ShowProCostCalc()
{
    FormLauncher::showModal(QStringLiteral("TFmProCostCalc"));
}

void ModuleServices::ShowSalesOutstanding(int ModuleNo, int Kind)
{
    QWidget *w = FormLauncher::create(QStringLiteral("TFmsalesoutstand"), FormLauncher::dialogParent());
    if (!w)
        return;
    // Roles go in between creation and the modal run, so the window has them before the user sees
    // it. A window that is no ModuleForm still runs, just without roles.
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = ModuleNo;
        f->OpenMode = Kind;   // the window shows list type Kind in its "Cbb_Type"
        f->rolesApplied();
    }
    FormLauncher::runModalAndRelease(w);
}

void ModuleServices::ShowServiceCalendar()
{
    FormLauncher::showModal(QStringLiteral("TFmServiceCalendar"));
}

// Opens the product editor with RecordId 0, the value for a new record, and hands the caller's
// rights text on. Nothing is returned, so the caller does not learn whether the user saved.
void ModuleServices::NewProduct(const QString &RightsText)
{
    QWidget *w = FormLauncher::createEditor(Module::Product, QStringLiteral("TFmEditproductinfo"));
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = Module::Product;
        f->SortTypeNo = 7003;   // the lookup type of the warehouses
        f->RecordId = 0;
        f->PresetCategory = QStringLiteral("所有仓库");
        f->RightsText = RightsText;
        // The product editor opened here shows its industry layout settings
        // alone (its LayoutSettingsMode).
        f->OpenMode = 1;
        f->rolesApplied();
    }
    FormLauncher::runModalAndRelease(w);
}

// Like the two openers below, this passes only the registered window name; no module number,
// rights or mode is handed over.
void ModuleServices::ShowSalesFunnel()
{
    FormLauncher::showModal(QStringLiteral("TFmSalesFunnel"));
}

void ModuleServices::ShowStockWarnBatch()
{
    FormLauncher::showModal(QStringLiteral("TFmchanageprowarn"));
}

void ModuleServices::ShowDeletedNotice()
{
    FormLauncher::showModal(QStringLiteral("TFmshowdelete"));
}
