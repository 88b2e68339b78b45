#pragma once
#include "workdeskrights.h"

#include <QString>

// What a double-click on a node of the work desk's trees does, decided
// without widgets: nothing, open a list or a record, read an announcement,
// open the customer pool or reassignment, or refuse a module the user may
// not use.
class WorkDeskAction
{
public:
    enum Kind { Nothing, OpenList, OpenRecord, ReadAnnouncement, CustomerPool, CustomerReassign, Refuse };
    enum Tree { MyWork, TeamWork };

    Kind kind = Nothing;
    int module = 0;
    int recordId = 0;
    int mode = 0;     // the pool's or the reassignment's mode

    static const QString RefusalText;

    // node: the node's data; parent: its parent's data (hasParent false
    // for a group).
    static WorkDeskAction of(Tree tree, int node, bool hasParent, int parent, const WorkDeskRights &rights);

private:
    static WorkDeskAction openIfAllowed(Kind kind, int module, int recordId, const WorkDeskRights &rights);
};
