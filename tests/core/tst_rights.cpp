/*
 * Exercises the permission and password rules against a fresh program environment: flags in a
 * rights text, the tree of modules a user group may see, flagged fields, module memos and the
 * administrator's password. The tests write rows with SQL or the store classes, set the current
 * group in the session, call the rule and then read the recorded dialogs to see whether the user
 * was told. Session, database connection and module tree are shared by the code under test, so the
 * group has to be set before a rule that depends on it is asked. Several tests close the database
 * at the end to see the failure path.
 */
#include <QPlainTextEdit>
#include <QTest>

#include <dbconnection.h>
#include <groupmoduletree.h>
#include <passwordhash.h>
#include <rightsstore.h>
#include <rightsstring.h>
#include <session.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <formlauncher.h>
#include <modulecatalogue.h>
#include <testenv.h>
#include <textscrambler.h>
#include <userpassword.h>
#include <sysuserstore.h>
#include <grouprights.h>
#include <rights.h>
#include <modulememo.h>

namespace {
const QString kNoTree = QStringLiteral("您没有使用该模块的权限，请到[系统功能]用户授权后使用！");

// Writes the stored form straight into the administrator's row, user 2, so a test can plant old,
// weak or broken values. A failing QVERIFY here marks the test as failed but returns from this
// helper alone; the caller runs on.
void setAdminPassword(const QString &stored)
{
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET sPassword=:p WHERE iUserID=2", {{"p", stored}}));
}

QString storedAdminPassword()
{
    return SqlQuery::scalar("SELECT sPassword FROM tllSysUser WHERE iUserID=2").toString();
}

// A group with rights rows for exactly these modules.
void makeGroup(int groupNo, const QList<int> &modules)
{
    // The group row comes first, then one rights row per module. Pass an unused group number, as
    // the tests do with 50, 60 and 70, and call it after startProgram.
    QVERIFY(SqlQuery::run("INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName,iNo) VALUES (:g,:n,9)",
                             {{"g", groupNo}, {"n", QString("测试组%1").arg(groupNo)}}));
    for (int m : modules)
        QVERIFY(RightsStore::grant(groupNo, m) > 0);
}
} // namespace

class TestRights : public QObject
{
    Q_OBJECT
private slots:
    void checkRight_data();
    void checkRight();
    void editingTheRightsText();
    void moduleInTree_data();
    void moduleInTree();
    void moduleInTreeFollowsGroupAndDatabase();
    void moduleRightsString();
    void isFieldFlagged_data();
    void isFieldFlagged();
    void moduleMemo();
    void adminPassword_data();
    void adminPassword();
    void oldOrWeakPasswordIsRehashedOnce();
    void verifyPassword_data();
    void verifyPassword();
};

// Positions count from 1. With ten zeros and six ones, position 11 is the first granted one, 16
// the last, and 17 lies past the end and is refused. An empty message column means that nothing
// may be shown, even on a refusal.
void TestRights::checkRight_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("message"); // shown when not quiet

    const QString tenZerosSixOnes = QString(10, '0') + QString(6, '1');
    const QString msg = "您没有该模块[%1]权限，请到[辅助系统]之[用户授权]模块授权后使用！";
    QTest::newRow("16 chars pos 11") << tenZerosSixOnes << 11 << true << "";
    QTest::newRow("16 chars pos 16") << tenZerosSixOnes << 16 << true << "";
    QTest::newRow("too short for 17") << tenZerosSixOnes << 17 << false << "";
    QTest::newRow("audit refused") << tenZerosSixOnes << 4 << false << msg.arg("审核");
    // NewRow is nine zeros, six ones and two zeros, so positions 10 to 15 are granted while 9 and
    // 17 are not.
    QTest::newRow("new row grants use") << RightsString::NewRow << 10 << true << "";
    QTest::newRow("new row refuses import") << RightsString::NewRow << 9 << false << msg.arg("导入");
    QTest::newRow("new row refuses prices") << RightsString::NewRow << 17 << false << "";
    QTest::newRow("blank use") << "   " << 10 << false
                               << "您没有使用此模块权限，请到[辅助系统]之[用户授权]模块授权后使用！";
    QTest::newRow("blank new") << "" << 11 << false << msg.arg("新增");
    QTest::newRow("blank edit") << "" << 12 << false << msg.arg("编辑");
    QTest::newRow("blank delete") << "" << 13 << false << msg.arg("删除");
    QTest::newRow("blank print") << "" << 14 << false << msg.arg("打印");
    QTest::newRow("blank export") << "" << 15 << false << msg.arg("导出");
    // Position 5 is the zero in this text. It is refused without a message, as 17 and 0 are,
    // because no message is expected for those positions.
    QTest::newRow("pos 5 silent") << "1111011111" << 5 << false << "";
    // The text is not trimmed before counting: the blank holds position 1 and the one stays at
    // position 2.
    QTest::newRow("leading blanks counted") << " 1" << 2 << true << "";
    // A character other than 1 counts as refused, so 'x' at position 11 gives the same answer as a
    // zero.
    QTest::newRow("other char") << "0000000000x" << 11 << false << msg.arg("新增");
    QTest::newRow("position 0") << "1111" << 0 << false << "";
}

void TestRights::checkRight()
{
    QFETCH(QString, rights);
    QFETCH(int, position);
    QFETCH(bool, granted);
    QFETCH(QString, message);
    TestEnv env;
    QVERIFY(env.startProgram());

    // The quiet call goes first while the dialog record is empty. The same question asked aloud
    // must then give the same answer and at most one dialog, which the count of 1 below can
    // attribute to the second call.
    QCOMPARE(Rights::check(rights, position, true), granted);
    QVERIFY(env.dialogs.calls().isEmpty());

    QCOMPARE(Rights::check(rights, position, false), granted);
    if (message.isEmpty()) {
        QVERIFY(env.dialogs.calls().isEmpty());
    } else {
        QCOMPARE(env.dialogs.calls().size(), 1);
        QCOMPARE(env.dialogs.calls().first().title, QString("提示"));
        QCOMPARE(env.dialogs.lastText(), message);
    }
}

void TestRights::editingTheRightsText()
{
    QCOMPARE(RightsString::NewRow, QString("00000000011111100"));
    QCOMPARE(RightsString::NoRow, QString(21, '0'));
    // Padding adds one zero to a text of 16 flags to reach 17; a short text such as "101" is left
    // as it is and not filled up.
    QCOMPARE(RightsString::padForEditing(QString(16, '1')), QString(16, '1') + "0");
    QCOMPARE(RightsString::padForEditing("101"), QString("101"));

    QString r = "0000";
    // Flags are numbered from 1 here too, so flag 2 turns "0000" into "0100". Numbers 9 and 0 fall
    // outside the four characters and must change nothing.
    RightsString::setFlag(r, 2, true);
    RightsString::setFlag(r, 9, true); // beyond the length: the text never grows
    RightsString::setFlag(r, 0, true);
    QCOMPARE(r, QString("0100"));
    RightsString::setFlag(r, 2, false);
    QCOMPARE(r, QString("0000"));
}

void TestRights::moduleInTree_data()
{
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("inTree");

    QTest::newRow("granted window") << QList<int>{-1009, -1005} << -1005 << true;
    QTest::newRow("granted group heading") << QList<int>{-1009, -1005} << -1009 << true;
    QTest::newRow("not granted") << QList<int>{-1009, -1005} << -1006 << false;
    QTest::newRow("no rows at all") << QList<int>{} << -1005 << false;
    // A rights row alone is not enough. Module -1 and the counter -1002 get their rows from
    // makeGroup and must still stay out of the tree.
    QTest::newRow("hidden catalogue row") << QList<int>{-1} << -1 << false;
    QTest::newRow("counter row") << QList<int>{-1002} << -1002 << false;
    QTest::newRow("rights row without catalogue row") << QList<int>{987654} << 987654 << false;
    QTest::newRow("file folder") << QList<int>{-6020, 4990} << 4990 << true;
}

// Asks the same question in modes 0, 1 and 2. The answer must not depend on the mode, only the
// dialog does: mode 1 tells the user about a refusal, the other two stay silent.
void TestRights::moduleInTree()
{
    QFETCH(QList<int>, granted);
    QFETCH(int, module);
    QFETCH(bool, inTree);
    TestEnv env;
    QVERIFY(env.startProgram());
    makeGroup(50, granted);
    session().CurrentUserGroupNo = 50;

    QCOMPARE(Rights::inTree(module, 0), inTree);
    QVERIFY(env.dialogs.calls().isEmpty());
    // Just the row for module 987654 can cause this log line, so it is allowed but not demanded
    // for the others.
    LogWatch::Expect unknown(QStringLiteral("not available, nothing is registered for module 987654"), LogWatch::MayAppear);
    QCOMPARE(Rights::inTree(module, 1), inTree);
    if (inTree) {
        // Two refusals with different texts: a module the catalogue does not list is reported as
        // not available, a listed one as lacking permission. The order matters, because sending
        // the user to the rights screen is pointless for an unlisted module.
        QVERIFY(env.dialogs.calls().isEmpty());
    } else if (!ModuleCatalogue::listed(module)) {
        // No rights screen can grant what the catalogue does not hold.
        QCOMPARE(env.dialogs.lastText(), FormLauncher::NotAvailableText);
    } else {
        QCOMPARE(env.dialogs.lastText(), kNoTree);
        QCOMPARE(env.dialogs.calls().first().title, QString("提示"));
    }
    QCOMPARE(Rights::inTree(module, 2), inTree); // only 1 warns
    // The count still comes from the mode 1 call; a dialog from mode 2 would make it two.
    QCOMPARE(env.dialogs.calls().size(), inTree ? 0 : 1);
}

// Pins down when the cached tree is renewed: on a change of group and on a new database, but not
// when rights rows change underneath it.
void TestRights::moduleInTreeFollowsGroupAndDatabase()
{
    {
        TestEnv env;
        QVERIFY(env.startProgram());
        env.loginAdmin();
        QVERIFY(Rights::inTree(-1005, 0));
        QVERIFY(Rights::inTree(4990, 0));
        QVERIFY(!Rights::inTree(-1002, 0)); // counters stay out of trees

        // Another group logs in: its own tree answers.
        makeGroup(60, {-6020, 4990});
        // Changing the group number in the session is enough; no reload is called, yet the next
        // question must be answered from the new group's tree.
        session().CurrentUserGroupNo = 60;
        QVERIFY(!Rights::inTree(-1005, 0));
        QVERIFY(Rights::inTree(4990, 0));

        // Like the main window's tree, the snapshot stays until it is taken again.
        QVERIFY(RightsStore::revokeBranch(60, "01"));
        QVERIFY(Rights::inTree(4990, 0));
        // The explicit reload takes the new snapshot. Both modules are gone afterwards, which
        // shows that revoking branch "01" covered the heading -6020 as well as 4990.
        GroupModuleTree::instance().reload(60);
        QVERIFY(!Rights::inTree(4990, 0));
        QCOMPARE(GroupModuleTree::instance().modules(), QList<int>{});
    }
    // A new database with the same group number is read afresh.
    TestEnv env;
    QVERIFY(env.startProgram());
    env.loginAdmin();
    // Group 60 is used again on purpose. A cache that compared the group number alone would still
    // answer with the empty tree left by the first environment.
    makeGroup(60, {-1009, -1005});
    session().CurrentUserGroupNo = 60;
    QVERIFY(Rights::inTree(-1005, 0));
    // The parentheses are needed: the preprocessor would take the comma inside the braces as one
    // more macro argument.
    QCOMPARE(GroupModuleTree::instance().modules(), (QList<int>{-1009, -1005}));
}

void TestRights::moduleRightsString()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    makeGroup(70, {-6020, 4990, -1001});
    // Blanks out the rights text of a row that does exist, the case where a module is in the tree
    // but carries no flags.
    QVERIFY(SqlQuery::run("UPDATE tllSysUserLicense SET sPara1='  ' WHERE iUserGroupNo=70 AND iSerNo=-1001"));
    // A row whose catalogue row is hidden from trees does not count.
    QVERIFY(RightsStore::grant(70, -1) > 0);
    session().CurrentUserGroupNo = 70;

    // The four answers separate a freshly granted row, a missing row, a blank row and a row hidden
    // from the tree. The last three all come back as NoRow, 21 zeros, so callers get a text with
    // every flag refused and not an empty one.
    QCOMPARE(GroupRights::ofModule(4990), RightsString::NewRow);
    QCOMPARE(GroupRights::ofModule(-1005), RightsString::NoRow); // no row
    QCOMPARE(GroupRights::ofModule(-1001), RightsString::NoRow); // blank text
    QCOMPARE(GroupRights::ofModule(-1), RightsString::NoRow); // not in the tree
    QVERIFY(env.dialogs.calls().isEmpty());

    env.loginAdmin();
    // The administrator's own row comes back unchanged, with position 5 as the single zero among
    // 17 flags.
    QCOMPARE(GroupRights::ofModule(-1005), QString("11110111111111111"));
}

void TestRights::isFieldFlagged_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("flagged") << "sName" << 6061 << true;
    QTest::newRow("not flagged") << "sNo" << 6061 << false;
    QTest::newRow("other module") << "sName" << 6066 << false;
    QTest::newRow("no row") << "sPhone" << 6061 << false;
    // The quotes must stay part of the field name. Pasted into the statement, the OR would match
    // the flagged row and the answer would turn true.
    QTest::newRow("quote in name") << "sName' OR '1'='1" << 6061 << false;
}

void TestRights::isFieldFlagged()
{
    QFETCH(QString, field);
    QFETCH(int, module);
    QFETCH(bool, flagged);
    TestEnv env;
    QVERIFY(env.startProgram());
    // Three rows tell the conditions apart: value 1 is flagged, 0 is not, and the 2 on module 6066
    // is not either, so a mere test for non-zero would fail.
    QVERIFY(SqlQuery::run("INSERT INTO TllMyFiled_f (iID,iSerNo,sFieldName,iReserve1) VALUES "
                             "(90001,6061,'sName',1),(90002,6061,'sNo',0),(90003,6066,'sName',2)"));
    QCOMPARE(Rights::fieldFlagged(field, module), flagged);
    QVERIFY(env.dialogs.calls().isEmpty());

    // With the connection closed the question must be answered with no, and the user gets an error
    // dialog. This has to come last, as the environment has no database from here on.
    DbConnection::close();
    LogWatch::Expect closed(QStringLiteral("Driver not loaded"), LogWatch::MayAppear);
    QVERIFY(!Rights::fieldFlagged(field, module));
    QCOMPARE(env.dialogs.lastText(), QString("访问数据出现错误npro20100626-01！"));
    QCOMPARE(env.dialogs.calls().last().title, QString("错误"));
}

// Mode 1 writes the widget's text to the module's row and mode 0 reads it back. The last argument
// is emptied by the save here, whatever it held before.
void TestRights::moduleMemo()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QPlainTextEdit memo;
    QString text = "leftover";

    memo.setPlainText("第一行\n第二行 'quoted'");
    ModuleMemo::exchange(&memo, 4990, 1, text);
    QVERIFY(text.isEmpty());
    QCOMPARE(SqlQuery::scalar("SELECT sMemo FROM TllMyTable_f WHERE iSerNo=4990").toString(),
             QString("第一行\n第二行 'quoted'"));

    // The widget is changed without saving, so the comparison after the load proves that the text
    // came from the database. The quotes and the line break have to survive the round trip.
    memo.setPlainText("something else");
    ModuleMemo::exchange(&memo, 4990, 0, text);
    QCOMPARE(memo.toPlainText(), QString("第一行\n第二行 'quoted'"));

    // A module without a row leaves the memo empty.
    ModuleMemo::exchange(&memo, 123456, 0, text);
    QCOMPARE(memo.toPlainText(), QString());
    QVERIFY(env.dialogs.calls().isEmpty());

    // A database failure keeps what the memo shows.
    memo.setPlainText("kept");
    DbConnection::close();
    LogWatch::Expect closed(QStringLiteral("Driver not loaded"), LogWatch::MayAppear);
    ModuleMemo::exchange(&memo, 4990, 0, text);
    QCOMPARE(memo.toPlainText(), QString("kept"));
    ModuleMemo::exchange(&memo, 4990, 1, text);
    // One dialog for the failed load and one for the failed save; the record was checked to be
    // empty before the connection was closed.
    QCOMPARE(env.dialogs.calls().size(), 2);
    QCOMPARE(env.dialogs.lastText(), QString("访问数据库出现错误！"));
    QCOMPARE(env.dialogs.calls().last().title, QString("错误"));
}

void TestRights::adminPassword_data()
{
    // The markers are replaced in the test itself, so a row names a plain password and the hash or
    // scrambled form is made from it at run time.
    QTest::addColumn<QString>("stored"); // "#hash:x" = a hash of x
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("no password, empty input") << "" << "" << true;
    QTest::newRow("no password, typed text") << "" << "x" << false;
    QTest::newRow("blanks count as none") << "   " << "" << true;
    QTest::newRow("hash, right") << "#hash:秘密pw" << "秘密pw" << true;
    QTest::newRow("hash, wrong") << "#hash:秘密pw" << "秘密PW" << false;
    QTest::newRow("hash, empty input") << "#hash:pw" << "" << false;
    QTest::newRow("old scrambled, right") << "#old:letmein" << "letmein" << true;
    QTest::newRow("old scrambled, wrong") << "#old:letmein" << "letmeout" << false;
    // A stored text that is neither a hash nor a scrambled password matches nothing. Typing
    // exactly the stored text is refused too, so it is not compared as plain text.
    QTest::newRow("garbage stored") << "ZZZZ" << "ZZZZ" << false;
}

void TestRights::adminPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TestEnv env;
    QVERIFY(env.startProgram());
    // mid(6) and mid(5) cut off the lengths of "#hash:" and "#old:", leaving the password itself.
    if (stored.startsWith("#hash:"))
        stored = PasswordHash::make(stored.mid(6));
    else if (stored.startsWith("#old:"))
        stored = TextScrambler::scramble(stored.mid(5), TextScrambler::PasswordKey);
    setAdminPassword(stored);

    QCOMPARE(SysUserStore::administratorPasswordIs(typed), accepted);
    QVERIFY(env.dialogs.calls().isEmpty());

    // A disabled or missing administrator accepts nothing.
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=2"));
    QVERIFY(!SysUserStore::administratorPasswordIs(typed));
    QVERIFY(SqlQuery::run("DELETE FROM tllSysUser WHERE iUserID=2"));
    QVERIFY(!SysUserStore::administratorPasswordIs(typed));
    DbConnection::close();
    LogWatch::Expect closed(QStringLiteral("Driver not loaded"), LogWatch::MayAppear);
    QVERIFY(!SysUserStore::administratorPasswordIs(typed));
    QVERIFY(env.dialogs.calls().isEmpty());
}

// An old or weak stored form is replaced at a successful login, the moment when the plain password
// is known. A failed try must leave the stored text untouched, and a current hash must not be
// rewritten.
void TestRights::oldOrWeakPasswordIsRehashedOnce()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    setAdminPassword(TextScrambler::scramble("旧密码1", TextScrambler::PasswordKey));
    QVERIFY(!SysUserStore::administratorPasswordIs("wrong"));
    QVERIFY(!PasswordHash::isHash(storedAdminPassword())); // a wrong try changes nothing

    QVERIFY(SysUserStore::administratorPasswordIs("旧密码1"));
    const QString after = storedAdminPassword();
    QVERIFY(PasswordHash::isHash(after));
    QVERIFY(!after.contains(TextScrambler::scramble("旧密码1", TextScrambler::PasswordKey)));
    QVERIFY(SysUserStore::administratorPasswordIs("旧密码1"));
    QCOMPARE(storedAdminPassword(), after); // a hash is not rewritten again
    QVERIFY(!SysUserStore::administratorPasswordIs("wrong"));

    // A hash of a lower work factor is made again with the current one.
    PasswordHash::setIterations(500);
    setAdminPassword(PasswordHash::make("弱密码"));
    PasswordHash::setIterations(1000);
    const QString weak = storedAdminPassword();
    QVERIFY(!SysUserStore::administratorPasswordIs("wrong"));
    QCOMPARE(storedAdminPassword(), weak);
    QVERIFY(SysUserStore::administratorPasswordIs("弱密码"));
    QVERIFY(storedAdminPassword().startsWith("pbkdf2-sha256$1000$"));
    QVERIFY(SysUserStore::administratorPasswordIs("弱密码"));
}

void TestRights::verifyPassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("rehash");

    // The iteration count is a global setting, and the order matters: 1000 must be set last,
    // because verifyPassword compares against whatever is current. So 500 asks for a new hash,
    // while 2000 is stronger and is kept.
    PasswordHash::setIterations(500);
    const QString weak = PasswordHash::make("abc");
    PasswordHash::setIterations(2000);
    const QString strong = PasswordHash::make("abc");
    PasswordHash::setIterations(1000);
    const QString hash = PasswordHash::make("abc");
    const QString old = TextScrambler::scramble("abc", TextScrambler::PasswordKey);
    QTest::newRow("empty/empty") << "" << "" << true << false;
    QTest::newRow("empty/typed") << "" << "abc" << false << false;
    QTest::newRow("hash ok") << hash << "abc" << true << false;
    QTest::newRow("hash wrong") << hash << "abd" << false << false;
    QTest::newRow("fewer iterations ok") << weak << "abc" << true << true;
    QTest::newRow("fewer iterations wrong") << weak << "abd" << false << false;
    QTest::newRow("more iterations ok") << strong << "abc" << true << false;
    QTest::newRow("old ok") << old << "abc" << true << true;
    QTest::newRow("old wrong") << old << "abd" << false << false;
    QTest::newRow("old other key") << TextScrambler::scramble("abc", "Another") << "abc" << false << false;
    // An empty input matches just an empty or blank stored text; two stored characters already
    // mean that some password is set.
    QTest::newRow("start value only") << "A1" << "" << false << false;
}

void TestRights::verifyPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, rehash);
    // Starts with the opposite of the expected value, so verify has to write the result in every
    // row, refusals included. An untouched flag would fail.
    bool needsRehash = !rehash;
    QCOMPARE(UserPassword::verify(stored, typed, &needsRehash), accepted);
    QCOMPARE(needsRehash, rehash);
    QVERIFY(UserPassword::verify(stored, typed) == accepted);

    // An empty password is stored as empty text, not as a hash of nothing, which fits the rule
    // that empty input matches an empty stored value.
    QVERIFY(UserPassword::forStorage("").isEmpty());
    const QString stored2 = UserPassword::forStorage("pw");
    QVERIFY(PasswordHash::isHash(stored2));
    QVERIFY(UserPassword::verify(stored2, "pw"));
}

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
