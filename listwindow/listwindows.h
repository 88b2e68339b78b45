#pragma once

// The module list window and its dialogs under their form names, and what
// the list window serves for modules without a folder of their own.
namespace ListWindows {
void registerWindows();
}
