#pragma once

// Registers the generic module windows (list, edit, picker...).
namespace FrameworkWindows {
void registerWindows();
}
