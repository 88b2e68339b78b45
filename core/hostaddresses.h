#pragma once
#include <QHostAddress>
#include <QList>
#include <QString>

// Host name lookups of the start and the login: a host answers with the
// last IPv4 address of its list, in dotted form.
class HostAddresses
{
public:
    // The last IPv4 address of a list; empty when it holds none.
    static QString lastIpv4(const QList<QHostAddress> &addresses);
    // The address of a host name; empty when it does not resolve.
    static QString resolve(const QString &hostName);
};
