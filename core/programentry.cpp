#include "programentry.h"

#include "session.h"
#include "moduleservices.h"
#include "sharedservices.h"

#include <QLocale>
#include <dbconnection.h>

bool ProgramEntry::start()
{
    Session &s = session();
    s.reset();
    new SharedServices();
    new ModuleServices();
    s.ServerStatusText.clear();
    if (!DM->OpenDatabase(0)) {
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
    delete DM;
    delete dmNormal;
    DbConnection::close();
}
