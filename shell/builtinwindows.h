#pragma once

// The built-in windows the module dispatcher opens under negative module
// numbers: the navigation page, the lookup-list settings, users and rights
// and the data initialisation.
namespace BuiltInWindows {
void registerOpeners();
}
