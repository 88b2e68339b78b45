#pragma once
#include "moduletraits.h"

#include <QList>
#include <map>

// The traits the feature folders declare for their modules, read by the
// core. Widget-free, so stores and queries may ask it too.
class ModuleTraitsRegistry
{
public:
    static ModuleTraitsRegistry &instance();

    // The module's traits to fill in; several folders may add to one module.
    // The reference stays valid while further modules are declared.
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
    // A map whose entries never move: a folder holds one module's traits
    // while it declares another's.
    std::map<int, ModuleTraits> m_traits;
};
