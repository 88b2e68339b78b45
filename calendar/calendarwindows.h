#pragma once

// Registers the windows and editors of the calendars, notes and
// announcements with the window registry.
namespace CalendarWindows {
void registerWindows();
}
