#pragma once

// The notice shown while a login loads the main window.
class LoginSplash
{
public:
    // Shows the registered notice, made on first use.
    static void show();
    // Closes and deletes the notice shown.
    static void close();
};
