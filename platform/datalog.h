#pragma once
#include <QLoggingCategory>

// The data layer's log: every statement that fails is written here with its
// SQL text and the driver's error, and a parameter bound under a name that
// the statement does not hold is a warning (a programming error). All of the
// program's categories start with "quenda."; tests fail on their warnings.
Q_DECLARE_LOGGING_CATEGORY(lcData)
