/*
 * Describes, as a RecordPick, the choice of one work assignment that is still open.
 */
#include "assignmentlink.h"

#include "workassignmentrules.h"

#include <coremodules.h>

RecordPick AssignmentLink::pick()
{
    RecordPick p;
    p.moduleNo = Module::WorkAssignment;
    // titles, fields and widths each hold six entries in the same order; a new column needs all
    // three.
    p.titles = QStringLiteral("状态,分配的工作主题,分配人,执行人,开始日期,编号");
    p.fields = QStringLiteral("shabitus,sName,sEmarrwk,sEmdowk,dBegdate,sNo");
    p.caption = QStringLiteral("进行中的工作");
    p.where = WorkAssignmentRules::openCondition();
    p.widths = QStringLiteral("78,218,80,80,92,120");
    p.nameColumns = QStringLiteral("1");
    // Cancelling the picker is how a link is taken off.
    p.cancelClears = true;
    return p;
}
