/*
 * Turns one database row of a service order into a filled HTML page. Placeholders and their values
 * are first collected in a local HtmlTemplate and then applied to the markup by one final call.
 * Values go in by kind: plain columns, dates, dates with minutes, money and the memo's lines. The
 * amount in words comes from the caller and is not worked out from the row.
 */
#include "serviceordertemplate.h"

#include <htmltemplate.h>
#include <sqlquery.h>

TemplatePrint ServiceOrderTemplate::print()
{
    return TemplatePrint(QStringLiteral("fwd01"), QStringLiteral("tlserforcust"),
                         QStringLiteral("访问数据出现错误-20110406-01！"), TemplatePrint::Unread::WithoutRow);
}

QString ServiceOrderTemplate::fill(const QString &html, const QVariantMap &row, const QString &moneyWords)
{
    HtmlTemplate page;
    // The placeholders hold Chinese text and need UTF-8 decoding, while the column names are plain
    // ASCII. Both helpers refer to page and row, so they must not outlive this call.
    const auto put = [&page, &row](const char *placeholder, const char *column) {
        page.column(QString::fromUtf8(placeholder), row, QLatin1String(column));
    };
    const auto minutes = [&page, &row](const char *placeholder, const char *column) {
        const QDateTime d = SqlQuery::parseDate(row.value(QLatin1String(column)));
        // A date that cannot be parsed puts in an empty text, so its placeholder is still
        // registered and does not stay on the printed page.
        page.text(QString::fromUtf8(placeholder), d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString());
    };
    if (!row.isEmpty()) {
        put("[编号]", "sNo");
        put("[受理方式]", "sAskType");
        page.date(QStringLiteral("[受理时间]"), row.value(QStringLiteral("dDate")));
        put("[主题]", "sName");
        put("[受理人]", "sEmAgent");
        put("[客户单位]", "sCompanyCus");
        put("[姓名]", "sLmCus");
        put("[电话]", "sPhoneCus");
        minutes("[预约时间]", "dBook");
        put("[预约方式]", "sBookType");
        put("[服务人员]", "sSerLM");
        put("[预约地点]", "sBookAddr");
        put("[服务方式]", "sermode");
        page.money(QStringLiteral("[费用]"), row.value(QStringLiteral("fSerMoney")));
        put("[客户评分]", "sCusevalu");
        minutes("[开始时间]", "dBegdate");
        minutes("[结束时间]", "dEnddate");
        // With i = 2, [服务项目2] takes sItem02 and [费用2] takes fItem02. The 0 is part of the literal,
        // so this naming holds for one-digit numbers only.
        for (int i = 1; i <= 5; ++i) {
            const QString n = QString::number(i);
            page.column(QStringLiteral("[服务项目") + n + QLatin1Char(']'), row, QStringLiteral("sItem0") + n);
            page.money(QStringLiteral("[费用") + n + QLatin1Char(']'), row.value(QStringLiteral("fItem0") + n));
        }
        page.lines(QStringLiteral("[备注说明]"), row.value(QStringLiteral("sMemo")).toString());
    }
    page.text(QStringLiteral("[金额大写]"), moneyWords);
    return page.fill(html);
}
