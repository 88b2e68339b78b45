#pragma once

// Registers the windows that the core itself owns, so that they open through
// the same registry as the windows of the other subsystems.
namespace CoreWindows {
void registerWindows();
}
