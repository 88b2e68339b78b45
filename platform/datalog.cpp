/*
 * Defines the logging category that the header only declares.
 */
#include "datalog.h"

Q_LOGGING_CATEGORY(lcData, "quenda.data")
