// Speed of the message channel on 127.0.0.1, with the message server of
// tools/ between two channels:
//  - latency: one message at a time from one user to the other, the
//    median and the 99th percentile of 2,000 round trips through the server;
//  - throughput: 1,000 messages a second offered for 10 seconds, each
//    received whole and in order, and the most a second when sent at once;
//  - the frame reader alone over 64 MB of frames in reads of 1,500 bytes.
#include "benchtiming.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <framereader.h>
#include <messagechannel.h>
#include <messageserver.h>

namespace {

QTextStream out(stdout);

struct User
{
    MessageChannel channel;
    QList<qint64> arrivals;
    int received = 0;
    int outOfOrder = 0;
    QElapsedTimer *clock = nullptr;

    User(const QString &id, const QString &name, quint16 port, QElapsedTimer *c)
        : clock(c)
    {
        channel.OwnUserId = id;
        channel.OwnUserName = name;
        channel.Host = QStringLiteral("127.0.0.1");
        channel.PortText = QString::number(port);
        QObject::connect(&channel, &MessageChannel::messageReceived, [this](const MessageText &m) {
            arrivals << clock->nsecsElapsed();
            if (m.body != QString::number(received))
                ++outOfOrder;
            ++received;
        });
    }
};

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

double percentile(QList<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.at(qMin<qsizetype>(v.size() - 1, qsizetype(p * v.size())));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MessageServer server;
    if (!server.start(QHostAddress::LocalHost, 0))
        return 1;
    QElapsedTimer clock;
    clock.start();
    User a(QStringLiteral("1"), QStringLiteral("张三"), server.port(), &clock);
    User b(QStringLiteral("2"), QStringLiteral("李四"), server.port(), &clock);
    a.channel.connectToServer();
    b.channel.connectToServer();
    if (!waitFor([&] { return server.online() == 2; }, 5000))
        return 2;

    // Latency: each message waits for the one before.
    QList<double> latencies;
    for (int i = 0; i < 2000; ++i) {
        const qint64 sent = clock.nsecsElapsed();
        a.channel.sendMessage(QStringLiteral("2"), QStringLiteral("李四"), QString::number(b.received));
        const int want = b.received + 1;
        if (!waitFor([&] { return b.received == want; }, 2000))
            return 3;
        latencies << (b.arrivals.last() - sent) / 1e6;
    }
    // No database work here, so no bare side: the load says how busy the
    // machine was.
    out << "latency over the server: median " << percentile(latencies, 0.5) << " ms, 99th percentile "
        << percentile(latencies, 0.99) << " ms, fastest " << percentile(latencies, 0) << " ms, slowest "
        << percentile(latencies, 1) << " ms; load " << BenchTiming::load1() << "\n";

    // Throughput: 1,000 messages a second for 10 seconds, in steps of 10 ms.
    b.received = 0;
    b.outOfOrder = 0;
    b.arrivals.clear();
    int offered = 0;
    QTimer pace;
    pace.setInterval(10);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        for (int k = 0; k < 10 && offered < 10000; ++k)
            a.channel.sendMessage(QStringLiteral("2"), QStringLiteral("李四"), QString::number(offered++));
        if (offered >= 10000)
            pace.stop();
    });
    const qint64 start = clock.nsecsElapsed();
    pace.start();
    waitFor([&] { return b.received == 10000; }, 30000);
    out << "offered 1,000 a second for 10 s: received " << b.received << " of 10000, " << b.outOfOrder
        << " out of order, in " << (clock.nsecsElapsed() - start) / 1e9 << " s\n";

    // As fast as they go.
    b.received = 0;
    b.outOfOrder = 0;
    const qint64 burst = clock.nsecsElapsed();
    for (int i = 0; i < 20000; ++i)
        a.channel.sendMessage(QStringLiteral("2"), QStringLiteral("李四"), QString::number(i));
    waitFor([&] { return b.received == 20000; }, 60000);
    const double seconds = (clock.nsecsElapsed() - burst) / 1e9;
    out << "20,000 sent at once: received " << b.received << ", " << b.outOfOrder << " out of order, "
        << int(b.received / seconds) << " messages a second\n";

    // The reader alone.
    const QByteArray frame = MessageFrame::encode('S', QStringLiteral("2"),
                                                  MessageText::build(QStringLiteral("张三"), QStringLiteral("李四"),
                                                                     QString(80, QLatin1Char('A'))));
    QByteArray stream;
    while (stream.size() < 64 * 1024 * 1024)
        stream += frame;
    FrameReader reader;
    reader.endAtMarker("FLSEO");
    reader.withTrailer("FO");
    QElapsedTimer t;
    t.start();
    qint64 frames = 0;
    FrameReader::Frame f;
    for (qsizetype pos = 0; pos < stream.size(); pos += 1500) {
        reader.append(stream.mid(pos, 1500));
        while (reader.next(f))
            ++frames;
    }
    const double readerSeconds = t.nsecsElapsed() / 1e9;
    out << "frame reader: " << frames << " frames, " << stream.size() / 1e6 / readerSeconds << " MB/s; load "
        << BenchTiming::load1() << "\n";
    out.flush();
    return 0;
}
