/*
 * Defines the log category that logging rules address as "quenda.dispatch".
 */
#include "dispatchlog.h"

Q_LOGGING_CATEGORY(lcDispatch, "quenda.dispatch")
