#include "messageserver.h"

#include <QTcpSocket>
#include <messageframe.h>
#include <textscrambler.h>

namespace {
// A client's frames are short; more is not a client of ours.
constexpr qsizetype FrameLimit = 64 * 1024;
}

MessageServer::MessageServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &MessageServer::accept);
}

MessageServer::~MessageServer()
{
    stop();
}

bool MessageServer::start(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void MessageServer::stop()
{
    m_server.close();
    const auto clients = m_clients.keys();
    m_clients.clear();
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

void MessageServer::accept()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        Client &c = m_clients[s];
        c.reader.endAtMarker("FLSEO");
        c.reader.setLimit(FrameLimit);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { gone(s); });
    }
}

void MessageServer::gone(QTcpSocket *s)
{
    const Client c = m_clients.take(s);
    s->deleteLater();
    if (!c.id.isEmpty())
        broadcast('O', c.name);
}

std::pair<QString, QString> MessageServer::lists() const
{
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
    const auto clients = m_clients.keys();
    for (QTcpSocket *s : clients)
        out(s, frame);
}

void MessageServer::read(QTcpSocket *s)
{
    if (!m_clients.contains(s))
        return;
    m_clients[s].reader.append(s->readAll());
    FrameReader::Frame f;
    while (m_clients.contains(s) && m_clients[s].reader.next(f)) {
        const QString fields = TextScrambler::fromGbk(f.body);
        const qsizetype sep = fields.indexOf(QLatin1String("@U"));
        if (sep < 0)
            continue;
        const QString a = fields.left(sep);
        const QString b = fields.mid(sep + 2);
        emit frameReceived(f.command, fields);
        if (f.command == 'F') {
            m_clients[s].id = a;
            m_clients[s].name = b;
            broadcast('F', b);
        } else if (f.command == 'L') {
            const auto [ids, names] = lists();
            out(s, MessageFrame::encode('L', ids, names));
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
    const auto clients = m_clients.keys();
    for (int i = 0; i < idList.size(); ++i) {
        bool delivered = false;
        for (QTcpSocket *s : clients) {
            if (m_clients.constFind(s)->id == idList[i]) {
                out(s, MessageFrame::encode('S', idList[i], fieldB));
                delivered = true;
            }
        }
        if (!delivered)
            out(from, MessageFrame::encode('E', idList[i] + QLatin1Char('@') + names.value(i), fieldB));
    }
}

void MessageServer::out(QTcpSocket *socket, const QByteArray &bytes)
{
    socket->write(bytes);
}
