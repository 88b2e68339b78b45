/*
 * Loads the qtbase translation catalogue for a locale from Qt's translations folder and hands it
 * to the running application, so an application object must exist before the call.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "quenda.translations")
}

bool QtTranslations::install(const QLocale &locale)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application, which keeps it for its whole life.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The file name is built as qtbase_ plus the locale, and load also tries shorter forms: de_AT
    // can be served by qtbase_de.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qCWarning(lcTranslations).noquote() << "Qt's own translations for" << locale.name()
                                            << "are not installed in" << folder;
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
