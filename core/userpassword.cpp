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
    if (PasswordHash::isHash(value))
        return PasswordHash::verify(typed, value);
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
