#include "calendarwindows.h"
#include "tfmannounce.h"
#include "tfmeditannounce.h"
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
    r.registerNamed(QStringLiteral("TFmannounce"), [](QWidget *parent) -> QWidget * {
        return new TFmannounce(parent);
    });
    r.registerNamed(QStringLiteral("TFmEditannounce"), [](QWidget *parent) -> QWidget * {
        return new TFmEditannounce(parent);
    });
}

} // namespace CalendarWindows
