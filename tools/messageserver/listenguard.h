#pragma once
#include <QObject>
#include <QTimer>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// Accepts the connections of a listening server in its place, so that
// running out of files cannot make it spin. Qt's server keeps the first
// error its listening socket met; once that was "try again" (every waiting
// connection taken), a later accept that fails for want of files is taken
// for the same: accepting is neither paused nor is the error told, and the
// socket, still readable, wakes the server again at once. Here an accept
// that fails for want of files pauses accepting for a while (the waiting
// connections stay in the system's queue), and a client that leaves frees
// a file, so accepting resumes then too.
class ListenGuard : public QObject
{
    Q_OBJECT
public:
    static constexpr int PauseMs = 500;

    explicit ListenGuard(QTcpServer *server);
    ~ListenGuard() override;
    // The server listens: connections are accepted from now on.
    void start();
    // No more accepting; call before the server closes.
    void stop();
    // A connection was closed: accepting may go on.
    void clientLeft();
    bool paused() const { return m_resume.isActive(); }

signals:
    // A connection was accepted; its socket is a child of the server.
    void accepted(QTcpSocket *socket);

private:
    void acceptWaiting();
    void take(int descriptor);
    void pause(int error);
    void resume();

    QTcpServer *m_server;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_resume;
};
