#pragma once
#include <QString>

// A module whose list is shown by a window of its own instead of the generic
// list window. The window gets the module number, category type and caption
// the generic list would have got.
struct SpecialListWindow
{
    QString Window;      // registry name of the window
    int ModuleNo = 0;    // module number set on the opened window
    bool Single = false; // one instance, shared with the window's own opener
};
