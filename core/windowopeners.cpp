/*
 * Opens windows by form name and hands them their parameters before they are shown. Lasting
 * windows come from SingleWindows and are shown directly or through a tab of ModuleWindowTabs.
 * Dialogs are mostly created afresh by FormLauncher, filled, and run modally. Where a form has
 * role fields to fill, they are set first and rolesApplied() is called after them. Callers that
 * need a result from the dialog object itself run it under a QPointer, read the result and only
 * then delete it.
 */
#include "windowopeners.h"

#include "combinedqueryform.h"
#include "coremodules.h"
#include "formlauncher.h"
#include "groupmoduletree.h"
#include "moduledispatcher.h"
#include "moduleform.h"
#include "modulewindowtabs.h"
#include "partnerselectionform.h"
#include "reminderdialogform.h"
#include "screenfit.h"
#include "searchtoolform.h"
#include "singlewindows.h"
#include "textprintform.h"
#include "windowregistry.h"

#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <dialogs.h>
#include <moduletraitsregistry.h>
#include <navigationpage.h>
#include <datafolder.h>
#include <waitcursor.h>

namespace {
// A window with a tab that exists once: brought forward when listed,
// otherwise created, listed and given its tab.
void showTabbedSingle(const QString &name, int moduleNo, const QString &caption)
{
    // The module number as text is the key of the tab; bringForward() and add() must be given the
    // same one.
    const QString entry = QString::number(moduleNo);
    // A window that already exists keeps its roles: they are set only on the path that creates it.
    if (SingleWindows::find(name)) {
        ModuleWindowTabs::bringForward(entry);
        return;
    }
    QWidget *w = SingleWindows::obtain(name, nullptr);
    if (!w)
        return;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = f->RequestedModuleNo = moduleNo;
        f->rolesApplied();
    }
    ModuleWindowTabs::add(w, entry, caption, 1);
}

// Shared by the reassignment and the customer pool, which differ only in the form name. The dialog
// is new on each call, so no selection is left over from the last one.
void openPartnerSelection(const QString &name, const QString &ids, const QString &names, int moduleNo, int mode)
{
    QWidget *w = FormLauncher::create(name, FormLauncher::dialogParent());
    if (!w)
        return;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = moduleNo;
        f->OpenMode = mode;
    }
    if (auto *p = dynamic_cast<PartnerSelectionForm *>(w)) {
        p->SelectedIds = ids;
        p->SelectedNames = names;
    }
    // Called last, so that the form finds its module, mode and preselected partners all in place.
    if (ModuleForm *f = FormLauncher::form(w))
        f->rolesApplied();
    FormLauncher::runModalAndRelease(w);
}

bool isActivePage(QWidget *w)
{
    if (!w->isVisible())
        return false;
    // A page in the MDI area is judged by its sub-window: isActiveWindow() is true for every page
    // there while the main window has the focus.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return w->isActiveWindow();
}
} // namespace

void WindowOpeners::showNewCustomerCall(int Mode)
{
    ModuleWindowTabs::showWithoutTab(SingleWindows::obtain(QStringLiteral("TFmMyNewCustCall"), nullptr), Mode);
}

int WindowOpeners::showCustomerSearch(const QString &SearchText, int Left, int Top, int UsePosition)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmSercCustTool"), nullptr);
    if (!w)
        return 0;
    // The preset goes in before the window is placed and shown; text of blanks alone does not ask
    // for an immediate search.
    if (auto *tool = dynamic_cast<SearchToolForm *>(w)) {
        tool->SearchText = SearchText;
        if (!SearchText.trimmed().isEmpty())
            tool->SearchAtOnce = 1;
        tool->searchPresetApplied();
    }
    if (UsePosition == 1) {
        // Asked for under the quick-search box, which may sit at the right
        // edge: the pop-up stays whole on the screen it opens on.
        const QPoint at(Left, Top);
        // screenAt() gives nullptr for a point outside every screen; the primary screen is used
        // then.
        QScreen *screen = QGuiApplication::screenAt(at);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect wanted(at, w->frameGeometry().size());
        const QRect fitted = screen ? ScreenFit::fit(wanted, screen->availableGeometry(), QSize(1, 1)) : wanted;
        // The fit is reckoned with the frame, but resize() takes the size without it, so only the
        // difference is taken off. With a frame of 820 x 640 around contents of 800 x 600, a fit
        // of 820 x 600 leaves contents of 800 x 560.
        if (fitted.size() != wanted.size())
            w->resize(w->size() - (wanted.size() - fitted.size()));
        // move() places the corner of the frame, which is what the fitted rectangle describes.
        w->move(fitted.topLeft());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        w->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, w->size(), screen->availableGeometry()));
    }
    w->show();
    w->raise();
    return 0;
}

// Mode 0 creates the window without showing it, 1 and 2 show it only if it exists, 3 creates it if
// need be and shows it, and 10 to 12 also pass the mode on as OpenMode. Other modes do nothing.
// Value comes back unchanged in every case.
int WindowOpeners::showNavigator(int Mode, int Value)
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

void WindowOpeners::openNoteList(int PageTag)
{
    bool created = false;
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMyNoteList"), nullptr, &created);
    ModuleForm *f = FormLauncher::form(w);
    if (!f)
        return;
    // Set on an existing window too, so a second call can ask for another page.
    f->OpenMode = PageTag;
    f->ModuleNo = f->RequestedModuleNo = Module::MemoNote;
    f->SortTypeNo = 6552;
    f->rolesApplied();
    // A second call shows the listed window instead of listing it twice.
    const QString key = QString::number(Module::MemoNote);
    // A window just created has no tab yet and goes straight to add(); an older one gets there
    // only if it could not be brought forward.
    if (!created && ModuleWindowTabs::bringForward(key))
        return;
    ModuleWindowTabs::add(w, key, QStringLiteral("我的便签"), 1);
}

void WindowOpeners::showProductCostCalculator()
{
    FormLauncher::showModal(QStringLiteral("TFmProCostCalc"));
}

void WindowOpeners::showSalesOutstanding(int ModuleNo, int Kind)
{
    QWidget *w = FormLauncher::create(QStringLiteral("TFmsalesoutstand"), FormLauncher::dialogParent());
    if (!w)
        return;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = ModuleNo;
        f->OpenMode = Kind; // the window shows list type Kind in its "Cbb_Type"
        f->rolesApplied();
    }
    FormLauncher::runModalAndRelease(w);
}

void WindowOpeners::showServiceCalendar()
{
    FormLauncher::showModal(QStringLiteral("TFmServiceCalendar"));
}

void WindowOpeners::newProduct(const QString &RightsText)
{
    // Given both the module number and the form name, the two keys under which the registry can
    // hold an editor.
    QWidget *w = FormLauncher::createEditor(Module::Product, QStringLiteral("TFmEditproductinfo"));
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = Module::Product;
        f->SortTypeNo = 7003; // the lookup type of the warehouses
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

void WindowOpeners::showSalesFunnel()
{
    FormLauncher::showModal(QStringLiteral("TFmSalesFunnel"));
}

void WindowOpeners::showStockLimits()
{
    FormLauncher::showModal(QStringLiteral("TFmchanageprowarn"));
}

void WindowOpeners::showDeletedNotice()
{
    FormLauncher::showModal(QStringLiteral("TFmshowdelete"));
}

// Returns the number that the modal run writes to saved, or 0 when the form cannot be opened.
int WindowOpeners::importExcelData(const QString &TableName, const QString &Caption, int CategoryTypeId, int ModuleNo)
{
    QWidget *w = FormLauncher::create(QStringLiteral("TFmExlDataInport"), FormLauncher::dialogParent());
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        // Covers a window that is not a ModuleForm, which nobody else would release; deleting
        // nullptr does nothing.
        delete w;
        return 0;
    }
    f->TableName = TableName;
    f->Caption = Caption;
    f->SortTypeNo = CategoryTypeId;
    f->ModuleNo = ModuleNo;
    f->rolesApplied();
    // Passed by address because the window is already released when the call returns, so nothing
    // can be read from it then.
    int saved = 0;
    FormLauncher::runModalAndRelease(w, &saved);
    return saved;
}

// Mode 0 replaces the text and mode 1 adds to it; with another mode the window is only shown, its
// text untouched.
void WindowOpeners::showTextPrint(const QString &Line, int Mode, const QString &MemoText)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmLVDatePrint"), nullptr);
    auto *print = dynamic_cast<TextPrintForm *>(w);
    if (!print)
        return;
    if (Mode == 0) {
        print->setPrintText(MemoText);
    } else if (Mode == 1) {
        QString text = print->printText();
        // A line break is added only when the old text lacks one, and an empty text gets none. "A"
        // with Line "B" and MemoText "C" becomes three lines, A, B and C; an empty text becomes B
        // and C.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        print->setPrintText(text + Line + QLatin1Char('\n') + MemoText);
    }
    w->show();
    w->raise();
}

void WindowOpeners::openCombinedQuery(QString &Condition, const QString &TableName, const QString &Rights, int ModuleNo,
                                      int, SqlCondition &Sql)
{
    // Cleared before anything can fail, so Sql is empty unless the dialog is accepted. Condition,
    // in contrast, keeps the caller's text when the dialog is cancelled or cannot be opened.
    Sql.clear();
    QWidget *w = FormLauncher::create(QStringLiteral("TFmUtlmultsearch"), FormLauncher::dialogParent());
    auto *query = dynamic_cast<CombinedQueryForm *>(w);
    if (!query) {
        delete w;
        return;
    }
    query->ConditionText = Condition;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->TableName = TableName;
        f->ModuleNo = ModuleNo;
        f->RightsText = Rights;
        f->rolesApplied();
    }
    // The window may be destroyed while its modal loop runs. The raw pointers query and w may be
    // used afterwards only if guard is still set.
    QPointer<QWidget> guard(w);
    if (FormLauncher::runModal(w) == QDialog::Accepted && guard) {
        Sql = query->ResultCondition;
        Condition = query->ConditionText;
    }
    // Must follow the copying of the results; it does nothing if the window is already gone.
    delete guard.data();
}

void WindowOpeners::showWorkbench()
{
    // Every way to the desk asks the group's rights, like the modules' own entries.
    if (!GroupModuleTree::currentGroupMayUse(Module::Workbench)) {
        Dialogs::info(ModuleDispatcher::NoRightsText);
        return;
    }
    showTabbedSingle(QStringLiteral("TFmRemindCRMWork"), Module::Workbench, QStringLiteral("我的工作台"));
}

void WindowOpeners::showCustomerDevelopment()
{
    showTabbedSingle(QStringLiteral("TFMcustdevelop"), Module::CustomerDevelopment, QStringLiteral("客户开发"));
}

void WindowOpeners::showAlarmClock(int Hidden)
{
    // Started unseen at login: without the window there is nothing to
    // tell the user until he asks for it.
    if (Hidden == 1 && !WindowRegistry::instance().named(QStringLiteral("TFmMyTimeRemind")))
        return;
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMyTimeRemind"), nullptr);
    if (!w)
        return;
    // A background start passes through show() as well, so that the window gets its show event
    // before it is hidden.
    w->show();
    // Started in the background: its reminders run, unseen.
    if (Hidden == 1) {
        w->hide();
        return;
    }
    // Asked for while it lies behind the main window: bring it to the front.
    w->raise();
    w->activateWindow();
}

int WindowOpeners::editTimedReminder(const QString &Content, int ReminderId, const QDate &Date, const QTime &Time, int,
                                     int)
{
    QWidget *w = FormLauncher::create(QStringLiteral("TRemindDsgnForm"), FormLauncher::dialogParent());
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return -1;
    }
    f->RecordId = ReminderId;
    // The date, time and content are preset before rolesApplied(), like the record id above.
    if (auto *reminder = dynamic_cast<ReminderDialogForm *>(w))
        reminder->presetReminder(Date, Time, Content);
    f->rolesApplied();
    QPointer<QWidget> guard(w);
    const bool ok = FormLauncher::runModal(w) == QDialog::Accepted;
    // The id is read from the form after OK, not taken from ReminderId, so a number the form has
    // set meanwhile is the one returned. Cancelling, or losing the window during the run, gives
    // -1.
    const int id = ok && guard ? f->RecordId : -1;
    delete guard.data();
    return id;
}

void WindowOpeners::openCustomerReassign(const QString &Text1, const QString &Text2, int ModuleNo, int Mode)
{
    openPartnerSelection(QStringLiteral("TFMEmsalechange"), Text1, Text2, ModuleNo, Mode);
}

void WindowOpeners::openSharedCustomerPool(const QString &Text1, const QString &Text2, int ModuleNo, int Mode)
{
    openPartnerSelection(QStringLiteral("TFmMyCustShare"), Text1, Text2, ModuleNo, Mode);
}

void WindowOpeners::showContractProductAnalysis()
{
    if (QWidget *w = SingleWindows::obtain(QStringLiteral("TFmconprosalesat"), nullptr)) {
        w->show();
        w->raise();
    }
}

// A positive GroupNo with a folder opens that folder in the browser page. A negative one looks up
// the group's help file, and only while page 1 is already current. Zero, or a positive number with
// a blank folder, changes nothing.
void WindowOpeners::showModuleGroupHelp(const QString &Folder, int GroupNo)
{
    // find() and not obtain(): help is never a reason to create the navigation page.
    QWidget *w = SingleWindows::find(QStringLiteral("TFmQuendaexplore"));
    auto *page = dynamic_cast<NavigationPage *>(w);
    if (!page || !isActivePage(w))
        return;
    if (GroupNo > 0 && !Folder.trimmed().isEmpty()) {
        page->setCurrentPage(1);
        WaitCursor wait;
        page->navigate(Folder);
        return;
    }
    if (GroupNo >= 0 || page->currentPage() != 1)
        return;
    // The prefix matches https as well; a web page being read is not replaced by group help.
    if (QUrl(page->browserAddress()).scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return;
    const QString file = ModuleTraitsRegistry::get(GroupNo).HelpPage;
    QString target = DataFolder::path() + QLatin1Char('/') + Folder + QStringLiteral("/uxmui/") + file;
    // A group without a help file, or one whose file is not on disk, gets the start page.
    if (file.isEmpty() || !QFileInfo(target).isFile())
        target = page->startPage();
    // Skips the reload when moving between groups that lead to the same page.
    if (page->browserAddress() == target)
        return;
    WaitCursor wait;
    page->navigate(target);
}
