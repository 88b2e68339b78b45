/*
 * Finds the stored row that already holds a product number and keeps the database index that backs
 * the rule. Line mode 1 makes a number unique within one warehouse, any other mode over the whole
 * table. find reports a failed query apart from an empty result, so test failed before taking id 0
 * to mean a free number.
 */
#include "productidentity.h"

#include "linenumber.h"

#include <QLoggingCategory>
#include <sqlquery.h>

Q_LOGGING_CATEGORY(lcProductIdentity, "quenda.products.identity")

ProductIdentity::Match ProductIdentity::find(const QString &number, const QString &warehouse, int lineMode)
{
    Match m;
    SqlQuery q;
    if (lineMode == 1) {
        q.setSql(QStringLiteral("SELECT iID,sNo,sName,swarehouse,fwhnow FROM qvhproductinfo "
                                "WHERE (sNo=:asNo) AND (swarehouse=:aswarehouse) LIMIT 1"));
        q.bind(QStringLiteral("aswarehouse"), warehouse);
    } else {
        q.setSql(QStringLiteral("SELECT iID,sNo,sName,swarehouse,fwhnow FROM qvhproductinfo WHERE sNo=:asNo LIMIT 1"));
    }
    q.bind(QStringLiteral("asNo"), number);
    if (!q.open()) {
        m.failed = true;
        return m;
    }
    if (!q.next())
        return m;
    m.id = q.value(QStringLiteral("iID")).toLongLong();
    // The parts are separated by a carriage return alone, and the stock uses the fixed mask 0.0
    // rather than the session's quantity format.
    m.description = QStringLiteral("【已有编号】:") + q.str(QStringLiteral("sNo")) + QLatin1Char('\r')
                    + QStringLiteral("[产品名称]:") + q.str(QStringLiteral("sName")) + QLatin1Char('\r')
                    + QStringLiteral("[所属仓库]:") + q.str(QStringLiteral("swarehouse")) + QLatin1Char('\r')
                    + QStringLiteral("[当前库存]:") + LineNumber::format(q.real(QStringLiteral("fwhnow")), QStringLiteral("0.0"));
    return m;
}

bool ProductIdentity::ensureModeIndex(int lineMode)
{
    if (lineMode == 1)
        return true;
    const QVariant exists = SqlQuery::scalar(QStringLiteral(
        "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name='ux_qvhproductinfo_no'"));
    if (exists.toInt() > 0)
        return true;
    // CREATE UNIQUE INDEX fails while numbers repeat, so repeats are counted first. NULL numbers
    // are skipped because SQLite lets a unique index hold several of them.
    const QVariant shared = SqlQuery::scalar(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT sNo FROM qvhproductinfo WHERE sNo IS NOT NULL GROUP BY sNo HAVING COUNT(*)>1)"));
    if (shared.toInt() > 0) {
        qCInfo(lcProductIdentity) << "product numbers shared by several rows: no unique number index";
        return false;
    }
    return SqlQuery::run(QStringLiteral("CREATE UNIQUE INDEX ux_qvhproductinfo_no ON qvhproductinfo (sNo)"));
}
