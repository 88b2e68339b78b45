/*
 * Reads one user group's rights on one module from the database into a slot of the cache. The
 * window's own module, index -1, also settles the category the group is limited to, which takes a
 * second query when a category is granted.
 */
#include "modulerightscache.h"

#include <sqlquery.h>

void ModuleRightsCache::load(int groupNo, int moduleNo, int index)
{
    // The slot is index + 1, so -1 to 100 fill slots 0 to 101 and anything else is ignored.
    if (index + 1 < 0 || index + 1 >= Size)
        return;
    SqlQuery q(QStringLiteral("SELECT * FROM tllSysUserLicense WHERE iUserGroupNo=:g AND iSerNo=:m"));
    q.bind(QStringLiteral("g"), groupNo).bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return;   // a read failure keeps the entry as it was, silently
    ModuleRights &e = entry(index + 1);
    e.loaded = true;
    int grantedId = 0;
    if (q.next()) {
        e.moduleNo = e.moduleNo2 = moduleNo;
        e.iNew = q.integer(QStringLiteral("iNew"));
        e.iEdit = q.integer(QStringLiteral("iEdit"));
        e.iDelete = q.integer(QStringLiteral("iDelete"));
        e.iPrint = q.integer(QStringLiteral("iPrint"));
        e.iExport = q.integer(QStringLiteral("iExport"));
        e.iExtraMol = q.integer(QStringLiteral("iExtraMol"));
        e.iReserve1 = q.integer(QStringLiteral("iReserve1"));
        e.rightsText = q.str(QStringLiteral("sPara1"));
        if (index == -1) {
            rightsText = e.rightsText;
            grantedId = q.integer(QStringLiteral("iReserve2"));
        }
    }
    if (index != -1)
        return;
    // Without a rights row the id is still 0, which leads to the all-categories branch below.
    grantedCategoryId = grantedId;
    if (grantedId > 0) {
        // A granted node that no longer exists leaves a code no category has.
        grantedCategoryPrefix = QLatin1String(NoCategory);
        grantedCategoryCaption = QStringLiteral("没有任何授权");
        SqlQuery b(QStringLiteral("SELECT sSortNo, sName FROM TllMyBaseInfo WHERE IDinfo=:id"));
        b.bind(QStringLiteral("id"), grantedId);
        // A failed read ends like a missing node: the values set above stay, and the prefix
        // matches no category.
        if (b.open() && b.next()) {
            grantedCategoryPrefix = b.str(QStringLiteral("sSortNo"));
            grantedCategoryCaption = b.str(QStringLiteral("sName"));
        }
    } else {
        grantedCategoryPrefix.clear();
        grantedCategoryCaption = QStringLiteral("授权管理[全部类别]");
    }
}
