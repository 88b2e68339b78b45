#pragma once

// Registers what after-sales service brings to the program: its tables for
// new and older databases, the service order, feedback and revisit editors,
// and the dispatch board.
namespace ServiceWindows {
void registerWindows();
}
