/*
 * Takes the program from its start to an open database, and back. start() resets the state shared
 * through session(), lets startSession() set the client id and switches, opens the database and
 * then adds the title, versions and date formats. When opening fails, stop() closes the connection
 * and releases the folder lock.
 */
#include "programentry.h"

#include "autobackup.h"
#include "databaseopener.h"
#include "displayformats.h"
#include "serversettings.h"
#include "session.h"
#include "timestampids.h"

#include <QCoreApplication>
#include <QLocale>
#include <dbconnection.h>
#include <folderlock.h>
#include <usersettings.h>

bool ProgramEntry::start()
{
    Session &s = session();
    s.reset();
    ServerSettings::reset();
    AutoBackup::State = 0;
    AutoBackup::Time = QTime();
    startSession();
    s.ServerStatusText.clear();
    if (!DatabaseOpener::open(0)) {
        stop();
        return false;
    }
    s.ServerStatusText.clear();
    s.ProductTitle = QStringLiteral("Varnello企管软件 V") + s.versionText();
    s.DataVersionDate = 20089;
    s.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    s.ShortTimeFormat = QStringLiteral("hh:mm:ss");
    s.LocalDatabaseMode = 1;
    return true;
}

void ProgramEntry::stop()
{
    session().OpenWindowList.clear();
    DbConnection::close();
    FolderLock::release();
}

void ProgramEntry::startSession()
{
    Session &s = session();
    s.OpenWindowList.clear();
    UserSettings::write(QStringLiteral("qvzr4path"), QCoreApplication::applicationFilePath());
    QString id = UserSettings::read(QStringLiteral("qvuxclipra"));
    // The id is made once and kept in the per-user settings, so later starts read the same one
    // back.
    if (id.trimmed().isEmpty()) {
        id = TimeStampIds::next();
        UserSettings::write(QStringLiteral("qvuxclipra"), id);
    }
    s.ClientId = id;
    s.ShowDiscount = 1;
    s.ShowStockBillPrices = 1;
    s.SystemMessageMinutes = 0;
    DisplayFormats::load();
    s.CanCreateOutboundBill = -1;
    s.LockScreenMode = 0;
    s.ExtendedLineMode = 1;
    s.ProductLineColumns = LineColumnSwitches{};
    // Switch numbers count from 1 and the array from 0: switch 13 is element 12.
    for (int n : {1, 2, 4, 13})
        s.ProductLineColumns.Switches[size_t(n - 1)] = 1;
    s.CurrentListCondition.clear();
}
