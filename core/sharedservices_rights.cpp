// Rights and counters of SharedServices.
#include "sharedservices.h"

#include "modulecounter.h"
#include "rightsstore.h"
#include "rightsstring.h"
#include "session.h"
#include "moduleservices.h"

void SharedServices::ModuleRightsString(int ModuleNo, QString &Rights)
{
    Rights = DM && DM->ModuleInTree(ModuleNo, 0)
                 ? RightsStore::rightsOf(session().CurrentUserGroupNo, ModuleNo)
                 : RightsString::NoRow;
}

QString SharedServices::ModuleRightsString(int ModuleNo)
{
    QString r;
    ModuleRightsString(ModuleNo, r);
    return r;
}

int SharedServices::NextModuleCounter(int ModuleNo)
{
    return ModuleCounter::next(ModuleNo);
}
