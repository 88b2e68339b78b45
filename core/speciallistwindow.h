#pragma once
#include <QString>

// A module whose records are listed in a window of its own (the business
// calendar, the note list) rather than in the module list window. The
// dispatcher opens it in the module's tab with the category type and caption
// of the module's catalogue row; while that window is not built the module
// list window lists the records instead.
struct SpecialListWindow
{
    QString Window;      // registry name of the window
    int ModuleNo = 0;    // module number set on the opened window
    bool Single = false; // one instance, shared with the window's own opener
};
