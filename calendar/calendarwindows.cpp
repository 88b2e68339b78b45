#include "calendarwindows.h"
#include "calendarmodules.h"
#include "calendardemo.h"
#include "announcementboard.h"
#include "assistantwindow.h"
#include "businesscalendarwindow.h"
#include "announcementeditor.h"
#include "colourcategories.h"
#include "memonoteeditor.h"
#include "scheduleentryeditor.h"
#include "notelistwindow.h"
#include "workdeskwindow.h"
#include "personalcalendarwindow.h"

#include <moduletraitsregistry.h>
#include <modulewindowtabs.h>
#include <schemainstaller.h>
#include <singlewindows.h>
#include <windowregistry.h>

namespace CalendarWindows {

void registerWindows()
{
    // A file made before the calendar gets its colour categories at the
    // next start; a new one gets them right after the scripts.
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("schedule colour categories"),
                                                ColourCategories::ensureRows);
    SchemaInstaller::instance().registerSeed(8, QStringLiteral("schedule entries"), CalendarDemo::fill);
    // Notes are the user's own, with rights and no category; the schedule
    // has no rights panel.
    ModuleTraitsRegistry &t = ModuleTraitsRegistry::instance();
    t.edit(CalendarModules::MemoNotes).Rights.Grid = RightsTraits::Panel::RowsOnly;
    t.edit(CalendarModules::Announcements).NumberPrefix = QStringLiteral("GG");
    t.edit(CalendarModules::Schedule).Rights.Grid = RightsTraits::Panel::Nothing;
    // Clearing the schedule clears the people and links of its entries.
    t.edit(CalendarModules::Schedule).SideTables = {{QStringLiteral("tCancUsers"), QStringLiteral("的联系人]")},
                                                    {QStringLiteral("tCancLinks"), QStringLiteral("的联系人]")}};
    WindowRegistry &r = WindowRegistry::instance();
    // The two editors are found under their form names, where the windows
    // that open them directly look for them too.
    r.registerRoute(EditorRoute::to(CalendarModules::MemoNotes, "TFmEditMemoNote").noSortType().viaRecordOpener());
    r.registerRoute(EditorRoute::to(CalendarModules::Announcements, "TFmEditannounce"));
    r.registerNamed(QStringLiteral("TFmEditMemoNote"), [](QWidget *parent) -> QWidget * {
        return new MemoNoteEditor(parent);
    });
    // The business calendar lists the business contacts, and the user's own
    // through their view; the note list keeps one instance, which
    // WindowOpeners::openNoteList shares.
    for (int asked : {6019, 6108})
        r.registerSpecialList(asked, {QStringLiteral("TFmBusinessCalendar"), 6019, false});
    r.registerSpecialList(CalendarModules::MemoNotes, {QStringLiteral("TFmMyNoteList"), CalendarModules::MemoNotes, true});
    r.registerOwnWindow({.Modules = {5005}, .Window = QStringLiteral("TfrmCalendar")});
    r.registerOwnWindow({.Modules = {CalendarModules::Announcements}, .Window = QStringLiteral("TFmannounce"), .Roles = true,
                         .SortType = true, .Rights = true});
    // The work desk keeps one instance, shared with its own opener.
    r.registerOwnWindow({.Modules = {4970}, .Window = QStringLiteral("TFmRemindCRMWork"), .Roles = true,
                         .RequestedAsModule = true, .SortType = true, .Rights = true, .Single = true});
    r.registerNamed(QStringLiteral("TFmRemindCRMWork"), [](QWidget *parent) -> QWidget * { return new WorkDeskWindow(parent); });
    // The assistant: one instance, shown without a tab.
    // Opened again, it lists the day anew.
    r.registerBuiltIn(-1800, [](const OpenModuleRequest &, const ModuleRoute &) {
        bool created = false;
        QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMysupperasis_f"), nullptr, &created);
        if (auto *assistant = qobject_cast<AssistantWindow *>(w); assistant && !created)
            assistant->reopen();
        ModuleWindowTabs::showWithoutTab(w, 0);
    });
    r.registerNamed(QStringLiteral("TFmMysupperasis_f"), [](QWidget *) -> QWidget * { return new AssistantWindow; });
    r.registerNamed(QStringLiteral("TFmMyNoteList"), [](QWidget *parent) -> QWidget * {
        return new NoteListWindow(parent);
    });
    r.registerNamed(QStringLiteral("TFmBusinessCalendar"), [](QWidget *parent) -> QWidget * {
        return new BusinessCalendarWindow(parent);
    });
    r.registerNamed(QStringLiteral("TfrmCalendar"), [](QWidget *parent) -> QWidget * {
        return new PersonalCalendarWindow(parent);
    });
    // The entry editor is opened by the calendar only.
    r.registerNamed(QStringLiteral("TfrmEditCanc"), [](QWidget *parent) -> QWidget * {
        return new ScheduleEntryEditor(parent);
    });
    r.registerNamed(QStringLiteral("TFmannounce"), [](QWidget *parent) -> QWidget * {
        return new AnnouncementBoard(parent);
    });
    r.registerNamed(QStringLiteral("TFmEditannounce"), [](QWidget *parent) -> QWidget * {
        return new AnnouncementEditor(parent);
    });
}

} // namespace CalendarWindows
