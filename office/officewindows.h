#pragma once

// Registers the editors of the office records by module number.
namespace OfficeWindows {
void registerWindows();
}
