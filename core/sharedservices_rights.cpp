// Rights and counters of SharedServices.
#include "sharedservices.h"

#include "grouprights.h"
#include "modulecounter.h"

void SharedServices::ModuleRightsString(int ModuleNo, QString &Rights)
{
    Rights = GroupRights::ofModule(ModuleNo);
}

// Goes through the overload above, so both forms give the same rights text.
QString SharedServices::ModuleRightsString(int ModuleNo)
{
    QString r;
    ModuleRightsString(ModuleNo, r);
    return r;
}

int SharedServices::NextModuleCounter(int ModuleNo)
{
    // The number comes straight from ModuleCounter; this object keeps no counter itself.
    return ModuleCounter::next(ModuleNo);
}
