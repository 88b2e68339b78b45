#pragma once
#include "framereader.h"
#include "messageframe.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpSocket;
class QTimer;

// The one connection of the instant-message window to the message server.
// It writes the frames, reads whole frames out of the stream whatever way
// the bytes arrive, keeps the connection alive and connects again when it
// is lost; what it has to tell the user comes out as conversation lines and
// a status text, what arrives as typed signals. No widget is involved.
class MessageChannel : public QObject
{
    Q_OBJECT
public:
    // The waits of the keep-alive and reconnect rules; tests shorten them.
    struct Timing
    {
        int askServerMs = 60000;        // look for silence, or start reconnecting
        int answerWaitMs = 180000;      // how long a keep-alive waits for a sign of life
        int autoConnectMs = 60000;      // between reconnect attempts
        qint64 silenceMs = 5 * 60000;   // silence after which a keep-alive goes out
        int trailerWaitMs = 30;         // quiet that ends a presence frame's trailer
    };

    static const QString LiveMark;       // "Con&&nected"
    static const QString WaitingMark;    // "DisConnected"
    static constexpr int MaxQueuedFrames = 64;

    enum SendResult { Sent, Queued, NotConnected, Failed };

    explicit MessageChannel(QObject *parent = nullptr);
    ~MessageChannel() override;

    void setTiming(const Timing &timing);
    const Timing &timing() const { return m_timing; }

    QString OwnUserId;
    QString OwnUserName;
    QString Host;
    QString PortText;

    // The channel's state as the rules read it.
    QDateTime LastFrameTime;
    QString LivenessMark = LiveMark;
    int ConnectAttempts = 0;
    int StoppedByUser = 0;

    bool isConnected() const;
    // True while the connection is being made.
    bool isConnecting() const;
    void connectToServer();
    // Closes the connection; the reconnect rules may make it again (a
    // server that gave no sign of life is left this way).
    void disconnectFromServer();
    // The user's "断开连接": the connection is closed and stays closed, no
    // timer makes it again, until the user connects or sends.
    void stopByUser();
    // The user-list request; a request handed over while connecting goes
    // out once connected. False when it could not be written.
    bool requestUserList();
    // The S frame of a message; nothing is written when not connected. While
    // connecting it may wait for the connection (Queued): a deliberate
    // departure from dropping it, since the user took it for sent.
    SendResult sendMessage(const QString &ids, const QString &names, const QString &text,
                           bool queueWhileConnecting = false);
    // The frame a message to Ids would be.
    QByteArray messageFrame(const QString &ids, const QString &names, const QString &text) const;

    bool askServerRunning() const;
    bool answerWaitRunning() const;
    bool autoConnectRunning() const;

    // Handles bytes as if they had been read from the socket.
    void receive(const QByteArray &bytes);

signals:
    // A line for the conversation box.
    void line(const QString &text);
    void statusChanged(const QString &text);
    void connected();
    void disconnected();
    // A message to this user (field A is the own id). A field B that is not
    // "[sender To names]:body", or a body that is not scrambled text, comes
    // with wellFormed false and the notice text as body.
    void messageReceived(const MessageText &message);
    // The users on line (L, F and O frames whose id list holds a ",").
    void userList(const QString &ids, const QString &names);
    // Somebody came on line (true) or went off line.
    void presence(const QString &userName, bool online);
    // A message of this user that the server could not deliver.
    void undelivered(const QString &recipientId, const QString &recipientName, const QString &body);
    // Messages that waited for a connection that failed.
    void queuedMessagesLost(int count);
    // A frame that was dropped, with the reason.
    void badFrame(const QString &why);

private:
    void onConnected();
    void onDisconnected();
    void onError();
    void onReadyRead();
    void handle(const FrameReader::Frame &frame);
    void reportErrors();
    void askServerTick();
    void answerWaitTick();
    void autoConnectTick();
    bool write(const QByteArray &frame);
    bool queue(const QByteArray &frame);
    void sendKeepAlive();

    QTcpSocket *m_socket = nullptr;
    QTimer *m_askServer = nullptr;
    QTimer *m_answerWait = nullptr;
    QTimer *m_autoConnect = nullptr;
    QTimer *m_trailerWait = nullptr;
    FrameReader m_reader;
    QByteArrayList m_queued;
    Timing m_timing;
};
