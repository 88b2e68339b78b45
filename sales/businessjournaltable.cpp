#include "businessjournaltable.h"

#include <sqlquery.h>
#include <transactionguard.h>

bool BusinessJournalTable::ensure(QString *error)
{
    const char *statements[] = {
        "CREATE TABLE IF NOT EXISTS tlSalejournal (iID INTEGER PRIMARY KEY, sSortNo TEXT DEFAULT '0001', "
        "sSortName TEXT DEFAULT '所有业务日志', sNo TEXT, sName TEXT, sType TEXT, sEmAgent TEXT, dDate TEXT, sMemo TEXT, "
        "sConfLm TEXT, sHabitus TEXT DEFAULT '待批示', dConf TEXT, sConfirm TEXT)",
        "CREATE INDEX IF NOT EXISTS ix_tlSalejournal_date ON tlSalejournal (dDate)",
        "CREATE INDEX IF NOT EXISTS ix_tlSalejournal_author ON tlSalejournal (sEmAgent, dDate)",
        "CREATE INDEX IF NOT EXISTS ix_tlSalejournal_sortno ON tlSalejournal (sSortNo COLLATE NOCASE)",
    };
    TransactionGuard tx;
    if (tx.active()) {
        bool ok = true;
        for (const char *sql : statements)
            ok = ok && SqlQuery::run(QString::fromUtf8(sql), {}, error);
        if (ok && tx.commit())
            return true;
    }
    if (error && error->isEmpty())
        *error = QStringLiteral("the table tlSalejournal could not be made");
    return false;
}
