/*
 * Tests a voice call between two parties who reach each other through a server on this machine,
 * with fake sound devices in place of real ones. Each Party joins a VoiceCall to its FakeAudio and
 * records what the call signals. Captured blocks travel from one party's device through the server
 * to the other's played list, on the same stream as the control frames. The loopback test waits
 * for answers with QTRY macros, while the framing tests pass bytes straight to receive() and check
 * the result at once.
 */
#include <QtTest>

#include <QSignalSpy>
#include <audioport.h>
#include <testenv.h>
#include <textscrambler.h>
#include <voicecall.h>
#include <waveformat.h>

#include <voiceserver.h>

namespace {

// Sound devices as the tests play them: capture is driven by the test,
// playback keeps what it was given.
class FakeAudio : public AudioPort
{
public:
    // Set to false, this makes open() fail as on a machine without a sound device.
    bool available = true;
    bool opened = false;
    QList<QByteArray> played;
    // Assigns and returns in one step, so a failed open also leaves the device marked closed.
    bool open() override { return opened = available; }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    void play(const QByteArray &block) override { played << block; }
    // Emits a block even while the device is closed, so holding sound back is left to VoiceCall.
    // All bytes are equal, which makes a block mixed from two others show up in a comparison.
    void speak(char fill) { emit captured(QByteArray(WaveFormat::BlockBytes, fill)); }
};

// The voice server on 127.0.0.1, counting what it was sent.
struct VoiceTestServer : VoiceServer
{
    int hangUps = 0;
    QStringList commands;
    VoiceTestServer()
    {
        connect(this, &VoiceServer::controlReceived, this, [this](const QString &c) {
            commands << c;
            // The comparison adds 1 for OFFD and 0 for other commands.
            hangUps += c == QLatin1String("OFFD");
        });
    }
    // Port 0 lets the system pick a free one, so start() has to run before port() is handed to a
    // Party.
    bool start() { return VoiceServer::start(QHostAddress::LocalHost, 0); }
};

struct Party
{
    VoiceCall call;
    FakeAudio audio;
    QStringList status;
    QStringList sounds;
    QStringList notes;
    int sent = 0;

    Party(const QString &own, quint16 port)
    {
        call.OwnName = own;
        call.Host = QStringLiteral("127.0.0.1");
        call.PortText = QString::number(port);
        call.setAudio(&audio);
        QObject::connect(&call, &VoiceCall::statusChanged, [this](const QString &t) { status << t; });
        // The number is joined to the sound's name: 呼出音 with 2 is recorded as 呼出音2.
        QObject::connect(&call, &VoiceCall::sound, [this](const QString &n, int m) {
            sounds << n + QString::number(m);
        });
        QObject::connect(&call, &VoiceCall::noteToPeer, [this](const QString &p, const QString &t) {
            notes << p + QLatin1Char(':') + t;
        });
        QObject::connect(&call, &VoiceCall::audioSent, [this] { ++sent; });
    }
};

} // namespace

class TestVoiceCall : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env = new TestEnv; }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }
    void durationText_data();
    void durationText();
    void callerChecks_data();
    void callerChecks();
    void callUpTalkAndHangUpOverLoopback();
    void soundAndControlSharingOneStream();
    void wrongUserInAnswerIsAFault_data();
    void wrongUserInAnswerIsAFault();
    void noSoundDeviceIsTold();

private:
    TestEnv *m_env = nullptr;
};

void TestVoiceCall::durationText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("first second") << 1 << "0分1秒";
    QTest::newRow("59") << 59 << "0分59秒";
    // A whole number of minutes is written in seconds alone: 60 leaves no remainder and gives 60秒,
    // while 61 gives 1分1秒.
    QTest::newRow("a whole minute") << 60 << "60秒";
    QTest::newRow("61") << 61 << "1分1秒";
    QTest::newRow("two minutes") << 120 << "120秒";
    QTest::newRow("an hour") << 3600 << "3600秒";
}

void TestVoiceCall::durationText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(VoiceCall::durationText(seconds), text);
}

void TestVoiceCall::callerChecks_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("status");
    QTest::newRow("oneself") << "张三" << "自己呼叫自己失败！";
    // The text 对方名称 counts as nobody chosen, the same as an empty name.
    QTest::newRow("nobody chosen") << "对方名称" << "请先点击[对方图标或名称]来选择！";
    QTest::newRow("empty") << "" << "请先点击[对方图标或名称]来选择！";
}

void TestVoiceCall::callerChecks()
{
    QFETCH(QString, peer);
    QFETCH(QString, status);
    VoiceTestServer server;
    QVERIFY(server.start());
    Party a(QStringLiteral("张三"), server.port());
    a.call.PeerName = peer;
    a.call.call();
    QCOMPARE(a.status, QStringList{status});
    QCOMPARE(a.call.State, VoiceCall::Idle);
    QVERIFY(a.notes.isEmpty());
    // Nothing should arrive, so there is no event to wait for; the pause gives a stray command
    // time to reach the server.
    QTest::qWait(50);
    QVERIFY(server.commands.isEmpty());
    QVERIFY(!a.call.isConnected());
}

void TestVoiceCall::callUpTalkAndHangUpOverLoopback()
{
    VoiceTestServer server;
    QVERIFY(server.start());
    Party a(QStringLiteral("张三"), server.port());
    Party b(QStringLiteral("李四"), server.port());
    // Only a's Elapsed is waited for below, so only its clock gets a new interval.
    a.call.setClockInterval(20);

    // Sound captured before a call never goes out.
    a.call.switchAudio(true);
    a.audio.speak(1);
    QCOMPARE(a.sent, 0);
    a.call.switchAudio(false);

    a.call.PeerName = QStringLiteral("李四");
    // The caller goes from CALL to CALO and, once the callee answers, to REPY. The note is sent
    // within startState() and can be checked at once; CALO has to be waited for.
    a.call.State = QStringLiteral("CALL");
    a.call.startState();
    QCOMPARE(a.notes, QStringList{QStringLiteral("李四:呼叫语音通话")});
    QTRY_COMPARE(a.call.State, QStringLiteral("CALO"));
    QVERIFY(a.sounds.contains(QStringLiteral("呼出音2")));
    QVERIFY(a.status.contains(QStringLiteral("呼叫[李四]中，请等待！")));

    // The callee, invited by an instant message, answers.
    b.call.PeerName = QStringLiteral("张三");
    b.call.State = QStringLiteral("REPC");
    b.call.answer();
    QTRY_VERIFY(b.status.contains(QStringLiteral("接听[张三]成功,通话中")));
    QTRY_VERIFY(a.status.contains(QStringLiteral("[李四]已接听,通话中")));
    QCOMPARE(a.call.State, QStringLiteral("REPY"));
    // a's device was closed again before the call, so the call itself must have opened it.
    QVERIFY(a.audio.isOpen() && b.audio.isOpen());
    QVERIFY(a.sounds.contains(QStringLiteral("接通音0")));
    QCOMPARE(b.notes, QStringList{QStringLiteral("张三:接听语音通话")});

    // Sound both ways, block by block.
    for (int i = 0; i < 20; ++i) {
        // a sends fills 0 to 19 and b sends 100 to 119, so a block returned to its own sender
        // would not match.
        a.audio.speak(char(i));
        b.audio.speak(char(100 + i));
    }
    QTRY_COMPARE(b.audio.played.size(), 20);
    QTRY_COMPARE(a.audio.played.size(), 20);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(b.audio.played.at(i), QByteArray(WaveFormat::BlockBytes, char(i)));
        QCOMPARE(a.audio.played.at(i), QByteArray(WaveFormat::BlockBytes, char(100 + i)));
    }
    QTRY_VERIFY(a.call.Elapsed > 0);

    // One hang-up ends the call on both sides with one OFFD.
    a.call.hangUp();
    QTRY_VERIFY(b.status.contains(QStringLiteral("对方已经挂断呼叫！")));
    QCOMPARE(b.call.State, VoiceCall::Idle);
    QVERIFY(!b.audio.isOpen() && !a.audio.isOpen());
    // Leaves time for a second OFFD to arrive, which would raise the count to 2 if b answered the
    // hang-up with its own.
    QTest::qWait(100);
    QCOMPARE(server.hangUps, 1);
    QVERIFY(!a.call.clockRunning());
    const int sentBefore = a.sent;
    // With the device marked open by hand, only the ended call can keep the block from going out.
    a.audio.opened = true;
    a.audio.speak(7);
    QCOMPARE(a.sent, sentBefore);
}

void TestVoiceCall::soundAndControlSharingOneStream()
{
    // Sound blocks may hold any byte; glued to control frames and cut at
    // every position they still come out whole and in order.
    Party a(QStringLiteral("张三"), 1);
    a.call.PeerName = QStringLiteral("李四");
    a.call.State = QStringLiteral("CALL");
    QByteArray block(WaveFormat::BlockBytes, 0);
    // 7 and 256 share no factor, so 256 bytes in a row take every value once; byte 37, for
    // example, is 259 - 256 = 3.
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    // Puts the start and end marks of a frame inside the sound, where they must pass as sound.
    block.replace(100, 4, "QV%@");
    block.replace(200, 4, "$&%@");
    const QByteArray repy = "QV%@P" + TextScrambler::toGbk("张三") + "@UREPY" + TextScrambler::toGbk("李四") + "$&%@";
    // A sound frame carries no end mark, so only the fixed block length tells where it stops.
    const QByteArray stream = repy + "QV%@L" + block + "QV%@L" + block;
    // The REPY frame has 23 bytes: 15 of marks and command, plus two names of 4 GBK bytes each.
    // Cut 7 splits the first name, 23 + 3 = 26 splits the first sound mark, and 30 falls two bytes
    // into the block. The last cut leaves a single byte for the second call.
    for (int cut : {1, 7, 30, int(repy.size()) + 3, int(repy.size()) + 900, int(stream.size()) - 1}) {
        // The call itself is not reset between cuts, so bytes left over from one pass would spoil
        // the next.
        a.audio.played.clear();
        a.audio.opened = false;
        a.call.receive(stream.left(cut));
        a.call.receive(stream.mid(cut));
        QCOMPARE(a.audio.played.size(), 2);
        QCOMPARE(a.audio.played.at(0), block);
        QCOMPARE(a.audio.played.at(1), block);
    }
    QVERIFY(a.status.contains(QStringLiteral("[李四]已接听,通话中")));
}

void TestVoiceCall::wrongUserInAnswerIsAFault_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("status");
    // Neither frame names A2, the party's own name. The command decides which fault is told: REPO
    // a failed answer, CALO a failed call.
    QTest::newRow("REPO to another") << QByteArray("QV%@PA@UREPOB$&%@") << "接听出现异常，挂断";
    QTest::newRow("CALO of another") << QByteArray("QV%@PB@UCALOA$&%@") << "呼叫出现异常，挂断";
}

void TestVoiceCall::wrongUserInAnswerIsAFault()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, status);
    Party a(QStringLiteral("A2"), 1);
    a.call.State = QStringLiteral("CALL");
    a.call.receive(frame);
    QCOMPARE(a.status.last(), status);
    QCOMPARE(a.sounds.last(), QStringLiteral("故障音0"));
    QCOMPARE(a.call.State, VoiceCall::Idle);
}

void TestVoiceCall::noSoundDeviceIsTold()
{
    Party a(QStringLiteral("张三"), 1);
    a.audio.available = false;
    QVERIFY(!a.call.switchAudio(true));
    QCOMPARE(a.status.last(), QStringLiteral("打开声音出错：没有可用的声音设备"));
    // With available false, open() leaves the device closed, whatever this frame makes the call
    // do.
    a.call.receive("QV%@P张三@UREPY李四$&%@");
    QVERIFY(!a.audio.isOpen());
}

QTEST_MAIN(TestVoiceCall)
#include "tst_voicecall.moc"
