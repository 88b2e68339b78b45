#pragma once
#include <QString>

class QSqlError;

// What a failed statement means, in words a user reads (the driver's own
// text, in English, goes to the log).
namespace SqlErrorText {
QString forUser(const QSqlError &error);
// The same for one of SQLite's result codes.
QString forCode(int code);
// The program's one message for a failed database access without a code
// of its own: stores return it, windows show it.
QString standard();
}
