/*
 * Turns a node of one of the work desk trees into the action it stands for. of sorts the nodes by
 * sign and parent: groups and sections give a default action, pool codes a customer pool or
 * reassignment, more nodes a list and positive nodes a record or list. openIfAllowed replaces a
 * list or record by Refuse when the module's right is missing.
 */
#include "workdeskaction.h"
#include "worksections.h"

#include <coremodules.h>

const QString WorkDeskAction::RefusalText = QStringLiteral("您没有查看此模块的权限，请到辅助系统之用户授权模块授权");

namespace {
// Section nodes carry minus a module number, always below this.
constexpr int SectionLimit = -200;
} // namespace

WorkDeskAction WorkDeskAction::openIfAllowed(Kind kind, int module, int recordId, const WorkDeskRights &rights)
{
    WorkDeskAction a;
    if (!rights.may(module)) {
        a.kind = Refuse;
        return a;
    }
    a.kind = kind;
    a.module = module;
    a.recordId = recordId;
    return a;
}

WorkDeskAction WorkDeskAction::of(Tree tree, int node, bool hasParent, int parent, const WorkDeskRights &rights)
{
    using namespace Module;
    WorkDeskAction a;
    if (!hasParent)
        return a;   // a group
    if (node <= 0) {
        struct Pool { int code; Kind kind; int mode; };
        static const Pool pools[] = {
            {WorkSections::OwnPool, CustomerPool, 0},
            {WorkSections::OwnOverdue, CustomerPool, -3},
            {WorkSections::OwnNeverContacted, CustomerPool, -1},
            {WorkSections::TeamNeverContacted, CustomerReassign, -1},
            {WorkSections::TeamPool, CustomerReassign, -4},
            {WorkSections::TeamOverdue, CustomerReassign, -3},
            {WorkSections::TeamUnassigned, CustomerReassign, -2},
        };
        // Looked up before the parent is tested, or a pool node would be taken for a section or a
        // plain more node. A code counts just in its own tree: CustomerPool in MyWork,
        // CustomerReassign in the other.
        for (const Pool &p : pools) {
            if (p.code == node && (p.kind == CustomerPool) == (tree == MyWork)) {
                a.kind = p.kind;
                a.module = p.kind == CustomerPool ? int(MyCustomer) : int(Customer);
                a.mode = p.mode;
                return a;
            }
        }
        // A section hangs under a group such as -110, a more node under a section: parent -305
        // gives module 305.
        if (parent >= SectionLimit)
            return a;   // a section
        return openIfAllowed(OpenList, -parent, -1, rights);   // a more node
    }
    // From here on node is positive and is used as the record id.
    const int module = -parent;
    if (tree == MyWork && module == Announcement) {
        a.kind = ReadAnnouncement;
        a.module = module;
        a.recordId = node;
        return a;
    }
    // Rows of these sections stand for the module's list, not a record.
    const bool listRow = tree == MyWork ? module == MyBusinessJournal
                                        : (module == SalesReceivable || module == SalesToDeliver || module == StockWarning
                                           || module == BusinessJournal);
    if (listRow)
        return openIfAllowed(OpenList, module, -1, rights);
    return openIfAllowed(OpenRecord, module, node, rights);
}
