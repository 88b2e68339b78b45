/*
 * Starts from the narrowest answer, no category at all, and widens it only as far as the rights
 * row allows. A failed query or an absent row therefore leaves NoCategory as the prefix.
 */
#include "categoryrestriction.h"

#include <sqlquery.h>

const QString CategoryRestriction::NoCategory = QStringLiteral("XTenjMLKtlidl03");
const QString CategoryRestriction::NoCategoryCaption = QStringLiteral("没有任何授权");

bool CategoryRestriction::read(int groupNo, int moduleNo)
{
    grant = Grant::NoRightsRow;
    prefix = NoCategory;
    categoryName.clear();
    grantedId = 0;
    // The rights row decides; the node it names may be gone (deleted).
    SqlQuery q(QStringLiteral(
        "SELECT b.iReserve2, a.sSortNo, a.sName FROM tllSysUserLicense AS b "
        "LEFT JOIN TllMyBaseInfo AS a ON (a.IDinfo=b.iReserve2) "
        "WHERE (b.iUserGroupNo=:g) AND (b.iSerNo=:m)"));
    q.bind(QStringLiteral("g"), groupNo).bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return false;
    if (!q.next())
        return true;
    grantedId = q.integer(QStringLiteral("iReserve2"));
    if (grantedId <= 0) {
        grant = Grant::AllCategories;
        prefix.clear();
        return true;
    }
    const QString code = q.str(QStringLiteral("sSortNo")).trimmed();
    // The LEFT JOIN still returns the rights row when its node is gone, with an empty code. The
    // prefix must stay NoCategory here, since an empty one would mean all categories.
    if (code.isEmpty()) {
        grant = Grant::Deleted;
        return true;
    }
    grant = Grant::Granted;
    prefix = code;
    categoryName = q.str(QStringLiteral("sName"));
    return true;
}
