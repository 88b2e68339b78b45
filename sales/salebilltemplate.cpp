/*
 * Names the print job of a sales bill and fills its HTML page. Small helpers pair each placeholder
 * with a column as text, date or money; one HtmlTemplate gathers the values, and the page's text
 * is handled only in the final fill.
 */
#include "salebilltemplate.h"

TemplatePrint SaleBillTemplate::print()
{
    return TemplatePrint(QStringLiteral("xsd01"), QStringLiteral("tlsalebill"),
                         QStringLiteral("访问数据出现错误销售单打印-20100310-01！"));
}

QString SaleBillTemplate::fill(const QString &html, const QVariantMap &row, const Totals &t)
{
    HtmlTemplate page;
    auto put = [&page, &row](const char *placeholder, const char *column) {
        page.column(QString::fromUtf8(placeholder), row, QLatin1String(column));
    };
    auto date = [&page, &row](const char *placeholder, const char *column) {
        page.date(QString::fromUtf8(placeholder), row.value(QLatin1String(column)));
    };
    auto money = [&page, &row](const char *placeholder, const char *column) {
        page.money(QString::fromUtf8(placeholder), row.value(QLatin1String(column)));
    };
    if (!row.isEmpty()) {
        put("[销售单号]", "sNo");
        put("[购买单位]", "sCustom");
        put("[联系人]", "sCusLM");
        put("[收货地址]", "sInProAdd");
        put("[联系电话]", "sPhoneCust");
        put("[发票名称]", "sComInvo");
        put("[发票类型]", "sTypeinvo");
        put("[销售单位]", "sSaleCompany");
        put("[业务员]", "sEmSale");
        date("[销售日期]", "dDate");
        date("[交货期限]", "dInPro");
        date("[收款期限]", "dGetmonylim");
        money("[应收总额]", "fRealTotalMoney");
        money("[已收金额]", "fgetmoney");
        money("[未收余额]", "fungetmoney");
        // The memo may run over several lines, so it does not go through put.
        page.lines(QStringLiteral("[备注说明]"), row.value(QStringLiteral("sMemo")).toString());
    }
    // Outside the row check, because the totals come from the caller and hold for an unsaved bill
    // too.
    page.totals(t);
    return page.fill(html);
}
