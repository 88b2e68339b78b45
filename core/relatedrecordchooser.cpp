/*
 * Opens the registered picker window for a linked field and hands the choice back to the caller.
 * The setup is read before the window is created, so a failed read shows no window. A failure and
 * a cancel both return -1 and leave Edit and ChosenId untouched.
 */
#include "relatedrecordchooser.h"

#include "formlauncher.h"
#include "relatedpickersetup.h"
#include "relatedrecordpicker.h"
#include "session.h"
#include "windowregistry.h"

#include <QDialog>
#include <QLineEdit>
#include <memory>
#include <modalrunner.h>

int RelatedRecordChooser::select(const QString &FKField, QLineEdit *Edit, int PKModuleNo, int ModuleNo, int *ChosenId)
{
    const auto factory = WindowRegistry::instance().named(QStringLiteral("TFmMyTableFSelect_f"));
    if (!factory) {
        FormLauncher::tellNotAvailable(QStringLiteral("TFmMyTableFSelect_f"));
        return -1;
    }
    RelatedPickerSetup setup;
    setup.UserName = session().CurrentUserName;
    if (!setup.load(FKField, PKModuleNo, ModuleNo))
        return -1; // a failed read is not reported here
    // The pointer owns the window even when it has a parent: deleting it here also takes it off
    // the parent, and the choice must be read before that.
    std::unique_ptr<QWidget> window(factory(Edit ? Edit->window() : nullptr));
    auto *dlg = qobject_cast<QDialog *>(window.get());
    // RelatedRecordPicker is no QObject, hence dynamic_cast; both pointers refer to the same
    // window.
    auto *picker = dynamic_cast<RelatedRecordPicker *>(window.get());
    if (!dlg || !picker)
        return -1;
    picker->setup(setup);
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return -1;
    if (Edit)
        Edit->setText(picker->chosenText());
    if (ChosenId)
        *ChosenId = picker->chosenId();
    return picker->sourceModule();
}
