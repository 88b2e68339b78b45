#pragma once

// Registers the office record editors with the window registry.
namespace OfficeWindows {
void registerWindows();
}
