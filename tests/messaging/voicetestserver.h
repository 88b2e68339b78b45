/*
 * Keeps one record per connection, keyed by socket, and is driven by socket signals: accept()
 * creates the record, and read() cuts the incoming bytes into frames and acts on them. A client
 * has no name until it sends CALL or REPY, so it can be found by name only after that. CALL leaves
 * the callee's name in the caller's record, REPY checks it and links the two sockets, and a
 * hang-up or a lost connection undoes the link.
 */
#pragma once
// The voice server as the tests play it, on 127.0.0.1: it pairs a caller
// with the user he calls, answers with the frames the voice tool waits
// for, relays hang-ups and sound between the two and treats a dropped
// connection as a hang-up.
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <framereader.h>
#include <textscrambler.h>
#include <waveformat.h>

class VoiceTestServer : public QObject
{
public:
    int hangUps = 0;        // OFFD frames received
    int soundFrames = 0;    // audio frames relayed
    QStringList commands;   // control commands received, in order

    explicit VoiceTestServer(QObject *parent = nullptr) : QObject(parent)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }
    ~VoiceTestServer() override
    {
        // abort() can emit disconnected, whose handler changes m_clients, so each socket is cut
        // off from this object first.
        for (QTcpSocket *s : m_clients.keys()) {
            s->disconnect(this);
            s->abort();
        }
        m_clients.clear();
    }
    // No port is given, so the system picks a free one; port() is meaningful only after this has
    // succeeded.
    bool start() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }

private:
    struct Client
    {
        QString name;
        QTcpSocket *partner = nullptr;
        QString calling;   // the callee this client called, until answered
        FrameReader reader;
    };

    static QByteArray control(const QString &a, const char *command, const QString &b)
    {
        return "QV%@P" + TextScrambler::toGbk(a) + "@U" + command + TextScrambler::toGbk(b) + "$&%@";
    }

    QTcpSocket *byName(const QString &name) const
    {
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
            if (it->name == name)
                return it.key();
        return nullptr;
    }

    void accept()
    {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            Client &c = m_clients[s];
            c.reader.endAtMarker("P");
            c.reader.fixedSize('L', WaveFormat::BlockBytes);
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                // The record is taken out before the partner is told, and contains() keeps
                // operator[] from creating a record for a socket that is gone.
                const Client c = m_clients.take(s);
                if (c.partner && m_clients.contains(c.partner)) {
                    c.partner->write(control(c.name, "OFFD", m_clients[c.partner].name));
                    m_clients[c.partner].partner = nullptr;
                }
                s->deleteLater();
            });
        }
    }

    void read(QTcpSocket *s)
    {
        m_clients[s].reader.append(s->readAll());
        FrameReader::Frame f;
        // One read may complete several frames. The record is looked up again each round because
        // operator[] would recreate one that was removed.
        while (m_clients.contains(s) && m_clients[s].reader.next(f)) {
            Client &c = m_clients[s];
            if (f.command == 'L') {
                if (c.partner) {
                    c.partner->write("QV%@L" + f.body);
                    ++soundFrames;
                }
                continue;
            }
            const QString text = TextScrambler::fromGbk(f.body);
            // In ann@UCALLbob the separator is at 3, the four-letter command at 5 and the second
            // name at 9.
            const qsizetype sep = text.indexOf(QLatin1String("@U"));
            const QString a = text.left(sep), cmd = text.mid(sep + 2, 4), b = text.mid(sep + 6);
            commands << cmd;
            if (cmd == QLatin1String("CALL")) {
                c.name = a;
                QTcpSocket *callee = byName(b);
                if (callee && m_clients[callee].partner) {
                    s->write(control(a, "BUSY", b));
                    continue;
                }
                // Kept even when the callee is not known yet, so he can still answer from a
                // connection made later.
                c.calling = b;
                s->write(control(a, "CALO", b));
                if (callee)
                    callee->write(control(a, "CALL", b));
            } else if (cmd == QLatin1String("REPY")) {
                // In an answer the first name is the caller's, so the sender is the second one,
                // the reverse of CALL.
                c.name = b;
                QTcpSocket *caller = byName(a);
                // A caller who hung up or was already answered has an empty calling, so a late
                // answer gets REPE.
                if (!caller || m_clients[caller].calling != b) {
                    s->write(control(a, "REPE", b));
                    continue;
                }
                m_clients[caller].calling.clear();
                m_clients[caller].partner = s;
                c.partner = caller;
                s->write(control(a, "REPO", b));
                caller->write(control(a, "REPY", b));
            } else if (cmd == QLatin1String("OFFD")) {
                ++hangUps;
                if (QTcpSocket *p = c.partner) {
                    p->write(control(a, "OFFD", b));
                    m_clients[p].partner = nullptr;
                }
                c.partner = nullptr;
                c.calling.clear();
            }
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, Client> m_clients;
};
