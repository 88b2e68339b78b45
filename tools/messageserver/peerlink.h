#pragma once
#include <QtGlobal>
#include <functional>

class QObject;

class QTcpSocket;

// What a server asks of a client's connection beyond reading and writing.
namespace PeerLink {

// Bytes a client may leave unread on the server before it is dropped: many
// frames, far more than a client that reads ever leaves behind.
constexpr qint64 OutputLimit = 256 * 1024;

// After a write: pushes to the system what it takes, and is false when the
// bytes the client has not taken still exceed the limit (a client that does
// not read), in which case the caller drops it.
bool keepsUp(QTcpSocket *socket, qint64 limit = OutputLimit);

// Closes a dropped client's connection once the caller's loop is done
// (the owner's own handlers no longer hear of it), then calls gone.
void dropLater(QObject *owner, QTcpSocket *socket, const std::function<void(QTcpSocket *)> &gone);

// True when the peer has closed or reset the connection, even if the
// server's event loop has not yet told so.
bool peerGone(QTcpSocket *socket);

} // namespace PeerLink
