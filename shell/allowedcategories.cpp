/*
 * Reads which category branch a user group is limited to, from the rights rows joined with the
 * module catalogue. The group's list is built in two passes: the first collects the rights rows,
 * the second looks up each category's name. A category that is not found keeps its row, marked as
 * deleted, so that the grant can still be shown. Single lookups serve the tree type and one
 * module's limit.
 */
#include "allowedcategories.h"

#include <moduletraitsregistry.h>
#include <modulecatalogue.h>
#include <sqlquery.h>

// This text takes the place of a name; code that needs to know whether the category exists should
// use the exists or deleted flag.
const QString AllowedCategories::DeletedText = QStringLiteral("授权的类别已被删除(请重新授权)");

int AllowedCategories::categoryType(int moduleNo, bool *ok)
{
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT iSortTypeNo FROM TllMyTable_f WHERE iSerNo=:m"),
                                           {{QStringLiteral("m"), moduleNo}}, ok);
    // A stored 0 is a valid value and comes back as 0; only an absent value becomes -1.
    return v.isValid() ? v.toInt() : -1;
}

QString AllowedCategories::categoryName(int categoryId, bool *exists)
{
    SqlQuery q(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE IDinfo=:id"));
    q.bind(QStringLiteral("id"), categoryId);
    const bool found = q.open() && q.next();
    if (exists)
        *exists = found;
    return found ? q.str(QStringLiteral("sName")) : DeletedText;
}

QList<AllowedCategoryRow> AllowedCategories::ofGroup(int groupNo, bool *ok)
{
    // The join drops rights rows whose module has no catalogue row, and the other conditions drop
    // hidden modules, module numbers of 0 or below and rows without a category limit.
    SqlQuery q(QStringLiteral(
        "SELECT a.iID,a.iSerNo,a.iReserve2,b.sOwnerSortNo,b.sTableNameAli FROM tllSysUserLicense AS a,TllMyTable_f AS b "
        "WHERE (b.ishow=1) AND (b.iUnExtrs<>1) AND (a.iUserGroupNo=:g) AND (a.iSerNo=b.iSerNo) AND (a.iReserve2>0) "
        "AND (a.iSerNo>0) ORDER BY b.sOwnerSortNo"));
    q.bind(QStringLiteral("g"), groupNo);
    QList<AllowedCategoryRow> rows;
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    while (opened && q.next()) {
        AllowedCategoryRow r;
        r.rightsRowId = q.integer(QStringLiteral("iID"));
        r.moduleNo = q.integer(QStringLiteral("iSerNo"));
        // Captions are stored scrambled in the catalogue and must be unscrambled before they are
        // shown.
        r.moduleCaption = ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableNameAli")));
        r.categoryId = q.integer(QStringLiteral("iReserve2"));
        rows << r;
    }
    // The names are looked up after the loop above has read its result to the end, so no lookup
    // runs between two of its rows.
    for (AllowedCategoryRow &r : rows) {
        bool exists = false;
        r.categoryName = categoryName(r.categoryId, &exists);
        r.deleted = !exists;
    }
    return rows;
}

int AllowedCategories::ofModule(int groupNo, int moduleNo)
{
    return SqlQuery::scalar(QStringLiteral("SELECT iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=:g AND iSerNo=:m"),
                               {{QStringLiteral("g"), groupNo}, {QStringLiteral("m"), moduleNo}})
        .toInt();
}

bool AllowedCategories::leftOutOfBatch(int m)
{
    // The batch page grants modules with the usual rights and category.
    return m > 0 && ModuleTraitsRegistry::get(m).Rights.Grid != RightsTraits::Panel::RowsAndCategory;
}
