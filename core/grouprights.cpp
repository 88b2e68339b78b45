/*
 * Tests a module against the rights tree before reading the group's stored rights, so a stored row
 * alone gives nothing for a module outside the tree.
 */
#include "grouprights.h"

#include "rightsstore.h"
#include "rightsstring.h"
#include "session.h"
#include "modulecatalogue.h"
#include <rights.h>

QString GroupRights::ofModule(int moduleNo)
{
    return Rights::inTree(moduleNo, 0) ? RightsStore::rightsOf(session().CurrentUserGroupNo, moduleNo)
                                             : RightsString::NoRow;
}

QString GroupRights::ofChildModule(int moduleNo)
{
    const std::optional<CatalogueRow> row = ModuleCatalogue::read(moduleNo);
    // A catalogue row that cannot be read falls back to the tree test.
    return row && row->ishow == 0 ? RightsStore::rightsOf(session().CurrentUserGroupNo, moduleNo) : ofModule(moduleNo);
}
