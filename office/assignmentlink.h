#pragma once
#include <recordeditor.h>

// How a work report or evaluation picks the work assignment it belongs
// to: among the assignments still to be worked on, by subject.
class AssignmentLink
{
public:
    static RecordEditor::RecordPick pick();
};
