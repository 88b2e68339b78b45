#pragma once
// The generic list window over one module, set up from its catalogue row as
// the dispatcher sets it up, for the benchmarks that time its opening.
#include <modulecatalogue.h>
#include <modulelistsetup.h>
#include <modulelistwindow.h>

inline ModuleListWindow *openModuleList(int moduleNo)
{
    const CatalogueRow row = *ModuleCatalogue::read(moduleNo);
    auto *w = new ModuleListWindow;
    w->ModuleNo = w->RequestedModuleNo = moduleNo;
    w->SortTypeNo = row.iSortTypeNo;
    ModuleListSetup s;
    s.TableName = s.DeleteTable = row.sTableName;
    s.SortNoField = row.sSortNoName;
    s.IdColumn = s.KeyColumn = row.sIDName;
    s.ModuleCaption = row.sTableNameAli;
    s.TopicField = row.sTopicName;
    w->setListSetup(s);
    w->resize(1200, 700);
    return w;
}
