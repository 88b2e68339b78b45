/*
 * Defines the messaging log category; debug lines are off by default.
 */
#include "messagelog.h"

Q_LOGGING_CATEGORY(lcMessaging, "quenda.messaging", QtInfoMsg)
