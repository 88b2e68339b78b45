#pragma once
#include <QList>
#include <QString>
#include <sysuserstore.h>

// What the login window does with the database, apart from the window:
// the users who may log in, the password check and change, the database
// versions and the product-line switches read at login.
class LoginService
{
public:
    // Users who may log in, by name. False on a database error.
    static bool loadLoginUsers(QList<SysUserRow> &users);

    // Whether typed matches the stored password text. A stored hash is
    // verified; an empty stored text accepts only an empty password; any
    // other text is an old scrambled password (rehash set when it matched,
    // so the caller can replace it with a hash).
    static bool passwordMatches(const QString &stored, const QString &typed, bool *rehash = nullptr);

    // The password of an allowed user; a database error counts as wrong. An
    // old scrambled password that matches is replaced by a hash.
    static bool CheckPassword(int UserId, const QString &Password);
    // Stores the new password as a hash; false when it is blank or the
    // statement fails.
    static bool SavePassword(const QString &NewPassword, int UserId);

    // Structure version and data version stamp of the database into the
    // session (structure 0 when they cannot be read).
    static void readDataVersions();
    // The product-line mode and column switches for the structure version.
    static void loadProductLineSwitches();

    // First name (from the top) that contains text; -1 for a blank text or
    // when none does.
    static int findUser(const QList<SysUserRow> &users, const QString &text);
};
