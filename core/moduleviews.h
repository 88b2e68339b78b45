#pragma once
#include "moduleview.h"

#include <QList>
#include <QVariantMap>

class ModuleViews
{
public:
    // Declares a personal view; the feature folder that owns the view's
    // base module calls it in its registerWindows().
    static void add(const ModuleView &view);
    // nullptr when moduleNo is no personal view.
    static const ModuleView *find(int moduleNo);
    // Every declared view, by view number.
    static QList<ModuleView> all();
    // The owner condition of the view for the user name, in parentheses;
    // the name is never spliced in: params receives the values that the
    // condition names (the LIKE patterns with the name escaped, ESCAPE '\').
    // Empty for a view without owner tests.
    static QString ownerCondition(const ModuleView &view, const QString &userName, QVariantMap *params);
};
