#pragma once
#include <QString>

// Who is logged in: the user's record and group in the session, the login
// stamps of the user table, the login window and the main window's
// visibility around it.
class LoginSession
{
public:
    // Puts the user and his group in the session; an unknown user or group
    // leaves the session as it is.
    static void loadUser(int UserId);
    // State 1 stamps a login, 0 a logout (with this computer's address);
    // other states stamp nothing.
    static void stampLogin(int UserId, int State);
    // This computer's IPv4 address, empty when it has none.
    static QString localIpAddress();

    // Mode 0 closes the main window, 1 shows it.
    static void setMainWindow(int Mode);
    // Runs the registered login window; LockUser >= 0 is the locked
    // screen's user.
    static void showLogin(int LockUser);
};
