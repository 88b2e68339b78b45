#include "moduletraitsregistry.h"

#include <algorithm>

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

QList<int> ModuleTraitsRegistry::modules() const
{
    QList<int> out = m_traits.keys();
    std::sort(out.begin(), out.end());
    return out;
}
