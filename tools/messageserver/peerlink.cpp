/*
 * Judges a client's socket by its unsent bytes and by poll, and closes it from the event loop
 * rather than inside the caller's stack.
 */
#include "peerlink.h"

#include <QPointer>
#include <QTcpSocket>
#include <poll.h>

namespace PeerLink {

bool keepsUp(QTcpSocket *socket, qint64 limit)
{
    if (socket->bytesToWrite() <= limit)
        return true;
    socket->flush();
    return socket->bytesToWrite() <= limit;
}

void dropLater(QObject *owner, QTcpSocket *socket, const std::function<void(QTcpSocket *)> &gone)
{
    // The QPointer turns null if the socket is deleted before the queued call runs.
    QMetaObject::invokeMethod(owner, [owner, gone, p = QPointer<QTcpSocket>(socket)] {
        if (!p)
            return;
        p->disconnect(owner);
        p->abort();
        gone(p);
    }, Qt::QueuedConnection);
}

bool peerGone(QTcpSocket *socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return true;
    // Told even while bytes the peer sent before closing are still unread.
    pollfd p{int(socket->socketDescriptor()), POLLRDHUP, 0};
    // With a timeout of zero poll only looks and never holds up the event loop.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

} // namespace PeerLink
