/*
 * Keeps guarded pointers by form name, so a window deleted elsewhere reads as null and obtain()
 * builds it again through the registry.
 */
#include "singlewindows.h"

#include "formlauncher.h"
#include "windowregistry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {
QHash<QString, QPointer<QWidget>> &instances()
{
    static QHash<QString, QPointer<QWidget>> h;
    return h;
}
} // namespace

QWidget *SingleWindows::find(const QString &name)
{
    return instances().value(name).data();
}

QWidget *SingleWindows::obtain(const QString &name, QWidget *parent, bool *created)
{
    if (created)
        *created = false;
    if (QWidget *w = find(name))
        return w;
    const WindowRegistry::Factory f = WindowRegistry::instance().named(name);
    if (!f) {
        FormLauncher::tellNotAvailable(name);
        return nullptr;
    }
    QWidget *w = f(parent);
    if (!w)
        return nullptr;
    instances().insert(name, w);
    if (created)
        *created = true;
    return w;
}

void SingleWindows::clear()
{
    // Works on a copy and empties the table first: a lookup made during a window's destruction
    // finds nothing, and a window already freed with its parent reads null.
    const auto all = instances().values();
    instances().clear();
    for (const QPointer<QWidget> &w : all)
        delete w.data();
}
