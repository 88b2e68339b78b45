#include "listwindows.h"

#include "textprintwindow.h"
#include "modulelistwindow.h"
#include "combinedsearchdialog.h"

#include <QString>
#include <QWidget>
#include <coremodules.h>
#include <listcommands.h>
#include <moduleservices.h>
#include <moduletraitsregistry.h>
#include <windowregistry.h>

namespace ListWindows {

void registerWindows()
{
    // Personal views without a folder of their own are served by the
    // generic list window for now.
    for (int view : {Module::MyBusinessContact, Module::MyServiceOrder})
        ModuleTraitsRegistry::instance().edit(view).PersonalView = true;
    // The service orders' booking board, until service orders have a
    // folder of their own.
    ListCommands::add({.Name = QStringLiteral("PMN_T_ConBuy_EmServiceBook"), .Text = QStringLiteral("服务预约调度管理"),
                       .Modules = {Module::ServiceOrder}, .NeedsEdit = true, .Run = [](int) { DM->ShowServiceCalendar(); }});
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
