#include "calendarwindows.h"
#include "tfmeditmemonote.h"
#include "tfmmynotelist.h"

#include <windowregistry.h>

namespace CalendarWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerNamed(QStringLiteral("TFmEditMemoNote"), [](QWidget *parent) -> QWidget * {
        return new TFmEditMemoNote(parent);
    });
    r.registerNamed(QStringLiteral("TFmMyNoteList"), [](QWidget *parent) -> QWidget * {
        return new TFmMyNoteList(parent);
    });
}

} // namespace CalendarWindows
