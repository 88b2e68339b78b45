#pragma once
#include <QString>

class QSqlError;

// What a failed statement means, in words a user reads (the driver's own
// text, in English, goes to the log).
namespace SqlErrorText {
QString forUser(const QSqlError &error);
// The same for one of SQLite's result codes.
QString forCode(int code);
// A full disk told as the whole story: the folder whose disk has no room
// left, then consequence, the caller's sentence saying what did not happen.
QString diskFull(const QString &folder, const QString &consequence);
// The program's one message for a failed database access without a code
// of its own: stores return it, windows show it.
QString standard();
}
