#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The users who may log in, as the user lists and combos show them, in
// their order (iNo). No widgets: the windows fill their controls from it.
class UserDirectory
{
public:
    struct Entry
    {
        int id = 0;
        QString name;
        QString group;
        bool online = false;
        QDateTime lastLogin;
    };
    enum class Presence { Any, Online, Offline };
    // Empty optional when the table cannot be read.
    static std::optional<QList<Entry>> allowed(Presence presence);
};
