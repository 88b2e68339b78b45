#include "shellfixture.h"

#include <shippedwindows.h>
#include <QApplication>
#include <QDate>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QSoundEffect>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>
#include <QStyleOptionToolButton>
#include <QTextBrowser>
#include <QTimer>
#include <mainwindowgeometry.h>
#include <messagesound.h>
#include <messagingwindows.h>
#include <moduleform.h>
#include <modulelistsetup.h>
#include <screenfit.h>
#include <session.h>
#include <shellwindows.h>
#include <singlewindows.h>
#include <testenv.h>
#include <homepage.h>
#include <mainwindow.h>
#include <topbarlabel.h>
#include <usersettings.h>
#include <windowregistry.h>
#include <windowtabstrip.h>
#include <moduletreeview.h>
#include <lookuplists.h>
#include <autobackup.h>
#include <loginsession.h>
#include <serversettings.h>

using namespace fixture;

namespace {
const QString kExitQuestion = QStringLiteral("是否真要退出?请定期备份数据");

// The notes table ships with the database; each test starts without notes.
void createNotes()
{
    run("DELETE FROM tMemos");
}

// Stores a note from user "from" to user "to"; read is 0 or 1. addNote(5, 2, 0) is an unread note
// that user 5 left for user 2, the admin of these tests.
void addNote(int from, int to, int read)
{
    run("INSERT INTO tMemos (sUser,sMemo,iUserID,iIDEmRece,iEmRead) VALUES ('x','note',:f,:t,:r)",
        {{"f", from}, {"t", to}, {"r", read}});
}

// Stands in for the window of users and rights. It copies its module number at the moment the
// roles arrive, which shows whether the number was set before them; a later number would leave
// rolesModule at 0.
class UsersWindow : public QWidget, public ModuleForm
{
public:
    // The module the window knew when it read its roles.
    void rolesApplied() override { rolesModule = ModuleNo; }
    int rolesModule = 0;
};

// Two refusals with different wording. The first belongs to opening a module without a right to
// it, the second to the quick note without the notes module.
const QString kNoModule = QStringLiteral("您没有使用该模块的权限，请到[系统功能]用户授权后使用！");
const QString kNoUse = QStringLiteral("您没有使用此模块权限，请到[辅助系统]之[用户授权]模块授权后使用！");

// What the windows that the bar opens were handed: "name module/requested/mode".
QStringList &opened()
{
    // One list for the whole process, which outlives the single test. cleanup() empties it, and
    // tests also clear it after the login to leave out the windows opened there.
    static QStringList o;
    return o;
}

template <typename Base>
class BarForm : public Base, public ModuleForm
{
public:
    explicit BarForm(QWidget *parent) : Base(parent) {}
    void rolesApplied() override
    {
        opened() << QStringLiteral("%1 %2/%3/%4").arg(this->objectName()).arg(ModuleNo).arg(RequestedModuleNo).arg(OpenMode);
    }
};

// Also a ModuleListForm, so that it can be handed a list set-up like a real list window. The
// set-up is ignored, as only the numbers passed to it matter here.
class BarList : public BarForm<QWidget>, public ModuleListForm
{
public:
    using BarForm::BarForm;
    void setListSetup(const ModuleListSetup &) override {}
};

template <typename T>
void registerBarForm(const QString &name)
{
    // The name is captured by value because the factory is called long after this function has
    // returned. The object name is set right after construction, so it is there when
    // rolesApplied() writes its line.
    WindowRegistry::instance().registerNamed(name, [name](QWidget *parent) -> QWidget * {
        auto *w = new T(parent);
        w->setObjectName(name);
        return w;
    });
}

// The windows of the other subsystems that the bar reaches, as stand-ins,
// except those named in without.
void registerBarWindows(const QStringList &without)
{
    // Split by base class: these are plain widgets that get a tab, the next group are dialogs that
    // run modally. Leaving one out makes the program fall back to another window, as the rows
    // "before its window exists" show.
    for (const char *n : {"TFmQuendaexplore", "TFmBusinessCalendar", "TFmUtlSalejournal", "TFmmyextrafile",
                          "TFmMyNoteList", "TFmMyTimeRemind"})
        if (!without.contains(n))
            registerBarForm<BarForm<QWidget>>(n);
    for (const char *n : {"TFmMyCustShare", "TFmEditMemoNote"})
        if (!without.contains(n))
            registerBarForm<BarForm<QDialog>>(n);
    // Registered whatever "without" says.
    registerBarForm<BarList>("TFmMyFormModal_f2");
}

// The modules of the bar and of the shortcuts, the group granted only some.
void addBarModules(const QList<int> &granted)
{
    // Starts from a bare database, so that the modules added here are the ones the bar can find.
    bareDatabase();
    addModule(-10, "01", "我的工作");
    const QList<std::pair<int, const char *>> modules = {
        {6061, "客户单位"}, {6104, "我的客户单位"}, {6019, "商务联系"}, {6108, "我的商务联系"},
        {6089, "业务日志"}, {6090, "我的业务日志"}, {4990, "我的文件夹"}, {6017, "报价单"},
        {6103, "我的机会报价"}, {6025, "销售单"}, {6102, "我的销售单"}, {6075, "便签"}, {7003, "产品库存"}};
    // Numbers the modules below the parent "01" with two digits each: the first, 6061, gets "0101"
    // and the table name "t6061", the thirteenth, 7003, gets "0113".
    int n = 1;
    for (const auto &[no, caption] : modules)
        addModule(no, QString("01%1").arg(n++, 2, 10, QLatin1Char('0')), caption, "t" + QString::number(no));
    run("UPDATE TllMyTable_f SET iMysys=2 WHERE iSerNo IN (6089, 4990)");
    // The parent entry -10 is granted along with the modules, so the lists in the test rows name
    // only the modules themselves.
    grant(1, QList<int>{-10} + granted);
}
} // namespace

// The tests share the two helpers below and the pointer main. A test that needs a special user,
// setting or window registers or writes it first and then starts the main window.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newUserLogsInAndSeesTheBar();
    void wrongPasswordThenClosingTheLoginEndsTheProgram();
    void exitQuestionOnlyWhileLoggedIn_data();
    void exitQuestionOnlyWhileLoggedIn();
    void cancelledLockScreenEndsWithoutQuestion();
    void confirmedExitEndsTheProgram();
    void geometryAndLastLogoutComeBack();
    void storedGeometry_data();
    void storedGeometry();
    void restoredWindowComesBackWholeOnTheScreen_data();
    void restoredWindowComesBackWholeOnTheScreen();
    void oldDatabaseStopsAtThePatchMessage();
    void entryModuleButtons_data();
    void entryModuleButtons();
    void unreadNotes();
    void noUnreadNotes();
    void startHereAndDataInitAtLogin_data();
    void startHereAndDataInitAtLogin();
    void workDeskAtLogin_data();
    void workDeskAtLogin();
    void messageSoundPlaysThroughTheMainWindow();
    void autoBackupArmedAtLogin();
    void messagePopupGivesWayAtShow_data();
    void messagePopupGivesWayAtShow();
    void hoverLeavesBarAsItWas();
    void usersWindowOpensOnce();
    void barCommandsOpenTheirModulesOnce_data();
    void barCommandsOpenTheirModulesOnce();
    void remindButtonShowsTheAlarmClock();
    void plainWindowSetting();
    void barOpensTheRealCustomerListOnce();
    void tabsFollowTheWindowInFront();
    void searchBoxKeepsClearOfTheBar_data();
    void searchBoxKeepsClearOfTheBar();
    void teamToolsOpenTheirAnalyses_data();
    void teamToolsOpenTheirAnalyses();

private:
    // The program's main window, logged in through the real login window.
    MainWindow *startAndLogin(const QString &password = QString());
    // Shows a new main window and runs the application's loop as the program
    // does; the loop's result, 1 when it did not end by itself.
    int runProgram();
    // Made in init() and dropped at the end of cleanup(), after the main window is gone.
    std::unique_ptr<TestEnv> env;
    // Turns null when the window is deleted, so tests may delete it themselves and cleanup() can
    // still call delete on the pointer.
    QPointer<MainWindow> main;
};

void TestMainWindow::init()
{
    env = std::make_unique<TestEnv>();
    WindowRegistry::instance().clear();
    registerShippedRoutes();
    ShellWindows::registerWindows();
    QVERIFY(env->startProgram());
}

// The main window is deleted while the environment still stands, followed by the windows kept in
// SingleWindows. The environment goes last.
void TestMainWindow::cleanup()
{
    ModalRunner::setRunner({});
    opened().clear();
    delete main.data();
    SingleWindows::clear();
    env.reset();
}

int TestMainWindow::runProgram()
{
    // The registry returns a factory, which is called here without a parent. The cast relies on
    // this name belonging to a MainWindow.
    main = static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr));
    // A loop that does not end by itself is ended with 1.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    // Queued, so that the window is shown once exec() runs. Ending the application before its loop
    // has started has no effect, and a login closed at once would then leave the loop running
    // until the watchdog ends it.
    QTimer::singleShot(0, main, [this] { main->show(); });
    return QApplication::exec();
}

MainWindow *TestMainWindow::startAndLogin(const QString &password)
{
    // Has to exist before show(), because the login window comes up during the first show. The
    // default password is empty, which is what admin has at the first start.
    LoginDriver driver([&](QDialog *d) { typeLogin(d, "admin", password); });
    main = static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr));
    main->show();
    // The first show is finished when FirstShow turns false. After 5 seconds only a warning is
    // written and the window is returned as it is, so the checks of the test then report the
    // failure.
    if (!QTest::qWaitFor([this] { return !main->FirstShow; }, 5000))
        qWarning("the first show did not run");
    return main;
}

// Checks the state after a plain login from the outside: session, captions, the places of the
// bar's buttons and the shortcuts. At the end it opens two module windows for the picture.
void TestMainWindow::newUserLogsInAndSeesTheBar()
{
    // With this setting at "0" modules open as plain windows, which is the mode 0 that
    // openWindowShowMode() has to return below.
    UserSettings::write("qvhumwind", "0");
    MainWindow *w = startAndLogin();
    QCOMPARE(session().LoggedIn, 1);
    QCOMPARE(session().CurrentUserName, QString("admin"));
    QVERIFY(env->dialogs.calls().isEmpty());
    QCOMPARE(session().FmQuendaMain, w);
    // The cast turns the window into its host interface before comparing, as the address of a base
    // part may differ from that of the object.
    QCOMPARE(session().MainHost, static_cast<MainWindowHost *>(w));
    QVERIFY(w->isVisible());
    QVERIFY(child<QWidget>(w, "Pnl_TopTl")->isVisible());
    QCOMPARE(child<QWidget>(w, "Pnl_TopTl")->height(), 80);
    QCOMPARE(w->windowTitle(), QString("Varnello通用企管软件 5.17"));
    QCOMPARE(child<QLabel>(w, "LBL_REDIZ_loginUser")->text(), QString("用户[admin]"));
    QCOMPARE(child<QLabel>(w, "LBl_Toptool_CC_Today")->text(), QDate::currentDate().toString("dd"));
    QCOMPARE(w->openWindowShowMode(), 0);
    QVERIFY(w->windowArea()->inherits("QMdiArea"));
    // the splash has gone
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != "FmMsgWaitByLogin" || !top->isVisible());
    // every bar picture lies under its label
    for (const char *name : {"Lbl_Welcome", "Lbl_FisrtUse", "Lbl_BusCalander", "LBl_Salejournal", "Lbl_Mywork",
                             "Lbl_evaluation", "Lbl_BaseSet", "Lbl_Mynote"}) {
        // BarTag ties a label to its picture: it is the index into BarImages.
        auto *label = child<TopBarLabel>(w, name);
        QVERIFY(label->isVisible());
        QVERIFY(w->BarImages[size_t(label->BarTag)]->geometry().intersects(label->geometry()));
    }
    QCOMPARE(child<TopBarLabel>(w, "Lbl_Welcome")->text(), QString("导航首页"));
    // the right-hand buttons, 12 pixels apart ("提醒" the wider by its menu
    // arrow), and the user's name ending 5 pixels left of them
    auto *remind = child<QToolButton>(w, "SBtn_Toptool_CC_MyRemind");
    auto *note = child<QToolButton>(w, "SBtn_Toptool_CC_Mynote");
    for (QToolButton *b : {remind, note})
        QCOMPARE(b->y(), 60);
    QCOMPARE(note->size(), QSize(52, 20));
    QCOMPARE(remind->size(), QSize(66, 20));
    // right() is the last pixel inside a rectangle, so 1 is added to get the first one after it.
    // With the wider button at x 800 and 66 wide, right() is 865 and the other button starts at
    // 878.
    QCOMPARE(remind->geometry().right() + 1 + 12, note->x());
    QCOMPARE(child<QLabel>(w, "LBL_REDIZ_loginUser")->geometry().right() + 1, remind->x() - 5);
    QStringList keys;
    for (auto *sc : w->findChildren<QShortcut *>())
        keys << sc->key().toString();
    // Sorted because findChildren() does not return the shortcuts in alphabetical order.
    keys.sort();
    QCOMPARE(keys, QStringList({"Ctrl+Alt+J", "Ctrl+Alt+K", "Ctrl+Alt+S", "Ctrl+Alt+W", "Ctrl+Alt+X"}));

    // what the user sees, with two module windows open
    w->setWindowState(Qt::WindowNoState);
    w->resize(1000, 640);
    for (const QString &caption : {QString("客户单位"), QString("销售单")}) {
        auto *module = new QLabel("模块窗口：" + caption);
        module->setAlignment(Qt::AlignCenter);
        // The session's list holds one entry for each tab, so the entry for this hand-made window
        // is added here.
        session().OpenWindowList.append("1");
        w->addModuleWindow(module, caption, 1);
    }
    // Puts one label into its hover state, so that the picture shows it as well.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(child<TopBarLabel>(w, "Lbl_Mywork"), &enter);
    QCoreApplication::processEvents();
    QVERIFY(child<WindowTabStrip>(w, "TabCtr_Main")->isVisible());
    QVERIFY(TestEnv::lookAt(w, "main"));
}

// A login given up after a wrong password must end the program quietly: loop result 0, no exit
// question and nothing of a user's view filled in.
void TestMainWindow::wrongPasswordThenClosingTheLoginEndsTheProgram()
{
    bool ran = false;
    LoginDriver driver([&](QDialog *d) {
        // The driver keeps the window open after the failed try and then uses its cancel button.
        typeLogin(d, "admin", "x");
        QCOMPARE(env->dialogs.texts(), QStringList{"登陆失败！"});
        QVERIFY(d->isVisible());
        QTest::mouseClick(child<QPushButton>(d, "BitBtn_Cancel"), Qt::LeftButton);
        ran = true;
    });
    // 0 means that the loop ended by itself; the watchdog would have made it 1.
    QCOMPARE(runProgram(), 0);
    QVERIFY(ran);
    QVERIFY(!main->isVisible());
    QCOMPARE(session().LoggedIn, 0);
    QCOMPARE(env->dialogs.texts(), QStringList{"登陆失败！"}); // no exit question
    QVERIFY(child<QToolButton>(main, "TBtn_MyNote")->isHidden());
    QVERIFY(child<QTreeWidget>(main, "TV_Left")->topLevelItemCount() == 0);
    // a later show without a login prepares no one's view
    main->FormShow();
    QVERIFY(child<QTreeWidget>(main, "TV_Left")->topLevelItemCount() == 0);
    QVERIFY(child<QWidget>(main, "Pnl_TopTl")->isHidden());
    QCOMPARE(env->dialogs.texts(), QStringList{"登陆失败！"});
}

// The question is asked only for a logged-in user whose screen is not locked. The last two rows
// hold the answer No ready, which would keep the window open if the question did appear.
void TestMainWindow::exitQuestionOnlyWhileLoggedIn_data()
{
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("locked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("logged in, yes") << 1 << 0 << int(DialogCall::Yes) << true << true;
    QTest::newRow("logged in, no") << 1 << 0 << int(DialogCall::No) << true << false;
    QTest::newRow("not logged in") << 0 << 0 << int(DialogCall::No) << false << true;
    QTest::newRow("screen locked") << 1 << 1 << int(DialogCall::No) << false << true;
}

void TestMainWindow::exitQuestionOnlyWhileLoggedIn()
{
    QFETCH(int, loggedIn);
    QFETCH(int, locked);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    if (loggedIn)
        env->loginAdmin();
    main = new MainWindow;
    // Pretends that the first show is over, so that show() does not start a login and the session
    // stays as the row set it up.
    main->FirstShow = false;
    main->show();
    session().LockScreenMode = locked;
    // Queued before close(), since the question is asked and answered inside that call.
    env->dialogs.answerNext(DialogCall::Answer(answer));
    // close() returns false when the window refuses to close, which is the case only after the
    // answer No.
    QCOMPARE(main->close(), closes);
    QCOMPARE(env->dialogs.texts().contains(kExitQuestion), asked);
    if (asked) {
        QCOMPARE(env->dialogs.calls().first().kind, DialogCall::YesNo);
        QCOMPARE(env->dialogs.calls().first().title, QString());
    }
    QCOMPARE(main->isVisible(), !closes);
}

void TestMainWindow::cancelledLockScreenEndsWithoutQuestion()
{
    MainWindow *w = startAndLogin();
    // startAndLogin() has returned and its own driver is gone, so this one answers the lock
    // screen.
    LoginDriver driver([&](QDialog *d) {
        typeLogin(d, "admin", "wrong");
        QTest::mouseClick(child<QPushButton>(d, "BitBtn_Cancel"), Qt::LeftButton);
    });
    LoginSession::showLogin(2);
    QVERIFY(!w->isVisible());
    QCOMPARE(env->dialogs.texts(), QStringList{"登陆失败！"});
    // The mode stays at 1 because nobody unlocked the screen. This is the state in which closing
    // asks no question, see the row "screen locked" above.
    QCOMPARE(session().LockScreenMode, 1);
}

// Confirming the exit ends the program whatever else is open: the alarm
// clock and the message window (which only hide when closed) and a modal
// editor go with the main window, and the program's loop ends.
void TestMainWindow::confirmedExitEndsTheProgram()
{
    MessagingWindows::registerWindows();
    LoginDriver driver([&](QDialog *d) { typeLogin(d, "admin", ""); });
    bool editorReturned = false;
    QStringList openAtExit;
    QTimer act;
    act.setInterval(20);
    // Polls every 20 milliseconds from inside the program's loop until the login is done. The
    // timer is then stopped before anything else, as the nested loop of the editor would let it
    // fire again.
    connect(&act, &QTimer::timeout, this, [&] {
        if (session().LoggedIn != 1 || !main)
            return;
        act.stop();
        ModalRunner::setRunner({});
        child<QToolButton>(main, "SBtn_Toptool_CC_MyRemind")->click();
        QWidget *messages = WindowRegistry::instance().named("TFmMyQVMSG")(nullptr);
        // Keeps the window from deleting itself when it is closed, so the pointer stays valid
        // until the delete further down.
        messages->setAttribute(Qt::WA_DeleteOnClose, false);
        QDialog editor(main);
        editor.setObjectName("TFmEditMemoNote");
        // Fires after 50 milliseconds, when exec() below already runs its own loop. The close thus
        // comes while the modal editor is open, which is the case to be tested.
        QTimer::singleShot(50, this, [&] {
            messages->show();
            // Notes which windows are visible just before closing. Without this the test could
            // pass although one of them had never been open.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    openAtExit << top->objectName();
            env->dialogs.answerNext(DialogCall::Yes);
            main->close();
        });
        // Returns only when closing the main window has ended the editor too. The flag set after
        // it proves that this loop did not hang.
        editor.exec();
        editorReturned = true;
        delete messages;
    });
    act.start();
    QCOMPARE(runProgram(), 0);
    QVERIFY(editorReturned);
    QCOMPARE(env->dialogs.texts(), QStringList{kExitQuestion});
    for (const char *name : {"FmQuendaMain", "TFmMyTimeRemind", "TFmMyQVMSG", "TFmEditMemoNote"})
        QVERIFY2(openAtExit.contains(name), qPrintable(openAtExit.join(',')));
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
}

// Goes through a whole cycle: the stored place is used at the start, a changed one is saved at the
// exit, and a second window comes up with the saved values.
void TestMainWindow::geometryAndLastLogoutComeBack()
{
    // The last letter of each key tells its part: m maximised, l left, t top, h height, w width.
    UserSettings::write("qvmianfcm", "0");
    UserSettings::write("qvmianfcl", "30");
    UserSettings::write("qvmianfct", "40");
    UserSettings::write("qvmianfch", "400");
    UserSettings::write("qvmianfcw", "600");
    MainWindow *w = startAndLogin();
    QVERIFY(!w->isMaximized());
    QCOMPARE(w->size(), QSize(600, 400));
    // Moves and resizes the window away from the stored values, so that the later comparison can
    // only succeed if they were saved anew.
    w->move(50, 60);
    w->resize(650, 420);
    env->dialogs.answerNext(DialogCall::Yes);
    QVERIFY(w->close());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    delete main.data();

    QCOMPARE(UserSettings::read("qvmianfcm"), QString("0"));
    QCOMPARE(UserSettings::read("qvmianfcw"), QString("650"));
    QCOMPARE(UserSettings::read("qvmianfch"), QString("420"));
    const QDateTime last = QDateTime::fromString(UserSettings::read("dlastlg"), "yyyy-MM-dd hh:mm");
    // The stored time has no seconds. A logout at 10:15:40 is read back as 10:15:00, while the
    // limit is about 10:13:40, so the cut-off seconds do not matter.
    QVERIFY(last.isValid() && last >= before.addSecs(-60));
    // The login sets this state to 1, the logout back to 0.
    QCOMPARE(SqlQuery::scalar("SELECT iStat FROM tllSysUser WHERE iUserID=2").toInt(), 0);
    QVERIFY(!SqlQuery::scalar("SELECT dLastlogout FROM tllSysUser WHERE iUserID=2").toString().isEmpty());

    // the next start opens where the last one ended
    main = new MainWindow;
    // The window has not been shown yet, so the constructor alone must have restored the geometry.
    QVERIFY(!main->isMaximized());
    QCOMPARE(main->size(), QSize(650, 420));
    // Compared with the saved position and not with 50 and 60, so the check holds even if the
    // window was not placed exactly where move() asked.
    QCOMPARE(main->pos(), QPoint(UserSettings::read("qvmianfcl").toInt(), UserSettings::read("qvmianfct").toInt()));
}

// Without a clear "0" for the state and four readable numbers the result is maximised. A single
// bad part gives up the whole geometry, so "3a" as height does not lead to a window with the other
// three values.
void TestMainWindow::storedGeometry_data()
{
    QTest::addColumn<QStringList>("values"); // m, l, t, h, w
    QTest::addColumn<bool>("maximised");
    QTest::newRow("nothing stored") << QStringList{"", "", "", "", ""} << true;
    QTest::newRow("maximised") << QStringList{"1", "1", "2", "300", "400"} << true;
    QTest::newRow("normal without place") << QStringList{"0", " ", "2", "300", "400"} << true;
    QTest::newRow("not a number") << QStringList{"0", "x", "2", "300", "400"} << true;
    QTest::newRow("height not a number") << QStringList{"0", "1", "2", "3a", "400"} << true;
    QTest::newRow("normal") << QStringList{"0", "1", "2", "300", "400"} << false;
}

void TestMainWindow::storedGeometry()
{
    QFETCH(QStringList, values);
    QFETCH(bool, maximised);
    const char *names[] = {"qvmianfcm", "qvmianfcl", "qvmianfct", "qvmianfch", "qvmianfcw"};
    // The values are written in the order of the names, height before width. The last row
    // therefore becomes a rectangle at 1, 2 that is 400 wide and 300 high.
    for (int i = 0; i < 5; ++i)
        UserSettings::write(names[i], values[i]);
    const MainWindowGeometry::Stored g = MainWindowGeometry::read();
    QCOMPARE(g.maximised, maximised);
    // The rectangle is compared only for a normal window; for a maximised one the test demands
    // nothing of it.
    if (!maximised)
        QCOMPARE(g.rect, QRect(1, 2, 400, 300));
}

void TestMainWindow::restoredWindowComesBackWholeOnTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");   // a null rectangle: the whole free area of the screen
    QTest::addColumn<bool>("atFarCorner"); // expected moved to the far corner of the free area
    QTest::newRow("fits") << QRect(10, 20, 500, 400) << QRect(10, 20, 500, 400) << false;
    QTest::newRow("huge") << QRect(0, 0, 90000, 70000) << QRect() << false;
    // Moved to the nearest place on the screen with its size kept. The expected 0, 0 supposes that
    // the free area starts there.
    QTest::newRow("negative place") << QRect(-5000, -300, 500, 400) << QRect(0, 0, 500, 400) << false;
    QTest::newRow("beyond the edge") << QRect(4000, 3000, 500, 400) << QRect(0, 0, 500, 400) << true;
    // A size of nothing is raised to 320 by 240 while the place stays; a negative size in the next
    // row is treated alike.
    QTest::newRow("nothing of it") << QRect(100, 100, 0, 0) << QRect(100, 100, 320, 240) << false;
    QTest::newRow("negative size") << QRect(0, 0, -400, -300) << QRect(0, 0, 320, 240) << false;
}

void TestMainWindow::restoredWindowComesBackWholeOnTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    QFETCH(bool, atFarCorner);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The rows need this much room: the one that fits reaches to 510 across and 420 down, and a
    // smaller screen would change its result.
    QVERIFY(screen.width() >= 600 && screen.height() >= 500);
    if (expected.isNull())
        expected = screen;
    // Sets the inclusive corner. On a free area of 800 by 800 from 0, 0 that corner is 799, 799
    // and a rectangle of 500 by 400 begins at 300, 400.
    if (atFarCorner)
        expected.moveBottomRight(screen.bottomRight());
    // The part that decides: no window.
    QCOMPARE(ScreenFit::fit(stored, screen), expected);
    // And the main window as the settings bring it back.
    UserSettings::write("qvmianfcm", "0");
    UserSettings::write("qvmianfcl", QString::number(stored.x()));
    UserSettings::write("qvmianfct", QString::number(stored.y()));
    UserSettings::write("qvmianfch", QString::number(stored.height()));
    UserSettings::write("qvmianfcw", QString::number(stored.width()));
    main = new MainWindow;
    QVERIFY(!main->isMaximized());
    QCOMPARE(QRect(main->pos(), main->size()), expected);
}

// With the data structure version at 1007 the login itself succeeds, but the program then shows
// the patch message and ends before the user's view is built.
void TestMainWindow::oldDatabaseStopsAtThePatchMessage()
{
    run("UPDATE Tllistp SET iPara1=1007 WHERE iID=-1");
    LoginDriver driver([&](QDialog *d) { typeLogin(d, "admin", ""); });
    QCOMPARE(runProgram(), 0); // the program ends
    // The window object outlives the loop, so its controls can still be examined.
    MainWindow *w = main;
    QCOMPARE(env->dialogs.texts(),
             QStringList{"请联系Varnello软件服务支持，打补丁150，才能使用[我的文件夹]功能模块，！"});
    QVERIFY(!w->isVisible());
    // nothing of the user's view was prepared
    QCOMPARE(child<QTreeWidget>(w, "TV_Left")->topLevelItemCount(), 0);
    QVERIFY(child<QWidget>(w, "Pnl_TopTl")->isHidden());
    // Empty because the program ended before the rights to the notes were loaded.
    QVERIFY(w->NotesRights.isEmpty());
}

// Each row grants some modules and names the one that a button must carry afterwards. Where the
// group holds the full module and the user's own view, the full one wins; with the own view alone
// the button takes that and a caption for it; with neither it stays hidden with number 0.
void TestMainWindow::entryModuleButtons_data()
{
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::newRow("full customers") << QList<int>{6061, 6104} << "TBtn_ComKH" << 6061 << "客户单位" << true;
    QTest::newRow("my customers") << QList<int>{6104} << "TBtn_ComKH" << 6104 << "我的客户" << true;
    QTest::newRow("no customers") << QList<int>{6025} << "TBtn_ComKH" << 0 << "" << false;
    QTest::newRow("my quotes") << QList<int>{6103} << "TBtn_SalesChance" << 6103 << "我的报价" << true;
    QTest::newRow("sales bills") << QList<int>{6025, 6102} << "TBtn_SalesBill" << 6025 << "销售单" << true;
    QTest::newRow("my journal") << QList<int>{6090} << "TBtn_Salejournal" << 6090 << "我的日志" << true;
    // The button gets its module and caption and stays hidden all the same.
    QTest::newRow("service stays hidden") << QList<int>{6109} << "TBtn_TopTool_Service" << 6109 << "我的服务单"
                                          << false;
    QTest::newRow("my folder") << QList<int>{4990} << "TBtn_Myfiles" << 4990 << "" << true;
    // Both modules are granted, yet the button gets neither number nor caption.
    QTest::newRow("contracts stay empty") << QList<int>{7001, 7015} << "TBtn_HTGLX" << 0 << "" << false;
    // The group holds 6019, but the button carries 6108: its module does not depend on what was
    // granted.
    QTest::newRow("business fixed at login") << QList<int>{6019} << "TBtn_Bussiness" << 6108 << "商务日程" << true;
}

void TestMainWindow::entryModuleButtons()
{
    QFETCH(QList<int>, granted);
    QFETCH(QString, button);
    QFETCH(int, moduleNo);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    // Replaces the modules and rights by a small set, so that the group holds exactly what the row
    // lists, plus the parent entry -10.
    bareDatabase();
    addGroup(7, "业务员");
    addModule(-10, "01", "业务");
    int n = 1;
    for (int m : granted)
        addModule(m, QString("01%1").arg(n++, 2, 10, QLatin1Char('0')), "模块");
    grant(7, QList<int>{-10} + granted);
    addUser(20, "小王", 7, "");
    run("UPDATE Tllistp SET iPara7=20 WHERE iID=-1"); // demonstration data cleared

    // Uses its own driver, since startAndLogin() logs in as admin and this test needs a user of
    // group 7.
    LoginDriver driver([&](QDialog *d) { typeLogin(d, "小王", ""); });
    main = new MainWindow;
    main->show();
    QTRY_VERIFY(!main->FirstShow);
    QCOMPARE(session().CurrentUserGroupNo, 7);
    auto *b = child<QToolButton>(main, button.toLatin1());
    // The button keeps the number of its module in a dynamic property; 0 stands for none.
    QCOMPARE(b->property("ModuleNo").toInt(), moduleNo);
    QCOMPARE(b->text(), caption);
    QCOMPARE(!b->isHidden(), visible);
    QVERIFY(child<QToolButton>(main, "TBtn_TopTool_ClearDate")->isHidden());
    // The parent entry -10 is not counted, so the number equals the length of the granted list.
    QCOMPARE(ModuleTreeView::countModules(), granted.size());
}

// Only unread notes from others to the user himself count. Of the six notes added first, the last
// three each break one of these conditions, so three remain.
void TestMainWindow::unreadNotes()
{
    // The note list the note button opens.
    WindowRegistry::instance().registerNamed("TFmMyNoteList", [](QWidget *) { return new QWidget; });
    createNotes();
    for (int i = 0; i < 3; ++i)
        addNote(5, 2, 0);
    addNote(5, 2, 1); // read
    addNote(2, 2, 0); // his own
    addNote(2, 5, 0); // someone else's
    MainWindow *w = startAndLogin();
    QVERIFY(env->dialogs.calls().isEmpty());
    QCOMPARE(child<QLabel>(w, "Lbl_MyMemoNote")->text(), QString("未读留言3条"));
    QVERIFY(!child<QWidget>(w, "Pnl_MemoNote")->isHidden());
    QVERIFY(child<QToolButton>(w, "SBtn_Toptool_CC_Mynote")->styleSheet().contains("#ff8000"));
    // the note button is refused without the use right and otherwise clears the announcement
    QCOMPARE(w->NotesRights.mid(9, 1), QString("1"));   // the notes module is granted on a new database
    w->NotesRights = "000000000011111";
    child<QToolButton>(w, "SBtn_Toptool_CC_Mynote")->click();
    QVERIFY(!child<QWidget>(w, "Pnl_MemoNote")->isHidden());
    w->NotesRights = "000000000111111";
    child<QToolButton>(w, "SBtn_Toptool_CC_Mynote")->click();
    QVERIFY(child<QWidget>(w, "Pnl_MemoNote")->isHidden());
    QVERIFY(child<QToolButton>(w, "SBtn_Toptool_CC_Mynote")->styleSheet().contains("#ffffff"));

    for (int i = 0; i < 30; ++i)
        addNote(5, 2, 0);
    // There are now 33 unread notes for user 2, but the function loads no more than 20.
    QCOMPARE(LookupLists::loadMemos(nullptr, -21), 20);
    // Changes the user without a new login. The result depends on the id in the session at the
    // time of the call.
    session().LoginUserId = 5;
    QCOMPARE(LookupLists::loadMemos(nullptr, -21), 1); // the note user 2 left for user 5
}

// The table is not empty here: it holds a note already read and one for somebody else, and neither
// may lead to an announcement.
void TestMainWindow::noUnreadNotes()
{
    createNotes();
    addNote(5, 2, 1); // read
    addNote(2, 5, 0); // someone else's
    MainWindow *w = startAndLogin();
    QCOMPARE(child<QLabel>(w, "Lbl_MyMemoNote")->text(), QString("没有留言"));
    QVERIFY(child<QWidget>(w, "Pnl_MemoNote")->isHidden());
    QVERIFY(child<QToolButton>(w, "SBtn_Toptool_CC_Mynote")->styleSheet().contains("#ffffff"));
}

// Two independent settings. Only "1" turns the start-here page off, while an empty value or "0"
// leaves it on; the marker 10 makes the button for clearing the data appear and 20 hides it.
void TestMainWindow::startHereAndDataInitAtLogin_data()
{
    QTest::addColumn<QString>("noStartHere"); // registry "qvnnautoshowna"
    QTest::addColumn<int>("demoMarker");      // Tllistp row -1, iPara7
    QTest::addColumn<bool>("startHereMade");
    QTest::addColumn<bool>("dataInitShown");
    QTest::newRow("first start") << "" << 10 << true << true;
    QTest::newRow("start-here turned off") << "1" << 20 << false << false;
    QTest::newRow("other value") << "0" << 20 << true << false;
}

void TestMainWindow::startHereAndDataInitAtLogin()
{
    QFETCH(QString, noStartHere);
    QFETCH(int, demoMarker);
    QFETCH(bool, startHereMade);
    QFETCH(bool, dataInitShown);
    int made = 0;
    QPointer<QWidget> page;
    // Replaces the page by a bare widget and counts how often it is made. The count tells a page
    // that was never made from one that was made and stays hidden.
    WindowRegistry::instance().registerNamed("TFmUsenavigte", [&](QWidget *) {
        ++made;
        page = new QWidget;
        return page.data();
    });
    UserSettings::write("qvnnautoshowna", noStartHere);
    run("UPDATE Tllistp SET iPara7=:v WHERE iID=-1", {{"v", demoMarker}});
    MainWindow *w = startAndLogin();
    QCOMPARE(made, startHereMade ? 1 : 0);
    if (page)
        QVERIFY(!page->isVisible()); // prepared, shown later from the home page
    QCOMPARE(!child<QToolButton>(w, "TBtn_TopTool_ClearDate")->isHidden(), dataInitShown);
    // The page was made without a parent, so the test deletes it. In the row where none was made
    // the pointer is null and nothing happens.
    delete page.data();
}

// The desk opens at login only with the setting "1" and the right to it. The last row has the
// setting without the right, where neither the desk nor its button may appear.
void TestMainWindow::workDeskAtLogin_data()
{
    QTest::addColumn<QString>("setting");   // registry "myasisremind"
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("granted");   // the group holds the desk
    QTest::newRow("never set") << "" << false << true;
    QTest::newRow("turned on") << "1" << true << true;
    QTest::newRow("turned off") << "0" << false << true;
    QTest::newRow("turned on, group without the desk") << "1" << false << false;
}

void TestMainWindow::workDeskAtLogin()
{
    QFETCH(QString, setting);
    QFETCH(bool, opened);
    int made = 0;
    WindowRegistry::instance().registerNamed("TFmRemindCRMWork", [&](QWidget *) {
        ++made;
        return new QWidget;
    });
    QFETCH(bool, granted);
    UserSettings::write("myasisremind", setting);
    // 4970 is the module number of the desk, the same that shows up in the session's list once it
    // is open.
    if (!granted)
        run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=4970"));
    MainWindow *w = startAndLogin();
    QCOMPARE(made, opened ? 1 : 0);
    auto *button = child<QToolButton>(w, "TBtn_CrmRemind");
    // The button is the way to a desk that is not open. It is hidden when the desk opened by
    // itself, and also when the group may not use it.
    QCOMPARE(button->isHidden(), opened || !granted);
    if (!granted) {
        // The missing right is passed over in silence; a refusal would appear at every login of
        // such a group.
        QVERIFY(env->dialogs.calls().isEmpty());
        return;
    }
    QCOMPARE(session().OpenWindowList.contains("4970"), opened);
    // The desk's own box shows the button again at once.
    w->showWorkbenchButton(true);
    QVERIFY(!button->isHidden());
    // Where the login did not open the desk, the click has to make it, which takes the count from
    // 0 to 1.
    if (!opened) {
        button->click();
        QCOMPARE(made, 1);
    }
}

void TestMainWindow::messageSoundPlaysThroughTheMainWindow()
{
    MainWindow *w = startAndLogin();
    auto *own = child<QSoundEffect>(w, "MP_PhSoun");
    QCOMPARE(MessageSound::player(), own);
    // The effect is a child of the window and is deleted with it. player() must still return one
    // afterwards, so sounds do not depend on a main window being there.
    delete main.data();
    QVERIFY(MessageSound::player() != nullptr);
}

void TestMainWindow::autoBackupArmedAtLogin()
{
    QStringList lines;
    // Writes the seven lines Atbakdaz1=1 to Atbakdaz7=1. They are set before the login because
    // that is when the timer is armed.
    for (int d = 1; d <= 7; ++d)
        lines << QString("Atbakdaz%1=1").arg(d);
    ServerSettings::SettingsList.setLines(lines << "AtbakdaCan=1" << "AtbakdaTime=23:59");
    MainWindow *w = startAndLogin();
    auto *timer = child<QTimer>(w, "Timer_AutobakData");
    QVERIFY(timer->isActive());
    QCOMPARE(AutoBackup::State, 2);
    // it looks at the clock now and then, not at every turn of the event loop
    QVERIFY(timer->interval() >= 1000);
}

// The message window is hidden only if it holds the focus when the main window is shown. If
// another window is active, it stays where it is.
void TestMainWindow::messagePopupGivesWayAtShow_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("pop-up has the focus") << true;
    QTest::newRow("another window has it") << false;
}

void TestMainWindow::messagePopupGivesWayAtShow()
{
    QFETCH(bool, active);
    WindowRegistry::instance().registerNamed("TFmMyRemdFm", [](QWidget *) { return new QWidget; });
    QWidget *popup = SingleWindows::obtain("TFmMyRemdFm", nullptr);
    QWidget other;
    popup->show();
    other.show();
    QWidget *focused = active ? popup : &other;
    focused->activateWindow();
    // Activation takes effect through the window system after the call, so the test waits for it
    // before the main window looks at the focus.
    QVERIFY(QTest::qWaitForWindowActive(focused));
    env->loginAdmin();
    main = new MainWindow;
    // Skips the login at the first show; the session was already filled by loginAdmin().
    main->FirstShow = false;
    main->show();
    QCOMPARE(popup->isVisible(), !active);
    SingleWindows::clear();
}

void TestMainWindow::hoverLeavesBarAsItWas()
{
    MainWindow *w = startAndLogin();
    auto *imgBtn = child<QLabel>(w, "imgBtn");
    // The tags are taken out of order, so that each picture has to return to its own place and not
    // to that of a neighbour.
    for (int tag : {0, 5, 3, 9, 1, 7, 4, 6}) {
        QLabel *picture = w->BarImages[size_t(tag)];
        TopBarLabel *label = nullptr;
        for (auto *l : w->findChildren<TopBarLabel *>())
            if (l->BarTag == tag)
                label = l;
        QVERIFY(label);
        const QPoint home = picture->pos();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(label, &enter);
        QVERIFY(!imgBtn->isHidden());
        // The picture moves by one pixel at each stage. From 100, 10 it goes to 99, 9 under the
        // mouse, to 101, 11 while pressed, back to 99, 9 on release and to 100, 10 when the mouse
        // leaves.
        QCOMPARE(picture->pos(), home - QPoint(1, 1));
        QCOMPARE(label->textColor(), QColor(Qt::black));
        QTest::mousePress(label, Qt::LeftButton);
        QCOMPARE(picture->pos(), home + QPoint(1, 1));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5)); // released outside: no command
        QCOMPARE(picture->pos(), home - QPoint(1, 1));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        QVERIFY(imgBtn->isHidden());
        QCOMPARE(picture->pos(), home);
        QCOMPARE(label->textColor(), QColor(Qt::white));
    }
    // A command run by mistake would have had to open something or complain; no message came up.
    QVERIFY(env->dialogs.calls().isEmpty());
}

// Two clicks must lead to one window, and a click after closing it to a new one. The factory
// counts the windows made.
void TestMainWindow::usersWindowOpensOnce()
{
    int made = 0;
    QPointer<UsersWindow> made1;
    WindowRegistry::instance().registerNamed("TFmMySysUserLicense", [&](QWidget *) {
        ++made;
        made1 = new UsersWindow;
        return made1.data();
    });
    MainWindow *w = startAndLogin();
    auto *label = child<TopBarLabel>(w, "Lbl_BaseSet");
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(made, 1);
    QVERIFY(made1);
    QCOMPARE(made1->ModuleNo, -1005);
    // The roles arrived when the number was already set; in the other order rolesModule would be
    // 0.
    QCOMPARE(made1->rolesModule, -1005);
    auto *mdi = child<QMdiArea>(w, "MDIClient");
    QCOMPARE(mdi->activeSubWindow()->widget(), made1.data());
    QVERIFY(mdi->activeSubWindow()->isMaximized());
    // closed, it is made again at the next click
    made1->close();
    // Waits, because a closed window is deleted only when the event loop gets to it.
    QTRY_VERIFY(made1.isNull());
    // Only the home page, opened at login, stays.
    QTRY_COMPARE(mdi->subWindowList().size(), 1);
    QCOMPARE(mdi->subWindowList().first()->widget()->objectName(), QString("FmQuendaexplore"));
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(made, 2);
}

// Each row gives a command, the granted modules and what must come of trying it twice. In "seen"
// the first number is the module, the second the view asked for and the third the mode. An
// ordinary module window appears there once, since the second try finds it open.
void TestMainWindow::barCommandsOpenTheirModulesOnce_data()
{
    QTest::addColumn<QString>("command");     // a control's name or a shortcut
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QStringList>("without");  // windows not built yet
    QTest::addColumn<QStringList>("seen");       // what the opened windows were handed
    QTest::addColumn<QString>("tab");          // the tab besides the home page's
    QTest::addColumn<QString>("message");      // shown at each of the two tries
    // Stands in the column "without" and is empty: no window is missing.
    const QStringList all;
    QTest::newRow("我的客户") << "Lbl_FisrtUse" << QList<int>{6104} << all << QStringList{"My_Fm6104ex 6061/6104/0"}
                          << "我的客户单位" << "";
    // The full customer module is granted, but this button asks for the user's own view and does
    // not fall back to the other.
    QTest::newRow("我的客户 not granted") << "Lbl_FisrtUse" << QList<int>{6061} << all << QStringList{} << ""
                                     << kNoModule;
    QTest::newRow("我的日程") << "Lbl_BusCalander" << QList<int>{6108} << all
                          << QStringList{"TFmBusinessCalendar 6019/6108/0"} << "我的商务联系" << "";
    // Without the calendar the same module opens in the general list window, with the same numbers
    // and the same tab.
    QTest::newRow("我的日程 before its window exists") << "Lbl_BusCalander" << QList<int>{6108}
                                                 << QStringList{"TFmBusinessCalendar"}
                                                 << QStringList{"My_Fm6108ex 6019/6108/0"} << "我的商务联系" << "";
    QTest::newRow("我的日志") << "LBl_Salejournal" << QList<int>{6090} << all
                          << QStringList{"My_tlSalejournal6090 6089/6090/0"} << "我的业务日志" << "";
    QTest::newRow("我的日志 not granted") << "LBl_Salejournal" << QList<int>{6089} << all << QStringList{} << ""
                                     << kNoModule;
    QTest::newRow("我的文件") << "Lbl_Mywork" << QList<int>{4990} << all << QStringList{"TFmmyextrafile 4990/4990/0"}
                          << "我的文件夹" << "";
    QTest::newRow("我的文件 not granted") << "Lbl_Mywork" << QList<int>{6104} << all << QStringList{} << ""
                                     << kNoModule;
    // The window is a dialog, so it is opened anew at each try and gets no tab. That is why "seen"
    // holds two lines and the tab is empty.
    QTest::newRow("客户警戒") << "Lbl_evaluation" << QList<int>{6104} << all
                          << QStringList{"TFmMyCustShare 6104/0/-3", "TFmMyCustShare 6104/0/-3"} << "" << "";
    // With the dialog missing, the command opens the user's own customer list. This is an ordinary
    // window and hence appears only once.
    QTest::newRow("客户警戒 before the pool exists") << "Lbl_evaluation" << QList<int>{6104}
                                               << QStringList{"TFmMyCustShare"}
                                               << QStringList{"My_Fm6104ex 6061/6104/0"} << "我的客户单位" << "";
    QTest::newRow("客户警戒 not granted") << "Lbl_evaluation" << QList<int>{6061} << all << QStringList{} << ""
                                     << kNoModule;
    QTest::newRow("系统功能 not granted") << "Lbl_BaseSet" << QList<int>{6104} << all << QStringList{} << ""
                                     << kNoModule;
    QTest::newRow("速记便签") << "Lbl_Mynote" << QList<int>{6075} << all
                          << QStringList{"TFmEditMemoNote 6075/0/0", "TFmEditMemoNote 6075/0/0"} << "" << "";
    // The quick note has its own wording for a missing right, unlike the other commands.
    QTest::newRow("速记便签 without notes") << "Lbl_Mynote" << QList<int>{6104} << all << QStringList{} << ""
                                        << kNoUse;
    // The shortcut must do the same as the label in the row "速记便签".
    QTest::newRow("Ctrl+Alt+S") << "Ctrl+Alt+S" << QList<int>{6075} << all
                                << QStringList{"TFmEditMemoNote 6075/0/0", "TFmEditMemoNote 6075/0/0"} << "" << "";
    // There is one tab but two lines: the window is kept, yet it is given its roles again at the
    // second click.
    QTest::newRow("便签") << "SBtn_Toptool_CC_Mynote" << QList<int>{6075} << all
                        << QStringList{"TFmMyNoteList 6075/6075/0", "TFmMyNoteList 6075/6075/0"} << "我的便签" << "";
    // The home page is already open from the login, so the command brings it forward without a new
    // tab.
    QTest::newRow("导航首页") << "Lbl_Welcome" << QList<int>{6104} << all << QStringList{} << "" << "";
    QTest::newRow("用户论坛") << "Lbl_YewuTijian" << QList<int>{6104} << all << QStringList{} << "" << "";
    // With both rights the shortcut takes the full module; the next row has only the own view and
    // gets that.
    QTest::newRow("Ctrl+Alt+K, all customers") << "Ctrl+Alt+K" << QList<int>{6061, 6104} << all
                                               << QStringList{"My_Fm6061 6061/6061/0"} << "客户单位" << "";
    QTest::newRow("Ctrl+Alt+K, my customers") << "Ctrl+Alt+K" << QList<int>{6104} << all
                                              << QStringList{"My_Fm6104ex 6061/6104/0"} << "我的客户单位" << "";
    QTest::newRow("Ctrl+Alt+K, no customers") << "Ctrl+Alt+K" << QList<int>{6025} << all << QStringList{} << ""
                                              << kNoModule;
    QTest::newRow("Ctrl+Alt+J, my quotes") << "Ctrl+Alt+J" << QList<int>{6103} << all
                                           << QStringList{"My_Fm6103ex 6017/6103/0"} << "我的机会报价" << "";
    QTest::newRow("Ctrl+Alt+J, no quotes") << "Ctrl+Alt+J" << QList<int>{6104} << all << QStringList{} << ""
                                           << kNoModule;
    QTest::newRow("Ctrl+Alt+X, sales bills") << "Ctrl+Alt+X" << QList<int>{6025, 6102} << all
                                             << QStringList{"My_Fm6025 6025/6025/0"} << "销售单" << "";
    QTest::newRow("Ctrl+Alt+X, no sales bills") << "Ctrl+Alt+X" << QList<int>{6104} << all << QStringList{} << ""
                                                << kNoModule;
    QTest::newRow("Ctrl+Alt+W") << "Ctrl+Alt+W" << QList<int>{6108} << all
                                << QStringList{"TFmBusinessCalendar 6019/6108/0"} << "我的商务联系" << "";
    // The start map's links: the business contacts of the whole branch
    // and the user's own each open their own view, the whole branch's
    // falling back to the user's own for a group without it.
    const QStringList realHome{"TFmQuendaexplore"};
    QTest::newRow("map 商务联系") << "VAREX:6019" << QList<int>{6019, 6108} << realHome
                                << QStringList{"TFmBusinessCalendar 6019/6019/0"} << "商务联系" << "";
    QTest::newRow("map 我的商务联系") << "VAREX:6108" << QList<int>{6019, 6108} << realHome
                                  << QStringList{"TFmBusinessCalendar 6019/6108/0"} << "我的商务联系" << "";
    QTest::newRow("map 商务联系, only the user's own") << "VAREX:6019" << QList<int>{6108} << realHome
                                                  << QStringList{"TFmBusinessCalendar 6019/6108/0"} << "我的商务联系" << "";
    // Only the full module is granted. The shortcut asks for the user's own view 6108 and is
    // refused.
    QTest::newRow("Ctrl+Alt+W not granted") << "Ctrl+Alt+W" << QList<int>{6019} << all << QStringList{} << ""
                                            << kNoModule;
}

void TestMainWindow::barCommandsOpenTheirModulesOnce()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, granted);
    QFETCH(QStringList, without);
    QFETCH(QStringList, seen);
    QFETCH(QString, tab);
    QFETCH(QString, message);
    // Before the login, as the login already opens the home page through the registry.
    registerBarWindows(without);
    addBarModules(granted);
    MainWindow *w = startAndLogin();
    // Ends each dialog at once as rejected, so that no command blocks the test. It is set after
    // the login, which is a dialog itself and needs its driver.
    ModalRunner::setRunner([](QDialog *) { return int(QDialog::Rejected); });
    auto *tabs = child<WindowTabStrip>(w, "TabCtr_Main");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("应用导航"));
    // Forgets the windows that the login opened and handed their roles, so that only the commands
    // count.
    opened().clear();
    env->dialogs.clear();

    // The user tries each command twice.
    for (int i = 0; i < 2; ++i) {
        // A command is a link of the start map, a shortcut or the name of a control, told apart by
        // its beginning. Links and shortcuts are set off by emitting their signals, controls by a
        // click.
        if (command.startsWith("VAREX:")) {
            auto *home = w->findChild<HomePage *>();
            QVERIFY(home);
            emit child<QTextBrowser>(home, "WebBrow_Main")->anchorClicked(QUrl(command));
        } else if (command.startsWith("Ctrl+")) {
            QShortcut *shortcut = nullptr;
            for (auto *sc : w->findChildren<QShortcut *>())
                if (sc->key() == QKeySequence(command))
                    shortcut = sc;
            // Fails here if no shortcut has the wanted keys, which also keeps the next line from
            // using a null pointer.
            QVERIFY(shortcut);
            emit shortcut->activated();
        } else if (auto *button = w->findChild<QToolButton *>(command)) {
            button->click();
        } else {
            QTest::mouseClick(child<TopBarLabel>(w, command.toLatin1()), Qt::LeftButton);
        }
    }
    QCOMPARE(opened(), seen);
    QStringList expectedTabs{"应用导航"};
    if (!tab.isEmpty())
        expectedTabs << tab;
    QStringList shownTabs;
    for (int i = 0; i < tabs->count(); ++i)
        shownTabs << tabs->tabText(i);
    QCOMPARE(shownTabs, expectedTabs);
    // The tabs, the session's list and the subwindows must stay equal in number; an entry left
    // behind in one of them would show here.
    QCOMPARE(session().OpenWindowList.size(), expectedTabs.size());
    auto *mdi = child<QMdiArea>(w, "MDIClient");
    QCOMPARE(mdi->subWindowList().size(), expectedTabs.size());
    // The window of the last tab is in front.
    QVERIFY(mdi->currentSubWindow());
    QCOMPARE(mdi->currentSubWindow()->widget(), tabs->windowAt(tabs->count() - 1));
    // Both tries are refused, so the message has to appear exactly twice.
    const QStringList twice = message.isEmpty() ? QStringList() : QStringList{message, message};
    QCOMPARE(env->dialogs.texts(), twice);
}

void TestMainWindow::remindButtonShowsTheAlarmClock()
{
    registerBarWindows({});
    MainWindow *w = startAndLogin();
    // Started hidden at login, so that its reminders run.
    QWidget *clock = nullptr;
    // The window has no tab and is not a subwindow, so it is looked for among the top-level
    // widgets by its name.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "TFmMyTimeRemind")
            clock = top;
    QVERIFY(clock);
    QVERIFY(!clock->isVisible());
    auto *remind = child<QToolButton>(w, "SBtn_Toptool_CC_MyRemind");
    QCOMPARE(remind->text(), QString("提醒"));
    remind->click();
    QVERIFY(clock->isVisible());
    // The alarm window's other commands sit in the menu of "提醒", which
    // an arrow beside the button shows and opens with one click; each
    // command shows the window.
    QCOMPARE(remind->popupMode(), QToolButton::MenuButtonPopup);
    // Describes the button to the style by hand to ask where the arrow lies. The tool button's own
    // function for filling in the option is protected.
    QStyleOptionToolButton option;
    option.initFrom(remind);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    const QRect arrow = remind->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, remind);
    QVERIFY(arrow.width() >= 8 && remind->rect().contains(arrow));
    // The arrow is drawn there, white on the bar like the button's text.
    const QImage drawn = remind->parentWidget()->grab(remind->geometry()).toImage();
    int white = 0;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            white += QColor(drawn.pixel(x, y)).lightness() > 230;
    // Counts the light pixels: at least 4 for an arrow to be there, and fewer than half the area,
    // or the arrow would not stand out. For an area of 14 by 20 that means 4 to 139.
    QVERIFY2(white >= 4 && white < arrow.width() * arrow.height() / 2, qPrintable(QString::number(white)));
    // Both sides are measured from the button's own left edge, so the line checks that it does not
    // reach into the button next to it.
    QVERIFY(remind->rect().right() < child<QToolButton>(w, "SBtn_Toptool_CC_Mynote")->x() - remind->x());
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
        clock->hide();
        QString chosen;
        // The menu runs its own loop once open; it is answered from there,
        // and closed should it not offer the entry, so that no test hangs.
        QTimer answer;
        answer.setInterval(10);
        // Called again and again while the menu's loop runs. It does nothing until the menu is
        // visible, then stops itself and clicks the entry with the number i.
        connect(&answer, &QTimer::timeout, this, [&] {
            QMenu *menu = remind->menu();
            if (!menu->isVisible())
                return;
            answer.stop();
            if (menu->actions().size() <= i) {
                menu->close();
                return;
            }
            QAction *entry = menu->actions().at(i);
            chosen = entry->text();
            if (i == 0)
                TestEnv::lookAt(w, QStringLiteral("alarm_menu"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        });
        answer.start();
        // Does not return until the menu has closed, which is why the timer had to be started
        // first.
        QTest::mouseClick(remind, Qt::LeftButton, {}, arrow.center());
        // Stops the timer in case the menu never opened; it would otherwise go on with variables
        // of this round.
        answer.stop();
        QVERIFY(QTest::qWaitFor([&] { return clock->isVisible(); }, 2000));
        captions << chosen;
    }
    QCOMPARE(captions, (QStringList{"我的闹钟", "定时提醒闹钟", "闹钟"}));
    // A click on the button beside the arrow shows the window, no menu.
    clock->hide();
    // The part of the button beside the arrow, on whichever side it lies. An arrow starting at x
    // 52 on a button 20 high leaves the area 0, 0, 52, 20, and the click goes to its centre.
    const QRect rest = arrow.left() > 0 ? QRect(0, 0, arrow.left(), remind->height())
                                        : QRect(arrow.right() + 1, 0, remind->width() - arrow.right() - 1, remind->height());
    QTest::mouseClick(remind, Qt::LeftButton, {}, rest.center());
    QVERIFY(clock->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
    remind->click();
    int clocks = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        clocks += top->objectName() == "TFmMyTimeRemind";
    // However often the window was shown by click and by menu, it is still the one made at login.
    QCOMPARE(clocks, 1);
    QVERIFY(env->dialogs.calls().isEmpty());
}

void TestMainWindow::plainWindowSetting()
{
    // "qvhumwind" 0: modules open as plain windows; the home page stays maximised.
    UserSettings::write("qvhumwind", "0");
    registerBarWindows({});
    addBarModules({6104});
    MainWindow *w = startAndLogin();
    auto *mdi = child<QMdiArea>(w, "MDIClient");
    QTest::mouseClick(child<TopBarLabel>(w, "Lbl_FisrtUse"), Qt::LeftButton);
    // The home page from the login and the customer list.
    QCOMPARE(mdi->subWindowList().size(), 2);
    QMdiSubWindow *list = mdi->currentSubWindow();
    QCOMPARE(list->widget()->objectName(), QString("My_Fm6104ex"));
    QVERIFY(!list->isMaximized());
    QTest::mouseClick(child<TopBarLabel>(w, "Lbl_Welcome"), Qt::LeftButton);
    QCOMPARE(mdi->currentSubWindow()->widget()->objectName(), QString("TFmQuendaexplore"));
    // The setting applies to modules alone, so the home page must be maximised even when it comes
    // back to the front.
    QVERIFY(mdi->currentSubWindow()->isMaximized());
    QVERIFY(env->dialogs.calls().isEmpty());
}

void TestMainWindow::barOpensTheRealCustomerListOnce()
{
    // The demonstration database, the real list window, the user's clicks.
    registerGenericWindows();
    MainWindow *w = startAndLogin();
    // Leaves the maximised state first, so that the picture below is taken at a fixed size.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1100, 700);
    auto *label = child<TopBarLabel>(w, "Lbl_FisrtUse");
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    auto *mdi = child<QMdiArea>(w, "MDIClient");
    QCOMPARE(mdi->subWindowList().size(), 2); // the home page and the list
    QVERIFY(mdi->currentSubWindow());
    QWidget *list = mdi->currentSubWindow()->widget();
    QCOMPARE(list->objectName(), QString("My_Fm6104ex"));
    QVERIFY(mdi->currentSubWindow()->isMaximized());
    auto *tabs = child<WindowTabStrip>(w, "TabCtr_Main");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("应用导航"));
    QCOMPARE(tabs->tabText(1), QString("我的客户单位"));
    // The list goes by module number in the order of the tabs; -1 is the home page.
    QCOMPARE(session().OpenWindowList, (QStringList{"-1", "6104"}));
    QVERIFY(env->dialogs.calls().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(TestEnv::lookAt(w, "my-customers"));
}

// Keeps three things in step while windows are opened, chosen and closed: the window in front, the
// lit tab and the session's list.
void TestMainWindow::tabsFollowTheWindowInFront()
{
    registerGenericWindows();
    QPointer<UsersWindow> users;
    WindowRegistry::instance().registerNamed("TFmMySysUserLicense", [&](QWidget *) {
        users = new UsersWindow;
        return users.data();
    });
    MainWindow *w = startAndLogin();
    w->setWindowState(Qt::WindowNoState);
    w->resize(1100, 700);
    auto *mdi = child<QMdiArea>(w, "MDIClient");
    auto *tabs = child<WindowTabStrip>(w, "TabCtr_Main");
    // Returns null when no subwindow is active, so a comparison fails instead of crashing.
    const auto front = [mdi] { return mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr; };
    // Clicks the middle of the tab like a user would, so the strip's own handling of the mouse is
    // tested as well.
    const auto clickTab = [tabs](int i) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center()); };
    QTest::mouseClick(child<TopBarLabel>(w, "Lbl_FisrtUse"), Qt::LeftButton);
    QWidget *list = front();
    // Index 0 is the home page, so the list just opened has index 1.
    QCOMPARE(tabs->currentIndex(), 1);

    // "系统功能" has its tab like every other window, and it is the one lit.
    QTest::mouseClick(child<TopBarLabel>(w, "Lbl_BaseSet"), Qt::LeftButton);
    QVERIFY(users);
    QCOMPARE(front(), users.data());
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QString("系统功能"));
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(session().OpenWindowList, (QStringList{"-1", "6104", "-1005"}));

    // A click on a tab brings its window forward and lights it.
    clickTab(1);
    QCOMPARE(front(), list);
    QCOMPARE(tabs->currentIndex(), 1);
    clickTab(2);
    QCOMPARE(front(), users.data());
    // A window without a tab in front: the lit tab's click still brings
    // its own window back.
    QMdiSubWindow *loose = mdi->addSubWindow(new QWidget);
    loose->show();
    mdi->setActiveSubWindow(loose);
    QCOMPARE(tabs->currentIndex(), 2);
    // The lit tab is clicked once more, so the index does not change. Reacting to a changed index
    // alone would not bring the window back.
    clickTab(2);
    QCOMPARE(front(), users.data());
    QVERIFY(TestEnv::lookAt(w, "tabs-in-step"));

    // Closed, it takes its tab along and the strip lights the window shown.
    loose->close();
    users->close();
    // The tab count and the session's list are checked only after the window is really gone.
    QTRY_VERIFY(users.isNull());
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(session().OpenWindowList, (QStringList{"-1", "6104"}));
    // Leaves open which window comes forward, but whichever it is, its tab has to be the lit one.
    QCOMPARE(front(), tabs->windowAt(tabs->currentIndex()));
    QVERIFY(env->dialogs.calls().isEmpty());
}

// The quick search box sits left of the forum picture; in a narrow window it
// gets shorter instead of covering "速记便签" or any other picture of the bar.
void TestMainWindow::searchBoxKeepsClearOfTheBar_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("boxWidth");
    QTest::newRow("wide") << 1280 << 250;
    QTest::newRow("as designed") << 1000 << 250;
    // At 1000 the box still has its full 250. At 800 it gives up 81 of them and not the whole 200
    // by which the window shrank.
    QTest::newRow("narrow") << 800 << 169;
}

void TestMainWindow::searchBoxKeepsClearOfTheBar()
{
    QFETCH(int, width);
    QFETCH(int, boxWidth);
    MainWindow *w = startAndLogin();
    w->setWindowState(Qt::WindowNoState);
    w->resize(width, 640);
    // Lets the new size take effect before the positions are read.
    QCoreApplication::processEvents();
    const QRect box = child<QWidget>(w, "Pnl_QuickSearch")->geometry();
    QCOMPARE(box.width(), boxWidth);
    for (TopBarLabel *label : w->findChildren<TopBarLabel *>())
        QVERIFY2(!box.intersects(label->geometry()), qPrintable(label->objectName()));
}

// Includes the generated meta-object code of the class above, which is defined in this .cpp file.
// The functions that follow are ordinary members declared in that class.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"


void TestMainWindow::teamToolsOpenTheirAnalyses_data()
{
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QStringList>("offered");   // the entries of the team tools menu
    QTest::addColumn<QString>("entry");         // the entry triggered
    QTest::addColumn<QStringList>("seen");      // what the opened windows were handed
    QTest::addColumn<QString>("message");
    const QString analysis = "MN_Team_SalesOutstanding";
    // The dialog first gets module 6025 with mode 1 and is then run, which gives the two lines in
    // this order.
    QTest::newRow("sales bills: the collection analysis of the month")
        << QList<int>{6025} << QStringList{"团队工具_销售回款分析"} << analysis
        << QStringList{"TFmsalesoutstand 6025/0/1", "modal TFmsalesoutstand"} << "";
    // The funnel is run without being handed any roles, so there is only the line of the runner.
    QTest::newRow("quotes: the sales funnel")
        << QList<int>{6017} << QStringList{"团队工具_商机销售漏斗"} << "MN_Team_SalesFunnel"
        << QStringList{"modal TFmSalesFunnel"} << "";
    QTest::newRow("both modules, both entries")
        << QList<int>{6017, 6025} << QStringList{"团队工具_销售回款分析", "团队工具_商机销售漏斗"} << analysis
        << QStringList{"TFmsalesoutstand 6025/0/1", "modal TFmsalesoutstand"} << "";
    QTest::newRow("products: the cost calculation")
        << QList<int>{7003} << QStringList{"产品平均成本核算"} << "MN_T_ProCostCalc"
        << QStringList{"modal TFmProCostCalc"} << "";
    // Only the own bills: no team entry, and the entry refuses when reached anyway.
    QTest::newRow("own bills only") << QList<int>{6102, 6103} << QStringList{} << analysis << QStringList{}
                                    << kNoModule;
}

void TestMainWindow::teamToolsOpenTheirAnalyses()
{
    QFETCH(QList<int>, granted);
    QFETCH(QStringList, offered);
    QFETCH(QString, entry);
    QFETCH(QStringList, seen);
    QFETCH(QString, message);
    registerBarWindows({});
    registerBarForm<BarForm<QDialog>>("TFmsalesoutstand");
    registerBarForm<BarForm<QDialog>>("TFmSalesFunnel");
    registerBarForm<BarForm<QDialog>>("TFmProCostCalc");
    addBarModules(granted);
    MainWindow *w = startAndLogin();
    // Set after the login for the same reason as in the bar test. It also notes each dialog by
    // name, which shows that it was really run and not just made.
    ModalRunner::setRunner([](QDialog *d) {
        opened() << "modal " + d->objectName();
        return int(QDialog::Rejected);
    });
    opened().clear();
    env->dialogs.clear();

    auto *button = child<QToolButton>(w, "SBtn_TeamTools");
    // The button is there only if its menu has something to offer.
    QCOMPARE(button->isVisible(), !offered.isEmpty());
    QVERIFY(button->menu());
    QStringList shown;
    // Entries that do not apply stay in the menu as hidden actions, so only the visible ones are
    // collected.
    for (QAction *a : button->menu()->actions())
        if (a->isVisible())
            shown << a->text();
    QCOMPARE(shown, offered);
    // Clear of the search box, of the bar's last picture and of the forum's.
    QVERIFY(!button->geometry().intersects(child<QWidget>(w, "Pnl_QuickSearch")->geometry()));
    QVERIFY(button->x() > child<TopBarLabel>(w, "Lbl_Mynote")->geometry().right());
    QVERIFY(button->geometry().right() < child<TopBarLabel>(w, "Lbl_YewuTijian")->x());

    // Found by its object name and not by its caption, which also reaches a hidden entry as needed
    // in the last row.
    auto *action = button->menu()->findChild<QAction *>(entry);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(opened(), seen);
    QCOMPARE(env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The pictures are taken in one row only, the one in which both team entries are visible.
    if (QTest::currentDataTag() == QByteArray("both modules, both entries")) {
        w->resize(1000, 640);
        QVERIFY(TestEnv::lookAt(w, "team-tools"));
        // popup() returns at once, unlike exec(), so the open menu can be photographed and hidden
        // from here.
        button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
        QVERIFY(TestEnv::lookAt(button->menu(), "team-tools-menu"));
        button->menu()->hide();
    }
}
