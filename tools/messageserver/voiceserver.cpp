/*
 * Pairs voice connections by name and passes control and sound frames between them. read cuts the
 * frames: sound goes straight to the partner, the rest to control, which places a call, hangs up
 * or hands a reply to answer. A call moves through the records in m_clients: CALL fills calling
 * and offeredTo, an accepted REPY clears them and sets partner on both sides, and OFFD or gone
 * undoes the link. These records point to each other's sockets, so gone must clear such pointers
 * before a socket is deleted.
 */
#include "voiceserver.h"

#include <QTcpSocket>
#include <messagelog.h>
#include <peerlink.h>
#include <textscrambler.h>
#include <waveformat.h>

namespace {
// The command must have four letters, because read cuts out just that many after "@U". Before text
// coding, Ann calling Bob gives "Ann@UCALLBob" between the opening and the closing mark.
QByteArray frame(const QString &a, const char *command, const QString &b)
{
    return "QV%@P" + TextScrambler::toGbk(a) + "@U" + command + TextScrambler::toGbk(b) + "$&%@";
}
} // namespace

VoiceServer::VoiceServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_guard, &ListenGuard::accepted, this, &VoiceServer::accept);
}

VoiceServer::~VoiceServer()
{
    // The handlers are disconnected before abort, so gone does not run and partners are sent
    // nothing. The sockets are children of m_server and are deleted with it.
    const auto clients = m_clients.keys();
    m_clients.clear();
    for (QTcpSocket *s : clients) {
        s->disconnect(this);
        s->abort();
    }
}

bool VoiceServer::start(const QHostAddress &address, quint16 port)
{
    if (!m_server.listen(address, port))
        return false;
    m_guard.start();
    return true;
}

qint64 VoiceServer::unsentBytes() const
{
    qint64 n = 0;
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        n += it.key()->bytesToWrite();
    return n;
}

// Dropped connections are passed over, so their name can be claimed before gone has removed them.
QTcpSocket *VoiceServer::byName(const QString &name) const
{
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        if (it->name == name && !it->dropped)
            return it.key();
    return nullptr;
}

// A connection takes a name only when no other live connection has it.
bool VoiceServer::claim(QTcpSocket *s, const QString &name)
{
    QTcpSocket *holder = byName(name);
    if (holder && holder != s && !PeerLink::peerGone(holder))
        return false;
    // The old connection loses the name, so that byName finds only the new one.
    if (holder && holder != s)
        m_clients[holder].name.clear();
    m_clients[s].name = name;
    return true;
}

void VoiceServer::send(QTcpSocket *s, const QByteArray &bytes)
{
    const auto it = m_clients.find(s);
    if (it == m_clients.end() || it->dropped)
        return;
    s->write(bytes);
    if (PeerLink::keepsUp(s))
        return;
    qCInfo(lcMessaging).noquote() << "voice client" << it->name << "dropped: it leaves" << s->bytesToWrite()
                                  << "bytes unread";
    it->dropped = true;
    PeerLink::dropLater(this, s, [this](QTcpSocket *p) {
        if (m_clients.contains(p))
            gone(p);
    });
}

void VoiceServer::accept(QTcpSocket *s)
{
    Client &c = m_clients[s];
    c.reader.endAtMarker("P");
    // Sound frames, letter L, are given a fixed length, while control frames, letter P, end at a
    // marker.
    c.reader.fixedSize('L', WaveFormat::BlockBytes);
    c.reader.setLimit(4096);
    connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
    connect(s, &QTcpSocket::disconnected, this, [this, s] { gone(s); });
}

void VoiceServer::gone(QTcpSocket *s)
{
    const Client c = m_clients.take(s);
    s->deleteLater();
    m_guard.clientLeft();
    // A call offered to this connection stays open for its caller. With offeredTo cleared,
    // mayAnswer falls back on the roster, so the callee can still answer from a new connection.
    for (Client &other : m_clients)
        if (other.offeredTo == s)
            other.offeredTo = nullptr;
    // The partner is freed before he is sent OFFD and can be called again at once.
    if (c.partner && m_clients.contains(c.partner)) {
        m_clients[c.partner].partner = nullptr;
        send(c.partner, frame(c.name, "OFFD", m_clients[c.partner].name));
    }
}

void VoiceServer::read(QTcpSocket *s)
{
    const QByteArray bytes = s->readAll();
    if (!m_clients.contains(s) || m_clients[s].dropped)
        return;
    m_clients[s].reader.append(bytes);
    FrameReader::Frame f;
    while (m_clients.contains(s) && !m_clients[s].dropped && m_clients[s].reader.next(f)) {
        // Sound from a client without a partner is discarded. Otherwise the frame's head is put
        // back in front of the body, which is passed on unchanged.
        if (f.command == 'L') {
            if (QTcpSocket *p = m_clients[s].partner) {
                send(p, "QV%@L" + f.body);
                emit soundRelayed();
            }
            continue;
        }
        const QString text = TextScrambler::fromGbk(f.body);
        const qsizetype sep = text.indexOf(QLatin1String("@U"));
        // In "Ann@UCALLBob" the separator is at 3, the command takes 5 to 8 and "Bob" starts at 9.
        // Text shorter than sep + 6 has no whole command and is skipped.
        if (sep < 0 || text.size() < sep + 6)
            continue;
        control(s, text.left(sep), text.mid(sep + 2, 4), text.mid(sep + 6));
    }
    if (m_clients.contains(s))
        m_clients[s].reader.takeErrors();
}

void VoiceServer::control(QTcpSocket *s, const QString &a, const QString &command, const QString &b)
{
    emit controlReceived(command);
    if (command == QLatin1String("CALL")) {
        if (!claim(s, a)) {
            send(s, frame(a, "BUSY", b));
            return;
        }
        QTcpSocket *callee = byName(b);
        if (callee && m_clients[callee].partner) {
            send(s, frame(a, "BUSY", b));
            return;
        }
        // A callee who is not connected leaves offeredTo null, yet the caller still gets CALO and
        // the call waits for a REPY.
        Client &c = m_clients[s];
        c.calling = b;
        c.offeredTo = callee;
        send(s, frame(a, "CALO", b));
        if (callee)
            send(callee, frame(a, "CALL", b));
    } else if (command == QLatin1String("REPY")) {
        answer(s, a, b);
    } else if (command == QLatin1String("OFFD")) {
        Client &c = m_clients[s];
        // Before an answer there is no partner, so the hang-up only withdraws the call, and a
        // later REPY to it gets REPE. In a call both sides are unlinked before the other is told.
        QTcpSocket *p = c.partner;
        c.partner = nullptr;
        c.calling.clear();
        c.offeredTo = nullptr;
        if (p) {
            m_clients[p].partner = nullptr;
            send(p, frame(a, "OFFD", b));
        }
    }
}

void VoiceServer::answer(QTcpSocket *s, const QString &a, const QString &b)
{
    QTcpSocket *caller = byName(a);
    // Ann's call to Bob is answered by a REPY with "Ann" and "Bob", which must match her calling
    // field. claim comes last because it changes names and must not do so for a reply that is
    // refused.
    if (!caller || caller == s || m_clients[caller].calling != b || !mayAnswer(s, m_clients[caller], b)
        || !claim(s, b)) {
        send(s, frame(a, "REPE", b));
        return;
    }
    Client &from = m_clients[caller];
    // Clearing calling uses the call up: a second REPY to it gets REPE.
    from.calling.clear();
    from.offeredTo = nullptr;
    from.partner = s;
    m_clients[s].partner = caller;
    send(s, frame(a, "REPO", b));
    send(caller, frame(a, "REPY", b));
}

// The call went to the callee's connection when there was one; otherwise
// the callee answers from where he is logged on for messages.
bool VoiceServer::mayAnswer(QTcpSocket *s, const Client &caller, const QString &callee) const
{
    // While the connection the call was offered to lives, no other may answer, whatever its
    // address. The roster decides only without one, and if none is set the address plays no part.
    if (caller.offeredTo)
        return caller.offeredTo == s;
    return !m_roster || m_roster(callee, s->peerAddress());
}
