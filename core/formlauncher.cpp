/*
 * Turns module numbers and form names into windows through the registry's factories, so callers
 * need no window class. For editors and list windows the module number is tried first and the form
 * name is the fallback that ends in a message. A failed creation yields null, which the run
 * functions accept and answer with -1.
 */
#include "formlauncher.h"

#include "dispatchlog.h"
#include "editorroute.h"
#include "moduleform.h"
#include "session.h"
#include "windowregistry.h"

#include <QDialog>
#include <QPointer>
#include <dialogs.h>
#include <modalrunner.h>

const QString FormLauncher::NotAvailableText = QStringLiteral("此功能在当前版本中不可用。");

void FormLauncher::tellNotAvailable(const QString &what)
{
    qCWarning(lcDispatch).noquote() << "not available, nothing is registered for" << what;
    Dialogs::info(NotAvailableText);
}

QWidget *FormLauncher::create(const QString &name, QWidget *parent)
{
    const WindowRegistry::Factory f = WindowRegistry::instance().named(name);
    if (!f) {
        tellNotAvailable(name);
        return nullptr;
    }
    return f(parent);
}

bool FormLauncher::hasEditor(int moduleNo, const QString &editorName)
{
    const WindowRegistry &r = WindowRegistry::instance();
    return r.editor(moduleNo) || r.named(editorName);
}

QWidget *FormLauncher::createEditor(int moduleNo, const QString &editorName)
{
    if (const WindowRegistry::Factory f = WindowRegistry::instance().editor(moduleNo))
        return f(dialogParent());
    return create(editorName, dialogParent());
}

QWidget *FormLauncher::createModuleWindow(int moduleNo, const QString &windowName)
{
    // Created without a parent, unlike the editors, which belong to the main window.
    if (const WindowRegistry::Factory f = WindowRegistry::instance().moduleWindow(moduleNo))
        return f(nullptr);
    return create(windowName);
}

ModuleForm *FormLauncher::form(QWidget *window)
{
    return dynamic_cast<ModuleForm *>(window);
}

int FormLauncher::runModal(QWidget *window)
{
    // The cast also gives null for a null window, so a failed create() ends as -1 too.
    auto *dialog = qobject_cast<QDialog *>(window);
    return dialog ? ModalRunner::run(dialog) : -1;
}

int FormLauncher::runModalAndRelease(QWidget *window, int *savedResult)
{
    // The window can be destroyed while it runs, for instance by closing itself with
    // delete-on-close. The guard then turns null, the saved result becomes 0 and the delete does
    // nothing.
    QPointer<QWidget> guard(window);
    const int result = runModal(window);
    if (savedResult) {
        ModuleForm *f = guard ? form(guard) : nullptr;
        *savedResult = f ? f->SavedResult : 0;
    }
    delete guard.data();
    return result;
}

int FormLauncher::showModal(const QString &name)
{
    return runModalAndRelease(create(name, dialogParent()));
}

// The reset comes first so that a parent the row does not accept leaves no old id behind. With
// parents 6061 and 6066, a call from 6061 stores its id, while one from 7002 leaves -1 and 0. The
// form must not be null.
void FormLauncher::applyParent(ModuleForm *form, const EditorRoute &entry, int parentId, int parentModuleNo)
{
    if (!entry.OwnParentSlots) {
        form->ParentId = -1;
        form->ParentModuleNo = 0;
    }
    if (entry.accepts(parentModuleNo)) {
        form->ParentId = parentId;
        form->ParentModuleNo = parentModuleNo;
    }
}

QWidget *FormLauncher::dialogParent()
{
    return session().FmQuendaMain;
}
