#include "moduletraitsregistry.h"

ModuleTraitsRegistry &ModuleTraitsRegistry::instance()
{
    static ModuleTraitsRegistry registry;
    return registry;
}

const ModuleTraits &ModuleTraitsRegistry::of(int moduleNo) const
{
    static const ModuleTraits none;
    const auto it = m_traits.constFind(moduleNo);
    return it == m_traits.cend() ? none : *it;
}
