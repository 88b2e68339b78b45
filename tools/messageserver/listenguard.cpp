#include "listenguard.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <cstring>
#include <messagelog.h>
#include <sys/socket.h>
#include <unistd.h>

ListenGuard::ListenGuard(QTcpServer *server)
    : QObject(nullptr)
    , m_server(server)
{
    m_resume.setSingleShot(true);
    m_resume.setInterval(PauseMs);
    connect(&m_resume, &QTimer::timeout, this, &ListenGuard::resume);
}

ListenGuard::~ListenGuard()
{
    stop();
}

void ListenGuard::start()
{
    stop();
    // Qt's own watch of the socket stays off for good: the socket is read
    // here only.
    m_server->pauseAccepting();
    m_notifier = new QSocketNotifier(m_server->socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ListenGuard::acceptWaiting);
}

void ListenGuard::stop()
{
    m_resume.stop();
    delete m_notifier;
    m_notifier = nullptr;
}

void ListenGuard::acceptWaiting()
{
    const int listening = int(m_server->socketDescriptor());
    while (m_notifier && m_notifier->isEnabled()) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            take(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:   // that client gave up while it waited
        // The system hands on the network errors of the connection taken;
        // the next one may be fine.
        case EPROTO:
        case ENOPROTOOPT:
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ENONET:
        case EOPNOTSUPP:
        case EPERM:
            continue;
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return;   // none waiting
        default:
            // Out of files or memory, or anything else: waiting is cheaper
            // than trying again at once.
            pause(errno);
            return;
        }
    }
}

void ListenGuard::take(int descriptor)
{
    auto *socket = new QTcpSocket(m_server);
    if (!socket->setSocketDescriptor(descriptor)) {
        qCInfo(lcMessaging).noquote() << "accepted connection dropped:" << socket->errorString();
        delete socket;
        ::close(descriptor);
        return;
    }
    emit accepted(socket);
}

void ListenGuard::pause(int error)
{
    qCInfo(lcMessaging).noquote() << "accepting paused after error:" << std::strerror(error);
    m_notifier->setEnabled(false);
    m_resume.start();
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
    if (m_notifier && m_server->isListening())
        m_notifier->setEnabled(true);
}
