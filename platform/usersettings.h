#pragma once
#include <QString>

// Per-user string values, the counterpart of one registry key: an INI file
// "lumbrook/quenda.ini" in the per-user configuration folder (XDG_CONFIG_HOME
// is honoured). Values are read and written as text only.
class UserSettings
{
public:
    static QString filePath();
    // Empty when the value was never written or is not a plain text.
    static QString read(const QString &name);
    // False (and logged under the data layer's category) when the file
    // cannot be written.
    static bool write(const QString &name, const QString &value);
};
