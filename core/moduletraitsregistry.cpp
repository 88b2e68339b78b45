#include "moduletraitsregistry.h"
#include "coremodules.h"

#include <session.h>
#include <dialogs.h>

ModuleTraitsRegistry &ModuleTraitsRegistry::instance()
{
    static ModuleTraitsRegistry registry = [] {
        ModuleTraitsRegistry r;
        // Core files the system's own memo notes, so their prefix is known
        // in a program without a note editor too.
        r.edit(Module::MemoNote).NumberPrefix = QStringLiteral("BQ");
        return r;
    }();
    return registry;
}

const ModuleTraits &ModuleTraitsRegistry::of(int moduleNo) const
{
    static const ModuleTraits none;
    const auto it = m_traits.find(moduleNo);
    return it == m_traits.cend() ? none : it->second;
}

QList<int> ModuleTraitsRegistry::modules() const
{
    QList<int> out;
    out.reserve(qsizetype(m_traits.size()));
    for (const auto &entry : m_traits)
        out << entry.first;
    return out;
}

void ModuleTraitsRegistry::tellOldData(int ModuleNo)
{
    const ModuleTraits &t = ModuleTraitsRegistry::get(ModuleNo);
    if (session().DataStructureVersion < t.MinimumDataVersion)
        Dialogs::info(t.OldDataMessage);
}
