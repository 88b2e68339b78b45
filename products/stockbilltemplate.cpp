/*
 * Chooses the template, table and error text for printing a stock bill, and fills the user's HTML
 * page with the bill's values. The module number picks the wording: sInProCom, for instance, lands
 * in the supplier placeholder of a stock-in page but in the receiver placeholder of a stock-out
 * page. HtmlTemplate collects the values first and applies them to the page at the end of fill.
 */
#include "stockbilltemplate.h"

#include "productmodules.h"

using namespace ProductModules;

TemplatePrint StockBillTemplate::print(int moduleNo)
{
    if (moduleNo == StockIn)
        return TemplatePrint(QStringLiteral("rkd01"), QStringLiteral("tlInpoProMang"),
                             QStringLiteral("访问数据出现错误出库单打印-20110816-01！"), TemplatePrint::Unread::AsItStands);
    return TemplatePrint(QStringLiteral("ckd01"), QStringLiteral("tlExpoProMang"),
                         QStringLiteral("访问数据出现错误出库单打印-20100311-01！"), TemplatePrint::Unread::AsItStands);
}

bool StockBillTemplate::installPlainTemplates()
{
    // The stock-in result is kept and the stock-out call stands first in the &&, so a failed first
    // template does not stop the second from being installed.
    const bool in = print(StockIn).installPlainTemplate();
    return print(StockOut).installPlainTemplate() && in;
}

QString StockBillTemplate::fill(int moduleNo, const QString &html, const QVariantMap &row, const Totals &t)
{
    const bool out = moduleNo == StockOut;
    HtmlTemplate page;
    auto put = [&page, &row](const QString &placeholder, const char *column) {
        page.column(placeholder, row, QLatin1String(column));
    };
    // An empty row registers no bill placeholder; only the totals are then put into the page.
    if (!row.isEmpty()) {
        page.date(QStringLiteral("[交货限期]"), row.value(QStringLiteral("dInPro")));
        put(out ? QStringLiteral("[出库单号]") : QStringLiteral("[入库单号]"), "sNo");
        put(out ? QStringLiteral("[收货单位]") : QStringLiteral("[供货单位]"), "sInProCom");
        put(QStringLiteral("[联系人]"), "sCusLM");
        put(out ? QStringLiteral("[收货地址]") : QStringLiteral("[供货地址]"), "sInProAdd");
        put(QStringLiteral("[联系电话]"), "sPhoneCust");
        put(out ? QStringLiteral("[出货地址]") : QStringLiteral("[收货地址]"), "sExproProAdd");
        put(out ? QStringLiteral("[供货单位]") : QStringLiteral("[收货单位]"), "sExpoProCom");
        put(QStringLiteral("[运输方式]"), "sTransMode");
        page.money(QStringLiteral("[运输费用]"), row.value(QStringLiteral("fTransmon")));
        put(QStringLiteral("[运费支付]"), "sPay");
        put(QStringLiteral("[经办人]"), "sEmAgent");
        page.date(out ? QStringLiteral("[出库日期]") : QStringLiteral("[入库日期]"), row.value(QStringLiteral("dDate")));
        page.lines(QStringLiteral("[备注说明]"), row.value(QStringLiteral("sMemo")).toString());
        if (out)
            put(QStringLiteral("[销售单号]"), "sName");
    }
    page.totals(t);
    return page.fill(html);
}
