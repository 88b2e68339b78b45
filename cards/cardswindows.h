#pragma once

// The business-card folder's window, dialogs and module traits.
namespace CardsWindows {
void registerWindows();
}
