/*
 * Carries the instant-message conversation over one socket. Bytes go from onReadyRead through
 * receive to the frame reader, and handle turns whole frames into signals. askServerTick looks for
 * silence and sends a keep-alive; any frame that comes in ends the wait, otherwise answerWaitTick
 * closes the connection and starts the reconnect timer. autoConnectTick then tries until
 * onConnected stops it and starts askServerTick's timer again. OwnUserId and OwnUserName must be
 * set before connecting: onConnected announces them and handle filters by them.
 */
#include "messagechannel.h"

#include "messagelog.h"

#include <QHostAddress>
#include <algorithm>
#include <QTcpSocket>
#include <QTimer>
#include <clock.h>
#include <textscrambler.h>

// Both a value of LivenessMark and the text that sendKeepAlive sends; handle knows a returning
// keep-alive by this text and keeps it from the user.
const QString MessageChannel::LiveMark = QStringLiteral("Con&&nected");
const QString MessageChannel::WaitingMark = QStringLiteral("DisConnected");

namespace {
const QString BrokenMessage = QStringLiteral("*** 系统提示：出现异常，未收到信息 ***");
const QString ReceptionError = QStringLiteral("     接收消息异常：可能消息在网络传递中有误");

QTimer *makeTimer(QObject *parent, int ms, bool singleShot = false)
{
    auto *t = new QTimer(parent);
    t->setInterval(ms);
    t->setSingleShot(singleShot);
    return t;
}
} // namespace

MessageChannel::MessageChannel(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    m_reader.endAtMarker("FLSEO");
    // F and O must be in the marker letters too; their frame is held back after the end marker
    // until the trailer is known to be complete.
    m_reader.withTrailer("FO");
    m_askServer = makeTimer(this, m_timing.askServerMs);
    m_answerWait = makeTimer(this, m_timing.answerWaitMs);
    m_autoConnect = makeTimer(this, m_timing.autoConnectMs);
    // Single shot, and started again by each receive that leaves a trailer open, so the wait
    // counts from the last bytes read.
    m_trailerWait = makeTimer(this, m_timing.trailerWaitMs, true);
    connect(m_askServer, &QTimer::timeout, this, &MessageChannel::askServerTick);
    connect(m_answerWait, &QTimer::timeout, this, &MessageChannel::answerWaitTick);
    connect(m_autoConnect, &QTimer::timeout, this, &MessageChannel::autoConnectTick);
    connect(m_trailerWait, &QTimer::timeout, this, [this] {
        m_reader.flush();
        // No new bytes: this call only fetches the frame that flush has released.
        receive(QByteArray());
    });
    // Silence is measured from construction until the first frame arrives.
    LastFrameTime = Clock::now();
    connect(m_socket, &QTcpSocket::connected, this, &MessageChannel::onConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &MessageChannel::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &MessageChannel::onError);
    connect(m_socket, &QTcpSocket::readyRead, this, &MessageChannel::onReadyRead);
}

MessageChannel::~MessageChannel()
{
    // Closing at the end: nothing is reported any more.
    m_socket->disconnect(this);
    m_socket->abort();
}

void MessageChannel::setTiming(const Timing &timing)
{
    // silenceMs has no timer of its own; askServerTick reads it from here at each tick. A running
    // timer starts its wait afresh with the new interval.
    m_timing = timing;
    m_askServer->setInterval(timing.askServerMs);
    m_answerWait->setInterval(timing.answerWaitMs);
    m_autoConnect->setInterval(timing.autoConnectMs);
    m_trailerWait->setInterval(timing.trailerWaitMs);
}

bool MessageChannel::isConnected() const
{
    // The flag stays 1 from disconnectFromServer or onError until onConnected clears it, so an
    // open socket alone does not count as connected.
    return m_socket->state() == QAbstractSocket::ConnectedState && StoppedByUser != 1;
}

bool MessageChannel::isConnecting() const
{
    const auto s = m_socket->state();
    return s == QAbstractSocket::HostLookupState || s == QAbstractSocket::ConnectingState;
}

bool MessageChannel::askServerRunning() const { return m_askServer->isActive(); }
bool MessageChannel::answerWaitRunning() const { return m_answerWait->isActive(); }
bool MessageChannel::autoConnectRunning() const { return m_autoConnect->isActive(); }

void MessageChannel::connectToServer()
{
    disconnectFromServer();
    bool ok = false;
    const int port = PortText.trimmed().toInt(&ok);
    // Text that is no number, or lies outside 1 to 65535, becomes port 0: "70000" parses but is
    // too large. The try is still made and counted.
    m_socket->connectToHost(Host.trimmed(), ok && port > 0 && port < 65536 ? quint16(port) : quint16(0));
    ++ConnectAttempts;
    // A try that fails is counted again in onError. If each error arrives after the call, three
    // failed tries bring the count to 6 and the fourth call to 7, so the hint appears then.
    // onConnected resets the count.
    if (ConnectAttempts > 5)
        emit line(QStringLiteral("*=*=*=* 请检查网络是否连通 *=*=*=*"));
}

void MessageChannel::disconnectFromServer()
{
    m_socket->abort();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->close();
    // Half a frame from the old connection must not be joined to the first bytes of the next one;
    // the trailer timer stops for the same reason.
    m_reader.clear();
    m_trailerWait->stop();
    // Set on every close, also when answerWaitTick or connectToServer asks for it, not only on the
    // user's wish.
    StoppedByUser = 1;
}

void MessageChannel::stopByUser()
{
    // The timers go first: a later askServerTick would find the channel down and start the
    // reconnect timer again.
    m_askServer->stop();
    m_answerWait->stop();
    m_autoConnect->stop();
    disconnectFromServer();
}

void MessageChannel::onConnected()
{
    const QHostAddress peer = m_socket->peerAddress();
    const QHostAddress v4(peer.toIPv4Address());
    emit statusChanged(QStringLiteral("连接到: ") + (v4.isNull() ? peer.toString() : v4.toString()));
    emit line(QStringLiteral("*****  已经连接   *****"));
    ConnectAttempts = 0;
    StoppedByUser = 0;
    // Goes out ahead of the queued frames, which follow in the order they were handed over.
    write(MessageFrame::encode('F', OwnUserId, OwnUserName));
    m_autoConnect->stop();
    if (!m_askServer->isActive())
        m_askServer->start();
    // What was handed over while the connection was being made.
    const QByteArrayList queued = std::exchange(m_queued, {});
    for (const QByteArray &frame : queued)
        write(frame);
    emit connected();
}

void MessageChannel::onDisconnected()
{
    // Starts no reconnect itself; that is left to onError, answerWaitTick and askServerTick.
    m_queued.clear();
    emit statusChanged(QStringLiteral("连接中断"));
    emit line(QStringLiteral("***** 连接中断 *****"));
    emit disconnected();
}

void MessageChannel::onError()
{
    qCInfo(lcMessaging).noquote() << "message channel:" << m_socket->errorString();
    // Only S frames are messages the user would miss; a queued user-list request is dropped
    // without a signal.
    const int lost = int(std::count_if(m_queued.cbegin(), m_queued.cend(),
                                       [](const QByteArray &f) { return f.startsWith("QV%@S"); }));
    if (!m_queued.isEmpty())
        qCInfo(lcMessaging) << m_queued.size() << "frames handed over while connecting were not sent";
    m_queued.clear();
    if (lost > 0)
        emit queuedMessagesLost(lost);
    StoppedByUser = 1;
    ++ConnectAttempts;
    emit statusChanged(QStringLiteral("连接失败"));
    emit line(QStringLiteral("***** 连接失败:连接已关闭 *****"));
    // Starting an active timer would begin its wait again, so repeated errors would keep pushing
    // the next try back.
    if (!m_autoConnect->isActive())
        m_autoConnect->start();
    m_socket->abort();
}

bool MessageChannel::write(const QByteArray &frame)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // True means the socket took the whole frame into its buffer, not that the server has received
    // it.
    return m_socket->write(frame) == frame.size();
}

bool MessageChannel::queue(const QByteArray &frame)
{
    // When the queue is full the new frame is refused and the older ones stay.
    if (m_queued.size() >= MaxQueuedFrames)
        return false;
    m_queued << frame;
    return true;
}

bool MessageChannel::requestUserList()
{
    const QByteArray frame = MessageFrame::encode('L', OwnUserId, OwnUserName);
    if (isConnecting())
        return queue(frame);
    return isConnected() && write(frame);
}

QByteArray MessageChannel::messageFrame(const QString &ids, const QString &names, const QString &text) const
{
    // Only the text is scrambled; the header with sender and recipient names stays readable for
    // MessageText::split.
    return MessageFrame::encode('S', ids,
                                MessageText::build(OwnUserName, names, TextScrambler::scramble(text, TextScrambler::MessageKey)));
}

MessageChannel::SendResult MessageChannel::sendMessage(const QString &ids, const QString &names, const QString &text,
                                                      bool queueWhileConnecting)
{
    if (queueWhileConnecting && isConnecting())
        return queue(messageFrame(ids, names, text)) ? Queued : Failed;
    // Without queueWhileConnecting, a connection still being made also ends here as NotConnected.
    if (!isConnected())
        return NotConnected;
    return write(messageFrame(ids, names, text)) ? Sent : Failed;
}

void MessageChannel::sendKeepAlive()
{
    // A message to the own id. The result of write is not looked at: if nothing comes back,
    // answerWaitTick notices.
    write(messageFrame(OwnUserId, OwnUserName, LiveMark));
}

void MessageChannel::askServerTick()
{
    if (!isConnected()) {
        if (!m_autoConnect->isActive())
            m_autoConnect->start();
        return;
    }
    // With a tick every 60 s and a limit of 300 s, a frame at second 30 is 270 s old at second
    // 300, so nothing is sent; at second 360 it is 330 s old and the keep-alive goes out.
    if (LastFrameTime.isValid() && LastFrameTime.msecsTo(Clock::now()) < m_timing.silenceMs)
        return;
    LivenessMark = WaitingMark;
    sendKeepAlive();
    // Not restarted while running: the ticks come every 60 s, so a wait of 180 s would never run
    // out.
    if (!m_answerWait->isActive())
        m_answerWait->start();
}

void MessageChannel::answerWaitTick()
{
    // handle stops this timer on any frame, so the mark still waiting means nothing has arrived
    // since the keep-alive.
    if (LivenessMark != LiveMark) {
        qCInfo(lcMessaging) << "message server gave no sign of life; connecting again";
        disconnectFromServer();
        if (!m_autoConnect->isActive())
            m_autoConnect->start();
        return;
    }
    LivenessMark = WaitingMark;
    m_answerWait->stop();
}

void MessageChannel::autoConnectTick()
{
    if (isConnected())
        return;
    // onConnected starts it again. The reconnect timer itself keeps running, and a try still under
    // way at its next tick is given up for a new one.
    m_askServer->stop();
    emit line(QStringLiteral("***** 连接中断=>正在尝试重新连接 *****"));
    connectToServer();
}

void MessageChannel::onReadyRead()
{
    receive(m_socket->readAll());
}

void MessageChannel::receive(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        m_reader.append(bytes);
    FrameReader::Frame frame;
    // One read may complete several frames, or none.
    while (m_reader.next(frame))
        handle(frame);
    reportErrors();
    if (m_reader.waitsForTrailer())
        m_trailerWait->start();
}

void MessageChannel::reportErrors()
{
    for (const QString &why : m_reader.takeErrors()) {
        qCDebug(lcMessaging).noquote() << "message channel dropped" << why;
        emit badFrame(why);
    }
}

void MessageChannel::handle(const FrameReader::Frame &frame)
{
    // Any whole frame is a sign of life, even one that is rejected below or meant for somebody
    // else.
    LastFrameTime = Clock::now();
    LivenessMark = LiveMark;
    m_answerWait->stop();

    const QString fields = TextScrambler::fromGbk(frame.body);
    // Searched after decoding, since the byte of "@" can also be the second half of a GBK
    // character. The first "@U" separates: "7@Uab@Uc" gives a = "7" and b = "ab@Uc".
    const qsizetype sep = fields.indexOf(QLatin1String("@U"));
    if (sep < 0) {
        emit badFrame(QStringLiteral("frame %1 without @U").arg(QLatin1Char(frame.command)));
        return;
    }
    const QString a = fields.left(sep);
    const QString b = fields.mid(sep + 2);
    switch (frame.command) {
    case 'S': {
        if (a != OwnUserId)
            return;
        MessageText m = MessageText::split(b);
        if (m.wellFormed) {
            const std::optional<QString> body = TextScrambler::unscramble(m.body, TextScrambler::MessageKey);
            if (body) {
                m.body = *body;
            } else {
                emit badFrame(QStringLiteral("message body is not scrambled text"));
                // Clears sender and recipients as well and makes wellFormed false, so the notice
                // text is filled in below.
                m = MessageText{};
            }
        }
        if (!m.wellFormed)
            m.body = BrokenMessage;
        if (m.wellFormed && m.body == LiveMark)
            return;
        emit messageReceived(m);
        return;
    }
    case 'L':
    case 'F':
    case 'O':
        // An id list without a comma is not taken for a user list, but the presence signal for F
        // and O still goes out.
        if (a.contains(QLatin1Char(',')))
            emit userList(a, b);
        if (frame.command != 'L')
            emit presence(TextScrambler::fromGbk(frame.trailer), frame.command == 'F');
        return;
    case 'E': {
        // Field A is the recipient as id@name: "12@Li" gives id "12" and name "Li"; without "@"
        // all of it is the id.
        const qsizetype at = a.indexOf(QLatin1Char('@'));
        const QString id = at < 0 ? a : a.left(at);
        const QString name = at < 0 ? QString() : a.mid(at + 1);
        const MessageText m = MessageText::split(b);
        // Only messages this user wrote are reported back to him.
        if (!m.wellFormed || m.sender != OwnUserName)
            return;
        if (name.contains(QLatin1String("QV%@"))) {
            emit line(ReceptionError);
            return;
        }
        const std::optional<QString> body = TextScrambler::unscramble(m.body, TextScrambler::MessageKey);
        if (!body) {
            emit badFrame(QStringLiteral("undelivered body is not scrambled text"));
            return;
        }
        // A keep-alive that could not be delivered is no news for the user; it has already counted
        // as a sign of life above.
        if (*body != LiveMark)
            emit undelivered(id, name, *body);
        return;
    }
    default:
        return;
    }
}
