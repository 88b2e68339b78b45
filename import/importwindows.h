#pragma once

// The workbook import wizard, under its form name.
namespace ImportWindows {
void registerWindows();
}
