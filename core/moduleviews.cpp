#include "moduleviews.h"

#include <QList>
#include <sqlident.h>

const QList<ModuleView> &ModuleViews::all()
{
    static const QList<ModuleView> v = {
        {6058, 6057, QStringLiteral("我的协作单"), {"sEmcopraspon", "sEmtakeOn"}, {"sReserve1"}},
        {6059, 6015, QStringLiteral("我的程批文件"), {"sLMoffer", "sLmConfirm", "smidstconlm", "slastConLm"}, {"soffercc"}},
        {6060, 6040, QStringLiteral("分配我的工作"), {"sEmdowk", "sEmarrwk"}, {"sReserve1"}},
        {6081, 6051, QStringLiteral("我的工作报告"), {"sEmReport", "sEmEvalue"}, {}},
        {6090, 6089, QStringLiteral("我的业务日志"), {"sEmAgent", "sConfLm"}, {}},
        {6053, 6088, QStringLiteral("统计报表分析"), {}, {}},
        {6102, 6025, QStringLiteral("我的销售单"), {"sEmSale"}, {}},
        {6103, 6017, QStringLiteral("我的机会报价"), {"sEmsale"}, {}},
        {6104, 6061, QStringLiteral("我的客户单位"), {}, {"sResponPeople", "sWritePeople"}},
        {6105, 6066, QStringLiteral("我的经销商"), {}, {"sResponPeople", "sWritePeople"}},
        {6106, 7002, QStringLiteral("我的供应商"), {}, {"sResponPeople", "sWritePeople"}},
        {6108, 6019, QStringLiteral("我的商务联系"), {"performer"}, {}},
        {6109, 6012, QStringLiteral("我的服务单"), {}, {"sEmAgent", "sSerLM"}},
    };
    return v;
}

const ModuleView *ModuleViews::find(int moduleNo)
{
    for (const ModuleView &v : all())
        if (v.ViewNo == moduleNo)
            return &v;
    return nullptr;
}

QString ModuleViews::ownerCondition(const ModuleView &view, const QString &userName, QVariantMap *params)
{
    if (!view.hasOwnerCondition())
        return {};
    QStringList tests;
    for (const QString &c : view.EqualColumns)
        tests << QStringLiteral("(%1=:vwOwner)").arg(c);
    for (const QString &c : view.ListColumns) {
        tests << QStringLiteral("(%1 LIKE :vwOwnerFirst ESCAPE '\\')").arg(c)
              << QStringLiteral("(%1 LIKE :vwOwnerLast ESCAPE '\\')").arg(c)
              << QStringLiteral("(%1 LIKE :vwOwnerInside ESCAPE '\\')").arg(c)
              << QStringLiteral("(%1=:vwOwner)").arg(c);
    }
    if (params) {
        params->insert(QStringLiteral("vwOwner"), userName);
        if (!view.ListColumns.isEmpty()) {
            const QString e = SqlIdent::escapeLike(userName);
            params->insert(QStringLiteral("vwOwnerFirst"), e + QStringLiteral(",%"));
            params->insert(QStringLiteral("vwOwnerLast"), QStringLiteral("%,") + e);
            params->insert(QStringLiteral("vwOwnerInside"), QStringLiteral("%,") + e + QStringLiteral(",%"));
        }
    }
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
