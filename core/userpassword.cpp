/*
 * Checks a typed password against the stored forms (blank, hash, or scrambled text) and tells the
 * caller when a successful login should store a fresh hash from forStorage.
 */
#include "userpassword.h"

#include "textscrambler.h"

#include <passwordhash.h>

bool UserPassword::verify(const QString &stored, const QString &typed, bool *needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return typed.isEmpty();
    if (PasswordHash::isHash(value)) {
        const bool ok = PasswordHash::verify(typed, value);
        // A hash of a lower work factor is made again at this login.
        if (ok && needsRehash)
            *needsRehash = PasswordHash::isWeakerThanCurrent(value);
        return ok;
    }
    // A value that is not scrambled hex gives nullopt, which fails the check.
    const std::optional<QString> old = TextScrambler::unscramble(value, TextScrambler::PasswordKey);
    const bool ok = old && *old == typed;
    if (ok && needsRehash)
        *needsRehash = true;
    return ok;
}

QString UserPassword::forStorage(const QString &typed)
{
    return typed.isEmpty() ? QString() : PasswordHash::make(typed);
}
