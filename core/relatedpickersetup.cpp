/*
 * Collects what a linked field's picker needs in two steps: load() reads the related modules and
 * settles on a source module, then loadSource() reads that module's details and display column.
 * loadSource() can be called again for another source, but it relies on the field and edited
 * module that load() stored.
 */
#include "relatedpickersetup.h"

#include "modulecatalogue.h"

#include <sqlquery.h>

bool RelatedPickerSetup::load(const QString &fkField, int pkModuleNo, int editedModuleNo)
{
    // Both values must be set before loadSource() runs, since its relation query binds them.
    FKField = fkField;
    EditedModuleNo = editedModuleNo;
    RelatedModules.clear();
    SqlQuery q(QStringLiteral("SELECT a.iPKSerNo,b.sTableNameAli FROM TllTableReTable AS a,TllMyTable_f AS b "
                                 "WHERE (a.iFKSerNo=:fk) AND (a.iPKSerNo=b.iSerNo) ORDER BY a.iNo"));
    q.bind(QStringLiteral("fk"), editedModuleNo);
    if (!q.open())
        return false;
    while (q.next())
        RelatedModules << Entry{ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableNameAli"))),
                                q.integer(QStringLiteral("iPKSerNo"))};
    // With related modules 12 and 30 in iNo order and no module given, the source is 30; with none
    // at all it is 0.
    const int source = pkModuleNo != 0 ? pkModuleNo
                                       : (RelatedModules.isEmpty() ? 0 : RelatedModules.last().moduleNo);
    return loadSource(source);
}

bool RelatedPickerSetup::loadSource(int sourceModuleNo)
{
    SourceModuleNo = sourceModuleNo;
    // The count itself is not used; the query only shows whether the database answers, because a
    // missing catalogue row below does not count as a failure.
    bool ok = false;
    SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo=:n"),
                        {{QStringLiteral("n"), sourceModuleNo}}, &ok);
    if (!ok)
        return false;
    if (const auto row = ModuleCatalogue::read(sourceModuleNo)) {
        TableName = row->sTableName;
        KeyColumn = row->sIDName;
        CategoryColumn = row->sSortNoName;
        Filter = row->sFilter;
        Caption = row->sTableNameAli;
        CategoryType = row->iSortTypeNo;
    }
    SqlQuery q(QStringLiteral("SELECT a.sPKField FROM TllTableReTable AS a,TllMyTable_f AS b "
                                 "WHERE (a.iPKSerNo=:pk) AND (a.iFKSerNo=:fk) AND (a.sFKField=:FKField) "
                                 "AND (a.iPKSerNo=b.iSerNo) ORDER BY a.iNo"));
    q.bind(QStringLiteral("pk"), sourceModuleNo)
        .bind(QStringLiteral("fk"), EditedModuleNo)
        .bind(QStringLiteral("FKField"), FKField);
    if (!q.open())
        return false;
    // The first relation by iNo wins; without one the display column is emptied, and that still
    // counts as success.
    DisplayColumn = q.next() ? q.str(QStringLiteral("sPKField")) : QString();
    return true;
}
