/*
 * Trims a host name, looks it up while the caller waits, and searches the answer from its end for
 * an IPv4 address.
 */
#include "hostaddresses.h"

#include <QHostInfo>

QString HostAddresses::lastIpv4(const QList<QHostAddress> &addresses)
{
    for (auto it = addresses.crbegin(); it != addresses.crend(); ++it) {
        if (it->protocol() == QAbstractSocket::IPv4Protocol)
            return it->toString();
    }
    return QString();
}

QString HostAddresses::resolve(const QString &hostName)
{
    if (hostName.trimmed().isEmpty())
        return QString();
    return lastIpv4(QHostInfo::fromName(hostName.trimmed()).addresses());
}
