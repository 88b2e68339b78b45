/*
 * Tests the message window, its pop-up and its sound chain against a message server that runs
 * inside the test process. Before each test, init() builds the environment, logs admin on, starts
 * the server and puts its port into ServerSettings, so a window shown afterwards connects to it. A
 * message goes from one window's send() over the server to another window's conversation and
 * pop-up, or becomes notes in the database when the receiver is off line. Frames, timers and focus
 * changes arrive through the event loop, so results are mostly awaited with the QTRY macros.
 * cleanup() takes everything down again, windows before the server they talk to.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <calendarwindows.h>
#include <itemroles.h>
#include <listgestures.h>
#include <lookupfixture.h>
#include <messagechannel.h>
#include <messagepopup.h>
#include <messagesoundchain.h>
#include <messagewindow.h>
#include <messagingwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <usersettings.h>
#include <wavefile.h>

#include "../calendar/notefixture.h"
#include "messagetestserver.h"
#include <datafolder.h>
#include <usermessages.h>
#include <serversettings.h>

// soundChain_data() passes lists of steps through a test data column and soundChain() fetches them
// again. Qt Test stores columns by meta type, so the step type is declared as one here.
Q_DECLARE_METATYPE(MessageSoundChain::Step)

using namespace NoteFixture;

namespace {

// Finds a user by the name in column 0 of the flat list; column 1 holds his state, on line or off
// line. Callers use the result at once, so the name has to be in the list.
QTreeWidgetItem *userRow(MessageWindow &w, const QString &name)
{
    for (int i = 0; i < w.LV_User->topLevelItemCount(); ++i)
        if (w.LV_User->topLevelItem(i)->text(0) == name)
            return w.LV_User->topLevelItem(i);
    // Reached in the list that shows only users on line too, when the user is not there.
    return nullptr;
}

// Sets every row, not just the named ones, so ticks from an earlier message cannot add a
// recipient. An empty list of names clears all ticks, and a name without a row has no effect.
void tickOnly(MessageWindow &w, const QStringList &names)
{
    for (int i = 0; i < w.LV_User->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = w.LV_User->topLevelItem(i);
        item->setCheckState(0, names.contains(item->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
}

// Both sent and received messages are looked up in this text, as are failure lines and the reports
// about notes.
QString conversation(const MessageWindow &w)
{
    return w.Memo_Main->toPlainText();
}

} // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around every one and around
// every data row. No test therefore sees windows, notes or settings objects made by another.
class TestMessageWindow : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the database users must exist before loginAs(), and the server must be
    // listening before its port is read into ServerSettings. The tests rely on the ids 2 for
    // admin, 10 for 张三 and 11 for 李四.
    void init();
    // Windows are deleted first, while the server and environment they use still exist. The window
    // that UserMessages made by itself is not in m_windows and is deleted separately; deleting
    // null does nothing when there is none.
    void cleanup();
    void conversationBetweenTwoUsers();
    void sendingThatCannotGoOut_data();
    void sendingThatCannotGoOut();
    void unseenSendWaitsForTheConnectionOrIsTold();
    void offlineMessageBecomesOneNote();
    void quickReplyFromThePopupIsANote();
    void popupHidesWhenItLosesTheFocus();
    void popupClosedWhileSlidingKeepsItsPlace();
    void presenceCountsDuplicateLogins();
    void soundChain_data();
    void soundChain();
    void soundChainPlaysThrough();
    void hidesWhenAnotherWindowTakesTheFocus();
    void clickOnTheUsers_data();
    void clickOnTheUsers();
    void closeOrMinimiseHides_data();
    void closeOrMinimiseHides();

private:
    // Makes a window for the given user without showing it, so that a test can still change it.
    // Showing it starts the connection, because ConnectOnShow is set. The window belongs to
    // m_windows and must not be deleted by the test.
    MessageWindow *window(int id, const QString &name);
    // Takes the object name of the tree or the list, "TV_User" or "LV_User", which must be a page
    // of the left tabs.
    MessageWindow *shownOn(const QString &view);
    TestEnv *m_env = nullptr;
    // Started anew for each test. Its list of received frames shows what really went over the
    // line.
    MessageTestServer *m_server = nullptr;
    // Owns the windows made by window() until cleanup() deletes them.
    QList<MessageWindow *> m_windows;
};

void TestMessageWindow::init()
{
    m_env = new TestEnv;
    MessagingWindows::registerWindows();
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    CalendarWindows::registerWindows();
    threeUsers();
    loginAs(2, "admin");
    // The server picks its own port, so the port is known only after start() and is copied into
    // the settings below.
    m_server = new MessageTestServer;
    QVERIFY(m_server->start());
    ServerSettings::ServerHost = QStringLiteral("127.0.0.1");
    ServerSettings::ChatPort = QString::number(m_server->port());
    // Quiet windows: no sounds in the tests.
    UserSettings::write(QStringLiteral("qvmsgsd"), QStringLiteral("1"));
}

void TestMessageWindow::cleanup()
{
    qDeleteAll(m_windows);
    m_windows.clear();
    delete UserMessages::messageWindow();
    SingleWindows::clear();
    delete m_server;
    delete m_env;
    m_env = nullptr;
}

MessageWindow *TestMessageWindow::window(int id, const QString &name)
{
    // No parent is given, so nothing but m_windows keeps track of the window for deletion.
    auto *w = new MessageWindow;
    w->CurrentUserId = id;
    w->CurrentUserName = name;
    w->ConnectOnShow = 1;
    m_windows << w;
    return w;
}

// admin's window, not connected, showing its tree or list of users afresh.
MessageWindow *TestMessageWindow::shownOn(const QString &view)
{
    // window() switches connecting on; it is switched off again before show(), which is where the
    // connection would start.
    MessageWindow *w = window(2, QStringLiteral("admin"));
    w->ConnectOnShow = 0;
    w->show();
    w->PCtr_Left->setCurrentWidget(w->findChild<QTreeWidget *>(view));
    w->refreshUsers();
    return w;
}

void TestMessageWindow::conversationBetweenTwoUsers()
{
    MessageWindow *a = window(2, QStringLiteral("admin"));
    MessageWindow *b = window(10, QStringLiteral("张三"));
    a->show();
    b->show();
    // Both channels being connected does not yet mean that both users are logged on. The next line
    // waits for the server's own count.
    QTRY_VERIFY(a->channel()->isConnected() && b->channel()->isConnected());
    QTRY_COMPARE(m_server->online(), 2);
    // Presence: both marked on line, the others off line.
    QTRY_COMPARE(a->Lbl_LBinfo->text(), QStringLiteral("在线[2]人"));
    // The counter read "在线[2]人" just before, so the states in the rows are taken to be filled by
    // the same update and are compared without waiting.
    QCOMPARE(userRow(*a, QStringLiteral("张三"))->text(1), QStringLiteral("在线"));
    QCOMPARE(userRow(*a, QStringLiteral("李四"))->text(1), QStringLiteral("离线"));
    // Each state shows its own picture.
    const QIcon on = userRow(*a, QStringLiteral("张三"))->icon(0), off = userRow(*a, QStringLiteral("李四"))->icon(0);
    // QIcon has no comparison of its own, so the pictures are compared as 16 pixel images. The
    // null check comes first because an icon without a picture has no pixels worth comparing.
    QVERIFY(!on.isNull() && !off.isNull());
    QVERIFY(on.pixmap(16).toImage() != off.pixmap(16).toImage());
    // Ticks count as recipients on the list page, so the test makes sure that page is in front
    // before it ticks anybody.
    QCOMPARE(a->PCtr_Left->currentWidget(), static_cast<QWidget *>(a->LV_User));

    tickOnly(*a, {QStringLiteral("张三")});
    a->CBB_Msg->setEditText(QStringLiteral("下午三点开会"));
    QVERIFY(a->send());
    // Only the end of the text is compared, since the line has more in front of the bracket.
    // Ticked names are joined with a comma after each, which gives "张三," even for one receiver.
    QVERIFY(conversation(*a).endsWith(QStringLiteral("     [admin To 张三,]:下午三点开会")));
    // A message that went out empties the input; one that fails leaves it, as
    // sendingThatCannotGoOut() checks.
    QCOMPARE(a->CBB_Msg->currentText(), QString());
    QTRY_VERIFY(conversation(*b).contains(QStringLiteral("[admin To 张三,]:下午三点开会")));
    QVERIFY(b->popup() && b->popup()->isVisible());
    QCOMPARE(b->popup()->PopupSenderName, QStringLiteral("admin"));
    QVERIFY(b->popup()->MemMain->toPlainText().startsWith(QStringLiteral("[admin To 张三,]:下午三点开会\n----------------\n")));
    QVERIFY(TestEnv::lookAt(a, QStringLiteral("messagewindow")));
    QVERIFY(TestEnv::lookAt(b->popup(), QStringLiteral("messagepopup")));

    // A quick label sends its own text at once.
    b->RecipientIds = QStringLiteral("2");
    // b has ticked nobody: his recipient is the id set directly above, used with the tree page in
    // front. The text typed next differs from the label's, so that a label sending the typed text
    // would be noticed.
    b->PCtr_Left->setCurrentWidget(b->TV_User);
    b->CBB_Msg->setEditText(QStringLiteral("别的字"));
    b->QuickLabels.at(1)->click();
    QTRY_VERIFY(conversation(*a).contains(QStringLiteral("]:好的")));
}

void TestMessageWindow::sendingThatCannotGoOut_data()
{
    // Each row names the one condition that stops the message and the exact line the sender then
    // reads.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    QTest::newRow("not connected") << false << QStringList{"张三"} << "在吗" << "***** 发送失败->正在尝试重新连接 *****";
    // Two spaces stand for an empty message, so blank text is refused like no text.
    QTest::newRow("no text") << true << QStringList{"张三"} << "  " << "***** 发送失败->请录入消息内容 *****";
    QTest::newRow("nobody ticked") << true << QStringList{} << "在吗" << "***** 发送失败->请先选择收信人 *****";
    // The text itself is the command to call. With one receiver ticked it would ask for a voice
    // call; with two it has to be refused.
    QTest::newRow("voice to two") << true << QStringList{"张三", "李四"} << "呼叫语音通话"
                                  << "***** [呼叫语音通话]失败->语音通话只能一对一，不支持多人语音会议 *****";
}

void TestMessageWindow::sendingThatCannotGoOut()
{
    QFETCH(bool, connected);
    QFETCH(QStringList, ticked);
    QFETCH(QString, text);
    QFETCH(QString, line);
    // The port must change before the window is shown, as showing it connects. The test server
    // keeps running, so its list of frames can still be checked below.
    if (!connected)
        ServerSettings::ChatPort = QStringLiteral("1");
    MessageWindow *a = window(2, QStringLiteral("admin"));
    a->show();
    // The connected rows must fail for their own reason and not for a missing connection. The
    // other row waits until the attempt on port 1 has been given up.
    if (connected)
        QTRY_VERIFY(a->channel()->isConnected());
    else
        QTRY_VERIFY(!a->channel()->isConnecting());
    tickOnly(*a, ticked);
    a->CBB_Msg->setEditText(text);
    QVERIFY(!a->send());
    // The failure is added as the last line of the conversation, so only that line is compared.
    QCOMPARE(a->Memo_Main->toPlainText().split('\n').last(), line);
    // The text stays for another try, and nothing was logged as sent.
    QCOMPARE(a->CBB_Msg->currentText(), text);
    QVERIFY(!conversation(*a).contains(QStringLiteral(">>>")));
    QCOMPARE(a->MessageCounter, 0);
    // Gives a wrongly sent frame time to reach the server; without the wait the loop could pass
    // merely because nothing had arrived yet. Other frames, such as the logon, are allowed, but
    // none with the letter S.
    QTest::qWait(30);
    for (const auto &frame : std::as_const(m_server->received))
        QVERIFY(frame.first != 'S');
}

void TestMessageWindow::unseenSendWaitsForTheConnectionOrIsTold()
{
    // Through UserMessages, as another window sends: the message
    // window is made unseen, connects, and the message goes out once the
    // connection is there.
    MessageWindow *b = window(10, QStringLiteral("张三"));
    // Only the receiver has a window here. The sender's is made by UserMessages::send() for the
    // user logged on, which is admin since init().
    b->show();
    QTRY_VERIFY(b->channel()->isConnected());
    UserMessages::send(QString(), QStringLiteral("月报已上传"), QStringLiteral("张三"), 10, -3);
    // UserMessages knows the window only by a more general type, so the cast also proves that a
    // real message window was made.
    auto *unseen = qobject_cast<MessageWindow *>(UserMessages::messageWindow());
    QVERIFY(unseen);
    QVERIFY(!unseen->isVisible());
    QTRY_VERIFY(conversation(*b).contains(QStringLiteral("[admin To 张三]:月报已上传")));
    // A message that merely waits for its connection must not bother the user with a dialog.
    QVERIFY(m_env->dialogs.calls().isEmpty());

    // With no server at all the user is told, and nothing is logged as sent.
    m_server->stop();
    // Waits until the window has noticed the loss. Sending earlier could still use the old
    // connection, and the failure tested here would not occur.
    QTRY_VERIFY(!unseen->channel()->isConnected());
    unseen->channel()->disconnectFromServer();
    // The window already exists, so the port is changed on its own channel instead of in
    // ServerSettings.
    unseen->channel()->PortText = QStringLiteral("1");
    UserMessages::send(QString(), QStringLiteral("第二条"), QStringLiteral("张三"), 10, -3);
    // The dialog comes only after the new attempt to connect has failed, hence the wait.
    QTRY_COMPARE(m_env->dialogs.lastText(), QStringLiteral("消息没有发出：没有连接到消息服务器，请稍后再发送！"));
    QVERIFY(!conversation(*unseen).contains(QStringLiteral("第二条")));
}

void TestMessageWindow::offlineMessageBecomesOneNote()
{
    MessageWindow *a = window(2, QStringLiteral("admin"));
    a->show();
    QTRY_VERIFY(a->channel()->isConnected());
    QVERIFY(a->CHb_AutozNote->isChecked());
    // Notes may exist already, so the test counts the difference: one copy for admin and one each
    // for 张三 and 李四 make 3.
    const int before = count();
    tickOnly(*a, {QStringLiteral("张三"), QStringLiteral("李四")});
    a->CBB_Msg->setEditText(QStringLiteral("明天请假"));
    // Sending succeeds although neither receiver has a window, because the server takes the
    // message. That they are off line is learnt afterwards, and only then are the notes written.
    QVERIFY(a->send());
    QTRY_VERIFY(conversation(*a).contains(QStringLiteral("===== 已留言:")));
    // One note: the sender's copy and one for each receiver.
    QCOMPARE(count() - before, 3);
    QCOMPARE(count("sMemo='明天请假' AND iIDEmRece=2"), 1);
    QCOMPARE(count("sMemo='明天请假' AND iIDEmRece=10"), 1);
    QCOMPARE(count("sMemo='明天请假' AND iIDEmRece=11"), 1);

    // Without "离线转留言" the user is asked; No leaves no note.
    a->CHb_AutozNote->setChecked(false);
    // The answer has to be queued before sending, since the question opens while the test waits
    // for the conversation to change.
    m_env->dialogs.answerNext(DialogCall::No);
    tickOnly(*a, {QStringLiteral("张三")});
    a->CBB_Msg->setEditText(QStringLiteral("不留言"));
    QVERIFY(a->send());
    QTRY_VERIFY(conversation(*a).contains(QStringLiteral("===== 取消留言给:张三  =====")));
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("张三不在线，刚才消息未收到，建议使用便签留言?确定"));
    QCOMPARE(count("sMemo='不留言'"), 0);
}

void TestMessageWindow::quickReplyFromThePopupIsANote()
{
    MessagePopup popup;
    // The place is read before the first show, as the slide moves the window away from it and must
    // end there.
    const QPoint place = popup.pos();
    const int bottom = QGuiApplication::primaryScreen()->geometry().bottom();
    popup.showMessage(QStringLiteral("张三"), QStringLiteral("[张三 To admin]:在吗"), QDateTime(QDate(2026, 5, 1), QTime(9, 5)));
    // The first show slides up from the bottom edge over PopupAnimationMs.
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.x(), place.x());
    QVERIFY(popup.y() > place.y());
    // A quarter of the slide's time leaves it well under way, so the pop-up must still be below
    // its place.
    QTest::qWait(popup.PopupAnimationMs / 4);
    QVERIFY(popup.y() > place.y() && popup.y() <= bottom);
    QTRY_COMPARE(popup.pos(), place);
    QCOMPARE(popup.MemMain->toPlainText(), QStringLiteral("[张三 To admin]:在吗\n----------------\n2026-05-01 09:05"));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    auto *reply = popup.findChild<QLabel *>(QStringLiteral("Lbl_Reply2"));
    QVERIFY(reply);
    // The reply is a label and not a button, so it is clicked with the mouse at its middle.
    QTest::mouseClick(reply, Qt::LeftButton, {}, reply->rect().center());
    QVERIFY(popup.MemMain->toPlainText().endsWith(QStringLiteral(" [回复:张三]:好的")));
    // The pop-up was given only the name 张三; the note must reach his id, 10.
    QCOMPARE(count("sMemo='好的' AND iIDEmRece=10"), 1);
    // Later messages appear in place.
    popup.hide();
    // Unlike the first show there is no slide, so the position is compared at once without
    // waiting.
    popup.showMessage(QStringLiteral("张三"), QStringLiteral("[张三 To admin]:再见"), QDateTime::currentDateTime());
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.pos(), place);
    // Its place is kept for the next time.
    popup.move(300, 200);
    popup.closeClicked();
    QVERIFY(popup.isHidden());
    // A new pop-up takes the saved place when it is constructed, without being shown.
    MessagePopup again;
    QCOMPARE(again.pos(), QPoint(300, 200));
}

void TestMessageWindow::popupHidesWhenItLosesTheFocus()
{
    MessagePopup popup;
    // Without a slide the window is in place at once, and only the change of focus can hide it.
    popup.PopupAnimationMs = 0;
    popup.showMessage(QStringLiteral("张三"), QStringLiteral("[张三 To admin]:在吗"), QDateTime::currentDateTime());
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QWidget other;
    other.show();
    // The pop-up must really have been active before it can lose the focus. The other window is
    // therefore shown first and activated only later.
    popup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    QVERIFY(popup.isVisible());
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(popup.isHidden());
}

void TestMessageWindow::popupClosedWhileSlidingKeepsItsPlace()
{
    // The saved left edge is 300 and the saved top 200, so the pop-up slides up towards y 200.
    UserSettings::write(QStringLiteral("qvmsgrl"), QStringLiteral("300"));
    UserSettings::write(QStringLiteral("qvmsgrt"), QStringLiteral("200"));
    MessagePopup popup;
    // Five seconds make sure that the slide is still running when the button is clicked.
    popup.PopupAnimationMs = 5000;
    popup.showMessage(QStringLiteral("张三"), QStringLiteral("[张三 To admin]:在吗"), QDateTime::currentDateTime());
    QVERIFY(popup.y() > 200);
    QTest::mouseClick(popup.SBtn_Close, Qt::LeftButton);
    QVERIFY(popup.isHidden());
    // While sliding, the window stands lower than its place. Saving its current position would
    // store a top greater than 200 and shift the pop-up a little lower each time.
    QCOMPARE(UserSettings::read(QStringLiteral("qvmsgrt")), QStringLiteral("200"));
    QCOMPARE(UserSettings::read(QStringLiteral("qvmsgrl")), QStringLiteral("300"));
}

void TestMessageWindow::presenceCountsDuplicateLogins()
{
    MessageWindow *a = window(2, QStringLiteral("admin"));
    // The lists are handed in directly, so no server takes part. Ids and names match by position,
    // and the comma at the end adds no user: 2, 10 and 10 are three logins of two users, hence 3
    // on line and 1 repeated.
    a->updateUserList(QStringLiteral("2,10,10,"), QStringLiteral("admin,张三,张三,"));
    QCOMPARE(a->OnlineCount, 3);
    QCOMPARE(a->Lbl_LBinfo->text(), QStringLiteral("在线[3]人 重复1人"));
    QCOMPARE(userRow(*a, QStringLiteral("李四"))->text(1), QStringLiteral("离线"));
    // Only users on line, as the server lists them.
    a->CHB_OlyShowO->setChecked(true);
    // With only users on line shown, the list holds one row for the single id 10 and leaves out
    // the users who are off line.
    a->updateUserList(QStringLiteral("10,"), QStringLiteral("张三,"));
    QCOMPARE(a->LV_User->topLevelItemCount(), 1);
    QCOMPARE(a->Lbl_LBinfo->text(), QStringLiteral("在线[1]人"));
}

void TestMessageWindow::soundChain_data()
{
    using Steps = QList<MessageSoundChain::Step>;
    // A step is either a named sound or, with an empty name and the flag set, the text read aloud.
    const MessageSoundChain::Step speak{QString(), true};
    // The sounds that exist, by name without folder or ending. A name that is not among them gives
    // no sound step.
    const QStringList all{QStringLiteral("张三"), QStringLiteral("To"), QStringLiteral("李四"), QStringLiteral("开会"),
                          QStringLiteral("newmsg")};
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QString>("body");
    QTest::addColumn<Steps>("steps");
    QTest::newRow("sender's own, To, recipients")
        << all << "张三" << "李四" << "你好" << Steps{{QStringLiteral("张三")}, {QStringLiteral("To")}, {QStringLiteral("李四")}, speak};
    // The general sound replaces both the sender's name and "To"; the recipient's own sound still
    // follows.
    QTest::newRow("unknown sender: the general sound, no To")
        << all << "王五" << "李四" << "你好" << Steps{{QStringLiteral("newmsg")}, {QStringLiteral("李四")}, speak};
    QTest::newRow("no general sound either: To")
        << QStringList{QStringLiteral("To")} << "王五" << "李四" << "你好" << Steps{{QStringLiteral("To")}, speak};
    // 赵六 has no sound and is left out, while the text 开会 is the name of one and is played after
    // the speech.
    QTest::newRow("the text's own sound after the speech")
        << all << "张三" << "赵六" << "开会" << Steps{{QStringLiteral("张三")}, {QStringLiteral("To")}, speak, {QStringLiteral("开会")}};
    // 张三 is a known sound but "../张三" is not: names are compared whole and no folder part is cut
    // off. All three names drop out, which leaves the general sound and the speech.
    QTest::newRow("paths name no sound")
        << all << "../张三" << "/tmp/李四" << "../../../etc/passwd" << Steps{{QStringLiteral("newmsg")}, speak};
}

// The sound card plays the whole chain from the program's own sounds;
// received names are only looked up among them.
void TestMessageWindow::soundChain()
{
    QFETCH(QStringList, known);
    QFETCH(QString, sender);
    QFETCH(QString, recipients);
    QFETCH(QString, body);
    QFETCH(QList<MessageSoundChain::Step>, steps);
    QCOMPARE(MessageSoundChain::steps(known, sender, recipients, body), steps);
}

// A received message plays its chain one sound after the other and reads
// the text aloud; with or without a sound device it never stops halfway.
void TestMessageWindow::soundChainPlaysThrough()
{
    // Undoes the quiet setting from init(). It is written before the window is made, whose boxes
    // are then checked to be on.
    UserSettings::write(QStringLiteral("qvmsgsd"), QStringLiteral("0"));
    const QString folder = DataFolder::path() + QStringLiteral("/sound/msg");
    QVERIFY(QDir().mkpath(folder));
    for (const char *name : {"张三", "To", "admin", "开会", "newmsg"})
        writeWave(folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".wav"));
    MessageWindow *w = window(2, QStringLiteral("admin"));
    QVERIFY(w->ChB_RemSound->isChecked() && w->Rbtn_SoundC->isChecked());
    // Limits how long a step may last. Five steps of 300 ms come to 1.5 seconds, well within the 5
    // seconds waited below.
    w->soundChain()->StepLimitMs = 300;
    // The spies are connected before the message is shown, so that the first step cannot be
    // missed.
    QSignalSpy started(w->soundChain(), &MessageSoundChain::stepStarted);
    QSignalSpy finished(w->soundChain(), &MessageSoundChain::finished);
    w->showIncomingMessage(QStringLiteral("[张三 To admin]:开会"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QStringList played;
    for (const QList<QVariant> &s : std::as_const(started))
        played << s.first().toString();
    // The empty name in the list is the step that reads the text aloud. The sound newmsg exists
    // but is not played, as the sender has his own. The extra brackets keep the macro from
    // splitting the list at its commas.
    QCOMPARE(played, (QStringList{QStringLiteral("张三"), QStringLiteral("To"), QStringLiteral("admin"), QString(),
                                  QStringLiteral("开会")}));
}

// Another window of the program taking the focus sends the window aside,
// its own pop-up too.
void TestMessageWindow::hidesWhenAnotherWindowTakesTheFocus()
{
    MessageWindow *w = window(2, QStringLiteral("admin"));
    w->show();
    w->activateWindow();
    // A window that never had the focus cannot lose it, so each half of the test first waits until
    // the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->showIncomingMessage(QStringLiteral("[张三 To admin]:你好"));
    QVERIFY(w->popup() && w->popup()->isVisible());
    w->popup()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->popup()));
    QTRY_VERIFY(!w->isVisible());
    // Brought back for the second case, where an ordinary window takes the focus instead of the
    // pop-up.
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!w->isVisible());
}

// A click on a user makes him the recipient. In the tree a click on a group
// closes the other groups and opens or closes it; beside the nodes the
// click acts on the selected node. Beside the list's users none stays
// selected and the recipient is left as it was.
void TestMessageWindow::clickOnTheUsers_data()
{
    // The clicks are done in order: each is the name of a user or group, or "beside" for the empty
    // space. The last column lists the groups that are open at the end.
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QStringList>("expanded");
    const QString admins = QStringLiteral("系统管理员"), sales = QStringLiteral("销售部");
    QTest::newRow("list: a user") << "LV_User" << QStringList{"张三"} << "张三" << QStringList{};
    QTest::newRow("list: beside, after a user") << "LV_User" << QStringList{"张三", "beside"} << "张三" << QStringList{};
    QTest::newRow("list: beside") << "LV_User" << QStringList{"beside"} << "" << QStringList{};
    QTest::newRow("tree: a group opens") << "TV_User" << QStringList{sales} << "" << QStringList{sales};
    QTest::newRow("tree: the group again closes") << "TV_User" << QStringList{sales, sales} << "" << QStringList{};
    QTest::newRow("tree: another group closes the first")
        << "TV_User" << QStringList{sales, admins} << "" << QStringList{admins};
    // The groups start closed, so the user's group is clicked first to make his row visible.
    QTest::newRow("tree: a user") << "TV_User" << QStringList{sales, "王五"} << "王五" << QStringList{sales};
    // The click beside acts on the selected group: sales was opened by the first click and is
    // closed by the second, which leaves none open.
    QTest::newRow("tree: beside, a group selected") << "TV_User" << QStringList{sales, "beside"} << "" << QStringList{};
    QTest::newRow("tree: beside, a user selected")
        << "TV_User" << QStringList{sales, "王五", "beside"} << "王五" << QStringList{sales};
    QTest::newRow("tree: beside, nothing selected") << "TV_User" << QStringList{"beside"} << "" << QStringList{};
}

void TestMessageWindow::clickOnTheUsers()
{
    QFETCH(QString, view);
    QFETCH(QStringList, clicks);
    QFETCH(QString, recipient);
    QFETCH(QStringList, expanded);
    // A second group with a user of its own is needed to see one group close another. Both are
    // added before the window is made, so that it loads them.
    LookupFixture::exec("INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName,iNo) VALUES (3,'销售部',3)");
    LookupFixture::addUser(12, QStringLiteral("王五"), 3, QStringLiteral("销售部"));
    MessageWindow *w = shownOn(view);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *list = static_cast<QTreeWidget *>(w->PCtr_Left->currentWidget());
    // Groups open at the end must have been opened by the clicks and not by the way the tree was
    // filled.
    list->collapseAll();
    QVERIFY(list->topLevelItemCount() >= 2);
    for (const QString &target : std::as_const(clicks)) {
        if (target == QLatin1String("beside")) {
            QVERIFY(ListGestures::clickEmpty(list));
            continue;
        }
        // Searches below the groups as well, since users are children in the tree but top rows in
        // the list. Exactly one match is required, or the click could land on another row of the
        // same name.
        const QList<QTreeWidgetItem *> found = list->findItems(target, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        ListGestures::clickRow(list, found.first());
    }
    QCOMPARE(w->RecipientNames, recipient);
    QCOMPARE(w->Lbl_TUID->text(), recipient.isEmpty() ? QStringLiteral("对方名称") : recipient);
    // Without a recipient the id is "-1" and not empty, and the label shows its placeholder.
    const QMap<QString, QString> ids{{QString(), "-1"}, {QStringLiteral("张三"), "10"}, {QStringLiteral("王五"), "12"}};
    QCOMPARE(w->RecipientIds, ids.value(recipient));
    QStringList open;
    // The tree is read in the list rows too, where clicks on the list must not have opened any
    // group.
    for (int i = 0; i < w->TV_User->topLevelItemCount(); ++i)
        if (w->TV_User->topLevelItem(i)->isExpanded())
            open << w->TV_User->topLevelItem(i)->text(0);
    QCOMPARE(open, expanded);
    if (list == w->LV_User && clicks.last() == QLatin1String("beside"))
        QVERIFY(list->selectedItems().isEmpty());
}

// Closing or minimising the window hides it; on the list tab the user
// chosen there is let go as well, on the tree tab he stays the recipient.
void TestMessageWindow::closeOrMinimiseHides_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("ids");
    // On the list the name falls back to the placeholder "名称" and the id to "-1"; on the tree 张三
    // with id 10 is kept.
    QTest::newRow("closed on the list") << "LV_User" << false << "名称" << "-1";
    QTest::newRow("minimised on the list") << "LV_User" << true << "名称" << "-1";
    QTest::newRow("closed on the tree") << "TV_User" << false << "张三" << "10";
    QTest::newRow("minimised on the tree") << "TV_User" << true << "张三" << "10";
}

void TestMessageWindow::closeOrMinimiseHides()
{
    QFETCH(QString, view);
    QFETCH(bool, minimise);
    QFETCH(QString, names);
    QFETCH(QString, ids);
    MessageWindow *w = shownOn(view);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *list = static_cast<QTreeWidget *>(w->PCtr_Left->currentWidget());
    // In the tree the user's row can be clicked only when his group is open.
    list->expandAll();
    const QList<QTreeWidgetItem *> found = list->findItems(QStringLiteral("张三"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    ListGestures::clickRow(list, found.first());
    // Makes sure that a recipient was chosen at all; otherwise the checks after hiding would prove
    // nothing.
    QCOMPARE(w->RecipientNames, QStringLiteral("张三"));
    if (minimise)
        w->setWindowState(w->windowState() | Qt::WindowMinimized); // as the title bar does
    else
        w->close();
    // Hiding may follow only after the window event has been handled, so it is awaited before the
    // recipient is compared.
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(w->RecipientNames, names);
    QCOMPARE(w->RecipientIds, ids);
    if (list == w->LV_User)
        QVERIFY(list->selectedItems().isEmpty());
}

// Supplies main() with a QApplication, which the windows need. The moc file is included after the
// class because the class is declared in this source file and not in a header.
QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
