#include "salebilltemplate.h"

#include <QHash>
#include <linenumber.h>
#include <sqlquery.h>
#include <sharedservices.h>

namespace {
QString dateText(const QVariant &v)
{
    const QDateTime d = SqlQuery::parseDate(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

QString SaleBillTemplate::fill(const QString &html, const QVariantMap &row, const StockBillTemplate::Totals &t)
{
    QHash<QString, QString> values;
    auto put = [&values](const char *placeholder, const QString &value) { values.insert(QString::fromUtf8(placeholder), value); };
    auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString().toHtmlEscaped(); };
    auto money = [&row](const char *column) {
        return LineNumber::format(row.value(QLatin1String(column)).toDouble(), QStringLiteral("0.00"));
    };
    if (!row.isEmpty()) {
        QString memo;
        SharedServices::TextToHtmlLines(row.value(QStringLiteral("sMemo")).toString().toHtmlEscaped(), 0, memo);
        put("[销售单号]", text("sNo"));
        put("[购买单位]", text("sCustom"));
        put("[联系人]", text("sCusLM"));
        put("[收货地址]", text("sInProAdd"));
        put("[联系电话]", text("sPhoneCust"));
        put("[发票名称]", text("sComInvo"));
        put("[发票类型]", text("sTypeinvo"));
        put("[销售单位]", text("sSaleCompany"));
        put("[业务员]", text("sEmSale"));
        put("[销售日期]", dateText(row.value(QStringLiteral("dDate"))));
        put("[交货期限]", dateText(row.value(QStringLiteral("dInPro"))));
        put("[收款期限]", dateText(row.value(QStringLiteral("dGetmonylim"))));
        put("[应收总额]", money("fRealTotalMoney"));
        put("[已收金额]", money("fgetmoney"));
        put("[未收余额]", money("fungetmoney"));
        put("[备注说明]", memo);
    }
    put("[总额]", t.amount);
    put("[总数]", t.quantity);
    put("[折后总额]", t.discounted);
    put("[金额大写]", t.moneyWords);
    put("[产品明细]", t.linesHtml);
    return StockBillTemplate::replacePlaceholders(html, values);
}
