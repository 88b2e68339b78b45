#include "voiceserver.h"

#include <QTcpSocket>
#include <textscrambler.h>
#include <waveformat.h>

namespace {
QByteArray frame(const QString &a, const char *command, const QString &b)
{
    return "QV%@P" + TextScrambler::toGbk(a) + "@U" + command + TextScrambler::toGbk(b) + "$&%@";
}
} // namespace

VoiceServer::VoiceServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &VoiceServer::accept);
}

VoiceServer::~VoiceServer()
{
    const auto clients = m_clients.keys();
    m_clients.clear();
    for (QTcpSocket *s : clients) {
        s->disconnect(this);
        s->abort();
    }
}

bool VoiceServer::start(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

QTcpSocket *VoiceServer::byName(const QString &name) const
{
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        if (it->name == name)
            return it.key();
    return nullptr;
}

void VoiceServer::accept()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        Client &c = m_clients[s];
        c.reader.endAtMarker("P");
        c.reader.fixedSize('L', WaveFormat::BlockBytes);
        c.reader.setLimit(4096);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { gone(s); });
    }
}

void VoiceServer::gone(QTcpSocket *s)
{
    const Client c = m_clients.take(s);
    s->deleteLater();
    if (c.partner && m_clients.contains(c.partner)) {
        c.partner->write(frame(c.name, "OFFD", m_clients[c.partner].name));
        m_clients[c.partner].partner = nullptr;
    }
}

void VoiceServer::read(QTcpSocket *s)
{
    if (!m_clients.contains(s))
        return;
    m_clients[s].reader.append(s->readAll());
    FrameReader::Frame f;
    while (m_clients.contains(s) && m_clients[s].reader.next(f)) {
        if (f.command == 'L') {
            if (QTcpSocket *p = m_clients[s].partner) {
                p->write("QV%@L" + f.body);
                emit soundRelayed();
            }
            continue;
        }
        const QString text = TextScrambler::fromGbk(f.body);
        const qsizetype sep = text.indexOf(QLatin1String("@U"));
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
    Client &c = m_clients[s];
    if (command == QLatin1String("CALL")) {
        c.name = a;
        QTcpSocket *callee = byName(b);
        if (callee && m_clients[callee].partner) {
            s->write(frame(a, "BUSY", b));
            return;
        }
        c.calling = b;
        s->write(frame(a, "CALO", b));
        if (callee)
            callee->write(frame(a, "CALL", b));
    } else if (command == QLatin1String("REPY")) {
        c.name = b;
        QTcpSocket *caller = byName(a);
        if (!caller || m_clients[caller].calling != b) {
            s->write(frame(a, "REPE", b));
            return;
        }
        Client &from = m_clients[caller];
        from.calling.clear();
        from.partner = s;
        m_clients[s].partner = caller;
        s->write(frame(a, "REPO", b));
        caller->write(frame(a, "REPY", b));
    } else if (command == QLatin1String("OFFD")) {
        if (QTcpSocket *p = c.partner) {
            p->write(frame(a, "OFFD", b));
            m_clients[p].partner = nullptr;
        }
        m_clients[s].partner = nullptr;
        m_clients[s].calling.clear();
    }
}
