// Rights and counters of TdmNormal.
#include "tdmnormal.h"

#include "modulecounter.h"
#include "rightsstore.h"
#include "rightsstring.h"
#include "session.h"
#include "tdm.h"

// Asks quietly whether the module is in the current group's tree before reading its rights. A
// module outside the tree, or a missing DM, gives the NoRow text.
void TdmNormal::ModuleRightsString(int ModuleNo, QString &Rights)
{
    Rights = DM && DM->ModuleInTree(ModuleNo, 0)
                 ? RightsStore::rightsOf(session().CurrentUserGroupNo, ModuleNo)
                 : RightsString::NoRow;
}

QString TdmNormal::ModuleRightsString(int ModuleNo)
{
    QString r;
    ModuleRightsString(ModuleNo, r);
    return r;
}

int TdmNormal::NextModuleCounter(int ModuleNo)
{
    return ModuleCounter::next(ModuleNo);
}
