#include "quotetemplate.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>
#include <datafolder.h>
#include <stockbilltemplate.h>
#include <sqlquery.h>
#include <sharedservices.h>

QString QuoteTemplate::folder()
{
    return DataFolder::file(QStringLiteral("myreport2/ywdj"));
}

QString QuoteTemplate::templatePath()
{
    const QString htm = folder() + QStringLiteral("/bjd01.htm");
    const QString html = htm + QLatin1Char('l');
    if (!QFileInfo::exists(htm) && QFileInfo::exists(html))
        return html;
    return htm;
}

bool QuoteTemplate::installPlainTemplate()
{
    return StockBillTemplate::installPlainTemplate(QStringLiteral("bjd01"));
}

QString QuoteTemplate::outputPath()
{
    return folder() + QStringLiteral("/temp_bjd01.htm");
}

bool QuoteTemplate::readQuote(int quoteId, QVariantMap *row, QString *error)
{
    row->clear();
    SqlQuery q(QStringLiteral("SELECT * FROM tlsalechance WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), quoteId);
    if (!q.open()) {
        *error = QStringLiteral("访问数据出现错误-20100205-05！");
        return false;
    }
    if (q.next()) {
        const QSqlRecord r = q.query().record();
        for (int c = 0; c < r.count(); ++c)
            row->insert(r.fieldName(c), q.value(c));
    }
    return true;
}

QString QuoteTemplate::fill(const QString &html, const QVariantMap &row, const Totals &t)
{
    QHash<QString, QString> values;
    auto text = [&row](const char *column) {
        return row.value(QString::fromLatin1(column)).toString().trimmed().toHtmlEscaped();
    };
    if (!row.isEmpty()) {
        values.insert(QStringLiteral("[报价单号]"), text("sNo"));
        values.insert(QStringLiteral("[报价方式]"), text("sType"));
        values.insert(QStringLiteral("[相关单位]"), text("sCustom"));
        values.insert(QStringLiteral("[联系人]"), text("sCusLM"));
        values.insert(QStringLiteral("[联系电话]"), text("sPhoneCust"));
        values.insert(QStringLiteral("[联系地址]"), text("sInProAdd"));
        values.insert(QStringLiteral("[业务员]"), text("sEmsale"));
        const QDateTime d = SqlQuery::parseDate(row.value(QStringLiteral("dDate")));
        values.insert(QStringLiteral("[报价日期]"), d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        QString memo;
        SharedServices::TextToHtmlLines(row.value(QStringLiteral("sMemo")).toString().toHtmlEscaped(), 0, memo);
        values.insert(QStringLiteral("[备注说明]"), memo);
    }
    values.insert(QStringLiteral("[总额]"), t.amount.toHtmlEscaped());
    values.insert(QStringLiteral("[总数]"), t.quantity.toHtmlEscaped());
    values.insert(QStringLiteral("[折后总额]"), t.discounted.toHtmlEscaped());
    values.insert(QStringLiteral("[金额大写]"), t.moneyWords.toHtmlEscaped());
    values.insert(QStringLiteral("[产品明细]"), t.linesHtml);
    values.insert(QStringLiteral("[PRODUCTLIST]"), t.linesHtmlBilingual);
    values.insert(QStringLiteral("[PRODUCT LIST]"), t.linesHtmlBilingual);

    return StockBillTemplate::replacePlaceholders(html, values);
}
