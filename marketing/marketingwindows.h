#pragma once

// Registers the editors of market clues, marketing plans, promotions and
// gifts by module number, and the sales funnel by its form name.
namespace MarketingWindows {
void registerWindows();
}
