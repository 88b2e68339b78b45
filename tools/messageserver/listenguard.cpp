#include "listenguard.h"

#include <QTcpServer>
#include <messagelog.h>

ListenGuard::ListenGuard(QTcpServer *server)
    : QObject(nullptr)
    , m_server(server)
{
    m_resume.setSingleShot(true);
    m_resume.setInterval(PauseMs);
    connect(&m_resume, &QTimer::timeout, this, &ListenGuard::resume);
    connect(server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
        if (!m_resume.isActive())
            qCInfo(lcMessaging) << "accepting paused after error" << error << m_server->errorString();
        m_server->pauseAccepting();
        m_resume.start();
    });
}

void ListenGuard::clientLeft()
{
    if (m_resume.isActive()) {
        m_resume.stop();
        resume();
    }
}

void ListenGuard::resume()
{
    if (m_server->isListening())
        m_server->resumeAccepting();
}
