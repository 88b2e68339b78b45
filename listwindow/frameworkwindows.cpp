#include "frameworkwindows.h"

#include "tfmexldatainport.h"
#include "tfmlvdateprint.h"
#include "tfmmyeditformmodal_f.h"
#include "tfmmyformmodal_f2.h"
#include "tfmmytablefselect_f.h"
#include "tfmselffield.h"
#include "tfmutlmultsearch.h"

#include <QString>
#include <QWidget>
#include <windowregistry.h>

namespace FrameworkWindows {

void registerWindows()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyFormModal_f2"), [](QWidget *parent) -> QWidget * {
        return new TFmMyFormModal_f2(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyEditFormModal_f"), [](QWidget *parent) -> QWidget * {
        return new TFmMyEditFormModal_f(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyTableFSelect_f"), [](QWidget *parent) -> QWidget * {
        return new TFmMyTableFSelect_f(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmSelfField"), [](QWidget *parent) -> QWidget * {
        return new TFmSelfField(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmUtlmultsearch"), [](QWidget *parent) -> QWidget * {
        return new TFmUtlmultsearch(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmExlDataInport"), [](QWidget *parent) -> QWidget * {
        return new TFmExlDataInport(parent);
    });
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmLVDatePrint"), [](QWidget *parent) -> QWidget * {
        return new TFmLVDatePrint(parent);
    });
}

} // namespace FrameworkWindows
