#pragma once

class QLocale;

// Qt's own texts (the labels and buttons of the open, save, print and page
// setup dialogs) in the user's language, from the translations that Qt
// installs beside its libraries.
class QtTranslations
{
public:
    // Installs Qt's translations for locale on the running application;
    // false, logged, when they are not installed.
    static bool install(const QLocale &locale);
};
