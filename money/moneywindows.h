#pragma once

// Registers the money documents' editors, windows and traits.
namespace MoneyWindows {
void registerWindows();
}
