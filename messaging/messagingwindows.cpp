#include "messagingwindows.h"

#include "alarmwindow.h"
#include "messagewindow.h"
#include "reminderdesigner.h"
#include "remindstore.h"
#include "voicetool.h"

#include <schemainstaller.h>
#include <windowregistry.h>

namespace MessagingWindows {

void registerWindows()
{
    // Databases made before the reminders get their table at the next start.
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("timed reminders"), [](QString *error) {
        const bool ok = RemindStore::ensureTable();
        if (!ok && error)
            *error = QStringLiteral("the table Remind could not be made");
        return ok;
    });
    WindowRegistry &r = WindowRegistry::instance();
    // The alarm window, the message window and the voice tool are single
    // windows that their openers create and keep.
    r.registerNamed(QStringLiteral("TFmMyTimeRemind"), [](QWidget *parent) -> QWidget * {
        return new AlarmWindow(parent);
    });
    r.registerNamed(QStringLiteral("TRemindDsgnForm"), [](QWidget *parent) -> QWidget * {
        return new ReminderDesigner(parent);
    });
    r.registerNamed(QStringLiteral("TFmMyQVMSG"), [](QWidget *parent) -> QWidget * {
        return new MessageWindow(parent);
    });
    r.registerNamed(QStringLiteral("TFmMyQvPhone"), [](QWidget *parent) -> QWidget * {
        return new VoiceTool(parent);
    });
}

} // namespace MessagingWindows
