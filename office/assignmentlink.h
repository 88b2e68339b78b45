#pragma once
#include <recordeditor.h>

// How a work report or evaluation picks the work assignment it belongs
// to: among the assignments still to be worked on, by subject; a cancelled
// pick leaves it linked to none.
class AssignmentLink
{
public:
    static RecordPick pick();
};
