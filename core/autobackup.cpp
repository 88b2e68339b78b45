#include "autobackup.h"

#include "backuptoolform.h"
#include "mainwindowhost.h"
#include "serversettings.h"
#include "session.h"
#include "singlewindows.h"

#include <QWidget>
#include <clock.h>
#include <dialogs.h>

void AutoBackup::step(int Step)
{
    const QString toolName = QStringLiteral("TFmBackup");
    if (Step == 0) {
        if (QWidget *tool = SingleWindows::obtain(toolName, nullptr))
            tool->show();
        return;
    }
    MainWindowHost *main = session().MainHost;
    if (Step == 1) {
        State = 0;
        const int day = Clock::today().dayOfWeek();
        if (ServerSettings::SettingsList.value(QStringLiteral("Atbakdaz") + QString::number(day), QString()) != QLatin1String("1"))
            return;
        const QString canText = ServerSettings::SettingsList.value(QStringLiteral("AtbakdaCan"), QStringLiteral("0"));
        bool ok = false;
        const int can = canText.trimmed().toInt(&ok);
        if (!ok) {
            Dialogs::error(QStringLiteral("设置文件Settings.ini中[AtbakdaCan]的值“%1”不是有效的整数，自动备份没有启用。").arg(canText));
            return;
        }
        if (can == 1 || can == 2) {
            // A time that does not read is refused like a mode that does
            // not: an unreadable time would back up at the first tick.
            const QString timeText
                = ServerSettings::SettingsList.value(QStringLiteral("AtbakdaTime"), QStringLiteral("12:30")).trimmed();
            QTime at = QTime::fromString(timeText, QStringLiteral("h:mm"));
            if (!at.isValid())
                at = QTime::fromString(timeText, QStringLiteral("h:mm:ss"));
            if (!at.isValid()) {
                Dialogs::error(
                    QStringLiteral("设置文件Settings.ini中[AtbakdaTime]的值“%1”不是有效的时间（时:分），自动备份没有启用。").arg(timeText));
                return;
            }
            State = 2;
            Time = at;
            if (main)
                main->runAutoBackupClock(true);
        }
        return;
    }
    if (Step != 2 || State != 2 || Clock::time() < Time)
        return;
    State = 0;
    if (main)
        main->runAutoBackupClock(false);
    QWidget *tool = SingleWindows::obtain(toolName, nullptr);
    auto *backup = dynamic_cast<BackupToolForm *>(tool);
    if (!backup)
        return;
    backup->AutomaticRun = 1;
    // The copy reads through the open connection, so the windows that are
    // open keep their database; the tool reports a copy that failed.
    if (backup->BackupDatabase(1))
        backup->showAutomaticBackupDone(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                        + QStringLiteral(" 数据自动备份完成"));
}
