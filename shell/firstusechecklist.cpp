/*
 * Turns a checklist item into a row count and that count into a status text; in both steps an
 * empty table name marks the warehouses.
 */
#include "firstusechecklist.h"

#include <dialogs.h>
#include <sqlquery.h>

const QList<FirstUseChecklist::Item> &FirstUseChecklist::items()
{
    static const QList<Item> list{
        {"SBtn_BaseSet_NewCust", "lbl_Baseset_Zt_Cust", "tlcustomercom"},
        {"SBtn_BaseSet_NewGYS", "lbl_Baseset_Zt_GYS", "tjsupplcust"},
        {"SBtn_BaseSet_SetCangku", "lbl_Baseset_Zt_Cangku", QString()},
        {"SBtn_BaseSet_NewPro", "lbl_Baseset_Zt_chanpin", "qvhproductinfo"},
        {"SBtn_BaseSet_NewMyCompany", "lbl_Baseset_Zt_benDw", "tlselfcompany"},
        {"SBtn_BaseSet_NewZhanghu", "lbl_Baseset_Zt_Zhanghu", "tlledgermanage"},
    };
    return list;
}

int FirstUseChecklist::rows(const Item &item)
{
    // Table names come from the fixed list above, never from input.
    const QString sql = item.table.isEmpty()
                            ? QStringLiteral("SELECT Count(IDinfo) as myc FROM TllMyBaseInfo WHERE iTypeID=7003")
                            : QStringLiteral("SELECT Count(iID) as myc FROM ") + item.table;
    // The flag tells a failed query from a true count of 0: the failure shows a message, though
    // the caller receives 0 in both cases.
    bool ok = false;
    const QVariant v = SqlQuery::scalar(sql, {}, &ok);
    if (!ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-100921-01！"));
        return 0;
    }
    return v.toInt();
}

QString FirstUseChecklist::statusText(const Item &item, int rows)
{
    // One row is enough: counts of 1 and 500 give the same text.
    if (item.table.isEmpty())
        return rows > 0 ? QStringLiteral("已设置") : QStringLiteral("未设置");
    return rows > 0 ? QStringLiteral("已录入") : QStringLiteral("未录入");
}
