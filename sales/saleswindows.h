#pragma once

// Registers the editors of sales and service by module number.
namespace SalesWindows {
void registerWindows();
}
