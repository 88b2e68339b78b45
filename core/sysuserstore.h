#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct SysUserRow
{
    int iUserID = 0;
    int iUserGroupNo = 0;
    QString sUGroupName;
    QString sUserName;
    int iAllow = 1;
    QString sPassword;
    QString sLoginIP;
    int iStat = 0;
    QDateTime dLastlogin;
};

struct SysGroupRow
{
    int iUserGroupNo = 0;
    QString sUGroupName;
    int iNo = 0;
};

// Login users and user groups (tllSysUser, tllSysUserGroup). User ids and
// group numbers come from one counter (catalogue row -1004). No user or group
// name equals any other user or group name; the database enforces this too,
// so two administrators adding the same name at once cannot both succeed.
// The built-in administrator "admin" can be enabled and given a password,
// nothing else.
class SysUserStore
{
public:
    enum Result { Ok, BlankName, NameTaken, Administrator, GroupNotEmpty, NotFound, DatabaseError };
    enum Operation {
        AddGroup, RenameGroup, DeleteGroup, AddUser, RenameUser, DeleteUser,
        DisableUser, EnableUser, MoveUser, SetPassword
    };

    static constexpr int IdCounter = -1004;

    // The message a window shows for a refused or failed operation (title
    // "提示" for refusals, "错误" for database failures); empty for Ok.
    static QString message(Operation op, Result r);

    // "admin" in any ASCII letter case.
    static bool isAdministrator(const QString &userName);
    // True when a user or a group already has exactly this name.
    static bool nameTaken(const QString &name, bool *ok = nullptr);

    static Result addGroup(const QString &name, int order, int *groupNo = nullptr);
    // Also writes the new name into every user of the group.
    static Result renameGroup(int groupNo, const QString &name, int order);
    // The group's rights rows stay.
    static Result deleteGroup(int groupNo);

    static Result addUser(int groupNo, const QString &name, int *userId = nullptr);
    // Rewrites group and name, and the name in every record that names the
    // user, in one transaction; enabled or disabled stays as it was. Both
    // are deliberate departures from a rename that re-enables the user and
    // leaves his records under the old name: renaming would let a refused
    // user in, and his records would lose their owner.
    static Result renameUser(int userId, int groupNo, const QString &name);
    static Result deleteUser(int userId);
    static Result setAllowed(int userId, bool allowed);
    static Result moveUser(int userId, int groupNo);
    // Stores the typed password as a hash (empty = no password).
    static Result setPassword(int userId, const QString &typed);

    static QList<SysUserRow> enabledUsers(bool *ok = nullptr);   // by name, for the login list
    static QList<SysUserRow> allUsers(bool *ok = nullptr);       // disabled first, by group name descending
    // By group name descending, the disabled too when asked; nothing when
    // the table cannot be read.
    static std::optional<QList<SysUserRow>> usersByGroup(bool withDisabled);
    static QList<SysUserRow> usersOfGroup(int groupNo, bool *ok = nullptr); // by iNo
    static QList<SysGroupRow> groups(bool *ok = nullptr);        // by iNo
    static std::optional<SysUserRow> user(int userId);
    // The user's id; a name no user has gives nothing (as does a failed read,
    // with ok false).
    static std::optional<int> userIdByName(const QString &name, bool *ok = nullptr);
    // Stamps a login (loggedIn) or a logout: the address, the state, the
    // time and, for a login, one more in the login count.
    static bool stampLogin(int userId, bool loggedIn, const QString &ip);
    // True when the enabled built-in administrator's password is `typed`; a
    // stored value kept the old way or with fewer iterations is rehashed.
    static bool administratorPasswordIs(const QString &typed);
    static std::optional<SysGroupRow> group(int groupNo);
};
