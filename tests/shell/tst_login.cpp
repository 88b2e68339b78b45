/*
 * Exercises the login window and the password service with real widgets against a test database.
 * init() builds a new environment and seeds users with the ids 10 to 14, and the tests rely on
 * those ids and their stored passwords. The window tests find controls by object name, type or
 * click, and then look for the result in the message boxes recorded by env->dialogs, in the global
 * session() and in the rows of tllSysUser. User settings that steer the window, such as the last
 * user, have to be written before the LoginDialog is constructed. Modal cases need their driver in
 * place before the window opens, because the opening call does not return until the window is
 * done.
 */
#include "shellfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QTest>
#include <autostartentry.h>
#include <loginservice.h>
#include <passwordhash.h>
#include <session.h>
#include <shellwindows.h>
#include <logwatch.h>
#include <optional>
#include <testenv.h>
#include <textscrambler.h>
#include <logindialog.h>
#include <usersettings.h>
#include <loginsession.h>
#include <loginsplash.h>
#include <serversettings.h>

using namespace fixture;

namespace {
// Returns the column as it is stored, hash or scrambled text, so that a test can tell whether a
// password check rewrote it.
QString storedPassword(int id)
{
    return SqlQuery::scalar("SELECT sPassword FROM tllSysUser WHERE iUserID=:i", {{"i", id}}).toString();
}

// Users sorted by name: alice(10) bob2x(11) carol(12) dave2x(13); eve(14) may not log in.
void seedUsers()
{
    // The group is added before the users because each of them is put into group 5.
    bareDatabase();
    addGroup(5, "销售部");
    // The passwords cover three stored forms: a hash for alice, the old scrambled text for bob2x,
    // and none for carol, dave2x and eve.
    addUser(10, "alice", 5, PasswordHash::make("secret"));
    addUser(11, "bob2x", 5, TextScrambler::scramble("old pw", TextScrambler::PasswordKey));
    addUser(12, "carol", 5, "");
    // The name shares "2x" with bob2x on purpose of the search test, which needs one text that
    // fits two users.
    addUser(13, "dave2x", 5, "");
    addUser(14, "eve", 5, "", 0);
}
} // namespace

// QtTest runs the private slots as tests and fills a test's table from the slot of the same name
// ending in _data. init() and cleanup() run around each table row too, so no row sees the database
// changes of the row before.
class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void passwordRules_data();
    void passwordRules();
    void oldScrambledPasswordIsReplacedByHash();
    void loginAsAdminWithFirstStartPassword();
    void wrongPasswordKeepsWindowOpen();
    void trailingBlanksAreIgnored();
    void noUserChosen_data();
    void noUserChosen();
    void noUsersToLogIn_data();
    void noUsersToLogIn();
    void lastUserPreselected_data();
    void lastUserPreselected();
    void lockScreen();
    void passwordChange();
    void userSearch_data();
    void userSearch();
    void productLineSwitches_data();
    void productLineSwitches();
    void autorunEntry();
    void lookOfTheWindow();
    void bannerDragsTheWindow();

private:
    // Exists from init() to cleanup(). Its dialogs member collects the message boxes, and the
    // entries add up within a test until clear() is called.
    std::unique_ptr<TestEnv> env;
};

// The users are seeded once the program has started. If the start fails, QVERIFY leaves init()
// early and QtTest does not run the test body, so no test works without its users.
void TestLogin::init()
{
    env = std::make_unique<TestEnv>();
    ShellWindows::registerWindows();
    QVERIFY(env->startProgram());
    seedUsers();
}

void TestLogin::cleanup()
{
    // The modal runner is set through a static call and does not belong to env, so it is emptied
    // separately. Otherwise a handler left by one test could answer the dialogs of the next.
    ModalRunner::setRunner({});
    env.reset();
}

// The column "rehash" says whether the caller is asked to replace the stored value by a hash. It
// is true in one row only, where an old scrambled password was typed correctly; a wrong try must
// not ask for it.
void TestLogin::passwordRules_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("rehash");
    const QString hash = PasswordHash::make("abc");
    const QString scrambled = TextScrambler::scramble("abc", TextScrambler::PasswordKey);
    QTest::newRow("empty accepts empty") << "" << "" << true << false;
    // A stored value of nothing but blanks counts as no password, so empty input is accepted.
    QTest::newRow("blank stored is empty") << "   " << "" << true << false;
    QTest::newRow("empty refuses a password") << "" << "x" << false << false;
    QTest::newRow("hash right") << hash << "abc" << true << false;
    QTest::newRow("hash wrong") << hash << "abd" << false << false;
    // Differs from the password in case alone, so a comparison that ignores case would fail here.
    QTest::newRow("hash case matters") << hash << "ABC" << false << false;
    QTest::newRow("old scrambled right") << scrambled << "abc" << true << true;
    // "ab" is the beginning of "abc". The row would fail if only the typed length were compared.
    QTest::newRow("old scrambled wrong") << scrambled << "ab" << false << false;
    // A damaged stored value never lets anyone in, not even without a password.
    QTest::newRow("unreadable old value refuses an empty input") << "ZZ" << "" << false << false;
    // Input and stored text are equal here, which shows that an undecodable value is not compared
    // as plain text.
    QTest::newRow("unreadable old value refuses a password") << "ZZ" << "ZZ" << false << false;
}

void TestLogin::passwordRules()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, rehash);
    // Starts with the opposite of what is expected, so the check below fails if passwordMatches()
    // leaves the flag untouched. For rehash false it starts true and has to come back false.
    bool again = !rehash;
    QCOMPARE(LoginService::passwordMatches(stored, typed, &again), accepted);
    QCOMPARE(again, rehash);
}

// Follows bob2x from the scrambled form to the hash: a failed check leaves the row alone, the
// first successful one rewrites it. The rest covers the refusals of CheckPassword() and the saving
// of a new password.
void TestLogin::oldScrambledPasswordIsReplacedByHash()
{
    const QString old = storedPassword(11);
    QVERIFY(!LoginService::CheckPassword(11, "old"));
    QCOMPARE(storedPassword(11), old); // a wrong try changes nothing
    QVERIFY(LoginService::CheckPassword(11, "old pw"));
    QVERIFY(PasswordHash::isHash(storedPassword(11)));
    // The same password again, this time checked against the hash that the previous call stored.
    QVERIFY(LoginService::CheckPassword(11, "old pw"));
    // Eve's stored password is empty, so the empty input would match. The refusal rests on her
    // missing permission alone.
    QVERIFY(!LoginService::CheckPassword(14, "")); // not allowed to log in
    // No user has the id 999. An empty password must not pass for a missing row.
    QVERIFY(!LoginService::CheckPassword(999, ""));
    // A password of blanks is refused. It would otherwise count as no password at all, as the
    // table of passwordRules() shows.
    QVERIFY(!LoginService::SavePassword("  ", 10));
    QVERIFY(LoginService::SavePassword("neu", 10));
    QVERIFY(PasswordHash::isHash(storedPassword(10)));
    QVERIFY(LoginService::CheckPassword(10, "neu"));
}

// Follows one successful login into each place it leaves a trace: the session, the server
// settings, the user settings and the user's row in the database.
void TestLogin::loginAsAdminWithFirstStartPassword()
{
    LoginDialog login(-1);
    login.show();
    auto *users = child<QComboBox>(&login, "CbB_User");
    // The five are admin and the four seeded users with permission.
    QCOMPARE(users->count(), 5); // eve may not log in
    QVERIFY(!child<QCheckBox>(&login, "Chb_hitloginfo")->isHidden());
    QCOMPARE(child<QLabel>(&login, "Lbl_prodver")->text(), session().ProductTitle);
    typeLogin(&login, "admin", "");
    QVERIFY(env->dialogs.calls().isEmpty());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    const Session &s = session();
    QCOMPARE(s.LoggedIn, 1);
    QCOMPARE(s.LoginUserId, 2);
    QCOMPARE(s.CurrentUserId, 2);
    QCOMPARE(s.CurrentUserName, QString("admin"));
    QCOMPARE(s.CurrentUserGroupName, QString("系统管理员"));
    QCOMPARE(s.LockScreenMode, 0);
    QCOMPARE(ServerSettings::LoginName, QString("admin"));
    // The same key that lastUserPreselected() writes: the name stored here is the one offered at
    // the next start.
    QCOMPARE(UserSettings::read("ZR4logu"), QString("admin"));
    // The value "1" marks the first-start hint as seen, and noUserChosen() shows the shorter
    // message that follows from it.
    QCOMPARE(UserSettings::read("rm_uxlogremfrna"), QString("1"));
    QCOMPARE(SqlQuery::scalar("SELECT iStat FROM tllSysUser WHERE iUserID=2").toInt(), 1);
    // One login gives a count of 1. The lock screen test relies on the same counter to tell a
    // second login.
    QCOMPARE(SqlQuery::scalar("SELECT iLogCout FROM tllSysUser WHERE iUserID=2").toInt(), 1);
    QCOMPARE(s.DataStructureVersion, 1012);
}

// Makes three tries in one and the same window, so it also shows that a failed login leaves the
// window usable.
void TestLogin::wrongPasswordKeepsWindowOpen()
{
    LoginDialog login(-1);
    login.show();
    typeLogin(&login, "admin", "x");
    QCOMPARE(env->dialogs.texts(), QStringList{"登陆失败！"});
    QCOMPARE(env->dialogs.calls().first().title, QString("错误"));
    QVERIFY(login.isVisible());
    QCOMPARE(session().LoggedIn, 0);
    // Right but for the capital letter, hence refused like any wrong password.
    typeLogin(&login, "alice", "Secret");
    // The recorded boxes were not cleared after the first failure, so the second one makes two.
    QCOMPARE(env->dialogs.calls().size(), 2);
    QVERIFY(login.isVisible());
    typeLogin(&login, "alice", "secret");
    QCOMPARE(session().LoggedIn, 1);
    QCOMPARE(session().CurrentUserId, 10);
    QVERIFY(!login.isVisible());
}

void TestLogin::trailingBlanksAreIgnored()
{
    LoginDialog login(-1);
    login.show();
    auto *users = child<QComboBox>(&login, "CbB_User");
    users->setCurrentIndex(users->findText("alice"));
    // Enter in the password box logs in, once
    QTest::keyClicks(child<QLineEdit>(&login, "Edt_PassWord"), "  secret  ");
    // Return is pressed in the edit box without touching the button. The count of 1 below would be
    // 2 if both the box and a default button reacted to the key.
    QTest::keyClick(child<QLineEdit>(&login, "Edt_PassWord"), Qt::Key_Return);
    QCOMPARE(session().LoggedIn, 1);
    QVERIFY(env->dialogs.calls().isEmpty());
    QCOMPARE(SqlQuery::scalar("SELECT iLogCout FROM tllSysUser WHERE iUserID=10").toInt(), 1);
}

void TestLogin::noUserChosen_data()
{
    QTest::addColumn<bool>("hintSeen");
    QTest::addColumn<QString>("message");
    QTest::newRow("first start") << false << "请选择登陆用户,如果首次试用没有密码！";
    QTest::newRow("hint seen") << true << "请选择登陆用户！";
}

void TestLogin::noUserChosen()
{
    QFETCH(bool, hintSeen);
    QFETCH(QString, message);
    // Written before the window is made, since the setting decides which of the two messages
    // appears.
    if (hintSeen)
        UserSettings::write("rm_uxlogremfrna", "1");
    LoginDialog login(-1);
    login.show();
    auto *users = child<QComboBox>(&login, "CbB_User");
    // No last user is stored, so nothing is preselected and the index is -1.
    QCOMPARE(users->currentIndex(), -1);
    QTest::mouseClick(child<QPushButton>(&login, "BitBtn_Login"), Qt::LeftButton);
    QCOMPARE(env->dialogs.texts(), QStringList{message});
    // After the refusal the window selects the first entry itself, moving the index from -1 to 0.
    QCOMPARE(users->currentIndex(), 0);
    QCOMPARE(session().LoggedIn, 0);
}

// Empties the list in two ways. With everyone barred the query works and only the label reports
// it; with the table renamed the query fails and a message box comes on top.
void TestLogin::noUsersToLogIn_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("none allowed") << "UPDATE tllSysUser SET iAllow=0" << QStringList{};
    QTest::newRow("list unreadable") << "ALTER TABLE tllSysUser RENAME TO tllSysUserGone"
                                     << QStringList{"读取登陆用户失败"};
}

void TestLogin::noUsersToLogIn()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, messages);
    run(statement);
    // Announces the failing statement to the log watch, and only in the row where it fails. The
    // optional is declared outside the condition so that the announcement stays alive while the
    // window reads its users.
    std::optional<LogWatch::Expect> unreadable;
    if (!messages.isEmpty())
        unreadable.emplace(QStringLiteral("statement failed: no such table: tllSysUser"));
    LoginDialog login(-1);
    login.show();
    auto *status = child<QLabel>(&login, "Lbl_reminfo");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString("读取登陆用户失败"));
    QCOMPARE(env->dialogs.texts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(env->dialogs.calls().first().title, QString("提示"));
    QCOMPARE(child<QComboBox>(&login, "CbB_User")->count(), 0);
    // Drops the messages from opening the window, so that the next comparison sees only what the
    // click caused.
    env->dialogs.clear();
    QTest::mouseClick(child<QPushButton>(&login, "BitBtn_Login"), Qt::LeftButton);
    QCOMPARE(env->dialogs.texts(), QStringList{"请选择登陆用户,如果首次试用没有密码！"});
    QCOMPARE(session().LoggedIn, 0);
    QVERIFY(login.isVisible());
}

void TestLogin::lastUserPreselected_data()
{
    QTest::addColumn<QString>("lastUser");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("group");
    QTest::newRow("allowed") << "carol" << "carol" << "销售部";
    // Eve exists but is not offered, zoe does not exist. In both cases the box stays without a
    // selection and the group field stays empty.
    QTest::newRow("no longer allowed") << "eve" << "" << "";
    QTest::newRow("gone") << "zoe" << "" << "";
}

void TestLogin::lastUserPreselected()
{
    QFETCH(QString, lastUser);
    QFETCH(QString, selected);
    QFETCH(QString, group);
    UserSettings::write("ZR4logu", lastUser);
    LoginDialog login(-1);
    login.show();
    QCOMPARE(child<QComboBox>(&login, "CbB_User")->currentText(), selected);
    QCOMPARE(child<QLineEdit>(&login, "Edit_sUGroupName")->text(), group);
}

// Locks the screen for alice and tries a wrong password, another user and then the right login,
// all within one run of the window.
void TestLogin::lockScreen()
{
    env->loginAdmin();
    // loginAdmin() leaves a session for admin. The name and the login stamp turn it into alice's,
    // the user whom the lock screen must offer.
    session().CurrentUserName = "alice";
    LoginSession::stampLogin(10, 1);
    // the lock screen opened through the login session: only alice gets back in
    bool ran = false;
    // Set up before showLogin(), which does not return until the window is finished. The lambda
    // works on the window while it is open.
    LoginDriver driver([&](QDialog *d) {
        auto *users = child<QComboBox>(d, "CbB_User");
        QVERIFY(!users->isEnabled());
        QCOMPARE(users->currentText(), QString("alice"));
        QVERIFY(child<QToolButton>(d, "Img_SearchUser")->isHidden());
        QVERIFY(!child<QPushButton>(d, "BitBtn_ModPw")->isEnabled());
        QVERIFY(child<QPushButton>(d, "BitBtn_Set")->isHidden());
        QCOMPARE(session().LockScreenMode, 1);
        typeLogin(d, "alice", "wrong");
        QCOMPARE(session().LockScreenMode, 1);
        users->setCurrentIndex(users->findText("carol")); // only code can do this
        QTest::mouseClick(child<QPushButton>(d, "BitBtn_Login"), Qt::LeftButton);
        QCOMPARE(env->dialogs.lastText(), QString("当前系统被锁定，只能由锁定人登陆"));
        typeLogin(d, "alice", "secret");
        // A failed QVERIFY or QCOMPARE in the lambda leaves only the lambda. Reaching this line,
        // checked after showLogin(), proves that the steps above ran to the end.
        ran = true;
    });
    LoginSession::showLogin(10);
    QVERIFY(ran);
    QCOMPARE(session().LockScreenMode, 0);
    QCOMPARE(session().LoggedIn, 1);
    // One login comes from stampLogin() above and the second from unlocking the screen.
    QCOMPARE(SqlQuery::scalar("SELECT iLogCout FROM tllSysUser WHERE iUserID=10").toInt(), 2);
}

void TestLogin::passwordChange()
{
    LoginDialog login(-1);
    login.show();
    const int base = login.height();
    QCOMPARE(base, login.BaseHeight);
    QVERIFY(base >= 280);
    auto *users = child<QComboBox>(&login, "CbB_User");
    auto *old = child<QLineEdit>(&login, "Edt_PassWord");
    auto *pw1 = child<QLineEdit>(&login, "Edt_ModPw");
    auto *pw2 = child<QLineEdit>(&login, "Edt_ModPw2");
    auto *ok = child<QPushButton>(&login, "SBtn_ModPwOk");
    QTest::mouseClick(child<QPushButton>(&login, "BitBtn_ModPw"), Qt::LeftButton);
    QVERIFY(pw1->isVisible());
    QCOMPARE(login.height(), base + 60);

    struct Step
    {
        QString user, old, new1, new2, message;
    };
    // In each row the message names the first thing wrong: no user, no new password, no
    // repetition, two different passwords, wrong old password. The single blank in the second row
    // counts as empty.
    const QList<Step> refusals{
        {"", "", "a", "a", "请先选择要修改密码的用户！"},
        {"alice", "secret", " ", "a", "请录入新密码！"},
        {"alice", "secret", "a", "", "请录入再次确认新密码！"},
        {"alice", "secret", "a", "b", "新密码和再次确认新密码不一样，请重新录入新密码！"},
        {"alice", "wrong", "a", "a", "原密码错误，请重新录入！"},
    };
    const QString before = storedPassword(10);
    for (const Step &s : refusals) {
        env->dialogs.clear();
        // findText() returns -1 for the empty name of the first row, which takes the selection
        // away.
        users->setCurrentIndex(users->findText(s.user));
        old->setText(s.old);
        pw1->setText(s.new1);
        pw2->setText(s.new2);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(env->dialogs.texts(), QStringList{s.message});
    }
    QCOMPARE(storedPassword(10), before);

    env->dialogs.clear();
    users->setCurrentIndex(users->findText("alice"));
    old->setText("secret");
    // The blanks around the first entry are cut off before the comparison, so " neu " and "neu"
    // agree and the stored password is "neu".
    pw1->setText(" neu ");
    pw2->setText("neu");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(env->dialogs.texts(), QStringList{"修改密码成功，请用新密码登陆！"});
    QVERIFY(pw1->text().isEmpty() && pw2->text().isEmpty());
    QVERIFY(child<QWidget>(&login, "Pnl_ModPw")->isHidden());
    QCOMPARE(login.height(), base);
    // Changing the password does not log the user in; the new one has to be typed for that.
    QCOMPARE(session().LoggedIn, 0);
    QVERIFY(PasswordHash::isHash(storedPassword(10)));
    QVERIFY(LoginService::CheckPassword(10, "neu"));
    QVERIFY(!LoginService::CheckPassword(10, "secret"));
}

void TestLogin::userSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    // bob2x stands before the preselected carol and dave2x after her. The expected bob2x shows
    // that the list is searched from its top and not onwards from the current user.
    QTest::newRow("second and fourth match") << "2x" << "bob2x";
    QTest::newRow("no match changes nothing") << "zz" << "carol";
    QTest::newRow("blank changes nothing") << "  " << "carol";
}

void TestLogin::userSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, selected);
    UserSettings::write("ZR4logu", "carol");
    LoginDialog login(-1);
    login.show();
    auto *edit = child<QLineEdit>(&login, "Edit_SerachUser");
    QVERIFY(edit->isHidden());
    QTest::mouseClick(child<QToolButton>(&login, "Img_SearchUser"), Qt::LeftButton);
    QVERIFY(edit->isVisible());
    QVERIFY(child<QToolButton>(&login, "Sbtn_Search")->isVisible());
    // The text arrives key by key and no search button is pressed, so the selection has to follow
    // the typing.
    QTest::keyClicks(edit, text);
    QCOMPARE(child<QComboBox>(&login, "CbB_User")->currentText(), selected);
    QTest::mouseClick(child<QToolButton>(&login, "Img_SearchUser"), Qt::LeftButton);
    QVERIFY(edit->isHidden());
}

void TestLogin::productLineSwitches_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("extended");
    QTest::newRow("1011 extended") << 1011 << 1;
    QTest::newRow("1010 classic") << 1010 << 0;
}

void TestLogin::productLineSwitches()
{
    QFETCH(int, version);
    QFETCH(int, extended);
    // 20001 lies below the lowest known stamp of 20089, so the login has to replace it in the
    // session.
    run("UPDATE Tllistp SET iPara1=:v, iPara6=20001 WHERE iID=-1", {{"v", version}});
    // the product settings keep the discount price as "fdisPrice"
    run("DELETE FROM TllMyFiled_f WHERE iSerNo=7003", {});
    // Two fields are switched on and one is off. Other fields get no row at all, which must count
    // as off as well.
    for (const auto &[field, on] : QList<QPair<QString, int>>{{"sBarcode", 1}, {"fdisPrice", 1}, {"sNo", 0}})
        run("INSERT INTO TllMyFiled_f (iSerNo,sFieldName,iReserve1) VALUES (7003,:f,:o)", {{"f", field}, {"o", on}});
    // Taken before the login, because the classic version must leave the switches exactly as they
    // were.
    const auto before = session().ProductLineColumns.Switches;
    LoginDialog login(-1);
    login.show();
    typeLogin(&login, "admin", "");
    const Session &s = session();
    QCOMPARE(s.DataStructureVersion, version);
    QCOMPARE(s.DataVersionDate, 20089); // raised to the lowest known stamp
    QCOMPARE(s.ExtendedLineMode, extended);
    if (extended) {
        QVERIFY(s.ProductLineColumns.on(15));                                // sBarcode
        QVERIFY(s.ProductLineColumns.on(2) && s.ProductLineColumns.on(13));  // both discount switches
        QVERIFY(!s.ProductLineColumns.on(1) && !s.ProductLineColumns.on(4)); // sNo off, specif has no row
    } else {
        QVERIFY(s.ProductLineColumns.Switches == before);
    }
}

// Uses a new window for each part, so that the state of the box has to come from the file on disk
// and not from the window before.
void TestLogin::autorunEntry()
{
    const QString path = AutostartEntry::filePath();
    QCOMPARE(path, env->configDir() + "/autostart/quenda.desktop");
    {
        LoginDialog login(-1);
        auto *box = child<QCheckBox>(&login, "Chb_autorun");
        QVERIFY(!box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains("[Desktop Entry]"));
        QVERIFY(text.contains("Exec=" + QCoreApplication::applicationFilePath()));
    }
    {
        LoginDialog login(-1);
        auto *box = child<QCheckBox>(&login, "Chb_autorun");
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
    }
    // a folder that cannot be made leaves autorun off
    QFile::remove(env->configDir() + "/autostart");
    QDir(env->configDir() + "/autostart").removeRecursively();
    // A plain file now has the name of the folder, so the folder cannot be created and the entry
    // cannot be written. The box must then go back to unchecked.
    QFile blocker(env->configDir() + "/autostart");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LoginDialog login(-1);
    auto *box = child<QCheckBox>(&login, "Chb_autorun");
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
}

void TestLogin::lookOfTheWindow()
{
    UserSettings::write("ZR4logu", "admin");
    LoginDialog login(-1);
    login.show();
    QCoreApplication::processEvents();
    // the window ends 60 pixels below the top of the login button
    auto *loginButton = child<QPushButton>(&login, "BitBtn_Login");
    // The height never falls below 280. A button at y 250 would give 310, one at y 200 gives 280
    // and not 260.
    QCOMPARE(login.height(), qMax(loginButton->mapTo(&login, QPoint(0, 0)).y() + 60, 280));
    QVERIFY(TestEnv::lookAt(&login, "login"));
    QTest::mouseClick(child<QPushButton>(&login, "BitBtn_ModPw"), Qt::LeftButton);
    QVERIFY(TestEnv::lookAt(&login, "login-password"));
    // every control lies inside the window
    for (const char *name : {"BitBtn_Login", "BitBtn_Cancel", "SBtn_ModPwOk", "Edt_ModPw2", "Chb_hitloginfo"}) {
        auto *w = child<QWidget>(&login, name);
        // Maps the corner into the window's coordinates, since a control may sit in a panel and
        // its own position then counts from that panel.
        const QRect r(w->mapTo(&login, QPoint(0, 0)), w->size());
        QVERIFY2(login.rect().contains(r), name);
    }
    // the splash that follows a login
    LoginSplash::show();
    QWidget *splash = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "FmMsgWaitByLogin" && top->isVisible())
            splash = top;
    QVERIFY(splash);
    QCOMPARE(splash->windowTitle(), QString("登陆中：请稍等>>>"));
    QCOMPARE(splash->size(), QSize(281, 110));
    QVERIFY(TestEnv::lookAt(splash, "splash"));
    // Turns null when the widget is deleted. The wait below allows for a deletion that happens
    // only when the event loop runs.
    QPointer<QWidget> gone(splash);
    LoginSplash::close();
    QTRY_VERIFY(gone.isNull());
}

void TestLogin::bannerDragsTheWindow()
{
    LoginDialog login(-1);
    login.show();
    auto *banner = child<QLabel>(&login, "Img_Main");
    const QPoint start = login.pos();
    // Builds the mouse events by hand, giving the global position and the held buttons freely. The
    // local position is computed at each call, because the banner moves along with the window.
    auto send = [banner](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, banner->mapFromGlobal(QPointF(global)), QPointF(global), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(banner, &e);
    };
    // Kept in screen coordinates, so it stays the fixed starting point of the drag after the
    // window has moved.
    const QPoint grip = banner->mapToGlobal(QPoint(20, 20));
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(50, 30), Qt::NoButton, Qt::LeftButton);
    // The window moves by as much as the pointer did, 50 to the right and 30 down.
    QCOMPARE(login.pos(), start + QPoint(50, 30));
    // with a second button held the window stays
    send(QEvent::MouseMove, grip + QPoint(80, 80), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(login.pos(), start + QPoint(50, 30));
    send(QEvent::MouseButtonRelease, grip + QPoint(50, 30), Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, grip + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(login.pos(), start + QPoint(50, 30));
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated meta-object code is included
// here.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
