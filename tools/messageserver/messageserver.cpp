/*
 * Turns each client's bytes into frames and answers or forwards them from the event loop. accept
 * files a record for each socket in m_clients, read cuts the frames and passes them by letter to
 * logOn, a list reply or relay, and what they write goes out through send. m_holders leads from an
 * id to its socket and must agree with the ids in m_clients, so logOn sets both and gone clears
 * both. A client that has to go in the middle of a loop is only marked dropped, and gone removes
 * its record later.
 */
#include "messageserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <messageframe.h>
#include <messagelog.h>
#include <peerlink.h>
#include <textscrambler.h>

namespace {
// A client's frames are short; more is not a client of ours.
constexpr qsizetype FrameLimit = 64 * 1024;
}

MessageServer::MessageServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_guard, &ListenGuard::accepted, this, &MessageServer::accept);
}

MessageServer::~MessageServer()
{
    stop();
}

bool MessageServer::start(const QHostAddress &address, quint16 port)
{
    // The guard watches the descriptor of the listening socket, which exists only after listen has
    // succeeded.
    if (!m_server.listen(address, port))
        return false;
    m_guard.start();
    return true;
}

void MessageServer::stop()
{
    m_guard.stop();
    m_server.close();
    // The keys are copied because both maps are emptied before the sockets are aborted. With the
    // handlers disconnected as well, gone does not run and no departure is broadcast.
    const auto clients = m_clients.keys();
    m_clients.clear();
    m_holders.clear();
    for (QTcpSocket *s : clients) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

int MessageServer::online() const
{
    int n = 0;
    for (const Client &c : m_clients)
        n += !c.id.isEmpty();
    return n;
}

int MessageServer::waitingFrom(const QHostAddress &address) const
{
    // Dropped connections are on their way out and do not count. isEqual also matches an IPv4
    // address with its IPv6-mapped form.
    int n = 0;
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        n += it->id.isEmpty() && !it->dropped && it.key()->peerAddress().isEqual(address);
    return n;
}

void MessageServer::accept(QTcpSocket *s)
{
    const QHostAddress from = s->peerAddress();
    // The new socket is not in m_clients yet, so with 16 waiting from one address it is the 17th
    // that is closed.
    if (waitingFrom(from) >= WaitingPerAddress) {
        qCInfo(lcMessaging).noquote() << "connection from" << from.toString() << "closed:" << WaitingPerAddress
                                      << "connections from there have not logged on yet";
        s->abort();
        s->deleteLater();
        m_guard.clientLeft();
        return;
    }
    // The socket is the timer's context: if it is deleted earlier, the pending call goes with it.
    QTimer::singleShot(m_logonTimeoutMs, s, [this, s] { logonTimedOut(s); });
    Client &c = m_clients[s];
    c.reader.endAtMarker("FLSEO");
    c.reader.setLimit(FrameLimit);
    connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
    connect(s, &QTcpSocket::disconnected, this, [this, s] { gone(s); });
}

void MessageServer::logonTimedOut(QTcpSocket *s)
{
    const auto it = m_clients.constFind(s);
    if (it == m_clients.cend() || !it->id.isEmpty() || it->dropped)
        return;
    qCInfo(lcMessaging).noquote() << "connection from" << s->peerAddress().toString() << "closed: it did not log on in time";
    // abort emits disconnected, which would run gone as well; with the handlers cut first, gone
    // runs once, from the call below.
    s->disconnect(this);
    s->abort();
    gone(s);
}

bool MessageServer::onLineFrom(const QString &name, const QHostAddress &address) const
{
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        if (!it->id.isEmpty() && it->name == name && it.key()->peerAddress().isEqual(address))
            return true;
    return false;
}

qint64 MessageServer::unsentBytes() const
{
    qint64 n = 0;
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        n += it.key()->bytesToWrite();
    return n;
}

void MessageServer::gone(QTcpSocket *s)
{
    // The record is taken out before the broadcast, so the lists sent with it no longer name this
    // client.
    const Client c = m_clients.take(s);
    s->deleteLater();
    m_guard.clientLeft();
    // A connection that never logged on, was turned away or lost its id to a newcomer leaves
    // without a word to the others.
    if (c.id.isEmpty() || m_holders.value(c.id) != s)
        return;
    m_holders.remove(c.id);
    broadcast('O', c.name);
}

// An id already on line is taken over only from a connection that is gone
// (a client reconnecting before the server saw its old connection close);
// a live holder keeps it and the newcomer is turned away. The holder is
// sent the list, so that a connection whose peer vanished without a word
// is reset by the peer's system, and that client's next attempt succeeds.
void MessageServer::logOn(QTcpSocket *s, const QString &id, const QString &name)
{
    Client &c = m_clients[s];
    // A connection keeps the id it first logged on with. Logging on again with the same id passes,
    // takes over the new name and is broadcast again.
    if (id.isEmpty() || (!c.id.isEmpty() && c.id != id)) {
        qCInfo(lcMessaging).noquote() << "logon as" << id << "refused on a connection logged on as" << c.id;
        return;
    }
    QTcpSocket *holder = m_holders.value(id);
    if (holder && holder != s) {
        if (!PeerLink::peerGone(holder)) {
            qCInfo(lcMessaging).noquote() << "logon as" << id << "refused: that id is on line";
            const auto [ids, names] = lists();
            send(holder, MessageFrame::encode('L', ids, names));
            // Set before disconnectFromHost, which may emit disconnected at once and let gone
            // remove the record; c must not be used after that call.
            c.dropped = true;
            s->disconnectFromHost();
            return;
        }
        // Without its id the old connection is no longer listed, and gone will not announce its
        // departure, since the id lives on with the newcomer.
        m_clients[holder].id.clear();
        drop(holder);
    }
    c.id = id;
    c.name = name;
    m_holders.insert(id, s);
    broadcast('F', name);
}

std::pair<QString, QString> MessageServer::lists() const
{
    // Both strings are filled in one pass, so the nth id belongs to the nth name, each followed by
    // a comma: "7,9," goes with "Ann,Bob,". A dropped client that still has its id stays listed
    // until gone runs.
    QString ids;
    QString names;
    for (const Client &c : m_clients) {
        if (c.id.isEmpty())
            continue;
        ids += c.id + QLatin1Char(',');
        names += c.name + QLatin1Char(',');
    }
    return {ids, names};
}

void MessageServer::broadcast(char command, const QString &who)
{
    const auto [ids, names] = lists();
    const QByteArray frame = MessageFrame::encode(command, ids, names, who);
    // The loop walks a copy of the keys, since a failing write may close a socket and so change
    // m_clients.
    const auto clients = m_clients.keys();
    for (QTcpSocket *s : clients)
        send(s, frame);
}

void MessageServer::read(QTcpSocket *s)
{
    const QByteArray bytes = s->readAll();
    if (!m_clients.contains(s) || m_clients[s].dropped)
        return;
    m_clients[s].reader.append(bytes);
    FrameReader::Frame f;
    // Handling a frame may drop or remove this very client, so its record is looked up anew on
    // every round.
    while (m_clients.contains(s) && !m_clients[s].dropped && m_clients[s].reader.next(f)) {
        const QString fields = TextScrambler::fromGbk(f.body);
        // The text "7@UAnn" has its separator at 1 and splits into "7" and "Ann"; text without a
        // separator is skipped.
        const qsizetype sep = fields.indexOf(QLatin1String("@U"));
        if (sep < 0)
            continue;
        const QString a = fields.left(sep);
        const QString b = fields.mid(sep + 2);
        emit frameReceived(f.command, fields);
        if (f.command == 'F') {
            logOn(s, a, b);
        } else if (f.command == 'L') {
            const auto [ids, names] = lists();
            send(s, MessageFrame::encode('L', ids, names));
        } else if (f.command == 'S') {
            relay(s, a, b);
        }
    }
    if (m_clients.contains(s))
        m_clients[s].reader.takeErrors();
}

void MessageServer::relay(QTcpSocket *from, const QString &ids, const QString &fieldB)
{
    const MessageText m = MessageText::split(fieldB);
    const QStringList names = m.recipients.split(QLatin1Char(','));
    const QStringList idList = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Each recipient gets a frame of his own. With ids "7,9," and recipients "Ann,Bob", if 9 is
    // off line, the sender gets an E frame that begins with "9@Bob". value gives an empty name
    // when there are fewer names than ids.
    for (int i = 0; i < idList.size(); ++i) {
        if (QTcpSocket *s = m_holders.value(idList[i]))
            send(s, MessageFrame::encode('S', idList[i], fieldB));
        else
            send(from, MessageFrame::encode('E', idList[i] + QLatin1Char('@') + names.value(i), fieldB));
    }
}

void MessageServer::send(QTcpSocket *s, const QByteArray &bytes)
{
    const auto it = m_clients.constFind(s);
    if (it == m_clients.cend() || it->dropped)
        return;
    out(s, bytes);
    if (!PeerLink::keepsUp(s)) {
        qCInfo(lcMessaging).noquote() << "client" << it->id << "dropped: it leaves" << s->bytesToWrite()
                                      << "bytes unread";
        drop(s);
    }
}

// Nothing more goes to a dropped client; it leaves once the caller's loop is
// done, and its departure is told then if it held its id.
void MessageServer::drop(QTcpSocket *s)
{
    m_clients[s].dropped = true;
    // The disconnected signal may have run gone before this queued call does, while the socket
    // still awaits deletion; the check keeps gone from running twice.
    PeerLink::dropLater(this, s, [this](QTcpSocket *p) {
        if (m_clients.contains(p))
            gone(p);
    });
}

void MessageServer::out(QTcpSocket *socket, const QByteArray &bytes)
{
    socket->write(bytes);
}
