#pragma once
#include <QString>

// Salted PBKDF2-HMAC-SHA256 password hashes, stored as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
class PasswordHash
{
public:
    static QString make(const QString &password);
    static bool verify(const QString &password, const QString &stored);
    static bool isHash(const QString &stored);
    // A hash made with fewer iterations than the current work factor (or one
    // that does not read): it should be made again at the next chance.
    static bool isWeakerThanCurrent(const QString &stored);
    // Tests lower the work factor; the program keeps the default.
    static void setIterations(int iterations);
    static int iterations();
};
