#pragma once

// Registers the windows and editors of the products and stock, and the
// seed step of the demonstration products.
namespace ProductsWindows {
void registerWindows();
// What the shared parts know of the products modules (list, number, stock
// and picker traits), without the windows, commands and seeds: for tests
// that build the editors themselves.
void registerTraits();
}
