#pragma once
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <framereader.h>

class QTcpSocket;

// A voice server for the program's voice tool: it pairs a caller with the
// user he calls (CALO to the caller, BUSY when the callee is in a call, the
// call forwarded to a callee who is connected), answers the callee's REPY
// with REPO and the caller with REPY (REPE when the caller is gone), relays
// hang-ups and sound between the two and treats a dropped connection as a
// hang-up.
class VoiceServer : public QObject
{
    Q_OBJECT
public:
    explicit VoiceServer(QObject *parent = nullptr);
    ~VoiceServer() override;

    bool start(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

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
        FrameReader reader;
    };
    void accept();
    void read(QTcpSocket *socket);
    void gone(QTcpSocket *socket);
    void control(QTcpSocket *socket, const QString &a, const QString &command, const QString &b);
    QTcpSocket *byName(const QString &name) const;

    QTcpServer m_server;
    QHash<QTcpSocket *, Client> m_clients;
};
