#pragma once

// Display modes of the module list window: the pages of its list notebook,
// in this order, and what the statements are built for.
namespace ListDisplay {
inline constexpr int DbGrid = 0;       // the database grid, read as it scrolls
inline constexpr int StringGrid = 1;   // one page in a grid
inline constexpr int ListView = 2;     // one page in a list
inline constexpr int Statistics = 3;   // the statistics table
} // namespace ListDisplay
