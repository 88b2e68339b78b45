/*
 * Fills the window registry for tests in three extents: everything, everything less the factories,
 * or the generic windows alone.
 */
#include "shippedwindows.h"

#include <editorswindows.h>
#include <importwindows.h>
#include <listwindows.h>
#include <programwindows.h>
#include <windowregistry.h>

void registerShippedWindows()
{
    ProgramWindows::registerAll();
}

void registerShippedRoutes()
{
    registerShippedWindows();
    // Comes last, because registering afterwards would bring factories back.
    WindowRegistry::instance().clearFactories();
}

void registerGenericWindows()
{
    EditorsWindows::registerWindows();
    ImportWindows::registerWindows();
    ListWindows::registerWindows();
}
