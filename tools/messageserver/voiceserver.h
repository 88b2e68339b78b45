#pragma once
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <framereader.h>
#include <functional>
#include <listenguard.h>

class QTcpSocket;

// A voice server for the program's voice tool: it pairs a caller with the
// user he calls (CALO to the caller, BUSY when the callee is in a call, the
// call forwarded to a callee who is connected), answers the callee's REPY
// with REPO and the caller with REPY (REPE when the caller is gone), relays
// hang-ups and sound between the two and treats a dropped connection as a
// hang-up. A name belongs to the connection that first used it while that
// connection lives; a call is answered only by the callee it was offered to:
// the connection holding the callee's name when the call was placed, or,
// when the callee was not connected then, a connection from the machine
// where the message server has the callee logged on.
class VoiceServer : public QObject
{
    Q_OBJECT
public:
    explicit VoiceServer(QObject *parent = nullptr);
    ~VoiceServer() override;

    bool start(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    // Who is logged on where: true when Name is on line from Address.
    using Roster = std::function<bool(const QString &name, const QHostAddress &address)>;
    void setRoster(Roster roster) { m_roster = std::move(roster); }
    qint64 unsentBytes() const;

signals:
    // A control frame's command ("CALL", "OFFD"...), as it arrives.
    void controlReceived(const QString &command);
    void soundRelayed();

private:
    struct Client
    {
        QString name;
        QTcpSocket *partner = nullptr;
        QString calling;   // the callee of a call not yet answered
        QTcpSocket *offeredTo = nullptr;  // the callee's connection, when it had one
        FrameReader reader;
        bool dropped = false;
    };
    void accept(QTcpSocket *socket);
    void read(QTcpSocket *socket);
    void gone(QTcpSocket *socket);
    void control(QTcpSocket *socket, const QString &a, const QString &command, const QString &b);
    void answer(QTcpSocket *socket, const QString &a, const QString &b);
    bool claim(QTcpSocket *socket, const QString &name);
    bool mayAnswer(QTcpSocket *socket, const Client &caller, const QString &callee) const;
    QTcpSocket *byName(const QString &name) const;
    void send(QTcpSocket *socket, const QByteArray &bytes);

    QTcpServer m_server;
    ListenGuard m_guard{&m_server};
    Roster m_roster;
    QHash<QTcpSocket *, Client> m_clients;
};
