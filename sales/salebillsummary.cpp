#include "salebillsummary.h"

#include <QLoggingCategory>
#include <linenumber.h>
#include <sqlquery.h>

Q_DECLARE_LOGGING_CATEGORY(lcSaleBill)

namespace {
bool sum(const char *sql, int billId, const QString &state, double *out)
{
    SqlQuery q(QString::fromUtf8(sql));
    q.bind(QStringLiteral("aid"), billId).bind(QStringLiteral("astate"), state);
    if (!q.open()) {
        qCWarning(lcSaleBill).noquote() << "statement failed:" << q.sql() << "--" << q.lastError();
        return false;
    }
    *out = q.next() ? LineNumber::roundMoney(q.value(0).toDouble()) : 0;
    return true;
}
} // namespace

std::optional<SaleBillSummary::Sums> SaleBillSummary::read(int billId)
{
    Sums s;
    if (!sum("SELECT SUM(fmoney) as amysum FROM tlsalgmoney WHERE (iFK6025=:aid) AND (shabitus=:astate)", billId,
             QStringLiteral("已到账"), &s.received)
        || !sum("SELECT SUM(fmoneycou) as amysum FROM tlExinvoice WHERE (iFK6025=:aid) AND (shabitus=:astate)", billId,
                QStringLiteral("已开票"), &s.invoiced)
        || !sum("SELECT SUM(fprocount) as amysum FROM tlExpoProMang WHERE (iFK6025=:aid) AND (shabitus=:astate)", billId,
                QStringLiteral("已出库"), &s.shipped))
        return std::nullopt;
    return s;
}
