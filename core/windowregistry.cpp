#include "windowregistry.h"

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::clear()
{
    m_windows.clear();
    m_editors.clear();
    m_named.clear();
    m_login = nullptr;
}
