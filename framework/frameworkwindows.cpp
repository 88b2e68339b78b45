/*
 * Defines an empty function, so calling it has no effect.
 */
#include "frameworkwindows.h"

#include <windowregistry.h>

namespace FrameworkWindows {

void registerWindows()
{
}

} // namespace FrameworkWindows
