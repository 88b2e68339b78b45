/*
 * Registers factories for the list window, the combined search and the text print window, so that
 * they can be opened by name.
 */
#include "listwindows.h"

#include "textprintwindow.h"
#include "modulelistwindow.h"
#include "combinedsearchdialog.h"

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace ListWindows {

void registerWindows()
{
    // Nothing is built here: the factory makes a new window at each call.
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyFormModal_f2"), [](QWidget *parent) -> QWidget * {
        return new ModuleListWindow(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmUtlmultsearch"), [](QWidget *parent) -> QWidget * {
        return new CombinedSearchDialog(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmLVDatePrint"), [](QWidget *parent) -> QWidget * {
        return new TextPrintWindow(parent);
    });
}

} // namespace ListWindows
