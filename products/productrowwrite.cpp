/*
 * Binds the product id to an update the caller has prepared, runs it and turns the outcome into a
 * StoreResult; other parameters must be bound beforehand.
 */
#include "productrowwrite.h"

#include <QLoggingCategory>
#include <sqlquery.h>

Q_LOGGING_CATEGORY(lcProductRow, "quenda.products.rows")

StoreResult ProductRowWrite::exec(SqlQuery &update, int productId, const QString &goneText)
{
    update.bind(QStringLiteral("aiID"), productId);
    if (!update.exec()) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        r.error = update.lastError();
        return r;
    }
    // More than one changed row fails as well.
    if (update.numRowsAffected() != 1) {
        qCWarning(lcProductRow) << "no product row" << productId << "to write:" << update.sql();
        return StoreResult::failed(goneText);
    }
    return StoreResult();
}
