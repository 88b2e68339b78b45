#pragma once
#include <QObject>
#include <QTimer>

class QTcpServer;

// Keeps a listening server from spinning when it runs out of files: an
// accept that fails pauses accepting for a while (the waiting connections
// stay in the system's queue) instead of being tried again at once, and a
// client that leaves frees a file, so accepting resumes then too.
class ListenGuard : public QObject
{
    Q_OBJECT
public:
    static constexpr int PauseMs = 500;

    explicit ListenGuard(QTcpServer *server);
    // A connection was closed: accepting may go on.
    void clientLeft();
    bool paused() const { return m_resume.isActive(); }

private:
    void resume();
    QTcpServer *m_server;
    QTimer m_resume;
};
