#pragma once
#include <QString>

// An entry of the extended line grid's column list.
struct LineColumn
{
    QString title;
    int width = -1;      // -1: hidden
    QString field;       // column of the line record; empty for none
    QString editorKind;  // "1" number editor, "3" text editor, "0"/empty none
    bool shown = false;  // the check mark
    bool operator==(const LineColumn &o) const = default;
};
