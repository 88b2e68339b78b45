#include "shippedwindows.h"

#include <programwindows.h>
#include <windowregistry.h>

void registerShippedWindows()
{
    ProgramWindows::registerAll();
}

void registerShippedRoutes()
{
    registerShippedWindows();
    WindowRegistry::instance().clearFactories();
}
