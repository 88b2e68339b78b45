/*
 * Reads and changes the program's users and user groups, held in tllSysUser and tllSysUserGroup. A
 * change first checks the name, the group or the administrator rule, then writes, and answers with
 * a Result that message() words for the operation tried. Users and groups draw their numbers from
 * one counter and may not share a name. Each user row also carries a copy of its group's name,
 * which the methods that change a group's name or a user's group must write along.
 */
#include "sysuserstore.h"

#include "documentutils.h"
#include "modulecounter.h"
#include "usernamereferences.h"
#include "userpassword.h"

#include <QVariantMap>
#include <clock.h>
#include <sqlerrortext.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {

// Ends with a space because callers append WHERE or ORDER BY directly. Its columns must include
// those readUsers() fetches by name.
const QString kUserColumns = QStringLiteral(
    "SELECT iUserID,iUserGroupNo,sUGroupName,sUserName,iAllow,sPassword,sLoginIP,iStat,dLastlogin "
    "FROM tllSysUser ");

// A failed query and an empty table both give an empty list; only ok, which may be null, tells
// them apart.
QList<SysUserRow> readUsers(SqlQuery &q, bool *ok)
{
    QList<SysUserRow> rows;
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    while (opened && q.next()) {
        SysUserRow r;
        r.iUserID = q.integer(QStringLiteral("iUserID"));
        r.iUserGroupNo = q.integer(QStringLiteral("iUserGroupNo"));
        r.sUGroupName = q.str(QStringLiteral("sUGroupName"));
        r.sUserName = q.str(QStringLiteral("sUserName"));
        r.iAllow = q.integer(QStringLiteral("iAllow"));
        r.sPassword = q.str(QStringLiteral("sPassword"));
        r.sLoginIP = q.str(QStringLiteral("sLoginIP"));
        r.iStat = q.integer(QStringLiteral("iStat"));
        r.dLastlogin = q.dateTime(QStringLiteral("dLastlogin"));
        rows << r;
    }
    return rows;
}

// A name check before the write, and after a refused write the database's
// own reason: another administrator may have taken the name in between.
SysUserStore::Result checkName(const QString &name)
{
    if (name.isEmpty())
        return SysUserStore::BlankName;
    bool ok = false;
    const bool taken = SysUserStore::nameTaken(name, &ok);
    // A failed count must not pass for a free name, so it is answered before taken is looked at.
    if (!ok)
        return SysUserStore::DatabaseError;
    return taken ? SysUserStore::NameTaken : SysUserStore::Ok;
}

// A user's new name must be free and its group must exist.
SysUserStore::Result checkUserName(const QString &name, int groupNo, std::optional<SysGroupRow> &group)
{
    if (const SysUserStore::Result r = checkName(name); r != SysUserStore::Ok)
        return r;
    // The row goes back to the caller, which needs the group's name for the copy in the user row.
    // After Ok the optional is set and may be dereferenced.
    group = SysUserStore::group(groupNo);
    return group ? SysUserStore::Ok : SysUserStore::NotFound;
}

// Finds the reason for a refused write by asking for the name again: if it exists by now, someone
// else took it after checkName(). Callers roll back first, so the question is not asked inside the
// failed transaction.
SysUserStore::Result failedWrite(const QString &name)
{
    return SysUserStore::nameTaken(name) ? SysUserStore::NameTaken : SysUserStore::DatabaseError;
}

// Runs one statement on an existing row: NotFound when no row matched.
SysUserStore::Result update(const QString &sql, const QVariantMap &params)
{
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        return SysUserStore::DatabaseError;
    // A statement that ran but touched no row means the id is gone, for instance deleted by
    // another user since the list was shown.
    return q.numRowsAffected() > 0 ? SysUserStore::Ok : SysUserStore::NotFound;
}

// Inserts a row numbered from the shared user and group counter, counter
// and row in one transaction. :id in the statement is the new number.
SysUserStore::Result insertNumbered(const QString &sql, QVariantMap params, const QString &name, int *newId)
{
    TransactionGuard tx;
    if (!tx.active())
        return SysUserStore::DatabaseError;
    const int id = ModuleCounter::next(SysUserStore::IdCounter);
    // A negative number means the counter gave none, so nothing is inserted.
    if (id < 0)
        return SysUserStore::DatabaseError;
    // params is passed by value, so adding the id leaves the caller's map as it was.
    params.insert(QStringLiteral("id"), id);
    if (!SqlQuery::run(sql, params)) {
        tx.rollback();
        return failedWrite(name);
    }
    if (!tx.commit())
        return SysUserStore::DatabaseError;
    // Handed out only after the commit, so the caller does not get a number whose row was not
    // stored.
    if (newId)
        *newId = id;
    return SysUserStore::Ok;
}

// Refuses the operation on the built-in administrator.
SysUserStore::Result guardAdministrator(int userId)
{
    // The check goes by the stored name, so the row has to be read first; an unknown id ends here
    // as NotFound.
    const std::optional<SysUserRow> u = SysUserStore::user(userId);
    if (!u)
        return SysUserStore::NotFound;
    return SysUserStore::isAdministrator(u->sUserName) ? SysUserStore::Administrator : SysUserStore::Ok;
}

} // namespace

// The same result needs different words depending on what was tried, so both are switched on. The
// return after the switch serves values outside the enumeration.
QString SysUserStore::message(Operation op, Result r)
{
    switch (r) {
    case Ok: return QString();
    case BlankName: return QStringLiteral("名称不能为空！");
    case NameTaken:
        return op == AddGroup || op == RenameGroup ? QStringLiteral("已经有此[用户组]，请用其他名称")
                                                   : QStringLiteral("已经有此用户，请用其他名称");
    case Administrator:
        switch (op) {
        case RenameUser: return QStringLiteral("admin不能修改,必须保留,但可以禁用");
        case DeleteUser: return QStringLiteral("admin不能删除,必须保留,但可以禁用");
        case MoveUser: return QStringLiteral("【admin】为系统保留用户，不能调动");
        // Disabling is the remaining operation that refuses the administrator, so the default
        // carries its words.
        default: return QStringLiteral("【admin】为系统保留用户，不能禁用");
        }
    case GroupNotEmpty: return QStringLiteral("您要删除用户组下包含有用户，请先删除该组用户");
    case NotFound: // the row chosen on screen is no longer there
        switch (op) {
        case RenameGroup: return QStringLiteral("请先选择要改名的[用户组]");
        case DeleteGroup: return QStringLiteral("请先选择要删除的用户组，并且确定该组下没有用户");
        case AddUser: return QStringLiteral("请先选中要增加[用户]的[用户组]！");
        case RenameUser: return QStringLiteral("请先选中要修改的[用户]！");
        case DeleteUser: return QStringLiteral("请先选择要删除的用户");
        case DisableUser: return QStringLiteral("请先选择要禁用的用户！");
        case EnableUser: return QStringLiteral("请先选择要启用的用户！");
        case MoveUser: return QStringLiteral("请先选择要调动的用户！");
        default: return QStringLiteral("更新数据出现错误！");
        }
    case DatabaseError:
        switch (op) {
        case DeleteGroup:
        case DeleteUser: return QStringLiteral("删除数据出现错误！");
        case DisableUser:
        case EnableUser: return SqlErrorText::standard();
        default: return QStringLiteral("更新数据出现错误！");
        }
    }
    return QString();
}

// The built-in account is known by its name and not by an id: admin, Admin and ADMIN all count as
// it.
bool SysUserStore::isAdministrator(const QString &userName)
{
    // Only ASCII letters change case; double-byte characters stay as they are.
    return DocumentUtils::upperAscii(userName) == QLatin1String("ADMIN");
}

// Adds the matches in both tables, as users and groups share one set of names. A group called
// Sales gives 0+1=1 and so blocks a user called Sales. The answer only means something when ok
// comes back true.
bool SysUserStore::nameTaken(const QString &name, bool *ok)
{
    const QVariant n = SqlQuery::scalar(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM tllSysUser WHERE sUserName=:n)"
                       "+(SELECT COUNT(*) FROM tllSysUserGroup WHERE sUGroupName=:n)"),
        {{QStringLiteral("n"), name}}, ok);
    return n.toInt() > 0;
}

SysUserStore::Result SysUserStore::addGroup(const QString &name, int order, int *groupNo)
{
    // Trimmed before the check, so a name of spaces alone is refused as blank, and " Sales " is
    // compared and stored as "Sales".
    const QString n = name.trimmed();
    if (const Result r = checkName(n); r != Ok)
        return r;
    return insertNumbered(
        QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName,iNo) VALUES (:id,:name,:no)"),
        {{QStringLiteral("name"), n}, {QStringLiteral("no"), order}}, n, groupNo);
}

// Changes the group row and the copies of its name in the user rows in one transaction, so that
// they cannot differ afterwards. The copies are skipped for group numbers of 0 or less.
SysUserStore::Result SysUserStore::renameGroup(int groupNo, const QString &name, int order)
{
    const QString n = name.trimmed();
    if (const Result r = checkName(n); r != Ok)
        return r;
    TransactionGuard tx;
    if (!tx.active())
        return DatabaseError;
    Result r = update(QStringLiteral("UPDATE tllSysUserGroup SET sUGroupName=:name,iNo=:no WHERE iUserGroupNo=:g"),
                      {{QStringLiteral("name"), n}, {QStringLiteral("no"), order}, {QStringLiteral("g"), groupNo}});
    if (r == DatabaseError) {
        // Ends the transaction before failedWrite() queries the name again.
        tx.rollback();
        return failedWrite(n);
    }
    // A missing group stops here, before any user row is touched.
    if (r != Ok)
        return r;
    // Every user keeps a copy of its group's name.
    if (groupNo > 0
        && update(QStringLiteral("UPDATE tllSysUser SET sUGroupName=:name WHERE iUserGroupNo=:g"),
                  {{QStringLiteral("name"), n}, {QStringLiteral("g"), groupNo}}) == DatabaseError)
        return DatabaseError;
    // Reached for a group without users too: the second update then answers NotFound, which is no
    // error here, so only DatabaseError was tested for.
    return tx.commit() ? Ok : DatabaseError;
}

SysUserStore::Result SysUserStore::deleteGroup(int groupNo)
{
    bool ok = false;
    const QVariant users = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iUserGroupNo=:g"),
                                               {{QStringLiteral("g"), groupNo}}, &ok);
    // Without this test a failed count could read as 0 users and let the delete go ahead.
    if (!ok)
        return DatabaseError;
    if (users.toInt() > 0)
        return GroupNotEmpty;
    return update(QStringLiteral("DELETE FROM tllSysUserGroup WHERE iUserGroupNo=:g"), {{QStringLiteral("g"), groupNo}});
}

SysUserStore::Result SysUserStore::addUser(int groupNo, const QString &name, int *userId)
{
    const QString n = name.trimmed();
    std::optional<SysGroupRow> g;
    if (const Result r = checkUserName(n, groupNo, g); r != Ok)
        return r;
    // The new user is enabled from the start, with iAllow=1. The number goes to userId once the
    // row is committed.
    return insertNumbered(QStringLiteral("INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUGroupName,sUserName,iAllow) "
                                         "VALUES (:id,:g,:gname,:name,1)"),
                          {{QStringLiteral("g"), groupNo}, {QStringLiteral("gname"), g->sUGroupName},
                           {QStringLiteral("name"), n}},
                          n, userId);
}

SysUserStore::Result SysUserStore::renameUser(int userId, int groupNo, const QString &name)
{
    // Read before anything changes, because the old name is needed for the administrator check and
    // later to find the records that carry it.
    const std::optional<SysUserRow> before = user(userId);
    if (!before)
        return NotFound;
    if (isAdministrator(before->sUserName))
        return Administrator;
    const QString n = name.trimmed();
    std::optional<SysGroupRow> g;
    if (const Result r = checkUserName(n, groupNo, g); r != Ok)
        return r;
    // The records that name the user follow him, in the same transaction;
    // whether he may log in stays as it was.
    TransactionGuard tx;
    if (!tx.active())
        return DatabaseError;
    const Result r = update(QStringLiteral("UPDATE tllSysUser SET iUserGroupNo=:g,sUGroupName=:gname,"
                                           "sUserName=:name WHERE iUserID=:id"),
                            {{QStringLiteral("g"), groupNo}, {QStringLiteral("gname"), g->sUGroupName},
                             {QStringLiteral("name"), n}, {QStringLiteral("id"), userId}});
    // Only a refused write leads to the question about the name; a vanished row is returned as
    // NotFound below.
    if (r == DatabaseError) {
        tx.rollback();
        return failedWrite(n);
    }
    if (r != Ok)
        return r;
    // Takes the old name from the row read at the start, since the table already holds the new
    // one. If it fails, the method returns without committing the new name.
    if (!UserNameReferences::rename(before->sUserName, n))
        return DatabaseError;
    return tx.commit() ? Ok : DatabaseError;
}

// The administrator check also reports an unknown id. The delete can still answer NotFound when
// the row disappears between the two steps.
SysUserStore::Result SysUserStore::deleteUser(int userId)
{
    if (const Result r = guardAdministrator(userId); r != Ok)
        return r;
    return update(QStringLiteral("DELETE FROM tllSysUser WHERE iUserID=:id"), {{QStringLiteral("id"), userId}});
}

SysUserStore::Result SysUserStore::setAllowed(int userId, bool allowed)
{
    // Only disabling is guarded. The administrator may be enabled again, and for an unknown id the
    // update itself answers NotFound.
    if (!allowed) {
        if (const Result r = guardAdministrator(userId); r != Ok)
            return r;
    }
    return update(QStringLiteral("UPDATE tllSysUser SET iAllow=:a WHERE iUserID=:id"),
                  {{QStringLiteral("a"), allowed ? 1 : 0}, {QStringLiteral("id"), userId}});
}

SysUserStore::Result SysUserStore::moveUser(int userId, int groupNo)
{
    if (const Result r = guardAdministrator(userId); r != Ok)
        return r;
    // The target group must exist, and its name is needed because number and name are written
    // together.
    const std::optional<SysGroupRow> g = group(groupNo);
    if (!g)
        return NotFound;
    return update(QStringLiteral("UPDATE tllSysUser SET iUserGroupNo=:g,sUGroupName=:gname WHERE iUserID=:id"),
                  {{QStringLiteral("g"), groupNo}, {QStringLiteral("gname"), g->sUGroupName},
                   {QStringLiteral("id"), userId}});
}

// Writes what UserPassword::forStorage() makes of the typed text, not the text itself. There is no
// administrator check, so this serves that account as well.
SysUserStore::Result SysUserStore::setPassword(int userId, const QString &typed)
{
    return update(QStringLiteral("UPDATE tllSysUser SET sPassword=:p WHERE iUserID=:id"),
                  {{QStringLiteral("p"), UserPassword::forStorage(typed)}, {QStringLiteral("id"), userId}});
}

QList<SysUserRow> SysUserStore::enabledUsers(bool *ok)
{
    SqlQuery q(kUserColumns + QStringLiteral("WHERE iAllow=1 ORDER BY sUserName"));
    return readUsers(q, ok);
}

QList<SysUserRow> SysUserStore::allUsers(bool *ok)
{
    // Disabled users come first, as iAllow 0 sorts before 1; within each part the group names run
    // backwards.
    SqlQuery q(kUserColumns + QStringLiteral("ORDER BY iAllow,sUGroupName DESC"));
    return readUsers(q, ok);
}

QList<SysUserRow> SysUserStore::usersOfGroup(int groupNo, bool *ok)
{
    // Sorted by the user table's own iNo, which is not among the columns read into the row.
    SqlQuery q(kUserColumns + QStringLiteral("WHERE iUserGroupNo=:g ORDER BY iNo"));
    q.bind(QStringLiteral("g"), groupNo);
    return readUsers(q, ok);
}

// Gives nullopt for an unknown id and for a failed query alike; callers here treat both as not
// found.
std::optional<SysUserRow> SysUserStore::user(int userId)
{
    SqlQuery q(kUserColumns + QStringLiteral("WHERE iUserID=:id"));
    q.bind(QStringLiteral("id"), userId);
    const QList<SysUserRow> rows = readUsers(q, nullptr);
    return rows.isEmpty() ? std::nullopt : std::optional<SysUserRow>(rows.first());
}

QList<SysGroupRow> SysUserStore::groups(bool *ok)
{
    QList<SysGroupRow> rows;
    SqlQuery q(QStringLiteral("SELECT iUserGroupNo,sUGroupName,iNo FROM tllSysUserGroup ORDER BY iNo"));
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    while (opened && q.next())
        rows << SysGroupRow{q.integer(QStringLiteral("iUserGroupNo")), q.str(QStringLiteral("sUGroupName")),
                            q.integer(QStringLiteral("iNo"))};
    return rows;
}

std::optional<SysGroupRow> SysUserStore::group(int groupNo)
{
    SqlQuery q(QStringLiteral("SELECT iUserGroupNo,sUGroupName,iNo FROM tllSysUserGroup WHERE iUserGroupNo=:g"));
    q.bind(QStringLiteral("g"), groupNo);
    if (!q.open() || !q.next())
        return std::nullopt;
    return SysGroupRow{q.integer(QStringLiteral("iUserGroupNo")), q.str(QStringLiteral("sUGroupName")),
                       q.integer(QStringLiteral("iNo"))};
}

// Should several rows carry the name, the highest id wins: of 5 and 9 it returns 9. With nullopt,
// ok tells an unknown name (true) from a failed query (false).
std::optional<int> SysUserStore::userIdByName(const QString &name, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT iUserID FROM tllSysUser WHERE sUserName=:n ORDER BY iUserID DESC"));
    q.bind(QStringLiteral("n"), name);
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    if (!opened || !q.next())
        return std::nullopt;
    return q.integer(QStringLiteral("iUserID"));
}

bool SysUserStore::stampLogin(int userId, bool loggedIn, const QString &ip)
{
    // Both statements use the same three parameters, so one bind line serves them; :at goes to
    // dLastlogin or dLastlogout. COALESCE is needed for the first login, since NULL+1 stays NULL,
    // whereas 0+1 gives 1.
    SqlQuery q(loggedIn ? QStringLiteral("UPDATE tllSysUser SET sLoginIP=:ip,iStat=1,"
                                            "iLogCout=COALESCE(iLogCout,0)+1,dLastlogin=:at WHERE iUserID=:id")
                           : QStringLiteral("UPDATE tllSysUser SET sLoginIP=:ip,iStat=0,"
                                            "dLastlogout=:at WHERE iUserID=:id"));
    q.bind(QStringLiteral("ip"), ip).bind(QStringLiteral("at"), Clock::now()).bind(QStringLiteral("id"), userId);
    // True means that the statement ran, not that a row with this id was found.
    return q.exec();
}

// Only an enabled admin row is considered, so while that account is disabled the answer is false
// whatever was typed.
bool SysUserStore::administratorPasswordIs(const QString &typed)
{
    SqlQuery q(QStringLiteral("SELECT iUserID,sPassword FROM tllSysUser WHERE iAllow=1 AND sUserName='admin'"));
    if (!q.open() || !q.next())
        return false;
    bool rehash = false;
    if (!UserPassword::verify(q.str(QStringLiteral("sPassword")), typed, &rehash))
        return false;
    // verify() sets rehash when the stored form should be renewed, which is possible only now,
    // while the typed text is at hand. The answer stays true even if this write fails.
    if (rehash)
        setPassword(q.integer(QStringLiteral("iUserID")), typed);
    return true;
}

std::optional<QList<SysUserRow>> SysUserStore::usersByGroup(bool withDisabled)
{
    // Sorting by group name keeps the users of one group together, so a caller can build a tree in
    // a single pass.
    SqlQuery q(kUserColumns + (withDisabled ? QString() : QStringLiteral("WHERE iAllow=1 "))
                  + QStringLiteral("ORDER BY sUGroupName DESC"));
    bool ok = false;
    const QList<SysUserRow> rows = readUsers(q, &ok);
    // Tells a failed read (nullopt) from a table without matching users (an empty list).
    return ok ? std::optional<QList<SysUserRow>>(rows) : std::nullopt;
}
