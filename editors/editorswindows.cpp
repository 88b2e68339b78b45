/*
 * Ties three names to factories in the shared WindowRegistry, so that a window can be made by name
 * without knowing its class. Registering builds no window; each call of a factory makes a new one
 * under the given parent.
 */
#include "editorswindows.h"

#include "customtitlesdialog.h"
#include "genericrecordeditor.h"
#include "relatedpickerdialog.h"

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace EditorsWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerNamed(QStringLiteral("TFmMyEditFormModal_f"), [](QWidget *parent) -> QWidget * {
        return new GenericRecordEditor(parent);
    });
    r.registerNamed(QStringLiteral("TFmMyTableFSelect_f"), [](QWidget *parent) -> QWidget * {
        return new RelatedPickerDialog(parent);
    });
    r.registerNamed(QStringLiteral("TFmSelfField"), [](QWidget *parent) -> QWidget * {
        return new CustomTitlesDialog(parent);
    });
}

} // namespace EditorsWindows
