#pragma once
#include <QString>
#include <settingsfile.h>

// The settings file "Settings.ini" of the data folder and the server values
// read from it; the login adds the name the user logged in with. Empty
// until the start loads them.
class ServerSettings
{
public:
    static inline QString ServerHost;
    static inline QString PhonePort;
    static inline QString ChatPort;
    static inline QString LoginName;
    // The application-server transport: configured only, never called.
    static inline int TransportPort = 8208;
    static inline QString TransportHost;

    static inline SettingsFile SettingsList;

    // Reads Settings.ini again (a refused line is shown) and sets the
    // server values from it, their defaults where a value is missing or
    // unusable.
    static void load();
    // load() after forgetting the login name: the values of a new start.
    static void reset();
    // Address of a host name, empty when it does not resolve.
    static QString resolveHostAddress(const QString &hostName);
};
