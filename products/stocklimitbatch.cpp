/*
 * Turns a category code and a typed number into a single UPDATE over that category's products.
 * Blank or unreadable input is refused before a transaction is opened, and the caller reads the
 * outcome, with the number of changed rows, from the StoreResult.
 */
#include "stocklimitbatch.h"

#include "linenumber.h"

#include <dbconnection.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
QString categoryWhere()
{
    return DbConnection::caseInsensitiveLike(QStringLiteral("sSortNo"), QStringLiteral(":asSortNo"));
}
// Code 0001 gives the pattern 0001%, which covers the category itself and sub-categories such as
// 000102.
QString prefix(const QString &code)
{
    return SqlIdent::escapeLike(code.trimmed()) + QLatin1Char('%');
}
} // namespace

StoreResult StockLimitBatch::parse(const QString &typed, double *value)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return StoreResult::refused(QStringLiteral("请您先录入警戒数"));
    if (!LineNumber::parse(t, value))
        return StoreResult::refused(QStringLiteral("警戒数[") + t + QStringLiteral("]不是有效的数字,请重新录入"));
    return StoreResult();
}

StoreResult StockLimitBatch::apply(const QString &categoryCode, Limit limit, const QString &typed)
{
    if (categoryCode.trimmed().isEmpty())
        return StoreResult::refused(QStringLiteral("请您先选择仓库"));
    double value = 0;
    StoreResult r = parse(typed, &value);
    if (!r.ok())
        return r;
    const QString column = limit == Upper ? QStringLiteral("fwhmax") : QStringLiteral("fwhmin");
    TransactionGuard tx;
    // Rows that already hold the limit are left alone: rewriting them would
    // only write their pages again, and the count says how many products
    // changed.
    SqlQuery up(QStringLiteral("UPDATE qvhproductinfo SET ") + column + QStringLiteral("=:a") + column
                + QStringLiteral(" WHERE ") + categoryWhere() + QStringLiteral(" AND ") + column
                + QStringLiteral(" IS NOT :a") + column);
    // IS NOT also counts a NULL limit as different from the number, so products without a stored
    // limit are written too. The column name comes from the two literals above; only the number
    // and the pattern are bound.
    up.bind(QStringLiteral("a") + column, value).bind(QStringLiteral("asSortNo"), prefix(categoryCode));
    if (!tx.active() || !up.exec() || !tx.commit()) {
        r = StoreResult::failed(QStringLiteral("修改失败20111115-01！"));
        r.error = up.lastError();
        return r;
    }
    r.id = up.numRowsAffected();
    return r;
}
