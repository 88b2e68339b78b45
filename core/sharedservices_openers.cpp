// The automatic backup of SharedServices.
#include "sharedservices.h"

#include "backuptoolform.h"
#include "combinedqueryform.h"
#include "coremodules.h"
#include "duplicatenumber.h"
#include "formlauncher.h"
#include "groupmoduletree.h"
#include "moduledispatcher.h"
#include "mainwindowhost.h"
#include "moduleform.h"
#include "moduletraitsregistry.h"
#include "modulewindowtabs.h"
#include "navigationpage.h"
#include "partnereditoropener.h"
#include "partnerselectionform.h"
#include "reminderdialogform.h"
#include "session.h"
#include "singlewindows.h"
#include "moduleservices.h"
#include "textprintform.h"
#include "voicecallform.h"
#include "windowregistry.h"

#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUrl>
#include <clock.h>
#include <dialogs.h>
#include <waitcursor.h>
#include <datafolder.h>

// AutoBackupState carries the arming from one call to the next: 0 means nothing is pending, 2
// means a backup waits for AutoBackupTime. Step 1 sets it and starts the main window's clock; step
// 2 does nothing until the time is reached.
void SharedServices::AutoBackupStep(int Step)
{
    const QString toolName = QStringLiteral("TFmBackup");
    if (Step == 0) {
        if (QWidget *tool = SingleWindows::obtain(toolName, nullptr))
            tool->show();
        return;
    }
    MainWindowHost *main = session().MainHost;
    if (Step == 1) {
        // Arming starts from the idle state, so each early return below leaves no backup pending.
        AutoBackupState = 0;
        // Qt counts Monday as 1 and Sunday as 7, so on a Wednesday the value "Atbakdaz3" must be
        // "1" for a backup to be armed.
        const int day = Clock::today().dayOfWeek();
        if (SettingsList.value(QStringLiteral("Atbakdaz") + QString::number(day), QString()) != QLatin1String("1"))
            return;
        const QString canText = SettingsList.value(QStringLiteral("AtbakdaCan"), QStringLiteral("0"));
        bool ok = false;
        const int can = canText.trimmed().toInt(&ok);
        if (!ok) {
            Dialogs::error(QStringLiteral("'%1' is not a valid integer value").arg(canText));
            return;
        }
        // Other numbers, including the default 0, leave the backup unarmed without a message.
        if (can == 1 || can == 2) {
            // A time that does not read is refused like a mode that does
            // not: an unreadable time would back up at the first tick.
            const QString timeText
                = SettingsList.value(QStringLiteral("AtbakdaTime"), QStringLiteral("12:30")).trimmed();
            // The format must match the whole text, so "9:05" is read here and "9:05:30" only by
            // the second attempt.
            QTime at = QTime::fromString(timeText, QStringLiteral("h:mm"));
            if (!at.isValid())
                at = QTime::fromString(timeText, QStringLiteral("h:mm:ss"));
            if (!at.isValid()) {
                Dialogs::error(QStringLiteral("'%1' is not a valid time").arg(timeText));
                return;
            }
            AutoBackupState = 2;
            AutoBackupTime = at;
            if (main)
                main->runAutoBackupClock(true);
        }
        return;
    }
    // Only the time of day is compared. Armed at 14:00 for 12:30, the backup therefore runs at the
    // first step 2 after that.
    if (Step != 2 || AutoBackupState != 2 || Clock::time() < AutoBackupTime)
        return;
    // Disarmed before the work starts, so a further step 2 during or after the backup returns at
    // once and a failed copy is not repeated.
    AutoBackupState = 0;
    if (main)
        main->runAutoBackupClock(false);
    QWidget *tool = SingleWindows::obtain(toolName, nullptr);
    auto *backup = dynamic_cast<BackupToolForm *>(tool);
    // The cast gives null both for a missing window and for one of another type; the backup is
    // then dropped, as the state is already idle.
    if (!backup)
        return;
    backup->AutomaticRun = 1;
    // The copy reads through the open connection, so the windows that are
    // open keep their database; the tool reports a copy that failed.
    if (backup->BackupDatabase(1))
        backup->showAutomaticBackupDone(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                        + QStringLiteral(" 数据自动备份完成"));
}
