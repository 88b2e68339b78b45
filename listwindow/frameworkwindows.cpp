/*
 * Tells the window registry how to create the list, editor, picker, column title, combined search,
 * import and text print windows. Each entry pairs a name with a small factory, so registering
 * builds no window; one is made when its factory runs. registerWindows() has to run before a
 * window is requested by one of these names.
 */
#include "frameworkwindows.h"

#include "excelimportwizard.h"
#include "textprintwindow.h"
#include "genericrecordeditor.h"
#include "modulelistwindow.h"
#include "relatedpickerdialog.h"
#include "customtitlesdialog.h"
#include "combinedsearchdialog.h"

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace FrameworkWindows {

void registerWindows()
{
    // The string is the lookup key and differs from the C++ class name, so renaming the class
    // leaves it valid, while changing the string breaks callers that use it. Every run of the
    // factory makes a new window and hands the given parent to its constructor.
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyFormModal_f2"), [](QWidget *parent) -> QWidget * {
        return new ModuleListWindow(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyEditFormModal_f"), [](QWidget *parent) -> QWidget * {
        return new GenericRecordEditor(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyTableFSelect_f"), [](QWidget *parent) -> QWidget * {
        return new RelatedPickerDialog(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmSelfField"), [](QWidget *parent) -> QWidget * {
        return new CustomTitlesDialog(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmUtlmultsearch"), [](QWidget *parent) -> QWidget * {
        return new CombinedSearchDialog(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmExlDataInport"), [](QWidget *parent) -> QWidget * {
        return new ExcelImportWizard(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmLVDatePrint"), [](QWidget *parent) -> QWidget * {
        return new TextPrintWindow(parent);
    });
}

} // namespace FrameworkWindows
