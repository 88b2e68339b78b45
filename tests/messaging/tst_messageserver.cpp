#include <QtTest>

#include <QProcess>
#include <QTcpSocket>
#include <framereader.h>
#include <messagechannel.h>
#include <messageframe.h>
#include <peerlink.h>
#include <testenv.h>
#include <textscrambler.h>
#include <waveformat.h>

#include <sys/resource.h>

#include "messagetestserver.h"
#include <voiceserver.h>

namespace {

// A client of the message or voice server that speaks raw frames, as any
// program on the network may.
struct RawClient
{
    QTcpSocket socket;
    FrameReader reader;
    QStringList frames;  // letter|field text|trailer, as read

    explicit RawClient(bool voice = false)
    {
        if (voice) {
            reader.endAtMarker("P");
            reader.fixedSize('L', WaveFormat::BlockBytes);
        } else {
            reader.endAtMarker("FLSEO");
            reader.withTrailer("FO");
        }
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { reader.append(socket.readAll()); });
    }
    // Starts connecting from a loopback address of its own (127.0.0.x), as
    // a machine elsewhere would.
    void connectFrom(const QString &address, quint16 port)
    {
        socket.bind(QHostAddress(address));
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool connectTo(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }
    void send(const QByteArray &bytes) { socket.write(bytes); }
    void logOn(const QString &id, const QString &name) { send(MessageFrame::encode('F', id, name)); }
    void voice(const QString &a, const char *command, const QString &b)
    {
        send("QV%@P" + TextScrambler::toGbk(a) + "@U" + command + TextScrambler::toGbk(b) + "$&%@");
    }
    // What has come so far, each frame once.
    const QStringList &read()
    {
        reader.flush();
        FrameReader::Frame f;
        while (reader.next(f))
            frames << QString(QLatin1Char(f.command)) + QLatin1Char('|')
                          + (f.command == 'L' && f.body.size() == WaveFormat::BlockBytes
                                 ? QStringLiteral("sound")
                                 : TextScrambler::fromGbk(f.body))
                          + QLatin1Char('|') + TextScrambler::fromGbk(f.trailer);
        return frames;
    }
    bool heard(const QString &start)
    {
        const QStringList &all = read();
        return std::any_of(all.cbegin(), all.cend(), [&](const QString &f) { return f.startsWith(start); });
    }
    bool closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
};

// Clients that connect from `addresses` loopback addresses in turn and
// never log on.
std::vector<std::unique_ptr<RawClient>> crowd(int clients, int addresses, quint16 port)
{
    std::vector<std::unique_ptr<RawClient>> all;
    for (int i = 0; i < clients; ++i) {
        auto c = std::make_unique<RawClient>();
        c->connectFrom(QStringLiteral("127.0.0.%1").arg(2 + i % addresses), port);
        all.push_back(std::move(c));
    }
    return all;
}

QByteArray message(const QString &toId, const QString &from, const QString &to, const QString &text)
{
    return MessageFrame::encode('S', toId, MessageText::build(from, to, text));
}

// Processor time a process has used, in clock ticks.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name (which may hold spaces).
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return f.value(11).toLongLong() + f.value(12).toLongLong();
}

} // namespace

class TestMessageServer : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }
    void anIdOnLineBelongsToItsConnection();
    void aReconnectingClientTakesItsIdBack();
    void onlyTheOfferedCalleeAnswers();
    void aCalleeNotConnectedAnswersFromWhereHeIsLoggedOn();
    void clientsThatDoNotReadAreDropped();
    void outOfFilesPausesAcceptingWithoutSpinning();
    void connectionsThatNeverLogOnAreClosed();
    void oneAddressHoldsFewConnectionsNotLoggedOn();

private:
    // Starts the server program allowed 48 open files, with its further
    // arguments; the port of its messages, 0 when it did not start.
    static quint16 startWithFewFiles(QProcess &server, const QStringList &arguments);

    std::unique_ptr<TestEnv> m_env;
};

void TestMessageServer::anIdOnLineBelongsToItsConnection()
{
    MessageTestServer server;
    QVERIFY(server.start());
    RawClient a, b, intruder;
    QVERIFY(a.connectTo(server.port()));
    QVERIFY(b.connectTo(server.port()));
    a.logOn(QStringLiteral("1"), QStringLiteral("甲"));
    b.logOn(QStringLiteral("2"), QStringLiteral("乙"));
    QTRY_COMPARE(server.online(), 2);
    QTRY_VERIFY(a.heard(QStringLiteral("F|")));

    // The same id from a third connection is turned away while b lives.
    QVERIFY(intruder.connectTo(server.port()));
    intruder.logOn(QStringLiteral("2"), QStringLiteral("乙"));
    QTRY_VERIFY(intruder.closed());
    QCOMPARE(server.online(), 2);

    // b still gets his messages, the intruder none, and his leaving tells
    // nobody that b went.
    a.send(message(QStringLiteral("2"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("工资单")));
    QTRY_VERIFY(b.heard(QStringLiteral("S|2@U[甲 To 乙]:工资单")));
    QTest::qWait(50);
    QVERIFY(!intruder.heard(QStringLiteral("S|")));
    QVERIFY(!a.heard(QStringLiteral("O|")));

    // A connection may not change its id either.
    b.logOn(QStringLiteral("1"), QStringLiteral("甲"));
    b.send(MessageFrame::encode('L', QStringLiteral("2"), QStringLiteral("乙")));
    QTRY_VERIFY(b.heard(QStringLiteral("L|")));
    QVERIFY(b.read().filter(QStringLiteral("L|")).last().startsWith(QStringLiteral("L|1,2,@U")) ||
            b.read().filter(QStringLiteral("L|")).last().startsWith(QStringLiteral("L|2,1,@U")));

    // The holder's own departure is told, once.
    b.socket.disconnectFromHost();
    QTRY_VERIFY(a.heard(QStringLiteral("O|")));
    QCOMPARE(a.read().filter(QStringLiteral("O|")), QStringList{QStringLiteral("O|1,@U甲,|乙")});
    QCOMPARE(server.online(), 1);
}

void TestMessageServer::aReconnectingClientTakesItsIdBack()
{
    MessageTestServer server;
    QVERIFY(server.start());
    RawClient a;
    QVERIFY(a.connectTo(server.port()));
    a.logOn(QStringLiteral("1"), QStringLiteral("甲"));
    MessageChannel c;
    c.OwnUserId = QStringLiteral("2");
    c.OwnUserName = QStringLiteral("乙");
    c.Host = QStringLiteral("127.0.0.1");
    c.PortText = QString::number(server.port());
    QStringList received;
    connect(&c, &MessageChannel::messageReceived, this, [&](const MessageText &m) { received << m.body; });
    // Each connect drops the old connection and logs on anew at once, as
    // the client's reconnect does, before the server has seen the old one go.
    for (int round = 0; round < 5; ++round) {
        c.connectToServer();
        QTRY_VERIFY(c.isConnected());
        QTRY_COMPARE(server.connections(), 2);
        QTRY_COMPARE(server.online(), 2);
        const QString text = QStringLiteral("第%1次").arg(round);
        a.send(message(QStringLiteral("2"), QStringLiteral("甲"), QStringLiteral("乙"),
                       TextScrambler::scramble(text, TextScrambler::MessageKey)));
        QTRY_VERIFY(received.contains(text));
    }
    // Every message reached 乙, and the last word about him is that he is on.
    QTest::qWait(50);
    QVERIFY(!a.heard(QStringLiteral("E|")));
    const QStringList presence = a.read().filter(QRegularExpression(QStringLiteral("^[FO]\\|")));
    QVERIFY(presence.last().startsWith(QStringLiteral("F|")));
    QVERIFY(presence.last().endsWith(QStringLiteral("|乙")));
}

void TestMessageServer::onlyTheOfferedCalleeAnswers()
{
    VoiceServer server;
    QVERIFY(server.start(QHostAddress::LocalHost, 0));
    RawClient caller(true), callee(true), intruder(true);
    QVERIFY(caller.connectTo(server.port()));
    QVERIFY(callee.connectTo(server.port()));
    QVERIFY(intruder.connectTo(server.port()));
    // The callee's tool is connected (it called somebody before).
    callee.voice(QStringLiteral("李四"), "CALL", QStringLiteral("王五"));
    callee.voice(QStringLiteral("李四"), "OFFD", QStringLiteral("王五"));
    QTRY_VERIFY(callee.heard(QStringLiteral("P|李四@UCALO王五")));

    caller.voice(QStringLiteral("张三"), "CALL", QStringLiteral("李四"));
    QTRY_VERIFY(callee.heard(QStringLiteral("P|张三@UCALL李四")));
    QVERIFY(caller.heard(QStringLiteral("P|张三@UCALO李四")));

    // Another connection answering in the callee's name is refused.
    intruder.voice(QStringLiteral("张三"), "REPY", QStringLiteral("李四"));
    QTRY_VERIFY(intruder.heard(QStringLiteral("P|张三@UREPE李四")));
    caller.send("QV%@L" + QByteArray(WaveFormat::BlockBytes, 'x'));
    QTest::qWait(50);
    QVERIFY(!caller.heard(QStringLiteral("P|张三@UREPY")));
    QVERIFY(!intruder.heard(QStringLiteral("L|")));

    // The callee's own answer pairs the two; sound goes only between them.
    callee.voice(QStringLiteral("张三"), "REPY", QStringLiteral("李四"));
    QTRY_VERIFY(callee.heard(QStringLiteral("P|张三@UREPO李四")));
    QTRY_VERIFY(caller.heard(QStringLiteral("P|张三@UREPY李四")));
    caller.send("QV%@L" + QByteArray(WaveFormat::BlockBytes, 'y'));
    QTRY_VERIFY(callee.heard(QStringLiteral("L|sound")));
    QTest::qWait(50);
    QVERIFY(!intruder.heard(QStringLiteral("L|")));

    // Nor can a third connection answer a call already answered.
    intruder.voice(QStringLiteral("张三"), "REPY", QStringLiteral("李四"));
    QTRY_COMPARE(intruder.read().filter(QStringLiteral("REPE")).size(), 2);
}

void TestMessageServer::aCalleeNotConnectedAnswersFromWhereHeIsLoggedOn()
{
    // The callee has no voice connection when called: only a connection
    // from where the callee is logged on for messages may answer.
    MessageTestServer messages;
    VoiceServer voice;
    QVERIFY(messages.start());
    QVERIFY(voice.start(QHostAddress::LocalHost, 0));
    voice.setRoster([&](const QString &name, const QHostAddress &from) { return messages.onLineFrom(name, from); });
    RawClient caller(true), answerer(true), chat;
    QVERIFY(caller.connectTo(voice.port()));
    QVERIFY(answerer.connectTo(voice.port()));
    caller.voice(QStringLiteral("张三"), "CALL", QStringLiteral("李四"));
    QTRY_VERIFY(caller.heard(QStringLiteral("P|张三@UCALO李四")));

    answerer.voice(QStringLiteral("张三"), "REPY", QStringLiteral("李四"));
    QTRY_VERIFY(answerer.heard(QStringLiteral("P|张三@UREPE李四")));
    QVERIFY(!caller.heard(QStringLiteral("P|张三@UREPY")));

    QVERIFY(chat.connectTo(messages.port()));
    chat.logOn(QStringLiteral("4"), QStringLiteral("李四"));
    QTRY_COMPARE(messages.online(), 1);
    answerer.voice(QStringLiteral("张三"), "REPY", QStringLiteral("李四"));
    QTRY_VERIFY(answerer.heard(QStringLiteral("P|张三@UREPO李四")));
    QTRY_VERIFY(caller.heard(QStringLiteral("P|张三@UREPY李四")));
}

void TestMessageServer::clientsThatDoNotReadAreDropped()
{
    const QString text(20000, QChar(u'报'));
    {
        MessageTestServer server;
        QVERIFY(server.start());
        RawClient sender, sleeper;
        QVERIFY(sender.connectTo(server.port()));
        QVERIFY(sleeper.connectTo(server.port()));
        sleeper.socket.setReadBufferSize(1);
        sleeper.socket.disconnect();  // never reads
        sender.logOn(QStringLiteral("1"), QStringLiteral("甲"));
        sleeper.logOn(QStringLiteral("2"), QStringLiteral("乙"));
        QTRY_COMPARE(server.online(), 2);
        const QByteArray frame = message(QStringLiteral("2"), QStringLiteral("甲"), QStringLiteral("乙"), text);
        qint64 mostUnsent = 0;
        for (int i = 0; i < 3000 && server.online() == 2; ++i) {
            sender.send(frame);
            sender.socket.waitForBytesWritten(1000);
            QCoreApplication::processEvents();
            mostUnsent = qMax(mostUnsent, server.unsentBytes());
        }
        QTRY_COMPARE(server.online(), 1);
        QVERIFY2(mostUnsent <= PeerLink::OutputLimit + 2 * frame.size(), QByteArray::number(mostUnsent));
        QTRY_VERIFY(sender.heard(QStringLiteral("O|1,@U甲,|乙")));
    }
    {
        // A callee who never reads the caller's sound.
        VoiceServer server;
        QVERIFY(server.start(QHostAddress::LocalHost, 0));
        RawClient caller(true), callee(true);
        QVERIFY(caller.connectTo(server.port()));
        QVERIFY(callee.connectTo(server.port()));
        caller.voice(QStringLiteral("张三"), "CALL", QStringLiteral("李四"));
        QTRY_VERIFY(caller.heard(QStringLiteral("P|张三@UCALO")));
        callee.voice(QStringLiteral("张三"), "REPY", QStringLiteral("李四"));
        QTRY_VERIFY(caller.heard(QStringLiteral("P|张三@UREPY")));
        callee.socket.setReadBufferSize(1);
        callee.socket.disconnect();
        const QByteArray block = "QV%@L" + QByteArray(WaveFormat::BlockBytes, 'z');
        qint64 mostUnsent = 0;
        for (int i = 0; i < 40000 && !caller.heard(QStringLiteral("P|李四@UOFFD")); ++i) {
            caller.send(block);
            caller.socket.waitForBytesWritten(1000);
            QCoreApplication::processEvents();
            mostUnsent = qMax(mostUnsent, server.unsentBytes());
        }
        QTRY_VERIFY(caller.heard(QStringLiteral("P|李四@UOFFD张三")));
        QVERIFY2(mostUnsent <= PeerLink::OutputLimit + 2 * block.size(), QByteArray::number(mostUnsent));
    }
}

void TestMessageServer::outOfFilesPausesAcceptingWithoutSpinning()
{
    // The server program, allowed few open files, and more clients than it
    // can hold.
    QProcess server;
    const quint16 chatPort = startWithFewFiles(server, {});
    QVERIFY(chatPort);

    // A first client served alone: the server has found its queue empty
    // before it runs out of files (that order made it spin).
    RawClient first;
    QVERIFY(first.connectTo(chatPort));
    first.logOn(QStringLiteral("1"), QStringLiteral("先到"));
    first.send(MessageFrame::encode('L', QStringLiteral("1"), QStringLiteral("先到")));
    QTRY_VERIFY_WITH_TIMEOUT(first.heard(QStringLiteral("L|")), 10000);

    // From several machines: one address alone may not fill the server.
    auto crowd = ::crowd(120, 8, chatPort);
    QTest::qWait(1000);
    const qint64 before = processorTicks(server.processId());
    QTest::qWait(2000);
    const qint64 used = processorTicks(server.processId()) - before;
    // Two seconds are 200 ticks: a spinning server takes all it is given,
    // even on a busy machine far more than a server that waits.
    QVERIFY(used >= 0);
    QVERIFY2(used < 20, qPrintable(QStringLiteral("the server spun while out of files: %1 ticks in two seconds").arg(used)));

    // Clients leave; the ones that waited, and newcomers, are served.
    crowd.resize(20);
    RawClient late;
    QVERIFY(late.connectTo(chatPort));
    late.logOn(QStringLiteral("9"), QStringLiteral("迟到"));
    late.send(MessageFrame::encode('L', QStringLiteral("9"), QStringLiteral("迟到")));
    QTRY_VERIFY_WITH_TIMEOUT(late.heard(QStringLiteral("L|")), 10000);
    server.kill();
    server.waitForFinished();
}

quint16 TestMessageServer::startWithFewFiles(QProcess &server, const QStringList &arguments)
{
    server.setChildProcessModifier([] {
        const rlimit few{48, 48};
        ::setrlimit(RLIMIT_NOFILE, &few);
    });
    server.start(QStringLiteral(MESSAGESERVER_EXE),
                 QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--chat-port"),
                             QStringLiteral("0"), QStringLiteral("--phone-port"), QStringLiteral("0")}
                     + arguments);
    if (!server.waitForStarted())
        return 0;
    QByteArray said;
    QDeadlineTimer deadline(10000);
    server.setReadChannel(QProcess::StandardError);
    while (!said.contains("voice calls") && !deadline.hasExpired() && server.state() == QProcess::Running) {
        server.waitForReadyRead(200);
        said += server.readAllStandardError();
    }
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("messages on port (\\d+)")).match(QString::fromLatin1(said));
    return port.hasMatch() ? quint16(port.captured(1).toUInt()) : 0;
}

// Connections from many machines that never log on fill the server up to
// its file limit; they are closed once their time to log on is over, and a
// colleague who came after them is served then. They used to stay for as
// long as they liked, and nobody else was served meanwhile.
void TestMessageServer::connectionsThatNeverLogOnAreClosed()
{
    QProcess server;
    const quint16 chatPort = startWithFewFiles(server, {QStringLiteral("--logon-timeout"), QStringLiteral("1")});
    QVERIFY(chatPort);
    const auto crowd = ::crowd(48, 4, chatPort);
    QTest::qWait(300);
    RawClient colleague;
    QVERIFY(colleague.connectTo(chatPort));
    colleague.logOn(QStringLiteral("7"), QStringLiteral("同事"));
    colleague.send(MessageFrame::encode('L', QStringLiteral("7"), QStringLiteral("同事")));
    QTRY_VERIFY_WITH_TIMEOUT(colleague.heard(QStringLiteral("L|7,")), 10000);
    // The crowd is gone; the colleague stays.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(crowd.cbegin(), crowd.cend(), [](const auto &c) { return c->closed(); }), 10000);
    QTest::qWait(1500);
    QVERIFY(!colleague.closed());
    server.kill();
    server.waitForFinished();
}

// One address may keep only a few connections waiting to log on; a
// newcomer beyond them is closed at once, others are served, and one that
// logs on makes room again.
void TestMessageServer::oneAddressHoldsFewConnectionsNotLoggedOn()
{
    MessageTestServer server;
    QVERIFY(server.start());
    const int extra = 5;
    const auto crowd = ::crowd(MessageServer::WaitingPerAddress + extra, 1, server.port());
    const auto closedCount = [&] {
        return int(std::count_if(crowd.cbegin(), crowd.cend(), [](const auto &c) { return c->closed(); }));
    };
    QTRY_COMPARE(closedCount(), extra);
    QCOMPARE(server.connections(), MessageServer::WaitingPerAddress);
    RawClient other;
    other.connectFrom(QStringLiteral("127.0.0.3"), server.port());
    QVERIFY(other.socket.waitForConnected(5000));
    other.logOn(QStringLiteral("8"), QStringLiteral("别处"));
    QTRY_VERIFY(other.heard(QStringLiteral("F|8,")));
    // One of the waiting logs on: another from that address is let in.
    RawClient *waiting = nullptr;
    for (const auto &c : crowd)
        if (!c->closed())
            waiting = c.get();
    waiting->logOn(QStringLiteral("9"), QStringLiteral("登录"));
    QTRY_COMPARE(server.online(), 2);
    RawClient next;
    next.connectFrom(QStringLiteral("127.0.0.2"), server.port());
    QVERIFY(next.socket.waitForConnected(5000));
    QTRY_COMPARE(server.connections(), MessageServer::WaitingPerAddress + 2);
    QTest::qWait(100);
    QVERIFY(!next.closed());
}

QTEST_MAIN(TestMessageServer)
#include "tst_messageserver.moc"
