#include "stockbilltemplate.h"

#include "linenumber.h"
#include "productmodules.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QSqlRecord>
#include <datafolder.h>
#include <sqlquery.h>
#include <sharedservices.h>

using namespace ProductModules;

Q_LOGGING_CATEGORY(lcStockPrint, "quenda.products.print")

namespace {
QString folder()
{
    return DataFolder::file(QStringLiteral("myreport2/ywdj"));
}
QString baseName(int moduleNo)
{
    if (moduleNo == SalesBill || moduleNo == OwnSalesBills)
        return QStringLiteral("xsd01");
    return moduleNo == StockIn ? QStringLiteral("rkd01") : QStringLiteral("ckd01");
}

QString dateText(const QVariant &v)
{
    const QDateTime d = SqlQuery::parseDate(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

QString StockBillTemplate::templatePath(int moduleNo)
{
    const QString htm = folder() + QLatin1Char('/') + baseName(moduleNo) + QStringLiteral(".htm");
    const QString html = htm + QLatin1Char('l');
    if (!QFileInfo::exists(htm) && QFileInfo::exists(html))
        return html;
    return htm;
}

QString StockBillTemplate::outputPath(int moduleNo)
{
    return folder() + QStringLiteral("/temp_") + baseName(moduleNo) + QStringLiteral(".htm");
}

bool StockBillTemplate::installPlainTemplates()
{
    bool ok = true;
    for (int m : {StockIn, StockOut, SalesBill})
        ok = installPlainTemplate(baseName(m)) && ok;
    return ok;
}

bool StockBillTemplate::installPlainTemplate(const QString &baseName)
{
    if (!QDir().mkpath(folder()))
        return false;
    const QString target = folder() + QLatin1Char('/') + baseName + QStringLiteral(".htm");
    if (QFileInfo::exists(target) || QFileInfo::exists(target + QLatin1Char('l')))
        return true;
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(":/templates/") + baseName + QStringLiteral(".htm"), target)) {
        qCWarning(lcStockPrint) << "cannot put the print template" << target;
        return false;
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool StockBillTemplate::readBill(int moduleNo, int recordId, QVariantMap *row, QString *error)
{
    row->clear();
    const bool in = moduleNo == StockIn;
    const bool sales = moduleNo == SalesBill || moduleNo == OwnSalesBills;
    SqlQuery q(sales ? QStringLiteral("SELECT * FROM tlsalebill WHERE iID=:aiID")
                  : in  ? QStringLiteral("SELECT * FROM tlInpoProMang WHERE iID=:aiID")
                        : QStringLiteral("SELECT * FROM tlExpoProMang WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), recordId);
    if (!q.open()) {
        *error = sales ? QStringLiteral("访问数据出现错误销售单打印-20100310-01！")
                 : in  ? QStringLiteral("访问数据出现错误出库单打印-20110816-01！")
                       : QStringLiteral("访问数据出现错误出库单打印-20100311-01！");
        return false;
    }
    if (q.next()) {
        const QSqlRecord r = q.query().record();
        for (int c = 0; c < r.count(); ++c)
            row->insert(r.fieldName(c), q.value(c));
    }
    return true;
}

QString StockBillTemplate::fill(int moduleNo, const QString &html, const QVariantMap &row, const Totals &t)
{
    const bool out = moduleNo == StockOut;
    QHash<QString, QString> values;
    auto put = [&values](const QString &placeholder, const QString &value) { values.insert(placeholder, value); };
    auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString().toHtmlEscaped(); };
    if (!row.isEmpty()) {
        QString memo;
        SharedServices::TextToHtmlLines(row.value(QStringLiteral("sMemo")).toString().toHtmlEscaped(), 0, memo);
        put(QStringLiteral("[交货限期]"), dateText(row.value(QStringLiteral("dInPro"))));
        put(out ? QStringLiteral("[出库单号]") : QStringLiteral("[入库单号]"), text("sNo"));
        put(out ? QStringLiteral("[收货单位]") : QStringLiteral("[供货单位]"), text("sInProCom"));
        put(QStringLiteral("[联系人]"), text("sCusLM"));
        put(out ? QStringLiteral("[收货地址]") : QStringLiteral("[供货地址]"), text("sInProAdd"));
        put(QStringLiteral("[联系电话]"), text("sPhoneCust"));
        put(out ? QStringLiteral("[出货地址]") : QStringLiteral("[收货地址]"), text("sExproProAdd"));
        put(out ? QStringLiteral("[供货单位]") : QStringLiteral("[收货单位]"), text("sExpoProCom"));
        put(QStringLiteral("[运输方式]"), text("sTransMode"));
        put(QStringLiteral("[运输费用]"), LineNumber::format(row.value(QStringLiteral("fTransmon")).toDouble(),
                                                        QStringLiteral("0.00")));
        put(QStringLiteral("[运费支付]"), text("sPay"));
        put(QStringLiteral("[经办人]"), text("sEmAgent"));
        put(out ? QStringLiteral("[出库日期]") : QStringLiteral("[入库日期]"), dateText(row.value(QStringLiteral("dDate"))));
        put(QStringLiteral("[备注说明]"), memo);
        if (out)
            put(QStringLiteral("[销售单号]"), text("sName"));
    }
    const QString hidden = QStringLiteral("未授权察看价格");
    put(QStringLiteral("[总数]"), t.quantity);
    put(QStringLiteral("[总额]"), t.prices ? t.amount : hidden);
    put(QStringLiteral("[折后总额]"), t.prices ? t.discounted : hidden);
    put(QStringLiteral("[金额大写]"), t.prices ? t.moneyWords : QString());
    put(QStringLiteral("[产品明细]"), t.linesHtml);
    return replacePlaceholders(html, values);
}

QString StockBillTemplate::replacePlaceholders(const QString &html, const QHash<QString, QString> &values)
{
    if (values.isEmpty())
        return html;
    QStringList names;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        names << QRegularExpression::escape(it.key());
    // The longest name first, so that a name holding another wins.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QRegularExpression any(names.join(QLatin1Char('|')));
    QString out;
    qsizetype from = 0;
    for (auto it = any.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(from, m.capturedStart() - from);
        out += values.value(m.captured());
        from = m.capturedEnd();
    }
    out += html.mid(from);
    return out;
}
