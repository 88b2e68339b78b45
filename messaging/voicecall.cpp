/*
 * Runs the signalling and sound traffic of one call over a TCP socket. User actions set State and
 * send a control frame; without a connection they start one, and onConnected() then builds the
 * frame from State. Incoming bytes pass through the frame reader to handleControl(), which moves
 * State on and opens the audio port, or to the port as sound. Captured blocks go the other way
 * through onCaptured(). endCall() brings State back to Idle, and the window learns of changes
 * through signals.
 */
#include "voicecall.h"

#include "audioport.h"
#include "messageframe.h"
#include "messagelog.h"
#include "waveformat.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>
#include <textscrambler.h>

const QString VoiceCall::Idle = QStringLiteral("SDBY");
const QString VoiceCall::NoPeer = QStringLiteral("对方名称");

namespace {
// A sound frame is this prefix and one raw block, without an end marker.
const QByteArray AudioPrefix = QByteArrayLiteral("QV%@L");
}

VoiceCall::VoiceCall(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_clock(new QTimer(this))
{
    // Control frames ('P') end at a marker, sound frames ('L') after a fixed number of bytes,
    // because raw samples may contain the marker's bytes by chance.
    m_reader.endAtMarker("P");
    m_reader.fixedSize('L', WaveFormat::BlockBytes);
    m_reader.setLimit(4096);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &VoiceCall::tick);
    connect(m_socket, &QTcpSocket::connected, this, &VoiceCall::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { receive(m_socket->readAll()); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        qCInfo(lcMessaging).noquote() << "voice channel:" << m_socket->errorString();
        emit statusChanged(QStringLiteral("连接失败"));
        m_socket->abort();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // A half-received frame must not be joined to the first bytes of the next connection.
        m_reader.clear();
        emit statusChanged(QStringLiteral("连接中断!!!"));
        State = Idle;
        m_clock->stop();
        emit clockChanged(QString(), false);
    });
}

VoiceCall::~VoiceCall()
{
    // abort() can emit disconnected at once, and its handler would then emit signals from an
    // object that is being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

// The port stays the caller's: it is not deleted here. The old port is disconnected first, so that
// its captured blocks no longer reach this call.
void VoiceCall::setAudio(AudioPort *audio)
{
    if (m_audio)
        m_audio->disconnect(this);
    m_audio = audio;
    if (m_audio)
        connect(m_audio, &AudioPort::captured, this, &VoiceCall::onCaptured);
}

// tick() adds one to Elapsed at each timeout whatever the interval, so a shorter interval makes
// the shown seconds run faster.
void VoiceCall::setClockInterval(int ms)
{
    m_clock->setInterval(ms);
}

bool VoiceCall::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool VoiceCall::clockRunning() const
{
    return m_clock->isActive();
}

bool VoiceCall::audioOpen() const
{
    return m_audio && m_audio->isOpen();
}

QString VoiceCall::durationText(int seconds)
{
    // 65 gives 65 % 60 = 5 and so "1分5秒"; 120 leaves no remainder and gives "120秒"; 45 gives
    // "0分45秒".
    if (seconds % 60 == 0)
        return QString::number(seconds) + QStringLiteral("秒");
    return QString::number(seconds / 60) + QStringLiteral("分") + QString::number(seconds % 60) + QStringLiteral("秒");
}

void VoiceCall::startClock()
{
    m_clock->start();
}

void VoiceCall::tick()
{
    ++Elapsed;
    emit clockChanged(durationText(Elapsed), true);
}

// The names stand on both sides of the command, and their order depends on it: CALL carries the
// own name first, REPY the peer's, so the caller comes first in both. Without a connection the
// frame is not queued but dropped, and onConnected() makes it again from State. State must
// therefore be set before this is called.
void VoiceCall::sendControl(const QString &a, const QString &command, const QString &b)
{
    const QByteArray frame = "QV%@P" + TextScrambler::toGbk(a) + "@U" + command.toLatin1() + TextScrambler::toGbk(b)
                             + MessageFrame::EndMarker;
    if (isConnected()) {
        m_socket->write(frame);
        return;
    }
    // The connected event sends what the state asks for.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        bool ok = false;
        const int port = PortText.trimmed().toInt(&ok);
        // Text that is no number, or a port outside 1..65535, becomes 0. Without the range check
        // the cast would wrap, and 65537 would turn into port 1.
        m_socket->connectToHost(Host.trimmed(), ok && port > 0 && port < 65536 ? quint16(port) : quint16(0));
    }
}

void VoiceCall::onConnected()
{
    // Must build the same frames as placeCall() and answer(), including the order of the names. In
    // other states only the status is reported.
    if (State == QLatin1String("CALL"))
        m_socket->write("QV%@P" + TextScrambler::toGbk(OwnName) + "@UCALL" + TextScrambler::toGbk(PeerName)
                        + MessageFrame::EndMarker);
    else if (State == QLatin1String("REPY"))
        m_socket->write("QV%@P" + TextScrambler::toGbk(PeerName) + "@UREPY" + TextScrambler::toGbk(OwnName)
                        + MessageFrame::EndMarker);
    emit statusChanged(QStringLiteral("连接语音服务>>>"));
}

void VoiceCall::placeCall()
{
    State = QStringLiteral("CALL");
    emit statusChanged(QStringLiteral("呼叫[") + PeerName + QStringLiteral("]语音通话操作"));
    sendControl(OwnName, QStringLiteral("CALL"), PeerName);
    startClock();
    emit noteToPeer(PeerName, QStringLiteral("呼叫语音通话"));
}

// Acts only if the opener has already put "CALL" into State and chosen a peer; otherwise showing
// the tool leaves the call untouched.
void VoiceCall::startState()
{
    if (State != QLatin1String("CALL") || PeerName.isEmpty() || PeerName == NoPeer)
        return;
    if (PeerName == OwnName) {
        emit statusChanged(QStringLiteral("自己呼叫自己失败！"));
        State = Idle;
        return;
    }
    placeCall();
}

void VoiceCall::call()
{
    if (PeerName == OwnName) {
        emit statusChanged(QStringLiteral("自己呼叫自己失败！"));
        return;
    }
    if (PeerName.trimmed().isEmpty() || PeerName == NoPeer) {
        emit statusChanged(QStringLiteral("请先点击[对方图标或名称]来选择！"));
        return;
    }
    // The call in progress is ended first and its peer told, but without the hang-up sound, since
    // a new call follows at once.
    if (State != Idle)
        endCall(true, false);
    placeCall();
}

void VoiceCall::answer()
{
    State = QStringLiteral("REPY");
    // The peer placed the call, so its name goes first here.
    sendControl(PeerName, QStringLiteral("REPY"), OwnName);
    if (!PeerName.trimmed().isEmpty() && PeerName != NoPeer)
        emit noteToPeer(PeerName, QStringLiteral("接听语音通话"));
}

void VoiceCall::hangUp()
{
    endCall(true, true);
}

void VoiceCall::closeCall()
{
    hangUp();
    // Closed on purpose: nothing to report.
    const QSignalBlocker quiet(m_socket);
    m_socket->abort();
    // With the socket's signals blocked the disconnected handler does not run, so the reader is
    // emptied here. State and clock were already reset by hangUp().
    m_reader.clear();
}

// Ends the call on this side. Only a call in progress tells the peer, and
// only once: a hang-up that answers the peer's own is not sent back.
void VoiceCall::endCall(bool tellPeer, bool playHangUp)
{
    // State has to be tested before it is set to Idle below.
    if (tellPeer && State != Idle && isConnected())
        m_socket->write("QV%@P" + TextScrambler::toGbk(OwnName) + "@UOFFD" + TextScrambler::toGbk(PeerName)
                        + MessageFrame::EndMarker);
    switchAudio(false);
    emit buttonsChanged(true, true);
    // Callers with a text of their own emit it after endCall(), or this one would replace it.
    emit statusChanged(QStringLiteral("提示：等待操作>>>"));
    State = Idle;
    m_clock->stop();
    emit clockChanged(QString(), false);
    if (playHangUp)
        emit sound(QStringLiteral("挂断音"), PlayOnce);
}

// Returns false without a port or when the device cannot be opened. In the second case
// audioSwitched(false) is emitted too, so that the window's sound buttons return to "off". Opening
// an open port or closing a closed one just repeats the signal.
bool VoiceCall::switchAudio(bool open)
{
    if (!m_audio)
        return false;
    if (open) {
        if (!m_audio->isOpen() && !m_audio->open()) {
            emit statusChanged(QStringLiteral("打开声音出错：没有可用的声音设备"));
            emit audioSwitched(false);
            return false;
        }
    } else if (m_audio->isOpen()) {
        m_audio->close();
    }
    emit audioSwitched(open);
    return true;
}

void VoiceCall::onCaptured(const QByteArray &block)
{
    // Sound goes out only during a call, whole blocks only.
    if (State == Idle || !isConnected() || block.size() != WaveFormat::BlockBytes)
        return;
    if (m_socket->write(AudioPrefix + block) < 0) {
        emit statusChanged(QStringLiteral("发送失败!!!"));
        return;
    }
    emit audioSent();
}

void VoiceCall::receive(const QByteArray &bytes)
{
    m_reader.append(bytes);
    FrameReader::Frame f;
    // One read may bring several frames or part of one; the loop takes out the complete ones, and
    // the rest waits in the reader for more bytes.
    while (m_reader.next(f)) {
        if (f.command == 'L') {
            if (m_audio && m_audio->isOpen())
                m_audio->play(f.body);
            continue;
        }
        const QString text = TextScrambler::fromGbk(f.body);
        const qsizetype sep = text.indexOf(QLatin1String("@U"));
        // "@U" and the four command letters take six characters. In "A@UCALLB" the separator is at
        // 1, so the parts are "A", "CALL" from 3 and "B" from 7; either name may be empty.
        if (sep < 0 || text.size() < sep + 6) {
            emit badFrame(QStringLiteral("control frame without a command"));
            continue;
        }
        handleControl(text.left(sep), text.mid(sep + 2, 4), text.mid(sep + 6));
    }
    for (const QString &why : m_reader.takeErrors()) {
        qCDebug(lcMessaging).noquote() << "voice channel dropped" << why;
        emit badFrame(why);
    }
}

void VoiceCall::handleControl(const QString &a, const QString &command, const QString &b)
{
    if (command == QLatin1String("BUSY")) {
        emit statusChanged(QLatin1Char('[') + b + QStringLiteral("]忙，请稍候再呼叫！"));
        emit sound(QStringLiteral("对方忙"), PlayRepeating);
    } else if (command == QLatin1String("OFFD")) {
        // Not answered with an OFFD of our own, a deliberate departure: two
        // peers ending a call would send it back and forth for ever.
        endCall(false, true);
        emit statusChanged(QStringLiteral("对方已经挂断呼叫！"));
    } else if (command == QLatin1String("REPY")) {
        // The peer has answered our call. The clock has run since placeCall(), so Elapsed is
        // zeroed below to count from the answer.
        switchAudio(true);
        emit buttonsChanged(false, false);
        emit statusChanged(QLatin1Char('[') + b + QStringLiteral("]已接听,通话中"));
        State = QStringLiteral("REPY");
        Elapsed = 0;
        emit sound(QStringLiteral("接通音"), PlayOnce);
    } else if (command == QLatin1String("REPE")) {
        emit statusChanged(QStringLiteral("接听[") + a + QStringLiteral("]失败"));
        emit sound(QStringLiteral("挂断音"), PlayOnce);
    } else if (command == QLatin1String("REPO")) {
        // Confirms our own answer(), which put the own name second; another name there means that
        // the confirmation does not fit this side, and the call is ended.
        if (b != OwnName) {
            endCall(true, false);
            emit statusChanged(QStringLiteral("接听出现异常，挂断"));
            emit sound(QStringLiteral("故障音"), PlayOnce);
            return;
        }
        switchAudio(true);
        emit statusChanged(QStringLiteral("接听[") + a + QStringLiteral("]成功,通话中"));
        startClock();
        emit buttonsChanged(false, false);
        emit sound(QStringLiteral("接通音"), PlayOnce);
    } else if (command == QLatin1String("CALL")) {
        // Kept so that answer() can name the caller in its reply.
        PeerName = a;
        emit buttonsChanged(false, true);
        emit statusChanged(QLatin1Char('[') + a + QStringLiteral("]重新呼叫通话，请接听！"));
        emit sound(QStringLiteral("呼入音"), PlayRepeating);
    } else if (command == QLatin1String("CALO")) {
        // Confirms our own CALL frame, in which the own name came first.
        if (a != OwnName) {
            endCall(true, false);
            emit statusChanged(QStringLiteral("呼叫出现异常，挂断"));
            emit sound(QStringLiteral("故障音"), PlayOnce);
            return;
        }
        emit statusChanged(QStringLiteral("呼叫[") + b + QStringLiteral("]中，请等待！"));
        State = QStringLiteral("CALO");
        emit buttonsChanged(false, false);
        emit sound(QStringLiteral("呼出音"), PlayRepeating);
    } else {
        emit badFrame(QStringLiteral("unknown voice command %1").arg(command));
    }
}
