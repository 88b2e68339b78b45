#pragma once
#include <QString>

// A module whose list opens in a window of its own in place of the generic
// list window, with the generic list's roles; the folder that owns the
// window registers it under each number that asks for it.
struct SpecialListWindow
{
    QString Window;     // form name, also its registry name
    int ModuleNo = 0;   // the module number the window gets
    bool Single = false; // one instance, shared with the window's own opener
};
