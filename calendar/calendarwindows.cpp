#include "calendarwindows.h"
#include "announcementboard.h"
#include "announcementeditor.h"
#include "memonoteeditor.h"
#include "notelistwindow.h"

#include <windowregistry.h>

namespace CalendarWindows {

void registerWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerNamed(QStringLiteral("TFmEditMemoNote"), [](QWidget *parent) -> QWidget * {
        return new MemoNoteEditor(parent);
    });
    r.registerNamed(QStringLiteral("TFmMyNoteList"), [](QWidget *parent) -> QWidget * {
        return new NoteListWindow(parent);
    });
    r.registerNamed(QStringLiteral("TFmannounce"), [](QWidget *parent) -> QWidget * {
        return new AnnouncementBoard(parent);
    });
    r.registerNamed(QStringLiteral("TFmEditannounce"), [](QWidget *parent) -> QWidget * {
        return new AnnouncementEditor(parent);
    });
}

} // namespace CalendarWindows
