#pragma once
#include <QList>
#include <QString>
#include <optional>

// The user groups with their users who may log in, in their order, as the
// instant-message window's tree shows them.
class UserGroupTree
{
public:
    struct User
    {
        int id = 0;
        QString name;
    };
    struct Group
    {
        int no = 0;
        QString name;
        QList<User> users;
    };
    // The groups read so far and false when the database failed on the way.
    static QList<Group> read(bool *complete = nullptr);
};
