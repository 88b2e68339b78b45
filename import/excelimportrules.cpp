/*
 * Works out a module's import choices from two sources: the column list comes from a query on the
 * field catalogue, the numbering, criteria and partner link from the module's registered traits.
 * loadEntries passes each accepted column name through kindOf, so the name itself settles the kind
 * of value. Nothing is kept between calls.
 */
#include "excelimportrules.h"

#include <moduletraitsregistry.h>
#include <sqlident.h>
#include <sqlquery.h>

bool ExcelImportRules::loadEntries(int moduleNo, QList<ImportEntry> &entries)
{
    // Emptied before the query, so a database error leaves no entries of an earlier load behind.
    entries.clear();
    SqlQuery q(QStringLiteral("SELECT iID, sFieldName, sFieldNameAli, iwidth FROM TllMyFiled_f "
                                 "WHERE (iUnshowD<>1) AND (iSerNo=:aiSerNo) AND (iFieldInput=0) ORDER BY iNo"));
    q.bind(QStringLiteral("aiSerNo"), moduleNo);
    if (!q.open())
        return false;
    while (q.next()) {
        ImportEntry e;
        e.catalogueId = q.integer(QStringLiteral("iID"));
        e.column = q.str(QStringLiteral("sFieldName")).trimmed();
        e.title = q.str(QStringLiteral("sFieldNameAli"));
        e.width = q.integer(QStringLiteral("iwidth"));
        if (!SqlIdent::isValid(e.column))
            continue;
        e.kind = kindOf(e.column, moduleNo);
        entries << e;
    }
    return true;
}

ImportEntry::Kind ExcelImportRules::kindOf(const QString &column, int moduleNo)
{
    // Tested before the first letter, which would make iNumber an Integer.
    if (column == QLatin1String("iNumber") && ModuleTraitsRegistry::get(moduleNo).Import.RealQuantity)
        return ImportEntry::Real;
    // at(0) needs a character, so an empty name switches on 0 and ends as None. Only lower-case
    // letters match.
    switch (column.isEmpty() ? char16_t(0) : column.at(0).unicode()) {
    case 's':
        return ImportEntry::Text;
    case 'd':
        return ImportEntry::Date;
    case 'i':
        return ImportEntry::Integer;
    case 'f':
        return ImportEntry::Real;
    default:
        return ImportEntry::None;
    }
}

QString ExcelImportRules::numberPrefix(int moduleNo)
{
    const ModuleTraits &t = ModuleTraitsRegistry::get(moduleNo);
    // A prefix of the module's own wins even where Numbered is false.
    if (!t.Import.OwnPrefix.isEmpty())
        return t.Import.OwnPrefix;
    return t.Import.Numbered ? t.NumberPrefix : QString();
}

QList<ImportCriterion> ExcelImportRules::criteria(int moduleNo, int *selected)
{
    const ImportTraits &t = ModuleTraitsRegistry::get(moduleNo).Import;
    QList<ImportCriterion> list{{QStringLiteral("编号"), QStringLiteral("sNo")}};
    if (t.OwnCriteria)
        list << t.Criteria;
    else
        list << ImportCriterion{QStringLiteral("主题"), QStringLiteral("sName")};
    // The index counts sNo as 0 and the module's own criteria from 1.
    if (selected)
        *selected = t.OwnCriteria ? t.SelectedCriterion : 0;
    return list;
}

ImportPartnerLink ExcelImportRules::partnerLink(int moduleNo)
{
    return ModuleTraitsRegistry::get(moduleNo).Import.Partner;
}

QString ExcelImportRules::templateFileName(const QString &caption)
{
    return caption + QStringLiteral("Excel数据导入模版.xlsx");
}
