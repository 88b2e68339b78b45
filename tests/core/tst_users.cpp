/*
 * Tests the stores for users, groups and rights against the program's seeded database. A database
 * test builds a TestEnv, starts the program, calls SysUserStore or RightsStore, and then reads the
 * tables back with SQL, so that the stored rows are checked as well as the returned result.
 * Expected values lean on the seed, for example group 3 (销售部) with user 4 (张明), or user 2 as
 * admin. Ids come from counters kept in the module catalogue table, and several tests compare a
 * counter before and after a write to show which calls consume numbers. Setup that a store would
 * refuse is written with direct SQL.
 */
#include <QTest>
#include <QVariantMap>

#include <dbconnection.h>
#include <dbsnapshot.h>
#include <logwatch.h>
#include <modulecatalogue.h>
#include <passwordhash.h>
#include <rightsstore.h>
#include <rightsstring.h>
#include <sysuserstore.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <userpassword.h>
#include <rights.h>

namespace {
int counterValue(int moduleNo)
{
    // The counters live in the same table as the module rows and are picked by iSerNo, which is
    // why a change to a counter also shows up as a change to TllMyTable_f.
    return SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m", {{"m", moduleNo}}).toInt();
}

int count(const QString &sql, const QVariantMap &params = {})
{
    // Converts the first value of a query to int, whatever it stands for: besides COUNT(*), the
    // tests read single columns and sums such as iNew+iReserve2 through it.
    return SqlQuery::scalar(sql, params).toInt();
}

// The new user's id, or minus the refusal.
int addUser(int groupNo, const QString &name)
{
    int id = 0;
    const SysUserStore::Result r = SysUserStore::addUser(groupNo, name, &id);
    return r == SysUserStore::Ok ? id : -int(r);
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here, which differs from the order of the definitions below. Each database test makes its own
// TestEnv, because the expected ids and row counts hold only for freshly seeded tables.
class TestUsers : public QObject
{
    Q_OBJECT
private slots:
    void seedData();
    void groupsAndUsers();
    void namesStayUnique_data();
    void namesStayUnique();
    void databaseRefusesSharedNames_data();
    void databaseRefusesSharedNames();
    void administratorIsProtected_data();
    void administratorIsProtected();
    void passwordsAreHashed();
    void readers();
    void messages_data();
    void messages();
    void grantAndRevokeBranches();
    void saveRightsAndCategory();
    void failuresLeaveTheDatabaseAsItWas_data();
    void failuresLeaveTheDatabaseAsItWas();
    void renamingFollowsIntoRecords();
};

void TestUsers::seedData()
{
    TestEnv env;
    QVERIFY(env.startProgram());

    // Every catalogue row has an administrator rights row with every right.
    const int modules = count("SELECT COUNT(*) FROM TllMyTable_f");
    QVERIFY(modules >= 20);
    // Equal counts show one administrator row for each catalogue row. The next query looks for
    // rows whose flags differ from the expected string and must find none, so a single deviating
    // row is enough to fail.
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=1"), modules);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=1 AND sPara1<>:r",
                   {{"r", QString("11110111111111111")}}),
             0);
    // Ids of rights rows are unique and the counters continue after them.
    QCOMPARE(count("SELECT COUNT(DISTINCT iID) FROM tllSysUserLicense"), count("SELECT COUNT(*) FROM tllSysUserLicense"));
    QCOMPARE(counterValue(-1005), count("SELECT MAX(iID) FROM tllSysUserLicense"));
    // Groups and users draw their numbers from one counter: the seed's four groups and five users
    // together account for the nine.
    QCOMPARE(counterValue(-1004), 9);
    // MAX over an empty table is NULL, so COALESCE makes the expected counter 0 when there are no
    // rows.
    QCOMPARE(counterValue(-1002), count("SELECT COALESCE(MAX(IDinfo),0) FROM TllMyBaseInfo"));

    // The administrator and demonstration users.
    const auto admin = SysUserStore::user(2);
    // A failed QVERIFY returns from the slot, so the fields below are never read from an empty
    // result.
    QVERIFY(admin);
    QCOMPARE(admin->sUserName, QString("admin"));
    QCOMPARE(admin->iUserGroupNo, 1);
    QVERIFY(admin->sPassword.isEmpty());
    const QList<SysGroupRow> groups = SysUserStore::groups();
    QCOMPARE(groups.size(), 4);
    QCOMPARE(groups.first().sUGroupName, QString("系统管理员"));
    // Each user row stores a copy of its group's name. The loop compares every copy with the group
    // table, since two tables holding the same text have to be kept equal by the code that writes
    // them.
    for (const SysGroupRow &g : groups) {
        for (const SysUserRow &u : SysUserStore::usersOfGroup(g.iUserGroupNo)) {
            QCOMPARE(u.sUGroupName, g.sUGroupName);
            QVERIFY(u.sPassword.isEmpty());
        }
    }
    // Demonstration groups use their branches, never the administration.
    QVERIFY(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=3") > 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo IN (3,6,8) AND iSerNo=-1005"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=-6020"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=6 AND iSerNo=-6046"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=3 AND sPara1<>:r",
                   {{"r", RightsString::NewRow}}),
             0);

    // Catalogue texts are stored scrambled and read back plain.
    QCOMPARE(ModuleCatalogue::read(-1005)->sTableNameAli, QString("用户授权"));
    QCOMPARE(ModuleCatalogue::read(-1001)->sTableNameAli, QString("常用信息设置"));
    QCOMPARE(ModuleCatalogue::read(-1009)->sTableNameAli, QString("辅助系统"));
    QCOMPARE(ModuleCatalogue::read(4990)->sTableName, QString("tlmyextrafile"));
    QVERIFY(SqlQuery::scalar("SELECT sTableNameAli FROM TllMyTable_f WHERE iSerNo=-1005").toString()
            != QString("用户授权"));
    // Every module sits below a group of the tree.
    QCOMPARE(count("SELECT COUNT(*) FROM TllMyTable_f AS m WHERE m.ishow=1 AND LENGTH(m.sOwnerSortNo)>2 AND NOT EXISTS "
                   "(SELECT 1 FROM TllMyTable_f AS g WHERE g.iSerNo<0 AND g.sOwnerSortNo=SUBSTR(m.sOwnerSortNo,1,2))"),
             0);

    // The administrator's tree holds the administration windows.
    env.loginAdmin();
    // inTree is not told which user is meant, so the login has to come first. The message names
    // the module number, because a bare failure inside the loop would not show which one is
    // absent.
    for (int m : {-1009, -1005, -1004, -1001, -1006, 4990})
        QVERIFY2(Rights::inTree(m, 0), qPrintable(QString::number(m)));
}

void TestUsers::groupsAndUsers()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    const int start = counterValue(SysUserStore::IdCounter);

    int group = 0;
    // Blanks around the name are cut off before it is stored. The new group takes the next number
    // after the counter's value, and the user added below takes the one after that from the same
    // counter.
    QCOMPARE(SysUserStore::addGroup("  市场部 ", 5, &group), SysUserStore::Ok);
    QCOMPARE(group, start + 1);
    QCOMPARE(SysUserStore::group(group)->sUGroupName, QString("市场部"));
    const int user = addUser(group, "陈晨");
    QCOMPARE(user, start + 2);
    auto u = SysUserStore::user(user);
    QCOMPARE(u->sUGroupName, QString("市场部"));
    QCOMPARE(u->iAllow, 1);
    QCOMPARE(counterValue(SysUserStore::IdCounter), start + 2);

    // Renaming a group renames it in its users as well.
    QCOMPARE(SysUserStore::renameGroup(group, "市场营销部", 6), SysUserStore::Ok);
    QCOMPARE(SysUserStore::user(user)->sUGroupName, QString("市场营销部"));
    QCOMPARE(SysUserStore::group(group)->iNo, 6);

    // A group with users cannot go; its rights rows stay when it does.
    QVERIFY(RightsStore::grant(group, -1001) > 0);
    QCOMPARE(SysUserStore::deleteGroup(group), SysUserStore::GroupNotEmpty);

    // Disable, rename (which leaves him disabled), move and delete the user.
    QCOMPARE(SysUserStore::setAllowed(user, false), SysUserStore::Ok);
    QCOMPARE(SysUserStore::user(user)->iAllow, 0);
    QCOMPARE(SysUserStore::renameUser(user, group, "陈晨晨"), SysUserStore::Ok);
    u = SysUserStore::user(user);
    QCOMPARE(u->sUserName, QString("陈晨晨"));
    QCOMPARE(u->iAllow, 0);
    // A move has to replace the copied group name along with the group number. The move to 777 is
    // refused with NotFound, because that group does not exist.
    QCOMPARE(SysUserStore::moveUser(user, 3), SysUserStore::Ok);
    u = SysUserStore::user(user);
    QCOMPARE(u->iUserGroupNo, 3);
    QCOMPARE(u->sUGroupName, QString("销售部"));
    QCOMPARE(SysUserStore::moveUser(user, 777), SysUserStore::NotFound);
    QCOMPARE(SysUserStore::deleteUser(user), SysUserStore::Ok);
    QVERIFY(!SysUserStore::user(user));
    QCOMPARE(SysUserStore::deleteUser(user), SysUserStore::NotFound);

    QCOMPARE(SysUserStore::deleteGroup(group), SysUserStore::Ok);
    QVERIFY(!SysUserStore::group(group));
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=:g", {{"g", group}}), 1);

    QCOMPARE(SysUserStore::addUser(777, "无组用户"), SysUserStore::NotFound);
    // The stores report refusals through their return value alone; not one of the calls above
    // opened a dialog.
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestUsers::namesStayUnique_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");

    // Users and groups share one set of names, so a group may not be called like a user, nor a
    // user like a group. Names are trimmed before they are compared: " 李静 " clashes with 李静, and
    // three blanks count as blank.
    QTest::newRow("group like group") << "addGroup" << "销售部" << int(SysUserStore::NameTaken);
    QTest::newRow("group like user") << "addGroup" << "张明" << int(SysUserStore::NameTaken);
    QTest::newRow("group like admin") << "addGroup" << "admin" << int(SysUserStore::NameTaken);
    QTest::newRow("group blank") << "addGroup" << "   " << int(SysUserStore::BlankName);
    QTest::newRow("group new") << "addGroup" << "仓储部" << int(SysUserStore::Ok);
    QTest::newRow("user like group") << "addUser" << "客服部" << int(SysUserStore::NameTaken);
    QTest::newRow("user like user") << "addUser" << " 李静 " << int(SysUserStore::NameTaken);
    QTest::newRow("user blank") << "addUser" << "" << int(SysUserStore::BlankName);
    QTest::newRow("user other case") << "addUser" << "ADMIN2" << int(SysUserStore::Ok);
    // Renaming to the present name is refused as well, because the check finds the row's own name
    // among those taken. A caller that only wants to change the position number of a group
    // therefore gets NameTaken.
    QTest::newRow("rename group unchanged") << "renameGroup" << "销售部" << int(SysUserStore::NameTaken);
    QTest::newRow("rename group like user") << "renameGroup" << "王芳" << int(SysUserStore::NameTaken);
    QTest::newRow("rename group new") << "renameGroup" << "销售一部" << int(SysUserStore::Ok);
    QTest::newRow("rename user unchanged") << "renameUser" << "张明" << int(SysUserStore::NameTaken);
    QTest::newRow("rename user like group") << "renameUser" << "财务部" << int(SysUserStore::NameTaken);
    QTest::newRow("rename user new") << "renameUser" << "张明明" << int(SysUserStore::Ok);
}

void TestUsers::namesStayUnique()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(int, result);
    TestEnv env;
    QVERIFY(env.startProgram());
    const int users = count("SELECT COUNT(*) FROM tllSysUser");
    const int groups = count("SELECT COUNT(*) FROM tllSysUserGroup");
    const int counter = counterValue(SysUserStore::IdCounter);

    // None of the rows expects DatabaseError, so this start value could not pass for a result.
    SysUserStore::Result r = SysUserStore::DatabaseError;
    if (operation == "addGroup")
        r = SysUserStore::addGroup(name, 9);
    else if (operation == "addUser")
        r = SysUserStore::addUser(3, name);
    else if (operation == "renameGroup")
        r = SysUserStore::renameGroup(3, name, 2);
    else
        r = SysUserStore::renameUser(4, 3, name);
    QCOMPARE(int(r), result);
    if (r != SysUserStore::Ok) {
        // A refusal writes nothing and takes no id.
        QCOMPARE(count("SELECT COUNT(*) FROM tllSysUser"), users);
        QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserGroup"), groups);
        QCOMPARE(counterValue(SysUserStore::IdCounter), counter);
    }
}

void TestUsers::databaseRefusesSharedNames_data()
{
    // What a second administrator's program could write past the checks.
    QTest::addColumn<QString>("sql");
    // The inserts use the id 100, which is far above the seeded numbers, so the name is the only
    // thing left to refuse. Four of the statements clash with a name in the other table, which a
    // unique index on one table could not catch.
    QTest::newRow("user twice") << "INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUserName) VALUES (100,3,'张明')";
    QTest::newRow("group twice") << "INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName) VALUES (100,'客服部')";
    QTest::newRow("user named like group") << "INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUserName) VALUES (100,3,'财务部')";
    QTest::newRow("group named like user") << "INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName) VALUES (100,'王芳')";
    QTest::newRow("user renamed to user") << "UPDATE tllSysUser SET sUserName='李静' WHERE iUserID=4";
    QTest::newRow("user renamed to group") << "UPDATE tllSysUser SET sUserName='销售部' WHERE iUserID=4";
    QTest::newRow("group renamed to group") << "UPDATE tllSysUserGroup SET sUGroupName='客服部' WHERE iUserGroupNo=3";
    QTest::newRow("group renamed to user") << "UPDATE tllSysUserGroup SET sUGroupName='admin' WHERE iUserGroupNo=3";
}

void TestUsers::databaseRefusesSharedNames()
{
    QFETCH(QString, sql);
    TestEnv env;
    QVERIFY(env.startProgram());
    QString error;
    {
        // The inner block ends the expectation right after the refused statement, so the valid
        // statements further down run without it.
        LogWatch::Expect refused(QStringLiteral("statement failed"));
        QVERIFY(!SqlQuery::run(sql, {}, &error));
    }
    QVERIFY(!error.isEmpty());
    // The same statements with a free name pass.
    QVERIFY(SqlQuery::run("INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName) VALUES (101,'新组')"));
    QVERIFY(SqlQuery::run("INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUserName) VALUES (102,101,'新人')"));
    // These two updates touch a row whose own name is already stored: the first gives it a new
    // name together with iAllow, the second changes iAllow alone. A check that took the row for
    // its own duplicate would refuse the second.
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET sUserName='新人2', iAllow=1 WHERE iUserID=102"));
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=102"));
}

void TestUsers::administratorIsProtected_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("admin") << "admin";
    QTest::newRow("Admin") << "Admin";
    QTest::newRow("ADMIN") << "ADMIN";
}

void TestUsers::administratorIsProtected()
{
    QFETCH(QString, name);
    TestEnv env;
    QVERIFY(env.startProgram());
    // The spelling is set by SQL, since the store refuses to rename this user. The administrator
    // is recognised by name with the case of ASCII letters ignored, so all four refusals below
    // must hold for each spelling.
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET sUserName=:n WHERE iUserID=2", {{"n", name}}));
    QVERIFY(SysUserStore::isAdministrator(name));

    QCOMPARE(SysUserStore::renameUser(2, 1, "boss"), SysUserStore::Administrator);
    QCOMPARE(SysUserStore::deleteUser(2), SysUserStore::Administrator);
    QCOMPARE(SysUserStore::setAllowed(2, false), SysUserStore::Administrator);
    QCOMPARE(SysUserStore::moveUser(2, 3), SysUserStore::Administrator);
    const auto u = SysUserStore::user(2);
    QCOMPARE(u->sUserName, name);
    QCOMPARE(u->iUserGroupNo, 1);
    QCOMPARE(u->iAllow, 1);

    // Enabling and a password stay possible.
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=2"));
    QCOMPARE(SysUserStore::setAllowed(2, true), SysUserStore::Ok);
    QCOMPARE(SysUserStore::user(2)->iAllow, 1);
    QCOMPARE(SysUserStore::setPassword(2, "pw"), SysUserStore::Ok);

    // The whole name has to match: a longer name, full-width letters and a leading blank each make
    // it an ordinary name. Nothing is trimmed here, unlike the names given to addGroup and
    // addUser.
    QVERIFY(!SysUserStore::isAdministrator("admin1"));
    QVERIFY(!SysUserStore::isAdministrator("ａｄｍｉｎ")); // full-width letters are not ASCII
    QVERIFY(!SysUserStore::isAdministrator(" admin"));
}

void TestUsers::passwordsAreHashed()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QCOMPARE(SysUserStore::setPassword(4, "销售123"), SysUserStore::Ok);
    const QString stored = SysUserStore::user(4)->sPassword;
    // The stored text is a hash, so it cannot be compared with the typed password directly;
    // UserPassword::verify takes the stored text first and the typed one second.
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(!stored.contains("销售123"));
    QVERIFY(UserPassword::verify(stored, "销售123"));
    QVERIFY(!UserPassword::verify(stored, ""));

    // Clearing the password lets the user in with an empty one.
    QCOMPARE(SysUserStore::setPassword(4, ""), SysUserStore::Ok);
    // An empty password is stored as an empty string and not as the hash of one, which is the same
    // state the seeded admin starts in.
    QVERIFY(SysUserStore::user(4)->sPassword.isEmpty());
    QVERIFY(UserPassword::verify(SysUserStore::user(4)->sPassword, ""));
    QCOMPARE(SysUserStore::setPassword(404, "x"), SysUserStore::NotFound);
}

void TestUsers::readers()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QCOMPARE(SysUserStore::setAllowed(7, false), SysUserStore::Ok);

    QStringList names;
    for (const SysUserRow &u : SysUserStore::enabledUsers())
        names << u.sUserName;
    QStringList sorted = names;
    // std::sort orders QStrings by their UTF-16 code units, so the store has to return plain code
    // order and not the order of some locale; admin, for instance, comes before the Chinese names.
    // With one of the five users disabled, four names remain.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    QVERIFY(names.contains("admin"));
    QVERIFY(!names.contains("王芳"));
    QCOMPARE(names.size(), 4);

    // The full list: disabled users first, then by group name descending.
    const QList<SysUserRow> all = SysUserStore::allUsers();
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.first().sUserName, QString("王芳"));
    // Index 0 holds the one disabled user, who stands first whatever his group, so the first pair
    // compared is 1 and 2.
    for (int i = 2; i < all.size(); ++i)
        QVERIFY(all[i - 1].sUGroupName >= all[i].sUGroupName);

    QStringList sales;
    for (const SysUserRow &u : SysUserStore::usersOfGroup(3))
        sales << u.sUserName;
    QCOMPARE(sales, (QStringList{"张明", "李静"}));
}

void TestUsers::messages_data()
{
    // Operation and result travel as int, which Qt Test can store in a column without a metatype
    // declaration; the test casts them back to the enums.
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    using S = SysUserStore;
    QTest::newRow("ok") << int(S::AddUser) << int(S::Ok) << "";
    QTest::newRow("blank") << int(S::AddGroup) << int(S::BlankName) << "名称不能为空！";
    // The same result needs different words for different operations: NameTaken speaks of a group
    // or a user, and Administrator has separate texts for rename, delete, disable and move. The
    // message is therefore looked up by both values, and Ok gives an empty text.
    QTest::newRow("group taken") << int(S::AddGroup) << int(S::NameTaken) << "已经有此[用户组]，请用其他名称";
    QTest::newRow("group rename taken") << int(S::RenameGroup) << int(S::NameTaken) << "已经有此[用户组]，请用其他名称";
    QTest::newRow("user taken") << int(S::AddUser) << int(S::NameTaken) << "已经有此用户，请用其他名称";
    QTest::newRow("admin rename") << int(S::RenameUser) << int(S::Administrator) << "admin不能修改,必须保留,但可以禁用";
    QTest::newRow("admin delete") << int(S::DeleteUser) << int(S::Administrator) << "admin不能删除,必须保留,但可以禁用";
    QTest::newRow("admin disable") << int(S::DisableUser) << int(S::Administrator) << "【admin】为系统保留用户，不能禁用";
    QTest::newRow("admin move") << int(S::MoveUser) << int(S::Administrator) << "【admin】为系统保留用户，不能调动";
    QTest::newRow("group not empty") << int(S::DeleteGroup) << int(S::GroupNotEmpty) << "您要删除用户组下包含有用户，请先删除该组用户";
    QTest::newRow("delete fails") << int(S::DeleteUser) << int(S::DatabaseError) << "删除数据出现错误！";
    QTest::newRow("enable fails") << int(S::EnableUser) << int(S::DatabaseError) << "访问数据库出现错误！";
    QTest::newRow("move fails") << int(S::MoveUser) << int(S::DatabaseError) << "更新数据出现错误！";
}

void TestUsers::messages()
{
    QFETCH(int, op);
    QFETCH(int, result);
    QFETCH(QString, text);
    QCOMPARE(SysUserStore::message(SysUserStore::Operation(op), SysUserStore::Result(result)), text);
}

void TestUsers::grantAndRevokeBranches()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    const auto rows = [](int group) {
        return count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=:g", {{"g", group}});
    };
    // The size of the branch is counted instead of written as a number, so the checks below still
    // hold when modules are added under 99.
    const int branch = count("SELECT COUNT(*) FROM TllMyTable_f WHERE sOwnerSortNo LIKE '99%'");
    QVERIFY(branch >= 5);

    // A grant gives the heading and everything below it fresh rights.
    const int before = counterValue(RightsStore::IdCounter);
    // grantBranch returns the number of rows it added. The sales group starts with none of this
    // branch, so the first grant adds all of them, and each new row takes one number from the
    // rights counter.
    QCOMPARE(RightsStore::grantBranch(3, "99"), branch);
    QCOMPARE(counterValue(RightsStore::IdCounter), before + branch);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense a JOIN TllMyTable_f b ON a.iSerNo=b.iSerNo "
                   "WHERE a.iUserGroupNo=3 AND b.sOwnerSortNo LIKE '99%' AND a.sPara1=:r AND a.iNew=1 "
                   "AND a.iExport=1 AND a.iReserve1=0 AND a.iReserve2=0",
                   {{"r", RightsString::NewRow}}),
             branch);

    // Granting again keeps the rights an administrator gave and one row per
    // module; only modules the group lacked are added.
    QVERIFY(RightsStore::saveRights(3, -1005, "11111111111111111", {{"iNew", 0}}));
    QVERIFY(RightsStore::setAllowedCategory(3, -1005, 12));
    QVERIFY(SqlQuery::run("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=-1004"));
    QCOMPARE(RightsStore::grantBranch(3, "9901"), 0);
    QCOMPARE(RightsStore::grantBranch(3, "99"), 1);
    QCOMPARE(RightsStore::rightsOf(3, -1005), QString("11111111111111111"));
    QCOMPARE(RightsStore::rightsOf(3, -1004), RightsString::NewRow);
    // One sum checks two columns: 0 + 12 is 12. Had the second grant reset iNew to 1, the sum
    // would be 13; with the category reset as well it would be 1.
    QCOMPARE(count("SELECT iNew+iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=-1005"), 12);
    QCOMPARE(count("SELECT COUNT(*) FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=-1005"), 1);

    // Revoking a branch removes only that group's rows of that branch.
    const int sales = rows(3);
    const int admins = rows(1);
    QVERIFY(RightsStore::revokeBranch(3, "9904"));
    QCOMPARE(rows(3), sales - 1);
    QVERIFY(RightsStore::revokeBranch(3, "99"));
    // The single row already removed under 9904 is part of the branch, so the total is still the
    // starting count less the whole branch.
    QCOMPARE(rows(3), sales - branch);
    QCOMPARE(rows(1), admins);
    // Wildcards in a code are plain characters.
    QVERIFY(RightsStore::revokeBranch(3, "%"));
    QVERIFY(RightsStore::revokeBranch(3, "_1"));
    QCOMPARE(rows(3), sales - branch);
    QCOMPARE(RightsStore::grantBranch(3, "%"), 0);
    QCOMPARE(RightsStore::grantBranch(3, "no such code"), 0);
}

void TestUsers::failuresLeaveTheDatabaseAsItWas_data()
{
    // A trigger that refuses one statement in the middle of each write.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("operation");
    using dbcheck::refusing;
    // The number selects the case in the test's switch: 0 grants, 1 revokes, 2 renames a user and
    // 3 renames a group. The user rename appears twice, so that it is stopped at two different
    // tables it has to update.
    QTest::newRow("grant") << refusing("INSERT ON tllSysUserLicense", "NEW.iSerNo=-1001") << 0;
    QTest::newRow("revoke") << refusing("DELETE ON tllSysUserLicense", "OLD.iSerNo=-1001") << 1;
    QTest::newRow("rename, notes") << refusing("UPDATE ON tMemos") << 2;
    QTest::newRow("rename, customers") << refusing("UPDATE OF sWritePeople ON tlcustomercom") << 2;
    QTest::newRow("rename group") << refusing("UPDATE OF sUGroupName ON tllSysUser") << 3;
}

void TestUsers::failuresLeaveTheDatabaseAsItWas()
{
    // This test makes writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
    QFETCH(QString, trigger);
    QFETCH(int, operation);
    TestEnv env;
    QVERIFY(env.startProgram());
    // The columns naming users are declared by the feature folders.
    registerShippedRoutes();
    // A row trigger fires only for rows that are actually changed. Without a note and some
    // customers carrying the name 张明, the rename would have nothing to update there and would not
    // be refused.
    QVERIFY(SqlQuery::run("INSERT INTO tMemos (iID,sUser,sEmRece,sMemo) VALUES (901,'张明','李静','x')"));
    QVERIFY(SqlQuery::run("UPDATE tlcustomercom SET sWritePeople='张明' WHERE iID IN (SELECT iID FROM tlcustomercom LIMIT 3)"));
    // Group 3 holds part of the branch, so a grant has rows to add before
    // and after the refused one.
    QVERIFY(SqlQuery::run("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo IN (-1004,-1006)"));
    // A revoke needs a full branch to delete from, and this grant has to succeed before the
    // refusing trigger is installed.
    if (operation == 1)
        QCOMPARE(RightsStore::grantBranch(3, "99") > 0, true);
    // TllMyTable_f is included because it holds the counters: a failed grant must also give back
    // the numbers it had taken.
    const QStringList tables{"tllSysUserLicense", "tllSysUser", "tllSysUserGroup", "tMemos", "tlcustomercom", "TllMyTable_f"};
    // The snapshot follows all the preparation and precedes the trigger, so any difference at the
    // end comes from the refused operation.
    const QStringList before = dbcheck::snapshot(tables);
    QVERIFY(SqlQuery::run(trigger));
    switch (operation) {
    case 0: QCOMPARE(RightsStore::grantBranch(3, "99"), -1); break;
    case 1: QVERIFY(!RightsStore::revokeBranch(3, "99")); break;
    case 2: QCOMPARE(SysUserStore::renameUser(4, 3, "张明明"), SysUserStore::DatabaseError); break;
    case 3: QCOMPARE(SysUserStore::renameGroup(3, "销售一部", 2), SysUserStore::DatabaseError); break;
    }
    QCOMPARE(dbcheck::snapshot(tables), before);
}

void TestUsers::renamingFollowsIntoRecords()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    // The columns naming users are declared by the feature folders.
    registerShippedRoutes();
    // One owner, one name inside a list, a longer name that only starts
    // like his, and a note he sent.
    QVERIFY(SqlQuery::run("UPDATE tlcustomercom SET sWritePeople='张明', sResponPeople='李静,张明,王芳' WHERE iID=1"));
    // The match is on whole names. Plain text replacement would turn 张明明 into 张小明明, while this
    // row's second field holds exactly 张明 and must change.
    QVERIFY(SqlQuery::run("UPDATE tlcustomercom SET sWritePeople='张明明', sResponPeople='张明' WHERE iID=2"));
    QVERIFY(SqlQuery::run("INSERT INTO tMemos (iID,sUser,sEmRece,sMemo) VALUES (901,'张明','李静','x')"));
    QVERIFY(SqlQuery::run("INSERT INTO tlmyextrafile (iID,sOwner,sUserCC) VALUES (902,'张明','张明,李静')"));
    // The user is disabled so that the last read of iAllow can show that renaming does not enable
    // him again.
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=4"));

    QCOMPARE(SysUserStore::renameUser(4, 3, "张小明"), SysUserStore::Ok);
    const auto text = [](const QString &sql) { return SqlQuery::scalar(sql).toString(); };
    QCOMPARE(text("SELECT sWritePeople||'/'||sResponPeople FROM tlcustomercom WHERE iID=1"), QString("张小明/李静,张小明,王芳"));
    QCOMPARE(text("SELECT sWritePeople||'/'||sResponPeople FROM tlcustomercom WHERE iID=2"), QString("张明明/张小明"));
    QCOMPARE(text("SELECT sUser||'/'||sEmRece FROM tMemos WHERE iID=901"), QString("张小明/李静"));
    QCOMPARE(text("SELECT sOwner||'/'||sUserCC FROM tlmyextrafile WHERE iID=902"), QString("张小明/张小明,李静"));
    QCOMPARE(SysUserStore::user(4)->iAllow, 0);
    // The pattern finds the old name followed by a comma. Neither 张明明 nor 张小明 contains that
    // sequence, so a hit would be a leftover inside a list.
    QCOMPARE(count("SELECT COUNT(*) FROM tlcustomercom WHERE sWritePeople='张明' OR sResponPeople LIKE '%张明,%'"), 0);
}

void TestUsers::saveRightsAndCategory()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    const int id = RightsStore::grant(6, -1001);
    QVERIFY(id > 0);

    // Padding appends a seventeenth digit to the sixteen. Clearing Delete then turns the
    // thirteenth digit from 1 to 0, and setting SeePrices makes the last one 1, which gives the
    // 00000000011101101 expected below.
    QString rights = RightsString::padForEditing("0000000001111110");
    QCOMPARE(rights.size(), 17);
    RightsString::setFlag(rights, RightsString::Delete, false);
    RightsString::setFlag(rights, RightsString::SeePrices, true);
    // The flag string and the separate columns are written by one call, but the columns are not
    // derived from the string: the caller names those to set. iEdit is not named and still reads
    // 1.
    QVERIFY(RightsStore::saveRights(6, -1001, rights, {{"iNew", 1}, {"iDelete", 0}, {"iReserve1", 1}}));
    SqlQuery q("SELECT * FROM tllSysUserLicense WHERE iID=:id");
    q.bind("id", id);
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.str("sPara1"), QString("00000000011101101"));
    QCOMPARE(q.integer("iDelete"), 0);
    QCOMPARE(q.integer("iReserve1"), 1);
    QCOMPARE(q.integer("iEdit"), 1);
    q.close();

    // Only the rights columns may be named.
    QVERIFY(!RightsStore::saveRights(6, -1001, rights, {{"iUserGroupNo", 1}}));
    QVERIFY(!RightsStore::saveRights(6, -1001, rights, {{"iNew=1;--", 1}}));
    QCOMPARE(count("SELECT iUserGroupNo FROM tllSysUserLicense WHERE iID=:id", {{"id", id}}), 6);

    QVERIFY(RightsStore::setAllowedCategory(6, -1001, 345));
    QCOMPARE(count("SELECT iReserve2 FROM tllSysUserLicense WHERE iID=:id", {{"id", id}}), 345);
    // Setting a category finds the row by group and module, while clearing takes the id of the
    // rights row itself. Cleared means 0 in iReserve2.
    QVERIFY(RightsStore::clearAllowedCategory(id));
    QCOMPARE(count("SELECT iReserve2 FROM tllSysUserLicense WHERE iID=:id", {{"id", id}}), 0);

    // Closing the connection comes last, since nothing after it can reach the database. Each call
    // then reports failure in its own form: false, -1 from grant, NoRow from rightsOf although the
    // row exists, and DatabaseError from addGroup.
    DbConnection::close();
    LogWatch::Expect closed(QStringLiteral("Driver not loaded"), LogWatch::MayAppear);
    QVERIFY(!RightsStore::setAllowedCategory(6, -1001, 1));
    QVERIFY(!RightsStore::clearAllowedCategory(id));
    QVERIFY(!RightsStore::saveRights(6, -1001, rights, {}));
    QCOMPARE(RightsStore::grant(6, -1006), -1);
    QCOMPARE(RightsStore::rightsOf(6, -1001), RightsString::NoRow);
    QCOMPARE(SysUserStore::addGroup("离线组", 1), SysUserStore::DatabaseError);
}

// QTEST_MAIN creates the application object before the slots run; Qt needs it to load its database
// driver plugins.
QTEST_MAIN(TestUsers)
#include "tst_users.moc"
