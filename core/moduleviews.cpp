/*
 * Personal views are stored as one optional part of a module's traits, so a module number is a
 * view exactly when that part is set. add fills it, find and all read it back, and ownerCondition
 * turns a view's columns into SQL text with bound values.
 */
#include "moduleviews.h"

#include "moduletraitsregistry.h"

#include <QList>
#include <sqlident.h>

void ModuleViews::add(const ModuleView &view)
{
    ModuleTraitsRegistry::instance().edit(view.ViewNo).View = view;
}

const ModuleView *ModuleViews::find(int moduleNo)
{
    const std::optional<ModuleView> &v = ModuleTraitsRegistry::get(moduleNo).View;
    return v ? &*v : nullptr;
}

QList<ModuleView> ModuleViews::all()
{
    QList<ModuleView> out;
    const ModuleTraitsRegistry &r = ModuleTraitsRegistry::instance();
    for (int m : r.modules())
        if (const std::optional<ModuleView> &v = r.of(m).View)
            out << *v;
    return out;
}

QString ModuleViews::ownerCondition(const ModuleView &view, const QString &userName, QVariantMap *params)
{
    if (!view.hasOwnerCondition())
        return {};
    QStringList tests;
    for (const QString &c : view.EqualColumns)
        tests << QStringLiteral("(%1=:vwOwner)").arg(c);
    for (const QString &c : view.ListColumns) {
        // Four tests find a whole name in a comma list: "ann" matches "ann,bob", "bob,ann",
        // "bob,ann,eve" and "ann" alone, but not "joanna".
        tests << QStringLiteral("(%1 LIKE :vwOwnerFirst ESCAPE '\\')").arg(c)
              << QStringLiteral("(%1 LIKE :vwOwnerLast ESCAPE '\\')").arg(c)
              << QStringLiteral("(%1 LIKE :vwOwnerInside ESCAPE '\\')").arg(c)
              << QStringLiteral("(%1=:vwOwner)").arg(c);
    }
    if (params) {
        params->insert(QStringLiteral("vwOwner"), userName);
        // The patterns are added only when the condition names them. Only they need escaping,
        // because the equality test has no wildcards.
        if (!view.ListColumns.isEmpty()) {
            const QString e = SqlIdent::escapeLike(userName);
            params->insert(QStringLiteral("vwOwnerFirst"), e + QStringLiteral(",%"));
            params->insert(QStringLiteral("vwOwnerLast"), QStringLiteral("%,") + e);
            params->insert(QStringLiteral("vwOwnerInside"), QStringLiteral("%,") + e + QStringLiteral(",%"));
        }
    }
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
