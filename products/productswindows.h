#pragma once

// Registers the windows and editors of the products and stock, and the
// seed step of the demonstration products.
namespace ProductsWindows {
void registerWindows();
}
