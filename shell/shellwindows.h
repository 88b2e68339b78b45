#pragma once

// Registers the windows of the main window, login and administration.
namespace ShellWindows {
void registerWindows();
}
