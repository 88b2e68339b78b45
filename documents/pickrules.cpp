/*
 * Decides from figures and a rights text whether a product may be taken, needs a question or is
 * refused. stockRule uses shippingDocument both for the wording and as its test: an empty name
 * means the module has no zero-stock check.
 */
#include "pickrules.h"

#include "linenumber.h"
#include "productmodules.h"

#include <rightsstring.h>

using namespace ProductModules;

QString PickRules::shippingDocument(int moduleNo)
{
    switch (moduleNo) {
    case SalesBill: return QStringLiteral("销售单");
    case StockOut: return QStringLiteral("出库单");
    case OwnSalesBills: return QStringLiteral("我的销售单");
    default: return {};
    }
}

QString PickRules::quickSearchDocument(int moduleNo)
{
    return moduleNo == SalesBill ? QStringLiteral("所有销售单") : shippingDocument(moduleNo);
}

QString PickRules::duplicateText(const Product &p)
{
    return QStringLiteral("您已经选择了[") + p.no + p.name + QLatin1Char(']');
}

PickRules::Outcome PickRules::stockRule(int moduleNo, bool extended, const QString &rights, const Product &p,
                                        const QString &quantityFormat)
{
    const QString document = shippingDocument(moduleNo);
    // Runs before the maximum rule. A missing right refuses outright, so the question below is
    // reached only by users who hold it.
    if (!document.isEmpty() && p.stock <= 0) {
        if (!RightsString::granted(rights, RightsString::ZeroStock))
            return {Verdict::Refuse, QStringLiteral("您没有直接选择零库存产品") + document
                                         + QStringLiteral("权限,如果需要请到[系统用户授权]模块授权[") + document
                                         + QStringLiteral("]使用！")};
        if (extended && moduleNo != StockOut)
            return {};
        return {Verdict::Ask, QLatin1Char('[') + p.no + p.name + QStringLiteral("]已经没有库存,您确定要选择吗?")};
    }
    // Reaching the maximum is enough: with maximum 10, stock 10 asks and stock 9 passes. The
    // default of -1 switches the rule off.
    if (moduleNo == StockIn && p.maximum > 0 && p.stock >= p.maximum)
        return {Verdict::Ask, QLatin1Char('[') + p.no + p.name + QStringLiteral("]已经达到最大库存")
                                  + LineNumber::format(p.maximum, quantityFormat)
                                  + QStringLiteral(",您确定要选择吗?")};
    return {};
}
