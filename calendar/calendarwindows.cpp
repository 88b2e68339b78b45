#include "calendarwindows.h"

namespace CalendarWindows {

void registerWindows()
{
}

} // namespace CalendarWindows
