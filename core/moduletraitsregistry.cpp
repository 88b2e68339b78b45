#include "moduletraitsregistry.h"

#include <algorithm>
#include <session.h>
#include <dialogs.h>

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

void ModuleTraitsRegistry::tellOldData(int ModuleNo)
{
    const ModuleTraits &t = ModuleTraitsRegistry::get(ModuleNo);
    if (session().DataStructureVersion < t.MinimumDataVersion)
        Dialogs::info(t.OldDataMessage);
}
