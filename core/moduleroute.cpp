/*
 * Resolves a request in two steps: the number is mapped to its base module if it is a personal
 * view, then the rights and catalogue rows fill the route. Without a rights row or a catalogue row
 * the result is still true, so callers must check HasRow as well.
 */
#include "moduleroute.h"

#include "modulecatalogue.h"
#include "moduleviews.h"
#include "session.h"

#include <sqlquery.h>

bool ModuleRoute::resolve(const OpenModuleRequest &request)
{
    *this = ModuleRoute{};
    ModuleNo = RequestedModuleNo = request.ModuleNo;
    const ModuleView *view = ModuleViews::find(request.ModuleNo);
    if (view) {
        ModuleNo = view->BaseNo;
        Variant = QStringLiteral("ex");
    }
    // Any other value ends here, with the numbers and Variant set and HasRow false.
    if (request.UseCatalog != 1)
        return true;

    // Rights are looked up under the number as asked, the module under its base number, so a view
    // can have rights of its own.
    SqlQuery q(QStringLiteral("SELECT b.sPara1 FROM TllMyTable_f AS a, tllSysUserLicense AS b "
                                 "WHERE a.iSerNo=:module AND b.iUserGroupNo=:grp AND b.iSerNo=:requested"));
    q.bind(QStringLiteral("module"), ModuleNo)
        .bind(QStringLiteral("grp"), session().CurrentUserGroupNo)
        .bind(QStringLiteral("requested"), RequestedModuleNo);
    if (!q.open())
        return false;
    if (!q.next())
        return true;
    const QString rights = q.str(QStringLiteral("sPara1"));
    q.close();
    const std::optional<CatalogueRow> row = ModuleCatalogue::read(ModuleNo);
    if (!row)
        return true;

    HasRow = true;
    RightsText = rights;
    KeyColumn = row->sIDName;
    TableName = row->sTableName;
    SortNoField = row->sSortNoName;
    FilterMode = row->iFilterOrSqlTxt;
    if (FilterMode == 0) {
        Filter = row->sFilter;
        // The owner condition replaces the module's own filter; its values go into FilterParams.
        if (view && view->hasOwnerCondition())
            Filter = ModuleViews::ownerCondition(*view, session().CurrentUserDbName, &FilterParams);
    } else if (FilterMode == 1) {
        Filter = row->sSqlTxt;
    }
    Caption = view ? view->Caption : row->sTableNameAli;
    SortTypeNo = row->iSortTypeNo;
    Kind = row->iMysys;
    LibraryName = row->sDllName;
    FunctionName = row->sDllFun;
    ListFlag = row->iExoFM;
    TopicColumn = row->sTopicName;
    Icon = row->iMgIndex;
    return true;
}
