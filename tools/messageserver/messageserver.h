#pragma once
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <framereader.h>
#include <listenguard.h>

class QTcpSocket;

// A message server for the program's message channel: it keeps who is on
// line, answers list requests, relays each message to every named
// recipient (with the recipient's own id in front), tells the sender of
// each recipient who is off line, echoes keep-alives (a message to oneself)
// and tells everybody when somebody comes or goes. An id belongs to the
// connection that logged it on: another logon of it is refused while that
// connection lives, and only its holder's departure is told. A client that
// stops reading is dropped before its unread bytes pile up. Connections
// that never log on cannot fill the server: one that has not logged on in
// time is closed, and one address holds only a few that have not.
class MessageServer : public QObject
{
    Q_OBJECT
public:
    explicit MessageServer(QObject *parent = nullptr);
    ~MessageServer() override;

    // How long a connection may take to log on, and how many connections
    // that have not logged on yet one address may hold at once.
    static constexpr int LogonTimeoutMs = 15000;
    static constexpr int WaitingPerAddress = 16;

    bool start(const QHostAddress &address, quint16 port);
    void setLogonTimeout(int ms) { m_logonTimeoutMs = ms; }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    // Stops listening and drops every client.
    void stop();
    // Clients that have logged on.
    int online() const;
    // Connections, logged on or not.
    int connections() const { return int(m_clients.size()); }
    // True when a client logged on under Name connects from Address.
    bool onLineFrom(const QString &name, const QHostAddress &address) const;
    // Bytes written to clients that they have not yet taken.
    qint64 unsentBytes() const;

signals:
    // A frame from a client: its letter and its text.
    void frameReceived(char command, const QString &fields);

protected:
    // Writes bytes to a client; a test may hand them out otherwise.
    virtual void out(QTcpSocket *socket, const QByteArray &bytes);

private:
    struct Client
    {
        QString id;
        QString name;
        FrameReader reader;
        bool dropped = false;
    };
    void accept(QTcpSocket *socket);
    int waitingFrom(const QHostAddress &address) const;
    void logonTimedOut(QTcpSocket *socket);
    void read(QTcpSocket *socket);
    void gone(QTcpSocket *socket);
    void logOn(QTcpSocket *socket, const QString &id, const QString &name);
    void send(QTcpSocket *socket, const QByteArray &bytes);
    void drop(QTcpSocket *socket);
    void broadcast(char command, const QString &who);
    void relay(QTcpSocket *from, const QString &ids, const QString &fieldB);
    std::pair<QString, QString> lists() const;

    QTcpServer m_server;
    ListenGuard m_guard{&m_server};
    QHash<QTcpSocket *, Client> m_clients;
    QHash<QString, QTcpSocket *> m_holders;  // id -> the connection that logged it on
    int m_logonTimeoutMs = LogonTimeoutMs;
};
