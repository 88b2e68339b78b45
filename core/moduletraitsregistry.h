#pragma once
#include "moduletraits.h"

#include <QHash>

// The traits the feature folders declare for their modules, read by the
// core. Widget-free, so stores and queries may ask it too.
class ModuleTraitsRegistry
{
public:
    static ModuleTraitsRegistry &instance();

    // The module's traits to fill in; several folders may add to one module.
    ModuleTraits &edit(int moduleNo) { return m_traits[moduleNo]; }
    // The module's traits, the defaults when none were declared.
    const ModuleTraits &of(int moduleNo) const;
    // Every module something was declared for, in ascending order.
    QList<int> modules() const;
    // Shorthand for the common read.
    static const ModuleTraits &get(int moduleNo) { return instance().of(moduleNo); }
    // Tells the user when the data is older than the module needs.
    static void tellOldData(int ModuleNo);

private:
    QHash<int, ModuleTraits> m_traits;
};
