#pragma once
#include <QString>

// Stored user passwords (tllSysUser.sPassword): a salted hash, or empty for
// no password. Databases of earlier versions hold the password scrambled
// under the password key; such a value is still accepted, and the caller is
// told to store it again as a hash. So is a hash made with fewer iterations
// than the program's current work factor.
class UserPassword
{
public:
    // An empty stored value accepts only an empty input.
    static bool verify(const QString &stored, const QString &typed, bool *needsRehash = nullptr);
    // What to store for a typed password: empty stays empty (no password).
    static QString forStorage(const QString &typed);
};
