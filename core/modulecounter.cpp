#include "modulecounter.h"

#include <QDebug>
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <sqlquery.h>
#include <transactionguard.h>
#include <documentnumber.h>
#include <clock.h>

int ModuleCounter::next(int moduleNo)
{
    TransactionGuard tx;
    if (!tx.active())
        return -1;
    // Raise first, then read: the row stays locked by this transaction in
    // between, so no other caller can read the same value.
    SqlQuery raise(QStringLiteral("UPDATE TllMyTable_f SET iValue=COALESCE(iValue,0)+1 WHERE iSerNo=:SerNo"));
    raise.bind(QStringLiteral("SerNo"), moduleNo);
    if (!raise.exec())
        return -1;   // logged with its SQL by the data layer
    if (raise.numRowsAffected() < 1)
        return -1;
    SqlQuery read(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:SerNo"));
    read.bind(QStringLiteral("SerNo"), moduleNo);
    if (!read.open() || !read.next())
        return -1;
    const int value = read.integer(QStringLiteral("iValue"));
    read.close();
    return tx.commit() ? value : -1;
}

int ModuleCounter::proposal(int moduleNo, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:SerNo"));
    q.bind(QStringLiteral("SerNo"), moduleNo);
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    if (!opened || !q.next())
        return 0;
    return q.integer(QStringLiteral("iValue")) + 1;
}

void ModuleCounter::documentNo(const QString &Prefix, int ModuleNo, int DateStyle, int Counter, QString &DocNo)
{
    DocNo.clear();
    qint64 counter = Counter;
    if (counter <= 0) {
        // Only a proposal: the editor takes the real id when it saves.
        bool ok = false;
        counter = ModuleCounter::proposal(ModuleNo, &ok);
        if (!ok)
            return;
    }
    DocNo = DocumentNumber::make(Prefix, ModuleNo, DateStyle, counter, Clock::today());
}
