/*
 * Tests the message channel from byte stream to user-visible result. The first tests feed bytes
 * straight into a FrameReader or MessageChannel::receive and compare the frames, errors and
 * messages that come out. The later ones run real sockets over loopback, where User records what a
 * channel signals and a test server or a bare QTcpServer plays the other end. Those tests depend
 * on the event loop: the QTRY macros and qWait let sockets and timers run, so a result that
 * arrives through them must be awaited and not read straight after the call.
 */
#include <QtTest>

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <clock.h>
#include <framereader.h>
#include <messagechannel.h>
#include <messageframe.h>
#include <testenv.h>
#include <textscrambler.h>

#include "messagetestserver.h"

namespace {

using Frames = QList<FrameReader::Frame>;

// Sets the reader up with the message channel's letters. All five end at the end marker, but F and
// O also carry a trailer behind it. The trailer has no marker of its own, so the reader has to
// hold such a frame until something shows that the trailer is over.
FrameReader messageReader()
{
    FrameReader r;
    r.endAtMarker("FLSEO");
    r.withTrailer("FO");
    return r;
}

// Takes out every frame that is complete now. An unfinished frame stays in the reader, so calling
// this after each append gives only what that read completed.
Frames readAll(FrameReader &r)
{
    Frames out;
    FrameReader::Frame f;
    while (r.next(f))
        out << f;
    return out;
}

// Flattens a frame to letter, body and trailer with bars between, so that table rows can be plain
// strings. A frame without a trailer ends in a bar: "S|7@U[a To b]:0A|". Body and trailer are
// decoded from GBK, the encoding the frames carry.
QString frameText(const FrameReader::Frame &f)
{
    return QString(QLatin1Char(f.command)) + QLatin1Char('|') + TextScrambler::fromGbk(f.body) + QLatin1Char('|')
           + TextScrambler::fromGbk(f.trailer);
}

// A channel of a user, with short waits.
struct User
{
    MessageChannel channel;
    QStringList lines;
    QList<MessageText> messages;
    QStringList presence;
    QString lastIds;
    QStringList idLists;  // every list told, in order
    // Each entry is put together as id@name:body, for instance "9@" followed by the name, a colon
    // and the returned text.
    QStringList undelivered;

    User(const QString &id, const QString &name, quint16 port, const MessageChannel::Timing &timing = fast())
    {
        channel.OwnUserId = id;
        channel.OwnUserName = name;
        channel.Host = QStringLiteral("127.0.0.1");
        channel.PortText = QString::number(port);
        channel.setTiming(timing);
        QObject::connect(&channel, &MessageChannel::line, [this](const QString &l) { lines << l; });
        QObject::connect(&channel, &MessageChannel::messageReceived,
                         [this](const MessageText &m) { messages << m; });
        QObject::connect(&channel, &MessageChannel::presence, [this](const QString &who, bool on) {
            // One string holds both facts, the name and then + for on line or - for off line, so a
            // test can look for a single entry.
            presence << who + (on ? QStringLiteral("+") : QStringLiteral("-"));
        });
        QObject::connect(&channel, &MessageChannel::userList, [this](const QString &ids, const QString &) {
            lastIds = ids;
            idLists << ids;
        });
        QObject::connect(&channel, &MessageChannel::undelivered,
                         [this](const QString &id, const QString &name, const QString &body) {
                             undelivered << id + QLatin1Char('@') + name + QLatin1Char(':') + body;
                         });
    }
    // Overrides four waits and leaves whatever else Timing holds at its defaults. Tests that need
    // another pace start from this value and change single fields before they pass it to the
    // constructor.
    static MessageChannel::Timing fast()
    {
        MessageChannel::Timing t;
        t.askServerMs = 40;
        t.answerWaitMs = 120;
        t.autoConnectMs = 40;
        t.silenceMs = 60 * 60000; // no keep-alive unless a test asks for one
        return t;
    }
};

} // namespace

class TestMessageChannel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row too, so
    // rows do not share an environment. cleanup also runs when a check has made the test return
    // early.
    void init() { m_env = new TestEnv; }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }
    void readerCutsFrames_data();
    void readerCutsFrames();
    void readerHandsOutFixedSizeFramesWhole();
    void readerSurvivesRandomAndMutatedFrames();
    void frameAndTextLayout();
    void receivedFramesAsTheUserSeesThem_data();
    void receivedFramesAsTheUserSeesThem();
    void messagesPresenceAndOfflineOverLoopback();
    void userDisconnectIsNotUndoneByTheTimers();
    void sendingWithoutConnection();
    void listRequestWhileConnectingGoesOutOnceConnected();
    void keepAliveAndReconnect();
    void connectFailuresAskToCheckTheNetwork();
    void tenThousandMessagesSplitAndGlued();
    void serverRestartReconnects();

private:
    TestEnv *m_env = nullptr;
};

// Each row lists the socket reads in order, whether the line then falls quiet, the frames expected
// as frameText writes them, and the number of errors. The splits fall inside the prefix and the
// end marker because TCP keeps no message boundaries.
void TestMessageChannel::readerCutsFrames_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<bool>("flushAtEnd");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("errors");

    const QByteArray s = "QV%@S7@U[a To b]:0A$&%@";
    const QByteArray l = "QV%@L1,2,@Ua,b,$&%@";
    QTest::newRow("one read") << QList<QByteArray>{s} << false << QStringList{"S|7@U[a To b]:0A|"} << 0;
    QTest::newRow("split inside the prefix") << QList<QByteArray>{"QV", "%@S7@U[a To b]:0A$&%@"} << false
                                            << QStringList{"S|7@U[a To b]:0A|"} << 0;
    QTest::newRow("split inside the end marker") << QList<QByteArray>{"QV%@S7@U[a To b]:0A$&", "%@"} << false
                                                << QStringList{"S|7@U[a To b]:0A|"} << 0;
    QTest::newRow("two glued") << QList<QByteArray>{s + l} << false
                               << QStringList{"S|7@U[a To b]:0A|", "L|1,2,@Ua,b,|"} << 0;
    QTest::newRow("glued and split") << QList<QByteArray>{s + "QV%@L1,", "2,@Ua,b,$&%@"} << false
                                     << QStringList{"S|7@U[a To b]:0A|", "L|1,2,@Ua,b,|"} << 0;
    QTest::newRow("text before a frame") << QList<QByteArray>{"hello" + s} << false
                                         << QStringList{"S|7@U[a To b]:0A|"} << 1;
    QTest::newRow("text between frames") << QList<QByteArray>{s + "xx" + l} << false
                                         << QStringList{"S|7@U[a To b]:0A|", "L|1,2,@Ua,b,|"} << 1;
    // A frame with an unknown letter counts as two errors, while a run of stray text in the rows
    // above counts as one. The good frame behind it must still come out.
    QTest::newRow("unknown letter") << QList<QByteArray>{"QV%@Z1@U2$&%@" + s} << false
                                    << QStringList{"S|7@U[a To b]:0A|"} << 2;
    // The first frame has no end marker when the next prefix arrives. It is given up as one error,
    // and its bytes must not leak into the body of the frame that follows.
    QTest::newRow("frame cut off by the next") << QList<QByteArray>{"QV%@S7@U[a" + s} << false
                                               << QStringList{"S|7@U[a To b]:0A|"} << 1;
    // Nothing marks the end of a trailer, so it is closed either by the next prefix, as here, or
    // by flush. The next two rows use the same bytes: without the flush no frame comes out and no
    // error is counted, and with it both pieces are joined into one trailer.
    QTest::newRow("presence trailer ends at the next frame")
        << QList<QByteArray>{"QV%@F1,@Ua,$&%@zhang" + s} << false
        << QStringList{"F|1,@Ua,|zhang", "S|7@U[a To b]:0A|"} << 0;
    QTest::newRow("presence trailer waits for quiet") << QList<QByteArray>{"QV%@O1,@Ua,$&%@zh", "ang"} << false
                                                      << QStringList{} << 0;
    QTest::newRow("presence trailer whole after quiet") << QList<QByteArray>{"QV%@O1,@Ua,$&%@zh", "ang"} << true
                                                        << QStringList{"O|1,@Ua,|zhang"} << 0;
    QTest::newRow("half a prefix at the end waits") << QList<QByteArray>{s + "QV%"} << false
                                                    << QStringList{"S|7@U[a To b]:0A|"} << 0;
}

void TestMessageChannel::readerCutsFrames()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(bool, flushAtEnd);
    QFETCH(QStringList, frames);
    QFETCH(int, errors);

    FrameReader r = messageReader();
    QStringList got;
    for (const QByteArray &b : reads) {
        // The reader is emptied after every read and keeps its state in between, so a frame spread
        // over two reads has to come out after the second.
        r.append(b);
        for (const auto &f : readAll(r))
            got << frameText(f);
    }
    if (flushAtEnd) {
        r.flush();
        for (const auto &f : readAll(r))
            got << frameText(f);
    }
    QCOMPARE(got, frames);
    QCOMPARE(r.errorCount(), errors);
    // The running counter and the list of collected errors must agree. takeErrors is called last
    // so that it cannot influence the count checked before it.
    QCOMPARE(r.takeErrors().size(), errors);
}

void TestMessageChannel::readerHandsOutFixedSizeFramesWhole()
{
    // Raw sound may hold the prefix and the end marker; a fixed-size frame
    // is taken by its length alone, and a control frame after it is intact.
    FrameReader r;
    r.endAtMarker("P");
    r.fixedSize('L', 10);
    // The body is exactly 10 bytes: 4 of prefix, 4 of end marker, a zero byte and 0xff. The
    // explicit length is needed because a plain C string would stop at the zero. With the 5 bytes
    // of prefix and letter in front, audio.mid(5) is the body again.
    const QByteArray audio = "QV%@L" + QByteArray("QV%@$&%@\x00\xff", 10);
    const QByteArray control = "QV%@PAlice@UOFFDBob$&%@";
    const QByteArray stream = audio + control + audio;
    // Tries every split of the stream into two reads, including an empty first or second one. A
    // fresh reader for each cut keeps one split from affecting the next, and the result must be
    // the same three frames without an error.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        FrameReader rr;
        rr.endAtMarker("P");
        rr.fixedSize('L', 10);
        rr.append(stream.left(cut));
        Frames got = readAll(rr);
        rr.append(stream.mid(cut));
        got += readAll(rr);
        QCOMPARE(got.size(), 3);
        QCOMPARE(got[0].command, 'L');
        QCOMPARE(got[0].body, audio.mid(5));
        QCOMPARE(got[1].command, 'P');
        QCOMPARE(got[1].body, QByteArray("Alice@UOFFDBob"));
        QCOMPARE(got[2].body, audio.mid(5));
        QCOMPARE(rr.errorCount(), 0);
    }
    Q_UNUSED(r);
}

void TestMessageChannel::readerSurvivesRandomAndMutatedFrames()
{
    // Random and mutated frames, each followed by a good one: nothing
    // crashes or hangs, the buffer stays within its limit, whatever is not
    // a frame is reported, and the good frame behind it is always found.
    QRandomGenerator rng(20261213);
    // One valid frame for each letter the reader knows, with trailers on F and O, so that
    // mutations reach the trailer handling as well as the plain frames.
    const QList<QByteArray> seeds = {
        MessageFrame::encode('S', "7", MessageText::build("甲", "乙", TextScrambler::scramble("你好", "pewdo"))),
        MessageFrame::encode('L', "1,2,", "甲,乙,"), MessageFrame::encode('F', "1,", "甲,", "甲"),
        MessageFrame::encode('E', "3@丙", "[甲 To 丙]:00"), MessageFrame::encode('O', "1,", "甲,", "乙")};
    const QByteArray good = MessageFrame::encode('S', "9", "[x To y]:0011");
    const QByteArray alphabet = "QV%@$&US,[]:@FLEO0123456789ABCDEF";
    MessageChannel channel;
    channel.OwnUserId = QStringLiteral("7");
    channel.OwnUserName = QStringLiteral("乙");
    FrameReader r = messageReader();
    // A small limit lets the buffer check below mean something: input that never completes a frame
    // must not pile up over the 100000 rounds.
    r.setLimit(4096);
    int goodFound = 0;
    for (int i = 0; i < 100000; ++i) {
        QByteArray f;
        // Every third round is pure noise of 1 to 59 bytes, with about a third of them of any
        // value and the rest from the alphabet, which makes partial prefixes and markers likely.
        // The other rounds damage a valid frame.
        if (i % 3 == 0) {
            f.resize(rng.bounded(1, 60));
            for (char &c : f)
                c = rng.bounded(3) == 0 ? char(rng.bounded(256)) : alphabet.at(rng.bounded(alphabet.size()));
        } else {
            f = seeds.at(rng.bounded(seeds.size()));
            // Applies 1 to 3 changes. Removing or truncating can leave nothing, and the loop then
            // stops, because bounded and the index need at least one byte.
            for (int m = rng.bounded(1, 4); m > 0 && !f.isEmpty(); --m) {
                const int at = rng.bounded(f.size());
                switch (rng.bounded(4)) {
                case 0: f[at] = char(rng.bounded(256)); break;
                case 1: f.remove(at, 1); break;
                case 2: f.insert(at, alphabet.at(rng.bounded(alphabet.size()))); break;
                default: f.truncate(at); break;
                }
            }
        }
        const int errorsBefore = r.errorCount();
        r.append(f);
        Frames got = readAll(r);
        r.append(good);
        got += readAll(r);
        QVERIFY(r.buffered() <= 4096 + good.size());
        // The good frame must be the last one out and have its exact body. The 9 bytes taken off
        // are 4 of prefix, 1 letter and 4 of end marker.
        const bool found = !got.isEmpty() && got.last().command == 'S' && got.last().body == good.mid(5, good.size() - 9);
        goodFound += found;
        // The channel's own rules take the same bytes without harm.
        channel.receive(f + good);
        // The good frame may be missed only if an error was counted in the same round, so nothing
        // is lost silently. On failure the damaged bytes are printed as hex.
        QVERIFY2(found || r.errorCount() > errorsBefore, f.toHex().constData());
        if (!found) {
            // The good frame is a trailer's end: the next read finds it.
            r.flush();
            readAll(r);
        }
    }
    // Without this floor, a reader that reported an error each round and found nothing would pass
    // the check inside the loop.
    QVERIFY(goodFound > 95000);
}

void TestMessageChannel::frameAndTextLayout()
{
    MessageChannel c;
    c.OwnUserId = QStringLiteral("3");
    c.OwnUserName = QStringLiteral("张三");
    const QByteArray frame = c.messageFrame(QStringLiteral("5,6,"), QStringLiteral("李四,王五,"), QStringLiteral("你好"));
    QVERIFY(frame.startsWith("QV%@S5,6,@U"));
    QVERIFY(frame.endsWith("$&%@"));
    // "QV%@S5,6,@U" is 11 bytes and the end marker 4, so cutting 11 in front and 15 in total
    // leaves just the text field.
    const QString b = TextScrambler::fromGbk(frame.mid(11, frame.size() - 15));
    const MessageText m = MessageText::split(b);
    QVERIFY(m.wellFormed);
    QCOMPARE(m.sender, QStringLiteral("张三"));
    QCOMPARE(m.recipients, QStringLiteral("李四,王五,"));
    // unscramble can come back without a value. The "?" stands in for that case, so a failure
    // shows up as a mismatch and not as access to an empty optional.
    QCOMPARE(TextScrambler::unscramble(m.body, QStringLiteral("pewdo")).value_or("?"), QStringLiteral("你好"));
    // The names travel as GBK bytes.
    QVERIFY(frame.contains(TextScrambler::toGbk(QStringLiteral("张三"))));
    // A text field lacking either its opening or its closing bracket is not well formed.
    QVERIFY(!MessageText::split(QStringLiteral("张三 To 李四]:x")).wellFormed);
    QVERIFY(!MessageText::split(QStringLiteral("[张三 To 李四:x")).wellFormed);
}

void TestMessageChannel::receivedFramesAsTheUserSeesThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");     // message text, or empty for none
    // True when the bytes must count as a sign that the line is alive. Any complete frame in the
    // rows does, even one that is addressed to another id or cannot be read; stray text does not.
    QTest::addColumn<bool>("lifeSign");
    QTest::addColumn<int>("badFrames");

    const QString hello = TextScrambler::scramble(QStringLiteral("你好"), QStringLiteral("pewdo"));
    const QString alive = TextScrambler::scramble(QStringLiteral("Con&&nected"), QStringLiteral("pewdo"));
    QTest::newRow("message") << MessageFrame::encode('S', "7", "[甲 To 乙]:" + hello) << "[甲 To 乙]:你好" << true << 0;
    QTest::newRow("foreign id") << MessageFrame::encode('S', "8", "[甲 To 乙]:" + hello) << QString() << true << 0;
    // A message from the user to himself with this body is the channel's own keep-alive coming
    // back. It proves the line works but must not appear as a message.
    QTest::newRow("keep-alive echo") << MessageFrame::encode('S', "7", "[乙 To 乙]:" + alive) << QString() << true << 0;
    // An unreadable message is not dropped: the user sees a notice with sender and recipients left
    // empty. Only the row with the bad hex body also counts as a bad frame.
    QTest::newRow("malformed field B") << MessageFrame::encode('S', "7", "甲 To 乙:" + hello)
                                       << "[ To ]:*** 系统提示：出现异常，未收到信息 ***" << true << 0;
    QTest::newRow("body not hex") << MessageFrame::encode('S', "7", "[甲 To 乙]:xyz!")
                                  << "[ To ]:*** 系统提示：出现异常，未收到信息 ***" << true << 1;
    QTest::newRow("no prefix") << QByteArray("hello ") << QString() << false << 1;
}

void TestMessageChannel::receivedFramesAsTheUserSeesThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, lifeSign);
    QFETCH(int, badFrames);

    MessageChannel c;
    c.OwnUserId = QStringLiteral("7");
    c.OwnUserName = QStringLiteral("乙");
    // Both liveness fields start in the state of no sign of life, a waiting mark and an invalid
    // time, so the checks below show whether receive itself changed them.
    c.LivenessMark = MessageChannel::WaitingMark;
    c.LastFrameTime = QDateTime();
    QSignalSpy messages(&c, &MessageChannel::messageReceived);
    QSignalSpy bad(&c, &MessageChannel::badFrame);
    c.receive(bytes);
    c.receive("QV%@"); // a prefix left waiting is no bad frame yet
    QCOMPARE(messages.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(messages.first().first().value<MessageText>().text(), shown);
    QCOMPARE(c.LastFrameTime.isValid(), lifeSign);
    QCOMPARE(c.LivenessMark, lifeSign ? MessageChannel::LiveMark : MessageChannel::WaitingMark);
    QCOMPARE(bad.size(), badFrames);
}

void TestMessageChannel::messagesPresenceAndOfflineOverLoopback()
{
    MessageTestServer server;
    QVERIFY(server.start());
    User a(QStringLiteral("1"), QStringLiteral("张三"), server.port());
    User b(QStringLiteral("2"), QStringLiteral("李四"), server.port());
    // a connects first so that it is there to be told when b comes on line.
    a.channel.connectToServer();
    QTRY_VERIFY(a.channel.isConnected());
    QCOMPARE(a.lines.last(), QStringLiteral("*****  已经连接   *****"));
    b.channel.connectToServer();
    QTRY_VERIFY(b.channel.isConnected());
    QTRY_COMPARE(server.online(), 2);
    QTRY_VERIFY(a.presence.contains(QStringLiteral("李四+")));
    // The list may name the two users in either order.
    QTRY_VERIFY(a.lastIds == QStringLiteral("1,2,") || a.lastIds == QStringLiteral("2,1,"));

    QVERIFY(a.channel.requestUserList());
    QCOMPARE(a.channel.sendMessage(QStringLiteral("2"), QStringLiteral("李四"), QStringLiteral("下午三点开会")),
             MessageChannel::Sent);
    QTRY_COMPARE(b.messages.size(), 1);
    QCOMPARE(b.messages.first().text(), QStringLiteral("[张三 To 李四]:下午三点开会"));

    // A recipient who is off line comes back as undelivered, with the text.
    QCOMPARE(a.channel.sendMessage(QStringLiteral("2,9,"), QStringLiteral("李四,王五,"), QStringLiteral("周报")),
             MessageChannel::Sent);
    // Of the ids 2 and 9 only 2 is on line. b therefore gets his second message, while a gets back
    // one entry for 9 alone, with the readable text as it was typed.
    QTRY_COMPARE(a.undelivered, QStringList{QStringLiteral("9@王五:周报")});
    QTRY_COMPARE(b.messages.size(), 2);

    // b leaves by his own command and stays away.
    b.channel.stopByUser();
    QTRY_VERIFY(a.presence.contains(QStringLiteral("李四-")));
    QTRY_COMPARE(a.lastIds, QStringLiteral("1,"));
    QVERIFY(b.lines.contains(QStringLiteral("***** 连接中断 *****")));
}

void TestMessageChannel::userDisconnectIsNotUndoneByTheTimers()
{
    MessageTestServer server;
    QVERIFY(server.start());
    User a(QStringLiteral("1"), QStringLiteral("张三"), server.port());
    a.channel.connectToServer();
    QTRY_COMPARE(server.online(), 1);
    QVERIFY(a.channel.askServerRunning());

    a.channel.stopByUser();
    QTRY_COMPARE(server.online(), 0);
    // Many times the reconnect waits: nobody connects again.
    QTest::qWait(20 * User::fast().autoConnectMs);
    QVERIFY(!a.channel.isConnected());
    QVERIFY(!a.channel.isConnecting());
    QCOMPARE(server.online(), 0);
    QVERIFY(!a.channel.autoConnectRunning());
    QVERIFY(!a.lines.contains(QStringLiteral("***** 连接中断=>正在尝试重新连接 *****")));

    // The user's own connect brings back the channel and its timers, so a
    // connection lost afterwards is made again by itself.
    a.channel.connectToServer();
    QTRY_COMPARE(server.online(), 1);
    QVERIFY(a.channel.askServerRunning());
    // The channel keeps the port it was given, so the server has to come back on the same one to
    // be found again.
    const quint16 port = server.port();
    server.stop();
    QTRY_VERIFY(!a.channel.isConnected());
    QTest::qWait(100);
    QVERIFY(server.start(port));
    QTRY_VERIFY_WITH_TIMEOUT(a.channel.isConnected(), 10000);
}

// Without a connection both calls refuse through their return value and tell the user no line.
void TestMessageChannel::sendingWithoutConnection()
{
    MessageChannel c;
    QSignalSpy lines(&c, &MessageChannel::line);
    QCOMPARE(c.sendMessage(QStringLiteral("2"), QStringLiteral("李四"), QStringLiteral("x")), MessageChannel::NotConnected);
    QVERIFY(!c.requestUserList());
    QCOMPARE(lines.size(), 0);
}

void TestMessageChannel::listRequestWhileConnectingGoesOutOnceConnected()
{
    MessageTestServer server;
    QVERIFY(server.start());
    User a(QStringLiteral("1"), QStringLiteral("张三"), server.port());
    a.channel.connectToServer();
    // No event has been processed since the call, so the socket cannot have finished connecting.
    // The list request below is thus made in the connecting state, where it is accepted and held
    // back.
    QVERIFY(a.channel.isConnecting());
    QVERIFY(a.channel.requestUserList());
    // The channel's own F frame has to reach the server before the held L request.
    QTRY_COMPARE(server.received.size(), 2);
    QCOMPARE(server.received.at(0).first, 'F');
    QCOMPARE(server.received.at(1).first, 'L');
    QCOMPARE(server.received.at(1).second, QStringLiteral("1@U张三"));
}

void TestMessageChannel::keepAliveAndReconnect()
{
    // A server that takes the connection and answers only when told to.
    QTcpServer mute;
    QVERIFY(mute.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> peers;
    QByteArray heard;
    connect(&mute, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *s = mute.nextPendingConnection()) {
            peers << s;
            connect(s, &QTcpSocket::readyRead, this, [&heard, s] { heard += s->readAll(); });
        }
    });
    MessageChannel::Timing t = User::fast();
    t.silenceMs = 0; // every look finds the line silent
    // Longer than the usual 120 ms, so the test can see the waiting state and write its answer
    // before the wait runs out.
    t.answerWaitMs = 400;
    User a(QStringLiteral("1"), QStringLiteral("张三"), mute.serverPort(), t);
    bool liveAtAnswer = false;
    bool waitStopped = false;
    // The state is recorded inside the signal. With silenceMs at 0 the next look, 40 ms later, may
    // send another keep-alive and set the waiting mark again before a check outside could read it.
    connect(&a.channel, &MessageChannel::userList, this, [&] {
        liveAtAnswer = a.channel.LivenessMark == MessageChannel::LiveMark;
        waitStopped = !a.channel.answerWaitRunning();
    });
    a.channel.connectToServer();
    QTRY_VERIFY(a.channel.isConnected());
    // The keep-alive is a message from the user to himself, and waits for
    // a sign of life.
    QTRY_VERIFY(heard.contains("QV%@S1@U[" + TextScrambler::toGbk(QStringLiteral("张三 To 张三")) + "]:"));
    QCOMPARE(a.channel.LivenessMark, MessageChannel::WaitingMark);
    QVERIFY(a.channel.answerWaitRunning());
    peers.last()->write(MessageFrame::encode('L', "1,", "张三,"));
    QTRY_VERIFY(liveAtAnswer && waitStopped);
    // Then silence: the connection is dropped and made again.
    QTRY_VERIFY(a.lines.contains(QStringLiteral("***** 连接中断=>正在尝试重新连接 *****")));
    QTRY_VERIFY(peers.size() >= 2);
}

void TestMessageChannel::connectFailuresAskToCheckTheNetwork()
{
    // A port nobody listens on: every attempt ends in a socket error, which
    // counts as an attempt of its own.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Listening and closing again yields a port number that was free a moment ago, which is how
    // the connects come to be refused.
    probe.close();
    MessageChannel::Timing t = User::fast();
    // With a minute between automatic retries, the attempts counted here are the four the loop
    // makes.
    t.autoConnectMs = 60000;
    User a(QStringLiteral("1"), QStringLiteral("张三"), port, t);
    const QString check = QStringLiteral("*=*=*=* 请检查网络是否连通 *=*=*=*");
    for (int attempt = 1; attempt <= 4; ++attempt) {
        a.channel.connectToServer();
        // Checked before the attempt's own error is awaited: the hint must be absent right after
        // the third call and present right after the fourth.
        QCOMPARE(a.lines.contains(check), attempt == 4);
        QTRY_VERIFY(a.lines.count(QStringLiteral("***** 连接失败:连接已关闭 *****")) == attempt);
    }
    QVERIFY(a.channel.autoConnectRunning());
    QCOMPARE(a.channel.StoppedByUser, 1);
}

void TestMessageChannel::tenThousandMessagesSplitAndGlued()
{
    MessageTestServer server;
    // The server cuts its output at random places, so frames reach the clients split and glued as
    // in the reader tests, but through real sockets.
    server.chopRandomly = true;
    QVERIFY(server.start());
    User a(QStringLiteral("1"), QStringLiteral("张三"), server.port());
    User b(QStringLiteral("2"), QStringLiteral("李四"), server.port());
    QSignalSpy badA(&a.channel, &MessageChannel::badFrame);
    QSignalSpy badB(&b.channel, &MessageChannel::badFrame);
    a.channel.connectToServer();
    b.channel.connectToServer();
    QTRY_COMPARE(server.online(), 2);
    QTRY_VERIFY(a.presence.contains(QStringLiteral("李四+")));
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        QCOMPARE(a.channel.sendMessage("2", "李四", QStringLiteral("消息%1 甲→乙").arg(i)), MessageChannel::Sent);
        QCOMPARE(b.channel.sendMessage("1", "张三", QStringLiteral("消息%1 乙→甲").arg(i)), MessageChannel::Sent);
        // Sending only queues data. Running the event loop every 500 rounds lets the sockets move
        // some of it while the loop is still sending.
        if (i % 500 == 0)
            QCoreApplication::processEvents();
    }
    QTRY_COMPARE_WITH_TIMEOUT(b.messages.size(), count, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(a.messages.size(), count, 60000);
    // The number in each text must match its position, which shows up a lost, doubled or swapped
    // message that the total alone could hide.
    for (int i = 0; i < count; ++i) {
        QCOMPARE(b.messages.at(i).body, QStringLiteral("消息%1 甲→乙").arg(i));
        QCOMPARE(a.messages.at(i).body, QStringLiteral("消息%1 乙→甲").arg(i));
    }
    QCOMPARE(badA.size(), 0);
    QCOMPARE(badB.size(), 0);
}

void TestMessageChannel::serverRestartReconnects()
{
    MessageTestServer server;
    QVERIFY(server.start());
    const quint16 port = server.port();
    User a(QStringLiteral("1"), QStringLiteral("张三"), port);
    User b(QStringLiteral("2"), QStringLiteral("李四"), port);
    a.channel.connectToServer();
    b.channel.connectToServer();
    QTRY_COMPARE(server.online(), 2);
    server.stop();
    QTRY_VERIFY(!a.channel.isConnected());
    QTRY_VERIFY(!b.channel.isConnected());
    QVERIFY(a.lines.contains(QStringLiteral("***** 连接中断 *****")));
    // The channels' timers keep trying; the server comes back on its port.
    QTest::qWait(150);
    QVERIFY(server.start(port));
    QTRY_VERIFY_WITH_TIMEOUT(a.channel.isConnected() && b.channel.isConnected(), 10000);
    // A channel can see itself connected before the server has registered it. Sending before both
    // are on line again could bring the message back as undelivered.
    QTRY_COMPARE(server.online(), 2);
    QCOMPARE(a.channel.sendMessage("2", "李四", QStringLiteral("又连上了")), MessageChannel::Sent);
    QTRY_COMPARE(b.messages.size(), 1);
    QCOMPARE(b.messages.first().body, QStringLiteral("又连上了"));
}

// Creates the application object that the sockets and timers need and runs the private slots as
// tests. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestMessageChannel)
#include "tst_messagechannel.moc"
