#include "quotestage.h"

#include "salesmodules.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
const QString kTable = QStringLiteral("tlsalechance");
const QString kKey = QStringLiteral("iSaleFlow");

// The first stage in order whose name is the text of nameSql.
QString stageOf(const QString &nameSql)
{
    return QStringLiteral("SELECT b.IDinfo FROM TllMyBaseInfo b WHERE b.iTypeID=%1 AND TRIM(b.sName)=TRIM(%2) "
                          "ORDER BY b.fReserve1, b.IDinfo LIMIT 1")
        .arg(SalesModules::SalesStages)
        .arg(nameSql);
}
} // namespace

QVariant QuoteStage::keyOf(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QVariant();
    const QVariant id = SqlQuery::scalar(stageOf(QStringLiteral(":aName")), {{QStringLiteral("aName"), name}});
    return id.isValid() && !id.isNull() ? QVariant(id.toInt()) : QVariant();
}

QVariant QuoteStage::keyToSave(const QString &loadedName, const QVariant &loadedKey, const QString &name)
{
    if (name == loadedName && loadedKey.isValid() && !loadedKey.isNull())
        return loadedKey.toInt();
    return keyOf(name);
}

bool QuoteStage::ensureKeys(QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The funnel's index is made by this step: a file without it has not
    // had its quotes keyed yet, whether the column came with the step or
    // was added before.
    bool ok = true;
    const bool done = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                                                      "name='ix_tlsalechance_stage'"),
                                       {}, &ok)
                          .toInt()
                      > 0;
    if (!ok)
        return fail(QStringLiteral("the quotes' indexes cannot be read"));
    if (done)
        return true;
    TransactionGuard tx;
    if (!tx.active())
        return fail(QStringLiteral("the quotes' stage keys could not be added"));
    if (!QSqlDatabase::database().record(kTable).contains(kKey)
        && !SqlQuery::run(QStringLiteral("ALTER TABLE tlsalechance ADD COLUMN iSaleFlow INTEGER")))
        return fail(QStringLiteral("the quotes' stage keys could not be added"));
    // The funnel's counts read only these indexes: of all time in the
    // order they are grouped, of a short period through the dates.
    const QStringList statements{
        QStringLiteral("UPDATE tlsalechance SET iSaleFlow=(") + stageOf(QStringLiteral("tlsalechance.sSaleFlow"))
            + QStringLiteral(") WHERE iSaleFlow IS NULL"),
        QStringLiteral("DROP INDEX IF EXISTS ix_tlsalechance_funnel"),
        QStringLiteral("DROP INDEX IF EXISTS ix_tlsalechance_funnelall"),
        QStringLiteral("CREATE INDEX ix_tlsalechance_stage ON tlsalechance "
                       "(shabitus, iSaleFlow, sCustom, sSortNo, dDate, fRealTotalMoney)"),
        QStringLiteral("CREATE INDEX ix_tlsalechance_stagedate ON tlsalechance "
                       "(shabitus, dDate, iSaleFlow, sCustom, sSortNo, fRealTotalMoney)"),
    };
    for (const QString &sql : statements) {
        if (!SqlQuery::run(sql))
            return fail(QStringLiteral("the quotes' stage keys could not be added"));
    }
    return tx.commit() || fail(QStringLiteral("the quotes' stage keys could not be added"));
}
