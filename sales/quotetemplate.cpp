/*
 * Fills the quote's HTML page: the row's values and the totals are first collected in one
 * HtmlTemplate under their bracketed placeholders, and a single fill call then produces the page.
 */
#include "quotetemplate.h"


TemplatePrint QuoteTemplate::print()
{
    return TemplatePrint(QStringLiteral("bjd01"), QStringLiteral("tlsalechance"),
                         QStringLiteral("访问数据出现错误-20100205-05！"), TemplatePrint::Unread::AsItStands);
}

QString QuoteTemplate::fill(const QString &html, const QVariantMap &row, const Totals &t)
{
    HtmlTemplate page;
    auto put = [&page, &row](const char *placeholder, const char *column) {
        page.column(QString::fromUtf8(placeholder), row, QLatin1String(column), true);
    };
    // An empty row skips this block, so these placeholders get no values at all, not even blank
    // ones.
    if (!row.isEmpty()) {
        put("[报价单号]", "sNo");
        put("[报价方式]", "sType");
        put("[相关单位]", "sCustom");
        put("[联系人]", "sCusLM");
        put("[联系电话]", "sPhoneCust");
        put("[联系地址]", "sInProAdd");
        put("[业务员]", "sEmsale");
        page.date(QStringLiteral("[报价日期]"), row.value(QStringLiteral("dDate")));
        page.lines(QStringLiteral("[备注说明]"), row.value(QStringLiteral("sMemo")).toString());
    }
    // Stands outside the row check because the totals come from the caller, not from the stored
    // quote.
    page.totals(t, true);
    return page.fill(html);
}
