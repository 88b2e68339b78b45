#pragma once
#include <QString>

// The desktop's autostart entry that starts the program at login
// ($XDG_CONFIG_HOME/autostart/quenda.desktop).
class AutostartEntry
{
public:
    static QString filePath();
    // True when the entry exists and names a program.
    static bool isOn();
    // Writes or removes the entry; false when that failed.
    static bool setOn(bool on, const QString &program);
};
