#pragma once
#include <QLoggingCategory>

// The module dispatcher's log: a routed module whose editor or window is
// not registered is an error of the program, never a silent fallback.
Q_DECLARE_LOGGING_CATEGORY(lcDispatch)
