#pragma once
#include <QLoggingCategory>

// What the message and voice channels tell about the network: frames that
// were dropped as malformed, connections lost. Bad input from a peer is
// information, not a fault of the program, so it is logged below warnings.
Q_DECLARE_LOGGING_CATEGORY(lcMessaging)
