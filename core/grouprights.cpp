#include "grouprights.h"

#include "rightsstore.h"
#include "rightsstring.h"
#include "session.h"
#include "moduleservices.h"

QString GroupRights::ofModule(int moduleNo)
{
    return DM && DM->ModuleInTree(moduleNo, 0) ? RightsStore::rightsOf(session().CurrentUserGroupNo, moduleNo)
                                                : RightsString::NoRow;
}
