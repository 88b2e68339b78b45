#pragma once
#include <editorswindows.h>
#include <importwindows.h>
#include <listwindows.h>

// The generic windows a benchmark opens: the list window, the generic
// editor, the import wizard and their dialogs.
inline void registerGenericWindows()
{
    EditorsWindows::registerWindows();
    ImportWindows::registerWindows();
    ListWindows::registerWindows();
}
