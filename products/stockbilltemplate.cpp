#include "stockbilltemplate.h"

#include "productmodules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <datafolder.h>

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
    const bool in = moduleNo == StockIn;
    const bool sales = moduleNo == SalesBill || moduleNo == OwnSalesBills;
    if (HtmlTemplate::readRow(sales ? QStringLiteral("tlsalebill") : in ? QStringLiteral("tlInpoProMang")
                                                                       : QStringLiteral("tlExpoProMang"),
                              recordId, row))
        return true;
    *error = sales ? QStringLiteral("访问数据出现错误销售单打印-20100310-01！")
             : in  ? QStringLiteral("访问数据出现错误出库单打印-20110816-01！")
                   : QStringLiteral("访问数据出现错误出库单打印-20100311-01！");
    return false;
}

QString StockBillTemplate::fill(int moduleNo, const QString &html, const QVariantMap &row, const Totals &t)
{
    const bool out = moduleNo == StockOut;
    HtmlTemplate page;
    auto put = [&page, &row](const QString &placeholder, const char *column) {
        page.column(placeholder, row, QLatin1String(column));
    };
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
