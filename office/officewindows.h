#pragma once

// Registers the editors of the office records by module number.
namespace OfficeWindows {
void registerWindows();
// What the shared parts know of the office modules (views, list, number
// and rights traits), without the windows: for tests that build the
// editors themselves.
void registerTraits();
}
