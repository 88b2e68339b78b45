#pragma once
// The message server as the tests play it, on 127.0.0.1: it keeps who is on
// line, answers list requests, relays messages to each named recipient,
// reports recipients who are off line and tells everybody when somebody
// comes or goes. It can hand its bytes out in random pieces, so that the
// client sees frames split and glued at any position.
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <framereader.h>
#include <messageframe.h>
#include <textscrambler.h>

class MessageTestServer : public QObject
{
public:
    bool chopRandomly = false;
    // Frames read from clients, in arrival order ("F", "L", "S"...).
    QList<QPair<char, QString>> received;

    explicit MessageTestServer(QObject *parent = nullptr) : QObject(parent)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }
    ~MessageTestServer() override { stop(); }

    bool start(quint16 port = 0)
    {
        return m_server.listen(QHostAddress::LocalHost, port);
    }
    quint16 port() const { return m_server.serverPort(); }
    // Stops listening and drops every client.
    void stop()
    {
        m_server.close();
        const auto clients = m_clients.keys();
        for (QTcpSocket *s : clients) {
            s->disconnect(this);
            s->abort();
            s->deleteLater();
        }
        m_clients.clear();
    }
    int online() const
    {
        int n = 0;
        for (const Client &c : m_clients)
            n += !c.id.isEmpty();
        return n;
    }
    // Writes raw bytes to every client (hostile or broken frames).
    void sendRaw(const QByteArray &bytes)
    {
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
            out(it.key(), bytes);
    }

private:
    struct Client
    {
        QString id;
        QString name;
        FrameReader reader;
        QByteArray pending;
    };

    void accept()
    {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            Client &c = m_clients[s];
            c.reader.endAtMarker("FLSEO");
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] { gone(s); });
        }
    }

    void gone(QTcpSocket *s)
    {
        const Client c = m_clients.take(s);
        s->deleteLater();
        if (!c.id.isEmpty())
            broadcast('O', c.name);
    }

    QPair<QString, QString> lists() const
    {
        QString ids, names;
        for (const Client &c : m_clients) {
            if (c.id.isEmpty())
                continue;
            ids += c.id + QLatin1Char(',');
            names += c.name + QLatin1Char(',');
        }
        return {ids, names};
    }

    void broadcast(char command, const QString &who)
    {
        const auto [ids, names] = lists();
        const QByteArray frame = MessageFrame::encode(command, ids, names, who);
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
            out(it.key(), frame);
    }

    void read(QTcpSocket *s)
    {
        auto it = m_clients.find(s);
        if (it == m_clients.end())
            return;
        it->reader.append(s->readAll());
        FrameReader::Frame f;
        while (it->reader.next(f)) {
            const QString fields = TextScrambler::fromGbk(f.body);
            const qsizetype sep = fields.indexOf(QLatin1String("@U"));
            const QString a = fields.left(sep), b = fields.mid(sep + 2);
            received << qMakePair(f.command, fields);
            if (f.command == 'F') {
                it->id = a;
                it->name = b;
                broadcast('F', b);
                it = m_clients.find(s);
            } else if (f.command == 'L') {
                const auto [ids, names] = lists();
                out(s, MessageFrame::encode('L', ids, names));
            } else if (f.command == 'S') {
                relay(s, a, b);
            }
        }
    }

    void relay(QTcpSocket *from, const QString &ids, const QString &fieldB)
    {
        const MessageText m = MessageText::split(fieldB);
        const QStringList names = m.recipients.split(QLatin1Char(','));
        const QStringList idList = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < idList.size(); ++i) {
            bool delivered = false;
            for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
                if (it->id == idList[i]) {
                    out(it.key(), MessageFrame::encode('S', idList[i], fieldB));
                    delivered = true;
                }
            }
            if (!delivered)
                out(from, MessageFrame::encode('E', idList[i] + QLatin1Char('@') + names.value(i), fieldB));
        }
    }

    void out(QTcpSocket *s, const QByteArray &bytes)
    {
        if (!chopRandomly) {
            s->write(bytes);
            return;
        }
        Client &c = m_clients[s];
        const bool idle = c.pending.isEmpty();
        c.pending += bytes;
        if (idle)
            QTimer::singleShot(0, this, [this, p = QPointer<QTcpSocket>(s)] { drain(p); });
    }

    // Writes what is pending in pieces of random length, each with a pause,
    // so that reads end at any byte.
    void drain(QPointer<QTcpSocket> s)
    {
        if (!s || !m_clients.contains(s))
            return;
        Client &c = m_clients[s];
        if (c.pending.isEmpty())
            return;
        const qsizetype n = qMin<qsizetype>(c.pending.size(), 1 + QRandomGenerator::global()->bounded(200));
        s->write(c.pending.left(n));
        s->flush();
        c.pending.remove(0, n);
        if (!c.pending.isEmpty())
            QTimer::singleShot(0, this, [this, s] { drain(s); });
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, Client> m_clients;
};
