// Two colleagues talk through the message server, each in a program of his
// own with its own data and settings folder: the administrator and 张三 log
// in, open "消息通", see each other on line, 张三 gets a message with its
// pop-up and answers with a quick reply, leaves a message for 李四 who is
// off line (it becomes a memo note), and an alarm rings for him. Every
// window is grabbed on the way. Not a test of the CI; run it by hand:
//   QUENDA_LOOK_DIR=/tmp/look build/tests/walk_messaging
// and look at the pictures and at what the two programs printed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <alarmwindow.h>
#include <clock.h>
#include <mainwindow.h>
#include <messagechannel.h>
#include <messagepopup.h>
#include <messageserver.h>
#include <messagewindow.h>
#include <reminderclock.h>
#include <reminderpopup.h>
#include <remindstore.h>
#include <session.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <usersettings.h>
#include <voiceserver.h>
#include <windowregistry.h>

#include "../shell/shellfixture.h"
#include <windowopeners.h>
#include <usermessages.h>
#include <serversettings.h>

namespace {

void say(const QString &who, const QString &line)
{
    qInfo().noquote() << who + QStringLiteral(": ") + line;
}

QTreeWidgetItem *row(MessageWindow *w, const QString &name)
{
    for (int i = 0; i < w->LV_User->topLevelItemCount(); ++i)
        if (w->LV_User->topLevelItem(i)->text(0) == name)
            return w->LV_User->topLevelItem(i);
    return nullptr;
}

void tickOnly(MessageWindow *w, const QString &name)
{
    for (int i = 0; i < w->LV_User->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = w->LV_User->topLevelItem(i);
        item->setCheckState(0, item->text(0) == name ? Qt::Checked : Qt::Unchecked);
    }
}

bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    return QTest::qWaitFor(done, ms);
}

// One colleague's program.
int colleague(const QString &tag, const QString &user, quint16 chatPort, quint16 phonePort)
{
    TestEnv env;
    registerShippedWindows();
    if (!env.startProgram())
        return 10;
    fixture::addUser(10, QStringLiteral("张三"), 1, QString());
    fixture::addUser(11, QStringLiteral("李四"), 1, QString());
    ServerSettings::ServerHost = QStringLiteral("127.0.0.1");
    ServerSettings::ChatPort = QString::number(chatPort);
    ServerSettings::PhonePort = QString::number(phonePort);
    // Silent walk: no sounds.
    UserSettings::write(QStringLiteral("qvmsgsd"), QStringLiteral("1"));

    auto *main = static_cast<MainWindow *>(WindowRegistry::instance().named(QStringLiteral("TFmQuendaMain"))(nullptr));
    {
        fixture::LoginDriver driver([&](QDialog *d) { fixture::typeLogin(d, user, QString()); });
        main->resize(1280, 800);
        main->show();
        if (!waitFor([main] { return !main->FirstShow; }))
            return 11;
    }
    say(tag, QStringLiteral("logged in as %1: %2").arg(session().CurrentUserName).arg(session().LoggedIn));
    // The main window's "消息" button.
    UserMessages::send(QString(), QString(), QString(), -1, 0);
    auto *w = qobject_cast<MessageWindow *>(UserMessages::messageWindow());
    if (!w || !waitFor([w] { return w->channel()->isConnected(); }))
        return 12;
    const QString other = user == QLatin1String("admin") ? QStringLiteral("张三") : QStringLiteral("admin");
    waitFor([&] { return row(w, other) && row(w, other)->text(1) == QLatin1String("在线"); });
    say(tag, QStringLiteral("%1 is %2; status \"%3\"").arg(other, row(w, other)->text(1), w->Lbl_LBinfo->text()));
    TestEnv::lookAt(w, tag + QStringLiteral("-1-messagewindow"));

    if (user == QLatin1String("admin")) {
        tickOnly(w, QStringLiteral("张三"));
        w->CBB_Msg->setEditText(QStringLiteral("下午三点开会，请准备报价单"));
        w->SBtn_Send->click();
        QTest::qWait(1500);
        TestEnv::lookAt(w, tag + QStringLiteral("-2-sent"));
        waitFor([w] { return w->Memo_Main->toPlainText().contains(QStringLiteral("离线了")); }, 15000);
        say(tag, w->Memo_Main->toPlainText());
        TestEnv::lookAt(w, tag + QStringLiteral("-3-colleague-gone"));
        return 0;
    }

    if (!waitFor([w] { return w->popup() && w->popup()->isVisible(); }, 15000))
        return 13;
    TestEnv::lookAt(w->popup(), tag + QStringLiteral("-2-popup"));
    emit w->popup()->findChild<QLabel *>(QStringLiteral("Lbl_Reply1"))->linkActivated(QStringLiteral("收到"));
    TestEnv::lookAt(w->popup(), tag + QStringLiteral("-3-replied"));
    say(tag, QStringLiteral("reply notes to admin: %1")
                 .arg(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tMemos WHERE sMemo='收到' AND iIDEmRece=2")).toInt()));

    tickOnly(w, QStringLiteral("李四"));
    w->CBB_Msg->setEditText(QStringLiteral("明天请假一天"));
    w->SBtn_Send->click();
    waitFor([w] { return w->Memo_Main->toPlainText().contains(QStringLiteral("已留言")); });
    say(tag, QStringLiteral("notes for 李四: %1")
                 .arg(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tMemos WHERE sMemo='明天请假一天' AND iIDEmRece=11")).toInt()));
    TestEnv::lookAt(w, tag + QStringLiteral("-4-offline-note"));

    // An alarm for this minute: the clock that the main window started rings it.
    auto *alarm = qobject_cast<AlarmWindow *>(SingleWindows::find(QStringLiteral("TFmMyTimeRemind")));
    if (!alarm)
        return 14;
    RemindStore::Row r;
    r.RemindDate = ReminderRules::dateMinutes(Clock::today());
    r.RemindTime = ReminderRules::minuteOfDay(Clock::time());
    r.RemindFile = QStringLiteral("10");
    r.RemindContent = QStringLiteral("给客户回电话");
    RemindStore::save(session().CurrentUserId, r);
    alarm->reloadReminders();
    if (!waitFor([alarm] { return !alarm->popups().isEmpty(); }, 5000))
        return 15;
    TestEnv::lookAt(alarm->popups().first(), tag + QStringLiteral("-5-alarm"));
    WindowOpeners::showAlarmClock(0);
    TestEnv::lookAt(alarm, tag + QStringLiteral("-6-alarmwindow"));
    say(tag, w->Memo_Main->toPlainText());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("--as"))
        return colleague(args.at(2), args.at(3), quint16(args.at(4).toUInt()), quint16(args.at(5).toUInt()));

    MessageServer messages;
    VoiceServer voice;
    if (!messages.start(QHostAddress::LocalHost, 0) || !voice.start(QHostAddress::LocalHost, 0))
        return 1;
    const QString chat = QString::number(messages.port());
    const QString phone = QString::number(voice.port());
    QProcess a;
    QProcess b;
    for (QProcess *p : {&a, &b})
        p->setProcessChannelMode(QProcess::ForwardedChannels);
    b.start(app.applicationFilePath(), {QStringLiteral("--as"), QStringLiteral("b"), QStringLiteral("张三"), chat, phone});
    a.start(app.applicationFilePath(), {QStringLiteral("--as"), QStringLiteral("a"), QStringLiteral("admin"), chat, phone});
    // The server runs here while the two programs talk.
    QTest::qWaitFor([&] { return b.state() == QProcess::NotRunning; }, 60000);
    QTest::qWaitFor([&] { return a.state() == QProcess::NotRunning; }, 30000);
    qInfo() << "exit codes" << a.exitCode() << b.exitCode();
    return a.exitCode() + b.exitCode();
}
