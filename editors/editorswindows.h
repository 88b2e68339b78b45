#pragma once

// The generic record editor and the dialogs of the editor frame, under
// their form names.
namespace EditorsWindows {
void registerWindows();
}
