#pragma once

// Registers the editors of sales and service by module number.
namespace SalesWindows {
void registerWindows();
// Only what the shared parts ask of the sales modules (module traits),
// without windows or schema work: for programs that bring their own windows.
void registerTraits();
}
