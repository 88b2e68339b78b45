/*
 * Stores what the subsystems register and answers lookups by module number or form name. A miss
 * gives nullptr or an empty factory, and a later registration under the same key takes the earlier
 * one's place. Listings come back in sorted order.
 */
#include "windowregistry.h"

#include <algorithm>

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::registerRoute(const EditorRoute &route, Factory f)
{
    m_routes.insert_or_assign(route.ModuleNo, route);
    // Without a factory, an editor registered earlier for this module stays in place.
    if (f)
        registerEditor(route.ModuleNo, std::move(f));
}

const EditorRoute *WindowRegistry::route(int moduleNo) const
{
    const auto it = m_routes.find(moduleNo);
    return it == m_routes.end() ? nullptr : &it->second;
}

QList<EditorRoute> WindowRegistry::routes() const
{
    QList<EditorRoute> all;
    // std::map iterates by key, so the routes need no sorting, unlike the QHash keys below.
    for (const auto &[moduleNo, route] : m_routes)
        all << route;
    return all;
}

QStringList WindowRegistry::names() const
{
    QStringList all = m_named.keys();
    all.sort();
    return all;
}

QList<int> WindowRegistry::editorModules() const
{
    QList<int> all = m_editors.keys();
    std::sort(all.begin(), all.end());
    return all;
}

QList<int> WindowRegistry::windowModules() const
{
    QList<int> all = m_windows.keys();
    std::sort(all.begin(), all.end());
    return all;
}

void WindowRegistry::registerOwnWindow(const OwnWindowEntry &entry)
{
    // Each listed module gets its own copy of the entry.
    for (int moduleNo : entry.Modules)
        m_ownWindows.insert_or_assign(moduleNo, entry);
}

const SpecialListWindow *WindowRegistry::specialList(int requestedModuleNo) const
{
    const auto it = m_specialLists.constFind(requestedModuleNo);
    // Points into the QHash: a later registerSpecialList() may move the entry, so the pointer must
    // not be kept.
    return it == m_specialLists.cend() ? nullptr : &it.value();
}

const OwnWindowEntry *WindowRegistry::ownWindow(int moduleNo) const
{
    const auto it = m_ownWindows.find(moduleNo);
    return it == m_ownWindows.end() ? nullptr : &it->second;
}

void WindowRegistry::clear()
{
    clearFactories();
    m_routes.clear();
    m_lineViews.clear();
    m_specialLists.clear();
    m_ownWindows.clear();
    m_builtIns.clear();
}

void WindowRegistry::clearFactories()
{
    m_windows.clear();
    m_editors.clear();
    m_named.clear();
    m_login = nullptr;
}
