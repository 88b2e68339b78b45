/*
 * Puts a module's own field titles on an open form, and runs the window that edits them. After an
 * accepted edit the titles are read again and applied, so the open form follows at once.
 */
#include "customtitles.h"

#include "fieldcaptionform.h"
#include "formlauncher.h"
#include "modulefields.h"
#include "moduleform.h"
#include "windowregistry.h"

#include <QDialog>
#include <dialogs.h>
#include <memory>
#include <modalrunner.h>

void CustomTitles::apply(int ModuleNo, QWidget *Form, int Enabled)
{
    if (Enabled <= 0 || !Form)
        return;
    const auto titles = ModuleFields::customTitles(ModuleNo);
    if (!titles) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误"));
        return;
    }
    // A form that does not implement FieldCaptionForm is left as it is, without a message.
    if (auto *captions = dynamic_cast<FieldCaptionForm *>(Form)) {
        for (const ModuleFields::Title &t : *titles)
            captions->setFieldCaption(t.field, t.title);
    }
}

void CustomTitles::edit(int ModuleNo, QWidget *Form, int Enabled)
{
    const auto factory = WindowRegistry::instance().named(QStringLiteral("TFmSelfField"));
    if (!factory) {
        FormLauncher::tellNotAvailable(QStringLiteral("TFmSelfField"));
        return;
    }
    // Form is the parent, yet the pointer owns the window and destroys it on every return path.
    std::unique_ptr<QWidget> window(factory(Form));
    auto *dlg = qobject_cast<QDialog *>(window.get());
    if (!dlg)
        return;
    if (auto *form = dynamic_cast<ModuleForm *>(dlg)) {
        // The number is set first so that it is in place when rolesApplied() runs.
        form->ModuleNo = ModuleNo;
        form->rolesApplied();
    }
    if (ModalRunner::run(dlg) == QDialog::Accepted)
        apply(ModuleNo, Form, Enabled);
}
