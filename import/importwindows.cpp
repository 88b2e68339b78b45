/*
 * Registers a factory under the name TFmExlDataInport that creates a new import wizard for the
 * given parent.
 */
#include "importwindows.h"

#include "excelimportwizard.h"

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace ImportWindows {

void registerWindows()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmExlDataInport"), [](QWidget *parent) -> QWidget * {
        return new ExcelImportWizard(parent);
    });
}

} // namespace ImportWindows
